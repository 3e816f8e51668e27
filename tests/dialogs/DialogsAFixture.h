#pragma once
// Fixture of the payment and tax dialog tests: a company database on both
// engines, handed to the dialogs as the company's, the tables of later modules
// the dialogs read, and keys typed into a grid as a user types them.

#include "CBInputListWnd.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQDialogOptions.h"
#include "ZQSideCommon.h"
#include "ZQTestDb.h"

#include <QApplication>
#include <QTest>
#include <functional>

class DialogsADb : public ZQDbTest {
protected:
    void SetUp() override
    {
        ZQDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ZQSetCompanyDataSource(&db());
        // The files the dialogs write for the user go to this test's own cache folder.
        m_oldCache = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", tempDir().toUtf8());
        ZQDlgOptions() = ZQDialogOptions();
        ZQApp().AmountPoint = 2;
        ZQApp().TaxRate = 7.0;
        ZQApp().IsMultiCurrency = 0;
        ctx.ds = &db();
        ctx.UserID = QStringLiteral("CLERK");
        ensure("ZQBank", {"Code TEXT", "Name TEXT"});
        ensure("ZQBankBranch", {"Code TEXT", "Name TEXT"});
        ensure("ZQCreditType", {"Code TEXT", "Name TEXT"});
        ensure("ZQARDeposit", {"DocNo TEXT", "ARCode TEXT", "refno TEXT", "TaxNo TEXT", "TaxType INTEGER DEFAULT 0",
                               "Taxrate DOUBLE PRECISION DEFAULT 0", "BillBalance DOUBLE PRECISION DEFAULT 0",
                               "ExchangeRate DOUBLE PRECISION DEFAULT 1", "CurrencyCode TEXT"});
        ensure("ZQAR", {"Code TEXT", "ChqOnHand DOUBLE PRECISION DEFAULT 0"});
    }
    void TearDown() override
    {
        ZQSetCompanyDataSource(nullptr);
        if (m_oldCache.isEmpty())
            qunsetenv("XDG_CACHE_HOME");
        else
            qputenv("XDG_CACHE_HOME", m_oldCache);
        ZQApp().TaxRate = 7.0;
        ZQApp().IsMultiCurrency = 0;
        ZQDlgOptions() = ZQDialogOptions();
        ZQDbTest::TearDown();
    }
    void ensure(const char* table, const QStringList& columns)
    {
        const ZQDialect& d = db().Dialect();
        const QString t = QString::fromLatin1(table);
        if (!d.TableExists(db(), t)) {
            ASSERT_GE(db().Execute(QStringLiteral("CREATE TABLE %1 (RowOrder %2, %3)")
                                       .arg(t, d.IdentityColumn(), columns.join(QStringLiteral(", ")))),
                      0);
            return;
        }
        for (const QString& c : columns)
            if (!d.ColumnExists(db(), t, c.section(QLatin1Char(' '), 0, 0)))
                ASSERT_GE(db().Execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(t, c)), 0);
    }
    void exec(const QString& sql, const QVariantList& params = {})
    {
        ASSERT_GE(db().Execute(sql, params), 0) << qPrintable(sql);
    }
    bool inUnit(const std::function<bool()>& work)
    {
        CQUnitOfWork unit(db());
        if (!work()) {
            unit.Rollback();
            return false;
        }
        return unit.Commit();
    }
    ZQSideContext ctx;

private:
    QByteArray m_oldCache;
};

// Shows a dialog the way a user meets it, so that keys reach its controls.
inline void ShowForTyping(QWidget* w)
{
    w->show();
    QApplication::setActiveWindow(w);
    QApplication::processEvents();
}

// Types a value into a grid cell and presses Enter, as a user does.
inline void TypeCell(CBInputListWnd* g, int col, int row, const QString& text)
{
    g->setFocus();
    g->Select(col, row);
    for (const QChar& c : text) {
        QWidget* target = g->ActiveEditor() ? g->ActiveEditor() : static_cast<QWidget*>(g);
        QTest::keyClicks(target, QString(c));
    }
    QWidget* target = g->ActiveEditor() ? g->ActiveEditor() : static_cast<QWidget*>(g);
    QTest::keyClick(target, Qt::Key_Return);
}
