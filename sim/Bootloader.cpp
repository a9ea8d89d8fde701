/*
 * Simulates a serial bootloader one byte at a time. receive hands each byte to the state machine
 * in advance, which reads a command byte and its complement, then collects the address, count,
 * data or page list that command needs. It answers with ACK, NACK or ACK plus data. Every finished
 * or refused exchange goes through reset, which puts the state back to Idle and empties the
 * collected bytes. ackOrNack is the only place where a fault armed by a test turns an ACK into a
 * NACK or into silence. Flash starts at 0xFF; writes can only clear bits and erases set them
 * again.
 */
#include "Bootloader.h"

namespace {

constexpr std::uint8_t Greeting = 0x7F;
constexpr std::uint8_t CmdGet = 0x00;
constexpr std::uint8_t CmdGetVersion = 0x01;
constexpr std::uint8_t CmdGetId = 0x02;
constexpr std::uint8_t CmdRead = 0x11;
constexpr std::uint8_t CmdGo = 0x21;
constexpr std::uint8_t CmdWrite = 0x31;
constexpr std::uint8_t CmdErase = 0x43;
constexpr char ProtocolVersion = 0x31;

// XOR of bytes [from, to); for example 0x08, 0x00, 0x04, 0x00 gives 0x0C.
std::uint8_t xorOf(const QByteArray& bytes, int from, int to) {
    std::uint8_t x = 0;
    for (int i = from; i < to; ++i) {
        x ^= std::uint8_t(bytes[i]);
    }
    return x;
}

} // namespace

// Every flash byte starts erased, so a write ANDed into it stores its data unchanged.
Bootloader::Bootloader() : flash_(FlashSize, char(0xFF)) {}

// Hands over the Go address once; later calls return empty until another Go is accepted.
std::optional<std::uint32_t> Bootloader::takeGoAddress() {
    auto go = go_;
    go_.reset();
    return go;
}

// Only one fault is armed at a time, and a new call replaces the old one. With occurrence 2 the
// second good pass through step fails.
void Bootloader::failAt(Step step, int occurrence, Fault fault) {
    faultStep_ = step;
    faultCountdown_ = occurrence;
    fault_ = fault;
}

// Both ends must fall in the window: FlashBase + FlashSize - 1 passes with length 1 but fails with
// length 2.
bool Bootloader::inFlash(std::uint32_t address, int length) const {
    return address >= FlashBase && address + std::uint32_t(length) <= FlashBase + FlashSize;
}

// Ends the exchange whatever its outcome; the next byte is read as a greeting or a command.
QByteArray Bootloader::reset(QByteArray reply) {
    state_ = State::Idle;
    collected_.clear();
    return reply;
}

// Only an outcome that is already good counts down, so a check that fails on its own does not use
// up the fault. The fault disarms itself once it fires. With Silence, ok stays true, so the
// exchange goes on as if acknowledged while receive drops the reply.
QByteArray Bootloader::ackOrNack(Step step, bool ok) {
    if (ok && faultStep_ == step && --faultCountdown_ == 0) {
        faultStep_.reset();
        ok = fault_ != Fault::Nack;
        silenced_ = fault_ == Fault::Silence;
    }
    return QByteArray(1, ok ? Ack : Nack);
}

// The silence covers the whole reply to this byte, including data appended after the ACK, such as
// the Get list.
QByteArray Bootloader::receive(std::uint8_t byte) {
    const QByteArray reply = advance(byte);
    if (silenced_) {
        silenced_ = false;
        return {};
    }
    return reply;
}

QByteArray Bootloader::advance(std::uint8_t byte) {
    switch (state_) {
    case State::Idle:
        // A greeting is answered even while idle and does not change the state.
        if (byte == Greeting) {
            return ackOrNack(Step::Greeting, true);
        }
        command_ = byte;
        state_ = State::Complement;
        return {};
    case State::Complement:
        // For example, command 0x11 must be followed by 0xEE; anything else gives NACK and returns
        // to Idle.
        if (byte != std::uint8_t(~command_)) {
            return reset(QByteArray(1, Nack));
        }
        return startCommand();
    default:
        break;
    }
    // expected_ is the total byte count of the current block, checksum included.
    collected_.append(char(byte));
    if (state_ == State::WriteData && collected_.size() == 1) {
        // The first write byte N announces N+1 data bytes, so N=3 makes 1+4+1 = 6 bytes.
        expected_ = 1 + (byte + 1) + 1;
    }
    // EraseStart lasts one byte. 0xFF means a global erase followed by one more byte; otherwise N
    // page numbers plus one, then a checksum, follow.
    if (state_ == State::EraseStart) {
        state_ = State::ErasePages;
        expected_ = byte == 0xFF ? 2 : 1 + (byte + 1) + 1;
    }
    if (collected_.size() < expected_) {
        return {};
    }
    switch (state_) {
    case State::Address:
        return finishAddress();
    case State::ReadCount:
        return finishRead();
    case State::WriteData:
        return finishWrite();
    case State::ErasePages:
        return finishErase();
    default:
        return reset({});
    }
}

// Read protection is checked before the fault countdown, so its NACK does not use up a Command
// fault.
QByteArray Bootloader::startCommand() {
    if (command_ == CmdRead && readProtected_) {
        return reset(QByteArray(1, Nack));
    }
    // The countdown is also spent on an unknown command byte, which still ends in NACK below.
    QByteArray ack = ackOrNack(Step::Command, true);
    if (ack[0] != Ack) {
        return reset(ack);
    }
    switch (command_) {
    case CmdGet: {
        const char commands[] = {CmdGet, CmdGetVersion, CmdGetId, CmdRead,
                                 CmdGo,  CmdWrite,      CmdErase};
        // The reply is ACK, the number of command codes (7), the version, the codes, then a
        // closing ACK.
        ack.append(char(sizeof(commands)));
        ack.append(ProtocolVersion);
        ack.append(commands, sizeof(commands));
        return reset(ack + Ack);
    }
    case CmdGetVersion:
        return reset(ack + ProtocolVersion + QByteArray(2, '\0') + Ack);
    case CmdGetId:
        return reset(ack + char(1) + char(ProductId >> 8) + char(ProductId & 0xFF) + Ack);
    case CmdRead:
    case CmdGo:
    case CmdWrite:
        // Read, Go and Write continue with four address bytes and their XOR.
        state_ = State::Address;
        expected_ = 5;
        collected_.clear();
        return ack;
    case CmdErase:
        // expected_ is set by advance once the first erase byte arrives.
        state_ = State::EraseStart;
        collected_.clear();
        return ack;
    default:
        return reset(QByteArray(1, Nack));
    }
}

QByteArray Bootloader::finishAddress() {
    // Big-endian: 08 00 04 00 gives 0x08000400, with checksum 0x0C. Only the first byte is checked
    // against the flash window here.
    address_ = (std::uint32_t(std::uint8_t(collected_[0])) << 24) |
               (std::uint32_t(std::uint8_t(collected_[1])) << 16) |
               (std::uint32_t(std::uint8_t(collected_[2])) << 8) |
               std::uint32_t(std::uint8_t(collected_[3]));
    const bool ok = xorOf(collected_, 0, 4) == std::uint8_t(collected_[4]) && inFlash(address_, 1);
    const QByteArray reply = ackOrNack(Step::Address, ok);
    if (reply[0] != Ack) {
        return reset(reply);
    }
    collected_.clear();
    // Go ends here; the caller picks the address up through takeGoAddress.
    if (command_ == CmdGo) {
        go_ = address_;
        return reset(reply);
    }
    if (command_ == CmdRead) {
        state_ = State::ReadCount;
        expected_ = 2;
    } else {
        state_ = State::WriteData;
        expected_ = 1;
    }
    return reply;
}

QByteArray Bootloader::finishRead() {
    // Count byte N reads N+1 bytes: 0x0F with complement 0xF0 reads 16, and 0xFF reads 256.
    const int n = std::uint8_t(collected_[0]) + 1;
    const bool ok = std::uint8_t(collected_[1]) == std::uint8_t(~std::uint8_t(collected_[0])) &&
                    inFlash(address_, n);
    const QByteArray reply = ackOrNack(Step::ReadCount, ok);
    if (reply[0] != Ack) {
        return reset(reply);
    }
    QByteArray data = flash_.mid(int(address_ - FlashBase), n);
    // A misread inverts only a byte inside this range, then clears itself.
    if (misreadAt_ && *misreadAt_ >= address_ && *misreadAt_ < address_ + std::uint32_t(n)) {
        const int at = int(*misreadAt_ - address_);
        data[at] = char(~std::uint8_t(data[at]));
        misreadAt_.reset();
    }
    return reset(reply + data);
}

QByteArray Bootloader::finishWrite() {
    // The checksum covers N and the data: N=1 with data AA 55 needs 01^AA^55 = 0xFE.
    const int n = std::uint8_t(collected_[0]) + 1;
    const bool ok =
        xorOf(collected_, 0, n + 1) == std::uint8_t(collected_[n + 1]) && inFlash(address_, n);
    const QByteArray reply = ackOrNack(Step::Data, ok);
    if (reply[0] == Ack) {
        // Flash bits only go from 1 to 0 when programmed; erasing sets them.
        const int at = int(address_ - FlashBase);
        for (int i = 0; i < n; ++i) {
            flash_[at + i] = char(std::uint8_t(flash_[at + i]) & std::uint8_t(collected_[1 + i]));
        }
    }
    return reset(reply);
}

QByteArray Bootloader::finishErase() {
    const int pages = FlashSize / PageSize;
    // A global erase needs exactly 0xFF then 0x00.
    if (std::uint8_t(collected_[0]) == 0xFF) {
        const QByteArray reply = ackOrNack(Step::Erase, std::uint8_t(collected_[1]) == 0x00);
        if (reply[0] == Ack) {
            flash_.fill(char(0xFF));
            ++eraseCount_;
        }
        return reset(reply);
    }
    const int n = std::uint8_t(collected_[0]) + 1;
    // For example, N=0 with page 5 needs checksum 0x05, and every page number must be below 128.
    bool ok = xorOf(collected_, 0, n + 1) == std::uint8_t(collected_[n + 1]);
    for (int i = 1; i <= n; ++i) {
        ok = ok && std::uint8_t(collected_[i]) < pages;
    }
    const QByteArray reply = ackOrNack(Step::Erase, ok);
    if (reply[0] == Ack) {
        for (int i = 1; i <= n; ++i) {
            const int page = std::uint8_t(collected_[i]);
            for (int b = 0; b < PageSize; ++b) {
                flash_[page * PageSize + b] = char(0xFF);
            }
        }
        // Counts accepted erase commands, not pages.
        ++eraseCount_;
    }
    return reset(reply);
}
