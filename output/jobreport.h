#pragma once

#include "output/outputjob.h"
#include "platform/core/spooler.h"

#include <QString>
#include <cstdio>

// What the user is told about a job once it is over: the status bar's line in the window,
// and the lp-like lines of the print switches.

// The name of a job, as lp gives it: "queue-17"; a direct printer's by the name it was given,
// with the printer's own job id where it told one.
QString JobName(const OutputResult& result, const JobStatus* status);

// The job's state with what its printer says: "waiting: printer stopped (out of labels;
// paused)". The printer's part is left out once the job has completed or was canceled.
QString JobStateText(const JobStatus& status);

// The status bar's line: "Job queue-17: 2 of 3 files, 30,044 bytes sent; 1 could not be
// opened; completed", with the state when it is known. A job that did not start gives
// its failure, and no printer at all says so; empty when there is nothing to say.
QString JobOutcomeLine(const OutputResult& result, const JobStatus* status);

// The print switches' report: "request id is queue-17 (1 file, 123457 bytes)" on out,
// then the state when the job is neither printing nor completed; every entry that was
// passed over, with its cause, on err.
void WritePrintReport(const OutputResult& result, const JobStatus* status, std::FILE* out,
                      std::FILE* err);
