#pragma once

// A request to end the program (SIGINT, SIGTERM, SIGHUP) as its signal handler records
// it. Waits on the spooler give way to it at once, except while a window job runs:
// nothing cancels that one, and the program ends after it.

#include <chrono>

// How long a wait goes at the most before it looks at the clock and for an end request.
inline constexpr std::chrono::milliseconds kEndCheckPeriod(250);

// Records the first signal that asks for the end. Async-signal-safe.
void AfxRequestEnd(int signal) noexcept;

// The signal that asked for the end; 0 while none did.
int AfxEndSignal() noexcept;

// An end was requested and no window job shields the waits from it.
bool AfxEndCutsWaits() noexcept;

// What libcups' connect polls to give up: non-zero once an end was requested. Null
// while a window job shields the waits.
int* AfxEndCancelFlag() noexcept;

// While one lives, an end request cuts no wait short.
class CEndShield
{
public:
    CEndShield();
    ~CEndShield();
    CEndShield(const CEndShield&) = delete;
    CEndShield& operator=(const CEndShield&) = delete;
};
