/*
 * Routes view commands and builds form views. A form view lays out a fixed-size widget from the
 * dialog template found under its id and puts it in a borderless scroll area, which becomes the
 * view's window. Its controls send their ids back through SendCommand. UpdateData runs
 * DoDataExchange in either direction and turns a rejected value into false.
 */
#include "platform/gui/view.h"

#include "platform/core/resources.h"
#include "platform/gui/frame.h"

#include <QScrollArea>

void CView::SendCommand(UINT nID)
{
    // Without a frame, only this view's own handlers see the command.
    if (m_pFrame)
        m_pFrame->OnCommand(nID);
    else
        OnCmdMsg(nID, CN_COMMAND, nullptr);
}

QWidget* CFormView::Create(QWidget* parent)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    // The form keeps its fixed size, so a small client area scrolls instead of squeezing it.
    scroll->setWidgetResizable(false);
    m_pForm = new QWidget;
    // With no template under the id, the form stays empty at its default size.
    if (const DialogTemplate* dialog = AfxFindDialogTemplate(m_nIDTemplate)) {
        m_builder.Build(*dialog, m_pForm, [this](int id) { SendCommand(UINT(id)); });
        m_pForm->setFixedSize(m_builder.Size());
    }
    scroll->setWidget(m_pForm);
    Attach(scroll);
    return scroll;
}

bool CFormView::UpdateData(bool bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const CDataExchangeFailure&) {
        return false;
    }
    return true;
}

void CFormView::OnInitialUpdate()
{
    UpdateData(false);
}

void CFormView::ResizeParentToFit(bool bShrinkOnly)
{
    if (!m_pFrame || !m_hWnd)
        return;
    m_pFrame->FitClientTo(GetTotalSize(), bShrinkOnly);
}
