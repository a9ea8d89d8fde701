#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

// The editor's program started as a user starts it over SSH or in a terminal
// with no display: what can be answered without a window is answered, and a
// start that needs one says in one line why it cannot.
class TestCommandLine : public QObject {
    Q_OBJECT

    static constexpr const char* NoDisplay = "tarnwick-editor: no display to open the window on "
                                             "(DISPLAY and WAYLAND_DISPLAY are not set)\n";

private slots:
    void withoutADisplay_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("--version") << QStringList{"--version"} << 0 << "tarnwick-editor 1.0.0\n"
                                   << "";
        QTest::newRow("-v") << QStringList{"-v"} << 0 << "tarnwick-editor 1.0.0\n"
                            << "";
        QTest::newRow("--help")
            << QStringList{"--help"} << 0
            << "Usage: %1 [options]\n"
               "Editor for the Tarnwick ZQ7 pedal.\n"
               "\n"
               "Options:\n"
               "  -h, --help        Displays help on commandline options.\n"
               "  --help-all        Displays help including Qt specific options.\n"
               "  -v, --version     Displays version information.\n"
               "  --simulate        Talk to a simulated pedal.\n"
               "  --backend <name>  Which layer reaches the pedal: sim, ftdi or d2xx (the\n"
               "                    vendor's library). Default: d2xx when it loads, else ftdi.\n"
            << "";
        QTest::newRow("unknown back end")
            << QStringList{"--backend", "serial"} << 2 << ""
            << "tarnwick-editor: unknown back end 'serial' (sim, ftdi or d2xx)\n";
        QTest::newRow("a start") << QStringList{} << 1 << "" << NoDisplay;
        QTest::newRow("a start with the simulated pedal")
            << QStringList{"--simulate"} << 1 << "" << NoDisplay;
    }
    void withoutADisplay() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
            environment.remove(QString::fromLatin1(name));
        }
        QProcess editor;
        editor.setProcessEnvironment(environment);
        editor.start(QStringLiteral(EDITOR_PROGRAM), arguments);
        QVERIFY(editor.waitForFinished(30000));
        QCOMPARE(editor.exitStatus(), QProcess::NormalExit);
        QCOMPARE(QString::fromLocal8Bit(editor.readAllStandardError()), err);
        QCOMPARE(QString::fromLocal8Bit(editor.readAllStandardOutput()),
                 out.contains(QLatin1String("%1")) ? out.arg(QStringLiteral(EDITOR_PROGRAM)) : out);
        QCOMPARE(editor.exitCode(), exitCode);
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
