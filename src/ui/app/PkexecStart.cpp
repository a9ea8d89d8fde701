#include "app/PkexecStart.h"

#include <QFile>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {
const char* const Tool = "pkexec";
// pkexec's own failures; any other status is the program's.
constexpr int Dismissed = 126;
constexpr int NotAuthorised = 127;
constexpr int LookEveryMs = 50;
} // namespace

PkexecStart::PkexecStart(const QString& program, const QStringList& arguments,
                         SystemShell::StartOutcome outcome, QObject* owner)
    : QObject(owner), outcome_(std::move(outcome)) {
    // The program and its arguments are paths, in the file system's encoding.
    std::vector<std::string> words{Tool, QFile::encodeName(program).toStdString()};
    for (const QString& argument : arguments) {
        words.push_back(QFile::encodeName(argument).toStdString());
    }
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    // posix_spawnp returns once the child has become pkexec (or failed to),
    // so from here on the process's name is pkexec's until the program runs.
    if (posix_spawnp(&pid_, Tool, nullptr, nullptr, argv.data(), environ) != 0) {
        pid_ = -1;
        decide(false);
        return;
    }
    connect(&watch_, &QTimer::timeout, this, &PkexecStart::look);
    watch_.start(LookEveryMs);
}

void PkexecStart::look() {
    int status = 0;
    const pid_t ended = waitpid(pid_, &status, WNOHANG);
    if (ended == pid_) {
        decide(WIFEXITED(status) && WEXITSTATUS(status) != Dismissed &&
               WEXITSTATUS(status) != NotAuthorised);
        return;
    }
    if (ended < 0) {
        // Gone without a status to tell what became of it.
        decide(false);
        return;
    }
    QFile name(QStringLiteral("/proc/%1/comm").arg(pid_));
    if (name.open(QIODevice::ReadOnly) && name.readAll().trimmed() != Tool) {
        decide(true);
    }
}

void PkexecStart::decide(bool runs) {
    watch_.stop();
    // Not at once: the outcome may open a box whose own event loop runs.
    deleteLater();
    if (outcome_) {
        outcome_(runs);
    }
}
