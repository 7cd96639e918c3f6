#include "platform/core/filedialog.h"

#include <QDir>
#include <QFileInfo>
#include <utility>

namespace {
FileDialogHandler& currentHandler()
{
    static FileDialogHandler handler;
    return handler;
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
    return std::exchange(currentHandler(), std::move(handler));
}

std::optional<QString> AfxRunFileDialog(const FileDialogRequest& request)
{
    // Without a dialog there is nobody to choose: the same as Cancel.
    if (!currentHandler())
        return std::nullopt;
    FileDialogRequest shown = request;
    if (shown.directory.isEmpty())
        shown.directory = lastFolder().isEmpty() ? QDir::currentPath() : lastFolder();
    std::optional<QString> path = currentHandler()(shown);
    if (path)
        lastFolder() = QFileInfo(*path).absolutePath();
    return path;
}
