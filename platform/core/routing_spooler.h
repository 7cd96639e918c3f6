#pragma once

#include "platform/core/spooler.h"

// The spooler the program uses by default: a printer whose name is a direct printer's
// device URI (IsDirectDeviceName) goes to the direct spooler, every other one to the CUPS
// spooler. Each handle remembers which of the two opened it.
class CRoutingSpooler : public CSpooler
{
public:
    CRoutingSpooler(CSpooler& cups, CSpooler& direct) : m_cups(cups), m_direct(direct) {}

    bool OpenPrinter(const QString& printerName, HANDLE* phPrinter) override;
    DWORD StartDocPrinter(HANDLE hPrinter, DWORD level, const DOC_INFO_1& docInfo) override;
    bool StartPagePrinter(HANDLE hPrinter) override;
    bool WritePrinter(HANDLE hPrinter, const void* buffer, std::size_t count,
                      std::size_t* pWritten) override;
    bool EndPagePrinter(HANDLE hPrinter) override;
    bool EndDocPrinter(HANDLE hPrinter) override;
    bool ClosePrinter(HANDLE hPrinter) override;
    bool AbortPrinter(HANDLE hPrinter) override;
    // Of the spooler that was called last.
    SpoolerFailure GetLastFailure() const override { return m_last->GetLastFailure(); }
    bool GetJob(const QString& printerName, DWORD jobId, JobStatus& status) override;

    long DocumentProperties(HANDLE hPrinter, const QString& deviceName, void* pDevModeOutput,
                            std::size_t outputSize, DWORD mode) override;
    // The system's printers are the CUPS destinations.
    std::optional<PrinterInfo> GetDefaultPrinter() override;
    std::vector<PrinterInfo> EnumPrinters() override;

private:
    struct Handle
    {
        CSpooler* spooler;
        HANDLE inner;
    };
    // The handle's spooler, which becomes the one called last, called with its own handle;
    // none when there is no handle.
    template <typename Result, typename Call> Result route(HANDLE hPrinter, Result none, Call call);

    CSpooler& m_cups;
    CSpooler& m_direct;
    CSpooler* m_last = &m_cups;
};
