/*
 * Drives QtDialogs' two modal boxes the way a user would, then checks what each call returns and
 * what it leaves in the caller's strings. Each test queues a zero-delay timer before making the
 * blocking call. The timer fires inside the box's own event loop: it records the box's title,
 * labels, buttons and fields into `seen`, types into the box and closes it in the row's way. A
 * second timer closes any box still open after three seconds, so a row that leaves its box open
 * fails instead of hanging. The checks run after the call returns, on `seen` and on the strings
 * passed in.
 */
#include "app/QtDialogs.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

class TestQtDialogs : public QObject {
    Q_OBJECT
private slots:
    // The box with a text field: the choice is the button pressed, Enter
    // the first, Escape and closing the last; the field's text comes back
    // whichever it was.
    void enterText_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("choice");
        QTest::newRow("Enter") << "Enter" << 0;
        QTest::newRow("Browse...") << "Browse..." << 1;
        QTest::newRow("Cancel") << "Cancel" << 2;
        QTest::newRow("Escape") << "Escape" << 2;
        QTest::newRow("closed") << "close" << 2;
    }
    void enterText() {
        QFETCH(QString, how);
        QFETCH(int, choice);
        QtDialogs dialogs;
        QStringList seen;
        // Runs once the blocking enterText has shown its box and entered its loop, so
        // activeModalWidget is that box; a failing QVERIFY here returns only from the lambda.
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            QVERIFY(box);
            seen << box->windowTitle();
            for (const QLabel* label : box->findChildren<QLabel*>()) {
                seen << label->text();
            }
            for (const QPushButton* button : box->findChildren<QPushButton*>()) {
                seen << button->text();
            }
            auto* field = box->findChild<QLineEdit*>();
            QVERIFY(field);
            // Recorded last, so seen.last() is the field's text before any typing; with one label
            // the list holds the title, the label, three buttons and the field, six in all.
            seen << field->text();
            // Typed before every way out, which is why value ends as "Mine pad" in every row,
            // Cancel and close included.
            QTest::keyClicks(field, " pad");
            if (how == "Enter" || how == "Escape") {
                QTest::keyClick(field, how == "Enter" ? Qt::Key_Return : Qt::Key_Escape);
            } else if (how == "close") {
                box->close();
            } else {
                // Clicks the button whose text is the row's `how`: Browse... is the second button
                // and gives 1, Cancel is the last and gives 2.
                for (QPushButton* button : box->findChildren<QPushButton*>()) {
                    if (button->text() == how) {
                        button->click();
                    }
                }
            }
        });
        // A box the row fails to close is closed here: the row fails, the
        // run goes on.
        QTimer safety;
        safety.setSingleShot(true);
        connect(&safety, &QTimer::timeout, [] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                box->close();
            }
        });
        safety.start(3000);
        QString value = "Mine";
        QCOMPARE(dialogs.enterText("Name of the preset:", &value, {"Save", "Browse...", "Cancel"}),
                 choice);
        QCOMPARE(value, QStringLiteral("Mine pad"));
        QCOMPARE(seen.size(), 6);
        QCOMPARE(seen.first(), QStringLiteral("Tarnwick Editor"));
        QVERIFY(seen.contains("Name of the preset:"));
        for (const char* button : {"Save", "Browse...", "Cancel"}) {
            QVERIFY2(seen.contains(button), qPrintable(seen.join('|')));
        }
        QCOMPARE(seen.last(), QStringLiteral("Mine"));
    }

    // The name and note box: OK cannot be pressed while the name is blank;
    // OK gives back both fields as typed, Cancel and Escape give false and
    // leave the caller's texts.
    void enterNameAndNote_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("OK") << "OK" << true;
        QTest::newRow("Enter") << "Enter" << true;
        QTest::newRow("Cancel") << "Cancel" << false;
        QTest::newRow("Escape") << "Escape" << false;
    }
    void enterNameAndNote() {
        QFETCH(QString, how);
        QFETCH(bool, accepted);
        QtDialogs dialogs;
        QStringList seen;
        bool okWhileBlank = true;
        // As in enterText, this runs inside the box's loop while enterNameAndNote blocks below.
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            QVERIFY(box);
            for (const QLabel* label : box->findChildren<QLabel*>()) {
                seen << label->text();
            }
            const QList<QLineEdit*> fields = box->findChildren<QLineEdit*>();
            QCOMPARE(fields.size(), 2);
            QPushButton* ok = nullptr;
            QPushButton* cancel = nullptr;
            // Any button whose text holds OK becomes `ok`; each other button is kept as `cancel`,
            // so with two buttons each pointer gets one.
            for (QPushButton* button : box->findChildren<QPushButton*>()) {
                (button->text().contains("OK") ? ok : cancel) = button;
            }
            QVERIFY(ok && cancel);
            seen << fields[0]->text() << fields[1]->text();
            // A name of two blanks must disable OK. Return on it must leave the box open: the
            // typing after it still lands, and an accepted row returns "  Gig" with the blanks
            // kept.
            fields[0]->setText("  ");
            okWhileBlank = ok->isEnabled();
            QTest::keyClick(fields[0], Qt::Key_Return);
            QTest::keyClicks(fields[0], "Gig");
            QTest::keyClicks(fields[1], " and more");
            if (how == "OK") {
                ok->click();
            } else if (how == "Cancel") {
                cancel->click();
            } else {
                QTest::keyClick(fields[1], how == "Enter" ? Qt::Key_Return : Qt::Key_Escape);
            }
        });
        QTimer safety;
        safety.setSingleShot(true);
        connect(&safety, &QTimer::timeout, [] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                box->close();
            }
        });
        safety.start(3000);
        QString name = "Old";
        QString note = "note";
        QCOMPARE(dialogs.enterNameAndNote("Name the backup:", &name, &note), accepted);
        QVERIFY(!okWhileBlank);
        QCOMPARE(seen.mid(seen.size() - 2), (QStringList{"Old", "note"}));
        QVERIFY2(seen.contains("Name the backup:"), qPrintable(seen.join('|')));
        // Accepted rows return both fields untrimmed; rejected rows leave "Old" and "note" as they
        // were, although the fields were typed into.
        QCOMPARE(name, accepted ? QStringLiteral("  Gig") : QStringLiteral("Old"));
        QCOMPARE(note, accepted ? QStringLiteral("note and more") : QStringLiteral("note"));
    }
};

QTEST_MAIN(TestQtDialogs)
#include "test_qt_dialogs.moc"
