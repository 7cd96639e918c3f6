/*
 * Sends each printer call to one of two spoolers. OpenPrinter picks m_direct for names
 * IsDirectDeviceName accepts and m_cups for all others, and returns a heap Handle that pairs that
 * spooler with its own handle. Every later call unwraps the Handle through route and forwards the
 * inner handle, and ClosePrinter also frees the Handle. m_last records the spooler of the latest
 * call. Default-printer and enumeration queries always go to m_cups.
 */
#include "platform/routing_spooler.h"

#include "platform/directuri.h"

#include <memory>

CSpooler* CRoutingSpooler::route(HANDLE hPrinter, HANDLE* inner)
{
    const auto* handle = static_cast<const Handle*>(hPrinter);
    // A null handle reaches no spooler: callers answer 0, false or -1, and their inner handle
    // stays null.
    if (!handle)
        return nullptr;
    *inner = handle->inner;
    m_last = handle->spooler;
    return handle->spooler;
}

bool CRoutingSpooler::OpenPrinter(const QString& printerName, HANDLE* phPrinter)
{
    *phPrinter = nullptr;
    // m_last is set before the open, so it names the chosen spooler even when opening fails.
    m_last = IsDirectDeviceName(printerName) ? &m_direct : &m_cups;
    HANDLE inner = nullptr;
    // On failure *phPrinter stays null and no Handle is allocated.
    if (!m_last->OpenPrinter(printerName, &inner))
        return false;
    *phPrinter = new Handle{m_last, inner};
    return true;
}

DWORD CRoutingSpooler::StartDocPrinter(HANDLE hPrinter, DWORD level, const DOC_INFO_1& docInfo)
{
    HANDLE inner = nullptr;
    CSpooler* spooler = route(hPrinter, &inner);
    return spooler ? spooler->StartDocPrinter(inner, level, docInfo) : 0;
}

bool CRoutingSpooler::StartPagePrinter(HANDLE hPrinter)
{
    HANDLE inner = nullptr;
    CSpooler* spooler = route(hPrinter, &inner);
    return spooler && spooler->StartPagePrinter(inner);
}

bool CRoutingSpooler::WritePrinter(HANDLE hPrinter, const void* buffer, std::size_t count,
                                   std::size_t* pWritten)
{
    HANDLE inner = nullptr;
    CSpooler* spooler = route(hPrinter, &inner);
    return spooler && spooler->WritePrinter(inner, buffer, count, pWritten);
}

bool CRoutingSpooler::EndPagePrinter(HANDLE hPrinter)
{
    HANDLE inner = nullptr;
    CSpooler* spooler = route(hPrinter, &inner);
    return spooler && spooler->EndPagePrinter(inner);
}

bool CRoutingSpooler::EndDocPrinter(HANDLE hPrinter)
{
    HANDLE inner = nullptr;
    CSpooler* spooler = route(hPrinter, &inner);
    return spooler && spooler->EndDocPrinter(inner);
}

bool CRoutingSpooler::ClosePrinter(HANDLE hPrinter)
{
    // The Handle is owned from here, so it is freed on return, after route has read it, whether or
    // not the inner close succeeds.
    std::unique_ptr<Handle> handle(static_cast<Handle*>(hPrinter));
    HANDLE inner = nullptr;
    CSpooler* spooler = route(hPrinter, &inner);
    return spooler && spooler->ClosePrinter(inner);
}

bool CRoutingSpooler::AbortPrinter(HANDLE hPrinter)
{
    HANDLE inner = nullptr;
    CSpooler* spooler = route(hPrinter, &inner);
    return spooler && spooler->AbortPrinter(inner);
}

long CRoutingSpooler::DocumentProperties(HANDLE hPrinter, const QString& deviceName,
                                         void* pDevModeOutput, std::size_t outputSize, DWORD mode)
{
    HANDLE inner = nullptr;
    CSpooler* spooler = route(hPrinter, &inner);
    // -1 answers a null handle.
    return spooler
               ? spooler->DocumentProperties(inner, deviceName, pDevModeOutput, outputSize, mode)
               : -1;
}

std::optional<PrinterInfo> CRoutingSpooler::GetDefaultPrinter()
{
    m_last = &m_cups;
    return m_cups.GetDefaultPrinter();
}

std::vector<PrinterInfo> CRoutingSpooler::EnumPrinters()
{
    m_last = &m_cups;
    return m_cups.EnumPrinters();
}
