/*
 * Backs window objects with Qt widgets and keeps the modal-dialog bookkeeping. AfxRunModal pushes
 * each running dialog on a stack, and either hands it to an installed handler or runs its own
 * loop. AfxModalDepth reports the stack's size. AfxEndModalDialogs rejects every dialog on it,
 * innermost first, and makes later AfxRunModal calls return Rejected until AfxAllowModalDialogs.
 */
#include "platform/gui/wnd.h"

#include "platform/core/hook.h"
#include "platform/gui/winapp.h"

#include <QDialog>
#include <utility>
#include <vector>

CWnd::~CWnd()
{
    DestroyWindow();
}

void CWnd::DestroyWindow()
{
    if (QWidget* widget = m_hWnd.data()) {
        // The pointer is cleared before the delete, so a second call or the destructor finds
        // nothing; a widget Qt already deleted leaves a null QPointer.
        m_hWnd.clear();
        delete widget;
    }
}

void CWnd::SetWindowText(const QString& text)
{
    if (m_hWnd)
        m_hWnd->setWindowTitle(text);
}

QString CWnd::GetWindowText() const
{
    return m_hWnd ? m_hWnd->windowTitle() : QString();
}

CWnd* AfxGetMainWnd()
{
    CWinApp* app = AfxGetApp();
    return app ? app->m_pMainWnd : nullptr;
}

QWidget* AfxGetMainWidget()
{
    const CWnd* main = AfxGetMainWnd();
    return main ? main->GetSafeHwnd() : nullptr;
}

namespace {
CHook<ModalDialogHandler>& modalHook()
{
    static CHook<ModalDialogHandler> hook;
    return hook;
}
} // namespace

ModalDialogHandler AfxSetModalDialogHandler(ModalDialogHandler handler)
{
    return modalHook().Set(std::move(handler));
}

namespace {
std::vector<QPointer<QDialog>>& runningDialogs()
{
    static std::vector<QPointer<QDialog>> dialogs;
    return dialogs;
}
bool modalDialogsEnded = false;
} // namespace

int AfxRunModal(QDialog& dialog)
{
    // After AfxEndModalDialogs, a new dialog is not shown at all.
    if (modalDialogsEnded)
        return QDialog::Rejected;
    runningDialogs().emplace_back(&dialog);
    int result = QDialog::Rejected;
    // The handler gets the dialog shown and modal, as a real run would; the dialog is hidden again
    // afterwards.
    if (modalHook().Get()) {
        dialog.setModal(true);
        dialog.show();
        result = modalHook().Get()(dialog);
        dialog.hide();
    } else {
        result = dialog.exec();
    }
    runningDialogs().pop_back();
    return result;
}

int AfxModalDepth()
{
    return int(runningDialogs().size());
}

void AfxAllowModalDialogs()
{
    modalDialogsEnded = false;
}

void AfxEndModalDialogs()
{
    modalDialogsEnded = true;
    // Innermost first; each one's loop returns once control is back in it.
    const std::vector<QPointer<QDialog>> dialogs = runningDialogs();
    for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it) {
        if (QDialog* dialog = it->data())
            dialog->reject();
    }
}
