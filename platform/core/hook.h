#pragma once

#include <utility>

// A global seam: the handler in use, which the GUI or a test replaces, and a setter that
// hands back the one it replaced so that the caller can put it back. An empty handler
// brings back the default.
template <typename Handler> class CHook
{
public:
    explicit CHook(Handler fallback = Handler()) : m_fallback(fallback), m_handler(fallback) {}

    const Handler& Get() const { return m_handler; }
    Handler Set(Handler handler)
    {
        return std::exchange(m_handler, handler ? std::move(handler) : m_fallback);
    }

private:
    Handler m_fallback;
    Handler m_handler;
};
