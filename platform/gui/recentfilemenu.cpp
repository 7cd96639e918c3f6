// The recent files in the File menu: an entry opens its file, the menu shows the list.

#include "platform/core/openpath.h"
#include "platform/core/recentfilelist.h"
#include "platform/core/strings.h"
#include "platform/gui/frame.h"
#include "platform/gui/winapp.h"
#include "res/resource.h"

#include <QAction>
#include <QMenu>

// The command id picks the list index: ID_FILE_MRU_FILE1 + 2 opens entry 2, the third file.
void CWinApp::OnOpenRecentFile(UINT nID)
{
    if (!m_pRecentFileList)
        return;
    const int index = int(nID - ID_FILE_MRU_FILE1);
    // Ids beyond the list's current size are ignored.
    if (index < 0 || index >= m_pRecentFileList->GetSize())
        return;
    const QString path = (*m_pRecentFileList)[index];
    // An entry that fails to open is removed from the list; an empty entry is left alone.
    if (!path.isEmpty() && !OpenDocumentFile(path))
        m_pRecentFileList->Remove(index);
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI)
{
    auto* ui = dynamic_cast<CMenuCmdUI*>(pCmdUI);
    if (!ui || !ui->m_pMenu || !ui->m_pAction) {
        // Without a menu and an action to rebuild, the command is enabled only when the list's
        // first entry has a name.
        pCmdUI->Enable(m_pRecentFileList && !(*m_pRecentFileList)[0].isEmpty());
        return;
    }
    QMenu* menu = ui->m_pMenu;
    QAction* placeholder = ui->m_pAction;
    // Entries after the first come and go with the list.
    for (QAction* action : menu->actions()) {
        // Only actions other than the placeholder whose id lies above ID_FILE_MRU_FILE1 are
        // deleted; items without data read as 0 and stay.
        const UINT id = action->data().toUInt();
        if (action != placeholder && id > ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_FILE16)
            delete action;
    }
    const QString currentDir = AfxGetCurrentDirectory();
    QAction* before = nullptr;
    const QList<QAction*> actions = menu->actions();
    const qsizetype at = actions.indexOf(placeholder);
    // New entries go right after the placeholder, before the item that followed it; a null before
    // appends them when the placeholder is last.
    if (at + 1 < actions.size())
        before = actions[at + 1];

    int shown = 0;
    for (int i = 0; m_pRecentFileList && i < m_pRecentFileList->GetSize(); ++i) {
        QString name;
        // Listing stops at the first entry that has no display name.
        if (!m_pRecentFileList->GetDisplayName(name, i, currentDir))
            break;
        // Doubled ampersands show as one literal '&', and the prefix makes the number the
        // mnemonic: entry 0 reads "&1 name".
        name.replace(QLatin1Char('&'), QStringLiteral("&&"));
        const QString text = QStringLiteral("&%1 ").arg(i + 1) + name;
        // The first entry shown re-uses the placeholder; each later one is a new action that sends
        // its own id through the main frame.
        QAction* action = placeholder;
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
        // With no entries, the placeholder gets back the text kept in its "templateText" property
        // and is disabled.
        placeholder->setText(placeholder->property("templateText").toString());
        placeholder->setEnabled(false);
    }
    pCmdUI->m_bEnableChanged = true;
}
