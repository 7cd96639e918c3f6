#include "platform/core/spooler.h"

#include "platform/core/cups_spooler.h"
#include "platform/core/direct_spooler.h"
#include "platform/core/routing_spooler.h"

namespace {
CSpooler*& installedSpooler()
{
    static CSpooler* spooler = nullptr;
    return spooler;
}
} // namespace

CSpooler& AfxGetSpooler()
{
    if (auto* spooler = installedSpooler())
        return *spooler;
    static CCupsSpooler cups;
    static CDirectSpooler direct;
    static CRoutingSpooler spooler(cups, direct);
    return spooler;
}

CSpooler* AfxSetSpooler(CSpooler* spooler)
{
    CSpooler* previous = installedSpooler();
    installedSpooler() = spooler;
    return previous;
}
