#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <memory>
#include <netdb.h>

struct AddrInfoFree
{
    void operator()(addrinfo* list) const { freeaddrinfo(list); }
};
using AddrInfoPtr = std::unique_ptr<addrinfo, AddrInfoFree>;

// The TCP addresses of host:port, looked up before the deadline and given up at once for an
// end request (getaddrinfo alone may wait as long as the resolver likes). Null on failure;
// why then says what happened, empty after an end request.
AddrInfoPtr AfxLookUpHost(const QByteArray& host, int port,
                          std::chrono::steady_clock::time_point deadline, QString* why);
