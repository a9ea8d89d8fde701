/*
 * Simulates the pedal behind the bridge. receive logs each write and feeds it either to
 * PedalFirmware or, one byte at a time, to Bootloader, depending on the mode. answer queues the
 * reply as timed pieces that available and take release only once due. Tests can shape replies
 * with a fixed garbage reply, queued replacements, a delay, a baud-based transfer time, splitting
 * into pieces, silence, and unplugging on a first byte or after a byte count.
 */
#include "SimulatedPedal.h"

namespace {
constexpr std::uint32_t VersionMarkerAddress = 0x0801FC00;
}

SimulatedPedal::SimulatedPedal(Mode mode) : mode_(mode) {}

void SimulatedPedal::setPieces(int size, int gapMs) {
    pieceSize_ = size;
    pieceGap_ = std::chrono::milliseconds(gapMs);
}

QByteArray SimulatedPedal::receivedBytes() const {
    QByteArray all;
    for (const auto& w : writes_) {
        all += w;
    }
    return all;
}

void SimulatedPedal::receive(const QByteArray& bytes) {
    // Logged first, so the write that triggers an unplug still shows in receivedBytes.
    writes_.append(bytes);
    if (unplugOn_ && !bytes.isEmpty() && std::uint8_t(bytes[0]) == *unplugOn_) {
        plugged_ = false;
        return;
    }
    countTowardsUnplug(int(bytes.size()));
    if (mode_ == Mode::Firmware) {
        answer(firmware_.receive(bytes), int(bytes.size()));
        return;
    }
    QByteArray reply;
    // Bytes after an accepted Go are dropped. The reply so far goes out before the switch, and the
    // emptied reply makes the last answer call do nothing.
    for (const char c : bytes) {
        reply += bootloader_.receive(std::uint8_t(c));
        if (bootloader_.takeGoAddress()) {
            answer(reply, int(bytes.size()));
            reply.clear();
            runNewFirmware();
            break;
        }
    }
    answer(reply, int(bytes.size()));
}

void SimulatedPedal::unplug() {
    // Replies not yet due are lost as well.
    plugged_ = false;
    queue_.clear();
}

void SimulatedPedal::powerOff() {
    unplug();
    firmware_.powerCycle();
    // The bootloader mode does not survive a power-off.
    mode_ = Mode::Firmware;
}

void SimulatedPedal::countTowardsUnplug(int bytes) {
    if (!unplugAfter_) {
        return;
    }
    *unplugAfter_ -= bytes;
    // The write that reaches the count is still handled and answered.
    if (*unplugAfter_ <= 0) {
        unplugAfter_.reset();
        plugged_ = false;
    }
}

void SimulatedPedal::runNewFirmware() {
    // The new firmware reports the version byte of the marker the upgrade
    // wrote behind the image.
    const auto& flash = bootloader_.flash();
    const int at = int(VersionMarkerAddress - Bootloader::FlashBase) + 7;
    firmware_.settings().firmwareVersion = std::uint8_t(flash[at]);
    // Later writes go to the firmware, whose other settings are kept.
    mode_ = Mode::Firmware;
}

void SimulatedPedal::answer(const QByteArray& bytes, int heard) {
    if (bytes.isEmpty() || silent_) {
        return;
    }
    QByteArray out = garbage_.isEmpty() ? bytes : garbage_;
    // Queued replies override garbage, which overrides the real reply. An empty queued reply
    // swallows the answer but is still counted.
    if (!replies_.empty()) {
        out = replies_.front();
        replies_.pop_front();
        ++repliesGiven_;
        if (out.isEmpty()) {
            return;
        }
    }
    auto due = Clock::now() + delay_;
    if (baud_ > 0) {
        // Ten bits per byte, heard and sent: 2 heard plus 10 sent at 9600 baud is 120 bits, or
        // 12.5 ms.
        const qint64 bits = 10 * (heard + qint64(out.size()));
        due += std::chrono::nanoseconds(bits * 1'000'000'000 / baud_);
    }
    if (pieceSize_ <= 0) {
        queue_.push_back({out, due});
        return;
    }
    // Ten bytes with size 4 become 4, 4 and 2 bytes, due at due, due+gap and due+2·gap.
    for (int at = 0; at < out.size(); at += pieceSize_) {
        queue_.push_back({out.mid(at, pieceSize_), due});
        due += pieceGap_;
    }
}

int SimulatedPedal::available() const {
    const auto now = Clock::now();
    int n = 0;
    for (const auto& piece : queue_) {
        // The first piece not yet due stops the count, even if later pieces are due, so bytes keep
        // their order.
        if (piece.due > now) {
            break;
        }
        n += int(piece.bytes.size());
    }
    return n;
}

QByteArray SimulatedPedal::take(int max) {
    const auto now = Clock::now();
    QByteArray out;
    while (!queue_.empty() && queue_.front().due <= now && out.size() < max) {
        auto& piece = queue_.front();
        // A piece larger than what is left of max is split, and its rest stays at the front.
        const int n = std::min<int>(max - int(out.size()), int(piece.bytes.size()));
        out += piece.bytes.left(n);
        piece.bytes.remove(0, n);
        if (piece.bytes.isEmpty()) {
            queue_.pop_front();
        }
    }
    return out;
}

void SimulatedPedal::purgeReceived() {
    // Only what has arrived is purged; later pieces are still on their way.
    const auto now = Clock::now();
    while (!queue_.empty() && queue_.front().due <= now) {
        queue_.pop_front();
    }
}
