// The password dialog on real widgets (offscreen), answered through the modal seam: the
// user prefilled, the password hidden, OK and Cancel in both languages.
#include "platform/core/strings.h"
#include "platform/gui/passworddialog.h"
#include "platform/gui/wnd.h"
#include "support/app_fixture.h"
#include "support/test_env.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Builds the dialog directly on real widgets; EnsureGuiApplication runs once for the suite, before
// any widget exists.
class PasswordDialogTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { EnsureGuiApplication(); }
    // Clears the modal handler and goes back to English, so no test hands its answers or its
    // language on to the next.
    ~PasswordDialogTest() override
    {
        AfxSetModalDialogHandler({});
        AfxSetResourceLanguage(ResourceLanguage::English);
    }

    static QStringList Texts(const QDialog& dialog)
    {
        QStringList texts;
        // Only labels visible within the dialog count, so the retry line is absent from the list
        // unless the request is a retry.
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            if (label->isVisibleTo(&dialog))
                texts << label->text();
        }
        return texts;
    }
    // Server, prefilled user, and false for a first attempt rather than a retry.
    PasswordRequest m_request{QStringLiteral("print.example:8631"), QStringLiteral("alice"), false};
};

TEST_F(PasswordDialogTest, ShowsTheServerAndUserHidesThePasswordInBothLanguages)
{
    struct Case
    {
        ResourceLanguage language;
        const char* title;
        QStringList texts;
        const char* ok;
        const char* cancel;
        const char* retry;
    };
    const Case cases[] = {
        {ResourceLanguage::English,
         "Password",
         {"The print server print.example:8631 asks for a user name and password.",
          "&User name:", "&Password:"},
         "OK",
         "Cancel",
         "The user name or password was not accepted."},
        {ResourceLanguage::Japanese,
         "ﾊﾟｽﾜｰﾄﾞ",
         {"印刷ｻｰﾊﾞ print.example:8631 がﾕｰｻﾞｰ名とﾊﾟｽﾜｰﾄﾞを求めています。",
          "ﾕｰｻﾞｰ名(&U):", "ﾊﾟｽﾜｰﾄﾞ(&P):"},
         "OK",
         "ｷｬﾝｾﾙ",
         "ﾕｰｻﾞｰ名またはﾊﾟｽﾜｰﾄﾞが受け付けられませんでした。"},
    };
    for (const Case& c : cases) {
        AfxSetResourceLanguage(c.language);
        SCOPED_TRACE(c.title);
        CPasswordDialog dialog(m_request);
        EXPECT_EQ(dialog.windowTitle(), c.title);
        // Exactly these three texts in child order: the server line, then the two field labels.
        EXPECT_EQ(Texts(dialog), c.texts);
        EXPECT_EQ(dialog.GetUserBox()->text(), "alice");
        EXPECT_EQ(dialog.GetPasswordBox()->echoMode(), QLineEdit::Password);
        EXPECT_EQ(dialog.GetButtons()->button(QDialogButtonBox::Ok)->text(), c.ok);
        EXPECT_EQ(dialog.GetButtons()->button(QDialogButtonBox::Cancel)->text(), c.cancel);

        // The same request marked as a retry must add the refusal line to the visible texts.
        PasswordRequest again = m_request;
        again.retry = true;
        CPasswordDialog retry(again);
        EXPECT_TRUE(Texts(retry).contains(c.retry));
    }
}

TEST_F(PasswordDialogTest, OkHandsOverTheAnswerCancelDeclines)
{
    // The handler stands in for running the dialog: it fills both boxes and returns Accepted, and
    // DoPasswordDialog then reads the answer from them.
    AfxSetModalDialogHandler([&](QDialog& shown) {
        auto& dialog = dynamic_cast<CPasswordDialog&>(shown);
        EXPECT_TRUE(dialog.isModal());
        dialog.GetUserBox()->setText(QStringLiteral("bob"));
        dialog.GetPasswordBox()->setText(QStringLiteral("s3cret pw"));
        return int(QDialog::Accepted);
    });
    std::optional<PasswordAnswer> answer = DoPasswordDialog(m_request);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->user, "bob");
    // Compared through c_str(), since the password comes back as bytes rather than as a QString.
    EXPECT_STREQ(answer->password.c_str(), "s3cret pw");

    // Cancel yields no answer, even though a password was typed.
    AfxSetModalDialogHandler([&](QDialog& shown) {
        dynamic_cast<CPasswordDialog&>(shown).GetPasswordBox()->setText(QStringLiteral("typed"));
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(DoPasswordDialog(m_request).has_value());
}

TEST(Secret, TakesTheTextsBytesAndWipesItsOwn)
{
    // The QString is taken as UTF-8, the ä becoming two bytes, and the source string is left
    // empty.
    QString typed = QStringLiteral("pässword");
    const CSecret secret(typed);
    EXPECT_STREQ(secret.c_str(), "p\xc3\xa4ssword");
    EXPECT_TRUE(typed.isEmpty());
    // Built from a pointer and a length, then moved; the secret it is moved into keeps the text.
    CSecret moved(CSecret(QStringLiteral("x").toUtf8().constData(), 1));
    EXPECT_STREQ(moved.c_str(), "x");
    // Wipe leaves it empty, with c_str() still giving a valid empty string.
    moved.Wipe();
    EXPECT_TRUE(moved.IsEmpty());
    EXPECT_STREQ(moved.c_str(), "");
}

} // namespace
