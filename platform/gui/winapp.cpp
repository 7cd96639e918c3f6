/*
 * Implements the application object's document handling, shell commands and shutdown. New and Open
 * go through the one document template. Open first prepares the path and only activates the main
 * frame when that file is already the open document. Exit hides the main window, ends running
 * modal dialogs and queues a close. That close waits until no dialog runs, then closes the
 * document and quits the loop that Run started.
 */
#include "platform/gui/winapp.h"

#include "platform/core/document.h"
#include "platform/core/filedialog.h"
#include "platform/core/openpath.h"
#include "platform/core/strings.h"
#include "platform/gui/frame.h"
#include "platform/gui/wnd.h"
#include "res/resource.h"

#include <QCoreApplication>
#include <QTimer>

namespace {
// The range entry covers all sixteen recent-file ids, while the update handler is registered on
// the first id only.
const CCmdTarget::MessageMapEntry kWinAppEntries[] = {
    OnCommand(ID_APP_EXIT, &CWinApp::OnAppExit),
    OnCommandRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, &CWinApp::OnOpenRecentFile),
    OnUpdateCommandUi(ID_FILE_MRU_FILE1, &CWinApp::OnUpdateRecentFileMenu),
};
} // namespace

const CCmdTarget::MessageMap AfxWinAppMessageMap{&CCmdTarget::messageMap, kWinAppEntries};

CWinApp::CWinApp() = default;

CWinApp::~CWinApp()
{
    // The document's window and view still reach the application while they go.
    m_pDocTemplate.reset();
}

CWinApp* AfxGetApp()
{
    return dynamic_cast<CWinApp*>(AfxGetAppCore());
}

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
        // New counts as a success only when it produced a main window.
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
        // The window stays hidden, m_pCmdInfo exposes the command line only while the print
        // command runs, and false is returned even after printing.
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
    if (AfxModalDepth() > 0) {
        // Polls every 20 ms until the last dialog's loop has returned.
        QTimer::singleShot(20, QCoreApplication::instance(), [app] { closeWhenNoDialogRuns(app); });
        return;
    }
    app->CloseAllDocuments();
    // Dialogs are allowed again before the loop quits, since AfxEndModalDialogs left them refused.
    AfxAllowModalDialogs();
    QCoreApplication::exit(0);
}
} // namespace

int CWinApp::Run()
{
    if (!m_pMainWnd || !QCoreApplication::instance())
        return 0;
    // Marks that a loop exists for closeWhenNoDialogRuns to quit.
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
    // Queued, so the close runs from the event loop after this handler and the code above it on
    // the stack have returned.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [this] { closeWhenNoDialogRuns(this); },
        Qt::QueuedConnection);
}

void CWinApp::CloseAllDocuments()
{
    if (m_pDocTemplate)
        m_pDocTemplate->CloseAllDocuments();
}
