#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Opens addresses and starts programs on the user's behalf.
class SystemShell {
public:
    // Told whether the program started with administrator rights runs.
    using StartOutcome = std::function<void(bool runs)>;

    virtual ~SystemShell() = default;
    virtual bool openUrl(const QString& url) = 0;
    // Starts a program with administrator rights after the user's consent.
    // `outcome`, when given, learns whether the program runs once that is
    // known: at once, or only after the user has answered the system's
    // prompt. The editor's event loop runs meanwhile.
    virtual void runElevated(const QString& program, const QStringList& arguments,
                             const StartOutcome& outcome) = 0;
};
