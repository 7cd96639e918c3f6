/*
 * Creates and shows a main frame window on Qt. LoadFrame takes the style, title, icon, menu and
 * accelerators from one resource id, makes a CFrameWidget as the window, and calls OnCreate, which
 * builds the view from the create context as the central widget. InitialUpdateFrame then updates
 * the view, sets the title and shows the window. The frame becomes the application's main window
 * while none is set, and clears that on failure or destruction.
 */
#include "platform/gui/frame.h"

#include "platform/core/document.h"
#include "platform/core/resources.h"
#include "platform/gui/controlbars.h"
#include "platform/gui/images.h"
#include "platform/gui/keystate.h"
#include "platform/gui/view.h"
#include "platform/gui/winapp.h"
#include "res/resource.h"

#include <QApplication>
#include <QLayout>
#include <QScreen>

const CCmdTarget::MessageMapEntry kFrameEntries[] = {
    OnCommand(ID_VIEW_TOOLBAR, &CFrameWnd::OnBarCheckToolBar),
    OnCommand(ID_VIEW_STATUS_BAR, &CFrameWnd::OnBarCheckStatusBar),
    OnUpdateCommandUi(ID_VIEW_TOOLBAR, &CFrameWnd::OnUpdateControlBarMenu),
    OnUpdateCommandUi(ID_VIEW_STATUS_BAR, &CFrameWnd::OnUpdateControlBarMenu),
};
// Links the frame's entries to CCmdTarget's map as their base.
const CCmdTarget::MessageMap CFrameWnd::messageMap{&CCmdTarget::messageMap, kFrameEntries};

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd()
{
    // The view goes first: its destructor may still use the document and the application.
    m_pView.reset();
    m_bars.clear();
    // The application's main-window pointer is cleared only if it still names this frame.
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this)
        app->m_pMainWnd = nullptr;
}

bool CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // Prefixing puts the document's name before the application's in the title.
    cs.style |= FWS_PREFIXTITLE;
    return true;
}

bool CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CCreateContext* pContext)
{
    CREATESTRUCT cs{dwDefaultStyle};
    if (!PreCreateWindow(cs))
        return false;
    // The style as PreCreateWindow left it decides the window buttons and the title form.
    m_dwStyle = cs.style;

    m_pWidget = new CFrameWidget(*this);
    Attach(m_pWidget);
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (m_dwStyle & WS_SYSMENU)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (m_dwStyle & WS_MINIMIZEBOX)
        flags |= Qt::WindowMinimizeButtonHint;
    if (m_dwStyle & WS_MAXIMIZEBOX)
        flags |= Qt::WindowMaximizeButtonHint;
    m_pWidget->setWindowFlags(flags);

    m_strTitle = AfxLoadString(nIDResource).section(QLatin1Char('\n'), 0, 0);
    m_pWidget->setWindowTitle(m_strTitle);
    m_pWidget->setWindowIcon(AfxLoadIcon(nIDResource));
    if (const MenuTemplate* menu = AfxFindMenu(nIDResource))
        BuildMenu(*menu);
    if (const AcceleratorTable* table = AfxFindAccelerators(nIDResource))
        m_accelerators.assign(table->entries.begin(), table->entries.end());

    // The system's default size; the first initial update fits it to the view.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize available = screen->availableGeometry().size();
        m_pWidget->resize(available.width() * 3 / 4, available.height() * 3 / 4);
    }
    // Installed on the whole application, so the widget sees the events of every object.
    qApp->installEventFilter(m_pWidget);
    m_keyLockWatcher = std::make_unique<CKeyLockWatcher>([this] { OnKeyStateChange(); });

    if (CWinApp* app = AfxGetApp(); app && !app->m_pMainWnd)
        app->m_pMainWnd = this;
    // On failure the earlier steps are undone and the widget pointer is dropped, so the frame's
    // other methods see no window.
    if (OnCreate(pContext) == -1) {
        if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this)
            app->m_pMainWnd = nullptr;
        m_pView.reset();
        m_bars.clear();
        DestroyWindow();
        m_pWidget = nullptr;
        return false;
    }
    return true;
}

int CFrameWnd::OnCreate(CCreateContext* pContext)
{
    // Without a view factory, creation succeeds with no view. A factory that yields nothing, or a
    // view that creates no widget, makes it fail.
    if (!pContext || !pContext->m_pNewViewClass)
        return 0;
    m_pView = pContext->m_pNewViewClass();
    if (!m_pView)
        return -1;
    m_pView->m_pDocument = pContext->m_pCurrentDoc;
    if (CDocument* doc = pContext->m_pCurrentDoc)
        doc->SetTitleHandler([this](const CDocument&) { OnUpdateFrameTitle(); });
    m_pView->m_pFrame = this;
    QWidget* client = m_pView->Create(m_pWidget);
    if (!client)
        return -1;
    // The client passes the focus on to its controls and takes none itself.
    client->setFocusPolicy(Qt::NoFocus);
    m_pWidget->setCentralWidget(client);
    return 0;
}

CDocument* CFrameWnd::GetActiveDocument() const
{
    return m_pView ? m_pView->GetDocument() : nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument*, bool bMakeVisible)
{
    if (m_pView)
        m_pView->OnInitialUpdate();
    OnUpdateFrameTitle();
    if (bMakeVisible) {
        CWinApp* app = AfxGetApp();
        int nCmdShow = -1;
        // The application's show state is used only for the first showing and is then consumed, so
        // later showings pass -1.
        if (m_bFirstShow && app) {
            nCmdShow = app->m_nCmdShow;
            app->m_nCmdShow = -1;
        }
        m_bFirstShow = false;
        ActivateFrame(nCmdShow);
    }
    for (CControlBar* bar : m_bars)
        UpdateCommandItems(bar->CommandActions());
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    if (!m_pWidget)
        return;
    // Hiding and minimizing return without raising. Maximizing and the default raise and activate
    // the window. By default a visible window is shown again only for SW_SHOWNORMAL, so -1 just
    // brings it to the front.
    switch (nCmdShow) {
    case SW_HIDE:
        m_pWidget->hide();
        return;
    case SW_SHOWMINIMIZED:
        m_pWidget->showMinimized();
        return;
    case SW_SHOWMAXIMIZED:
        m_pWidget->showMaximized();
        break;
    default:
        if (m_pWidget->isHidden() || nCmdShow == SW_SHOWNORMAL)
            m_pWidget->show();
        break;
    }
    m_pWidget->raise();
    m_pWidget->activateWindow();
}

void CFrameWnd::OnUpdateFrameTitle()
{
    if (!m_pWidget)
        return;
    CDocument* doc = GetActiveDocument();
    if (!(m_dwStyle & FWS_ADDTOTITLE) || !doc) {
        m_pWidget->setWindowTitle(m_strTitle);
        return;
    }
    const QString docTitle = doc->GetTitle();
    // With a document "Report" and base title "App", this gives "Report - App" when prefixed,
    // otherwise "App - Report".
    m_pWidget->setWindowTitle((m_dwStyle & FWS_PREFIXTITLE)
                                  ? docTitle + QStringLiteral(" - ") + m_strTitle
                                  : m_strTitle + QStringLiteral(" - ") + docTitle);
}

void CFrameWnd::RecalcLayout()
{
    if (m_pWidget && m_pWidget->layout()) {
        m_pWidget->layout()->invalidate();
        m_pWidget->layout()->activate();
    }
}

void CFrameWnd::FitClientTo(QSize size, bool bShrinkOnly)
{
    if (!m_pWidget || !m_pWidget->centralWidget())
        return;
    // The layout is recalculated first so the client's size is current, and again afterwards so it
    // takes the new size.
    RecalcLayout();
    const QSize client = m_pWidget->centralWidget()->size();
    QSize window = m_pWidget->size();
    // Example: a client 800 wide fitted to 640 gives dx 160, so the window loses 160. Fitted to
    // 900 it gives -100, applied only when bShrinkOnly is false.
    const int dx = client.width() - size.width();
    const int dy = client.height() - size.height();
    if (dx > 0 || !bShrinkOnly)
        window.rwidth() -= dx;
    if (dy > 0 || !bShrinkOnly)
        window.rheight() -= dy;
    // With WS_THICKFRAME the window stays resizable; otherwise its size is fixed.
    if (m_dwStyle & WS_THICKFRAME) {
        m_pWidget->resize(window);
    } else {
        m_pWidget->setFixedSize(window);
    }
    RecalcLayout();
}

void CFrameWnd::OnClose()
{
    if (CWinApp* app = AfxGetApp())
        app->OnAppExit();
}

void CFrameWnd::SetMessageText(const QString& text)
{
    m_bPromptShown = !text.isEmpty();
}

void CFrameWnd::SetIdleMessage(const QString& text)
{
    m_strIdleMessage = text;
    // While a command's prompt is shown, the new idle text waits. Otherwise the pane is reset at
    // once through the virtual SetMessageText.
    if (!m_bPromptShown)
        SetMessageText(QString());
}

QString CFrameWnd::GetIdleMessage() const
{
    // Empty idle text falls back to the AFX_IDS_IDLEMESSAGE string.
    return m_strIdleMessage.isEmpty() ? AfxLoadString(AFX_IDS_IDLEMESSAGE) : m_strIdleMessage;
}
