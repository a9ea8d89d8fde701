/*
 * Logs the effect's resource name, reads that resource and hands its first line to
 * LoadParameterAddresses; an empty resource passes an empty line.
 */
#include "fx/EffectAddresses.h"

#include "app/DiagnosticLog.h"
#include "app/EffectNames.h"
#include "app/Resources.h"
#include "fx/Parameters.h"

void loadEffectAddresses(const QString& effectName, Resources& resources, DiagnosticLog& log,
                         ParameterSet& params) {
    const QString name = format_resource_name(effectName);
    log.ConsoleLog(QStringLiteral("resource name: ") + name);
    resources.read_file_from_stream(name);
    const QString image = resources.ResourceLines.value(0);
    log.ConsoleLog(image);
    params.LoadParameterAddresses(image);
}
