/*
 * Every message box is sent through one replaceable handler kept in a function-local hook, whose
 * default writes the text to standard error. AfxMessageBox adds the exclamation icon when the type
 * has no icon bits, then calls the current handler with the application name as caption.
 * AfxSetMessageBoxHandler swaps the handler and returns the previous one.
 */
#include "platform/core/msgbox.h"

#include "platform/core/hook.h"
#include "platform/core/strings.h"

#include <QRegularExpression>
#include <cerrno>
#include <cstdio>

namespace {

int writeToStandardError(const QString&, const QString& text, UINT)
{
    AfxWriteStandardError(text);
    // The caption and type are ignored, and IDOK tells the caller the box was acknowledged.
    return IDOK;
}

// Without a window, a box's text goes to standard error.
CHook<MessageBoxHandler>& messageBoxHook()
{
    static CHook<MessageBoxHandler> hook(writeToStandardError);
    return hook;
}

} // namespace

MessageBoxHandler AfxSetMessageBoxHandler(MessageBoxHandler handler)
{
    return messageBoxHook().Set(std::move(handler));
}

int AfxMessageBox(const QString& text, UINT type)
{
    if ((type & MB_ICONMASK) == 0)
        type |= MB_ICONEXCLAMATION;
    return messageBoxHook().Get()(AfxGetAppName(), text, type);
}

int AfxMessageBox(UINT stringId, UINT type)
{
    return AfxMessageBox(AfxLoadString(stringId), type);
}

QString AfxOneLine(const QString& text)
{
    // Each run of line breaks and the blanks around it becomes one space, so "Failed.\n\n  Retry?"
    // becomes "Failed. Retry?".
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
