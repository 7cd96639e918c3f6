// The profile functions of the application object: one INI file, read or written anew
// by every call, so the file always holds what the last call left there.

#include "platform/core/bytetext.h"
#include "platform/core/inifile.h"
#include "platform/core/profilefile.h"
#include "platform/core/recentfilelist.h"
#include "platform/core/winappcore.h"

#include "settings/settings.h"

#include <algorithm>

namespace {

// Texts arrive through a 4096-character buffer.
constexpr qsizetype kMaxProfileText = 4095;
// No character takes more than three bytes of a value: what lies beyond these never
// reaches the buffer, however long the value.
constexpr qsizetype kMaxProfileTextBytes = 3 * kMaxProfileText + 3;

QString cutToBuffer(QString text)
{
    if (text.size() <= kMaxProfileText)
        return text;
    qsizetype n = kMaxProfileText;
    if (text[n - 1].isHighSurrogate()) // never split a character in two
        --n;
    text.truncate(n);
    return text;
}

using RawcastSettings::kPreviewPages;
using RawcastSettings::kRecentFile;

constexpr UINT kMaxMRU = 16; // the menu has commands for 16 entries

// The profile's text, read anew by every call into memory that stays for the next:
// empty when there is no file, nothing when it cannot be used.
std::optional<QByteArrayView> readProfile(const QString& path)
{
    static CProfileFile file;
    switch (file.Read(AfxBytesFromText(path))) {
    case CProfileFile::State::Missing:
        return QByteArrayView();
    case CProfileFile::State::Regular:
        return file.Text();
    case CProfileFile::State::Unusable:
        break;
    }
    return std::nullopt;
}

QString profileText(const std::optional<QByteArrayView>& value, const QString& defaultValue)
{
    if (!value)
        return cutToBuffer(defaultValue);
    return cutToBuffer(
        AfxTextFromBytes(value->first(std::min(value->size(), kMaxProfileTextBytes))));
}

// Writes the edit of the text, unless it changes nothing: a missing file stays missing.
bool writeProfile(const QString& path, QByteArrayView text, const Ini::Edit& edit)
{
    if (edit.ChangesNothing(text))
        return true;
    return CProfileFile::Write(AfxBytesFromText(path), edit.Pieces(text));
}

} // namespace

UINT CWinAppCore::GetProfileInt(const QString& section, const QString& entry, int nDefault)
{
    const auto text = readProfile(m_pszProfileName);
    if (!text)
        return UINT(nDefault);
    const auto value = Ini::FindValue(*text, AfxBytesFromText(section), AfxBytesFromText(entry));
    return value ? Ini::ParseInt(*value, UINT(nDefault)) : UINT(nDefault);
}

QString CWinAppCore::GetProfileString(const QString& section, const QString& entry,
                                      const QString& defaultValue)
{
    const auto text = readProfile(m_pszProfileName);
    if (!text)
        return cutToBuffer(defaultValue);
    return profileText(Ini::FindValue(*text, AfxBytesFromText(section), AfxBytesFromText(entry)),
                       defaultValue);
}

QStringList CWinAppCore::GetProfileStrings(const QString& section, const QStringList& entries)
{
    std::vector<QByteArray> keys;
    for (const QString& entry : entries)
        keys.push_back(AfxBytesFromText(entry));
    const auto text = readProfile(m_pszProfileName);
    const auto values = text ? Ini::FindValues(*text, AfxBytesFromText(section), keys)
                             : std::vector<std::optional<QByteArrayView>>(keys.size());
    QStringList texts;
    for (const auto& value : values)
        texts.append(profileText(value, QString()));
    return texts;
}

bool CWinAppCore::WriteProfileInt(const QString& section, const QString& entry, int value)
{
    return WriteProfileString(section, entry, QString::number(value));
}

bool CWinAppCore::WriteProfileString(const QString& section, const QString* entry,
                                     const QString& value)
{
    const auto text = readProfile(m_pszProfileName);
    if (!text)
        return false; // never replace a file we could not read
    const QByteArray sectionName = AfxBytesFromText(section);
    if (!entry)
        return writeProfile(m_pszProfileName, *text, Ini::DeleteSectionEdit(*text, sectionName));
    const std::optional<Ini::Edit> edit =
        Ini::SetValueEdit(*text, sectionName, AfxBytesFromText(*entry), AfxBytesFromText(value));
    return edit && writeProfile(m_pszProfileName, *text, *edit);
}

bool CWinAppCore::WriteProfileSection(const QString& section, const ProfileEntries& entries)
{
    const auto text = readProfile(m_pszProfileName);
    if (!text)
        return false;
    Ini::Entries bytes;
    for (const auto& [key, value] : entries)
        bytes.emplace_back(AfxBytesFromText(key), AfxBytesFromText(value));
    return writeProfile(m_pszProfileName, *text,
                        Ini::ReplaceSectionEdit(*text, AfxBytesFromText(section), bytes));
}

void CWinAppCore::LoadStdProfileSettings(UINT nMaxMRU)
{
    nMaxMRU = std::min(nMaxMRU, kMaxMRU);
    if (nMaxMRU != 0) {
        m_pRecentFileList = std::make_unique<CRecentFileList>(kRecentFile.Section(),
                                                              kRecentFile.Entry(), int(nMaxMRU));
        m_pRecentFileList->ReadList(*this);
    }
    m_nNumPreviewPages =
        GetProfileInt(kPreviewPages.Section(), kPreviewPages.Entry(), kPreviewPages.defaultValue);
}

void CWinAppCore::SaveStdProfileSettings()
{
    if (m_pRecentFileList)
        m_pRecentFileList->WriteList(*this);
    if (m_nNumPreviewPages != 0)
        WriteProfileInt(kPreviewPages.Section(), kPreviewPages.Entry(), int(m_nNumPreviewPages));
}

void CWinAppCore::AddToRecentFileList(const QString& pathName)
{
    if (m_pRecentFileList)
        m_pRecentFileList->Add(pathName);
}

int CWinAppCore::ExitInstance()
{
    SaveStdProfileSettings();
    return 0;
}
