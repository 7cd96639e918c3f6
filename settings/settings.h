#pragma once

#include "platform/core/afxtypes.h"

#include <QString>

class CWinAppCore;

// One key of the profile: its section, its name and its default. "%d" in a name stands
// for a slot's number, counted from 1.
struct ProfileKey
{
    const char* section;
    const char* entry;
    int defaultValue = 0; // for the keys read as integers

    QString Section() const { return QString::fromLatin1(section); }
    QString Entry() const { return QString::fromLatin1(entry); }
    QString Entry(int index) const
    {
        return Entry().replace(QLatin1String("%d"), QString::number(index + 1));
    }
};

// Every key that the program and its platform keep in the profile: the one table that
// each reader and writer uses.
namespace RawcastSettings {

inline constexpr ProfileKey kBlockSize{"Default", "BlockSize", 10};         // kilobytes
inline constexpr ProfileKey kPrinter{"Default", "Printer"};                 // the printer text form
inline constexpr ProfileKey kDirectPrinter{"Direct Printers", "Printer%d"}; // NAME,URI
inline constexpr ProfileKey kRecentFile{"Recent File List", "File%d"};
inline constexpr ProfileKey kPreviewPages{"Settings", "PreviewPages"};

inline constexpr UINT kRecentFileCount = 8;

// [Default] BlockSize; its default only when the key is absent, so a stored 0 reads as 0.
UINT ReadBlockSize(CWinAppCore& app);
bool WriteBlockSize(CWinAppCore& app, UINT blockSize);

} // namespace RawcastSettings
