/*
 * Implements the spooler calls for direct printers. A printer handle is a heap-allocated Printer
 * holding the URI. StartDocPrinter creates a port for it, and later calls go to that port until
 * EndDocPrinter, AbortPrinter or ClosePrinter ends the document through EndJob. EndJob records the
 * last document's URI, count and status. GetJob reads only that record and asks an IPP printer
 * again while its job is not final.
 */
#include "platform/core/direct_spooler.h"

#include "platform/core/ipp_port.h"

#include <memory>

struct CDirectSpooler::Printer
{
    QString uri;
    DirectUri parsed;
    std::unique_ptr<CDirectPort> port; // while a document is open
    DWORD document = 0;                // the run's count of it
};

CDirectSpooler::Printer* CDirectSpooler::printerOf(HANDLE hPrinter)
{
    // The handle is the Printer pointer that OpenPrinter created; a null handle gives null, which
    // the callers check.
    return static_cast<Printer*>(hPrinter);
}

CDirectSpooler::CDirectSpooler(DirectWaits waits) : m_waits(waits) {}

CDirectSpooler::~CDirectSpooler() = default;

bool CDirectSpooler::Fail(const CDirectPort& port)
{
    m_lastFailure = SpoolerFailure{false, port.Cause()};
    return false;
}

bool CDirectSpooler::OpenPrinter(const QString& printerName, HANDLE* phPrinter)
{
    *phPrinter = nullptr;
    std::optional<DirectUri> parsed = ParseDirectUri(printerName);
    if (!parsed) {
        // A name that is not a direct URI leaves an empty failure record.
        m_lastFailure = {};
        return false;
    }
    *phPrinter = new Printer{printerName, *parsed, nullptr, 0};
    return true;
}

DWORD CDirectSpooler::StartDocPrinter(HANDLE hPrinter, DWORD, const DOC_INFO_1& docInfo)
{
    Printer* printer = printerOf(hPrinter);
    // Only one document runs per handle: a second StartDocPrinter while a port is open returns 0.
    if (!printer || printer->port)
        return 0;
    auto port = AfxCreateDirectPort(printer->uri, printer->parsed, m_waits);
    // The port is kept only when Start succeeds. Otherwise its cause is recorded and the port is
    // destroyed on return.
    if (!port->Start(docInfo.pDocName.toUtf8())) {
        Fail(*port);
        return 0;
    }
    printer->port = std::move(port);
    // The run's count grows only for documents that started, so the first one is 1 and 0 can mean
    // failure.
    printer->document = ++m_documents;
    return printer->document;
}

bool CDirectSpooler::StartPagePrinter(HANDLE hPrinter)
{
    // Pages have no meaning for a direct printer: both page calls only check that a document is
    // open.
    return printerOf(hPrinter) && printerOf(hPrinter)->port;
}

bool CDirectSpooler::WritePrinter(HANDLE hPrinter, const void* buffer, std::size_t count,
                                  std::size_t* pWritten)
{
    // pWritten is 0 on any failure and equals count only when every byte went out.
    if (pWritten)
        *pWritten = 0;
    Printer* printer = printerOf(hPrinter);
    if (!printer || !printer->port)
        return false;
    if (!printer->port->Write(static_cast<const char*>(buffer), count))
        return Fail(*printer->port);
    if (pWritten)
        *pWritten = count;
    return true;
}

bool CDirectSpooler::EndPagePrinter(HANDLE hPrinter)
{
    return printerOf(hPrinter) && printerOf(hPrinter)->port;
}

void CDirectSpooler::EndJob(Printer& printer, JobState state)
{
    // The printer's own id and state where it told them, the run's count otherwise.
    if (const std::optional<JobStatus> told = printer.port->Job()) {
        m_lastStatus = *told;
    } else {
        m_lastStatus = JobStatus{};
        m_lastStatus.jobId = printer.document;
        m_lastStatus.state = state;
    }
    m_lastUri = printer.uri;
    m_lastDocument = printer.document;
    // Resetting the port destroys it, which also lets the handle start another document.
    printer.port.reset();
}

bool CDirectSpooler::EndDocPrinter(HANDLE hPrinter)
{
    Printer* printer = printerOf(hPrinter);
    if (!printer || !printer->port)
        return false;
    // A socket or a device has the whole document once it took the last byte.
    const bool finished = printer->port->Finish();
    if (!finished)
        Fail(*printer->port);
    // The job is ended and recorded even when Finish failed, with Aborted as the fallback state.
    EndJob(*printer, finished ? JobState::Completed : JobState::Aborted);
    return finished;
}

bool CDirectSpooler::ClosePrinter(HANDLE hPrinter)
{
    // Taking ownership here frees the Printer on every return. An open document is ended first,
    // but its result does not change the true return value.
    std::unique_ptr<Printer> printer(printerOf(hPrinter));
    if (!printer)
        return false;
    if (printer->port)
        EndDocPrinter(printer.get());
    return true;
}

bool CDirectSpooler::AbortPrinter(HANDLE hPrinter)
{
    Printer* printer = printerOf(hPrinter);
    if (!printer)
        return false;
    if (printer->port) {
        printer->port->Abort();
        // An aborted document is recorded as Canceled unless the port reports its own status.
        EndJob(*printer, JobState::Canceled);
    }
    return true;
}

bool CDirectSpooler::GetJob(const QString& printerName, DWORD jobId, JobStatus& status)
{
    // Only the document that ended last on the same URI is known; any other id, or 0, fails.
    if (jobId == 0 || jobId != m_lastDocument || printerName != m_lastUri)
        return false;
    const std::optional<DirectUri> parsed = ParseDirectUri(m_lastUri);
    const bool ipp =
        parsed && (parsed->kind == DirectUri::Kind::Ipp || parsed->kind == DirectUri::Kind::Ipps);
    if (ipp && !m_lastStatus.IsFinal()) {
        CIppPort port(DirectPrinterText(m_lastUri), *parsed, m_waits);
        // The query writes into a copy, so a failed query leaves the recorded status as it was.
        JobStatus asked = m_lastStatus;
        if (!port.QueryJob(asked))
            return false;
        m_lastStatus = asked;
    }
    status = m_lastStatus;
    return true;
}

long CDirectSpooler::DocumentProperties(HANDLE hPrinter, const QString& deviceName,
                                        void* pDevModeOutput, std::size_t outputSize, DWORD mode)
{
    if (!printerOf(hPrinter))
        return -1;
    // The record is the name in UTF-8 followed by two NUL bytes.
    QByteArray record = deviceName.toUtf8();
    record.append('\0').append('\0');
    return AnswerDocumentProperties(record, pDevModeOutput, outputSize, mode);
}
