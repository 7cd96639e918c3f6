#pragma once

#include <QFileDialog>

// Qt's own file dialog, made to take a file whose name is not UTF-8: Qt lists and hands
// back such a name decoded lossily, a name that no file has, and refuses it where the
// file must exist. The one file of the folder that Qt shows under that name is taken.
class CByteNameFileDialog : public QFileDialog
{
public:
    using QFileDialog::QFileDialog;

    // The chosen file's full path, its bytes kept (platform/bytetext.h).
    QString ChosenFile() const;

protected:
    void accept() override;

private:
    QString m_chosen;
};
