// The frame's control bars, which the View menu shows and hides.

#include "platform/gui/controlbars.h"
#include "platform/gui/frame.h"
#include "res/resource.h"

#include <QToolBar>

void CFrameWnd::AddControlBar(CControlBar* bar)
{
    m_bars.push_back(bar);
}

CControlBar* CFrameWnd::GetControlBar(UINT nID) const
{
    // Returns the first bar registered with this id, or nullptr.
    for (CControlBar* bar : m_bars) {
        if (bar->m_nID == nID)
            return bar;
    }
    return nullptr;
}

void CFrameWnd::ShowControlBar(CControlBar* bar, bool bShow)
{
    // A bar without a widget is ignored.
    if (!bar || !bar->GetSafeHwnd())
        return;
    bar->GetSafeHwnd()->setVisible(bShow);
    RecalcLayout();
}

void CFrameWnd::EnableDocking(DWORD dwDockStyle)
{
    m_dwDockStyle = dwDockStyle;
}

void CFrameWnd::DockControlBar(CControlBar* bar)
{
    auto* toolBar = bar ? qobject_cast<QToolBar*>(bar->GetSafeHwnd()) : nullptr;
    if (!toolBar || !m_pWidget)
        return;
    // A bar goes to the top area only when both it and the frame allow top docking. Otherwise it
    // goes to whatever area the main window reports for it.
    const Qt::ToolBarArea area =
        (bar->m_dwDockStyle & CBRS_ALIGN_TOP) && (m_dwDockStyle & CBRS_ALIGN_TOP)
            ? Qt::TopToolBarArea
            : m_pWidget->toolBarArea(toolBar);
    m_pWidget->addToolBar(area, toolBar);
}

void CFrameWnd::OnBarCheck(UINT nID)
{
    // Toggles the bar's visibility; an unknown id does nothing.
    if (CControlBar* bar = GetControlBar(nID))
        ShowControlBar(bar, !bar->IsVisible());
}

void CFrameWnd::OnBarCheckToolBar()
{
    OnBarCheck(ID_VIEW_TOOLBAR);
}

void CFrameWnd::OnBarCheckStatusBar()
{
    OnBarCheck(ID_VIEW_STATUS_BAR);
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    CControlBar* bar = GetControlBar(pCmdUI->m_nID);
    // With no bar of the item's id, the item is disabled and unchecked. Otherwise its check
    // follows the bar's visibility.
    pCmdUI->Enable(bar != nullptr);
    pCmdUI->SetCheck(bar && bar->IsVisible() ? 1 : 0);
}
