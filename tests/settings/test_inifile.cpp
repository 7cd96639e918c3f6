// The INI text editor: what a read finds, and that a write changes nothing but its line.

#include "platform/core/inifile.h"

#include "support/qt_print.h"
#include <gtest/gtest.h>

namespace {

// One lookup: the INI text, the section and key asked for, and what FindValue must return, where
// nullopt means not found; name becomes the instance's suffix.
struct FindCase
{
    const char* name;
    QByteArray text;
    QByteArray section;
    QByteArray key;
    std::optional<QByteArray> expected;
};

class IniFind : public ::testing::TestWithParam<FindCase>
{};

TEST_P(IniFind, FindsTheValueAsItStands)
{
    const FindCase& c = GetParam();
    // The value is taken byte for byte after the first '=', and only the line's CR is dropped: "k=
    // a b ;c=\"d\" \r\n" yields " a b ;c=\"d\" ", with its blanks, semicolon and quotes kept.
    EXPECT_EQ(Ini::FindValue(c.text, c.section, c.key), c.expected);
}

// The lambda names each instance after its case, so a failure reads as
// Cases/IniFind.FindsTheValueAsItStands/first_key_wins.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniFind,
    ::testing::Values(
        FindCase{"plain", "[Default]\nBlockSize=32\n", "Default", "BlockSize", "32"},
        FindCase{"names_ignore_case_and_blanks", "  [ default ]\n  blocksize =7\n", "Default",
                 "BlockSize", "7"},
        FindCase{"value_kept_exactly", "[S]\nk= a b ;c=\"d\" \r\n", "S", "k", " a b ;c=\"d\" "},
        FindCase{"empty_value_is_present", "[S]\nk=\n", "S", "k", ""},
        FindCase{"last_line_without_newline", "[S]\nk=v", "S", "k", "v"},
        FindCase{"cr_at_the_very_end", "[S]\nk=v\r", "S", "k", "v"},
        FindCase{"first_key_wins", "[S]\nk=1\nk=2\n", "S", "k", "1"},
        FindCase{"first_section_wins", "[S]\nk=1\n[S]\nk=2\n", "S", "k", "1"},
        FindCase{"key_of_another_section", "[A]\nk=1\n[B]\n", "B", "k", std::nullopt},
        FindCase{"key_before_any_section", "k=1\n[S]\n", "S", "k", std::nullopt},
        FindCase{"commented_key", "[S]\n;k=1\n", "S", "k", std::nullopt},
        FindCase{"garbage_lines_skipped", "[S]\nnonsense\n=x\n[broken\nk=v\n", "S", "k", "v"},
        FindCase{"missing_section", "[A]\nk=1\n", "S", "k", std::nullopt},
        FindCase{"bracket_inside_a_line_is_no_section", "[S]\nk=x [T]\n[T]\nk=2\n", "T", "k", "2"},
        FindCase{"bracket_in_a_value_is_no_section", "[S]\nj=[T]\nk=1\n", "S", "k", "1"},
        FindCase{"header_after_blanks_and_a_crlf", "[S]\r\n \t[T]\r\nk=3\r\n", "T", "k", "3"},
        FindCase{"empty_text", "", "S", "k", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The text before and after one SetValue call; because the whole text is compared, a change to any
// other byte fails the case.
struct EditCase
{
    const char* name;
    QByteArray before;
    QByteArray after;
};

class IniSet : public ::testing::TestWithParam<EditCase>
{};

// Every case sets [A] y=2.
TEST_P(IniSet, ChangesOnlyWhatItMust)
{
    // The copy is needed because SetValue edits the text in place.
    QByteArray text = GetParam().before;
    ASSERT_TRUE(Ini::SetValue(text, "A", "y", "2"));
    EXPECT_EQ(text, GetParam().after);
    // Reading back checks that the edited line is the one a lookup finds; "  Y = old " becomes
    // "Y=2" because key names ignore case.
    EXPECT_EQ(Ini::FindValue(text, "A", "y"), QByteArray("2"));
}

// A new key goes right after the section's last key line, before blank lines and comments. A
// missing section is appended after one blank line. A last line without a newline first gets an
// LF, so a trailing lone CR becomes CRLF, and new lines follow the file's CRLF or LF endings.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniSet,
    ::testing::Values(EditCase{"new_file", "", "[A]\ny=2\n"},
                      EditCase{"replaces_in_place", "; top\n[A]\nx=1\n  Y = old \nz=3\n",
                               "; top\n[A]\nx=1\nY=2\nz=3\n"},
                      EditCase{"adds_after_last_key", "[A]\nx=1\n\n; about B\n[B]\ny=9\n",
                               "[A]\nx=1\ny=2\n\n; about B\n[B]\ny=9\n"},
                      EditCase{"adds_after_header", "[A]\n[B]\n", "[A]\ny=2\n[B]\n"},
                      EditCase{"no_final_newline", "[A]\nx=1", "[A]\nx=1\ny=2\n"},
                      EditCase{"cr_at_the_very_end", "[A]\nx=1\r", "[A]\nx=1\r\ny=2\n"},
                      EditCase{"crlf_file_cr_at_the_end", "[B]\r\nx=1\r",
                               "[B]\r\nx=1\r\n\r\n[A]\r\ny=2\r\n"},
                      EditCase{"appends_section", "[B]\nx=1\n", "[B]\nx=1\n\n[A]\ny=2\n"},
                      EditCase{"appends_after_blank", "[B]\nx=1\n\n", "[B]\nx=1\n\n[A]\ny=2\n"},
                      EditCase{"keeps_crlf", "[B]\r\nx=1\r\n", "[B]\r\nx=1\r\n\r\n[A]\r\ny=2\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Values with CR, LF or NUL are refused. So are section names that are empty or hold ']' or a line
// break, and key names that are empty, hold '=' or begin with ';', '[' or a blank. Each refused
// call must leave the text untouched.
TEST(IniSet, RefusesWhatCannotStayOnOneLine)
{
    const QByteArray original = "[A]\nx=1\n";
    const struct
    {
        QByteArray section, key, value;
    } refused[] = {
        {"A", "x", "a\nb"}, {"A", "x", "a\r"},   {"A", "x", QByteArray("a\0b", 3)},
        {"A]", "x", "v"},   {"A\n[B", "x", "v"}, {"", "x", "v"},
        {"A", "x=y", "v"},  {"A", ";x", "v"},    {"A", "[x]", "v"},
        {"A", " x", "v"},   {"A", "", "v"},
    };
    for (const auto& r : refused) {
        QByteArray text = original;
        EXPECT_FALSE(Ini::SetValue(text, r.section, r.key, r.value))
            << r.section.constData() << " " << r.key.constData();
        EXPECT_EQ(text, original);
    }
}

// Both spellings of the name match. The header, its key lines and its trailing blank line go, but
// a comment inside the section stays.
TEST(IniDelete, RemovesEveryOccurrenceButKeepsComments)
{
    QByteArray text = "; file\n[A]\nx=1\n\n[Recent File List]\nFile1=/a\n; note\nOther=x\n\n"
                      "[B]\ny=2\n[recent file list]\nFile9=/z\n";
    Ini::DeleteSection(text, "Recent File List");
    EXPECT_EQ(text, "; file\n[A]\nx=1\n\n; note\n[B]\ny=2\n");
}

// The size stays the same because appending after a text that already ends in a blank line adds no
// second one. Each run therefore reuses the blank line that the deleted section left behind.
TEST(IniDelete, RewritingASectionDoesNotGrowTheFile)
{
    QByteArray text = "[A]\nx=1\n";
    for (int run = 0; run < 3; ++run) {
        Ini::DeleteSection(text, "R");
        ASSERT_TRUE(Ini::SetValue(text, "R", "File1", "/a"));
    }
    EXPECT_EQ(text, "[A]\nx=1\n\n[R]\nFile1=/a\n");
}

// Replacing a section in one pass writes exactly what deleting it and then setting each
// key in turn writes, whatever the file's line endings and last line.
TEST(IniReplace, SameTextAsDeletingThenSettingEachKey)
{
    // The texts cover an empty file, a last line with no newline, single and double trailing CRs,
    // mixed CRLF and LF, and several sections whose names differ only in case or blanks.
    const QByteArray texts[] = {
        "",
        "x",
        "x\r",
        "x\r\r",
        "\n",
        "\r\n",
        "[R]\nFile1=/old",
        "[R]\nFile1=/old\n",
        "[A]\r\nx=1\r\n[R]\r\nFile9=/z\r\n",
        "; top\n[R]\n; keep me\nFile1=/a\n[B]\ny=1",
        "[B]\ny=1\n\n",
        "[B]\ny=1\n[R]\nFile1=/a\r",
        "[r]\nk=1\n[ R ]\nk=2\n[A]\nk=3\n[R]\n",
        "\n[R]\r\nk=v\r\n[A]\nk=1\n",
    };
    // SetValue refuses "bad\nvalue" and the reference loop ignores that result, so the one-pass
    // edit must skip that entry in the same way.
    const Ini::Entries entrySets[] = {
        {},
        {{"File1", "/new"}},
        {{"File1", "/new"}, {"File2", "bad\nvalue"}, {"File3", "/c"}},
    };
    for (const QByteArray& text : texts) {
        for (const Ini::Entries& entries : entrySets) {
            QByteArray expected = text;
            Ini::DeleteSection(expected, "R");
            for (const auto& [key, value] : entries)
                Ini::SetValue(expected, "R", key, value);
            // The edit is built from the text and then applied to that same text, so its result
            // must equal the reference built step by step.
            EXPECT_EQ(Ini::ReplaceSectionEdit(text, "R", entries).Apply(text), expected)
                << text.toPercentEncoding().constData() << " with " << entries.size();
        }
    }
}

// A value is read as optional blanks, an optional sign and decimal digits, stopping at the first
// non-digit. Negatives wrap into UINT: "-1" gives 0xFFFFFFFF. Anything outside -2147483648 to
// 4294967295, or with no digits, gives the default; "0x10" reads 0 because 'x' ends the digits.
TEST(IniParseInt, ReadsLeadingDecimalDigitsElseTheDefault)
{
    const struct
    {
        QByteArray text;
        UINT expected;
    } cases[] = {
        {"0", 0},
        {"32", 32},
        {"  7", 7},
        {"12abc", 12},
        {"+5", 5},
        {"-1", UINT(-1)},
        {"-2147483648", 0x80000000u},
        {"4294967295", 4294967295u},
        {"", 99},
        {"abc", 99},
        {"-", 99},
        {"0x10", 0},
        {"4294967296", 99},
        {"-2147483649", 99},
        {"99999999999999999999999", 99},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Ini::ParseInt(c.text, 99), c.expected) << c.text.constData();
}

} // namespace
