#pragma once

#include <QString>
#include <functional>
#include <optional>

// The file-open dialog seam: the GUI installs a real dialog, tests an answer.
struct FileDialogRequest
{
    QString title;          // empty: the platform's default title
    QString filterName;     // e.g. "All Files (*.*)"; empty: all files, unnamed
    bool mustExist = false; // only existing files are accepted
    QString directory;      // where it starts; AfxRunFileDialog fills it in
};

// The chosen full path, or nothing on Cancel.
using FileDialogHandler = std::function<std::optional<QString>(const FileDialogRequest&)>;

FileDialogHandler AfxSetFileDialogHandler(FileDialogHandler handler);

// Every file dialog of a run starts in the folder of the last file chosen in any of them
// (as the Windows dialog did through the current directory), the first in the current
// directory. Hands back the folder it replaces; empty means none chosen yet.
QString AfxSetFileDialogFolder(QString folder);
std::optional<QString> AfxRunFileDialog(const FileDialogRequest& request);
