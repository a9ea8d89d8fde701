#include "EditorFixture.h"
#include "fx/EditHistory.h"
#include "fx/TformFXsettings.h"
#include "library/SnapshotFile.h"
#include "library/TformSnapshots.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTreeWidget>
#include <QUndoStack>

namespace {

const QString Serial = QStringLiteral("TZ7A0001");
const QString Restored = QStringLiteral("Restored: the pedal reports the snapshot's settings.");
const QString Question =
    QStringLiteral("Restore the settings of TZ7A0001 kept on %1? They replace the pedal's "
                   "settings and are stored in the pedal.");

// Connected with the built-in effect's addresses; the pedal's settings as it
// starts are kept as the first snapshot, then the pedal is changed (as by
// another editor or by hand) and read again, so its newest snapshot is the
// changed one.
struct RestoreFixture : EditorFixture {
    TformSnapshots& window;

    RestoreFixture() : window(editor->snapshotsWindow()) {
        connect();
        clickEffect();
        request();
        PedalSettings& s = pedal().firmware().settings();
        s.footswitchMode = 3;
        s.assignFlags = {1, 0, 1, 0, 1};
        s.assignTargets = {0x006E, 0xFFFF, 0x000C, 0xFFFF, 0xFFFE};
        s.tuning = 2;
        s.semitones = -1;
        s.dspWords[0x000B] = 0x200000; // Dry
        s.dspWords[0x000A] = 0x600000; // Input Level
        s.dspWords[0x006E] = 0x500000; // 1st Harmonic Pitch "+3"
        s.dspWords[0x000C] = 1;        // High Notes Cut
        request();
        sim->clearWire();
        log->lines.clear();
        dialogs.messages.clear();
    }

    // Opens the list from the File menu.
    void open() { trigger(main().menuRestoreSnapshot); }
    QTreeWidgetItem* row(int i) { return window.lstSnapshots->topLevelItem(i); }
    QStringList rowTexts(int i) {
        QStringList t;
        for (int c = 0; c < window.lstSnapshots->columnCount(); ++c) {
            t << row(i)->text(c);
        }
        return t;
    }
    // Chooses row i and presses "Restore".
    void restore(int i) {
        window.lstSnapshots->setCurrentItem(row(i));
        click(window.btnRestore);
    }
    QString snapshotFolder() {
        return documents.path() + QStringLiteral("/KORVA/Tarnwick ZQ7/Snapshots/") + Serial;
    }
    QStringList writes() { return sim->wire().filter(QRegularExpression("^write ")); }
};

} // namespace

class TestRestore : public QObject {
    Q_OBJECT
private slots:
    void menuItemFollowsSaveParameters() {
        EditorFixture f;
        QAction* item = f.main().menuRestoreSnapshot;
        QCOMPARE(item->text(), QStringLiteral("Restore Snapshot..."));
        QCOMPARE(f.main().menuFile->actions().value(2), item);
        QVERIFY(!item->isEnabled());
        f.connect();
        QVERIFY(!item->isEnabled());
        f.request();
        QVERIFY(item->isEnabled());
        f.trigger(f.main().menuDisconnect);
        QVERIFY(!item->isEnabled());
    }

    // The list: newest first, time, firmware, algorithm and how many of the
    // settings the editor can set differ from what the pedal reports now.
    void listShowsTheSnapshots() {
        RestoreFixture f;
        f.open();
        QVERIFY(f.window.isVisible());
        QCOMPARE(f.window.lstSnapshots->topLevelItemCount(), 2);
        const std::vector<Snapshots::Entry> entries = f.editor->snapshots().list(Serial);
        const QString newest =
            entries[0].snapshot->time.toLocalTime().toString("yyyy-MM-dd HH:mm:ss");
        QCOMPARE(f.rowTexts(0), (QStringList{newest, "07", "0008", "0"}));
        // Footswitch, Control I, III, remote, tuning, semitones, Dry, Input
        // Level, pitch, High Notes Cut.
        QCOMPARE(f.rowTexts(1).mid(1), (QStringList{"07", "0008", "10"}));
        QVERIFY(!f.window.btnRestore->isEnabled());
        f.window.lstSnapshots->setCurrentItem(f.row(1));
        QVERIFY(f.window.btnRestore->isEnabled());
    }

    // Under the list, the names of the settings that differ for the chosen
    // snapshot, whole in the window.
    void differsNamesTheSettings() {
        RestoreFixture f;
        f.open();
        QLabel* differs = f.window.lblDiffers;
        QCOMPARE(differs->text(), QString());
        f.window.lstSnapshots->setCurrentItem(f.row(1));
        QCOMPARE(differs->text(),
                 QStringLiteral("Differs from what the pedal reports now: Footswitch Mode, "
                                "Control I, Control III, Remote Footswitch, Tuning, Semitones, "
                                "Dry, Input Level, 1st Harmonic Pitch, High Notes Cut."));
        QVERIFY(differs->isVisible());
        // Wrapped within the label's width, and all its lines shown.
        QVERIFY2(differs->minimumSizeHint().width() <= differs->width(),
                 qPrintable(QString::number(differs->minimumSizeHint().width())));
        QVERIFY2(differs->heightForWidth(differs->width()) <= differs->height(),
                 qPrintable(QString::number(differs->heightForWidth(differs->width()))));
        QVERIFY(f.window.rect().contains(differs->geometry()));
        f.window.lstSnapshots->setCurrentItem(f.row(0));
        QCOMPARE(differs->text(), QStringLiteral("The same as what the pedal reports now."));
        f.window.lstSnapshots->setCurrentItem(nullptr);
        QCOMPARE(differs->text(), QString());
    }

    // The bytes of a restore, in order: footswitch, assign, tuning, the
    // values the window sends as it shows them, store; then the Request that
    // checks them. The pedal then reports the snapshot's settings.
    void restoreOnTheWire() {
        RestoreFixture f;
        const Snapshot first = *f.editor->snapshots().list(Serial)[1].snapshot;
        f.open();
        f.restore(1);
        QCOMPARE(
            f.dialogs.confirmations,
            QStringList{Question.arg(first.time.toLocalTime().toString("yyyy-MM-dd HH:mm:ss"))});
        const QStringList wire = f.sim->wire();
        const int check = int(wire.indexOf("write 0200"));
        QVERIFY(check > 0);
        QCOMPARE(wire.mid(0, check + 2), (QStringList{
                                             "write 080000",
                                             "write 040000000000FFFFFFFFFFFFFFFFFFFF",
                                             "pause 100",
                                             "purge 2",
                                             "write 090000",
                                             "pause 100",
                                             "write 01000B00400000", // Dry
                                             "write 01000A00400000", // Input Level
                                             "write 01006E00400000", // pitch "0"
                                             "write 01000C00000000", // High Notes Cut off
                                             "purge 2",
                                             "write 030040000000400000004000000000000000000000",
                                             "pause 100",
                                             "purge 1",
                                             "purge 2",
                                             "write 0200",
                                             "pause 200",
                                         }));
        // What the checking Request's readback sends back: nothing changed.
        QCOMPARE(wire.mid(check).filter(QRegularExpression("^write ")), QStringList{"write 0200"});
        // The window's own note cut rule speaks as the cut goes off without
        // a tuning, as on any readback.
        QCOMPARE(f.dialogs.messages,
                 (QStringList{"Make sure you have uploaded a tuning before setting this parameter",
                              Restored}));
        const PedalSettings& s = f.pedal().firmware().settings();
        QCOMPARE(s.footswitchMode, std::uint8_t(0));
        QCOMPARE(s.assignFlags, (std::array<std::uint8_t, 5>{}));
        QCOMPARE(s.tuning, std::uint8_t(0));
        QCOMPARE(s.semitones, std::int8_t(0));
        QCOMPARE(s.storedWords, (std::array<std::uint32_t, 5>{0x400000, 0x400000, 0x400000, 0, 0}));
        QCOMPARE(s.storeCount, 1);
        // The window shows the pedal's settings again, and the list counts
        // no difference for the restored snapshot.
        TformFXsettings& fx = f.editor->fxSettings();
        QCOMPARE(fx.cmbGuitarTuning->currentIndex(), 0);
        QCOMPARE(fx.cmbAssignCtrlUNO->currentIndex(), 0);
        QCOMPARE(f.rowTexts(2).value(3), QStringLiteral("0"));
        QVERIFY(!f.editor->state().ReadbackInProgress);
    }

    // Restoring the changed snapshot over the factory settings sends its
    // footswitch, assignments, tuning and values.
    void restoreCarriesEverySetting() {
        RestoreFixture f;
        f.open();
        f.restore(1);
        f.sim->clearWire();
        f.dialogs.messages.clear();
        f.window.FillList();
        // The newest is now the restored one again; the changed one is second.
        f.restore(1);
        const QStringList writes = f.writes();
        QCOMPARE(writes.mid(0, 3),
                 (QStringList{"write 080101", "write 040100010001006EFFFF000CFFFFFFFE",
                              "write 0902FF"}));
        QCOMPARE(writes.mid(3),
                 (QStringList{"write 01000B00200000", "write 01000A00600000",
                              "write 01006E00500000", "write 01000C00000001",
                              "write 030060000000500000004000000000000000000001", "write 0200"}));
        QCOMPARE(f.dialogs.messages, QStringList{Restored});
        const PedalSettings& s = f.pedal().firmware().settings();
        QCOMPARE(s.footswitchMode, std::uint8_t(3));
        QCOMPARE(s.tuning, std::uint8_t(2));
        QCOMPARE(s.semitones, std::int8_t(-1));
        QCOMPARE(s.assignTargets[0], std::uint16_t(0x006E));
    }

    // A restore is one step of the window's history, although it ends with
    // a Request: undo turns the controls back and sends their values.
    void restoreIsOneUndoStep() {
        RestoreFixture f;
        f.open();
        f.restore(1);
        EditHistory& history = f.editor->fxSettings().history();
        QCOMPARE(history.stack().count(), 1);
        f.sim->clearWire();
        f.trigger(history.undoAction);
        const QStringList writes = f.writes();
        QVERIFY2(writes.contains("write 01000A00600000"), qPrintable(writes.join(',')));
        QVERIFY2(writes.contains("write 01006E00500000"), qPrintable(writes.join(',')));
        QVERIFY(writes.filter(QRegularExpression("^write 0[2-9]")).isEmpty());
    }

    // A snapshot whose pitch word has no entry in the pitch list (edited by
    // hand, or from another algorithm) cannot be shown, so it is not sent:
    // the check names the one setting the pedal reports otherwise.
    void checkNamesWhatDiffers() {
        RestoreFixture f;
        Snapshot odd = *f.editor->snapshots().newest(Serial);
        odd.values[69] = 0x01; // 1st Harmonic Pitch 0x00500001
        odd.values[35] = 0x00; // -2 Oct 0x000000
        odd.time = odd.time.addSecs(60);
        QFile file(f.snapshotFolder() + "/" + odd.time.toString("yyyyMMdd-HHmmss-zzz") + ".txt");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(SnapshotFile::write(odd));
        file.close();
        f.open();
        QCOMPARE(f.rowTexts(0).value(3), QStringLiteral("2"));
        f.restore(0);
        QCOMPARE(f.dialogs.messages,
                 QStringList{"Restored, but the pedal reports settings that differ from the "
                             "snapshot: 1st Harmonic Pitch."});
        QVERIFY(!f.writes().filter("write 01006E").size());
    }

    // A pedal that does not answer the checking Request: everything was
    // sent, and the restore says it could not be checked.
    void silentPedalCannotBeChecked() {
        RestoreFixture f;
        f.pedal().setSilent(true);
        f.open();
        f.restore(1);
        QCOMPARE(f.dialogs.messages.mid(1),
                 (QStringList{"The pedal did not answer.",
                              "The footswitch, assign, tuning, values and store messages were "
                              "sent, but the pedal did not answer the Request that checks them: "
                              "the restore could not be checked."}));
        QCOMPARE(f.writes().last(), QStringLiteral("write 0200"));
        QCOMPARE(f.pedal().firmware().settings().storeCount, 1);
        QVERIFY(!f.editor->state().ReadbackInProgress);
    }

    // The restore's log has the lines its commands log, and none of the
    // readback's for values the pedal did not send: those come with the
    // checking Request alone.
    void logHasTheCommandsLines() {
        RestoreFixture f;
        f.open();
        f.restore(1);
        const QStringList lines = f.log->lines;
        const qsizetype start = lines.indexOf(QRegularExpression("Restoring the snapshot of .*"));
        const qsizetype check = lines.indexOf(QRegularExpression("num of bytes received: .*"), start);
        QVERIFY2(start >= 0 && check > start, qPrintable(lines.join("|")));
        const QStringList restoring = lines.mid(start + 1, check - start - 1);
        QCOMPARE(restoring.mid(0, 5),
                 (QStringList{"footswitch behaviour message: 080000", "080000",
                              "lenght of assign message in bytes: 16",
                              "assign message: 040000000000FFFFFFFFFFFFFFFFFFFF",
                              "Tuning Message: 090000"}));
        for (const QString& line : restoring) {
            QVERIFY2(!line.startsWith("Dry: ") && !line.startsWith("Footswitch Mode: ") &&
                         !line.startsWith("Current Tuning: "),
                     qPrintable(line));
        }
        QVERIFY(lines.mid(check).contains("Dry: \t00400000"));
    }

    // A target that no list holds (another algorithm's address) is named in
    // the question and restored as "Not Assigned": the assign message
    // carries only what the lists can send.
    void unlistedTargetBecomesNotAssigned() {
        RestoreFixture f;
        PedalSettings& s = f.pedal().firmware().settings();
        s.assignFlags = {1, 2, 1, 1, 1};
        s.assignTargets = {0x006E, 0x1234, 0x000C, 0xFFFE, 0xFFFD};
        f.request();
        f.open();
        f.sim->clearWire();
        f.restore(0);
        QCOMPARE(f.dialogs.confirmations.last(),
                 Question.arg(f.rowTexts(0).value(0)) +
                     " No list of the effect holds the target of Control II (target 0x1234), "
                     "Control IV (target 0xFFFE): restored as \"Not Assigned\".");
        QCOMPARE(f.writes().value(1), QStringLiteral("write 040100010001006EFFFF000CFFFFFFFD"));
    }

    // An answer of fewer than 82 values to the checking Request is not
    // called silence.
    void incompleteAnswerCannotBeChecked() {
        RestoreFixture f;
        f.open();
        f.pedal().setReplies({QByteArray("7\r\n0\r\n8\r\n1\r\n")});
        f.restore(1);
        QCOMPARE(f.dialogs.messages.last(),
                 QStringLiteral("The footswitch, assign, tuning, values and store messages were "
                                "sent, but the pedal's answer to the Request that checks them "
                                "was incomplete: the restore could not be checked."));
        QCOMPARE(f.pedal().repliesGiven(), 1);
        QCOMPARE(f.pedal().firmware().settings().storeCount, 1);
    }

    // Pulled out in the middle: the restore stops at the step that could not
    // be written, says which, sends nothing after it, and the snapshot file
    // stays as it was. Meanwhile every other command is refused.
    void unpluggedStopsAtTheStep() {
        RestoreFixture f;
        f.open();
        const QString path =
            f.snapshotFolder() + "/" + f.editor->snapshots().list(Serial)[1].fileName;
        QFile before(path);
        QVERIFY(before.open(QIODevice::ReadOnly));
        const QByteArray kept = before.readAll();
        f.pedal().unplugOnMessage(0x04);
        bool triedOnce = false;
        f.dialogs.onMessage = [&](const QString&) {
            if (!triedOnce) {
                triedOnce = true;
                f.request();
            }
        };
        f.restore(1);
        const QStringList messages = f.dialogs.messages;
        QCOMPARE(messages.size(), 4);
        QVERIFY2(messages[0].startsWith("FT_Purge"), qPrintable(messages[0]));
        QCOMPARE(
            messages[1],
            QStringLiteral("A snapshot is being restored. Please wait until it has finished."));
        QVERIFY2(messages[2].startsWith("FT_Write"), qPrintable(messages[2]));
        QCOMPARE(messages[3], QStringLiteral("The restore stopped at the tuning step: the pedal "
                                             "could not be reached. Nothing after it was sent; "
                                             "the snapshot is kept as it was."));
        QCOMPARE(f.writes(),
                 (QStringList{"write 080000", "write 040000000000FFFFFFFFFFFFFFFFFFFF"}));
        QFile after(path);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), kept);
        // The hold ends with the restore.
        f.dialogs.messages.clear();
        f.request();
        QVERIFY(!f.dialogs.messages.contains(messages[1]));
    }

    // While another command waits for the pedal, neither the menu item nor
    // the window's button starts a restore.
    void refusedWhileAnotherCommandWaits() {
        RestoreFixture f;
        f.open();
        f.window.lstSnapshots->setCurrentItem(f.row(1));
        f.pedal().setAnswerDelay(150);
        QTimer::singleShot(30, [&] {
            f.trigger(f.main().menuRestoreSnapshot);
            f.click(f.window.btnRestore);
        });
        f.request();
        const QString refusal =
            "The pedal is still answering another command. Please try again when it has finished.";
        QCOMPARE(f.dialogs.messages, (QStringList{refusal, refusal}));
        QVERIFY(f.dialogs.confirmations.isEmpty());
        // The Request alone, nothing of a restore.
        QCOMPARE(f.writes(), (QStringList{"write 0200"}));
    }

    // Answering No sends nothing.
    void noSendsNothing() {
        RestoreFixture f;
        f.open();
        f.dialogs.answers.enqueue(false);
        f.restore(1);
        QCOMPARE(f.dialogs.confirmations.size(), 1);
        QVERIFY(f.sim->wire().isEmpty());
        QVERIFY(f.dialogs.messages.isEmpty());
    }

    // A file that cannot be used is listed with its reason and cannot be
    // chosen; nothing of it is ever sent.
    void unreadableSnapshotIsListedNeverSent() {
        RestoreFixture f;
        QFile bad(f.snapshotFolder() + "/20991231-235959-999.txt");
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("Tarnwick ZQ7 settings snapshot, format 2\n");
        bad.close();
        f.open();
        QCOMPARE(f.window.lstSnapshots->topLevelItemCount(), 3);
        QCOMPARE(f.rowTexts(0).mid(0, 2),
                 (QStringList{"20991231-235959-999.txt",
                              "unreadable: format 2 is not one this editor reads"}));
        QCOMPARE(f.row(0)->flags(), Qt::NoItemFlags);
        f.window.lstSnapshots->setCurrentItem(f.row(0));
        QVERIFY(!f.window.btnRestore->isEnabled());
        f.window.btnRestoreClick();
        QVERIFY(f.dialogs.confirmations.isEmpty());
        QVERIFY(f.sim->wire().isEmpty());
    }
};

QTEST_MAIN(TestRestore)
#include "test_restore.moc"
