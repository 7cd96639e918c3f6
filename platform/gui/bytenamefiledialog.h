#pragma once

#include <QFileDialog>

// Qt's own file dialog, made to take a file whose name is not UTF-8. Qt lists no such
// file and would refuse its name; typed as the program shows it (\xFF for each such
// byte), the name is taken for the file it stands for.
class CByteNameFileDialog : public QFileDialog
{
public:
    using QFileDialog::QFileDialog;

    // The chosen file's full path, its bytes kept (platform/core/bytetext.h).
    QString ChosenFile() const;

protected:
    void accept() override;

private:
    QString m_chosen;
};
