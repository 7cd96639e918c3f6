/*
 * Runs the whole application for GUI tests. It makes one offscreen QApplication per process, a
 * CRawcastApp with its profile in the fixture's temporary folder, and a recording spooler whose
 * default printer is a raw socket queue. File, modal and print dialogs are answered from the
 * test's queued answers or callbacks, and each request is recorded. Start builds a fresh
 * application object and runs InitInstance; Exit closes documents and then runs ExitInstance;
 * TearDown calls Exit only for a program that was started and not yet exited. The helpers reach
 * frame, active view, document and form items through one another.
 */
#include "support/app_fixture.h"

#include "platform/core/filedialog.h"
#include "platform/core/recentfilelist.h"
#include "platform/core/strings.h"

#include <QApplication>
#include <QFile>

void EnsureGuiApplication()
{
    if (QCoreApplication::instance())
        return;
    // A platform already chosen in the environment is kept, so the tests can also run on a real
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // These are static because QApplication keeps using argc and argv for as long as it exists.
    static int argc = 1;
    static char name[] = "rawcast";
    static char* argv[] = {name, nullptr};
    // Never destroyed: Qt's own statics may go first at exit.
    new QApplication(argc, argv);
}

void AppFixture::SetUp()
{
    EnsureGuiApplication();
    AfxSetResourceLanguage(ResourceLanguage::English);
    m_profile = m_dir.filePath(QStringLiteral("rawcast.INI"));
    PrinterInfo raw =
        CupsDestination(QStringLiteral("raw"), QStringLiteral("socket://127.0.0.1:9100"));
    raw.isDefault = true;
    m_spooler.defaultPrinter = raw;
    m_spoolerScope = std::make_unique<ScopedSpooler>(m_spooler);

    AfxSetFileDialogFolder(QString()); // a new run: no folder chosen yet
    // Each request is recorded, then answered with the next queued answer. An empty queue answers
    // Cancel.
    AfxSetFileDialogHandler([this](const FileDialogRequest& request) -> std::optional<QString> {
        m_fileRequests.push_back(request);
        if (m_fileAnswers.empty())
            return std::nullopt;
        auto answer = m_fileAnswers.front();
        m_fileAnswers.pop_front();
        return answer;
    });
    AfxSetModalDialogHandler([this](QDialog& dialog) {
        m_modalTitles.push_back(dialog.windowTitle());
        // Without a test callback, every modal dialog is rejected.
        return m_modal ? m_modal(dialog) : int(QDialog::Rejected);
    });
    AfxSetPrintDialogHandler([this](PRINTDLG& pd) {
        ++m_printDialogRuns;
        // Without a test callback, every print dialog is cancelled.
        return m_printDialog ? m_printDialog(pd) : IDCANCEL;
    });
}

void AppFixture::TearDown()
{
    if (m_started && !m_exited)
        Exit();
    m_app.reset();
    AfxSetFileDialogHandler({});
    AfxSetModalDialogHandler({});
    AfxSetPrintDialogHandler({});
    m_spoolerScope.reset();
}

bool AppFixture::Start(const QStringList& arguments)
{
    // One application object at a time: a test may start the program again.
    m_app.reset();
    // The flag is cleared so that TearDown also exits a program started again after an earlier
    // Exit.
    m_exited = false;
    m_app = std::make_unique<CRawcastApp>();
    m_app->m_pszAppName = AfxGetAppName();
    m_app->m_pszProfileName = m_profile;
    m_app->m_nCmdShow = m_nCmdShow;
    m_app->m_arguments = arguments;
    m_started = true;
    return m_app->InitInstance();
}

int AppFixture::Exit()
{
    // The flag is set first, so TearDown never runs the exit steps a second time.
    m_exited = true;
    m_app->CloseAllDocuments();
    return m_app->ExitInstance();
}

CMainFrame* AppFixture::Frame() const
{
    return m_app ? dynamic_cast<CMainFrame*>(m_app->m_pMainWnd) : nullptr;
}

CRawcastView* AppFixture::View() const
{
    CMainFrame* frame = Frame();
    return frame ? dynamic_cast<CRawcastView*>(frame->GetActiveView()) : nullptr;
}

CRawcastDoc* AppFixture::Doc() const
{
    CRawcastView* view = View();
    return view ? view->GetDocument() : nullptr;
}

QWidget* AppFixture::Item(int id) const
{
    CRawcastView* view = View();
    return view ? view->GetDlgItem(id) : nullptr;
}

QStringList AppFixture::Entries() const
{
    QStringList entries;
    for (int i = 0; i < View()->m_list.GetCount(); ++i)
        entries << View()->m_list.GetText(i);
    return entries;
}

QStringList AppFixture::RecentFiles() const
{
    QStringList files;
    // Empty slots are skipped, so the list holds only the paths actually stored.
    for (int i = 0; i < m_app->m_pRecentFileList->GetSize(); ++i) {
        if (!(*m_app->m_pRecentFileList)[i].isEmpty())
            files << (*m_app->m_pRecentFileList)[i];
    }
    return files;
}

QString AppFixture::StatusText() const
{
    return Frame()->m_wndStatusBar.GetPaneText(0);
}

QString AppFixture::ProfileText() const
{
    QFile file(m_profile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The bytes are decoded as UTF-8, so a missing or unreadable profile gives an empty string.
    return QString::fromUtf8(file.readAll());
}

void AppFixture::WriteProfile(const QByteArray& text) const
{
    QFile file(m_profile);
    // An open or write failure is not reported here.
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
}

void AppFixture::Command(UINT id)
{
    Frame()->OnCommand(id);
}
