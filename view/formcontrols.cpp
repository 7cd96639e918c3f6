#include "view/formcontrols.h"

#include "platform/core/strings.h"
#include "platform/gui/view.h"
#include "res/resource.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>

namespace {

// Which text of the template names which control, by the place of the template's items
// (the same in both languages): the label before or after it, or the group around it.
struct ControlName
{
    int control;
    int name;        // the item whose text names it
    int description; // the item whose text adds to it, or -1
};

const ControlName kNames[] = {
    {IDC_FILE_LIST, 1, -1},   // "File List"
    {IDC_TARGET_PORT, 2, -1}, // "Target Port"; the printer itself is its tooltip
    {IDC_BLOCK_SIZE, 8, 10},  // "Output Block Size", "KBytes"
};

QString itemText(const QWidget* item)
{
    if (const auto* label = qobject_cast<const QLabel*>(item))
        return label->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(item))
        return group->title().trimmed();
    return {};
}

void nameControls(CFormView& form)
{
    for (const ControlName& entry : kNames) {
        QWidget* control = form.GetDlgItem(entry.control);
        QWidget* name = form.GetTemplateItem(entry.name);
        if (!control || !name)
            continue;
        control->setAccessibleName(itemText(name));
        if (auto* label = qobject_cast<QLabel*>(name))
            label->setBuddy(control);
        if (QWidget* description = form.GetTemplateItem(entry.description)) {
            control->setAccessibleDescription(itemText(description));
            if (auto* label = qobject_cast<QLabel*>(description))
                label->setBuddy(control);
        }
    }
    if (QWidget* progress = form.GetDlgItem(IDC_PROGRESS))
        progress->setAccessibleName(AfxLoadString(IDS_OUTPUT_PROGRESS));
}

} // namespace

void PrepareFormControls(CFormView& form)
{
    if (QWidget* list = form.GetDlgItem(IDC_FILE_LIST)) {
        auto* remove = new QAction(list);
        remove->setShortcut(QKeySequence(Qt::Key_Delete));
        remove->setShortcutContext(Qt::WidgetShortcut);
        QObject::connect(remove, &QAction::triggered, list, [&form] { form.SendCommand(IDC_DEL); });
        list->addAction(remove);
    }
    nameControls(form);
}
