/*
 * Runs a firmware upgrade through BootloaderExchange and reports each outcome as an UpgradeResult
 * that names the step. upgradeSelected loads the built-in image chosen by FirmwareSelect. upgrade
 * holds the link for the whole run, releases it on every exit and shows a stop message when the
 * run did not complete. runSteps checks the image, splits it, purges, erases, writes the chunks
 * and the version marker, optionally reads everything back, then pauses and sends Go. Progress
 * goes out as signals.
 */
#include "firmware/FirmwareUpgrade.h"

#include "app/DiagnosticLog.h"
#include "app/Dialogs.h"
#include "app/Pacer.h"
#include "app/Resources.h"
#include "app/ScopeExit.h"
#include "device/PedalLink.h"
#include "firmware/An3155.h"
#include "firmware/FirmwareImage.h"

namespace {

UpgradeResult stopped(UpgradeStep step, UpgradeFailure failure, const QString& detail = {}) {
    UpgradeResult r;
    r.step = step;
    r.failure = failure;
    r.detail = detail;
    return r;
}

} // namespace

UpgradeResult FirmwareUpgrade::ConnectBootloader() {
    const UpgradeFailure failure = exchange_.ConnectBootloader();
    // Even a successful greeting is returned as a result carrying the Greeting step and the reply.
    return stopped(UpgradeStep::Greeting, failure, exchange_.lastReply());
}

void FirmwareUpgrade::FirmwareSelect(const QString& caption) {
    SelectedImageName = caption;
    // The version is the caption's last character, so a caption ending in "5" gives 5. A non-digit
    // gives 0, since toInt fails.
    SelectedImageVersion = caption.right(1).toInt();
    DiagnosticLog& log = link_.log();
    log.ConsoleLog(QStringLiteral("Firmware Version: %1").arg(SelectedImageVersion));
    log.ConsoleLog(SelectedImageName);
}

UpgradeResult FirmwareUpgrade::upgradeSelected() {
    // LoadFirmwareImage: the built-in image of the chosen name.
    const std::optional<QByteArray> image = Resources::bytes(SelectedImageName);
    if (!image) {
        const UpgradeResult r =
            stopped(UpgradeStep::Load, UpgradeFailure::ImageMissing, SelectedImageName);
        // The message is shown here, because upgrade(), which shows the others, is never reached.
        link_.dialogs().showMessage(upgradeStopMessage(r));
        return r;
    }
    link_.log().ConsoleLog(QStringLiteral("Firmware num of bytes: %1").arg(image->size()));
    return upgrade(*image, SelectedImageVersion);
}

UpgradeResult FirmwareUpgrade::upgrade(const QByteArray& image, int version) {
    link_.setHeld(
        QStringLiteral("The firmware upgrade is running. Please wait until it has finished."));
    // The release also runs when a step throws, so the link is never left held.
    const ScopeExit release([this] { link_.setHeld(QString()); });
    const UpgradeResult result = runSteps(image, version);
    if (!result.completed()) {
        link_.dialogs().showMessage(upgradeStopMessage(result));
    }
    return result;
}

UpgradeResult FirmwareUpgrade::runSteps(const QByteArray& image, int version) {
    // Both checks stop before any byte is sent. MaxImageBytes is 0x1FC00, that is 130048, so a
    // 130049-byte image stops with the detail "130049".
    if (image.isEmpty()) {
        return stopped(UpgradeStep::Split, UpgradeFailure::ImageEmpty);
    }
    if (image.size() > An3155::MaxImageBytes) {
        return stopped(UpgradeStep::Split, UpgradeFailure::ImageTooLarge,
                       QString::number(image.size()));
    }
    const std::vector<QByteArray> chunks = SplitImage(image, link_.log());
    // A reply nobody read (to a control moved since Connect) is never taken
    // for the erase's.
    link_.unit().PurgeReceive();
    if (const UpgradeFailure f = exchange_.EraseFlash(); f != UpgradeFailure::None) {
        return stopped(UpgradeStep::Erase, f, exchange_.lastReply());
    }
    if (UpgradeResult r = WriteImage(chunks); !r.completed()) {
        return r;
    }
    if (const UpgradeFailure f = exchange_.WriteVersionMarker(version); f != UpgradeFailure::None) {
        return stopped(UpgradeStep::VersionMarker, f, exchange_.lastReply());
    }
    if (verify_) {
        // These are the same eight bytes WriteVersionMarker sends: seven zeros, then the version.
        const QByteArray marker = QByteArray(An3155::MarkerBytes - 1, '\0') + char(version);
        if (UpgradeResult r = ReadBack(chunks, marker); !r.completed()) {
            return r;
        }
    }
    // The windows stay live through the long pause; the link is still held.
    link_.pacer().pauseLive(RestartPauseMs);
    link_.dialogs().showMessage(
        QStringLiteral("Firmware Upgrade Complete, device will now restart"));
    // Go is sent only after the completion message has been shown.
    if (const UpgradeFailure f = exchange_.SendGoCommand(); f != UpgradeFailure::None) {
        return stopped(UpgradeStep::Go, f, exchange_.lastReply());
    }
    return {};
}

UpgradeResult FirmwareUpgrade::WriteImage(const std::vector<QByteArray>& chunks) {
    DiagnosticLog& log = link_.log();
    log.appendDirect(QStringLiteral("Start Write Command"));
    log.appendDirect(QString());
    // Each WriteChunk moves BootAddress past its chunk, so the chunks land back to back from the
    // flash's start.
    exchange_.BootAddress = An3155::FlashBase;
    const int count = int(chunks.size());
    for (int i = 0; i < count; ++i) {
        emit progressChanged(i, count);
        // The address is taken before the call, so a failure reports where that chunk began.
        const std::uint32_t address = exchange_.BootAddress;
        if (const UpgradeFailure f = exchange_.WriteChunk(chunks[size_t(i)]);
            f != UpgradeFailure::None) {
            UpgradeResult r = stopped(UpgradeStep::WriteChunk, f, exchange_.lastReply());
            r.chunk = i;
            r.chunkCount = count;
            r.address = address;
            return r;
        }
    }
    return {};
}

UpgradeResult FirmwareUpgrade::ReadBack(const std::vector<QByteArray>& chunks,
                                        const QByteArray& marker) {
    DiagnosticLog& log = link_.log();
    log.ConsoleLog(QStringLiteral("READ BACK AND COMPARE"));
    // The blocks as they were written: the chunks from the flash's start,
    // then the marker.
    const int chunkCount = int(chunks.size());
    const int count = chunkCount + 1;
    std::uint32_t address = An3155::FlashBase;
    for (int i = 0; i < count; ++i) {
        const bool isMarker = i == chunkCount;
        const QByteArray& written = isMarker ? marker : chunks[size_t(i)];
        if (isMarker) {
            // The marker is read at its own address, not after the last chunk.
            address = An3155::VersionMarkerAddress;
        }
        emit readBackProgressChanged(i, count);
        QByteArray got;
        const UpgradeFailure f = exchange_.ReadMemory(address, int(written.size()), got);
        // A refusal is accepted only on the first block, and the upgrade then goes on to Go. A
        // refusal on any later block stops it like any other failure.
        if (f == UpgradeFailure::ReadRefused && i == 0) {
            const QString text =
                QStringLiteral("The bootloader refused to read the flash back (read "
                               "protection); the upgrade goes on unchecked.");
            log.ConsoleLog(text);
            emit readBackRefused(text);
            return {};
        }
        UpgradeResult r =
            stopped(isMarker ? UpgradeStep::ReadBackMarker : UpgradeStep::ReadBackChunk, f,
                    exchange_.lastReply());
        r.chunk = i;
        // chunkCount leaves out the marker, so a stop on the marker has chunk equal to chunkCount.
        r.chunkCount = chunkCount;
        r.address = address;
        if (f == UpgradeFailure::ShortRead) {
            r.detail = QStringLiteral("%1 of %2").arg(got.size()).arg(written.size());
        }
        if (f != UpgradeFailure::None) {
            return r;
        }
        for (int b = 0; b < int(written.size()); ++b) {
            // The first differing byte stops the check and reports its own address, along with
            // both values.
            if (got[b] != written[b]) {
                r.failure = UpgradeFailure::Mismatch;
                r.address = address + std::uint32_t(b);
                r.readBack = std::uint8_t(got[b]);
                r.written = std::uint8_t(written[b]);
                log.ConsoleLog(upgradeStopMessage(r));
                return r;
            }
        }
        address += std::uint32_t(written.size());
    }
    return {};
}
