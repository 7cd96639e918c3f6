// The frame's top-level window: its events, the keys it translates before the focused
// control sees them, and the files dropped on it.

#include "platform/core/bytetext.h"
#include "platform/gui/frame.h"
#include "platform/gui/winapp.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QStatusTipEvent>

CFrameWidget::CFrameWidget(CFrameWnd& frame) : m_frame(frame)
{
    setObjectName(QStringLiteral("mainFrame"));
}

bool CFrameWidget::event(QEvent* event)
{
    if (event->type() == QEvent::StatusTip) {
        m_frame.SetMessageText(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    if (event->type() == QEvent::WindowActivate)
        m_frame.OnKeyStateChange();
    return QMainWindow::event(event);
}

void CFrameWidget::closeEvent(QCloseEvent* event)
{
    // The frame goes with its document, after this event is over.
    event->ignore();
    m_frame.OnClose();
}

namespace {
// The local files of a drop. The URIs' escapes are decoded to bytes here: QUrl would
// read them as UTF-8 and lose every byte of a name that is not.
QStringList localFiles(const QMimeData* data)
{
    QStringList paths;
    for (const QByteArray& line : data->data(QStringLiteral("text/uri-list")).split('\n')) {
        const QByteArray uri = line.trimmed();
        if (!uri.startsWith("file:"))
            continue; // also a comment line
        QByteArray path = uri.mid(5);
        if (path.startsWith("//")) {
            const qsizetype slash = path.indexOf('/', 2);
            const QByteArray host = path.mid(2, slash < 0 ? -1 : slash - 2);
            if (slash < 0 || !(host.isEmpty() || host == "localhost"))
                continue; // another machine's file
            path = path.mid(slash);
        }
        paths << AfxTextFromBytes(QByteArray::fromPercentEncoding(path));
    }
    return paths;
}
} // namespace

void CFrameWidget::dragEnterEvent(QDragEnterEvent* event)
{
    if (acceptDrops() && !localFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void CFrameWidget::dropEvent(QDropEvent* event)
{
    const QStringList paths = localFiles(event->mimeData());
    if (!acceptDrops() || paths.isEmpty())
        return;
    event->acceptProposedAction();
    m_frame.OnDropFiles(paths);
}

bool CFrameWidget::filterFileDrop(QWidget* target, QEvent* event)
{
    // Files dropped anywhere on the window are the window's, also over a control that
    // takes drops of its own (the edit box would take the names as text).
    if (target == this || target->window() != this || !acceptDrops())
        return false;
    auto* drop = static_cast<QDropEvent*>(event);
    if (localFiles(drop->mimeData()).isEmpty())
        return false;
    if (event->type() == QEvent::Drop)
        dropEvent(drop);
    else
        drop->acceptProposedAction();
    return true;
}

bool CFrameWidget::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop) {
        auto* widget = qobject_cast<QWidget*>(watched);
        return (widget && filterFileDrop(widget, event)) ||
               QMainWindow::eventFilter(watched, event);
    }
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride && type != QEvent::KeyRelease)
        return QMainWindow::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this || QApplication::activeModalWidget() ||
        QApplication::activePopupWidget())
        return QMainWindow::eventFilter(watched, event);
    if (type == QEvent::KeyRelease) {
        m_frame.OnKeyStateChange();
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    const UINT command = m_frame.AcceleratorCommand(*key);
    if (command == 0) {
        if (type == QEvent::KeyPress)
            m_frame.OnKeyStateChange();
        return QMainWindow::eventFilter(watched, event);
    }
    // Translated before the focused control sees the key, even when nothing handles it.
    event->accept();
    if (type == QEvent::KeyPress)
        m_frame.OnCommand(command);
    return true;
}

void CFrameWnd::DragAcceptFiles(bool bAccept)
{
    m_bAcceptFiles = bAccept;
    if (m_pWidget)
        m_pWidget->setAcceptDrops(bAccept);
}

void CFrameWnd::OnDropFiles(const QStringList& paths)
{
    if (m_pWidget)
        m_pWidget->activateWindow();
    CWinApp* app = AfxGetApp();
    for (const QString& path : paths) {
        if (app)
            app->OpenDocumentFile(path);
    }
}
