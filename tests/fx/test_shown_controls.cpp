// The effect window's live controls kept as numbers, as a program without a
// window keeps them: a value under a CTRL button is not sent outside a
// readback, and says so once per showing.
#include "RecordingPacer.h"
#include "ScriptedDialogs.h"
#include "SimD2xx.h"

#include "app/DiagnosticLog.h"
#include "app/Resources.h"
#include "app/SessionState.h"
#include "device/PedalLink.h"
#include "fx/EffectAddresses.h"
#include "fx/EffectSettings.h"
#include "fx/LiveParameters.h"
#include "fx/Parameters.h"
#include "fx/SettingsReadback.h"
#include "fx/ShownControls.h"

#include <QRegularExpression>
#include <QTest>

namespace {

const QString Locked =
    QStringLiteral("This parameter is currently assigned and cannot be controlled from here");

// Connected, with the built-in effect's addresses, after a readback of a
// pedal whose Control I holds Input Level (0x000A).
struct ShownFixture {
    SimD2xx sim;
    ScriptedDialogs dialogs;
    DiagnosticLog log;
    RecordingPacer pacer;
    PedalLink link{sim, dialogs, log, pacer};
    Resources resources{dialogs};
    ParameterSet params;
    EffectSettings settings;
    SessionState state;
    LiveParameters live{link};
    SettingsReadback readback{log, params, settings};
    ShownControls shown{link, live, readback, params, settings, state};

    ShownFixture() {
        loadEffectAddresses(QStringLiteral("Tarnwick ZQ7 0008"), resources, log, params);
        D2XXUnit& unit = link.unit();
        unit.Open_USB_Device_By_Serial_Number(SimD2xx::DefaultSerial);
        PedalFirmware pedal;
        pedal.settings().assignFlags = {1, 0, 0, 0, 0};
        pedal.settings().assignTargets = {0x000A, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
        const QByteArray values = pedal.deviceInfoValues();
        state.ReadbackInProgress = true;
        shown.readBack({values.begin(), values.end()});
        state.ReadbackInProgress = false;
        sim.clearWire();
    }
    QStringList writes() const { return sim.wire().filter(QRegularExpression("^write ")); }
};

} // namespace

class TestShownControls : public QObject {
    Q_OBJECT
private slots:
    void aLockedValueIsNotSentOutsideAReadback() {
        ShownFixture f;
        QVERIFY(f.params.InputLevel.is_assigned);
        f.params.InputLevel.value = 0x200000;
        f.params.Dry.value = 0x100000;
        f.shown.showRecords();
        // Dry goes out; Input Level does not, and the box says why.
        QCOMPARE(f.writes(), QStringList{"write 01000B00100000"});
        QCOMPARE(f.dialogs.messages, QStringList{Locked});
        QCOMPARE(f.shown.refusedByLock(), QStringList{"Input Level"});
        // The next showing starts its own list: inside a readback (as a
        // restore shows its values) the held value goes out.
        f.dialogs.messages.clear();
        f.sim.clearWire();
        f.state.ReadbackInProgress = true;
        f.shown.showRecords();
        QCOMPARE(f.shown.refusedByLock(), QStringList());
        QCOMPARE(f.dialogs.messages, QStringList());
        QCOMPARE(f.writes(), QStringList{"write 01000A00200000"});
    }

    void aLockedDialTakesNoTypedLevel() {
        ShownFixture f;
        const int inputLevel = ShownControls::typedLevelDial(QStringLiteral("input level"));
        QVERIFY(!f.shown.typeLevel(inputLevel, 100));
        QCOMPARE(f.writes(), QStringList());
        QCOMPARE(f.dialogs.messages, QStringList{Locked});
        // Wave Clip is free: its level goes out even where the dial stands.
        const int waveClip = ShownControls::typedLevelDial(QStringLiteral("WaveClip"));
        QVERIFY(f.shown.typeLevel(waveClip, 512));
        QCOMPARE(f.writes(), QStringList{"write 0100E700400000"});
    }

    void theDialsThatTakeALevel() {
        QCOMPARE(ShownControls::typedLevelNames(), (QStringList{"Input Level", "Wave Clip"}));
        QCOMPARE(ShownControls::typedLevelDial(QStringLiteral("Dry")), -1);
        QCOMPARE(ShownControls::typedLevelDial(QStringLiteral("Wave")), -1);
    }
};

QTEST_MAIN(TestShownControls)
#include "test_shown_controls.moc"
