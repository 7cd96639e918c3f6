#pragma once

#include <QString>

#include <cstdio>
#include <cstdlib>

// The benchmark stops at its first failure, with the reason.
[[noreturn]] inline void Fail(const QString& what)
{
    std::fprintf(stderr, "rawcast-bench: %s\n", qPrintable(what));
    std::exit(1);
}
