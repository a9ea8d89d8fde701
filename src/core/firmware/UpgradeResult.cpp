/*
 * Turns an UpgradeResult into the text of the stop box. where() words the step, why() words the
 * failure, and upgradeStopMessage() joins them with advice that depends on whether anything
 * reached the pedal. A Mismatch skips both helpers and reports the differing address and both
 * bytes instead.
 */
#include "firmware/UpgradeResult.h"

#include "device/HexText.h"
#include "firmware/An3155.h"

namespace {

// Chunk steps show the index, which counts from 0, as a count from 1: chunk 0 with chunkCount 12
// reads "chunk 1 of 12". A value outside the enum gives an empty string.
QString where(const UpgradeResult& r) {
    switch (r.step) {
    case UpgradeStep::Greeting:
        return QStringLiteral("at the bootloader greeting");
    case UpgradeStep::Load:
        return QStringLiteral("loading the image %1").arg(r.detail);
    case UpgradeStep::Split:
        return QStringLiteral("before sending anything");
    case UpgradeStep::Erase:
        return QStringLiteral("at the erase");
    case UpgradeStep::WriteChunk:
        // Counted from 1 for the user; the address finds it in the log.
        return QStringLiteral("at chunk %1 of %2 (address %3)")
            .arg(r.chunk + 1)
            .arg(r.chunkCount)
            .arg(hexField(r.address, 8));
    case UpgradeStep::VersionMarker:
        return QStringLiteral("at the version marker");
    case UpgradeStep::ReadBackChunk:
        return QStringLiteral("reading back chunk %1 of %2 (address %3)")
            .arg(r.chunk + 1)
            .arg(r.chunkCount)
            .arg(hexField(r.address, 8));
    case UpgradeStep::ReadBackMarker:
        return QStringLiteral("reading back the version marker (address %1)")
            .arg(hexField(r.address, 8));
    case UpgradeStep::Go:
        return QStringLiteral("at the Go command");
    }
    return {};
}

// None and Mismatch both give an empty reason; upgradeStopMessage words Mismatch itself before
// this is called.
QString why(const UpgradeResult& r) {
    switch (r.failure) {
    case UpgradeFailure::None:
        break;
    case UpgradeFailure::NotAck:
        return QStringLiteral("the bootloader answered NOT ACK");
    case UpgradeFailure::UnexpectedReply:
        return QStringLiteral("the bootloader answered %1 instead of ACK").arg(r.detail);
    case UpgradeFailure::NoReply:
        return QStringLiteral("the pedal did not answer");
    case UpgradeFailure::WriteFailed:
        return QStringLiteral("a byte could not be written to the pedal");
    case UpgradeFailure::ReadFailed:
        return QStringLiteral("the pedal's answer could not be read");
    case UpgradeFailure::ImageMissing:
        return QStringLiteral("there is no such image");
    case UpgradeFailure::ImageEmpty:
        return QStringLiteral("the image is empty");
    case UpgradeFailure::ImageTooLarge:
        // detail carries the image's size as text, and the limit comes from An3155::MaxImageBytes.
        return QStringLiteral("the image of %1 bytes would reach the version marker (at most "
                              "%2 bytes fit)")
            .arg(r.detail)
            .arg(An3155::MaxImageBytes);
    case UpgradeFailure::ReadRefused:
        return QStringLiteral("the bootloader refused to read the flash back");
    case UpgradeFailure::ShortRead:
        return QStringLiteral("only %1 bytes came back").arg(r.detail);
    case UpgradeFailure::Mismatch:
        break;
    }
    return {};
}

// Only Load and Split fail before the first byte goes out. Every other step, Greeting included,
// gets the advice to start again.
bool beforeSending(UpgradeStep step) {
    return step == UpgradeStep::Load || step == UpgradeStep::Split;
}

} // namespace

QString upgradeStopMessage(const UpgradeResult& result) {
    // A mismatch is found after the flash was written, so the box gives the address, the byte read
    // back and the byte written, and says the pedal was not started.
    if (result.failure == UpgradeFailure::Mismatch) {
        return QStringLiteral("The flash differs from the image at 0x%1: read back 0x%2, written "
                              "0x%3. The pedal was not started; choose \"Upgrade Firmware\" to "
                              "write it again.")
            .arg(hexField(result.address, 8), hexField(result.readBack, 2),
                 hexField(result.written, 2));
    }
    const QString next = beforeSending(result.step)
                             ? QStringLiteral("Nothing was sent to the pedal.")
                             : QStringLiteral("Press \"Upgrade Firmware\" to start again.");
    // For example, NoReply at Erase reads "Firmware upgrade stopped at the erase: the pedal did
    // not answer. Press "Upgrade Firmware" to start again."
    return QStringLiteral("Firmware upgrade stopped %1: %2. %3")
        .arg(where(result), why(result), next);
}
