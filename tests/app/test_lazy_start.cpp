#include "EditorFixture.h"
#include "console/TformPrint.h"
#include "firmware/TformFirmwareUpgrade.h"
#include "library/TformPresetLibrary.h"
#include "library/TformSnapshots.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>

namespace {

// Whether a library whose file name holds `part` is mapped into this process.
bool mapped(const QByteArray& part) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) {
        return false;
    }
    return maps.readAll().contains(part);
}

template <typename Window> int windowsOfKind() {
    int count = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        count += qobject_cast<Window*>(w) != nullptr;
    }
    return count;
}

} // namespace

// A start pays only for what it shows: the TLS back end waits for the first
// web request, and the windows opened from menus for their first use.
class TestLazyStart : public QObject {
    Q_OBJECT
private slots:
    // First, while nothing in this process has asked the web.
    void startLoadsNoTls() {
#ifndef Q_OS_LINUX
        QSKIP("reads /proc/self/maps");
#endif
        EditorFixture f;
        QCoreApplication::processEvents();
        QVERIFY(mapped("libQt6Network"));
        QVERIFY(!mapped("qopensslbackend"));
        QVERIFY(!mapped("libssl.so"));
    }

    void menuWindowsAreMadeOnFirstUse() {
        EditorFixture f;
        QCOMPARE(windowsOfKind<TformPrint>(), 0);
        QCOMPARE(windowsOfKind<TformFirmwareUpgrade>(), 0);
        QCOMPARE(windowsOfKind<TformPresetLibrary>(), 0);
        QCOMPARE(windowsOfKind<TformSnapshots>(), 0);
        emit f.main().firmwareUpgradeRequested();
        QCOMPARE(windowsOfKind<TformFirmwareUpgrade>(), 1);
        QVERIFY(f.editor->firmwareUpgrade().isVisible());
        // Made once: a second use finds the same window.
        emit f.main().firmwareUpgradeRequested();
        QCOMPARE(windowsOfKind<TformFirmwareUpgrade>(), 1);
    }

    // The console made late shows what was logged before, in order, and
    // what comes after; the hook for its extra buttons runs once.
    void consoleMadeLateShowsEarlierLines() {
        QTemporaryDir documents;
        ScriptedDialogs dialogs;
        RecordingPacer pacer(0.0);
        QList<TformPrint*> made;
        EditorOptions options;
        options.api = std::make_unique<SimD2xx>();
        options.dialogs = &dialogs;
        options.pacer = &pacer;
        options.documentsFolder = documents.path();
        options.consoleMade = [&made](TformPrint& console) { made << &console; };
        Editor editor(std::move(options));
        editor.log().ConsoleLog(QStringLiteral("one"));
        editor.log().appendDirect(QStringLiteral("two"));
        QVERIFY(made.isEmpty());
        TformPrint& console = editor.console();
        editor.log().ConsoleLog(QStringLiteral("three"));
        QCOMPARE(console.Memo1->toPlainText(), QStringLiteral("one\ntwo\nthree"));
        QCOMPARE(&editor.console(), &console);
        QCOMPARE(made, QList<TformPrint*>{&console});
    }
};

QTEST_MAIN(TestLazyStart)
#include "test_lazy_start.moc"
