/*
 * Builds the two handles of a printer selection: a device-mode record and a device-names record.
 * The device-mode record comes either from the spooler or, for a direct printer, from the bare
 * device name. completePair then pairs it with a device-names record whose port is masked, and
 * hands both out only when both exist. CPrinterHandle keeps the printer open only while the
 * device-mode record is being filled.
 */
#include "platform/core/printerpair.h"

#include "platform/core/cups_spooler.h"
#include "platform/core/devnames.h"

#include <cstring>

namespace {

// Closes a printer handle on every path.
class CPrinterHandle
{
public:
    // A failed open leaves the handle null, and the destructor then closes nothing.
    CPrinterHandle(CSpooler& spooler, const QString& name) : m_spooler(spooler)
    {
        if (!m_spooler.OpenPrinter(name, &m_hPrinter))
            m_hPrinter = nullptr;
    }
    ~CPrinterHandle()
    {
        if (m_hPrinter)
            m_spooler.ClosePrinter(m_hPrinter);
    }
    // Copying is deleted so that each opened printer is closed exactly once.
    CPrinterHandle(const CPrinterHandle&) = delete;
    CPrinterHandle& operator=(const CPrinterHandle&) = delete;

    HANDLE get() const { return m_hPrinter; }

private:
    CSpooler& m_spooler;
    HANDLE m_hPrinter = nullptr;
};

} // namespace

HGLOBAL AfxCreateDevMode(CSpooler& spooler, const QString& deviceName)
{
    const CPrinterHandle printer(spooler, deviceName);
    if (!printer.get())
        return nullptr;
    // First call: a null buffer and mode 0 only ask how large the record must be.
    const long size = spooler.DocumentProperties(printer.get(), deviceName, nullptr, 0, 0);
    if (size <= 0)
        return nullptr;
    HGLOBAL block = GlobalAlloc(GHND, std::size_t(size));
    {
        // The lock sits in its own block so it ends before the block is freed; a block is never
        // freed while locked.
        const CGlobalLock lock(block);
        if (lock && spooler.DocumentProperties(printer.get(), deviceName, lock.data(), lock.size(),
                                               DM_OUT_BUFFER) == IDOK)
            return block;
    }
    return GlobalFree(block);
}

HGLOBAL AfxCreateBareDevMode(const QString& deviceName)
{
    const QByteArray name = deviceName.toUtf8();
    // The name, its NUL, and the NUL that ends the empty list of settings.
    HGLOBAL block = GlobalAlloc(GHND, std::size_t(name.size()) + 2);
    const CGlobalLock lock(block);
    if (!lock)
        return GlobalFree(block);
    std::memcpy(lock.data(), name.constData(), std::size_t(name.size()));
    return block;
}

namespace {

// Completes a pair around a device-mode record (which it takes over); the port is masked,
// as a port that reaches a record or the profile must never carry a password.
bool completePair(HGLOBAL devMode, const QString& driver, const QString& device,
                  const QString& port, WORD flags, HGLOBAL* phDevNames, HGLOBAL* phDevMode)
{
    *phDevNames = nullptr;
    *phDevMode = nullptr;
    // The failure of AfxCreateDevMode reaches here as a null devMode, so both outputs stay null.
    if (!devMode)
        return false;
    HGLOBAL devNames =
        CreateDevNames(driver.toUtf8(), device.toUtf8(), MaskDeviceUri(port).toUtf8(), flags);
    if (!devNames) {
        // devMode is owned here, so it is freed when it cannot be handed out.
        GlobalFree(devMode);
        return false;
    }
    *phDevNames = devNames;
    *phDevMode = devMode;
    return true;
}

} // namespace

bool AfxCreatePrinterPair(CSpooler& spooler, const PrinterInfo& printer, WORD flags,
                          HGLOBAL* phDevNames, HGLOBAL* phDevMode)
{
    // A printer without a driver name is recorded under "cups".
    const QString driver = printer.driver.isEmpty() ? QStringLiteral("cups") : printer.driver;
    return completePair(AfxCreateDevMode(spooler, printer.name), driver, printer.name, printer.port,
                        flags, phDevNames, phDevMode);
}

bool AfxCreateDirectPrinterPair(const DirectPrinter& printer, WORD flags, HGLOBAL* phDevNames,
                                HGLOBAL* phDevMode)
{
    return completePair(AfxCreateBareDevMode(printer.uri), kDirectDriver, printer.name, printer.uri,
                        flags, phDevNames, phDevMode);
}

// Both outputs are cleared first, so they are null when the system has no default printer.
bool AfxFetchDefaultPrinter(CSpooler& spooler, HGLOBAL* phDevNames, HGLOBAL* phDevMode)
{
    *phDevNames = nullptr;
    *phDevMode = nullptr;
    const std::optional<PrinterInfo> printer = spooler.GetDefaultPrinter();
    if (!printer)
        return false;
    // DN_DEFAULTPRN marks the pair as following the system default.
    return AfxCreatePrinterPair(spooler, *printer, DN_DEFAULTPRN, phDevNames, phDevMode);
}
