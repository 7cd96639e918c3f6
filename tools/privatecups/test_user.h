#pragma once

#include <QString>

// A user account of the machine for a test that logs in to a print server: created with a
// random name and password (useradd, chpasswd; needs root), without a home or a login
// shell, and removed again (userdel) when it goes. cupsd checks its password through PAM.
class TestUser
{
public:
    TestUser() = default;
    ~TestUser();
    TestUser(const TestUser&) = delete;
    TestUser& operator=(const TestUser&) = delete;

    // False with the reason when the account could not be made.
    bool create(QString* error);

    QString name() const { return m_name; }
    QString password() const { return m_password; }

private:
    QString m_name;
    QString m_password;
};
