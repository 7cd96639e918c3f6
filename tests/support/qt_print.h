/*
 * Gives GoogleTest PrintTo overloads for Qt text types: strings and bytes print in double quotes,
 * and a list prints as {"a", "b"}, each element through the QString overload.
 */
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <ostream>
#include <string_view>

// Readable GoogleTest failure messages for Qt's text types (found by argument lookup).
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const QByteArray& b, std::ostream* os)
{
    *os << '"' << b.toStdString() << '"';
}

// A view need not end in a NUL, so its size is passed and embedded NULs are printed too.
inline void PrintTo(QByteArrayView b, std::ostream* os)
{
    *os << '"' << std::string_view(b.data(), std::size_t(b.size())) << '"';
}

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '{';
    for (qsizetype i = 0; i < list.size(); ++i) {
        *os << (i ? ", " : "");
        PrintTo(list[i], os);
    }
    *os << '}';
}
