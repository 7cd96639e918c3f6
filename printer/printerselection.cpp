#include "printer/printerselection.h"

#include "platform/core/bytetext.h"
#include "platform/core/cups_spooler.h"
#include "platform/core/devnames.h"
#include "platform/core/directprinters.h"
#include "platform/core/directuri.h"
#include "platform/core/printerpair.h"
#include "platform/core/winappcore.h"
#include "settings/settings.h"

#include <cstring>
#include <limits>

namespace {

using RawcastSettings::kPrinter;

// Overwrites the first comma in [from, n) of the text with a NUL and returns the
// position after it, or n when there is none.
qsizetype cutAtComma(char* text, qsizetype from, qsizetype n)
{
    void* comma = std::memchr(text + from, ',', std::size_t(n - from));
    if (!comma)
        return n;
    *static_cast<char*>(comma) = '\0';
    return static_cast<char*>(comma) - text + 1;
}

} // namespace

QString GetPrinterText(CWinAppCore& app)
{
    PRINTDLG pd;
    if (!app.GetPrinterDeviceDefaults(pd))
        return {};
    const CGlobalLock devNames(pd.hDevNames);
    if (!devNames)
        return {};
    const std::optional<DevNamesStrings> names = ReadDevNames(devNames.data(), devNames.size());
    if (!names)
        return {};
    // A password typed into the profile by hand is shown and stored masked like any other.
    return AfxTextFromBytes(names->driver + ',' + names->device + ',') +
           MaskDeviceUri(AfxTextFromBytes(names->port));
}

void RestorePrinterSelection(CWinAppCore& app)
{
    RestorePrinterSelection(
        app, AfxBytesFromText(app.GetProfileString(kPrinter.Section(), kPrinter.Entry())));
}

void RestorePrinterSelection(CWinAppCore& app, const QByteArray& text)
{
    const qsizetype n = text.size();
    if (n == 0)
        return;
    // Every offset must fit its 16-bit field; a text from the profile always does.
    if (n + DEVNAMES_HEADER_SIZE > std::numeric_limits<WORD>::max())
        return;

    HGLOBAL hDevNames = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, std::size_t(n) + 9);
    if (!hDevNames)
        return;
    HGLOBAL hDevMode = nullptr;
    {
        const CGlobalLock lock(hDevNames);
        if (lock) {
            auto* record = static_cast<char*>(lock.data());
            WriteWordLE(record, WORD(DEVNAMES_HEADER_SIZE));
            char* strings = record + DEVNAMES_HEADER_SIZE;
            std::memcpy(strings, text.constData(), std::size_t(n)); // the NUL is the zero fill

            const qsizetype i = cutAtComma(strings, 0, n);
            WriteWordLE(record + 2, WORD(i + DEVNAMES_HEADER_SIZE));
            const qsizetype j = i < n ? cutAtComma(strings, i, n) : n;
            WriteWordLE(record + 4, WORD(j + DEVNAMES_HEADER_SIZE));
            // No comma, one comma, or nothing after the second one: rejected. Otherwise
            // only the device is tried against the system; driver and port stay as stored.
            if (j < n && strings == kDirectDriver.toUtf8()) {
                // A direct printer is its port's URI: restored without contacting it (one
                // that is switched off is still the user's choice), as long as it parses.
                const QString uri = AfxTextFromBytes(strings + j);
                if (IsDirectDeviceName(uri))
                    hDevMode = AfxCreateBareDevMode(uri);
            } else if (j < n) {
                CSpooler& spooler = AfxGetSpooler();
                const QString device = QString::fromUtf8(strings + i);
                hDevMode = AfxCreateDevMode(spooler, device);
                // A server that cannot be reached does not say the printer is gone: the
                // stored choice stays, and is tried again when it is used.
                if (!hDevMode && !device.isEmpty() && spooler.GetLastFailure().unreachable)
                    hDevMode = AfxCreateBareDevMode(device);
            }
        }
    } // unlocked before the block is installed or freed
    if (hDevMode)
        app.SelectPrinter(hDevNames, hDevMode, true);
    else
        GlobalFree(hDevNames);
}

void SavePrinterSelection(CWinAppCore& app)
{
    app.WriteProfileString(kPrinter.Section(), kPrinter.Entry(), GetPrinterText(app));
}

void PrintSetup(CWinAppCore& app)
{
    app.OnFilePrintSetup();
}
