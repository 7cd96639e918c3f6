/*
 * Keeps the user's direct printers in a vector looked up by exact name, and checks the name and
 * URI before adding a printer.
 */
#include "platform/core/directprinters.h"

#include "platform/core/directuri.h"
#include "res/resource.h"

#include <algorithm>

const DirectPrinter* CDirectPrinterList::Find(const QString& name) const
{
    const auto it =
        std::find_if(m_printers.begin(), m_printers.end(),
                     [&](const DirectPrinter& printer) { return printer.name == name; });
    return it == m_printers.end() ? nullptr : &*it;
}

bool CDirectPrinterList::Add(const DirectPrinter& printer)
{
    // Add refuses a taken name, a name that CheckDirectPrinterName rejects, and a URI that does
    // not parse.
    if (Find(printer.name) || CheckDirectPrinterName(printer.name) != 0 ||
        !ParseDirectUri(printer.uri))
        return false;
    m_printers.push_back(printer);
    return true;
}

bool CDirectPrinterList::Remove(const QString& name)
{
    // Every entry with the name is erased; the result is true when any was.
    return std::erase_if(m_printers, [&](const DirectPrinter& p) { return p.name == name; }) > 0;
}

UINT CheckDirectPrinterName(const QString& name)
{
    // A name made only of blanks counts as empty.
    if (name.trimmed().isEmpty())
        return IDS_DIRECT_NAME_EMPTY;
    // The printer text form ends the name at its first comma.
    for (const QChar c : name) {
        if (c == QLatin1Char(',') || c.category() == QChar::Other_Control)
            return IDS_DIRECT_NAME_BAD;
    }
    return 0;
}

PrinterInfo DirectPrinterInfo(const DirectPrinter& printer)
{
    PrinterInfo info;
    info.name = printer.name;
    info.driver = kDirectDriver;
    info.makeModel = kDirectDriver;
    // The port shows the masked URI text.
    info.port = DirectPrinterText(printer.uri);
    return info;
}
