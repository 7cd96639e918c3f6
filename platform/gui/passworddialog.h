#pragma once

#include "platform/core/cups_password.h"

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

// Asks for the user name and password a print server wants: the user prefilled, the
// password hidden and never shown, OK and Cancel.
class CPasswordDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CPasswordDialog(const PasswordRequest& request, QWidget* parent = nullptr);
    ~CPasswordDialog() override;

    QLineEdit* GetUserBox() const { return m_user; }
    QLineEdit* GetPasswordBox() const { return m_password; }
    QDialogButtonBox* GetButtons() const { return m_buttons; }

    // The answer; the password box is emptied.
    PasswordAnswer TakeAnswer();

private:
    QLineEdit* m_user = nullptr;
    QLineEdit* m_password = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};

// The dialog, modal to the main window, through AfxRunModal; nullopt for Cancel.
std::optional<PasswordAnswer> DoPasswordDialog(const PasswordRequest& request);

// Makes the dialog the program's way to ask for passwords (AfxSetPasswordPromptHandler).
void AfxInstallPasswordDialog();
