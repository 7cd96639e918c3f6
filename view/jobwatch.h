#pragma once

#include "output/outputjob.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

// Follows the last job for the status bar until it reaches a final state: the spooler is
// asked between the window's events, twice a second at most and less often when it is
// slow to answer, for five minutes at most. Each question has a bounded wait.
class CJobWatch : public QObject
{
public:
    using Show = std::function<void(const QString& line)>;

    static constexpr std::chrono::milliseconds kInterval{500};
    static constexpr std::chrono::minutes kFollowTime{5};

    explicit CJobWatch(Show show);

    // Shows the job's line at once, with its state when the spooler tells, and follows
    // the job while it may still change.
    void Start(const OutputResult& result);
    // Stops following; the line stays as it is.
    void Stop();
    bool IsFollowing() const { return m_timer.isActive(); }

private:
    void OnTimer();
    // Asks once and shows the answer; false when there is nothing more to ask.
    bool Ask();

    Show m_show;
    QTimer m_timer;
    OutputResult m_result;
    QDeadlineTimer m_until;
};
