#pragma once

#include "platform/core/afxtypes.h"

#include <QByteArray>
#include <QByteArrayView>
#include <optional>
#include <utility>
#include <vector>

// INI text edited line by line: a write changes only the lines it must, so comments,
// blank lines, lines of no known form and the order of everything else stay as they
// were. Section and key names match without regard to ASCII letter case, with blanks
// around them ignored; the first matching section and key count. A value is the rest
// of its line after the first '=', exactly as it stands: no trimming, quoting or
// escaping, so every storable text reads back as it was written.
//
// Every operation is one pass over the text that keeps nothing per line, and a change
// is an Edit of the old text, so that a large file is read and rewritten without a
// second copy of it in memory.
namespace Ini {

// A new text made of ranges of an old one with new bytes between them.
class Edit
{
public:
    void Keep(qsizetype begin, qsizetype end); // a range of the old text, appended
    void Add(const QByteArray& bytes);         // new bytes, appended

    // The new text's pieces, in order; they point into the old text and into this edit.
    std::vector<QByteArrayView> Pieces(QByteArrayView old) const;
    QByteArray Apply(QByteArrayView old) const;
    bool ChangesNothing(QByteArrayView old) const;

private:
    struct Part
    {
        qsizetype begin = 0; // of the old text, when bytes is null
        qsizetype end = 0;
        QByteArray bytes;
    };
    std::vector<Part> m_parts;
};

// The value as it stands in the text.
std::optional<QByteArrayView> FindValue(QByteArrayView text, QByteArrayView section,
                                        QByteArrayView key);
// The values of several keys of one section, in one pass; each as FindValue finds it.
std::vector<std::optional<QByteArrayView>> FindValues(QByteArrayView text, QByteArrayView section,
                                                      const std::vector<QByteArray>& keys);

// Sets the key, adding the section at the end and the key after the section's last key
// when missing. Nothing when the names or the value cannot be stored on one line (line
// breaks, NUL, a ']' in a section or '=' in a key name).
std::optional<Edit> SetValueEdit(QByteArrayView text, const QByteArray& section,
                                 const QByteArray& key, const QByteArray& value);

// Removes every occurrence of the section with its keys; comment lines inside stay.
Edit DeleteSectionEdit(QByteArrayView text, QByteArrayView section);

// The section deleted, then each entry set in turn, in one pass: the same text as
// DeleteSectionEdit followed by SetValueEdit for every entry (entries that cannot be
// stored are passed over). The keys must differ from one another.
using Entries = std::vector<std::pair<QByteArray, QByteArray>>;
Edit ReplaceSectionEdit(QByteArrayView text, const QByteArray& section, const Entries& entries);

// The same edits made on a text in memory; SetValue leaves it unchanged and returns false
// when it cannot store the value.
bool SetValue(QByteArray& text, const QByteArray& section, const QByteArray& key,
              const QByteArray& value);
void DeleteSection(QByteArray& text, const QByteArray& section);

bool IsStorableSection(QByteArrayView name);
bool IsStorableKey(QByteArrayView name);
bool IsStorableValue(QByteArrayView value);

// An integer value: optional blanks and sign, then the leading decimal digits. A value
// without digits, or one outside the range of a 32-bit integer, yields the default.
UINT ParseInt(QByteArrayView value, UINT nDefault);

} // namespace Ini
