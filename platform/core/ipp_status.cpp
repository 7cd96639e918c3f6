/*
 * Copies what an IPP answer says into a JobStatus: the job's id, state and reasons, or the
 * printer's state, message and reasons. Keyword lists are read the same way for both and leave out
 * empty values and "none".
 */
#include "platform/core/ipp_status.h"

#include <algorithm>

namespace {

// The values of a keyword attribute, "none" left out.
QStringList keywords(ipp_t* answer, const char* name)
{
    QStringList values;
    ipp_attribute_t* attribute = ippFindAttribute(answer, name, IPP_TAG_KEYWORD);
    for (int i = 0; attribute && i < ippGetCount(attribute); ++i) {
        const QString value = QString::fromUtf8(ippGetString(attribute, i, nullptr));
        // "none" is IPP's way of saying there are no reasons, so an empty list means the same.
        if (!value.isEmpty() && value != QLatin1String("none"))
            values << value;
    }
    return values;
}

} // namespace

void AfxReadJobStatus(ipp_t* answer, JobStatus& status)
{
    if (ipp_attribute_t* id = ippFindAttribute(answer, "job-id", IPP_TAG_INTEGER))
        status.jobId = DWORD(std::max(ippGetInteger(id, 0), 0));
    if (ipp_attribute_t* state = ippFindAttribute(answer, "job-state", IPP_TAG_ENUM))
        status.state = JobState(
            std::clamp(ippGetInteger(state, 0), int(JobState::Pending), int(JobState::Completed)));
    // Unlike id and state, the reasons are always replaced, and emptied when the answer lacks
    // them.
    status.reasons = keywords(answer, "job-state-reasons");
}

void AfxReadPrinterStatus(ipp_t* answer, JobStatus& status)
{
    ipp_attribute_t* state = ippFindAttribute(answer, "printer-state", IPP_TAG_ENUM);
    // A missing printer-state reads as not stopped.
    status.printerStopped = state && ippGetInteger(state, 0) == IPP_PSTATE_STOPPED;
    if (ipp_attribute_t* message = ippFindAttribute(answer, "printer-state-message", IPP_TAG_TEXT))
        status.printerMessage = QString::fromUtf8(ippGetString(message, 0, nullptr));
    status.printerReasons = keywords(answer, "printer-state-reasons");
}
