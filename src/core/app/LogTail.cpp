/*
 * Collects each line the log signals into a deque and drops the oldest past Kept, so at most 2000
 * remain.
 */
#include "app/LogTail.h"

#include "app/DiagnosticLog.h"

LogTail::LogTail(DiagnosticLog& log) {
    connect(&log, &DiagnosticLog::lineAdded, this, [this](const QString& text) {
        lines_.push_back(text);
        if (lines_.size() > std::size_t{Kept}) {
            lines_.pop_front();
        }
    });
}

QStringList LogTail::lines() const {
    return QStringList(lines_.begin(), lines_.end());
}
