#include "res/resource.h"
#include "res_test_util.h"

#include <QFile>
#include <QRegularExpression>

// The desktop entry and the AppStream file carry the version and icon of the resources and
// the id the program gives its windows.

namespace {

QString readSource(const char* path)
{
    QFile file(QString::fromUtf8(RAWCAST_SOURCE_DIR "/res/") + QString::fromUtf8(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    return QString::fromUtf8(file.readAll());
}

std::string productVersion()
{
    for (const VersionString& s : AfxResourceSet(ResourceLanguage::English).versions[0].strings) {
        if (std::string(s.key) == "ProductVersion")
            return s.value;
    }
    return {};
}

} // namespace

TEST(Desktop, EntryStartsTheProgramWithOneFileAndItsIcon)
{
    const QString entry = readSource(RAWCAST_APP_ID ".desktop");
    // One file: a second file name is ignored. The printer languages a user sends raw.
    for (const char* line : {"Type=Application", "Name=Rawcast", "Exec=rawcast %f",
                             "Icon=" RAWCAST_APP_ID, "Categories=Utility;",
                             "MimeType=application/postscript;application/vnd.hp-pcl;"
                             "application/vnd.hp-hpgl;application/octet-stream;"}) {
        EXPECT_TRUE(entry.contains(QRegularExpression(
            QStringLiteral("(^|\\n)%1(\\n|$)").arg(QRegularExpression::escape(line)))))
            << line;
    }
    for (const char* key : {"Name[ja]=", "Comment=", "Comment[ja]="})
        EXPECT_TRUE(entry.contains(QStringLiteral("\n") + QString::fromUtf8(key))) << key;
}

TEST(Desktop, MetainfoNamesTheReleaseOfTheVersionInformation)
{
    const QString metainfo = readSource(RAWCAST_APP_ID ".metainfo.xml");
    const auto release =
        QRegularExpression(QStringLiteral("<release version=\"([^\"]+)\"")).match(metainfo);
    ASSERT_TRUE(release.hasMatch());
    EXPECT_EQ(str(release.captured(1)), productVersion());
    EXPECT_TRUE(metainfo.contains(
        QStringLiteral("<launchable type=\"desktop-id\">" RAWCAST_APP_ID ".desktop</launchable>")));
    EXPECT_TRUE(metainfo.contains(QStringLiteral("<id>" RAWCAST_APP_ID "</id>")));
}

TEST(Desktop, MetainfoScreenshotsAreImagesOfTheRepository)
{
    // Addressed by their place in the repository's main branch.
    const QString metainfo = readSource(RAWCAST_APP_ID ".metainfo.xml");
    static const QRegularExpression image(QStringLiteral("<image[^>]*>[^<]*/main/([^<]+)</image>"));
    int found = 0;
    for (const auto& match : image.globalMatch(metainfo)) {
        ++found;
        QFile file(QStringLiteral(RAWCAST_SOURCE_DIR "/") + match.captured(1));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << str(match.captured(1));
        EXPECT_TRUE(file.read(8).startsWith("\x89PNG")) << str(match.captured(1));
    }
    EXPECT_GT(found, 0);
}
