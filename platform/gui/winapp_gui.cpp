/*
 * Provides the application object's commands, the recent-file menu, real message boxes and file
 * dialogs, and the start-up sequence. Commands reach New, Open, Exit and the recent-file handlers
 * through the message map, and each works on the single document template. The message box and
 * open dialog handlers run modally over the main window when it is visible. On offscreen or
 * minimal platforms the message box answers at once. AfxWinMain sets the names, runs InitInstance,
 * the loop and ExitInstance, and closes the document before ExitInstance on both paths.
 */
#include "platform/gui/winapp_gui.h"

#include "platform/core/document.h"
#include "platform/core/filedialog.h"
#include "platform/core/msgbox.h"
#include "platform/core/openpath.h"
#include "platform/core/profilename.h"
#include "platform/core/recentfilelist.h"
#include "platform/core/strings.h"
#include "platform/core/winapp.h"
#include "platform/gui/bytenamefiledialog.h"
#include "platform/gui/frame.h"
#include "platform/gui/singledoctemplate.h"
#include "res/resource.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

namespace {
// All sixteen recent-file ids go to one handler, while menu updates are registered on the first id
// only.
const CCmdTarget::MessageMapEntry kWinAppEntries[] = {
    OnCommand(ID_APP_EXIT, &CWinApp::OnAppExit),
    OnCommandRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, &CWinApp::OnOpenRecentFile),
    OnUpdateCommandUi(ID_FILE_MRU_FILE1, &CWinApp::OnUpdateRecentFileMenu),
};
} // namespace

const CCmdTarget::MessageMap AfxWinAppMessageMap{&CCmdTarget::messageMap, kWinAppEntries};

void CWinApp::AddDocTemplate(std::unique_ptr<CDocTemplate> pTemplate)
{
    m_pDocTemplate = std::move(pTemplate);
}

void CWinApp::OnFileNew()
{
    if (m_pDocTemplate)
        m_pDocTemplate->OpenDocumentFile(QString());
}

void CWinApp::OnFileOpen()
{
    FileDialogRequest request;
    request.title = AfxLoadString(AFX_IDS_OPENFILE);
    request.filterName = AfxLoadString(AFX_IDS_ALLFILTER);
    request.mustExist = true;
    if (const std::optional<QString> path = AfxRunFileDialog(request))
        OpenDocumentFile(*path);
}

CDocument* CWinApp::OpenDocumentFile(const QString& fileName)
{
    if (!m_pDocTemplate)
        return nullptr;
    const QString path = PrepareOpenPath(fileName, AfxGetCurrentDirectory());
    // A document without a path never matches, so an untitled document gives way to the file.
    if (CDocument* open = m_pDocTemplate->GetDocument();
        open && !open->GetPathName().isEmpty() && IsSameDocumentPath(open->GetPathName(), path)) {
        if (auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd))
            frame->ActivateFrame();
        return open;
    }
    return m_pDocTemplate->OpenDocumentFile(path);
}

bool CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        OnFileNew();
        // New is a success only when a main window now exists.
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
        // Printing keeps the window hidden and exposes the command line through m_pCmdInfo only
        // during the print command; the start reports false either way.
        m_nCmdShow = SW_HIDE;
        if (OpenDocumentFile(rCmdInfo.m_strFileName)) {
            m_pCmdInfo = &rCmdInfo;
            if (auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd))
                frame->OnCommand(ID_FILE_PRINT_DIRECT);
            m_pCmdInfo = nullptr;
        }
        return false;
    case CCommandLineInfo::FileDDE:
        m_nCmdShow = SW_HIDE;
        return true;
    case CCommandLineInfo::AppUnregister:
    case CCommandLineInfo::FileNothing:
        return true;
    }
    return false;
}

namespace {
bool messageLoopRunning = false;

// The window goes in the message loop itself, never inside a dialog's loop, which would
// go with it while its dialog still runs on a stack below.
void closeWhenNoDialogRuns(CWinApp* app)
{
    if (!messageLoopRunning)
        return; // a print run ends by itself once its job is over
    // Retries every 20 ms until no dialog loop is left on the stack.
    if (AfxModalDepth() > 0) {
        QTimer::singleShot(20, QCoreApplication::instance(), [app] { closeWhenNoDialogRuns(app); });
        return;
    }
    app->CloseAllDocuments();
    AfxAllowModalDialogs();
    QCoreApplication::exit(0);
}
} // namespace

int CWinApp::Run()
{
    if (!m_pMainWnd || !QCoreApplication::instance())
        return 0;
    // Lets closeWhenNoDialogRuns know there is a loop to quit.
    messageLoopRunning = true;
    const int code = QCoreApplication::exec();
    messageLoopRunning = false;
    return code;
}

void CWinApp::OnAppExit()
{
    if (auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd); frame && frame->GetSafeHwnd())
        frame->GetSafeHwnd()->hide();
    // An end request may come while dialogs run: they end as their Cancel does, then the
    // window goes and the loop ends.
    AfxEndModalDialogs();
    // Queued, so the close starts only after this handler returns to the event loop.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [this] { closeWhenNoDialogRuns(this); },
        Qt::QueuedConnection);
}

void CWinApp::CloseAllDocuments()
{
    if (m_pDocTemplate)
        m_pDocTemplate->CloseAllDocuments();
}

void CWinApp::OnOpenRecentFile(UINT nID)
{
    if (!m_pRecentFileList)
        return;
    // The id selects the entry: ID_FILE_MRU_FILE1 + 2 is index 2, the third file; ids past the
    // list's size do nothing.
    const int index = int(nID - ID_FILE_MRU_FILE1);
    if (index < 0 || index >= m_pRecentFileList->GetSize())
        return;
    const QString path = (*m_pRecentFileList)[index];
    // A file that fails to open loses its place in the list.
    if (!path.isEmpty() && !OpenDocumentFile(path))
        m_pRecentFileList->Remove(index);
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI)
{
    auto* ui = dynamic_cast<CMenuCmdUI*>(pCmdUI);
    if (!ui || !ui->m_pMenu || !ui->m_pAction) {
        // With no menu to rebuild, the command is enabled only when the first entry is named.
        pCmdUI->Enable(m_pRecentFileList && !(*m_pRecentFileList)[0].isEmpty());
        return;
    }
    QMenu* menu = ui->m_pMenu;
    QAction* placeholder = ui->m_pAction;
    // Entries after the first come and go with the list.
    for (QAction* action : menu->actions()) {
        const UINT id = action->data().toUInt();
        // The placeholder and any item whose data is not a later recent-file id survive; data-less
        // items read as 0.
        if (action != placeholder && id > ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_FILE16)
            delete action;
    }
    const QString currentDir = AfxGetCurrentDirectory();
    QAction* before = nullptr;
    const QList<QAction*> actions = menu->actions();
    const qsizetype at = actions.indexOf(placeholder);
    // Entries are inserted after the placeholder; a null before appends them.
    if (at + 1 < actions.size())
        before = actions[at + 1];

    int shown = 0;
    for (int i = 0; m_pRecentFileList && i < m_pRecentFileList->GetSize(); ++i) {
        QString name;
        if (!m_pRecentFileList->GetDisplayName(name, i, currentDir))
            break;
        // "&&" shows a literal '&', and "&1 " makes the digit the mnemonic, so entry 0 reads "&1
        // name".
        name.replace(QLatin1Char('&'), QStringLiteral("&&"));
        const QString text = QStringLiteral("&%1 ").arg(i + 1) + name;
        QAction* action = placeholder;
        // Later entries are new actions that send their id through the main frame.
        if (shown > 0) {
            action = new QAction(menu);
            menu->insertAction(before, action);
            action->setData(UINT(ID_FILE_MRU_FILE1 + i));
            action->setStatusTip(AfxLoadString(ID_FILE_MRU_FILE1 + i));
            auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
            const UINT id = ID_FILE_MRU_FILE1 + i;
            QObject::connect(action, &QAction::triggered, menu, [frame, id] {
                if (frame)
                    frame->OnCommand(id);
            });
        }
        action->setText(text);
        action->setEnabled(true);
        ++shown;
    }
    if (shown == 0) {
        // An empty list restores the "templateText" property and disables the placeholder.
        placeholder->setText(placeholder->property("templateText").toString());
        placeholder->setEnabled(false);
    }
    pCmdUI->m_bEnableChanged = true;
}

// ---- Real dialogs -------------------------------------------------------------------

namespace {

QWidget* mainWidget()
{
    CWnd* main = AfxGetMainWnd();
    QWidget* widget = main ? main->GetSafeHwnd() : nullptr;
    // A hidden main window counts as none, so the box has no parent and its text also goes to
    // standard error.
    return widget && widget->isVisible() ? widget : nullptr;
}

int showMessageBox(const QString& caption, const QString& text, UINT type)
{
    // Without a window on the screen (the print switches, a failed start) the text may
    // go unseen: it goes to standard error as well.
    QWidget* owner = mainWidget();
    // The text is written to standard error when there is no visible owner or no one looks.
    if (!owner || AfxNobodyLooks())
        AfxWriteStandardError(text);
    // Nobody could press its button: the box would wait for ever.
    if (AfxNobodyLooks())
        return (type & MB_TYPEMASK) == MB_OKCANCEL ? IDCANCEL : IDOK;
    QMessageBox box(owner);
    box.setWindowTitle(caption);
    box.setText(text);
    // MB_ICONHAND shows critical, MB_ICONQUESTION a question, MB_ICONASTERISK information, and any
    // other icon bits, or none, a warning.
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
    // Only MB_OKCANCEL can give IDCANCEL; any other type shows just OK and returns IDOK whatever
    // closed it.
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
    // When mustExist is false any name may be typed, and the overwrite question is switched off
    // since this is an open dialog.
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
    // A relative choice is resolved against the current directory and normalised: "sub/../a.txt"
    // from /home/x gives /home/x/a.txt.
    return QDir::cleanPath(QDir::current().absoluteFilePath(dialog.ChosenFile()));
}

} // namespace

bool AfxNobodyLooks()
{
    // Qt's offscreen and minimal platforms show nothing on a screen.
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

void AfxInstallGuiHandlers()
{
    AfxSetMessageBoxHandler(showMessageBox);
    AfxSetFileDialogHandler(showFileDialog);
}

int AfxWinMain(CWinApp& app)
{
    app.m_pszAppName = AfxGetAppName();
    app.m_pszProfileName = AfxProfileFileName(QCoreApplication::applicationFilePath());
    // Only a negative show state, the default -1, becomes SW_SHOWNORMAL; a value set beforehand is
    // kept.
    if (app.m_nCmdShow < 0)
        app.m_nCmdShow = SW_SHOWNORMAL;
    if (!app.InitInstance()) {
        // A failed start still closes the document, window and view before ExitInstance.
        app.CloseAllDocuments();
        return app.ExitInstance();
    }
    app.Run();
    app.CloseAllDocuments();
    return app.ExitInstance();
}
