#include "platform/core/msgbox.h"

#include "platform/core/strings.h"

#include <QRegularExpression>
#include <cerrno>
#include <cstdio>

namespace {

int writeToStandardError(const QString&, const QString& text, UINT)
{
    AfxWriteStandardError(text);
    return IDOK;
}

MessageBoxHandler& currentHandler()
{
    static MessageBoxHandler handler = writeToStandardError;
    return handler;
}

} // namespace

MessageBoxHandler AfxSetMessageBoxHandler(MessageBoxHandler handler)
{
    auto previous = std::move(currentHandler());
    currentHandler() = handler ? std::move(handler) : MessageBoxHandler(writeToStandardError);
    return previous;
}

int AfxMessageBox(const QString& text, UINT type)
{
    if ((type & MB_ICONMASK) == 0)
        type |= MB_ICONEXCLAMATION;
    return currentHandler()(AfxGetAppName(), text, type);
}

int AfxMessageBox(UINT stringId, UINT type)
{
    return AfxMessageBox(AfxLoadString(stringId), type);
}

QString AfxOneLine(const QString& text)
{
    static const QRegularExpression breaks(QStringLiteral("\\s*\\n+\\s*"));
    return QString(text).replace(breaks, QStringLiteral(" ")).trimmed();
}

QString AfxProgramName()
{
    return QString::fromLocal8Bit(program_invocation_short_name);
}

void AfxWriteStandardError(const QString& text)
{
    std::fprintf(stderr, "%s: %s\n", AfxProgramName().toLocal8Bit().constData(),
                 AfxOneLine(text).toLocal8Bit().constData());
    std::fflush(stderr);
}
