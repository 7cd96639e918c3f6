#pragma once

#include "platform/core/afxtypes.h"

#include <QString>
#include <QStringList>
#include <cstddef>
#include <optional>
#include <vector>

// The print spooler, as the program's code calls it. The default sends to the CUPS server
// that libcups is configured for (CUPS_SERVER, client.conf), and to a direct printer when
// the printer's name is its device URI (platform/core/directuri.h); tests install doubles.

struct DOC_INFO_1
{
    QString pDocName;
    QString pOutputFile;
    QString pDatatype;
};

// One destination as the Print Setup dialog lists it.
struct PrinterInfo
{
    QString name;      // destination name, "queue" or "queue/instance"
    QString driver;    // driver string of the printer text form: "cups"
    QString port;      // device URI, any password masked
    QString makeModel; // printer-make-and-model
    QString location;  // printer-location
    QString status;    // idle, printing, stopped, and the state message
    bool isDefault = false;
};

inline constexpr DWORD DM_OUT_BUFFER = 2;

// A job's state, with the values IPP gives them.
enum class JobState
{
    Pending = 3,    // waiting for its turn
    Held = 4,       // held until released
    Processing = 5, // being printed
    Stopped = 6,    // being printed, but the printer stopped
    Canceled = 7,
    Aborted = 8, // given up by the printer or the spooler
    Completed = 9,
};

// What became of a job, and what its printer says.
struct JobStatus
{
    DWORD jobId = 0;
    JobState state = JobState::Pending;
    QStringList reasons; // the job's state reasons, "none" left out
    bool printerStopped = false;
    QString printerMessage;     // printer-state-message
    QStringList printerReasons; // printer-state-reasons, "none" left out

    // Canceled, aborted or completed: nothing will change any more.
    bool IsFinal() const { return state >= JobState::Canceled; }
};

// Why the last call that talked to the server failed.
struct SpoolerFailure
{
    // No answer came: the server could not be reached, stopped answering, or the wait
    // was given up for an end request. The server may still know the printer.
    bool unreachable = false;
    QString cause; // for a message; empty when there is nothing to add
};

class CSpooler
{
public:
    virtual ~CSpooler() = default;

    // The job.
    virtual bool OpenPrinter(const QString& printerName, HANDLE* phPrinter) = 0;
    // The job id, or 0 when no document could be started.
    virtual DWORD StartDocPrinter(HANDLE hPrinter, DWORD level, const DOC_INFO_1& docInfo) = 0;
    virtual bool StartPagePrinter(HANDLE hPrinter) = 0;
    virtual bool WritePrinter(HANDLE hPrinter, const void* buffer, std::size_t count,
                              std::size_t* pWritten) = 0;
    virtual bool EndPagePrinter(HANDLE hPrinter) = 0;
    virtual bool EndDocPrinter(HANDLE hPrinter) = 0;
    virtual bool ClosePrinter(HANDLE hPrinter) = 0;
    // Withdraws the job of an open handle, whatever state its document is in, so that
    // nothing of it is printed; the handle still needs ClosePrinter.
    virtual bool AbortPrinter(HANDLE hPrinter) = 0;
    // Why the last failed call that talked to the server failed.
    virtual SpoolerFailure GetLastFailure() const { return {}; }
    // The state of a job that StartDocPrinter started on this printer, also after the
    // printer was closed; status.jobId is the printer's own id for it where that differs.
    // Waits a few seconds at most and never asks for a password; false when the spooler
    // could not tell.
    virtual bool GetJob(const QString& printerName, DWORD jobId, JobStatus& status) = 0;

    // The device-mode record of an open printer. With mode 0 and no output: the size
    // the record needs, negative on failure. With DM_OUT_BUFFER: fills pDevModeOutput
    // with the destination's current defaults and returns IDOK, anything else on failure.
    virtual long DocumentProperties(HANDLE hPrinter, const QString& deviceName,
                                    void* pDevModeOutput, std::size_t outputSize, DWORD mode) = 0;

    // The system's default destination (lpoptions first, then the server's), if any.
    virtual std::optional<PrinterInfo> GetDefaultPrinter() = 0;
    // Every destination, for the Print Setup dialog.
    virtual std::vector<PrinterInfo> EnumPrinters() = 0;

protected:
    // DocumentProperties' answer for a record the spooler has made: its size, or the copy.
    static long AnswerDocumentProperties(const QByteArray& record, void* pDevModeOutput,
                                         std::size_t outputSize, DWORD mode);
};

// The spooler in use: CUPS and direct printers (CRoutingSpooler) unless a test installed
// another.
CSpooler& AfxGetSpooler();
// Installs a spooler (not owned) and returns the previous one; null restores the default.
CSpooler* AfxSetSpooler(CSpooler* spooler);
