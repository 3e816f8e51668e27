#pragma once
// A company database for the pickers, with the document tables of the later
// modules created (with the columns the pickers read) when those modules have
// not created them yet.

#include "DocFunctionsFixture.h"

#include <QTreeWidget>

class PickersTest : public DocFunctionsTest {
protected:
    void SetUp() override
    {
        DocFunctionsTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        const QStringList bill{
            "RowOrder INTEGER", "DocNo TEXT", "DocDate TEXT", "ApCode TEXT", "ArCode TEXT", "BillBalance DOUBLE PRECISION",
            "PayBillAmount DOUBLE PRECISION", "BillTemporary DOUBLE PRECISION", "TotalAmount DOUBLE PRECISION",
            "CurrencyCode TEXT", "ExchangeRate DOUBLE PRECISION", "IsCancel INTEGER", "IsCompleteSave INTEGER",
            "ReturnMoney INTEGER", "ReturnStatus INTEGER", "StatementState INTEGER", "PayBillStatus INTEGER",
            "BillStatus INTEGER"};
        for (const char* t : {"ZQAPINVBALANCE", "ZQStkRefund", "ZQDebitNote2", "ZQAPOtherDebt", "ZQStatement",
                              "ZQAPDepositSpecial", "ZQARINVBALANCE", "ZQCreditNote", "ZQDebitNote1", "ZQAROtherDebt",
                              "ZQPaybill", "ZQARDepositSpecial"})
            ensureColumns(QString::fromLatin1(t), bill);
        // Columns the receivable side reads that the invoice tables may not have yet.
        ensureColumns(QStringLiteral("ZQArInvoice"),
                      {"PayBillStatus INTEGER", "BillTemporary DOUBLE PRECISION", "PayBillAmount DOUBLE PRECISION"});
        for (const char* t : {"ZQItemGroup", "ZQItemType", "ZQItemFormat", "ZQItemCategory", "ZQItemBrand"})
            ensure(QString::fromLatin1(t), QStringLiteral("CREATE TABLE %1 (Code TEXT, Name TEXT)").arg(QString::fromLatin1(t)));
    }

    // Creates the table, or adds the columns it lacks.
    void ensureColumns(const QString& table, const QStringList& defs)
    {
        if (!db().Dialect().TableExists(db(), table)) {
            ensure(table, QStringLiteral("CREATE TABLE %1 (%2)").arg(table, defs.join(QStringLiteral(", "))));
            return;
        }
        for (const QString& def : defs) {
            const QString name = def.section(QLatin1Char(' '), 0, 0);
            if (!db().Dialect().ColumnExists(db(), table, name)) {
                ASSERT_GE(db().Execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(table, def)), 0) << def.toStdString();
            }
        }
    }

    // An open document row; the columns not given hold the values of an open,
    // saved, not cancelled document.
    void doc(const QString& table, QVariantMap values)
    {
        static int order = 1000;
        const QVariantMap defaults{{"RowOrder", ++order}, {"DocDate", "2026/01/10"}, {"BillBalance", 100.0},
                                   {"IsCancel", 0}, {"IsCompleteSave", 1}, {"ReturnMoney", 0}, {"ReturnStatus", 0},
                                   {"StatementState", 0}, {"PayBillStatus", 0}, {"BillStatus", 0},
                                   {"GRIRBillStatus", 0}, {"CurrencyCode", ""}, {"ExchangeRate", 1.0}};
        for (auto it = defaults.begin(); it != defaults.end(); ++it)
            if (!values.contains(it.key()) && db().Dialect().ColumnExists(db(), table, it.key()))
                values.insert(it.key(), it.value());
        if (table.compare(QStringLiteral("ZQApInvoice"), Qt::CaseInsensitive) == 0
            || table.compare(QStringLiteral("ZQArInvoice"), Qt::CaseInsensitive) == 0)
            values.remove(QStringLiteral("RowOrder")); // an identity column there
        put(table, values);
    }

    static QStringList column(QTreeWidget* list, int col)
    {
        QStringList out;
        for (int r = 0; r < list->topLevelItemCount(); ++r)
            out << list->topLevelItem(r)->text(col);
        return out;
    }
};
