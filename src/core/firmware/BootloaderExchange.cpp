/*
 * Speaks the pedal's bootloader protocol over the link's D2XX unit, one byte per write, with
 * pauses taken through the link's pacer. readReply reduces a reply to its first byte as two hex
 * digits in lastReply_ and maps it to an UpgradeFailure, and ReadAck also logs it. Each command
 * method chains sends, pauses and ACK reads and returns at the first failure. BootAddress is state
 * shared across calls: sendAddress sends it, WriteChunk advances it, and WriteVersionMarker,
 * ReadMemory and SendGoCommand set it first.
 */
#include "firmware/BootloaderExchange.h"

#include "app/DiagnosticLog.h"
#include "app/Dialogs.h"
#include "app/Pacer.h"
#include "device/HexText.h"
#include "device/PedalLink.h"

#include <QElapsedTimer>

using namespace An3155;

namespace {

// Replies are compared as text, so a reply counts only when it matches hexField's two-digit form
// exactly.
const QString AckText = hexField(Ack, 2);
const QString NackText = hexField(Nack, 2);

} // namespace

// A byte counts as sent only when the unit reports exactly one byte written.
bool BootloaderExchange::send(std::uint8_t byte) {
    D2XXUnit& unit = link_.unit();
    unit.OutBuffer()[0] = byte;
    return unit.WriteOut(1) == 1;
}

void BootloaderExchange::pause(int ms) {
    link_.pacer().sleepMs(ms);
}

// The pause follows every byte, the last one included. The first failed write returns at once,
// without a pause.
bool BootloaderExchange::sendThenPause(std::initializer_list<std::uint8_t> bytes) {
    for (const std::uint8_t b : bytes) {
        if (!send(b)) {
            return false;
        }
        pause(SendPauseMs);
    }
    return true;
}

// ACK and NACK text are checked before the wait outcome, so a recognised reply wins. After a
// device error, an empty reply is NoReply and any other text is UnexpectedReply.
UpgradeFailure BootloaderExchange::readReply(int limitMs) {
    WaitOutcome outcome{};
    lastReply_ = link_.comm().ReadBootloaderReply(limitMs, &outcome);
    if (lastReply_ == AckText) {
        return UpgradeFailure::None;
    }
    if (lastReply_ == NackText) {
        return UpgradeFailure::NotAck;
    }
    if (outcome == WaitOutcome::DeviceError) {
        return UpgradeFailure::ReadFailed;
    }
    return lastReply_.isEmpty() ? UpgradeFailure::NoReply : UpgradeFailure::UnexpectedReply;
}

UpgradeFailure BootloaderExchange::ConnectBootloader() {
    // A failed write is shown by the driver's box; the empty reply then
    // tells the rest.
    send(Greeting);
    // The reply is read even when the greeting's write failed, so an empty reply then ends as
    // NoReply.
    const UpgradeFailure failure = readReply(Communication::DefaultLimit);
    link_.log().appendDirect(QStringLiteral("received Byte: ") + lastReply_);
    // The message is shown for every outcome, and the failure is still returned to the caller.
    link_.dialogs().showMessage(
        failure == UpgradeFailure::None
            ? QStringLiteral("Connection to bootloader succeeded, ready for firmware upgrade")
            : QStringLiteral("Connection to bootloader failed"));
    return failure;
}

UpgradeFailure BootloaderExchange::ReadAck(int limitMs) {
    DiagnosticLog& log = link_.log();
    const UpgradeFailure failure = readReply(limitMs);
    // The received line is logged even when the reply is empty. ACK or NOT ACK follows only for
    // those two replies.
    log.appendDirect(QStringLiteral("received: ") + lastReply_);
    if (failure == UpgradeFailure::None) {
        log.appendDirect(QStringLiteral("ACK"));
    } else if (failure == UpgradeFailure::NotAck) {
        log.appendDirect(QStringLiteral("NOT ACK"));
    }
    return failure;
}

UpgradeFailure BootloaderExchange::sendAddress() {
    DiagnosticLog& log = link_.log();
    log.ConsoleLog(QStringLiteral("SEND ADDRESS + CHECKSUM"));
    // The address goes out most significant byte first, and its checksum is the XOR of the four
    // bytes. FlashBase gives 08 00 00 00 with checksum 08, and VersionMarkerAddress gives 08 01 FC
    // 00 with checksum F5.
    const auto a3 = std::uint8_t(BootAddress >> 24);
    const auto a2 = std::uint8_t(BootAddress >> 16);
    const auto a1 = std::uint8_t(BootAddress >> 8);
    const auto a0 = std::uint8_t(BootAddress);
    const auto checksum = std::uint8_t(a3 ^ a2 ^ a1 ^ a0);
    log.ConsoleLog(QStringLiteral("Address: ") + hexField(BootAddress, 8));
    log.ConsoleLog(QStringLiteral("address checksum: ") + hexField(checksum, 2));
    return sendThenPause({a3, a2, a1, a0, checksum}) ? UpgradeFailure::None
                                                     : UpgradeFailure::WriteFailed;
}

UpgradeFailure BootloaderExchange::SendWriteCommand() {
    link_.log().ConsoleLog(QStringLiteral("SEND WRITE COMMAND"));
    // The order is command and complement, a reply pause, ACK, then address and checksum, another
    // reply pause, and ACK.
    if (!sendThenPause({WriteMemory, WriteMemoryComplement})) {
        return UpgradeFailure::WriteFailed;
    }
    pause(ReplyPauseMs);
    if (const UpgradeFailure f = ReadAck(); f != UpgradeFailure::None) {
        return f;
    }
    if (const UpgradeFailure f = sendAddress(); f != UpgradeFailure::None) {
        return f;
    }
    pause(ReplyPauseMs);
    return ReadAck();
}

UpgradeFailure BootloaderExchange::EraseFlash() {
    link_.log().appendDirect(QStringLiteral("Start Erase Command"));
    // Here each pause comes before its byte rather than after it.
    const auto pauseThenSend = [this](std::uint8_t first, std::uint8_t second) {
        pause(SendPauseMs);
        if (!send(first)) {
            return false;
        }
        pause(SendPauseMs);
        return send(second);
    };
    if (!pauseThenSend(EraseMemory, EraseMemoryComplement)) {
        return UpgradeFailure::WriteFailed;
    }
    pause(ReplyPauseMs);
    if (const UpgradeFailure f = ReadAck(); f != UpgradeFailure::None) {
        return f;
    }
    // The global erase's reply is read with eraseLimitMs_, because the erase happens before the
    // bootloader answers.
    if (!pauseThenSend(GlobalErase, GlobalEraseChecksum)) {
        return UpgradeFailure::WriteFailed;
    }
    pause(ReplyPauseMs);
    return ReadAck(eraseLimitMs_);
}

UpgradeFailure BootloaderExchange::WriteChunk(const QByteArray& data) {
    DiagnosticLog& log = link_.log();
    if (const UpgradeFailure f = SendWriteCommand(); f != UpgradeFailure::None) {
        return f;
    }
    log.ConsoleLog(QStringLiteral("SEND N BYTE + DATA + CHECKSUM"));
    const int n = int(data.size());
    // The count byte is one less than the data length, so 256 bytes send 0xFF and 1 byte sends
    // 0x00.
    const auto count = std::uint8_t(n - 1);
    log.ConsoleLog(QStringLiteral("N_byte: ") + hexField(count, 2));
    if (!sendThenPause({count})) {
        return UpgradeFailure::WriteFailed;
    }
    log.ConsoleLog(QStringLiteral("chunk size: %1").arg(n));
    // The checksum starts at the count byte and XORs in every data byte.
    std::uint8_t checksum = count;
    for (const char c : data) {
        if (!send(std::uint8_t(c))) {
            return UpgradeFailure::WriteFailed;
        }
        // Data bytes use the pacer's byte pause, not SendPauseMs.
        link_.pacer().bytePause();
        checksum ^= std::uint8_t(c);
    }
    log.ConsoleLog(QStringLiteral("data checksum: ") + hexField(checksum, 2));
    if (!sendThenPause({checksum})) {
        return UpgradeFailure::WriteFailed;
    }
    // No reply pause is taken here: the ACK is read after only the checksum's send pause.
    if (const UpgradeFailure f = ReadAck(); f != UpgradeFailure::None) {
        return f;
    }
    // The address advances only after the ACK, so a failed chunk leaves BootAddress at that
    // chunk's start.
    BootAddress += std::uint32_t(n);
    log.ConsoleLog(QString());
    return UpgradeFailure::None;
}

UpgradeFailure BootloaderExchange::WriteVersionMarker(int version) {
    // This overwrites BootAddress, so the marker is written at its fixed address wherever the last
    // chunk ended.
    BootAddress = VersionMarkerAddress;
    if (const UpgradeFailure f = SendWriteCommand(); f != UpgradeFailure::None) {
        return f;
    }
    // The count byte is one less than the bytes that follow; the checksum
    // covers it too.
    constexpr auto count = std::uint8_t(MarkerBytes - 1);
    const auto v = std::uint8_t(version);
    // The zeros leave the checksum as count XOR version, so version 3 sends 07, seven zeros, 03,
    // then 04.
    if (!sendThenPause({count, 0, 0, 0, 0, 0, 0, 0, v, std::uint8_t(count ^ v)})) {
        return UpgradeFailure::WriteFailed;
    }
    pause(ReplyPauseMs);
    return ReadAck();
}

UpgradeFailure BootloaderExchange::ReadMemory(std::uint32_t address, int count, QByteArray& data) {
    DiagnosticLog& log = link_.log();
    // The output is cleared first, so any failure leaves it empty.
    data.clear();
    log.ConsoleLog(QStringLiteral("SEND READ COMMAND"));
    if (!sendThenPause({An3155::ReadMemory, ReadMemoryComplement})) {
        return UpgradeFailure::WriteFailed;
    }
    pause(ReplyPauseMs);
    if (const UpgradeFailure f = ReadAck(); f != UpgradeFailure::None) {
        // A bootloader whose flash is read protected refuses the command.
        return f == UpgradeFailure::NotAck ? UpgradeFailure::ReadRefused : f;
    }
    // The address is set only after the command is accepted, and sendAddress then sends it.
    BootAddress = address;
    if (const UpgradeFailure f = sendAddress(); f != UpgradeFailure::None) {
        return f;
    }
    pause(ReplyPauseMs);
    if (const UpgradeFailure f = ReadAck(); f != UpgradeFailure::None) {
        return f;
    }
    // The count byte is followed by its complement, not by a checksum.
    const auto k = std::uint8_t(count - 1);
    log.ConsoleLog(QStringLiteral("N_byte: ") + hexField(k, 2));
    if (!sendThenPause({k, std::uint8_t(~k)})) {
        return UpgradeFailure::WriteFailed;
    }
    pause(ReplyPauseMs);
    const UpgradeFailure f = readData(count, data);
    log.ConsoleLog(QString());
    return f;
}

// The ACK and the data arrive as one answer. The answer is read again while its first byte is ACK,
// fewer than count + 1 bytes have come, and time is left. Each further wait gets only what remains
// of the limit, measured from before the first wait.
UpgradeFailure BootloaderExchange::readData(int count, QByteArray& data) {
    Communication& comm = link_.comm();
    DiagnosticLog& log = link_.log();
    // The ACK and the data come as one answer, maybe in pieces, all within
    // the reply limit.
    const int limitMs = comm.answerTimeout();
    QElapsedTimer clock;
    clock.start();
    WaitOutcome waited = comm.waitForAnswer(limitMs);
    int total = 0;
    bool readOk = true;
    if (waited == WaitOutcome::Answered) {
        for (;;) {
            readOk = comm.readAnswer(total, ReadPacing::None, {}, 1 + count);
            const QByteArray& got = comm.answerBytes();
            if (!readOk || total == 0 || total >= 1 + count || std::uint8_t(got[0]) != Ack) {
                break;
            }
            const int left = limitMs - int(clock.elapsed());
            if (left <= 0) {
                break;
            }
            waited = comm.waitForAnswer(left);
            if (waited != WaitOutcome::Answered) {
                break;
            }
        }
        log.ConsoleLog(QStringLiteral("num of bytes received: %1").arg(total));
        // The receive buffer is purged after reading, so bytes beyond the answer are not taken as
        // the next command's reply.
        link_.unit().PurgeReceive();
    }
    const QByteArray answer = total > 0 ? comm.answerBytes() : QByteArray();
    lastReply_ = answer.isEmpty() ? QString() : hexField(std::uint8_t(answer[0]), 2);
    log.appendDirect(QStringLiteral("received: ") + lastReply_);
    // A failed read or a device error takes precedence over whatever the first byte was.
    if (!readOk || waited == WaitOutcome::DeviceError) {
        return UpgradeFailure::ReadFailed;
    }
    if (answer.isEmpty()) {
        return UpgradeFailure::NoReply;
    }
    if (lastReply_ == NackText) {
        log.appendDirect(QStringLiteral("NOT ACK"));
        return UpgradeFailure::NotAck;
    }
    if (lastReply_ != AckText) {
        return UpgradeFailure::UnexpectedReply;
    }
    log.appendDirect(QStringLiteral("ACK"));
    // The data are the bytes after the ACK, at most count of them, and fewer than count is
    // ShortRead.
    data = answer.mid(1, count);
    return data.size() < count ? UpgradeFailure::ShortRead : UpgradeFailure::None;
}

UpgradeFailure BootloaderExchange::SendGoCommand() {
    DiagnosticLog& log = link_.log();
    log.ConsoleLog(QString());
    log.ConsoleLog(QStringLiteral("SEND GO COMMAND"));
    // Go always starts at the flash's first address, and its replies get the longer
    // GoReplyPauseMs.
    BootAddress = FlashBase;
    if (!sendThenPause({Go, GoComplement})) {
        return UpgradeFailure::WriteFailed;
    }
    pause(GoReplyPauseMs);
    if (const UpgradeFailure f = ReadAck(); f != UpgradeFailure::None) {
        return f;
    }
    if (const UpgradeFailure f = sendAddress(); f != UpgradeFailure::None) {
        return f;
    }
    pause(GoReplyPauseMs);
    return ReadAck();
}
