// Runs a whole firmware upgrade at full pace against the simulated pedal
// answering at 115,200 baud, and prints its wall time beside the sum of the
// pauses the exchange asks for, and the longest time the upgrade window went
// without repainting. Then the same upgrade with the flash read back before
// Go, and the time the read-back adds. Not a test: run it by hand, on an
// idle machine.
#include "EditorFixture.h"
#include "firmware/TformFirmwareUpgrade.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

namespace {

// Notes the time of every repaint of a widget.
class PaintClock : public QObject {
public:
    explicit PaintClock(const QElapsedTimer& clock) : clock_(clock) {}
    QList<qint64> paints;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            paints << clock_.elapsed();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const QElapsedTimer& clock_;
};

struct Figures {
    bool completed = false;
    qint64 wallMs = 0;
    double pausedMs = 0;
    int dataBytes = 0;
    double chunkMs = 0;
    qint64 paints = 0;
    qint64 longestGap = 0;
    // From the first block's Read Memory to the pause before the closing
    // message; and one full block of 256 bytes read back.
    double readBackMs = 0;
    double readBlockMs = 0;
};

double averageStep(const QList<qint64>& startsNs) {
    return startsNs.size() < 2
               ? 0.0
               : (startsNs.back() - startsNs.front()) / 1e6 / double(startsNs.size() - 1);
}

Figures runUpgrade(bool readBack) {
    EditorFixture f(
        [](SimD2xx& sim) {
            sim.startPedalIn(SimulatedPedal::Mode::Bootloader);
            sim.pedal().setWireSpeed(115200);
        },
        QString(), 1.0);
    f.trigger(f.main().menuFirmwareUpgradeMode);
    f.connect();
    f.trigger(f.main().menuStartFirmwareUpgrade);
    TformFirmwareUpgrade& window = f.editor->firmwareUpgrade();
    window.chkReadBack->setChecked(readBack);
    f.pacer.pauses.clear();

    QElapsedTimer clock;
    PaintClock painted(clock);
    window.ProgressBar1->installEventFilter(&painted);
    // Something asks the bar to repaint every 10 ms, as a window moved over
    // it would.
    QTimer nudge;
    QObject::connect(&nudge, &QTimer::timeout, window.ProgressBar1,
                     [&window] { window.ProgressBar1->update(); });
    nudge.start(10);

    QList<qint64> chunkStarts;
    QObject::connect(&f.editor->firmware(), &FirmwareUpgrade::progressChanged,
                     [&](int, int) { chunkStarts << clock.nsecsElapsed(); });
    QList<qint64> readStarts;
    QObject::connect(&f.editor->firmware(), &FirmwareUpgrade::readBackProgressChanged,
                     [&](int, int) { readStarts << clock.nsecsElapsed(); });
    qint64 restartPauseAt = 0;
    f.pacer.onPause = [&](int ms) {
        if (ms == FirmwareUpgrade::RestartPauseMs) {
            restartPauseAt = clock.nsecsElapsed();
        }
    };

    clock.start();
    f.click(window.btnUpgradeFirmware);
    Figures r;
    r.wallMs = clock.elapsed();
    nudge.stop();

    r.pausedMs = Pacer::BytePauseUs / 1000.0 * f.pacer.bytePauses;
    for (const int ms : f.pacer.pauses) {
        r.pausedMs += ms;
    }
    qint64 previous = 0;
    for (const qint64 at : painted.paints) {
        r.longestGap = std::max(r.longestGap, at - previous);
        previous = at;
    }
    r.longestGap = std::max(r.longestGap, r.wallMs - previous);
    r.paints = painted.paints.size();
    r.dataBytes = f.pacer.bytePauses;
    r.chunkMs = averageStep(chunkStarts);
    if (!readStarts.isEmpty()) {
        r.readBackMs = (restartPauseAt - readStarts.front()) / 1e6;
        // The starts of the chunks' reads: all but the last are full blocks.
        r.readBlockMs = averageStep(readStarts.mid(0, readStarts.size() - 2));
    }
    r.completed = f.dialogs.messages.contains(
        QStringLiteral("Firmware Upgrade Complete, device will now restart"));
    return r;
}

void print(const char* title, const Figures& r) {
    std::printf("%s: upgrade %s, %d data bytes\n", title, r.completed ? "completed" : "FAILED",
                r.dataBytes);
    std::printf("wall time            %8.3f s\n", r.wallMs / 1000.0);
    std::printf("sum of the pauses    %8.3f s\n", r.pausedMs / 1000.0);
    std::printf("wall time over pauses %+7.2f %%\n", 100.0 * (r.wallMs - r.pausedMs) / r.pausedMs);
    // A full chunk pauses 177 ms: 8 x 1 ms, 2 x 20 ms, 256 x 0.5 ms.
    std::printf("a full chunk         %8.3f ms (177 ms of pauses)\n", r.chunkMs);
    if (r.readBackMs > 0) {
        // A block read pauses 69 ms: 9 x 1 ms, 3 x 20 ms.
        std::printf("the read-back        %8.3f s\n", r.readBackMs / 1000.0);
        std::printf("a full block read    %8.3f ms (69 ms of pauses)\n", r.readBlockMs);
    }
    std::printf("repaints %lld, longest time without one %lld ms\n",
                static_cast<long long>(r.paints), static_cast<long long>(r.longestGap));
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const Figures plain = runUpgrade(false);
    print("as described", plain);
    const Figures checked = runUpgrade(true);
    print("read back before Go", checked);
    std::printf("the read-back adds   %8.3f s (%+.1f %%)\n",
                (checked.wallMs - plain.wallMs) / 1000.0,
                100.0 * (checked.wallMs - plain.wallMs) / plain.wallMs);
    return plain.completed && checked.completed ? 0 : 1;
}
