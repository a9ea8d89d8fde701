// The firmware upgrade against the simulated bridge, whose bootloader's
// replies are replaced by any bytes: no crash, no hang, and "complete" only
// when every reply began with ACK.
#include "FuzzCheck.h"
#include "ScriptedDialogs.h"
#include "SimD2xx.h"
#include "app/DiagnosticLog.h"
#include "app/Pacer.h"
#include "device/PedalLink.h"
#include "firmware/FirmwareUpgrade.h"

#include <QList>

namespace {

constexpr char Ack = 0x79;
const QString Closing = QStringLiteral("Firmware Upgrade Complete, device will now restart");

// The pedal in its bootloader, its port open, pauses and reply limits cut
// to nothing: a reply that is not there is missed at once.
struct Upgrade {
    SimD2xx sim{SimulatedPedal::Mode::Bootloader};
    ScriptedDialogs dialogs;
    DiagnosticLog log;
    Pacer pacer{0.0};
    PedalLink link{sim, dialogs, log, pacer};
    FirmwareUpgrade upgrade{link};

    Upgrade() {
        link.comm().setAnswerTimeout(0);
        upgrade.exchange().setEraseLimitMs(0);
        link.unit().Open_USB_Device_By_Serial_Number(SimD2xx::DefaultSerial);
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first byte sizes the image (one to three chunks), the second is its
    // version; then the replies, each a length (0 to 3) and its bytes.
    if (size < 2) {
        return 0;
    }
    QByteArray image;
    for (int i = 0; i < 1 + 3 * data[0]; ++i) {
        image += char(i * 13 + 7);
    }
    QList<QByteArray> replies;
    for (std::size_t at = 2; at < size;) {
        const std::size_t n = std::min<std::size_t>(data[at] & 3, size - at - 1);
        replies << bytesOf(data + at + 1, n);
        at += 1 + n;
    }

    Upgrade f;
    f.sim.pedal().setReplies(replies);
    const UpgradeResult result = f.upgrade.upgrade(image, data[1]);

    bool allAck = true;
    for (const QByteArray& reply : replies.first(f.sim.pedal().repliesGiven())) {
        allAck = allAck && reply.startsWith(Ack);
    }
    require(result.completed() == allAck, "complete exactly when every reply began with ACK");
    require(f.dialogs.messages.contains(Closing) ==
                (result.completed() || result.step == UpgradeStep::Go),
            "the closing box only once the version marker was acknowledged");
    require(result.completed() == f.dialogs.messages.endsWith(Closing),
            "a stop is told after everything else");
    return 0;
}
