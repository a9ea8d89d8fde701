/*
 * Carries the exchange with the pedal through a D2XXUnit. SendHexMessage checks a hexadecimal text
 * and writes it. waitForAnswer polls the receive queue inside a local event loop, and readAnswer
 * drains what is queued into answer_. ReadDeviceValues alternates these two under one clock until
 * a value answer is whole, then decodes it into received_bytes_array. waitDepth_ is raised for
 * every wait and read, so waiting() tells event handlers that an exchange is under way.
 */
#include "device/Communication.h"

#include "app/DiagnosticLog.h"
#include "app/EditorError.h"
#include "app/Pacer.h"
#include "app/ScopeExit.h"
#include "device/D2XXUnit.h"
#include "device/HexText.h"
#include "device/ValueDecoder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <limits>

namespace {

// The waits look at the driver's queue after 1 ms, then after twice as long
// each time up to this: a quick answer is seen at once, and a long wait
// wakes the thread about sixty times a second.
constexpr int LongestPollIntervalMs = 16;
constexpr int ReadStepMs = 10;

void runPendingEvents() {
    QCoreApplication::processEvents();
}

} // namespace

Communication::Communication(D2XXUnit& unit, DiagnosticLog& log, Pacer& pacer)
    : unit_(unit), log_(log), pacer_(pacer) {}

void Communication::SendHexMessage(const QString& text, bool purgeFirst) {
    if (!isHexMessage(text)) {
        throw EditorError(
            QStringLiteral("Message not sent: '%1' is not an even number of hexadecimal digits")
                .arg(text));
    }
    // Two digits make a byte, so 14 digits give 7 bytes; the size is checked before OutBuffer is
    // filled.
    const int n = static_cast<int>(text.size() / 2);
    if (n > D2XXUnit::BufferSize) {
        throw EditorError(
            QStringLiteral("Message not sent: %1 bytes do not fit the buffer").arg(n));
    }
    HexTextToBytes(text, unit_.OutBuffer(), n);
    if (purgeFirst) {
        unit_.PurgeTransmit();
    }
    unit_.WriteOut(static_cast<DWORD>(n));
}

WaitOutcome Communication::waitForAnswer(int timeoutMs) {
    // ScopeExit lowers the depth on every exit, including an exception, so waits nested through
    // the events keep waiting() true until the outermost one ends.
    ++waitDepth_;
    const ScopeExit done([this] { --waitDepth_; });
    // A negative limit, such as DefaultLimit, means answerTimeoutMs_.
    timeoutMs = limit(timeoutMs);
    QElapsedTimer clock;
    clock.start();
    // The first look runs what is pending; later ones follow an idle spell of
    // the event loop, which runs the events as they come.
    runPendingEvents();
    std::optional<WaitOutcome> outcome;
    QEventLoop loop;
    QTimer poll;
    poll.setSingleShot(true);
    poll.setTimerType(Qt::PreciseTimer);
    // Looks follow at 1, 2, 4, 8, 16, 16… ms, each capped by the time left. With a 5 ms limit, for
    // example, the looks fall at about 0, 1, 3 and 5 ms.
    int interval = 1;
    const auto look = [&] {
        // A driver failure is checked first, then queued bytes, then the clock, so a byte that is
        // queued at the limit still counts as an answer.
        if (unit_.QueryRxQueue() != ft::Ok) {
            outcome = WaitOutcome::DeviceError;
        } else if (unit_.RxQueueCount() > 0) {
            outcome = WaitOutcome::Answered;
        } else if (clock.elapsed() >= timeoutMs) {
            outcome = WaitOutcome::TimedOut;
        }
        if (outcome) {
            loop.quit();
            return;
        }
        poll.start(static_cast<int>(std::min<qint64>(interval, timeoutMs - clock.elapsed())));
        interval = std::min(2 * interval, LongestPollIntervalMs);
    };
    QObject::connect(&poll, &QTimer::timeout, &loop, look);
    // The loop is entered only if the first look decided nothing, because a quit() before exec()
    // would not end it.
    look();
    if (!outcome) {
        loop.exec();
    }
    // The loop also ends when the program quits during the wait: the pedal
    // has not answered.
    return outcome.value_or(WaitOutcome::TimedOut);
}

bool Communication::readAnswer(int& total, ReadPacing pacing,
                               const std::function<void(int)>& afterRead, int mostBytes) {
    ++waitDepth_;
    const ScopeExit done([this] { --waitDepth_; });
    // A total of 0 starts a fresh answer; a caller that continues passes its running total, and
    // the new bytes are appended.
    if (total == 0) {
        answer_.clear();
    }
    for (;;) {
        runPendingEvents();
        // Each read is limited to the room left in InBuffer and to the bytes still allowed. Once
        // total reaches BufferSize, the offset returns to 0 and InBuffer is overwritten, while
        // answer_ keeps every byte.
        const int offset = total % D2XXUnit::BufferSize;
        const DWORD n =
            unit_.ReadQueued(offset, std::min(D2XXUnit::BufferSize - offset, mostBytes - total));
        if (unit_.LastReadStatus() != ft::Ok) {
            return false;
        }
        answer_.append(reinterpret_cast<const char*>(unit_.InBuffer()) + offset,
                       static_cast<qsizetype>(n));
        total += static_cast<int>(n);
        if (n > 0 && afterRead) {
            afterRead(total);
        }
        if (pacing == ReadPacing::TenMsSteps) {
            pacer_.sleepMs(ReadStepMs);
        }
        // A read that brings nothing ends the call, so one call drains only what is queued now.
        if (n == 0 || total >= mostBytes) {
            return true;
        }
    }
}

int Communication::countValues() const {
    std::vector<std::uint8_t> scratch;
    // Decoding into a scratch vector leaves received_bytes_array untouched. The maximum int makes
    // the caller stop reading.
    try {
        return decodeValueAnswer(reinterpret_cast<const std::uint8_t*>(answer_.constData()),
                                 static_cast<int>(answer_.size()), scratch);
    } catch (const ConversionError&) {
        // Malformed: reading on will not mend it, and the decode reports it.
        return std::numeric_limits<int>::max();
    }
}

ValueAnswer Communication::ReadDeviceValues(ReadPacing pacing, int expectedValues, int timeoutMs) {
    timeoutMs = limit(timeoutMs);
    // What was asked bounds the answer; a short one still fits InBuffer whole.
    const int mostBytes =
        std::max(D2XXUnit::BufferSize, std::max(expectedValues, 0) * MostBytesPerValue);
    QElapsedTimer clock;
    clock.start();
    ValueAnswer answer;
    answer.outcome = waitForAnswer(timeoutMs);
    if (answer.outcome != WaitOutcome::Answered) {
        return answer;
    }
    unit_.PurgeTransmit();
    int total = 0;
    for (;;) {
        if (!readAnswer(total, pacing, {}, mostBytes)) {
            answer.outcome = WaitOutcome::DeviceError;
            return answer;
        }
        // With expectedValues 0 this holds after the first drain, so only one pass is made.
        if (total >= mostBytes || countValues() >= expectedValues) {
            break;
        }
        const int left = timeoutMs - static_cast<int>(clock.elapsed());
        if (left <= 0) {
            break;
        }
        const WaitOutcome more = waitForAnswer(left);
        if (more == WaitOutcome::DeviceError) {
            answer.outcome = more;
            return answer;
        }
        // A pause past the limit mid-answer still counts as Answered; the decoded count then shows
        // how much is missing.
        if (more == WaitOutcome::TimedOut) {
            break;
        }
    }
    answer.values = DecodeReceivedValues(answer_);
    unit_.PurgeReceive();
    return answer;
}

int Communication::DecodeReceivedValues(const QByteArray& bytes) {
    const int count = decodeValueAnswer(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                        static_cast<int>(bytes.size()), received_bytes_array);
    log_.ConsoleLog(QStringLiteral("num of bytes received: %1").arg(count));
    log_.ConsoleLog(
        QStringLiteral("received_bytes_array size: %1").arg(received_bytes_array.size()));
    const int size = static_cast<int>(received_bytes_array.size());
    int listed = size;
    int first = 0;
    if (eepromListing_) {
        first = eepromListing_->first;
        // With a listing of (16, 31), the bytes are numbered 16 to 31, at most 16 of them, and
        // fewer if fewer were decoded. Without a listing, every byte is numbered from 0.
        listed = std::clamp(eepromListing_->second - eepromListing_->first + 1, 0, size);
    }
    for (int k = 0; k < listed; ++k) {
        log_.ConsoleLog(QStringLiteral("%1:    %2")
                            .arg(k + first)
                            .arg(hexField(received_bytes_array[static_cast<size_t>(k)], 2)));
    }
    return count;
}

QString Communication::ReadBootloaderReply(int timeoutMs, WaitOutcome* outcome) {
    const WaitOutcome waited = waitForAnswer(timeoutMs);
    if (outcome) {
        *outcome = waited;
    }
    if (waited != WaitOutcome::Answered) {
        return {};
    }
    int total = 0;
    const bool ok = readAnswer(total, ReadPacing::None);
    log_.ConsoleLog(QStringLiteral("num of bytes received: %1").arg(total));
    unit_.PurgeReceive();
    // An answer that left no bytes is reported as TimedOut, and a failed read as DeviceError.
    if (!ok || total == 0) {
        if (outcome) {
            *outcome = ok ? WaitOutcome::TimedOut : WaitOutcome::DeviceError;
        }
        return {};
    }
    return hexField(unit_.InBuffer()[0], 2);
}
