#include "res/resource.h"
#include "res_test_util.h"

#include <QFile>
#include <QRegularExpression>

// The desktop entry and the AppStream file carry the version and icon of the resources and
// the id the program gives its windows; the version is the build's.

namespace {

QString readSource(const char* path)
{
    QFile file(QString::fromUtf8(RAWCAST_SOURCE_DIR "/res/") + QString::fromUtf8(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    return QString::fromUtf8(file.readAll());
}

// A file as the build makes it from its template in the source.
QString readGenerated(const char* path)
{
    QFile file(QString::fromUtf8(RAWCAST_GENERATED_DIR "/") + QString::fromUtf8(path));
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
    const QString metainfo = readGenerated(RAWCAST_APP_ID ".metainfo.xml");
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
    const QString metainfo = readGenerated(RAWCAST_APP_ID ".metainfo.xml");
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

// The build's version (project(VERSION)) is the one the About box, the version resource and
// the manual page show, as "1.01" for 1.1.0.
TEST(Version, TheAboutLineTheVersionResourceAndTheBuildAgree)
{
    const QStringList build = QStringLiteral(RAWCAST_PROJECT_VERSION).split(QLatin1Char('.'));
    ASSERT_EQ(build.size(), 3);
    const std::string shown =
        str(build[0] + QLatin1Char('.') + build[1].rightJustified(2, QLatin1Char('0')));
    EXPECT_EQ(productVersion(), shown);
    for (ResourceLanguage language : kLanguages) {
        SCOPED_TRACE(languageName(language));
        const ResourceSet& resources = AfxResourceSet(language);
        const VersionInfo& version = resources.versions[0];
        for (const WORD* fixed : {version.fileVersion, version.productVersion}) {
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(fixed[i], build[i].toUInt()) << i;
            EXPECT_EQ(fixed[3], 0);
        }
        for (const VersionString& s : version.strings) {
            if (std::string(s.key) == "FileVersion" || std::string(s.key) == "ProductVersion")
                EXPECT_EQ(s.value, shown) << s.key;
        }
        for (const DialogTemplate& dialog : resources.dialogs) {
            if (dialog.id == IDD_ABOUTBOX)
                EXPECT_EQ(std::string(dialog.items[1].text), "Rawcast Version " + shown);
        }
    }
    EXPECT_TRUE(readGenerated("rawcast.1")
                    .section(QLatin1Char('\n'), 0, 0)
                    .contains(QString::fromStdString("\"Rawcast " + shown + "\"")));
}
