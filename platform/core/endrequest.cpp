/*
 * Process-wide end state: a signal handler records the first ending signal, and CEndShield objects
 * count the window jobs that shield waits from it.
 */
#include "platform/core/endrequest.h"

#include <csignal>
#include <type_traits>

namespace {
// libcups reads the flag through an int*.
static_assert(std::is_same_v<std::sig_atomic_t, int>);
volatile std::sig_atomic_t endSignal = 0;
int shields = 0;
} // namespace

void AfxRequestEnd(int signal) noexcept
{
    // Later signals leave the first one in place.
    if (endSignal == 0)
        endSignal = signal;
}

int AfxEndSignal() noexcept
{
    return endSignal;
}

bool AfxEndCutsWaits() noexcept
{
    return endSignal != 0 && shields == 0;
}

int* AfxEndCancelFlag() noexcept
{
    return shields == 0 ? const_cast<int*>(&endSignal) : nullptr;
}

CEndShield::CEndShield()
{
    ++shields;
}

CEndShield::~CEndShield()
{
    --shields;
}
