#pragma once

#include <QObject>
#include <QStringList>
#include <deque>

class DiagnosticLog;

// The newest lines of the log, oldest first, for the diagnostics file: the
// log itself keeps none.
class LogTail : public QObject {
public:
    static constexpr int Kept = 2000;

    explicit LogTail(DiagnosticLog& log);

    QStringList lines() const;

private:
    std::deque<QString> lines_;
};
