/*
 * Picks the resource language from the system locale unless it was set, and looks strings up by
 * identifier through AfxFindStringEntry, decoding their text as UTF-8.
 */
#include "platform/core/strings.h"

#include "res/resource.h"
#include "res/stringtable.h"

#include <QLocale>
#include <optional>

namespace {

std::optional<ResourceLanguage>& languageOverride()
{
    static std::optional<ResourceLanguage> language;
    return language;
}

} // namespace

ResourceLanguage AfxGetResourceLanguage()
{
    auto& language = languageOverride();
    // Decided on the first call only, so a later locale change has no effect, while
    // AfxSetResourceLanguage replaces it at any time.
    if (!language) {
        language = QLocale::system().language() == QLocale::Japanese ? ResourceLanguage::Japanese
                                                                     : ResourceLanguage::English;
    }
    return *language;
}

void AfxSetResourceLanguage(ResourceLanguage language)
{
    languageOverride() = language;
}

// In resources.cpp, with the other lookups.
const StringTableEntry* AfxFindStringEntry(UINT id);

QString AfxLoadString(UINT id)
{
    const auto* entry = AfxFindStringEntry(id);
    // An unknown identifier gives a null QString.
    return entry ? QString::fromUtf8(entry->text) : QString();
}

bool AfxHasString(UINT id)
{
    return AfxFindStringEntry(id) != nullptr;
}

QString AfxGetAppName()
{
    return AfxLoadString(AFX_IDS_APP_TITLE);
}
