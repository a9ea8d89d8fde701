#pragma once

#include <QString>

class DiagnosticLog;
class ParameterSet;
class Resources;

// The chosen effect's parameter addresses, read from the address table at
// the head of its algorithm image; the image's resource name and first line
// are logged. Sends nothing. A missing image raises "Resource %s not found".
void loadEffectAddresses(const QString& effectName, Resources& resources, DiagnosticLog& log,
                         ParameterSet& params);
