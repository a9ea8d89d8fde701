#include "diagnostics/SystemFacts.h"

#include <QSysInfo>
#include <QtGlobal>

DiagnosticsFacts systemFacts() {
    DiagnosticsFacts facts;
    // Fixed by the build; no build date, so that a build can be repeated
    // byte for byte.
    facts.editorVersion = QStringLiteral(TARNWICK_VERSION);
    facts.compiler = QStringLiteral(TARNWICK_COMPILER);
    facts.buildType = QStringLiteral(TARNWICK_BUILD_TYPE);
    facts.qtBuilt = QStringLiteral(QT_VERSION_STR);
    facts.qtRunning = QString::fromLatin1(qVersion());
    facts.systemName = QSysInfo::prettyProductName();
    facts.kernel = QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::kernelVersion();
    facts.cpu = QSysInfo::currentCpuArchitecture();
    return facts;
}
