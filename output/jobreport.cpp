/*
 * Turns an OutputResult, and optionally the job's latest JobStatus, into text: JobOutcomeLine
 * builds the one summary line, WritePrintReport writes lp-style lines to the given output and
 * error streams. Both name the job through JobName and describe counts through filesText and
 * bytesText; JobStateText adds the job's state with the printer's and the job's reasons. Every
 * sentence comes from a string resource filled in with arguments.
 */
#include "output/jobreport.h"

#include "platform/core/bytetext.h"
#include "platform/core/msgbox.h"
#include "platform/core/strings.h"
#include "res/resource.h"

#include <QLocale>

namespace {

// "1 file", "3 files" or "2 of 3 files".
QString filesText(const OutputResult& result)
{
    // Any shortfall shows both counts: 2 sent of 3 gives the "2 of 3 files" form.
    if (result.filesSent != result.entries)
        return AfxLoadString(IDS_FILES_OF).arg(result.filesSent).arg(result.entries);
    return result.filesSent == 1 ? AfxLoadString(IDS_FILES_ONE)
                                 : AfxLoadString(IDS_FILES).arg(result.filesSent);
}

// "1 byte", "30,044 bytes" (grouped for the eye) or "30044 bytes" (as lp writes it).
QString bytesText(std::uint64_t bytes, bool grouped)
{
    if (bytes == 1)
        return AfxLoadString(IDS_BYTES_ONE);
    const QString number =
        grouped ? QLocale(QLocale::English).toString(qulonglong(bytes)) : QString::number(bytes);
    return AfxLoadString(IDS_BYTES).arg(number);
}

void writeLine(std::FILE* stream, const QByteArray& line)
{
    std::fwrite(line.constData(), 1, std::size_t(line.size()), stream);
    std::fputc('\n', stream);
    // Flushed per line so each line is out before the next step.
    std::fflush(stream);
}

} // namespace

QString JobName(const OutputResult& result, const JobStatus* status)
{
    // The title wins over the name, and only its part before the first '/' is used; a nonzero
    // status jobId wins over the result's: printer "lab/raw" with job 17 gives "lab-17".
    const QString& printer =
        result.printerTitle.isEmpty() ? result.printerName : result.printerTitle;
    const DWORD id = status && status->jobId ? status->jobId : result.jobId;
    return printer.section(QLatin1Char('/'), 0, 0) + QLatin1Char('-') + QString::number(id);
}

QString JobStateText(const JobStatus& status)
{
    // The text is found by adding the state's enum value to IDS_JOB_STATE_NONE.
    QString text = AfxLoadString(IDS_JOB_STATE_NONE + UINT(status.state));
    // A finished job gets its bare state, without printer reasons.
    if (status.state == JobState::Completed || status.state == JobState::Canceled)
        return text;
    if (status.printerStopped)
        text += QStringLiteral(": ") + AfxLoadString(IDS_PRINTER_STOPPED);
    QStringList says;
    if (!status.printerMessage.isEmpty())
        says << status.printerMessage;
    says << status.printerReasons;
    // The job's own reasons tell why it is held or was given up.
    if (status.state == JobState::Held || status.state == JobState::Aborted)
        says << status.reasons;
    if (!says.isEmpty())
        text += QStringLiteral(" (") + says.join(QStringLiteral("; ")) + QLatin1Char(')');
    return text;
}

QString JobOutcomeLine(const OutputResult& result, const JobStatus* status)
{
    // Checked in order: no printer, then a failure text, then the reason the printer did not open;
    // with none of these the line is empty.
    if (result.noPrinter)
        return AfxLoadString(IDS_NO_PRINTER);
    if (!result.printerOpened) {
        if (!result.failure.isEmpty())
            return AfxOneLine(result.failure);
        if (!result.notOpened.isEmpty())
            return AfxLoadString(AFX_IDP_FAILED_TO_START_PRINT) + QLatin1Char(' ') +
                   result.notOpened;
        return {};
    }
    const QString bytes = bytesText(result.bytesWritten, true);
    // jobId 0 means no job was created, so the line has no job name.
    QString line =
        result.jobId
            ? AfxLoadString(IDS_JOB_SENT).arg(JobName(result, status), filesText(result), bytes)
            : AfxLoadString(IDS_JOB_NONE).arg(filesText(result), bytes);
    if (result.skipped)
        line += QStringLiteral("; ") + AfxLoadString(IDS_JOB_PASSED_OVER).arg(result.skipped);
    if (!result.failure.isEmpty())
        line += QStringLiteral("; ") + AfxOneLine(result.failure);
    if (status)
        line += QStringLiteral("; ") + JobStateText(*status);
    return line;
}

void WritePrintReport(const OutputResult& result, const JobStatus* status, std::FILE* out,
                      std::FILE* err)
{
    for (const PassedOverEntry& entry : result.passedOver) {
        // The name as its bytes are, whatever they are.
        writeLine(err, AfxProgramName().toLocal8Bit() + ": " + AfxBytesFromText(entry.path) + ": " +
                           entry.cause.toLocal8Bit());
    }
    // Passed-over entries go to err even when no job was made; the request line needs a job.
    if (result.jobId == 0)
        return;
    const QString request =
        AfxLoadString(IDS_REQUEST_ID)
            .arg(JobName(result, status), filesText(result), bytesText(result.bytesWritten, false));
    writeLine(out, request.toLocal8Bit());
    // The state is written only when the job is neither processing nor completed.
    if (status && status->state != JobState::Processing && status->state != JobState::Completed)
        writeLine(out, JobStateText(*status).toLocal8Bit());
}
