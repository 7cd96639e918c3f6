/*
 * Hands out the process-wide spooler. A spooler a test installs through the hook is used;
 * otherwise it is a routing spooler over static CUPS and direct spoolers, built on first use. Also
 * gives the shared DocumentProperties answer for a record already made.
 */
#include "platform/core/spooler.h"

#include "platform/core/cups_spooler.h"
#include "platform/core/direct_spooler.h"
#include "platform/core/hook.h"
#include "platform/core/routing_spooler.h"

#include <cstring>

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

long CSpooler::AnswerDocumentProperties(const QByteArray& record, void* pDevModeOutput,
                                        std::size_t outputSize, DWORD mode)
{
    if (mode == 0 && !pDevModeOutput)
        return long(record.size());
    // Every other mode needs DM_OUT_BUFFER, a buffer and room for the whole record; otherwise -1
    // is returned and nothing is copied.
    if (!(mode & DM_OUT_BUFFER) || !pDevModeOutput || outputSize < std::size_t(record.size()))
        return -1;
    std::memcpy(pDevModeOutput, record.constData(), std::size_t(record.size()));
    return IDOK;
}
