#pragma once

#include "app/SystemShell.h"

#include <QTimer>
#include <sys/types.h>

// A program started with administrator rights through pkexec, watched until
// it is known whether the program runs; then it deletes itself. Deleting it
// stops the watch and leaves the process to go on: a program that runs
// outlives the editor.
//
// pkexec asks the user and, once authorised, replaces itself with the
// program: the same process goes on as the program. So the program runs once
// that process is no longer pkexec, which its name in /proc shows. A pkexec
// that ends before that has failed: 126 when the prompt was dismissed, 127
// when the user is not authorised or the program cannot be run. A process
// that ends with any other status was the program, which ran and ended before
// it was seen. There is no time limit: the prompt stays as long as the user
// lets it, and the editor keeps working meanwhile.
class PkexecStart : public QObject {
public:
    PkexecStart(const QString& program, const QStringList& arguments,
                SystemShell::StartOutcome outcome, QObject* owner);

private:
    pid_t pid_ = -1;
    QTimer watch_;
    SystemShell::StartOutcome outcome_;

    void look();
    void decide(bool runs);
};
