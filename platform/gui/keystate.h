#pragma once

#include <functional>
#include <memory>

// Caps Lock, Num Lock and Scroll Lock as the keyboard has them now.
struct KeyLockState
{
    bool known = false; // false where the platform cannot tell
    bool caps = false;
    bool num = false;
    bool scroll = false;
};

KeyLockState AfxGetKeyLockState();

// Calls onChange whenever a lock indicator of the keyboard changes, also while another
// program has the focus, for as long as it lives. Where the platform cannot tell (no X
// server), it never calls.
class CKeyLockWatcher
{
public:
    explicit CKeyLockWatcher(std::function<void()> onChange);
    ~CKeyLockWatcher();
    CKeyLockWatcher(const CKeyLockWatcher&) = delete;
    CKeyLockWatcher& operator=(const CKeyLockWatcher&) = delete;

private:
    class Filter;
    std::unique_ptr<Filter> m_filter;
};
