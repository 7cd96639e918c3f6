#pragma once

#include <QString>
#include <vector>

// A password on its way to the print server: its bytes are wiped when it goes, and it
// is never copied.
class CSecret
{
public:
    CSecret() = default;
    // Takes the text's UTF-8 bytes and wipes the text's own buffer where it is the only
    // holder of it.
    explicit CSecret(QString& text);
    CSecret(const char* bytes, std::size_t size);
    ~CSecret() { Wipe(); }
    CSecret(CSecret&& other) noexcept;
    CSecret& operator=(CSecret&& other) noexcept;
    CSecret(const CSecret&) = delete;
    CSecret& operator=(const CSecret&) = delete;

    // NUL-terminated; "" when empty.
    const char* c_str() const { return m_bytes.empty() ? "" : m_bytes.data(); }
    bool IsEmpty() const { return m_bytes.size() <= 1; }
    void Wipe() noexcept;

private:
    std::vector<char> m_bytes;
};

// Overwrites memory in a way the compiler keeps.
void AfxWipe(void* data, std::size_t size) noexcept;
void AfxWipe(QString& text) noexcept;
