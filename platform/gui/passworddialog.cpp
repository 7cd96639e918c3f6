/*
 * Builds the password dialog for a print server and turns its fields into an answer. The
 * constructor puts the server name into the prompt, shows the retry line only for a repeated
 * request, prefills the user and puts the focus where typing starts. TakeAnswer reads the password
 * once into a CSecret and empties the box, and the destructor empties it again. DoPasswordDialog
 * runs the dialog through AfxRunModal, and AfxInstallPasswordDialog makes it the program's prompt
 * handler.
 */
#include "platform/gui/passworddialog.h"

#include "platform/core/strings.h"
#include "platform/gui/wnd.h"
#include "res/resource.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CPasswordDialog::CPasswordDialog(const PasswordRequest& request, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(AfxLoadString(IDS_PASSWORD_TITLE));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    // replace puts the server name in place of every %1 of the text in one pass, so nothing inside
    // the name is read as a marker.
    auto* prompt =
        new QLabel(AfxLoadString(IDS_PASSWORD_PROMPT).replace(QLatin1String("%1"), request.server));
    prompt->setWordWrap(true);
    // Plain text, so any markup in a server name is shown as it is.
    prompt->setTextFormat(Qt::PlainText);
    auto* retry = new QLabel(AfxLoadString(IDS_PASSWORD_RETRY));
    retry->setWordWrap(true);
    retry->setVisible(request.retry);

    m_user = new QLineEdit(request.user);
    m_password = new QLineEdit;
    // Hidden, and kept from input methods' memories (Qt sets their hints for it).
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setContextMenuPolicy(Qt::NoContextMenu);
    auto* userLabel = new QLabel(AfxLoadString(IDS_PASSWORD_USER));
    userLabel->setBuddy(m_user);
    auto* passwordLabel = new QLabel(AfxLoadString(IDS_PASSWORD_PASSWORD));
    passwordLabel->setBuddy(m_password);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    m_buttons->button(QDialogButtonBox::Ok)->setText(AfxLoadString(IDS_DIALOG_OK));
    m_buttons->button(QDialogButtonBox::Cancel)->setText(AfxLoadString(IDS_DIALOG_CANCEL));
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* fields = new QFormLayout;
    fields->addRow(userLabel, m_user);
    fields->addRow(passwordLabel, m_password);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(retry);
    layout->addLayout(fields);
    layout->addWidget(m_buttons);
    setMinimumWidth(420);
    // The dialog keeps its layout's size, at least 420 wide, and cannot be resized. The hidden
    // retry line takes no room.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The user is known most of the time: the password is what is left to type.
    (request.user.isEmpty() ? m_user : m_password)->setFocus();
}

CPasswordDialog::~CPasswordDialog()
{
    // Empties the box again for a dialog that ends without TakeAnswer, such as a cancelled one.
    m_password->clear();
}

PasswordAnswer CPasswordDialog::TakeAnswer()
{
    QString typed = m_password->text();
    m_password->clear();
    // The user name is trimmed; the password is kept exactly as typed.
    PasswordAnswer answer{m_user->text().trimmed(), CSecret(typed)};
    return answer;
}

std::optional<PasswordAnswer> DoPasswordDialog(const PasswordRequest& request)
{
    CPasswordDialog dialog(request, AfxGetMainWidget());
    // Cancel or a closed window gives nullopt, and the password is never read then.
    if (AfxRunModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.TakeAnswer();
}

void AfxInstallPasswordDialog()
{
    AfxSetPasswordPromptHandler(&DoPasswordDialog);
}
