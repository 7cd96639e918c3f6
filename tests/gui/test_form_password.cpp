// Output to a print server that wants a password for Create-Job: the window asks in its own
// dialog (answered here through the modal seam), never on a terminal; the right password
// lets the job through whole, Cancel fails it with "authentication required". A private
// cupsd on loopback TCP checks the password through PAM against an account made for the
// test.
#include "form_test.h"

#include "platform/core/strings.h"
#include "platform/gui/passworddialog.h"
#include "private_cups.h"
#include "sha256.h"
#include "test_user.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <cups/cups.h>
#include <iostream>

namespace {

const QString kQueue = QStringLiteral("rawcast-locked");

enum class Answer
{
    Right,  // the test user and its password, OK
    Wrong,  // the test user and another password, OK
    Cancel, // Cancel
};

struct PasswordCase
{
    const char* what;
    ResourceLanguage language;
    std::vector<Answer> answers;
    const char* box; // the one failure box; empty when the job goes through
};

void PrintTo(const PasswordCase& c, std::ostream* os)
{
    *os << c.what;
}

class FormPasswordTest : public FormTest, public ::testing::WithParamInterface<PasswordCase>
{
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        m_spoolerScope.reset(); // the program's own CUPS spooler
        QString error;
        ASSERT_TRUE(m_user.create(&error)) << error.toStdString();
        m_cups.setRequireAuthentication(true);
        ASSERT_NE(m_cups.startWithDefaultQueue(kQueue, &error), nullptr) << error.toStdString();
        // This process talks to the port that asks for passwords.
        const QByteArray server = m_cups.tcpServer().toUtf8();
        ::setenv("CUPS_SERVER", server.constData(), 1);
        cupsSetServer(server.constData());
        AfxInstallPasswordDialog();
    }
    void TearDown() override
    {
        FormTest::TearDown();
        AfxSetPasswordPromptHandler({});
        cupsSetUser(nullptr);
        AfxSetResourceLanguage(ResourceLanguage::English);
        if (HasFailure() && m_cups.isRunning())
            std::cerr << "---- error_log of the private cupsd ----\n"
                      << m_cups.errorLog().right(20000).toStdString() << "---- end ----\n";
    }

    TestUser m_user;
    PrivateCups m_cups;
    QString m_userBefore;
};

TEST_P(FormPasswordTest, TheWindowAsksInItsOwnDialog)
{
    const PasswordCase& c = GetParam();
    AfxSetResourceLanguage(c.language);
    const QByteArray bytes = TempFiles::pattern(40000, 'k');
    m_userBefore = QString::fromUtf8(cupsUser());
    ASSERT_TRUE(Start());
    Fill({m_files.write("locked.prn", bytes)});

    std::size_t asked = 0;
    QStringList prefilled;
    std::vector<bool> retried;
    m_modal = [&](QDialog& shown) {
        auto* dialog = dynamic_cast<CPasswordDialog*>(&shown);
        if (!dialog || asked >= c.answers.size())
            return int(QDialog::Rejected);
        prefilled << dialog->GetUserBox()->text();
        const QList<QLabel*> labels = dialog->findChildren<QLabel*>();
        retried.push_back(std::any_of(labels.begin(), labels.end(), [dialog](QLabel* label) {
            return label->isVisibleTo(dialog) && label->text() == AfxLoadString(IDS_PASSWORD_RETRY);
        }));
        EXPECT_EQ(dialog->GetPasswordBox()->text(), "") << "a password is never shown again";
        const Answer answer = c.answers[asked++];
        if (answer == Answer::Cancel)
            return int(QDialog::Rejected);
        dialog->GetUserBox()->setText(m_user.name());
        dialog->GetPasswordBox()->setText(answer == Answer::Right ? m_user.password()
                                                                  : QStringLiteral("not-it"));
        return int(QDialog::Accepted);
    };
    Click(IDC_OUTPUT);

    EXPECT_EQ(asked, c.answers.size());
    EXPECT_EQ(m_modalTitles.size(), c.answers.size());
    ASSERT_FALSE(prefilled.isEmpty());
    EXPECT_EQ(prefilled[0], m_userBefore) << "the user libcups would send";
    EXPECT_FALSE(retried[0]);
    for (std::size_t i = 1; i < retried.size(); ++i)
        EXPECT_TRUE(retried[i]) << "the answer before was refused";

    LoopbackSink* sink = m_cups.sink(kQueue);
    if (!*c.box) {
        EXPECT_TRUE(m_boxes.boxes.empty());
        ASSERT_TRUE(sink->waitForJobs(1, 30000)) << "nothing reached the printer";
        EXPECT_EQ(sink->jobs()[0].sha256.toHex(), Sha256::of(bytes).toHex());
    } else {
        ASSERT_EQ(m_boxes.boxes.size(), 1u);
        EXPECT_EQ(m_boxes.boxes[0].text.toStdString(), c.box);
        EXPECT_TRUE(m_cups.jobs().empty()) << "no job is left behind";
        EXPECT_FALSE(sink->waitForJobs(1, 500));
    }
}

const PasswordCase kCases[] = {
    {"the right password", ResourceLanguage::English, {Answer::Right}, ""},
    {"a wrong one, then the right one",
     ResourceLanguage::English,
     {Answer::Wrong, Answer::Right},
     ""},
    {"Cancel",
     ResourceLanguage::English,
     {Answer::Cancel},
     "Could not start print job.\n\nauthentication required"},
    {"a wrong one, then Cancel",
     ResourceLanguage::English,
     {Answer::Wrong, Answer::Cancel},
     "Could not start print job.\n\nauthentication required"},
    {"Cancel in Japanese",
     ResourceLanguage::Japanese,
     {Answer::Cancel},
     "印刷を開始できませんでした。\n\n認証が必要です"},
};

INSTANTIATE_TEST_SUITE_P(Answers, FormPasswordTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PasswordCase>& info) {
                             return TestNameOf(info.param.what);
                         });

} // namespace
