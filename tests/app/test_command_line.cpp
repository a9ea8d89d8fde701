#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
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
        QTest::addColumn<QString>("platform"); // QT_QPA_PLATFORM; empty: not set
        QTest::newRow("--version") << QStringList{"--version"} << 0 << "tarnwick-editor 1.0.0\n"
                                   << ""
                                   << "";
        QTest::newRow("-v") << QStringList{"-v"} << 0 << "tarnwick-editor 1.0.0\n"
                            << ""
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
            << ""
            << "";
        QTest::newRow("unknown back end")
            << QStringList{"--backend", "serial"} << 2 << ""
            << "tarnwick-editor: unknown back end 'serial' (sim, ftdi or d2xx)\n"
            << "";
        QTest::newRow("a start") << QStringList{} << 1 << "" << NoDisplay << "";
        QTest::newRow("a start with the simulated pedal")
            << QStringList{"--simulate"} << 1 << "" << NoDisplay << "";
        QTest::newRow("the X server named") << QStringList{} << 1 << "" << NoDisplay << "xcb";
        // A platform that needs no display gets past the check to the
        // application, which reports an option it does not know.
        QTest::newRow("offscreen, an unknown option")
            << QStringList{"--bogus"} << 1 << ""
            << "tarnwick-editor: Unknown option 'bogus'.\n"
            << "offscreen";
    }
    void withoutADisplay() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QFETCH(QString, platform);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
            environment.remove(QString::fromLatin1(name));
        }
        // The window system's own folder, so that it has nothing to say.
        const QTemporaryDir runtime;
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        if (!platform.isEmpty()) {
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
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
