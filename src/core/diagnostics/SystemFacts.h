#pragma once

#include "diagnostics/DiagnosticsReport.h"

// The editor's version and build, Qt's version and the operating system,
// filled into otherwise empty facts.
DiagnosticsFacts systemFacts();
