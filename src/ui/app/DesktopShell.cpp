/*
 * Opens addresses with QDesktopServices and starts programs with administrator rights: on Windows
 * through ShellExecuteW with the "runas" verb, reporting the outcome at once, elsewhere through a
 * PkexecStart owned by starts_, which reports it later.
 */
#include "app/DesktopShell.h"

#include "app/PkexecStart.h"
#include "app/ShellParameters.h"

#include <QDesktopServices>
#include <QUrl>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#include <shellapi.h>
#endif

bool DesktopShell::openUrl(const QString& url) {
    return QDesktopServices::openUrl(QUrl(url));
}

void DesktopShell::runElevated(const QString& program, const QStringList& arguments,
                               const StartOutcome& outcome) {
#ifdef Q_OS_WIN
    const std::wstring file = program.toStdWString();
    const std::wstring params = quotedParameters(arguments).toStdWString();
    // The shell returns once the user has answered the elevation prompt.
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"runas", file.c_str(), params.c_str(), nullptr, SW_SHOWNORMAL));
    if (outcome) {
        // ShellExecuteW reports success with a value above 32; smaller values are error codes.
        outcome(result > 32);
    }
#else
    // The start is parented to starts_, so any still waiting go when the shell does.
    new PkexecStart(program, arguments, outcome, &starts_);
#endif
}
