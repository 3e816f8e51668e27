// What the printed billing note and temporary receipt give for their lines
// and properties: a credit note's amounts bracketed on the note (its own
// amount unsigned) and unsigned on the temporary receipt, the tax number and
// due date each takes, the note's VAT totals and the customer's delivery
// address on the temporary receipt.

#include "CARFrmZQRecipt3View.h"
#include "CARFrmZqpaybill1View.h"
#include "CZQTableItem.h"
#include "ReceiptFixture.h"

namespace {

class NoteAndTemporaryPrintTest : public ReceiptFixture {
protected:
    void SetUp() override
    {
        ReceiptFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ZQApp().TaxRate = 7;
        exec("UPDATE ZQArInvoice SET TaxNo = 'TX-' || DocNo, DueDate = '2026/04/01'");
        exec("INSERT INTO ZQCreditNote (DocNo, DocDate, ArCode, TaxNo, NetDebtAmount, BillBalance, IsCancel, IsCompleteSave)"
             " VALUES ('CN-1', '2026/03/03', 'C1', 'TX-CN-1', 107, 107, 0, 1)");
        exec("INSERT INTO ZQDeliveryAddr (ArCode, Code, DefaultStatus, Address) VALUES ('C1', 'D1', 0, 'Warehouse 2'),"
             " ('C1', 'D2', 1, '5 Sathorn Road')");
        // The same two lines on a billing note and on a temporary receipt: IV-1 in full, the credit note.
        for (const char* table : {"ZQPaybill", "ZQReceipt2"})
            exec(QStringLiteral("INSERT INTO %1 (DocNo, DocDate, ArCode, TotalAmount, IsCompleteSave) VALUES ('D-1', '2026/03/10', 'C1', 963, 1)")
                     .arg(QLatin1String(table)));
        for (const char* table : {"ZQPaybillSub", "ZQReceiptSub2"})
            exec(QStringLiteral("INSERT INTO %1 (DocNo, DocDate, ArCode, InvoiceNo, InvoiceDate, InvBalance, PayAmount, BillType,"
                                " LineNumber) VALUES ('D-1', '2026/03/10', 'C1', 'IV-1', '2026/03/02', 1070, 1070, 0, 0),"
                                " ('D-1', '2026/03/10', 'C1', 'CN-1', '2026/03/03', 107, 107, 2, 1)")
                     .arg(QLatin1String(table)));
        // Settled in full, each bill prints its own VAT.
        exec("UPDATE ZQArInvoice SET NetDebtAmount = 1070, TaxAmount = 70 WHERE DocNo = 'IV-1'");
        exec("UPDATE ZQCreditNote SET SumOfTaxAmount = 7 WHERE DocNo = 'CN-1'");
        // Their VAT kept in their tax records, as their saves keep it.
        exec("INSERT INTO ZQOutputTax (DocNo, DocDate, SaveFrom, ArCode, TaxNo, TaxDate, BeforeTaxAmount, TaxAmount, TaxRate)"
             " VALUES ('IV-1', '2026/03/02', 1, 'C1', 'TX-IV-1', '2026/03/02', 1000, 70, 7),"
             " ('CN-1', '2026/03/03', 5, 'C1', 'TX-CN-1', '2026/03/03', 100, 7, 7)");
    }
    // The line table of the document on the print rowset, as "variable=text" per row.
    template <typename Form>
    QStringList printed(Form& f, const QStringList& variables)
    {
        EXPECT_GT(f.OpenFormRowset("DocNo", "D-1", "D-1"), 0);
        EXPECT_EQ(f.ReOpenMainTable(0), 1);
        CZQTableItem item("MAIN_DETAIL", variables);
        f.TableData(&item, "MAIN_DETAIL");
        QStringList out;
        for (int r = 0; r < item.GetRowCount(); ++r) {
            QStringList cells;
            for (const QString& v : variables)
                cells << item.GetData(r, v);
            out << cells.join(QLatin1Char(' '));
        }
        return out;
    }
    template <typename Form>
    QString property(Form& f, const char* name)
    {
        QString v = QString::fromLatin1(name);
        f.GetFormData(v, 0);
        return v;
    }
};

TEST_P(NoteAndTemporaryPrintTest, TheLinesAndPropertiesOfEachDocument)
{
    const QStringList variables = {"NO", "TAXNO", "PAYAMOUNT", "NETDEBTAMOUNT", "VAT", "DUEDATE"};
    CARFrmZqpaybill1View note;
    note.InitialUpdate();
    EXPECT_EQ(printed(note, variables),
              QStringList({"1 TX-IV-1 1,070.00 1,070.00 70.00 2026/04/01", "2 TX-CN-1 (107.00) 107.00 (7.00) "}));
    EXPECT_EQ(property(note, "TAXRATE"), "7.00");
    EXPECT_EQ(property(note, "SUMOFTAXAMOUNT"), "63.00");
    EXPECT_EQ(property(note, "SUMTRUEAMOUNT"), "900.00");
    EXPECT_EQ(property(note, "_AR_NAME"), "Chai Trading");

    CARFrmZQRecipt3View temporary;
    temporary.InitialUpdate();
    // Unsigned amounts; a credit note prints its own number as its tax number and no due date.
    EXPECT_EQ(printed(temporary, {"NO", "TAXNO", "PAYAMOUNT", "NETDEBTAMOUNT", "DUEDATE"}),
              QStringList({"1 TX-IV-1 1,070.00 1,070.00 2026/04/01", "2 CN-1 107.00 107.00 "}));
    EXPECT_EQ(property(temporary, "TRANSPORT"), "5 Sathorn Road");
}

} // namespace

ZQ_INSTANTIATE_DB_TEST(NoteAndTemporaryPrintTest);
