// The tax lines of a document taken through the tax dialog and the tax
// service again and again, as a clerk re-opens and re-saves a document.
#include "CLIBDlgSetListTax.h"
#include "DialogsAFixture.h"
#include "ZQSideTaxLines.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QPushButton>

class DialogsBTax : public DialogsADb {
protected:
    // Opens the dialog over the lines, lets the user work, presses OK, returns the lines.
    ZQTaxList edit(int mode, const ZQTaxList& in, const std::function<void(CLIBDlgSetListTax*)>& work)
    {
        ZQScriptedUi ui;
        CLIBDlgSetListTax dlg;
        dlg.m_Mode = mode;
        dlg.m_pTaxList = &in;
        ui.AnswerModal([&](QDialog* d) {
            auto* t = static_cast<CLIBDlgSetListTax*>(d);
            ShowForTyping(t);
            work(t);
            t->GetDlgItemT<QPushButton>(1020)->click();
            return IDCANCEL;
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_TRUE(ui.Unexpected().isEmpty());
        return dlg.TaxLines();
    }
};

// A document re-opened and saved again keeps exactly its own lines, on both
// tax tables, beside a row that another kind of document keeps under the same
// number and source (a ledger voucher's own row, an older row with the
// default source): that row is neither shown nor touched.
TEST_P(DialogsBTax, ReopenedDocumentKeepsExactlyItsOwnLines)
{
    struct Case {
        int mode, saveFrom, source;
        const char* table;
    };
    const Case cases[] = {{0, 1, 6, "ZQOutputTax"}, {1, 1, 2, "ZQInputTax"}, {0, -1, 0, "ZQOutputTax"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table + std::string(" kind ") + std::to_string(c.saveFrom));
        const QString t = QString::fromLatin1(c.table);
        exec("DELETE FROM " + t);
        // Another kind of document under the same number, source and book.
        exec("INSERT INTO " + t + " (DocNo, SaveFrom, Source, BookCode, TaxNo, TaxDate) VALUES ('D1', ?, ?, 'GL', 'OTHER', '2026/03/01')",
             {c.saveFrom == 1 ? 3 : 1, c.source});
        auto save = [&](ZQSideTaxLines& tax) {
            tax.TaxBookCode = QStringLiteral("GL");
            return inUnit([&] {
                if (c.saveFrom == -1)
                    return c.mode ? tax.SaveVoucherInputTaxLines("D1", "D1", "", "GL", "2026/03/05", "P1", 1)
                                  : tax.SaveVoucherOutputTaxLines("D1", "D1", "", "GL", "2026/03/05", "P1", 1);
                return c.mode ? tax.SaveInputTaxLines(c.saveFrom, "D1", "D1", "2026/03/05", "P1", 1, c.source, "", 0)
                              : tax.SaveOutputTaxLines(c.saveFrom, "D1", "D1", "2026/03/05", "P1", 1, c.source, "", 0);
            });
        };
        auto load = [&](ZQSideTaxLines& tax) {
            if (c.saveFrom == -1)
                return c.mode ? tax.LoadVoucherInputTaxLines("GL", "D1", 0) : tax.LoadVoucherOutputTaxLines("GL", "D1", 0);
            return c.mode ? tax.LoadInputTaxLines(c.saveFrom, "D1", c.source)
                          : tax.LoadOutputTaxLines(c.saveFrom, "D1", c.source);
        };
        ZQTaxList lines = edit(c.mode, {}, [](CLIBDlgSetListTax* d) {
            TypeCell(d->m_Grid, CLIBDlgSetListTax::ColTaxNo, 0, "T-1");
            TypeCell(d->m_Grid, CLIBDlgSetListTax::ColTaxDate, 0, "05/03/2569");
            TypeCell(d->m_Grid, CLIBDlgSetListTax::ColBase, 0, "1000");
        });
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(round);
            ZQSideTaxLines tax(ctx);
            tax.TaxList = lines;
            ASSERT_TRUE(save(tax));
            ZQSideTaxLines loaded(ctx);
            ASSERT_TRUE(load(loaded));
            ASSERT_EQ(loaded.TaxList.size(), 1);
            EXPECT_EQ(loaded.TaxLineCount, 1);
            EXPECT_EQ(loaded.TaxList[0].TaxNo, "T-1");
            EXPECT_DOUBLE_EQ(loaded.TaxList[0].TaxAmount, 70.0);
            // Opened again and closed with OK: the same one line goes back.
            lines = edit(c.mode, loaded.TaxList, [](CLIBDlgSetListTax*) {});
            ASSERT_EQ(lines.size(), 1);
            EXPECT_EQ(lines[0].RowOrder, loaded.TaxList[0].RowOrder);
        }
        EXPECT_EQ(count(t, "TaxNo = 'OTHER'"), 1);
        EXPECT_EQ(count(t), 2);
    }
}

ZQ_INSTANTIATE_DB_TEST(DialogsBTax);
