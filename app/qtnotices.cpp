#include "app/qtnotices.h"

#include <QString>
#include <QtGlobal>

namespace {

QtMessageHandler& previousHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

// Qt falls back to a folder of its own, which is all the program needs.
bool isRuntimeDirNotice(QtMsgType type, const QString& message)
{
    return type == QtWarningMsg &&
           message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"));
}

void filter(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (isRuntimeDirNotice(type, message))
        return;
    if (QtMessageHandler previous = previousHandler())
        previous(type, context, message);
}

} // namespace

void AfxQuietQtNotices()
{
    if (!previousHandler())
        previousHandler() = qInstallMessageHandler(filter);
}
