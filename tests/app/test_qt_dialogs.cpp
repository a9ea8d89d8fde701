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
            seen << field->text();
            QTest::keyClicks(field, " pad");
            if (how == "Enter" || how == "Escape") {
                QTest::keyClick(field, how == "Enter" ? Qt::Key_Return : Qt::Key_Escape);
            } else if (how == "close") {
                box->close();
            } else {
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
};

QTEST_MAIN(TestQtDialogs)
#include "test_qt_dialogs.moc"
