/*
 * Checks the picture resources without Qt Gui: parseXpm reads an XPM array's header, colour lines
 * and pixel rows by hand and returns its size, colour count and whether any colour is None, while
 * other tests read the XPM, PNG and SVG files of the source tree directly. The toolbar bitmap and
 * icon are taken through the Afx lookups, and their XPM sizes are compared with the toolbar
 * template, with fixed sizes and with the width, height and viewBox of their SVG drawings. PNG
 * sizes come from the IHDR chunk read as raw bytes.
 */
#include "res/resource.h"
#include "res_test_util.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

// The pictures are XPM text; the Widgets side turns them into pixmaps. Here the text
// is read by hand, to keep Qt Gui out.

namespace {

// Every field stays zero when parseXpm gives up, so the caller's size checks then fail as well.
struct Xpm
{
    int width = 0;
    int height = 0;
    int colours = 0;
    bool transparent = false;
};

// Parses an XPM array; reports the first flaw as a test failure.
Xpm parseXpm(const char* const* xpm)
{
    Xpm image;
    // Characters per pixel; only 1 is accepted, so each pixel is one QChar and a row's length
    // equals the width.
    int cpp = 0;
    // The header holds width, height, colour count and characters per pixel separated by spaces;
    // "48 15 16 1" gives a 48 by 15 image with 16 colours.
    const QStringList header = QString::fromLatin1(xpm[0]).split(' ', Qt::SkipEmptyParts);
    EXPECT_EQ(header.size(), 4) << xpm[0];
    if (header.size() != 4)
        return {};
    image.width = header[0].toInt();
    image.height = header[1].toInt();
    image.colours = header[2].toInt();
    cpp = header[3].toInt();
    EXPECT_EQ(cpp, 1) << xpm[0];
    // A colour count outside 1 to 256 returns an empty image without a failure message of its own.
    if (cpp != 1 || image.colours < 1 || image.colours > 256)
        return {};

    // A colour line is one key character, " c ", then None or six hex digits; named colours do not
    // match.
    static const QRegularExpression colourLine(QStringLiteral("^(.) c (None|#[0-9A-Fa-f]{6})$"));
    QSet<QChar> keys;
    for (int i = 1; i <= image.colours; ++i) {
        const auto match = colourLine.match(QString::fromLatin1(xpm[i]));
        EXPECT_TRUE(match.hasMatch()) << xpm[i];
        if (!match.hasMatch())
            return {};
        // A repeated key is reported, but parsing goes on.
        EXPECT_FALSE(keys.contains(match.captured(1)[0])) << "colour key twice: " << xpm[i];
        keys.insert(match.captured(1)[0]);
        image.transparent |= match.captured(2) == QLatin1String("None");
    }
    for (int row = 0; row < image.height; ++row) {
        // Rows follow the header and the colour lines: with 16 colours, row 0 is xpm[17].
        const QString pixels = QString::fromLatin1(xpm[1 + image.colours + row]);
        EXPECT_EQ(pixels.size(), image.width) << "row " << row;
        for (QChar pixel : pixels)
            EXPECT_TRUE(keys.contains(pixel))
                << "row " << row << " uses '" << pixel.toLatin1() << "'";
    }
    return image;
}

} // namespace

TEST(Pictures, XpmSourcesHoldAsManyRowsAsTheirHeaderSays)
{
    // The arrays give no length, so the row count is checked on the files they include.
    const QDir dir(QStringLiteral(RAWCAST_SOURCE_DIR "/res/ja"));
    const QStringList files = dir.entryList({QStringLiteral("*.xpm")});
    // Exactly three XPM files are expected in res/ja.
    ASSERT_EQ(files.size(), 3);
    // Every quoted string counts, in file order with the header first, so any other quoted text in
    // the file changes the count.
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]*)\""));
    for (const QString& name : files) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << str(name);
        QStringList strings;
        for (const auto& match : quoted.globalMatch(QString::fromLatin1(file.readAll())))
            strings << match.captured(1);
        ASSERT_FALSE(strings.isEmpty()) << str(name);
        const QStringList header = strings[0].split(' ', Qt::SkipEmptyParts);
        ASSERT_EQ(header.size(), 4) << str(name);
        // The header plus one string per colour plus one per row: a 16 by 16 picture with 4
        // colours needs 21 strings.
        EXPECT_EQ(strings.size(), 1 + header[2].toInt() + header[1].toInt()) << str(name);
    }
}

TEST(Pictures, ToolbarBitmapAndIconHaveTheirSizesAndSixteenColoursAtMost)
{
    // English is set although the English set has none of these three; the lookups fall back to
    // the Japanese set.
    AfxSetResourceLanguage(ResourceLanguage::English);
    const ToolBarTemplate* toolbar = AfxFindToolBar(IDR_MAINFRAME);
    const BitmapResource* bitmap = AfxFindBitmap(IDR_MAINFRAME);
    const IconResource* icon = AfxFindIcon(IDR_MAINFRAME);
    ASSERT_TRUE(toolbar && bitmap && icon);

    EXPECT_EQ(toolbar->version, 1);
    // Separators take no place in the strip, so only commands count toward its width.
    const auto buttons = std::count_if(toolbar->items.begin(), toolbar->items.end(),
                                       [](WORD command) { return command != ID_SEPARATOR; });
    const Xpm strip = parseXpm(bitmap->xpm);
    EXPECT_EQ(strip.width, toolbar->width * buttons);
    EXPECT_EQ(strip.height, toolbar->height);
    EXPECT_EQ(strip.width, 48);
    EXPECT_EQ(strip.height, 15);
    EXPECT_LE(strip.colours, 16);

    // Large image first, then the small one; both with a transparent mask.
    ASSERT_EQ(icon->images.size(), 2u);
    // Matched by index to icon->images: 32 for the first image, 16 for the second.
    const int sizes[] = {32, 16};
    for (size_t i = 0; i < icon->images.size(); ++i) {
        const Xpm image = parseXpm(icon->images[i]);
        EXPECT_EQ(image.width, sizes[i]);
        EXPECT_EQ(image.height, sizes[i]);
        EXPECT_LE(image.colours, 16);
        EXPECT_TRUE(image.transparent);
    }
}

TEST(Pictures, DesktopIconsHaveTheirSizes)
{
    for (int size : {16, 32, 48, 64, 128}) {
        QFile file(QStringLiteral(RAWCAST_SOURCE_DIR "/res/icons/rawcast-%1.png").arg(size));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << size;
        // 24 bytes span the 8-byte PNG signature, the IHDR length and type, and its big-endian
        // width at offset 16 and height at offset 20.
        const QByteArray head = file.read(24);
        ASSERT_EQ(head.size(), 24);
        ASSERT_TRUE(head.startsWith("\x89PNG\r\n\x1a\n") && head.mid(12, 4) == "IHDR") << size;
        // The quint8 cast keeps bytes of 0x80 and above from sign-extending before the shifts.
        const auto be32 = [&](int at) {
            return (quint32(quint8(head[at])) << 24) | (quint32(quint8(head[at + 1])) << 16) |
                   (quint32(quint8(head[at + 2])) << 8) | quint32(quint8(head[at + 3]));
        };
        EXPECT_EQ(be32(16), quint32(size));
        EXPECT_EQ(be32(20), quint32(size));
    }
}

TEST(Pictures, ScalableDrawingsHaveTheSizeOfTheirPictures)
{
    // The toolbar cuts its drawing at the same places as its bitmap.
    static const QRegularExpression size(QStringLiteral(
        "<svg[^>]* width=\"(\\d+)\" height=\"(\\d+)\" viewBox=\"0 0 (\\d+) (\\d+)\""));
    // No language is set here; both lookups answer from the Japanese set in either language.
    const BitmapResource* bitmap = AfxFindBitmap(IDR_MAINFRAME);
    const IconResource* icon = AfxFindIcon(IDR_MAINFRAME);
    ASSERT_TRUE(bitmap && icon && bitmap->svg && icon->svg);
    const struct
    {
        const char* name;
        const char* svg;
        Xpm picture;
    } cases[] = {
        {"toolbar", bitmap->svg, parseXpm(bitmap->xpm)},
        {"icon", icon->svg, parseXpm(icon->images[0])},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto match = size.match(QString::fromUtf8(c.svg));
        ASSERT_TRUE(match.hasMatch());
        const QList<int> found{match.captured(1).toInt(), match.captured(2).toInt(),
                               match.captured(3).toInt(), match.captured(4).toInt()};
        // Both the drawing's size and its viewBox must equal the XPM's width and height.
        EXPECT_EQ(found, (QList<int>{c.picture.width, c.picture.height, c.picture.width,
                                     c.picture.height}));
    }
}
