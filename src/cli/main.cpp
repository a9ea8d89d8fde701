// tarnwick-cli: the pedal's jobs from a terminal, with no window and no
// display.
#include "CommandLine.h"
#include "Program.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    // The application object has to exist before arguments() is read below.
    const QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tarnwick-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TARNWICK_VERSION));

    const Invocation invocation = parseCommandLine(QCoreApplication::arguments());
    // A parse error is reported before --version and --help are looked at, and it exits with
    // WrongUsage.
    if (!invocation.error.isEmpty()) {
        std::fprintf(stderr, "tarnwick-cli: %s\nTry 'tarnwick-cli --help'.\n",
                     qPrintable(invocation.error));
        return WrongUsage;
    }
    // With both --version and --help, only the version is printed.
    if (invocation.version) {
        std::printf("tarnwick-cli %s\n", TARNWICK_VERSION);
        return Done;
    }
    if (invocation.help) {
        const QString text =
            invocation.command.isEmpty() ? programHelp() : commandHelp(invocation.command);
        std::fputs(qPrintable(text), stdout);
        return Done;
    }
    // Any other invocation runs its command, and the command's result is the exit code.
    Program program(invocation);
    return program.run();
}
