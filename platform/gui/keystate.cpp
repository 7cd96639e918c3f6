/*
 * Reads and watches the keyboard's Caps, Num and Scroll Lock indicators through the X server's XKB
 * extension. AfxGetKeyLockState asks for each named indicator once, and marks the state known only
 * when there is an X display. CKeyLockWatcher asks the server for indicator-change events and
 * installs a native event filter that calls its callback on each one. The destructor takes the
 * filter out again, so the callback is called only while the watcher lives.
 */
#include "platform/gui/keystate.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace {
Display* x11Display()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

bool indicator(Display* display, const char* name)
{
    // True means only an atom the server already has is looked up and none is created. An unknown
    // name reads as off.
    const Atom atom = XInternAtom(display, name, True);
    Bool on = False;
    if (atom == None || !XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr))
        return false;
    return on;
}
} // namespace

KeyLockState AfxGetKeyLockState()
{
    KeyLockState state;
    Display* display = x11Display();
    if (!display)
        return state;
    state.known = true;
    state.caps = indicator(display, "Caps Lock");
    state.num = indicator(display, "Num Lock");
    state.scroll = indicator(display, "Scroll Lock");
    return state;
}

// The X server reports an indicator change to every client that asks, focused or not.
class CKeyLockWatcher::Filter : public QAbstractNativeEventFilter
{
public:
    Filter(std::function<void()> onChange, int xkbEvent)
        : m_onChange(std::move(onChange)), m_xkbEvent(xkbEvent)
    {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        // An XKB event: its type in the first byte (the top bit marks a sent event), the
        // kind of XKB event in the second.
        const auto* bytes = static_cast<const unsigned char*>(message);
        if ((bytes[0] & 0x7F) == m_xkbEvent && bytes[1] == XkbIndicatorStateNotify)
            m_onChange();
        return false;
    }

private:
    std::function<void()> m_onChange;
    int m_xkbEvent;
};

CKeyLockWatcher::CKeyLockWatcher(std::function<void()> onChange)
{
    Display* display = x11Display();
    int opcode = 0;
    int eventBase = 0;
    int errorBase = 0;
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    // Without a display or without the extension, the watcher keeps no filter and never calls.
    if (!display || !XkbQueryExtension(display, &opcode, &eventBase, &errorBase, &major, &minor))
        return;
    XkbSelectEvents(display, XkbUseCoreKbd, XkbIndicatorStateNotifyMask,
                    XkbIndicatorStateNotifyMask);
    // Sends the event selection to the server at once, rather than with the next request.
    XFlush(display);
    // eventBase is the event number XKB events arrive with. The filter compares it with the first
    // byte of each event.
    m_filter = std::make_unique<Filter>(std::move(onChange), eventBase);
    QCoreApplication::instance()->installNativeEventFilter(m_filter.get());
}

CKeyLockWatcher::~CKeyLockWatcher()
{
    if (m_filter && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(m_filter.get());
}
