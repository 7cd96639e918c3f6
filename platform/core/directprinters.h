#pragma once

#include "platform/core/afxtypes.h"
#include "platform/core/spooler.h"

#include <QString>
#include <vector>

// The driver name of a direct printer in the printer text form "direct,NAME,URI".
inline const QString kDirectDriver = QStringLiteral("direct");

// A printer the user added by name and device URI (platform/core/directuri.h).
struct DirectPrinter
{
    QString name;
    QString uri; // a password in it lives for the run only: it is stored masked
};

// The user's direct printers, in the order they were added.
class CDirectPrinterList
{
public:
    const std::vector<DirectPrinter>& Printers() const { return m_printers; }
    const DirectPrinter* Find(const QString& name) const;
    // False when the name is taken or the printer is not a valid one (CheckDirectPrinterName,
    // and a URI that parses).
    bool Add(const DirectPrinter& printer);
    bool Remove(const QString& name);
    void RemoveAll() { m_printers.clear(); }

    // The list was read from the profile, so writing it back loses nothing.
    bool IsLoaded() const { return m_bLoaded; }
    void SetLoaded() { m_bLoaded = true; }

private:
    std::vector<DirectPrinter> m_printers;
    bool m_bLoaded = false;
};

// A name that can stand in the printer text form: 0, or the id of the text saying why not.
UINT CheckDirectPrinterName(const QString& name);

// How Print Setup lists a direct printer: "direct" as driver and model, the URI masked.
PrinterInfo DirectPrinterInfo(const DirectPrinter& printer);
