#pragma once

#include <QtGlobal>

// Binds the socket fd to 127.0.0.1 on a port the system picks; that port, or 0 (errno
// set) when the socket could not be bound.
quint16 bindLoopback(int fd);
