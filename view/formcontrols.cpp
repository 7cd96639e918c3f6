#include "view/formcontrols.h"

#include "platform/gui/view.h"
#include "res/resource.h"

#include <QAction>
#include <QWidget>

void PrepareFormControls(CFormView& form)
{
    if (QWidget* list = form.GetDlgItem(IDC_FILE_LIST)) {
        auto* remove = new QAction(list);
        remove->setShortcut(QKeySequence(Qt::Key_Delete));
        remove->setShortcutContext(Qt::WidgetShortcut);
        QObject::connect(remove, &QAction::triggered, list, [&form] { form.SendCommand(IDC_DEL); });
        list->addAction(remove);
    }
}
