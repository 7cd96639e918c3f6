#pragma once

#include "platform/afxtypes.h"

#include <QString>
#include <cstddef>
#include <optional>
#include <vector>

// The print spooler, as the program's code calls it. The default sends to the CUPS server
// that libcups is configured for (CUPS_SERVER, client.conf), and to a direct printer when
// the printer's name is its device URI (platform/directuri.h); tests install doubles.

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

// Why the last call that talked to the server failed.
struct SpoolerFailure
{
    // No answer came: the server could not be reached, stopped answering, or the wait
    // was given up for an end request. The server may still know the printer.
    bool unreachable = false;
    QString cause; // for a message; empty when there is nothing to add
};

// What became of a document the spooler took, as far as the spooler knows.
struct SpoolerJob
{
    enum class State
    {
        Unknown,
        Pending,
        Held,
        Processing,
        Stopped,
        Canceled,
        Aborted,
        Completed,
    };
    // The printer's own job id (IPP job-id); for a printer without job ids (a socket, a
    // device) the count of documents this run sent.
    DWORD id = 0;
    State state = State::Unknown;
    QString reasons; // job-state-reasons other than none, comma-separated
    bool IsFinal() const { return state >= State::Canceled; }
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
    // The last document that EndDocPrinter ended or AbortPrinter withdrew, once the
    // spooler knows its id; nothing when this spooler tells nothing of its jobs.
    virtual std::optional<SpoolerJob> GetLastJob() const { return std::nullopt; }
    // Asks again how that document stands; false when nobody can tell more.
    virtual bool RefreshJob(SpoolerJob& /*job*/) { return false; }

    // The device-mode record of an open printer. With mode 0 and no output: the size
    // the record needs, negative on failure. With DM_OUT_BUFFER: fills pDevModeOutput
    // with the destination's current defaults and returns IDOK, anything else on failure.
    virtual long DocumentProperties(HANDLE hPrinter, const QString& deviceName,
                                    void* pDevModeOutput, std::size_t outputSize, DWORD mode) = 0;

    // The system's default destination (lpoptions first, then the server's), if any.
    virtual std::optional<PrinterInfo> GetDefaultPrinter() = 0;
    // Every destination, for the Print Setup dialog.
    virtual std::vector<PrinterInfo> EnumPrinters() = 0;
};

// The spooler in use: CUPS and direct printers (CRoutingSpooler) unless a test installed
// another.
CSpooler& AfxGetSpooler();
// Installs a spooler (not owned) and returns the previous one; null restores the default.
CSpooler* AfxSetSpooler(CSpooler* spooler);
