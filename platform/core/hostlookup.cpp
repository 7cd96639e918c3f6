/*
 * Resolves a host name asynchronously with getaddrinfo_a, waking at least every kEndCheckPeriod to
 * check the deadline and any end request. The request and the strings it points to live together
 * on the heap in one Lookup, because after a timeout the resolver thread may still be using them.
 */
#include "platform/core/hostlookup.h"

#include "platform/core/endrequest.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// One lookup in flight. The resolver's thread writes into it until the lookup ends, so a
// lookup that cannot be cancelled is left to it.
struct Lookup
{
    QByteArray host;
    QByteArray service;
    addrinfo hints{};
    gaicb request{};
};

} // namespace

AddrInfoPtr AfxLookUpHost(const QByteArray& host, int port,
                          std::chrono::steady_clock::time_point deadline, QString* why)
{
    using Clock = std::chrono::steady_clock;
    auto lookup = std::make_unique<Lookup>();
    lookup->host = host;
    lookup->service = QByteArray::number(port);
    lookup->hints.ai_family = AF_UNSPEC;
    lookup->hints.ai_socktype = SOCK_STREAM;
    // The port is always a number, so no service name is looked up.
    lookup->hints.ai_flags = AI_NUMERICSERV;
    lookup->request.ar_name = lookup->host.constData();
    lookup->request.ar_service = lookup->service.constData();
    lookup->request.ar_request = &lookup->hints;
    gaicb* requests[] = {&lookup->request};
    if (const int rc = getaddrinfo_a(GAI_NOWAIT, requests, 1, nullptr); rc != 0) {
        *why = QString::fromLocal8Bit(gai_strerror(rc));
        return nullptr;
    }
    bool ended = false;
    while (gai_error(&lookup->request) == EAI_INPROGRESS) {
        ended = AfxEndCutsWaits();
        const auto left = deadline - Clock::now();
        if (ended || left <= Clock::duration::zero())
            break;
        // Each wait is the shorter of the time left and kEndCheckPeriod: 1.1 s left gives 250 ms,
        // 100 ms left gives 100 ms.
        const auto slice = std::min<Clock::duration>(left, kEndCheckPeriod);
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(slice).count();
        // 250 ms splits into 0 s and 250000000 ns.
        const timespec wait{time_t(ns / 1000000000), long(ns % 1000000000)};
        const gaicb* const pending[] = {&lookup->request};
        gai_suspend(pending, 1, &wait);
    }
    const int error = gai_error(&lookup->request);
    if (error == 0)
        return AddrInfoPtr(lookup->request.ar_result);
    if (error != EAI_INPROGRESS) {
        // An EAI_SYSTEM's errno was the resolver thread's, not this one's: no more is known.
        *why = QString::fromLocal8Bit(gai_strerror(error));
        return nullptr;
    }
    *why = ended ? QString() : QString::fromLocal8Bit(std::strerror(ETIMEDOUT));
    switch (gai_cancel(&lookup->request)) {
    // The lookup finished between the last check and the cancel; its result is freed since nothing
    // returns it.
    case EAI_ALLDONE:
        freeaddrinfo(lookup->request.ar_result);
        break;
    case EAI_CANCELED:
        break;
    // Not cancelled in time: the resolver thread may still write into the Lookup, so it is
    // released rather than freed.
    default:
        lookup.release(); // still the resolver's
        break;
    }
    return nullptr;
}
