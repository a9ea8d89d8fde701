#include "SimD2xx.h"
#include "SimulatedPedalControls.h"
#include "app/Editor.h"
#include "app/EditorTitle.h"
#include "app/TformMain.h"
#include "app/WindowSystem.h"
#include "device/DeviceBackend.h"

#include <QAction>
#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication::setApplicationName(QStringLiteral("tarnwick-editor"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TARNWICK_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Editor for the Tarnwick ZQ7 pedal."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption simulate(QStringLiteral("simulate"),
                                      QStringLiteral("Talk to a simulated pedal."));
    const QCommandLineOption backend(
        QStringLiteral("backend"),
        QStringLiteral("Which layer reaches the pedal: sim, ftdi or d2xx (the vendor's "
                       "library). Default: d2xx when it loads, else ftdi."),
        QStringLiteral("name"));
    parser.addOption(simulate);
    parser.addOption(backend);
    // --help and --version are answered before any window system is needed,
    // so that they work over SSH and in a terminal without a display. The
    // window system's own options (-platform, ...) are known only once the
    // application exists: unknown options are reported then.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    parser.parse(arguments);
    if (parser.isSet(QStringLiteral("version"))) {
        parser.showVersion();
    }
    if (parser.isSet(QStringLiteral("help"))) {
        // The usage line names the program as it was started, which only an
        // application object knows; this one needs no display.
        const QCoreApplication named(argc, argv);
        parser.showHelp();
    }

    EditorOptions options;
    SimD2xx* simulated = nullptr;
    options.simulatedPedal = [&simulated] {
        auto pedal = std::make_unique<SimD2xx>();
        simulated = pedal.get();
        return pedal;
    };
    // The console is made on first use; the simulated pedal's buttons with it.
    options.consoleMade = [&simulated](TformPrint& console) {
        if (simulated) {
            addSimulatedPedalControls(console, *simulated);
        }
    };
    if (parser.isSet(simulate)) {
        options.backend = BackendKind::Simulated;
    }
    if (parser.isSet(backend) && !parseBackendKind(parser.value(backend), options.backend)) {
        std::fprintf(stderr, "tarnwick-editor: unknown back end '%s' (sim, ftdi or d2xx)\n",
                     qPrintable(parser.value(backend)));
        return 2;
    }
    const bool explicitBackend = options.backend != BackendKind::Automatic;

    if (const QString missing = missingDisplay(); !missing.isEmpty()) {
        std::fprintf(stderr, "tarnwick-editor: %s\n", qPrintable(missing));
        return 1;
    }
    QApplication app(argc, argv);
    parser.process(app);

    Editor editor(std::move(options));
    if (simulated) {
        // A real pedal is started in its bootloader by hand before Connect;
        // the simulated one follows "Upgrade Mode" in its place.
        QObject::connect(editor.main().menuFirmwareUpgradeMode, &QAction::toggled,
                         [simulated](bool on) {
                             simulated->startPedalIn(on ? SimulatedPedal::Mode::Bootloader
                                                        : SimulatedPedal::Mode::Firmware);
                         });
    }
    if (!editor.backendError().isEmpty()) {
        if (explicitBackend) {
            std::fprintf(stderr, "tarnwick-editor: %s\n", qPrintable(editor.backendError()));
            return 1;
        }
        QMessageBox::warning(nullptr, editorTitle(), editor.backendError());
    }
    return app.exec();
}
