/*
 * Keeps a password's bytes in a NUL-terminated vector and overwrites them with explicit_bzero
 * before they are released: on Wipe, on destruction, and when a move assignment replaces them. The
 * QString constructor also wipes its temporary UTF-8 copy and the text it was given.
 */
#include "platform/core/secret.h"

#include <cstring>
#include <string.h>

void AfxWipe(void* data, std::size_t size) noexcept
{
    if (data && size)
        ::explicit_bzero(data, size);
}

void AfxWipe(QString& text) noexcept
{
    // A shared buffer would be copied by data() first, leaving the shared one as it was.
    if (text.isDetached())
        AfxWipe(text.data(), std::size_t(text.size()) * sizeof(QChar));
    text.clear();
}

CSecret::CSecret(QString& text)
{
    QByteArray bytes = text.toUtf8();
    // Room for the terminator is reserved up front, so the push_back below never reallocates and
    // leaves no unwiped copy behind.
    m_bytes.reserve(std::size_t(bytes.size()) + 1);
    m_bytes.assign(bytes.constData(), bytes.constData() + bytes.size());
    m_bytes.push_back('\0');
    AfxWipe(bytes.data(), std::size_t(bytes.size()));
    AfxWipe(text);
}

CSecret::CSecret(const char* bytes, std::size_t size)
{
    m_bytes.reserve(size + 1);
    m_bytes.assign(bytes, bytes + size);
    m_bytes.push_back('\0');
}

CSecret::CSecret(CSecret&& other) noexcept : m_bytes(std::move(other.m_bytes))
{
    other.m_bytes.clear();
}

CSecret& CSecret::operator=(CSecret&& other) noexcept
{
    if (this != &other) {
        // Moving into the vector would free the old buffer without wiping it, so it is wiped
        // first.
        Wipe();
        m_bytes = std::move(other.m_bytes);
        other.m_bytes.clear();
    }
    return *this;
}

void CSecret::Wipe() noexcept
{
    AfxWipe(m_bytes.data(), m_bytes.size());
    m_bytes.clear();
}
