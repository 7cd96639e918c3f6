#include "platform/core/spooler.h"

#include "platform/core/cups_spooler.h"
#include "platform/core/direct_spooler.h"
#include "platform/core/hook.h"
#include "platform/core/routing_spooler.h"

namespace {
// A test's spooler; null for the default.
CHook<CSpooler*>& spoolerHook()
{
    static CHook<CSpooler*> hook;
    return hook;
}
} // namespace

CSpooler& AfxGetSpooler()
{
    if (CSpooler* spooler = spoolerHook().Get())
        return *spooler;
    static CCupsSpooler cups;
    static CDirectSpooler direct;
    static CRoutingSpooler spooler(cups, direct);
    return spooler;
}

CSpooler* AfxSetSpooler(CSpooler* spooler)
{
    return spoolerHook().Set(spooler);
}
