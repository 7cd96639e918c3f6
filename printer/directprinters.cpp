#include "printer/directprinters.h"

#include "platform/core/cups_spooler.h"
#include "platform/core/winappcore.h"
#include "settings/settings.h"

namespace {

using RawcastSettings::kDirectPrinter;

// Keys are read in batches of this many, each batch one look at the file.
constexpr int kBatch = 16;

} // namespace

void RestoreDirectPrinters(CWinAppCore& app)
{
    app.m_directPrinters.RemoveAll();
    app.m_directPrinters.SetLoaded();
    for (int first = 0;; first += kBatch) {
        QStringList keys;
        for (int i = first; i < first + kBatch; ++i)
            keys << kDirectPrinter.Entry(i);
        const QStringList values = app.GetProfileStrings(kDirectPrinter.Section(), keys);
        for (const QString& value : values) {
            if (value.isEmpty())
                return; // the list ends at its first gap
            const qsizetype comma = value.indexOf(QLatin1Char(','));
            if (comma > 0)
                app.m_directPrinters.Add({value.left(comma), value.mid(comma + 1)});
        }
    }
}

void SaveDirectPrinters(CWinAppCore& app)
{
    // A list never read would erase the stored one.
    if (!app.m_directPrinters.IsLoaded())
        return;
    CWinAppCore::ProfileEntries entries;
    const auto& printers = app.m_directPrinters.Printers();
    for (std::size_t i = 0; i < printers.size(); ++i)
        entries.append({kDirectPrinter.Entry(int(i)),
                        printers[i].name + QLatin1Char(',') + MaskDeviceUri(printers[i].uri)});
    app.WriteProfileSection(kDirectPrinter.Section(), entries);
}
