#pragma once

#include "platform/core/spooler.h"

#include <cups/ipp.h>
#include <memory>

// What an IPP answer says of a job and of its printer, for the CUPS server and for direct
// IPP printers alike.

// An IPP message, deleted with its owner.
struct IppDelete
{
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using IppPtr = std::unique_ptr<ipp_t, IppDelete>;

// job-id (when the answer has one), job-state and job-state-reasons.
void AfxReadJobStatus(ipp_t* answer, JobStatus& status);

// printer-state, printer-state-message and printer-state-reasons.
void AfxReadPrinterStatus(ipp_t* answer, JobStatus& status);
