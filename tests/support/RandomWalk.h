/*
 * Drives the editor through a seeded sequence of user actions against the simulated pedal: dial
 * clicks and keys, typed levels, reads, stores, preset loads and auditions, snapshot restores,
 * undo and redo, pulling the pedal out, switching it off and disconnecting. After every step the
 * pedal's seven sent words and three stored words are compared with a model kept in live_ and
 * stored_. The window's modified mark is also checked against whether the three stored values
 * differ. The constructor connects, reads the pedal, writes three preset files and seeds the model
 * from the pedal. run then steps and, at the end, checks that every kept snapshot reads back,
 * collecting faults as text instead of failing at once.
 */
#pragma once

// A seeded walk through the editor as a guitarist uses it, against the
// simulated pedal, checked after every step against a model of what the
// pedal runs and stores.
#include "DialMouse.h"
#include "PedalComesBack.h"
#include "fx/EditHistory.h"
#include "fx/TformFXsettings.h"
#include "library/SnapshotFile.h"
#include "library/SnapshotRestore.h"
#include "library/SnapshotSettings.h"
#include "library/TformPresetLibrary.h"
#include "widgets/AngleDial.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QRandomGenerator>
#include <QTreeWidget>
#include <array>
#include <map>

class RandomWalk {
public:
    // The built-in algorithm's addresses, written out: the six dials that
    // send, then the pitch; Input Level, pitch and Wave Clip are stored.
    static constexpr std::array<std::uint16_t, 7> Sent = {0x000B, 0x00E8, 0x0077, 0x0073,
                                                          0x000A, 0x00E7, 0x006E};
    // Indices into Sent and the model arrays, in the order the pedal keeps its stored words and
    // check compares them: 4 is Input Level, 6 the pitch, 5 Wave Clip.
    static constexpr std::array<int, 3> StoredOfSent = {4, 6, 5}; // Input, pitch, Wave Clip

    // The walk's tally: steps taken, how often each action ran (forced connects included), and the
    // fault texts.
    struct Figures {
        int steps = 0;
        std::map<QString, int> actions;
        QStringList faults;
    };

    // The read after selecting the built-in effect fills the pedal's words; the model then starts
    // from those words, and stored_ assumes the pedal stores what it runs.
    explicit RandomWalk(quint32 seed) : random_(seed) {
        f().editor->presence().setIntervalMs(PedalComesBack::FastMs);
        f().connect();
        f().clickEffect();
        f().request();
        writePresets();
        for (size_t i = 0; i < Sent.size(); ++i) {
            live_.at(i) = pedalWord(Sent.at(i));
        }
        stored_ = live_;
    }

    // Stops early once twenty faults are recorded; the snapshot check runs either way, after the
    // last step.
    Figures run(int steps) {
        for (int i = 0; i < steps && figures_.faults.size() < 20; ++i) {
            step(i);
        }
        checkSnapshots();
        return figures_;
    }

private:
    PedalComesBack b_;
    QRandomGenerator random_;
    Figures figures_;
    // What the pedal runs and what it stores, by the Sent order.
    std::array<std::uint32_t, 7> live_{};
    std::array<std::uint32_t, 7> stored_{};
    // Paths of the three preset files in the order written; load preset and audition pick from
    // them.
    QStringList presets_;
    // The snapshot that restore uses, kept between restores so an older one can be restored again.
    std::optional<Snapshot> kept_;
    // Whether the model takes the editor to be connected; only the disconnect and connect steps
    // change it, since unplug and power off wait for the pedal to come back.
    bool connected_ = true;

    // Counts a dial's changes of angle, a turn into the dead sector and
    // back out of it included: each sends the word of the angle.
    struct Turns {
        int count = 0;
        QMetaObject::Connection c;
        // Counts for as long as this object lives; copying is deleted because the lambda captures
        // this.
        explicit Turns(AngleDial* dial) {
            c = QObject::connect(dial, &AngleDial::angleChanged, [this] { ++count; });
        }
        // Disconnecting keeps later angle changes from reaching a destroyed counter.
        ~Turns() { QObject::disconnect(c); }
        Turns(const Turns&) = delete;
        Turns& operator=(const Turns&) = delete;
    };

    EditorFixture& f() { return *b_.f; }
    TformFXsettings& fx() { return f().editor->fxSettings(); }
    SimulatedPedal& pedal() { return b_.pedal(); }
    std::uint32_t pedalWord(std::uint16_t address) { return pedal().settings().dspWords[address]; }
    // A value from 0 to n-1 out of the seeded generator, so one seed gives one sequence of
    // choices.
    int pick(int n) { return int(random_.bounded(n)); }
    // Only the Input Level and Wave Clip dials are turned; indexOf maps them to model slots 4 and
    // 5.
    AngleDial* liveDial() { return pick(2) ? fx().dialInputLevel : fx().dialClipWave; }
    int indexOf(AngleDial* dial) { return dial == fx().dialInputLevel ? 4 : 5; }

    // The word of a dial's angle: its position along the sweep, then the
    // level round(p x 1023 / 269), shifted into the word.
    static std::uint32_t wordOfAngle(int angle) {
        int p = 0;
        // Angles -135 to -179 give p 0 to 44, 180 down to 0 give 44 to 224, and -1 to -45 give 225
        // to 269; angles -134 to -46 fall in neither branch and keep p 0, level 0.
        if (angle >= -179 && angle <= -135) {
            p = -angle - 135;
        } else if (angle >= 0 || (angle >= -45 && angle <= -1)) {
            p = 224 - angle;
        }
        // Adding half the divisor before integer division rounds to nearest. Angle 0: p 224,
        // (458304 + 269) / 538 = 852, word 852 << 13 = 0x6A8000; angle -45: p 269, level 1023,
        // word 0x7FE000.
        const int level = (2 * p * 1023 + 269) / (2 * 269);
        return std::uint32_t(level) << 13;
    }

    void writePresets() {
        // Inside the fixture's own temporary documents folder.
        const QString folder = f().documents.filePath("KORVA/tarnwick_zq7_folder/Preset");
        QDir().mkpath(folder);
        // Words no dial position sends, among them.
        const QList<std::array<std::uint32_t, 15>> words = {
            {0x400000, 0x123456, 0x7FE000, 0, 0x400000, 12, 8, 0x400000, 0, 11, 0x6A8001, 0x500000,
             0x402000, 0, 0},
            {0x1F6000, 0x200000, 0x000001, 0x7FFFFF, 0x600000, 3, 2, 0x100000, 1, 4, 0x2000,
             0x00255558, 0x6A8000, 0, 0},
            {0, 0, 0, 0, 0x400000, 24, 16, 0, 0, 22, 0x7FE000, 0x00800000, 0x1FE000, 0, 0},
        };
        // Each file is written as presetBytes writes one: a UTF-8 byte-order mark, then fifteen
        // eight-digit uppercase hex words separated by carriage returns.
        for (int k = 0; k < words.size(); ++k) {
            QStringList lines;
            for (std::uint32_t w : words[k]) {
                lines << QStringLiteral("%1").arg(w, 8, 16, QLatin1Char('0')).toUpper();
            }
            const QString path = folder + QStringLiteral("/walk%1.txt").arg(k);
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write("\xEF\xBB\xBF" + lines.join(QLatin1Char('\r')).toLatin1());
            presets_ << path;
        }
    }

    // The model takes the preset's words for the dials that send.
    void loadedFrom(const QString& path) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        // mid(3) drops the three-byte byte-order mark before the split on carriage returns.
        const QList<QByteArray> lines = file.readAll().mid(3).split('\r');
        // The preset lines of the seven sent values: Dry, Sub Mix, -1 Oct, -2 Oct, then Input
        // Level at 10, Wave Clip at 12 and the pitch at 11, matching Sent's order.
        const std::array<int, 7> positions = {0, 1, 2, 3, 10, 12, 11};
        for (size_t i = 0; i < Sent.size(); ++i) {
            live_.at(i) = lines.at(positions.at(i)).toUInt(nullptr, 16);
        }
    }

    void fault(int i, const QString& action, const QString& what) {
        figures_.faults << QStringLiteral("step %1 (%2): %3").arg(i).arg(action, what);
    }

    void step(int i) {
        static const QStringList Actions = {
            "mouse",   "keys", "type", "request", "store",     "load preset", "audition",
            "restore", "undo", "redo", "unplug",  "power off", "disconnect"};
        QString action = Actions.at(pick(int(Actions.size())));
        // A disconnected editor gets no other action until it connects again.
        if (!connected_) {
            action = "connect"; // the controls wait for the pedal
        }
        figures_.actions[action]++;
        figures_.steps++;
        ScriptedDialogs& d = f().dialogs;
        // Boxes seen before the action, counted over messages, choices and confirmations together,
        // so a step raising more than one box is a fault.
        const qsizetype boxesBefore = d.messages.size() + d.choices.size() + d.confirmations.size();
        act(action);
        const qsizetype boxes =
            d.messages.size() + d.choices.size() + d.confirmations.size() - boxesBefore;
        if (boxes > 1) {
            fault(i, action, QStringLiteral("%1 boxes: %2").arg(boxes).arg(d.messages.join('|')));
        }
        check(i, action);
    }

    // The editor's own parameter values, in Sent's order.
    std::array<std::uint32_t, 7> records() {
        ParameterSet& p = f().editor->parameters();
        return {p.Dry.value,        p.SubMix.value,   p.Minus1Oct.value,         p.Minus2Oct.value,
                p.InputLevel.value, p.WaveClip.value, p.FirstHarmonicPitch.value};
    }

    void act(const QString& action) {
        if (action == "mouse") {
            AngleDial* dial = liveDial();
            const int angle = pick(360) - 179;
            const Turns turns(dial);
            mouseAt(dial, QEvent::MouseButtonPress, angle);
            mouseAt(dial, QEvent::MouseButtonRelease, angle);
            // The model follows the angle the dial ends at, not the one clicked, and only when the
            // angle changed; a click that leaves the dial still expects no new word.
            if (turns.count > 0) {
                live_.at(size_t(indexOf(dial))) = wordOfAngle(dial->angle());
            }
        } else if (action == "keys") {
            AngleDial* dial = liveDial();
            const std::array<Qt::Key, 4> keys = {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp,
                                                 Qt::Key_PageDown};
            // One to four presses, each of a randomly chosen key.
            const int presses = 1 + pick(4);
            const Turns turns(dial);
            for (int k = 0; k < presses; ++k) {
                QTest::keyClick(dial, keys.at(size_t(pick(4))));
            }
            if (turns.count > 0) {
                live_.at(size_t(indexOf(dial))) = wordOfAngle(dial->angle());
            }
        } else if (action == "type") {
            AngleDial* dial = liveDial();
            const int level = pick(1024);
            fx().typeLevel(dial, QString::number(level));
            // A typed level always sets the model, as level << 13: 852 gives 0x6A8000.
            live_.at(size_t(indexOf(dial))) = std::uint32_t(level) << 13;
        } else if (action == "request") {
            f().request();
        } else if (action == "store") {
            // Enabled once the pedal's settings were read since connecting.
            const bool enabled = f().main().btnSaveParameters->isEnabled();
            f().click(f().main().btnSaveParameters);
            // A click on the disabled button stores nothing, so stored_ stays.
            if (enabled) {
                stored_ = live_;
            }
        } else if (action == "load preset") {
            const QString path = presets_.at(pick(int(presets_.size())));
            // The scripted file box answers the menu's file question with this path.
            f().dialogs.fileNames.enqueue(path);
            f().trigger(f().main().menuLoadPreset);
            // The model reads the same file the editor was given.
            loadedFrom(path);
        } else if (action == "audition") {
            audition();
        } else if (action == "restore") {
            restore();
        } else if (action == "undo" || action == "redo") {
            EditHistory& h = fx().history();
            f().trigger(action == "undo" ? h.undoAction : h.redoAction);
            // The model takes the editor's values, so the check then demands that the pedal holds
            // what the editor holds.
            live_ = records();
        } else if (action == "unplug") {
            comeBack(false);
        } else if (action == "power off") {
            comeBack(true);
        } else if (action == "disconnect") {
            f().trigger(f().main().menuDisconnect);
            // The next step is therefore a connect.
            connected_ = false;
        } else if (action == "connect") {
            f().connect();
            // Taken from the editor, so a failed connect leads to another connect step.
            connected_ = f().editor->state().DeviceConnected;
        }
    }

    void audition() {
        TformPresetLibrary& library = f().editor->presetLibrary();
        // Opened once; later auditions reuse the open library.
        if (!library.isVisible()) {
            library.open();
        }
        const QString path = presets_.at(pick(int(presets_.size())));
        QTreeWidgetItem* item = library.itemOf(path);
        // A missing item selects nothing, and reselecting the current item changes nothing, so
        // only a new selection loads into the model.
        if (item && library.lstPresets->currentItem() != item) {
            library.lstPresets->setCurrentItem(item);
            loadedFrom(path);
        }
    }

    void restore() {
        const QString serial = QString::fromLatin1(f().editor->state().DeviceSerialNumber);
        // The newest snapshot for this serial is fetched when none is kept and one time in three
        // otherwise, so a kept one can be restored again.
        if (!kept_ || pick(3) == 0) {
            kept_ = f().editor->snapshots().newest(serial);
        }
        if (!kept_) {
            return;
        }
        const RestoreResult r = f().editor->snapshotRestore().restore(*kept_);
        if (r.outcome != RestoreResult::Outcome::Restored) {
            // Recorded without a step number; the model takes the snapshot's values all the same.
            figures_.faults << QStringLiteral("restore said: ") + r.message();
        }
        // Snapshot values are looked up by preset position, as in loadedFrom.
        const std::array<int, 7> positions = {0, 1, 2, 3, 10, 12, 11};
        for (size_t i = 0; i < Sent.size(); ++i) {
            live_.at(i) = SnapshotSettings::parameterWord(kept_->values, positions.at(i));
        }
        // A restore leaves the pedal storing what it now runs.
        stored_ = live_;
    }

    // Pulled out, or switched off, and plugged in again: the editor
    // reconnects; after a power-off it asks whether to send the window's
    // values again.
    void comeBack(bool powerOff) {
        // The window's values before the pedal goes, for the three stored ones sent again after a
        // power-off.
        const std::array<std::uint32_t, 7> window = records();
        if (powerOff) {
            b_.pedal().powerOff();
        } else {
            b_.unplug();
        }
        if (!QTest::qWaitFor([this] { return !b_.connected(); }, PedalComesBack::NoticeMs)) {
            figures_.faults << QStringLiteral("the unplug was not noticed");
            return;
        }
        const bool send = pick(2) == 0;
        f().dialogs.choiceAnswers.clear();
        // Answer 0 chooses to send the values, 1 declines; the queue is cleared before and after
        // so no stale answer reaches a later box.
        f().dialogs.choiceAnswers.enqueue(send ? 0 : 1);
        b_.plugIn();
        if (!QTest::qWaitFor([this] { return b_.status().startsWith("Reconnected"); },
                             PedalComesBack::NoticeMs)) {
            figures_.faults << QStringLiteral("the pedal did not come back");
            return;
        }
        f().dialogs.choiceAnswers.clear();
        // After a plain unplug the pedal kept running its values, so the model stays.
        if (powerOff) {
            // The pedal runs what it stores; the three stored ones come back
            // from the window when the user sends them.
            for (size_t i = 0; i < live_.size(); ++i) {
                live_.at(i) = pedalWordAfterPowerOff(i);
            }
            if (send) {
                for (int s : StoredOfSent) {
                    live_.at(size_t(s)) = window.at(size_t(s));
                }
            }
        }
    }

    std::uint32_t pedalWordAfterPowerOff(size_t i) {
        const bool isStored = i == 4 || i == 5 || i == 6;
        // A pedal that never stored comes back at 0x400000 in every slot; otherwise the three
        // stored slots take stored_.
        return isStored && pedal().settings().storeCount > 0 ? stored_.at(i) : 0x400000u;
    }

    void check(int i, const QString& action) {
        // Running words are compared only while connected; stored words and the mark are checked
        // after every step.
        if (connected_) {
            for (size_t k = 0; k < Sent.size(); ++k) {
                if (pedalWord(Sent.at(k)) != live_.at(k)) {
                    fault(i, action,
                          QStringLiteral("pedal %1 holds %2, model %3")
                              .arg(Sent.at(k), 4, 16, QLatin1Char('0'))
                              .arg(pedalWord(Sent.at(k)), 6, 16, QLatin1Char('0'))
                              .arg(live_.at(k), 6, 16, QLatin1Char('0')));
                }
            }
        }
        const auto& storedWords = pedal().settings().storedWords;
        // In the pedal's stored order, Input Level, pitch, Wave Clip, and compared only once the
        // pedal has stored at least once.
        const std::array<std::uint32_t, 3> storedModel = {stored_.at(4), stored_.at(6),
                                                          stored_.at(5)};
        if (pedal().settings().storeCount > 0 &&
            (storedWords.at(0) != storedModel.at(0) || storedWords.at(1) != storedModel.at(1) ||
             storedWords.at(2) != storedModel.at(2))) {
            fault(i, action,
                  QStringLiteral("the pedal stores %1 %2 %3, the model %4 %5 %6")
                      .arg(storedWords.at(0), 6, 16, QLatin1Char('0'))
                      .arg(storedWords.at(1), 6, 16, QLatin1Char('0'))
                      .arg(storedWords.at(2), 6, 16, QLatin1Char('0'))
                      .arg(storedModel.at(0), 6, 16, QLatin1Char('0'))
                      .arg(storedModel.at(1), 6, 16, QLatin1Char('0'))
                      .arg(storedModel.at(2), 6, 16, QLatin1Char('0')));
        }
        // The window must be marked modified exactly when one of the three stored values runs
        // differently from what is stored.
        bool differs = false;
        for (int s : StoredOfSent) {
            differs = differs || live_.at(size_t(s)) != stored_.at(size_t(s));
        }
        if (fx().isWindowModified() != differs) {
            // The text names the mark as found, the opposite of the expected, with the last choice
            // question and the status.
            fault(i, action,
                  QStringLiteral("the mark is %1 (%2; %3)")
                      .arg(differs ? "off" : "on",
                           f().dialogs.choices.value(f().dialogs.choices.size() - 1), b_.status()));
        }
    }

    void checkSnapshots() {
        const QString serial = QString::fromLatin1(f().editor->state().DeviceSerialNumber);
        // Every snapshot listed for this pedal's serial must read back.
        for (const auto& entry : f().editor->snapshots().list(serial)) {
            if (!entry.snapshot) {
                figures_.faults << QStringLiteral("a snapshot does not read back: ") +
                                       entry.fileName;
            }
        }
    }
};
