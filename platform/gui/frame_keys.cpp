// The accelerator table: key presses turned into commands.

#include "platform/gui/frame.h"

#include <QKeyEvent>

WORD AfxVirtualKeyOf(const QKeyEvent& key, BYTE& flags)
{
    // FVIRTKEY is always set, plus one flag for each held Shift, Control or Alt.
    flags = FVIRTKEY;
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    if (modifiers & Qt::ShiftModifier)
        flags |= FSHIFT;
    if (modifiers & Qt::ControlModifier)
        flags |= FCONTROL;
    if (modifiers & Qt::AltModifier)
        flags |= FALT;
    const int code = key.key();
    // Qt's codes for letters and digits equal their ASCII codes, which serve as their virtual-key
    // codes.
    if ((code >= Qt::Key_A && code <= Qt::Key_Z) || (code >= Qt::Key_0 && code <= Qt::Key_9))
        return WORD(code);
    switch (code) {
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    case Qt::Key_F6:
        return VK_F6;
    default:
        // Any other key has no code here, so it never maps to a command.
        return 0;
    }
}

UINT CFrameWnd::AcceleratorCommand(const QKeyEvent& key) const
{
    BYTE flags = 0;
    const WORD vk = AfxVirtualKeyOf(key, flags);
    if (vk == 0)
        return 0;
    for (const AcceleratorEntry& entry : m_accelerators) {
        // Entries written without FVIRTKEY still match, but the modifiers must match exactly:
        // Ctrl+Shift+O does not fire a Ctrl+O entry.
        if (entry.key == vk && (entry.fVirt | FVIRTKEY) == flags)
            return entry.cmd;
    }
    return 0;
}
