#pragma once

// An editor whose pedal is pulled out and plugged in again, over whichever
// back end a test gives it, and what the window shows once it is back.
#include "EditorFixture.h"
#include "MainWindowState.h"
#include "firmware/TformFirmwareUpgrade.h"
#include "fx/TformFXsettings.h"
#include "library/TformSnapshots.h"
#include "widgets/AngleDial.h"

#include <QLabel>
#include <QTreeWidget>
#include <functional>
#include <memory>

inline const QString PedalGoneText = QStringLiteral(
    "The pedal was disconnected. It will be reconnected when it is plugged in again.");

struct PedalComesBack {
    // Often enough that a test sees many looks in little time.
    static constexpr int FastMs = 10;
    // A generous bound: the looks come every FastMs.
    static constexpr int NoticeMs = 5000;

    // How the test reaches the first bridge behind the back end.
    struct Bridge {
        std::function<SimulatedPedal&()> pedal;
        std::function<void()> unplug;
        std::function<void()> plugIn;
    };

    std::unique_ptr<EditorFixture> f;
    Bridge bridge;

    // Over the simulated back end.
    PedalComesBack() : f(std::make_unique<EditorFixture>()) {
        SimD2xx* sim = f->sim;
        bridge = {[sim]() -> SimulatedPedal& { return sim->pedal(); }, [sim] { sim->unplug(); },
                  [sim] { sim->plugIn(); }};
        f->editor->presence().setIntervalMs(FastMs);
    }
    PedalComesBack(std::unique_ptr<D2xxApi> api, Bridge b)
        : f(std::make_unique<EditorFixture>(std::move(api))), bridge(std::move(b)) {
        f->editor->presence().setIntervalMs(FastMs);
    }

    SimulatedPedal& pedal() { return bridge.pedal(); }
    void unplug() { bridge.unplug(); }
    void plugIn() { bridge.plugIn(); }
    QString status() { return f->main().statusLine->toolTip(); }
    bool connected() { return f->editor->state().DeviceConnected; }
    int linesOf(const QString& text) { return int(f->log->lines.count(text)); }
    // Lets the watch look a few more times.
    void idle() { QTest::qWait(10 * FastMs); }
    void clearRecords() {
        pedal().clearWrites();
        f->log->lines.clear();
        f->dialogs.messages.clear();
    }

    // The log without the handle's value, which differs from opening to opening.
    QStringList linesWithoutHandle() const {
        QStringList lines = f->log->lines;
        lines.removeIf([](const QString& line) { return line.startsWith("FT_HANDLE: 0x"); });
        return lines;
    }

    // What the pedal received and the window shows after it came back.
    struct Outcome {
        QByteArray received;
        QStringList lines;
        QStringList boxes;
        QString states;
        QString deviceName;
        std::uint32_t dry = 0;
        int dryAngle = 0;
    };

    // Connected and read, the pedal is pulled out and its Dry turned by hand;
    // then it is plugged in again. Empty when it is not noticed, or not back.
    Outcome comeBack() {
        f->connect();
        f->request();
        unplug();
        if (!QTest::qWaitFor([this] { return !connected(); }, NoticeMs)) {
            return {};
        }
        clearRecords();
        pedal().settings().dspWords[0x000B] = 0x200000;
        plugIn();
        if (!QTest::qWaitFor([this] { return status() == "Reconnected"; }, NoticeMs)) {
            return {};
        }
        return {pedal().receivedBytes(),
                linesWithoutHandle(),
                f->dialogs.messages,
                commandStates(f->main()),
                f->main().lblDeviceName->text(),
                f->editor->parameters().value(0),
                f->editor->fxSettings().dialDry->angle()};
    }
};

// Connects and runs `command` ("request", "upload", "tuning data", "restore"
// or "firmware", with the pedal in its bootloader), the pedal set to be
// pulled out in its course.
inline void pullOutDuring(EditorFixture& f, SimulatedPedal& pedal, const QString& command) {
    if (command == "firmware") {
        pedal.enterBootloader();
        f.trigger(f.main().menuFirmwareUpgradeMode);
    }
    f.connect();
    if (command == "request") {
        pedal.unplugOnMessage(0x02);
        f.request();
    } else if (command == "upload") {
        f.clickEffect();
        pedal.unplugAfterBytes(1000);
        f.click(f.main().btnUpload);
    } else if (command == "tuning data") {
        f.request();
        pedal.unplugOnMessage(0x0D);
        f.trigger(f.main().menuUploadTuningsData);
    } else if (command == "restore") {
        f.clickEffect();
        f.request();
        pedal.settings().dspWords[0x000A] = 0x600000;
        f.request();
        f.trigger(f.main().menuRestoreSnapshot);
        TformSnapshots& window = f.editor->snapshotsWindow();
        window.lstSnapshots->setCurrentItem(window.lstSnapshots->topLevelItem(1));
        pedal.unplugOnMessage(0x04);
        f.click(window.btnRestore);
    } else {
        f.trigger(f.main().menuStartFirmwareUpgrade);
        pedal.unplugAfterBytes(300);
        f.click(f.editor->firmwareUpgrade().btnUpgradeFirmware);
    }
}
