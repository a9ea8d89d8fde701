// The firmware upgrade from the command line.
#include "PedalSession.h"
#include "Program.h"
#include "SimD2xx.h"

#include "app/Resources.h"
#include "firmware/An3155.h"
#include "firmware/FirmwareVersions.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdio>
#include <unistd.h>

namespace {

// A firmware image starts with its stack pointer, in the pedal's RAM, and
// its reset address, in its flash: a file that does not is not one.
constexpr std::uint32_t RamBase = 0x20000000;
constexpr std::uint32_t RamEnd = 0x20020000;
constexpr std::uint32_t FlashEnd = An3155::FlashBase + 0x20000;

// Assembles four bytes starting at `at`, least significant first; the loop starts with the byte at
// at+3, so bytes 00 80 00 20 give 0x20008000. The caller must make sure at+3 lies inside the
// array.
std::uint32_t littleEndianWord(const QByteArray& bytes, int at) {
    std::uint32_t word = 0;
    for (int i = 3; i >= 0; --i) {
        word = word << 8 | std::uint8_t(bytes.at(at + i));
    }
    return word;
}

// The checks run in order and the first that fails is reported: empty, larger than
// An3155::MaxImageBytes, shorter than the 8 bytes of the two vectors, then the vector ranges; an
// empty string means the image passed.
QString imageFault(const QByteArray& image) {
    if (image.isEmpty()) {
        return QStringLiteral("it is empty");
    }
    if (image.size() > An3155::MaxImageBytes) {
        return QStringLiteral("it holds %1 bytes and would reach the version marker (at most %2 "
                              "bytes fit)")
            .arg(image.size())
            .arg(An3155::MaxImageBytes);
    }
    if (image.size() < 8) {
        return QStringLiteral("it holds only %1 bytes").arg(image.size());
    }
    const std::uint32_t stack = littleEndianWord(image, 0);
    const std::uint32_t reset = littleEndianWord(image, 4);
    // The stack pointer may equal RamEnd, as the range is closed there, while the reset address
    // must lie below FlashEnd.
    if (stack < RamBase || stack > RamEnd || reset < An3155::FlashBase || reset >= FlashEnd) {
        return QStringLiteral("it does not start with a stack pointer and a reset address of the "
                              "pedal");
    }
    return {};
}

// The built-in image of that name ("Firmware_7", any case), or none.
QString builtInCaption(const QString& name) {
    // The match is case-insensitive, but the returned caption is spelled as built, so 'firmware_7'
    // yields 'Firmware_7', the name later given to Resources and FirmwareSelect.
    for (int version : FirmwareVersionList) {
        const QString caption = QStringLiteral("Firmware_%1").arg(version);
        if (name.compare(caption, Qt::CaseInsensitive) == 0) {
            return caption;
        }
    }
    return {};
}

} // namespace

// progress and readBack stay default-constructed when stderr is not a terminal, and disconnecting
// them then does nothing. All three connections are removed after upgrade() returns, so later
// signals from the same FirmwareUpgrade print nothing.
UpgradeResult Program::runUpgrade(const QByteArray& image, int version) {
    FirmwareUpgrade& firmware = session_->firmware();
    // A progress line on a terminal; none in a pipe or a file.
    QMetaObject::Connection progress;
    QMetaObject::Connection readBack;
    if (isatty(STDERR_FILENO)) {
        const auto line = [](const char* what) {
            return [what](int position, int maximum) {
                // The carriage return rewrites the same line; positions count from zero, so
                // position 0 of 12 prints 'block 1 of 12' and position 11 ends the line.
                std::fprintf(stderr, "\r%s block %d of %d", what, position + 1, maximum);
                if (position + 1 == maximum) {
                    std::fprintf(stderr, "\n");
                }
                std::fflush(stderr);
            };
        };
        progress = QObject::connect(&firmware, &FirmwareUpgrade::progressChanged, &firmware,
                                    line("Writing"));
        readBack = QObject::connect(&firmware, &FirmwareUpgrade::readBackProgressChanged, &firmware,
                                    line("Reading back"));
    }
    // Said whether or not the log is shown: the check the user asked for
    // did not happen.
    const QMetaObject::Connection refused = QObject::connect(
        &firmware, &FirmwareUpgrade::readBackRefused, &firmware,
        [](const QString& text) { std::fprintf(stderr, "tarnwick-cli: %s\n", qPrintable(text)); });
    firmware.setVerify(inv_.verify);
    const UpgradeResult result = firmware.upgrade(image, version);
    QObject::disconnect(progress);
    QObject::disconnect(readBack);
    QObject::disconnect(refused);
    return result;
}

// A name that exists as a file is read from disk even when it matches a built-in caption; only a
// name that is not a file but does match one loads the built-in image.
int Program::upgrade() {
    const QString name = inv_.arguments.value(0);
    const QString caption = builtInCaption(name);
    QByteArray image;
    int version = inv_.imageVersion;
    if (QFileInfo::exists(name) || caption.isEmpty()) {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly)) {
            return fail(Failed, QStringLiteral("upgrade: cannot read %1: %2. Nothing was sent.")
                                    .arg(name, file.errorString()));
        }
        image = file.readAll();
        // --image-version wins when given (not negative); otherwise the version is the last single
        // digit of the file name, before an optional extension: 'pedal7.bin' gives 7, and
        // 'fw12.bin' gives 2.
        if (version < 0) {
            // As the window reads its entries' names: the digit they end in.
            static const QRegularExpression digit(QStringLiteral("(\\d)(\\.[^./]*)?$"));
            const QRegularExpressionMatch m = digit.match(QFileInfo(name).fileName());
            if (!m.hasMatch()) {
                return fail(WrongUsage, QStringLiteral("upgrade: the version of %1 is not in its "
                                                       "name; give it with --image-version N")
                                            .arg(name));
            }
            version = m.captured(1).toInt();
        }
    } else {
        // A built-in caption without bytes becomes an empty array, which imageFault then reports
        // as empty.
        image = Resources::bytes(caption).value_or(QByteArray());
        if (version < 0) {
            version = caption.right(1).toInt();
        }
    }
    if (const QString fault = imageFault(image); !fault.isEmpty()) {
        return fail(Failed, QStringLiteral("upgrade: %1 is not a firmware image: %2. Nothing was "
                                           "sent.")
                                .arg(name, fault));
    }
    if (!dialogs_.canAsk()) {
        return needAnswer();
    }
    if (const int s = prepare()) {
        return s;
    }
    if (!dialogs_.confirm(QStringLiteral("Upgrade the firmware of %1 to version %2? Its flash is "
                                         "erased first.")
                              .arg(QString::fromLatin1(serial_))
                              .arg(version))) {
        return fail(Failed, QStringLiteral("upgrade: not confirmed. Nothing was sent."));
    }
    // The simulated pedal is put into its bootloader before connect(true), standing in for the
    // step done by hand.
    if (sim_) {
        // A real pedal is started in its bootloader by hand before Connect.
        sim_->startPedalIn(SimulatedPedal::Mode::Bootloader);
    }
    if (const int s = connect(true)) {
        return s;
    }
    // Only a built-in image is selected by caption; a file image goes to runUpgrade alone.
    if (!caption.isEmpty()) {
        session_->firmware().FirmwareSelect(caption);
    }
    const UpgradeResult result = runUpgrade(image, version);
    if (!result.completed()) {
        return close(fail(Failed, QStringLiteral("upgrade: ") + upgradeStopMessage(result)));
    }
    return close(Done);
}
