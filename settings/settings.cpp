#include "settings/settings.h"

#include "platform/core/winappcore.h"

namespace RawcastSettings {

UINT ReadBlockSize(CWinAppCore& app)
{
    return app.GetProfileInt(kBlockSize.Section(), kBlockSize.Entry(), kBlockSize.defaultValue);
}

bool WriteBlockSize(CWinAppCore& app, UINT blockSize)
{
    // "%d", as the platform writes every integer; the read turns it back into the count.
    return app.WriteProfileInt(kBlockSize.Section(), kBlockSize.Entry(), int(blockSize));
}

} // namespace RawcastSettings
