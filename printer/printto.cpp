/*
 * Turns the driver, device and port given on the command line into a device-names and device-mode
 * pair for one job, kept apart from the application's selection. A direct printer goes through
 * MakeDirect, which checks its URI and may leave a cause for the user. Any other printer first
 * asks the current spooler for the device's mode, and only after that is the names record built.
 * Both blocks stay owned here until destruction; GetDeviceDefaults only lends them, and only when
 * both exist.
 */
#include "printer/printto.h"

#include "platform/core/devnames.h"
#include "platform/core/directprinters.h"
#include "platform/core/directuri.h"
#include "platform/core/printerpair.h"
#include "platform/core/spooler.h"
#include "platform/core/strings.h"
#include "res/resource.h"

CCommandLinePrinter::CCommandLinePrinter(const QString& driver, const QString& device,
                                         const QString& port,
                                         const CDirectPrinterList* directPrinters)
{
    const DirectPrinter* listed = directPrinters ? directPrinters->Find(device) : nullptr;
    // An empty driver with a listed name also goes direct, so a direct printer in the user's list
    // shadows a spooler destination of the same name.
    if (driver == kDirectDriver || (driver.isEmpty() && listed)) {
        MakeDirect(device, port, listed);
        return;
    }
    if (device.isEmpty())
        return;
    m_hDevMode = AfxCreateDevMode(AfxGetSpooler(), device);
    if (!m_hDevMode)
        return;
    m_hDevNames = CreateDevNames(driver.toUtf8(), device.toUtf8(), port.toUtf8(), 0);
    if (!m_hDevNames)
        m_hDevMode = GlobalFree(m_hDevMode);
}

void CCommandLinePrinter::MakeDirect(const QString& device, const QString& port,
                                     const DirectPrinter* listed)
{
    DirectPrinter printer{device, port};
    // A given port is taken as the URI even when the name is listed; the listed entry's URI is
    // used only when no port was given.
    if (port.isEmpty()) {
        if (!listed) {
            m_cause = AfxLoadString(IDS_DIRECT_UNKNOWN).replace(QLatin1String("%1"), device);
            return;
        }
        printer = *listed;
    }
    // The URI problem and the accepted forms form a two-line cause; m_cause stays empty on every
    // path that reaches the pair.
    if (const QString problem = DirectUriProblem(printer.uri); !problem.isEmpty()) {
        m_cause = problem + QLatin1Char('\n') + AfxLoadString(IDS_DIRECT_URI_FORMS);
        return;
    }
    AfxCreateDirectPrinterPair(printer, 0, &m_hDevNames, &m_hDevMode);
}

CCommandLinePrinter::~CCommandLinePrinter()
{
    GlobalFree(m_hDevNames);
    GlobalFree(m_hDevMode);
}

bool CCommandLinePrinter::GetDeviceDefaults(PRINTDLG& pd) const
{
    if (!IsOpen())
        return false;
    pd.hDevNames = m_hDevNames;
    pd.hDevMode = m_hDevMode;
    return true;
}
