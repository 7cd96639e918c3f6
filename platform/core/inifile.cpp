#include "platform/core/inifile.h"

#include <cstring>

namespace Ini {
namespace {

enum class Kind
{
    Blank,
    Comment,
    Section,
    MaybeKey, // a key line or a line of no known form: ParseKey tells
    Other
};

// One line of the text; offsets into it. contentEnd stops before the line ending.
struct Line
{
    qsizetype begin = 0;
    qsizetype contentEnd = 0;
    qsizetype next = 0;
    Kind kind = Kind::Other;
    QByteArrayView name;      // section or key name, blanks trimmed
    qsizetype valueBegin = 0; // for keys: just after the '='
};

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

QByteArrayView trimmed(QByteArrayView v)
{
    while (!v.isEmpty() && isBlank(v.front()))
        v = v.sliced(1);
    while (!v.isEmpty() && isBlank(v.back()))
        v.chop(1);
    return v;
}

char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool sameName(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    }
    return true;
}

// The text's lines one after another; nothing is kept of the lines already passed.
class LineReader
{
public:
    explicit LineReader(QByteArrayView text, qsizetype from = 0) : m_text(text), m_pos(from) {}

    bool Next(Line& line)
    {
        if (m_pos >= m_text.size())
            return false;
        readLineAt(m_pos, line);
        m_pos = line.next;
        return true;
    }

    // Goes on to the next section header. Only the lines with a '[' are looked at, so
    // that large stretches between sections are passed over at the speed of memchr.
    bool NextSection(Line& line)
    {
        const qsizetype size = m_text.size();
        const char* data = m_text.data();
        for (qsizetype from = m_pos; from < size;) {
            const void* found = std::memchr(data + from, '[', std::size_t(size - from));
            if (!found)
                break;
            const qsizetype at = static_cast<const char*>(found) - data;
            qsizetype begin = at;
            while (begin > m_pos && isBlank(data[begin - 1]))
                --begin;
            if (begin == m_pos || data[begin - 1] == '\n') {
                readLineAt(begin, line);
                if (line.kind == Kind::Section) {
                    m_pos = line.next;
                    return true;
                }
                from = line.next;
                continue;
            }
            // No other '[' of this line begins it either.
            const void* nl = std::memchr(data + at, '\n', std::size_t(size - at));
            from = nl ? static_cast<const char*>(nl) - data + 1 : size;
        }
        m_pos = size;
        return false;
    }

    // Whether the line is a key line; its name and value are found here, and only for
    // the lines that need them: most lines of a large file are only passed over.
    bool ParseKey(Line& line) const
    {
        if (line.kind != Kind::MaybeKey)
            return false;
        const QByteArrayView content = m_text.sliced(line.begin, line.contentEnd - line.begin);
        const qsizetype eq = content.indexOf('=');
        const QByteArrayView key = eq < 0 ? QByteArrayView() : trimmed(content.first(eq));
        if (key.isEmpty()) {
            line.kind = Kind::Other;
            return false;
        }
        line.name = key;
        line.valueBegin = line.begin + eq + 1;
        return true;
    }

private:
    void readLineAt(qsizetype begin, Line& line) const
    {
        const qsizetype size = m_text.size();
        line = Line();
        line.begin = begin;
        const void* nl = std::memchr(m_text.data() + begin, '\n', std::size_t(size - begin));
        const qsizetype at = nl ? static_cast<const char*>(nl) - m_text.data() : size;
        line.contentEnd = at;
        line.next = nl ? at + 1 : size;
        // A CR before the LF, or at the very end, is line ending too: a value never
        // changes when a line is added after it.
        if (line.contentEnd > begin && m_text[line.contentEnd - 1] == '\r')
            --line.contentEnd;
        classify(line);
    }

    // The kind from the first character that is not blank; a section's name at once.
    void classify(Line& line) const
    {
        qsizetype first = line.begin;
        while (first < line.contentEnd && isBlank(m_text[first]))
            ++first;
        if (first == line.contentEnd) {
            line.kind = Kind::Blank;
            return;
        }
        const char c = m_text[first];
        if (c == ';') {
            line.kind = Kind::Comment;
        } else if (c == '[') {
            const QByteArrayView body = m_text.sliced(first, line.contentEnd - first);
            const qsizetype close = body.indexOf(']');
            if (close > 0) {
                line.kind = Kind::Section;
                line.name = trimmed(body.sliced(1, close - 1));
            }
        } else {
            line.kind = Kind::MaybeKey;
        }
    }

    QByteArrayView m_text;
    qsizetype m_pos = 0;
};

// The line ending of a text whose first LF is at nl (or that has none): the file's own,
// so that added lines match the rest.
QByteArray lineEndingAt(QByteArrayView text, qsizetype nl)
{
    return (nl > 0 && text[nl - 1] == '\r') ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
}

QByteArray lineEnding(QByteArrayView text)
{
    return lineEndingAt(text, text.indexOf('\n'));
}

// What finishes the text's last line before a line is added after it: nothing when it
// is finished, else the rest of a line ending, so that a CR already there stays line
// ending and never becomes part of the value before it.
QByteArray unfinishedLineEnding(char last, bool empty, const QByteArray& nl)
{
    if (empty || last == '\n')
        return QByteArray();
    return last == '\r' ? QByteArrayLiteral("\n") : nl;
}

bool hasLineBreakOrNul(QByteArrayView s)
{
    return s.contains('\n') || s.contains('\r') || s.contains('\0');
}

bool isStorableName(QByteArrayView name)
{
    return !name.isEmpty() && !hasLineBreakOrNul(name) && trimmed(name) == name;
}

QByteArray sectionLine(const QByteArray& section)
{
    return '[' + section + ']';
}

QByteArray entryLine(const QByteArray& key, const QByteArray& value)
{
    return key + '=' + value;
}

// What SetValue adds at the end of a text in which the section does not occur.
QByteArray appendedSection(char last, bool empty, Kind lastKind, const QByteArray& nl,
                           const QByteArray& section, const QByteArray& entry)
{
    QByteArray added;
    if (!empty) {
        added += unfinishedLineEnding(last, empty, nl);
        if (lastKind != Kind::Blank)
            added += nl; // a blank line between sections
    }
    added += sectionLine(section) + nl + entry + nl;
    return added;
}

} // namespace

void Edit::Keep(qsizetype begin, qsizetype end)
{
    if (begin >= end)
        return;
    if (!m_parts.empty() && m_parts.back().bytes.isNull() && m_parts.back().end == begin) {
        m_parts.back().end = end;
        return;
    }
    m_parts.push_back(Part{begin, end, QByteArray()});
}

void Edit::Add(const QByteArray& bytes)
{
    if (!bytes.isEmpty())
        m_parts.push_back(Part{0, 0, bytes});
}

std::vector<QByteArrayView> Edit::Pieces(QByteArrayView old) const
{
    std::vector<QByteArrayView> pieces;
    pieces.reserve(m_parts.size());
    for (const Part& part : m_parts) {
        pieces.push_back(part.bytes.isNull() ? old.sliced(part.begin, part.end - part.begin)
                                             : QByteArrayView(part.bytes));
    }
    return pieces;
}

QByteArray Edit::Apply(QByteArrayView old) const
{
    QByteArray text;
    for (const QByteArrayView piece : Pieces(old))
        text += piece;
    return text;
}

bool Edit::ChangesNothing(QByteArrayView old) const
{
    qsizetype at = 0;
    for (const QByteArrayView piece : Pieces(old)) {
        if (piece.size() > old.size() - at)
            return false;
        // A kept range in its old place needs no comparison.
        if (piece.data() != old.data() + at && piece != old.sliced(at, piece.size()))
            return false;
        at += piece.size();
    }
    return at == old.size();
}

bool IsStorableSection(QByteArrayView name)
{
    return isStorableName(name) && !name.contains(']');
}

bool IsStorableKey(QByteArrayView name)
{
    return isStorableName(name) && !name.contains('=') && name.front() != ';' &&
           name.front() != '[';
}

bool IsStorableValue(QByteArrayView value)
{
    return !hasLineBreakOrNul(value);
}

std::vector<std::optional<QByteArrayView>> FindValues(QByteArrayView text, QByteArrayView section,
                                                      const std::vector<QByteArray>& keys)
{
    std::vector<std::optional<QByteArrayView>> values(keys.size());
    qsizetype missing = qsizetype(keys.size());
    LineReader lines(text);
    Line line;
    while (lines.NextSection(line)) {
        if (!sameName(line.name, section))
            continue;
        // Only the first occurrence counts, and in it the first line of each key.
        while (missing > 0 && lines.Next(line) && line.kind != Kind::Section) {
            if (!lines.ParseKey(line))
                continue;
            for (std::size_t i = 0; i < keys.size(); ++i) {
                if (!values[i] && sameName(line.name, keys[i])) {
                    values[i] = text.sliced(line.valueBegin, line.contentEnd - line.valueBegin);
                    --missing;
                }
            }
        }
        break;
    }
    return values;
}

std::optional<QByteArrayView> FindValue(QByteArrayView text, QByteArrayView section,
                                        QByteArrayView key)
{
    return FindValues(text, section, {key.toByteArray()}).front();
}

namespace {

// The line that ends where end is (end > 0): its LF, else the text's end.
Line lineBefore(QByteArrayView text, qsizetype end)
{
    const qsizetype searched = text[end - 1] == '\n' ? end - 1 : end;
    const void* nl = memrchr(text.data(), '\n', std::size_t(searched));
    const qsizetype begin = nl ? static_cast<const char*>(nl) - text.data() + 1 : 0;
    Line line;
    LineReader(text.first(end), begin).Next(line);
    return line;
}

} // namespace

std::optional<Edit> SetValueEdit(QByteArrayView text, const QByteArray& section,
                                 const QByteArray& key, const QByteArray& value)
{
    if (!IsStorableSection(section) || !IsStorableKey(key) || !IsStorableValue(value))
        return std::nullopt;

    const qsizetype size = text.size();
    const QByteArray nl = lineEnding(text);
    const QByteArray entry = entryLine(key, value);
    const char lastByte = size > 0 ? text.back() : '\0';
    Edit edit;

    LineReader lines(text);
    Line line;
    bool found = false;
    while (!found && lines.NextSection(line))
        found = sameName(line.name, section);
    if (!found) {
        edit.Keep(0, size);
        const Kind lastKind = size > 0 ? lineBefore(text, size).kind : Kind::Blank;
        edit.Add(appendedSection(lastByte, size == 0, lastKind, nl, section, entry));
        return edit;
    }

    Line after = line; // the section's header or its last key so far
    while (lines.Next(line) && line.kind != Kind::Section) {
        if (!lines.ParseKey(line))
            continue;
        if (sameName(line.name, key)) {
            edit.Keep(0, line.begin);
            edit.Add(entryLine(line.name.toByteArray(), value));
            edit.Keep(line.contentEnd, size);
            return edit;
        }
        after = line;
    }
    if (lastByte != '\n' && after.next == size) { // the last line, unterminated
        edit.Keep(0, size);
        edit.Add(unfinishedLineEnding(lastByte, false, nl) + entry + nl);
        return edit;
    }
    edit.Keep(0, after.next);
    edit.Add(entry + nl);
    edit.Keep(after.next, size);
    return edit;
}

namespace {

// What DeleteSection keeps of a text, with what an append after it must know.
struct Kept
{
    Edit edit;
    qsizetype end = 0;      // in the old text: where the last kept range ends; 0 for none
    qsizetype firstLf = -1; // in the old text: the first LF that is kept

    // Whole lines of the old text.
    void Keep(QByteArrayView text, qsizetype begin, qsizetype rangeEnd)
    {
        if (begin >= rangeEnd)
            return;
        edit.Keep(begin, rangeEnd);
        end = rangeEnd;
        if (firstLf < 0) {
            const void* nl = std::memchr(text.data() + begin, '\n', std::size_t(rangeEnd - begin));
            if (nl)
                firstLf = static_cast<const char*>(nl) - text.data();
        }
    }
};

Kept deleteSection(QByteArrayView text, QByteArrayView section)
{
    Kept kept;
    LineReader lines(text);
    Line line;
    qsizetype keepFrom = 0;
    // Outside the section the lines stay as they are: the reader jumps from header to
    // header. Inside it, only comment lines stay, up to a header of another section.
    while (lines.NextSection(line)) {
        if (!sameName(line.name, section))
            continue;
        kept.Keep(text, keepFrom, line.begin);
        keepFrom = text.size();
        while (lines.Next(line)) {
            if (line.kind == Kind::Comment) {
                kept.Keep(text, line.begin, line.next);
            } else if (line.kind == Kind::Section && !sameName(line.name, section)) {
                keepFrom = line.begin;
                break;
            }
        }
    }
    kept.Keep(text, keepFrom, text.size());
    return kept;
}

} // namespace

Edit DeleteSectionEdit(QByteArrayView text, QByteArrayView section)
{
    return deleteSection(text, section).edit;
}

Edit ReplaceSectionEdit(QByteArrayView text, const QByteArray& section, const Entries& entries)
{
    Kept kept = deleteSection(text, section);
    if (!IsStorableSection(section))
        return kept.edit;

    // The kept lines are whole lines of the old text, so the facts that an append needs
    // come from the first and the last of them. A kept LF is the first of the kept text;
    // a CR before it belongs to the same line, since an empty line's LF follows the LF
    // that ends the line before it.
    const bool empty = kept.end == 0;
    const char lastByte = empty ? '\0' : text[kept.end - 1];
    const Kind lastKind = empty ? Kind::Blank : lineBefore(text, kept.end).kind;
    QByteArray nl = kept.firstLf >= 0 ? lineEndingAt(text, kept.firstLf) : QByteArray("\n");
    QByteArray added;
    for (const auto& [key, value] : entries) {
        if (!IsStorableKey(key) || !IsStorableValue(value))
            continue;
        if (!added.isEmpty()) {
            added += entryLine(key, value) + nl;
            continue;
        }
        added = appendedSection(lastByte, empty, lastKind, nl, section, entryLine(key, value));
        // Without an LF of its own, the kept text now has its first LF in what was added.
        if (kept.firstLf < 0) {
            const qsizetype at = added.indexOf('\n');
            const char before = at > 0 ? added[at - 1] : lastByte;
            nl = before == '\r' ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
        }
    }
    kept.edit.Add(added);
    return kept.edit;
}

bool SetValue(QByteArray& text, const QByteArray& section, const QByteArray& key,
              const QByteArray& value)
{
    const std::optional<Edit> edit = SetValueEdit(text, section, key, value);
    if (!edit)
        return false;
    text = edit->Apply(text);
    return true;
}

void DeleteSection(QByteArray& text, const QByteArray& section)
{
    text = DeleteSectionEdit(text, section).Apply(text);
}

UINT ParseInt(QByteArrayView value, UINT nDefault)
{
    qsizetype i = 0;
    while (i < value.size() && isBlank(value[i]))
        ++i;
    bool negative = false;
    if (i < value.size() && (value[i] == '+' || value[i] == '-'))
        negative = value[i++] == '-';
    const qsizetype firstDigit = i;
    qint64 magnitude = 0;
    constexpr qint64 limit = 0xFFFFFFFFLL; // BlockSize is unsigned; "%d" writes signed
    while (i < value.size() && value[i] >= '0' && value[i] <= '9') {
        magnitude = magnitude * 10 + (value[i++] - '0');
        if (magnitude > limit)
            return nDefault;
    }
    if (i == firstDigit)
        return nDefault;
    if (negative) {
        if (magnitude > 0x80000000LL)
            return nDefault;
        return UINT(-magnitude);
    }
    return UINT(magnitude);
}

} // namespace Ini
