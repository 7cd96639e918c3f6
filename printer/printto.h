#pragma once

#include "platform/core/globalmem.h"
#include "platform/core/printdlg.h"

#include <QString>

class CDirectPrinterList;
struct DirectPrinter;

// A printer named on the command line, for one job: its pair is built from the names
// as given and never becomes the application's selection. Driver "direct" makes it a direct
// printer: the port is its URI, or, without a port, the URI of the direct printer of that
// name in the list; so does an empty driver with a name from the list.
class CCommandLinePrinter
{
public:
    CCommandLinePrinter(const QString& driver, const QString& device, const QString& port,
                        const CDirectPrinterList* directPrinters = nullptr);
    ~CCommandLinePrinter();
    CCommandLinePrinter(const CCommandLinePrinter&) = delete;
    CCommandLinePrinter& operator=(const CCommandLinePrinter&) = delete;

    // The device opened and delivered its device-mode record.
    bool IsOpen() const { return m_hDevMode && m_hDevNames; }
    // Why a direct printer could not be made of the names; empty otherwise.
    QString Cause() const { return m_cause; }
    // Hands out the pair, still owned here; false when the printer did not open.
    bool GetDeviceDefaults(PRINTDLG& pd) const;

private:
    // listed: the direct printer of that name in the user's list, if any.
    void MakeDirect(const QString& device, const QString& port, const DirectPrinter* listed);

    HGLOBAL m_hDevNames = nullptr;
    HGLOBAL m_hDevMode = nullptr;
    QString m_cause;
};
