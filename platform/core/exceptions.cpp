/*
 * Turns platform exceptions into user text: ReportError asks the exception for its message and
 * falls back to a loaded string. File errors map errno to a cause whose message id is an offset
 * from AFX_IDP_FILE_NONE, and spooler errors append the spooler's cause.
 */
#include "platform/core/exceptions.h"

#include "platform/core/msgbox.h"
#include "platform/core/strings.h"
#include "res/resource.h"

#include <cerrno>
#include <cstring>

int CException::ReportError(UINT nType, UINT nMessageId) const
{
    QString message;
    // An empty message counts as none; a nMessageId of 0 falls back to the generic
    // no-error-available text.
    if (!GetErrorMessage(message) || message.isEmpty())
        message = AfxLoadString(nMessageId ? nMessageId : AFX_IDP_NO_ERROR_AVAILABLE);
    return AfxMessageBox(message, nType);
}

bool CMemoryException::GetErrorMessage(QString& message) const
{
    message = AfxLoadString(AFX_IDS_MEMORY_EXCEPTION);
    return true;
}

CFileException::CFileException(int cause, int osError, QString fileName)
    : m_cause(cause), m_lOsError(osError), m_strFileName(std::move(fileName))
{}

int CFileException::OsErrorToException(int osError)
{
    // Unlisted errno values map to genericException and 0 maps to none; for example ENOENT gives
    // fileNotFound and EROFS gives accessDenied.
    switch (osError) {
    case 0:
        return none;
    case ENOENT:
    case ENXIO:
    case ENODEV:
        return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return badPath;
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return accessDenied;
    case EBADF:
        return invalidFile;
    case EBUSY:
    case ETXTBSY:
        return sharingViolation;
    case EDEADLK:
    case ENOLCK:
        return lockViolation;
    case ESPIPE:
        return badSeek;
    case EIO:
        return hardIO;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return diskFull;
    default:
        return genericException;
    }
}

void CFileException::ThrowOsError(int osError, const QString& fileName)
{
    throw CFileException(OsErrorToException(osError), osError, fileName);
}

bool CFileException::GetErrorMessage(QString& message) const
{
    // Only causes 1 through endOfFile have texts here; none or an out-of-range cause makes
    // ReportError use its fallback.
    if (m_cause <= none || m_cause > endOfFile)
        return false;
    const QString name =
        m_strFileName.isEmpty() ? AfxLoadString(AFX_IDS_UNNAMED_FILE) : m_strFileName;
    // The message id is AFX_IDP_FILE_NONE plus the cause, so fileNotFound (2) loads
    // AFX_IDP_FILE_NONE + 2; %1 takes the file name.
    message = AfxLoadString(AFX_IDP_FILE_NONE + m_cause).replace(QLatin1String("%1"), name);
    if (const QString cause = GetCause(); !cause.isEmpty())
        message += QStringLiteral("\n\n") + cause;
    return true;
}

QString CFileException::GetCause() const
{
    // CFile::Open reports a held write lock as sharingViolation with EWOULDBLOCK, whose system
    // text would not say that another program is writing the file.
    if (m_cause == sharingViolation && (m_lOsError == EWOULDBLOCK || m_lOsError == EAGAIN))
        return AfxLoadString(IDS_FILE_LOCKED);
    // accessDenied with osError 0 is how CFile::Open marks something that is not a regular file.
    if (m_cause == accessDenied && m_lOsError == 0)
        return AfxLoadString(IDS_NOT_REGULAR_FILE);
    return m_lOsError > 0 ? QString::fromLocal8Bit(std::strerror(m_lOsError)) : QString();
}

bool CSpoolerException::GetErrorMessage(QString& message) const
{
    message = AfxLoadString(m_nMessageId);
    // A message id that loads no text leaves ReportError its fallback.
    if (message.isEmpty())
        return false;
    if (!m_strCause.isEmpty())
        message += QStringLiteral("\n\n") + m_strCause;
    return true;
}
