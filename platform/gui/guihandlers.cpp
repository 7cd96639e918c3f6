#include "platform/gui/guihandlers.h"

#include "platform/core/filedialog.h"
#include "platform/core/msgbox.h"
#include "platform/core/strings.h"
#include "platform/gui/bytenamefiledialog.h"
#include "platform/gui/wnd.h"
#include "res/resource.h"

#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>

namespace {

QWidget* mainWidget()
{
    QWidget* widget = AfxGetMainWidget();
    return widget && widget->isVisible() ? widget : nullptr;
}

int showMessageBox(const QString& caption, const QString& text, UINT type)
{
    // Without a window on the screen (the print switches, a failed start) the text may
    // go unseen: it goes to standard error as well.
    QWidget* owner = mainWidget();
    if (!owner || AfxNobodyLooks())
        AfxWriteStandardError(text);
    // Nobody could press its button: the box would wait for ever.
    if (AfxNobodyLooks())
        return (type & MB_TYPEMASK) == MB_OKCANCEL ? IDCANCEL : IDOK;
    QMessageBox box(owner);
    box.setWindowTitle(caption);
    box.setText(text);
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
        box.setIcon(QMessageBox::Critical);
        break;
    case MB_ICONQUESTION:
        box.setIcon(QMessageBox::Question);
        break;
    case MB_ICONASTERISK:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        box.setIcon(QMessageBox::Warning);
        break;
    }
    if ((type & MB_TYPEMASK) == MB_OKCANCEL) {
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    const int result = AfxRunModal(box);
    if ((type & MB_TYPEMASK) == MB_OKCANCEL)
        return result == QMessageBox::Ok ? IDOK : IDCANCEL;
    return IDOK;
}

std::optional<QString> showFileDialog(const FileDialogRequest& request)
{
    CByteNameFileDialog dialog(
        mainWidget(), request.title.isEmpty() ? AfxLoadString(AFX_IDS_OPENFILE) : request.title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setDirectory(request.directory);
    dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // "*.*" would pass over files without a dot here: the pattern that counts is "*", the
    // text shown stays the resource's.
    const QString filter =
        request.filterName.isEmpty() ? AfxLoadString(AFX_IDS_ALLFILTER) : request.filterName;
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilter(filter + QStringLiteral(" (*)"));
    if (AfxRunModal(dialog) != QDialog::Accepted || dialog.ChosenFile().isEmpty())
        return std::nullopt;
    return QDir::cleanPath(QDir::current().absoluteFilePath(dialog.ChosenFile()));
}

} // namespace

bool AfxNobodyLooks()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

void AfxInstallGuiHandlers()
{
    AfxSetMessageBoxHandler(showMessageBox);
    AfxSetFileDialogHandler(showFileDialog);
}
