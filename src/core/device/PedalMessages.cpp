/*
 * Builds each message as hexadecimal text: the opcode's two digits, then each field at a fixed
 * width. Each result passes through sized, which checks the total against the kind's byte length
 * before returning it. A DSP write, for example, is 2 + 4 + 8 = 14 digits, the 7 bytes WriteToDsp
 * declares.
 */
#include "device/PedalMessages.h"

#include "app/EditorError.h"
#include "device/HexText.h"

namespace PedalMessages {

namespace {
QString opcode(const Kind& kind) {
    return hexField(kind.opcode, 2);
}

// Two digits a byte: a 16-byte AssignControls text must be 32 characters, or an EditorError names
// the text and the byte count and nothing is returned.
QString sized(const Kind& kind, const QString& message) {
    if (message.size() != 2 * kind.length) {
        throw EditorError(QStringLiteral("Message not sent: '%1' is not the %2 bytes the pedal "
                                         "reads for this message")
                              .arg(message)
                              .arg(kind.length));
    }
    return message;
}
} // namespace

QString DeviceInfoRequest() {
    return sized(DeviceInfo, opcode(DeviceInfo) + QStringLiteral("00"));
}

QString UploadPrefixMessage() {
    return sized(UploadPrefix, opcode(UploadPrefix) + QStringLiteral("00"));
}

QString WriteToDspMessage(std::uint16_t address, std::uint32_t word) {
    return sized(WriteToDsp, opcode(WriteToDsp) + hexField(address, 4) + hexField(word, 8));
}

// All five flags come first, then all five targets: 2 + 5×2 + 5×4 = 32 digits, 16 bytes.
QString AssignMessage(const std::array<bool, 5>& assigned,
                      const std::array<std::uint16_t, 5>& targets) {
    QString message = opcode(AssignControls);
    for (const bool flag : assigned) {
        message += hexField(flag ? 1 : 0, 2);
    }
    for (const std::uint16_t target : targets) {
        message += hexField(target, 4);
    }
    return sized(AssignControls, message);
}

QString FootswitchMessage(bool shortPressChangesPreset, bool longPressBypasses) {
    return sized(FootswitchMode, opcode(FootswitchMode) +
                                     hexField(shortPressChangesPreset ? 1 : 0, 2) +
                                     hexField(longPressBypasses ? 1 : 0, 2));
}

// Five 8-digit words after the opcode make 2 + 40 = 42 digits, 21 bytes.
QString StoreSettingsMessage(const std::array<std::uint32_t, 5>& words) {
    QString message = opcode(StoreSettings);
    for (const std::uint32_t word : words) {
        message += hexField(word, 8);
    }
    return sized(StoreSettings, message);
}

// The table text is taken as given; only the total is checked, so it must be exactly 1280 digits
// for 641 bytes with the opcode.
QString TuningTableMessage(const QString& table) {
    return sized(TuningTable, opcode(TuningTable) + table);
}

QString MidiChannelMessage(std::uint8_t channel) {
    return sized(MidiChannel, opcode(MidiChannel) + hexField(channel, 2));
}

QString TuningMessage(std::uint8_t tuning, std::int8_t semitones) {
    return sized(Tuning, opcode(Tuning) + hexField(tuning, 2) + hexField(semitones, 2));
}

QString EepromEraseMessage(std::uint16_t start, std::uint16_t end) {
    return sized(EepromErase, opcode(EepromErase) + hexField(start, 4) + hexField(end, 4));
}

// device is inserted unchecked: 2 + 2 + 4 + 4 = 12 digits for 6 bytes, so a device text of other
// than two digits makes sized throw.
QString EepromReadMessage(const QString& device, std::uint16_t start, std::uint16_t end) {
    return sized(EepromRead, opcode(EepromRead) + device + hexField(start, 4) + hexField(end, 4));
}

} // namespace PedalMessages
