// The menu bar, built from the menu resource.

#include "platform/core/strings.h"
#include "platform/gui/frame.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

// The item list is flat. Popups and the MF_END flag give it its nesting.
void CFrameWnd::BuildMenu(const MenuTemplate& menu)
{
    QMenuBar* bar = m_pWidget->menuBar();
    // This is the one cursor into the list. Every level shares it through the reference capture,
    // so a nested call uses up its popup's children and its caller goes on after them.
    std::size_t index = 0;
    const auto items = menu.items;
    // Adds items to parent until one is flagged MF_END, and recurses for each popup. Example: File
    // (popup), Open, Exit (END), Help (popup, END), About (END) puts Open and Exit under File and
    // About under Help, and Help's END also ends the bar.
    std::function<void(QWidget*)> level = [&](QWidget* parent) {
        while (index < items.size()) {
            const MenuItemTemplate& item = items[index++];
            const QString text = QString::fromUtf8(item.text ? item.text : "");
            // Only popups go on the bar itself. A command or separator whose parent is the bar
            // fails the QMenu cast below and is dropped.
            if (item.flags & MF_POPUP) {
                auto* popup = new QMenu(text, parent);
                if (auto* menuBar = qobject_cast<QMenuBar*>(parent))
                    menuBar->addMenu(popup);
                else
                    static_cast<QMenu*>(parent)->addMenu(popup);
                // Each time the popup is about to open, its actions are handed to
                // UpdateCommandItems.
                QObject::connect(popup, &QMenu::aboutToShow, popup,
                                 [this, popup] { UpdateCommandItems(popup->actions()); });
                level(popup);
            } else if (auto* popup = qobject_cast<QMenu*>(parent)) {
                if (item.flags & MF_SEPARATOR) {
                    popup->addSeparator();
                } else {
                    QAction* action = popup->addAction(text);
                    action->setData(item.id);
                    action->setProperty("templateText", text);
                    // The status tip is the first line of the command's string resource.
                    action->setStatusTip(AfxLoadString(item.id).section(QLatin1Char('\n'), 0, 0));
                    action->setEnabled(!(item.flags & MF_GRAYED));
                    QObject::connect(action, &QAction::triggered, popup,
                                     [this, action] { OnCommand(action->data().toUInt()); });
                }
            }
            // MF_END closes the current level, also right after a popup whose own children were
            // just read.
            if (item.flags & MF_END)
                return;
        }
    };
    level(bar);
}
