/*
 * A spooler that forwards each call to one of two spoolers: m_direct for names that
 * IsDirectDeviceName accepts, m_cups for all others. OpenPrinter wraps the chosen spooler's handle
 * in a heap Handle that records the spooler. route unwraps that Handle for every later
 * handle-based call and passes on the inner handle, and ClosePrinter deletes it. m_last always
 * holds the spooler used by the latest routed call.
 */
#include "platform/core/routing_spooler.h"

#include "platform/core/directuri.h"

#include <memory>

template <typename Result, typename Call>
Result CRoutingSpooler::route(HANDLE hPrinter, Result none, Call call)
{
    const auto* handle = static_cast<const Handle*>(hPrinter);
    // A null handle returns the caller's failure value and leaves m_last unchanged.
    if (!handle)
        return none;
    m_last = handle->spooler;
    return call(*handle->spooler, handle->inner);
}

bool CRoutingSpooler::OpenPrinter(const QString& printerName, HANDLE* phPrinter)
{
    *phPrinter = nullptr;
    // m_last is set before the open, so it names the chosen spooler even when the open fails.
    m_last = IsDirectDeviceName(printerName) ? &m_direct : &m_cups;
    HANDLE inner = nullptr;
    if (!m_last->OpenPrinter(printerName, &inner))
        return false;
    *phPrinter = new Handle{m_last, inner};
    return true;
}

bool CRoutingSpooler::GetJob(const QString& printerName, DWORD jobId, JobStatus& status)
{
    // Job queries carry no handle, so they are routed by the printer name, as OpenPrinter does.
    CSpooler& spooler = IsDirectDeviceName(printerName) ? m_direct : m_cups;
    return spooler.GetJob(printerName, jobId, status);
}

DWORD CRoutingSpooler::StartDocPrinter(HANDLE hPrinter, DWORD level, const DOC_INFO_1& docInfo)
{
    return route(hPrinter, DWORD(0), [&](CSpooler& spooler, HANDLE inner) {
        return spooler.StartDocPrinter(inner, level, docInfo);
    });
}

bool CRoutingSpooler::StartPagePrinter(HANDLE hPrinter)
{
    return route(hPrinter, false,
                 [](CSpooler& spooler, HANDLE inner) { return spooler.StartPagePrinter(inner); });
}

bool CRoutingSpooler::WritePrinter(HANDLE hPrinter, const void* buffer, std::size_t count,
                                   std::size_t* pWritten)
{
    return route(hPrinter, false, [&](CSpooler& spooler, HANDLE inner) {
        return spooler.WritePrinter(inner, buffer, count, pWritten);
    });
}

bool CRoutingSpooler::EndPagePrinter(HANDLE hPrinter)
{
    return route(hPrinter, false,
                 [](CSpooler& spooler, HANDLE inner) { return spooler.EndPagePrinter(inner); });
}

bool CRoutingSpooler::EndDocPrinter(HANDLE hPrinter)
{
    return route(hPrinter, false,
                 [](CSpooler& spooler, HANDLE inner) { return spooler.EndDocPrinter(inner); });
}

bool CRoutingSpooler::ClosePrinter(HANDLE hPrinter)
{
    // The wrapper is freed when the function returns, after route has read it, and whether or not
    // the inner close succeeds.
    const std::unique_ptr<Handle> handle(static_cast<Handle*>(hPrinter));
    return route(hPrinter, false,
                 [](CSpooler& spooler, HANDLE inner) { return spooler.ClosePrinter(inner); });
}

bool CRoutingSpooler::AbortPrinter(HANDLE hPrinter)
{
    return route(hPrinter, false,
                 [](CSpooler& spooler, HANDLE inner) { return spooler.AbortPrinter(inner); });
}

long CRoutingSpooler::DocumentProperties(HANDLE hPrinter, const QString& deviceName,
                                         void* pDevModeOutput, std::size_t outputSize, DWORD mode)
{
    return route(hPrinter, -1L, [&](CSpooler& spooler, HANDLE inner) {
        return spooler.DocumentProperties(inner, deviceName, pDevModeOutput, outputSize, mode);
    });
}

std::optional<PrinterInfo> CRoutingSpooler::GetDefaultPrinter()
{
    // Default and listed printers come only from m_cups; direct printers never appear here.
    m_last = &m_cups;
    return m_cups.GetDefaultPrinter();
}

std::vector<PrinterInfo> CRoutingSpooler::EnumPrinters()
{
    m_last = &m_cups;
    return m_cups.EnumPrinters();
}
