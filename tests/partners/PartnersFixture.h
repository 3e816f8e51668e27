#pragma once
// A company database for the master cards, with a users table in the same
// database (so the approvals run on both engines), the clerk logged on as an
// administrator, texts in English and a scripted gateway for every question.

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CZQSWinApp.h"
#include "ZQPassword.h"
#include "ZQTestDb.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QVariantMap>
#include <memory>

class PartnersTest : public ZQDbTest {
protected:
    void SetUp() override
    {
        ZQDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ZQTexts::Instance().LoadShipped();
        ZQTexts::Instance().SetResMode(1);
        db().Execute(QStringLiteral("DROP TABLE IF EXISTS UserAuthorization"));
        db().Execute(QStringLiteral("DROP TABLE IF EXISTS ZQUSER"));
        ASSERT_GE(db().Execute(QStringLiteral("CREATE TABLE ZQUSER (Code TEXT PRIMARY KEY, Name TEXT, UserNo INTEGER DEFAULT 0, "
                                              "DEBTPASSWORD TEXT, UserGroup TEXT, PasswordHash TEXT, IsAdmin INTEGER DEFAULT 0)")),
                  0);
        ASSERT_GE(db().Execute(QStringLiteral("CREATE TABLE UserAuthorization (CODE TEXT, MenuID INTEGER, IsMake INTEGER DEFAULT 1, "
                                              "IsEdit INTEGER DEFAULT 0, IsInsert INTEGER DEFAULT 0, IsDelete INTEGER DEFAULT 0, "
                                              "PRIMARY KEY (CODE, MenuID))")),
                  0);
        addUser("CLERK_OF_SALES", 1, QString());
        ZQApp().SetUsersDatabase(&db());
        ZQApp().SetCompanyDataSource(&db());
        ZQApp().SetRightsProvider(nullptr);
        ZQApp().UserCode = QStringLiteral("CLERK_OF_SALES");
        ZQApp().AmountPoint = 2;
        ZQApp().PricePoint = 2;
        ZQApp().QtyPoint = 2;
        ZQApp().TaxRate = 7.0;
        ZQApp().IsChristianYear = 1;
        ZQApp().CreditCheckMode = 0;
        ui = std::make_unique<ZQScriptedUi>();
    }
    void TearDown() override
    {
        if (ui) {
            EXPECT_TRUE(ui->Unexpected().isEmpty()) << ui->Unexpected().join(QStringLiteral(" | ")).toStdString();
        }
        ui.reset();
        ZQApp().SetUsersDatabase(nullptr);
        ZQApp().SetCompanyDataSource(nullptr);
        ZQApp().UserCode.clear();
        ZQApp().CreditCheckMode = 0;
        ZQDbTest::TearDown();
    }

    // A user; a non-empty debt password is stored as its salted hash.
    void addUser(const char* code, int admin, const QString& debtPassword)
    {
        ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQUSER (Code, Name, IsAdmin, DEBTPASSWORD) VALUES (?, ?, ?, ?)"),
                               {QString::fromLatin1(code), QString::fromLatin1(code), admin,
                                debtPassword.isEmpty() ? QVariant() : QVariant(ZQPasswordHash(debtPassword))}),
                  1);
    }

    // Types into a control as a user does: a field edit takes its text as typed.
    static void type(ZQControlHost& host, int id, const QString& text)
    {
        if (auto* f = host.GetDlgItemT<CBMergeEdit>(id))
            f->SetData(text);
        else
            host.SetDlgItemText(id, text);
    }
    // A new grid line with the cells given from the first column on.
    static void gridRow(CBInputListWnd* g, const QStringList& cells)
    {
        const int r = g->GetRecordCount();
        for (int c = 0; c < cells.size(); ++c)
            g->SetData(cells[c], c, r);
        g->AppendRow();
    }

    // Inserts one row; the columns are the map's keys.
    void put(const QString& table, const QVariantMap& values)
    {
        QStringList cols, marks;
        QVariantList params;
        for (auto it = values.begin(); it != values.end(); ++it) {
            cols << it.key();
            marks << QStringLiteral("?");
            params << it.value();
        }
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(','), marks.join(','));
        ASSERT_EQ(db().Execute(sql, params), 1) << sql.toStdString() << " " << db().GetLastError().toStdString();
    }

    // The rows of a query, each as its columns joined by "|".
    QStringList rows(const QString& sql, const QVariantList& params = {})
    {
        QStringList out;
        CQRowset rs(db());
        if (!rs.Open(sql, params)) {
            ADD_FAILURE() << sql.toStdString() << " " << db().GetLastError().toStdString();
            return out;
        }
        for (; !rs.IsEOF(); rs.FetchRow()) {
            QStringList cells;
            for (int c = 1; c < rs.GetColumnCount(); ++c)
                cells << rs.GetFieldValue(c);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }

    std::unique_ptr<ZQScriptedUi> ui;
};
