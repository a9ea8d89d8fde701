// Every level the pedal can hold goes through reading, showing, saving,
// loading, restoring, undoing and the reconnection unchanged.
#include "EditorFixture.h"
#include "PedalComesBack.h"
#include "fx/EditHistory.h"
#include "fx/TformFXsettings.h"
#include "library/SnapshotRestore.h"
#include "widgets/AngleDial.h"

#include <QAction>
#include <QCheckBox>
#include <array>

namespace {

// The DSP addresses of the built-in algorithm, written out here.
constexpr std::uint16_t Dry = 0x000B;
constexpr std::uint16_t SubMix = 0x00E8;
constexpr std::uint16_t Minus1Oct = 0x0077;
constexpr std::uint16_t Minus2Oct = 0x0073;
constexpr std::uint16_t LowPass = 0x00CC;
constexpr std::uint16_t HighPass = 0x00DE;
constexpr std::uint16_t FirstHarmonic = 0x00A0;
constexpr std::uint16_t InputLevel = 0x000A;
constexpr std::uint16_t WaveClip = 0x00E7;
// The six dials that send, and the two among them "Save Parameters" stores.
constexpr std::array<std::uint16_t, 6> SendingDials = {Dry,       SubMix,     Minus1Oct,
                                                       Minus2Oct, InputLevel, WaveClip};
constexpr std::array<std::uint16_t, 7> LevelDials = {Dry,        SubMix,   Minus1Oct,    Minus2Oct,
                                                     InputLevel, WaveClip, FirstHarmonic};

std::uint32_t word(int level) {
    return std::uint32_t(level) << 13;
}

// Connected, the built-in effect's window open and read once.
struct ExactFixture : EditorFixture {
    TformFXsettings& fx;
    ExactFixture() : fx(editor->fxSettings()) {
        connect();
        clickEffect();
        request();
    }
    std::map<std::uint16_t, std::uint32_t>& pedalWords() { return pedal().settings().dspWords; }
    // Every level dial of the pedal at `level`, the step dials at a step
    // of their own.
    void pedalAt(int level) {
        for (std::uint16_t a : LevelDials) {
            pedalWords()[a] = word(level);
        }
        pedalWords()[LowPass] = std::uint32_t(level % 25);
        pedalWords()[HighPass] = std::uint32_t(level % 17);
        pedal().settings().rangeWord = std::uint32_t(level % 23);
    }
    // The parameters whose pedal word is not what `pedalAt(level)` set.
    QStringList movedFrom(int level) {
        QStringList moved;
        for (std::uint16_t a : LevelDials) {
            if (pedalWords()[a] != word(level)) {
                moved << QStringLiteral("%1 at %2: %3")
                             .arg(a, 4, 16, QLatin1Char('0'))
                             .arg(level)
                             .arg(pedalWords()[a], 8, 16, QLatin1Char('0'));
            }
        }
        if (pedalWords()[LowPass] != std::uint32_t(level % 25) ||
            pedalWords()[HighPass] != std::uint32_t(level % 17) ||
            pedal().settings().rangeWord != std::uint32_t(level % 23)) {
            moved << QStringLiteral("a step at %1").arg(level);
        }
        return moved;
    }
    // The sending dials' words as the pedal holds them.
    bool holds(int level) {
        for (std::uint16_t a : SendingDials) {
            if (pedalWords()[a] != word(level)) {
                return false;
            }
        }
        return true;
    }
};

} // namespace

class TestExactValues : public QObject {
    Q_OBJECT
private slots:
    // Three Requests change nothing the pedal holds, at any level of any
    // dial and any step of the step dials; the window shows each level as
    // its readout, exactly.
    void requestsChangeNothing() {
        ExactFixture f;
        QStringList moved;
        QStringList shown;
        for (int level = 0; level <= 1023; ++level) {
            f.pedalAt(level);
            for (int i = 0; i < 3; ++i) {
                f.request();
            }
            moved << f.movedFrom(level);
            if (f.fx.dialInputLevel->valueText() != QString::number(level) ||
                f.fx.dialClipWave->level() != level) {
                shown << QString::number(level);
            }
        }
        QCOMPARE(moved, QStringList{});
        QCOMPARE(shown, QStringList{});
    }

    // Save Preset, then Load Preset over other values, sends exactly the
    // saved words.
    void presetSavedThenLoaded() {
        ExactFixture f;
        const QString file = f.documents.filePath("exact.txt");
        QStringList failed;
        for (int level = 0; level <= 1023; ++level) {
            f.pedalAt(level);
            f.request();
            f.dialogs.fileNames.enqueue(file);
            f.trigger(f.main().menuSavePreset);
            f.pedalAt((level + 300) % 1024);
            f.request();
            f.dialogs.fileNames.enqueue(file);
            f.trigger(f.main().menuLoadPreset);
            if (!f.holds(level)) {
                failed << QString::number(level);
            }
        }
        QCOMPARE(failed, QStringList{});
    }

    // A snapshot restored over other values leaves the pedal with the
    // snapshot's words, stored too, and says so.
    void snapshotThenRestore() {
        ExactFixture f;
        QStringList failed;
        const QString serial = QString::fromLatin1(f.editor->state().DeviceSerialNumber);
        for (int level = 0; level <= 1023; ++level) {
            f.pedalAt(level);
            f.request();
            const Snapshot kept = *f.editor->snapshots().newest(serial);
            f.pedalAt((level + 500) % 1024);
            f.request();
            const RestoreResult result = f.editor->snapshotRestore().restore(kept);
            const auto& stored = f.pedal().settings().storedWords;
            if (!f.holds(level) || result.outcome != RestoreResult::Outcome::Restored ||
                stored[0] != word(level) || stored[2] != word(level)) {
                failed << QStringLiteral("%1: %2").arg(level).arg(result.message());
            }
        }
        QCOMPARE(failed, QStringList{});
    }

    // After a turn by hand, an undo sends the exact word the record held
    // before it; redo sends the turn's word again.
    void undoAfterTurn() {
        ExactFixture f;
        QStringList failed;
        EditHistory& history = f.fx.history();
        for (int level = 0; level <= 1023; ++level) {
            f.pedalAt(level);
            f.request();
            f.fx.typeLevel(f.fx.dialInputLevel, QString::number(1023 - level));
            f.fx.typeLevel(f.fx.dialClipWave, QString::number((level + 7) % 1024));
            f.trigger(history.undoAction);
            f.trigger(history.undoAction);
            if (f.pedalWords()[InputLevel] != word(level) ||
                f.pedalWords()[WaveClip] != word(level)) {
                failed << QStringLiteral("undo %1").arg(level);
            }
            f.trigger(history.redoAction);
            if (f.pedalWords()[InputLevel] != word(1023 - level)) {
                failed << QStringLiteral("redo %1").arg(level);
            }
        }
        QCOMPARE(failed, QStringList{});
    }

    // A note cut word other than 0 and 1 shows as off and is sent back as
    // it was read, not as 0.
    void noteCutWordsStay() {
        ExactFixture f;
        f.pedal().settings().tuning = 1;
        f.pedalWords()[0x001B] = 1; // Dominant Note Cut on
        f.request();
        QVERIFY(f.fx.chkDominantNoteCut->isChecked());
        f.sim->clearWire();
        for (std::uint32_t w : {2u, 0x300u}) {
            f.pedalWords()[0x001B] = 1;
            f.request();
            f.pedalWords()[0x001B] = w;
            f.sim->clearWire();
            f.request();
            QVERIFY(!f.fx.chkDominantNoteCut->isChecked());
            QCOMPARE(f.pedalWords()[0x001B], w);
            QCOMPARE(f.editor->parameters().DominantNoteCut.value, w);
            QCOMPARE(f.sim->wire().filter(QRegularExpression("^write 01001B")),
                     QStringList{"write 01001B" +
                                 QStringLiteral("%1").arg(w, 8, 16, QLatin1Char('0')).toUpper()});
        }
    }

    // The reconnection's "Send the Window's Values" sends the window's
    // words, whatever the pedal came back with. Two levels a return, so
    // every level of Input Level and Wave Clip is sent once.
    void reconnectionSendsTheWindowsWords() {
        PedalComesBack b;
        EditorFixture& f = *b.f;
        f.connect();
        f.clickEffect();
        f.request();
        QStringList failed;
        auto& words = b.pedal().settings().dspWords;
        for (int level = 0; level < 1024; level += 2) {
            words[InputLevel] = word(level);
            words[WaveClip] = word(level + 1);
            f.request();
            b.unplug();
            if (!QTest::qWaitFor([&b] { return !b.connected(); }, PedalComesBack::NoticeMs)) {
                QFAIL("the unplug was not noticed");
            }
            // Off and on again: the pedal runs what it stores.
            b.pedal().powerOff();
            f.dialogs.choiceAnswers.enqueue(0); // "Send the Window's Values"
            b.plugIn();
            if (!QTest::qWaitFor([&b] { return b.status().startsWith("Reconnected"); },
                                 PedalComesBack::NoticeMs)) {
                QFAIL("the pedal did not come back");
            }
            if (words[InputLevel] != word(level) || words[WaveClip] != word(level + 1)) {
                failed << QString::number(level);
            }
        }
        QCOMPARE(failed, QStringList{});
    }
};

QTEST_MAIN(TestExactValues)
#include "test_exact_values.moc"
