#include "platform/gui/bytenamefiledialog.h"

#include "platform/core/openpath.h"

QString CByteNameFileDialog::ChosenFile() const
{
    if (!m_chosen.isEmpty())
        return m_chosen;
    const QStringList files = selectedFiles();
    return files.isEmpty() ? QString() : AfxFindReadablePath(files.first());
}

void CByteNameFileDialog::accept()
{
    const QStringList files = selectedFiles();
    if (files.size() == 1) {
        const QString found = AfxFindReadablePath(files.first());
        if (found != files.first()) {
            // Qt's own check would not find the file under the name typed.
            m_chosen = found;
            QDialog::accept();
            return;
        }
    }
    QFileDialog::accept();
}
