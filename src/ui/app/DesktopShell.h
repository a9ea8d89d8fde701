#pragma once

#include "app/SystemShell.h"

#include <QObject>

// The desktop's own shell: the browser, and the elevation prompt.
class DesktopShell : public SystemShell {
public:
    bool openUrl(const QString& url) override;
    void runElevated(const QString& program, const QStringList& arguments,
                     const StartOutcome& outcome) override;

private:
    // Owns the starts still waiting for the user's answer.
    QObject starts_;
};
