// Command routing: view, document, frame, application; and the items that show a
// command's state.

#include "platform/core/document.h"
#include "platform/gui/controlbars.h"
#include "platform/gui/frame.h"
#include "platform/gui/view.h"
#include "platform/gui/winapp.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

void CFrameWnd::OnCommand(UINT nID)
{
    // The bars' buttons are refreshed afterwards, since the command may have changed what is
    // enabled or checked.
    OnCmdMsg(nID, CN_COMMAND, nullptr);
    for (CControlBar* bar : m_bars)
        UpdateCommandItems(bar->CommandActions());
}

bool CFrameWnd::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    // The first target that handles the command wins: the view, the document, the frame's own map,
    // then the application. The document is given no command UI object.
    if (m_pView && m_pView->OnCmdMsg(nID, nCode, pCmdUI))
        return true;
    if (CDocument* doc = GetActiveDocument(); doc && doc->OnCmdMsg(nID, nCode))
        return true;
    if (CCmdTarget::OnCmdMsg(nID, nCode, pCmdUI))
        return true;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID, nCode, pCmdUI);
}

void CFrameWnd::UpdateCommandItems(const QList<QAction*>& actions)
{
    // An update may replace items of its menu (the recent-file entries): guard the rest.
    QList<QPointer<QAction>> guarded;
    // Copied into QPointer so that an action deleted by an earlier update reads as null and is
    // skipped.
    for (QAction* action : actions)
        guarded << action;
    for (QAction* action : guarded) {
        // Separators, submenus and actions without a command id in their data are left alone. An
        // item that no target handles is disabled.
        if (!action || action->isSeparator() || action->menu() || !action->data().isValid())
            continue;
        const UINT id = action->data().toUInt();
        CMenuCmdUI ui(id, action, qobject_cast<QMenu*>(action->parent()));
        if (!OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui))
            action->setEnabled(false);
    }
}

void CMenuCmdUI::Enable(bool bOn)
{
    CCmdUI::Enable(bOn);
    if (m_pAction)
        m_pAction->setEnabled(bOn);
}

void CMenuCmdUI::SetCheck(int nCheck)
{
    CCmdUI::SetCheck(nCheck);
    if (m_pAction) {
        // The action is made checkable first so that setChecked takes effect.
        m_pAction->setCheckable(true);
        m_pAction->setChecked(nCheck != 0);
    }
}
