#pragma once

// Job states as a spooler tells them, for the tests of what the user is told about a job.

#include "platform/core/spooler.h"

#include <QString>

// Job jobId in this state, and nothing more.
inline JobStatus StateOf(DWORD jobId, JobState state)
{
    JobStatus status;
    status.jobId = jobId;
    status.state = state;
    return status;
}

// Job jobId waiting in a queue that cupsdisable -r "out of labels" stopped.
inline JobStatus WaitingForLabels(DWORD jobId)
{
    JobStatus status = StateOf(jobId, JobState::Pending);
    status.printerStopped = true;
    status.printerMessage = QStringLiteral("out of labels");
    status.printerReasons = {QStringLiteral("paused")};
    return status;
}
