/*
 * Runs the file-open dialog through a replaceable handler and remembers, across all dialogs, the
 * folder of the last chosen file so that the next dialog starts there.
 */
#include "platform/core/filedialog.h"

#include "platform/core/hook.h"

#include <QDir>
#include <QFileInfo>
#include <utility>

namespace {
CHook<FileDialogHandler>& fileDialogHook()
{
    static CHook<FileDialogHandler> hook;
    return hook;
}

QString& lastFolder()
{
    static QString folder;
    return folder;
}
} // namespace

QString AfxSetFileDialogFolder(QString folder)
{
    return std::exchange(lastFolder(), std::move(folder));
}

FileDialogHandler AfxSetFileDialogHandler(FileDialogHandler handler)
{
    return fileDialogHook().Set(std::move(handler));
}

std::optional<QString> AfxRunFileDialog(const FileDialogRequest& request)
{
    // Without a dialog there is nobody to choose: the same as Cancel.
    const FileDialogHandler& handler = fileDialogHook().Get();
    if (!handler)
        return std::nullopt;
    FileDialogRequest shown = request;
    // A caller's own directory wins; otherwise the last folder, or the current directory before
    // any file was chosen.
    if (shown.directory.isEmpty())
        shown.directory = lastFolder().isEmpty() ? QDir::currentPath() : lastFolder();
    std::optional<QString> path = handler(shown);
    // Only a chosen path moves the remembered folder; Cancel keeps it.
    if (path)
        lastFolder() = QFileInfo(*path).absolutePath();
    return path;
}
