/*
 * Runs a template dialog modally. The template is looked up by m_nIDTemplate and built into a
 * QDialog on the stack, and its OK and Cancel buttons are routed to the virtual OnOK and OnCancel.
 */
#include "platform/gui/dialog.h"

#include "platform/core/resources.h"

#include <QDialog>

int CDialog::DoModal()
{
    const DialogTemplate* dialogTemplate = AfxFindDialogTemplate(m_nIDTemplate);
    if (!dialogTemplate)
        return -1;
    QDialog dialog(AfxGetMainWidget());
    // m_pDialog is valid only while the dialog runs. It is cleared before returning, so OnOK and
    // OnCancel do nothing afterwards.
    m_pDialog = &dialog;
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (dialogTemplate->style & WS_SYSMENU)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    dialog.setWindowFlags(flags);
    dialog.setWindowTitle(
        QString::fromUtf8(dialogTemplate->caption ? dialogTemplate->caption : ""));
    m_builder.Build(*dialogTemplate, &dialog, [this](int id) {
        if (id == IDOK)
            OnOK();
        else if (id == IDCANCEL)
            OnCancel();
    });
    dialog.setFixedSize(m_builder.Size());
    OnInitDialog();
    // Any ending other than accept, such as closing the window, gives IDCANCEL.
    const int result = AfxRunModal(dialog) == QDialog::Accepted ? IDOK : IDCANCEL;
    m_pDialog = nullptr;
    return result;
}

void CDialog::OnOK()
{
    if (m_pDialog)
        m_pDialog->accept();
}

void CDialog::OnCancel()
{
    if (m_pDialog)
        m_pDialog->reject();
}
