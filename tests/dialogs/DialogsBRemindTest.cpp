// The start-up reminders as the user meets them: the cheques and invoices that
// fall due on the work date are listed with the partner's name, nothing else is;
// a reminder with nothing due opens no window at all; the items at their order
// point are listed and written out for the buyer.

#include "CLIBDlgDocRemind.h"
#include "CLIBDlgOrderPointRemind.h"
#include "DialogsAFixture.h"
#include "DialogsBFixture.h"
#include "ZQItemDialogHelpers.h"
#include "ZQXHelpers.h"

#include <QFile>
#include <QTreeWidget>
#include <vector>

namespace {
QStringList rowsOf(QTreeWidget* list, int columns)
{
    QStringList out;
    for (int r = 0; r < list->topLevelItemCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < columns; ++c)
            cells << list->topLevelItem(r)->text(c);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}
} // namespace

class DialogsBRemind : public DialogsBDb {
protected:
    void SetUp() override
    {
        DialogsBDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The buyer's list goes to this test's own cache folder.
        m_oldCache = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", tempDir().toUtf8());
        exec(QStringLiteral("INSERT INTO ZQAR (Code, Name1) VALUES ('C1', 'Somchai Shop')"));
        exec(QStringLiteral("INSERT INTO ZQAP (Code, Name1) VALUES ('V1', 'Paper Supply')"));
        // Due on 2026/03/05: one of each kind, beside rows due another day, done or paid.
        exec(QStringLiteral("INSERT INTO ZQChqIn (ChqNumber, ReceiveDate, BankCode, DueDate, MyDescription, ArCode, Amount, "
                            "Status) VALUES ('CI1', '2026/02/01', 'BBL', '2026/03/05', 'deposit', 'C1', 500, 0), "
                            "('CI2', '2026/02/01', 'BBL', '2026/03/06', '', 'C1', 600, 0), "
                            "('CI3', '2026/02/01', 'BBL', '2026/03/05', 'passed', 'C1', 700, 1)"));
        exec(QStringLiteral("INSERT INTO ZQChqOut (ChqNumber, PaymentDate, BankCode, DueDate, MyDescription, ApCode, Amount, "
                            "Status) VALUES ('CO1', '2026/02/02', 'KTB', '2026/03/05', 'rent', 'V1', 800, 0), "
                            "('CO2', '2026/02/02', 'KTB', '2026/03/04', '', 'V1', 900, 0)"));
        exec(QStringLiteral("INSERT INTO ZQARInvoice (DocNo, DocDate, DueDate, ArCode, MyDescription, BillType, BillBalance) "
                            "VALUES ('IV2', '2026/02/05', '2026/03/05', 'C1', 'goods', 3, 200), "
                            "('IV1', '2026/02/04', '2026/03/05', 'C1', 'goods', 1, 100), "
                            "('IV3', '2026/02/05', '2026/03/05', 'C1', 'paid', 1, 0), "
                            "('IV4', '2026/02/05', '2026/03/05', 'C1', 'cash sale', 0, 50)"));
        exec(QStringLiteral("INSERT INTO ZQAPInvoice (DocNo, DocDate, DueDate, ApCode, MyDescription, BillType, BillBalance, "
                            "GRIRBillStatus) VALUES ('PI1', '2026/02/06', '2026/03/05', 'V1', 'paper', 1, 300, 0), "
                            "('PI2', '2026/02/06', '2026/03/05', 'V1', 'awaiting bill', 1, 300, 1)"));
    }
    void TearDown() override
    {
        if (m_oldCache.isEmpty())
            qunsetenv("XDG_CACHE_HOME");
        else
            qputenv("XDG_CACHE_HOME", m_oldCache);
        DialogsBDb::TearDown();
    }

private:
    QByteArray m_oldCache;
};

TEST_P(DialogsBRemind, DocumentsDueOnTheWorkDateAreListed)
{
    struct Case {
        int mode;
        int columns;
        QStringList rows;
    };
    const Case cases[] = {
        // Dates and amounts as they read everywhere on screen.
        {0, 7, {"CI1|01/02/2569|BBL|05/03/2569|deposit|Somchai Shop|500.00"}},
        {1, 7, {"CO1|02/02/2569|KTB|05/03/2569|rent|Paper Supply|800.00"}},
        {2, 6, {"04/02/2569|IV1|05/03/2569|Somchai Shop|goods|100.00", "05/02/2569|IV2|05/03/2569|Somchai Shop|goods|200.00"}},
        {3, 6, {"06/02/2569|PI1|05/03/2569|Paper Supply|paper|300.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ZQScriptedUi ui;
        QStringList listed;
        ui.AnswerModal([&](QDialog* d) {
            auto* dlg = static_cast<CLIBDlgDocRemind*>(d);
            ShowForTyping(dlg);
            listed = rowsOf(dlg->m_List, c.columns);
            dlg->OnOK();
            return dlg->Result();
        });
        CLIBDlgDocRemind dlg;
        dlg.setProperty("Kind", c.mode);
        dlg.setProperty("WorkDate", XDateToShow(QStringLiteral("2026/03/05")));
        EXPECT_EQ(dlg.DoModal(), IDOK);
        ASSERT_EQ(listed.size(), c.rows.size()) << listed.join('\n').toStdString();
        for (int i = 0; i < listed.size(); ++i) {
            // Amounts may come back from the engine as 500 or 500.0.
            QStringList got = listed[i].split('|'), want = c.rows[i].split('|');
            EXPECT_DOUBLE_EQ(got.takeLast().toDouble(), want.takeLast().toDouble());
            EXPECT_EQ(got, want);
        }
        EXPECT_TRUE(ui.AllAnswersUsed()) << "the reminder was shown";
        EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join('\n').toStdString();
    }
}

TEST_P(DialogsBRemind, NothingDueOpensNoWindow)
{
    for (int mode = 0; mode < 4; ++mode) {
        SCOPED_TRACE(mode);
        ZQScriptedUi ui; // no window is expected: one that opened would be unexpected
        CLIBDlgDocRemind dlg;
        dlg.m_Mode = mode;
        dlg.m_WorkDate = XDateToShow(QStringLiteral("2026/03/07"));
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_TRUE(ui.Log().empty());
        EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join('\n').toStdString();
        EXPECT_EQ(dlg.m_List->topLevelItemCount(), 0);
    }
}

// Opening a listed invoice hands the invoice form a number condition in which
// the number stands as a literal, whatever it holds.
TEST_P(DialogsBRemind, OpeningAnInvoiceHandsOnItsNumberQuoted)
{
    exec(QStringLiteral("INSERT INTO ZQARInvoice (DocNo, DocDate, DueDate, ArCode, MyDescription, BillType, BillBalance) "
                        "VALUES ('IV''9'' OR ''1''=''1', '2026/02/05', '2026/03/09', 'C1', 'goods', 1, 70)"));
    exec(QStringLiteral("INSERT INTO ZQAPInvoice (DocNo, DocDate, DueDate, ApCode, MyDescription, BillType, BillBalance, "
                        "GRIRBillStatus) VALUES ('PI9', '2026/02/06', '2026/03/09', 'V1', 'paper', 1, 30, 0)"));
    struct Case {
        int mode;
        quint32 form;
        const char* param;
    } cases[] = {
        {2, 20203, "@DocNo='IV''9'' OR ''1''=''1'"},
        {3, 20076, "@DocNo='PI9'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        std::vector<quint32> commands;
        QString paramAtCommand;
        ZQSetMainCommandHandler([&](quint32 id) {
            commands.push_back(id);
            if (id == 33615)
                paramAtCommand = ZQApp().ParamString;
        });
        ZQApp().ParamString.clear();
        ZQScriptedUi ui;
        ui.AnswerModal([&](QDialog* d) {
            auto* dlg = static_cast<CLIBDlgDocRemind*>(d);
            ShowForTyping(dlg);
            if (dlg->m_List->topLevelItemCount() > 0) {
                QTreeWidgetItem* item = dlg->m_List->topLevelItem(0);
                dlg->m_List->setCurrentItem(item);
                emit dlg->m_List->itemDoubleClicked(item, 1);
            }
            dlg->OnOK();
            return dlg->Result();
        });
        CLIBDlgDocRemind dlg;
        dlg.setProperty("Kind", c.mode);
        dlg.setProperty("WorkDate", XDateToShow(QStringLiteral("2026/03/09")));
        EXPECT_EQ(dlg.DoModal(), IDOK);
        ZQSetMainCommandHandler(nullptr);
        EXPECT_EQ(commands, (std::vector<quint32>{c.form, 33615}));
        EXPECT_EQ(paramAtCommand, QString::fromUtf8(c.param));
        EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join('\n').toStdString();
    }
    ZQApp().ParamString.clear();
}

TEST_P(DialogsBRemind, ItemsAtTheirOrderPointAreListedForTheBuyer)
{
    // LOW is at its order point once the goods promised out are counted; BOX counts
    // in its stock unit of 12; the others are above it, inactive, a service or without one.
    exec(QStringLiteral("INSERT INTO ZQItem (Code, Name1, UnitType, DefStkUnitCode, OrderPoint, StockMax, StockQty, "
                        "RemainInQty, ReserveQty, RemainOutQty, StockType, ActiveStatus) VALUES "
                        "('LOW', 'Low item', 0, 'PC', 10, 50, 12, 3, 1, 4, 0, 1), "
                        "('BOX', 'Boxed item', 1, 'BX', 60, 240, 48, 0, 0, 0, 0, 1), "
                        "('HIGH', 'High item', 0, 'PC', 10, 50, 30, 0, 0, 0, 0, 1), "
                        "('OLD', 'Old item', 0, 'PC', 10, 50, 1, 0, 0, 0, 0, 0), "
                        "('SRV', 'Service', 0, 'PC', 10, 50, 1, 0, 0, 0, 1, 1), "
                        "('NONE', 'No point', 0, 'PC', 0, 0, 0, 0, 0, 0, 0, 1)"));
    exec(QStringLiteral("INSERT INTO ZQStkPacking (ItemCode, UnitCode, Rate1, Rate2) VALUES ('BOX', 'BX', 12, 1)"));
    EXPECT_EQ(count("ZQItem", CLIBDlgOrderPointRemind::OrderPointFilter()), 2);
    ZQScriptedUi ui;
    QStringList listed;
    QString file;
    ui.AnswerModal([&](QDialog* d) {
        auto* dlg = static_cast<CLIBDlgOrderPointRemind*>(d);
        ShowForTyping(dlg);
        for (int r = 0; r < dlg->m_List->topLevelItemCount(); ++r) {
            QTreeWidgetItem* item = dlg->m_List->topLevelItem(r);
            listed << QStringList{item->text(1), item->text(6), item->text(1) == "LOW" ? item->text(10) : QString()}.join('|');
        }
        file = dlg->m_ExportFile;
        dlg->OnOK();
        return dlg->Result();
    });
    CLIBDlgOrderPointRemind dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // Code, stock (in the stock unit) and, for LOW, the quantity to buy up to the maximum
    // (maximum - stock - coming in + going out + reserved).
    EXPECT_EQ(listed, (QStringList{"BOX|4.00|", "LOW|12.00|40.00"}));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << file.toStdString();
    const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[1], "BOX\tBoxed item");
    EXPECT_EQ(lines[2], "LOW\tLow item");
    EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join('\n').toStdString();
}

ZQ_INSTANTIATE_DB_TEST(DialogsBRemind);
