/*
 * Keeps the one live CWinAppCore in a static pointer that is set on construction and cleared on
 * destruction, after the held printer pair is freed; AfxGetAppCore reads it.
 */
#include "platform/core/winappcore.h"

#include "platform/core/recentfilelist.h"

#include <cassert>

namespace {
CWinAppCore*& currentApp()
{
    static CWinAppCore* app = nullptr;
    return app;
}
} // namespace

CWinAppCore::CWinAppCore()
{
    assert(!currentApp() && "one application object at a time");
    currentApp() = this;
}

CWinAppCore::~CWinAppCore()
{
    m_hDevNames = GlobalFree(m_hDevNames);
    m_hDevMode = GlobalFree(m_hDevMode);
    if (currentApp() == this)
        currentApp() = nullptr;
}

CWinAppCore* AfxGetAppCore()
{
    return currentApp();
}
