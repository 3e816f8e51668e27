#pragma once
// Posting formats written for a test: each the default format of its group in
// one GL book, its lines an account, whether the line credits it, and the
// condition that gives the line's amount.

#include "ZQDataAccess.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

struct ZQTestPostingFormat {
    const char* code;
    int group;
    std::vector<std::tuple<const char*, int, int>> lines; // account, credit line, condition
};

// The formats named name, or by their codes where name is empty.
inline void ZQAddPostingFormats(CQDataSource& db, const QString& book, const QString& description,
                                const std::vector<ZQTestPostingFormat>& formats, const QString& name = QString())
{
    for (const ZQTestPostingFormat& f : formats) {
        const QString code = QString::fromLatin1(f.code);
        ASSERT_EQ(db.Execute(QStringLiteral("INSERT INTO ZQGLFormat (Code, Name, FormatGroup, GLBookCode, GLDescription, IsDefault)"
                                            " VALUES (?, ?, ?, ?, ?, 1)"),
                             {code, name.isEmpty() ? code : name, f.group, book, description}),
                  1)
            << db.GetLastError().toStdString();
        int n = 0;
        for (const auto& [account, credit, condition] : f.lines)
            ASSERT_EQ(db.Execute(QStringLiteral("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition)"
                                                " VALUES (?, ?, ?, ?, ?)"),
                                 {code, ++n, QString::fromLatin1(account), credit, condition}),
                      1)
                << db.GetLastError().toStdString();
    }
}
