#pragma once

#include "platform/core/direct_port.h"
#include "platform/core/spooler.h"

#include <optional>

// The spooler for direct printers: a printer's name is its device URI, and each document goes
// straight to it (socket, IPP or device; CDirectPort). Opening a printer contacts nothing,
// so a printer that is switched off can still be chosen; its document fails instead.
class CDirectSpooler : public CSpooler
{
public:
    explicit CDirectSpooler(DirectWaits waits = {});
    ~CDirectSpooler() override;

    bool OpenPrinter(const QString& printerName, HANDLE* phPrinter) override;
    // The count of this run's documents; GetJob gives the printer's own id where it has one.
    DWORD StartDocPrinter(HANDLE hPrinter, DWORD level, const DOC_INFO_1& docInfo) override;
    bool StartPagePrinter(HANDLE hPrinter) override;
    bool WritePrinter(HANDLE hPrinter, const void* buffer, std::size_t count,
                      std::size_t* pWritten) override;
    bool EndPagePrinter(HANDLE hPrinter) override;
    bool EndDocPrinter(HANDLE hPrinter) override;
    bool ClosePrinter(HANDLE hPrinter) override;
    bool AbortPrinter(HANDLE hPrinter) override;
    SpoolerFailure GetLastFailure() const override { return m_lastFailure; }
    // The last document only: a socket or a device tells nothing after the last byte, and an
    // IPP printer is asked again.
    bool GetJob(const QString& printerName, DWORD jobId, JobStatus& status) override;

    // A record with the printer's URI and no settings: a direct printer has none.
    long DocumentProperties(HANDLE hPrinter, const QString& deviceName, void* pDevModeOutput,
                            std::size_t outputSize, DWORD mode) override;
    // Direct printers are the user's list, not the system's: none here.
    std::optional<PrinterInfo> GetDefaultPrinter() override { return std::nullopt; }
    std::vector<PrinterInfo> EnumPrinters() override { return {}; }

private:
    struct Printer;
    static Printer* printerOf(HANDLE hPrinter);
    bool Fail(const CDirectPort& port);
    void EndJob(Printer& printer, JobState state);

    DirectWaits m_waits;
    DWORD m_documents = 0;
    SpoolerFailure m_lastFailure;
    // The last document that ended: the printer's URI, the run's count, and its state.
    QString m_lastUri;
    DWORD m_lastDocument = 0;
    JobStatus m_lastStatus;
};
