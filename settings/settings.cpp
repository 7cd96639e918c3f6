#include "settings/settings.h"

#include "platform/core/winappcore.h"

namespace RawcastSettings {

UINT ReadBlockSize(CWinAppCore& app)
{
    return app.GetProfileInt(kSectionDefault, kKeyBlockSize, int(kDefaultBlockSize));
}

bool WriteBlockSize(CWinAppCore& app, UINT blockSize)
{
    // "%d", as the platform writes every integer; the read turns it back into the count.
    return app.WriteProfileInt(kSectionDefault, kKeyBlockSize, int(blockSize));
}

QString ReadPrinterText(CWinAppCore& app)
{
    return app.GetProfileString(kSectionDefault, kKeyPrinter);
}

bool WritePrinterText(CWinAppCore& app, const QString& printerText)
{
    return app.WriteProfileString(kSectionDefault, kKeyPrinter, printerText);
}

} // namespace RawcastSettings
