// The refusals of the sales invoice, each shown with its message and leaving
// nothing stored: the checks of a new invoice, and those of an edit, a delete
// and a cancel of an invoice that was settled, corrected or cancelled.

#include "SalesFixture.h"
#include "ZQHeldRows.h"

#include "CLIBDlgLotOut.h"
#include "CMyDlgShowBalance.h"
#include "ZQDialogOptions.h"
#include "ZQTexts.h"
#include "ZQXHelpers.h"

#include <QCoreApplication>

#include <functional>
#include <utility>

namespace {

class SalesInvoiceChecksTest : public SalesFixture {
protected:
    void SetUp() override
    {
        SalesFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        customer("C2", 0, 0); // no longer active
        customer("C3", 1, 1); // no invoices may be issued
    }
    // A credit sale of two pens, saved and loaded again.
    void savedInvoice(const QString& no)
    {
        ZQScriptedUi ui;
        keyHeader(no);
        typeCell(F::ColItem, 0, "PEN");
        typeCell(F::ColQty, 0, "2");
        ASSERT_EQ(form->RecSave(), 1) << told(ui);
        ASSERT_EQ(form->LoadRecord(no), 1);
    }
};

struct NewCase {
    const char* name;
    std::function<void()> key; // what the clerk keys instead of a sound invoice
    const char* message;
};

TEST_P(SalesInvoiceChecksTest, NewInvoiceRefusedWithItsMessage)
{
    auto lines = [&] {
        typeCell(F::ColItem, 0, "PEN");
        typeCell(F::ColQty, 0, "2");
    };
    const NewCase cases[] = {
        {"no customer", [&] { keyHeader("N1", QString()); lines(); }, "CANNOT_SAVE_NOTARCODE"},
        // A typed unknown code is emptied when the field is left; one put there
        // without leaving the field is refused by the save.
        {"unknown customer",
         [&] {
             keyHeader("N1", QString());
             form->SetDlgItemText(F::IDC_ARCODE, QStringLiteral("ZZ"));
             lines();
         },
         "CANNOT_SAVE_NOTARCODE_INDB"},
        {"customer no longer active", [&] { keyHeader("N1", "C2"); lines(); }, "AR_DISCONTACT"},
        {"customer without invoices", [&] { keyHeader("N1", "C3"); lines(); }, "CANNOT_ISSUE_BILL"},
        {"tax number without its date",
         [&] {
             keyHeader("N1");
             form->GetDlgItemT<CBMergeEdit>(F::IDC_TAXDATE)->SetData(QString());
             lines();
         },
         "CHECK_TAXDATE"},
        {"no lines", [&] { keyHeader("N1"); }, "CANNOT_SAVE_NOTITEM"},
        {"a line without its warehouse",
         [&] {
             keyHeader("N1");
             lines();
             form->Grid()->SetData(QString(), F::ColWH, 0);
         },
         "NOT_SET_WHCODE"},
        {"a priced line without an amount",
         [&] {
             keyHeader("N1");
             lines();
             typeCell(F::ColAmount, 0, "0");
         },
         "CHECK_WRONG_AMOUNT"},
        {"a date in a closed period",
         [&] {
             exec("UPDATE ZQPeriod SET Status = 0 WHERE PeriodNo = 3");
             keyHeader("N1");
             lines();
         },
         "DATE_CLOSE_PERIOD"},
        {"no number",
         [&] {
             keyHeader("N1");
             form->SetDlgItemText(F::IDC_DOCNO, QString());
             lines();
         },
         "CANNOT_SAVE_NOTDOCNO"},
        // A date in no period is refused by the period check, which comes first.
        {"no date",
         [&] {
             keyHeader("N1");
             form->GetDlgItemT<CBMergeEdit>(F::IDC_DOCDATE)->SetData(QString());
             lines();
         },
         "DATE_CLOSE_PERIOD"},
        {"a line without its shelf",
         [&] {
             keyHeader("N1");
             lines();
             form->Grid()->SetData(QString(), F::ColShelf, 0);
         },
         "NOT_SET_SHELFCODE"},
        {"a line without its unit",
         [&] {
             keyHeader("N1");
             lines();
             form->Grid()->SetData(QString(), F::ColUnit, 0);
         },
         "NOT_SET_UNITCODE"},
        {"a line of no quantity",
         [&] {
             keyHeader("N1");
             lines();
             form->Grid()->SetData(QString(), F::ColQty, 0);
         },
         "QTY_ZERO_LIST"},
        {"a priced line with a negative amount",
         [&] {
             keyHeader("N1");
             lines();
             form->Grid()->SetData(QStringLiteral("-5.00"), F::ColAmount, 0);
         },
         "CHECK_AMOUNT_ZERO"},
        {"goods total that is not the lines'",
         [&] {
             keyHeader("N1");
             lines();
             form->SetDlgItemText(F::IDC_SUMITEM, QStringLiteral("99.00"));
         },
         "CANNOT_SAVE_SUMGOOD_NOTEQUAL_SUMDETAILIT"},
        {"more than a customer on trust may owe",
         [&] {
             exec("UPDATE ZQAR SET IsMakeTrans = 2, DebtLimitBal = 10 WHERE Code = 'C1'");
             keyHeader("N1");
             lines();
         },
         "CREDIT_ARCODE_OVER"},
        {"a cash sale not paid in full",
         [&] {
             choose(F::IDC_SALETYPE, 0);
             keyHeader("N1");
             lines();
             payInCash(5);
         },
         "AMOUNT_NOT_EQUAL_RECEIVE"},
    };
    for (const NewCase& c : cases) {
        SCOPED_TRACE(c.name);
        ZQScriptedUi ui;
        ui.AnswerModal(IDCANCEL); // the money dialog the cash sale opens
        form->OnRecNew();
        c.key();
        EXPECT_EQ(form->RecSave(), 0);
        EXPECT_TRUE(ui.Messages().join("|").contains(ZQRes(QString::fromLatin1(c.message)))) << told(ui);
        EXPECT_EQ(count("ZQArInvoice"), 0);
        EXPECT_DOUBLE_EQ(debt(), 0);
        exec("UPDATE ZQPeriod SET Status = 1");
        exec("UPDATE ZQAR SET IsMakeTrans = 0, DebtLimitBal = 10000 WHERE Code = 'C1'");
    }
    // A deposit of the customer not used: asked, and the clerk goes to apply it first.
    exec("UPDATE ZQConfigurations SET IsWarnDeposit = 1");
    exec("INSERT INTO ZQARDeposit (DocNo, ArCode, refno, BillBalance) VALUES ('DP1', 'C1', '', 50)");
    ZQScriptedUi ui;
    form->OnRecNew();
    keyHeader("N1");
    lines();
    ui.Answer(IDYES);
    EXPECT_EQ(form->RecSave(), 0);
    EXPECT_TRUE(ui.Messages().join("|").contains(ZQRes("AR_DEPOSIT_OFFSET"))) << told(ui);
    EXPECT_EQ(count("ZQArInvoice"), 0);
    // Answered No, the invoice is saved without it.
    ui.Answer(IDNO);
    EXPECT_EQ(form->RecSave(), 1) << told(ui);
}

// With the stock checked by quantity, the lines of one item taken from one
// warehouse are covered together by the stock of the invoice's date.
TEST_P(SalesInvoiceChecksTest, LinesOfOneItemAreCoveredTogetherByTheStock)
{
    ZQScriptedUi ui;
    ZQApp().ItemWarehouseRestriction = 2;
    keyHeader("SS1");
    typeCell(F::ColItem, 0, "PEN");
    typeCell(F::ColQty, 0, "60");
    typeCell(F::ColItem, 1, "PEN");
    // The second line asks; the clerk keeps it (the balance dialog's other action).
    ui.Answer(IDYES);
    ui.AnswerModal([](QDialog* d) {
        static_cast<CMyDlgShowBalance*>(d)->IsSplitDone = 1;
        return int(IDOK);
    });
    typeCell(F::ColQty, 1, "50");
    EXPECT_TRUE(ui.Messages().join("|").contains(ZQRes("ITEM_NOT_ENOUGH"))) << told(ui);
    ASSERT_EQ(form->Grid()->GetData(F::ColQty, 1), "50.00");
    // 110 pens against 100: the save names the item, the sum and the stock.
    EXPECT_EQ(form->RecSave(), 0);
    EXPECT_TRUE(ui.LastMessage().startsWith(QStringLiteral("%1 %2 [PEN] = 110.00").arg(ZQRes("SUMAMOUNT"), ZQRes("ITEMCODE"))))
        << told(ui);
    EXPECT_TRUE(ui.LastMessage().contains(QStringLiteral("%1 = 100.00").arg(ZQRes("BALANCE")))) << told(ui);
    EXPECT_EQ(count("ZQArInvoice"), 0);
    // 90 pens go.
    typeCell(F::ColQty, 1, "30");
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_DOUBLE_EQ(stock("PEN"), 10);
    ZQApp().ItemWarehouseRestriction = 0;
}

// The work date lying in a closed period is told once the form is built,
// naming the work date; the form opens on that date all the same, and its
// save is refused.
TEST_P(SalesInvoiceChecksTest, AWorkDateInAClosedPeriodIsToldWhenTheFormOpens)
{
    ZQScriptedUi ui;
    exec("UPDATE ZQPeriod SET Status = 0 WHERE PeriodNo = 3");
    ZQDlgOptions().WorkDate = QStringLiteral("16/03/2569");
    form = std::make_unique<F>();
    form->InitialUpdate();
    EXPECT_TRUE(ui.Messages().isEmpty()) << "told from inside the form's building";
    QCoreApplication::processEvents();
    EXPECT_EQ(ui.Messages(), QStringList{ZQRes("WORKDATE_CLOSE_PERIOD").arg(XDateToShow(QStringLiteral("2026/03/16")))});
    EXPECT_EQ(form->GetDlgItemT<CBMergeEdit>(F::IDC_DOCDATE)->GetDate(), QDate(2026, 3, 16));
    ZQDlgOptions().WorkDate.clear();
}

// With the stock checked line by line, a line its warehouse cannot cover is
// told when its quantity is keyed and refused by the save.
TEST_P(SalesInvoiceChecksTest, ALineItsWarehouseCannotCoverIsToldThenRefused)
{
    ZQScriptedUi ui;
    ZQApp().ItemWarehouseRestriction = 1;
    keyHeader("SL1");
    typeCell(F::ColItem, 0, "PEN");
    typeCell(F::ColQty, 0, "150");
    const QString refusal = QStringLiteral("%1 [PEN] %2 1 %3").arg(ZQRes("ITEMCODE"), ZQRes("LIST_AT"), ZQRes("CANNOT_SUBTRACT"));
    EXPECT_EQ(ui.LastMessage(), refusal);
    ui.Clear();
    EXPECT_EQ(form->RecSave(), 0);
    EXPECT_EQ(ui.LastMessage(), refusal);
    typeCell(F::ColQty, 0, "100");
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    ZQApp().ItemWarehouseRestriction = 0;
}

// Checks over the lines of lot items: each names its lot, with enough in it.
TEST_P(SalesInvoiceChecksTest, LotLinesRefusedWithTheirMessage)
{
    exec("INSERT INTO ZQItem (Code, Name1, Name2, StockType, CostType, UnitType, DefStkUnitCode, DefSaleUnitCode,"
         " DefSaleWHCode, DefSaleShelf, SalePrice1, ExceptTax, StockProcess, ActiveStatus)"
         " VALUES ('INK', 'Ink by lot', 'Ink by lot', 0, 1, 0, 'PCS', 'PCS', 'WH1', 'S1', 30, 0, 1, 1)");
    exec("INSERT INTO ZQItemWarehouse (ItemCode, WHCode, ShelfCode) VALUES ('INK', 'WH1', 'S1')");
    auto lotChosen = [](const char* lot) {
        return [lot](QDialog* d) {
            auto* x = static_cast<CLIBDlgLotOut*>(d);
            x->m_LotText = QString::fromLatin1(lot);
            x->m_WHCode = QStringLiteral("WH1");
            x->m_ShelfCode = QStringLiteral("S1");
            return int(IDOK);
        };
    };
    struct Case {
        const char* name;
        std::function<void(ZQScriptedUi&)> key;
        QString message;
        const char* dialog; // a dialog the refusal opens, or null
    };
    const Case cases[] = {
        {"a lot item without its lot, every lot the clerk's",
         [&](ZQScriptedUi& ui) {
             ZQApp().IsLotMode = 1;
             exec("UPDATE ZQConfigurations SET LotStatus = 1");
             keyHeader("L1");
             typeCell(F::ColItem, 0, "INK");
             typeCell(F::ColQty, 0, "5");
             ui.AnswerModal(IDCANCEL);
         },
         ZQRes("NOT_SET_LOT"), "CLIBDlgLotOut"},
        // The program would choose its lot: the place holds none of it.
        {"a lot item without its lot, where the program chooses",
         [&](ZQScriptedUi&) {
             ZQApp().IsLotMode = 1;
             keyHeader("L1");
             typeCell(F::ColItem, 0, "INK");
             typeCell(F::ColQty, 0, "5");
         },
         ZQRes(QStringLiteral("LOTS_HOLD_LESS")).arg(QStringLiteral("INK")).arg(1).arg(QStringLiteral("WH1/S1"), QStringLiteral("0.00"),
                                                                                         QStringLiteral("5.00")),
         nullptr},
        {"a lot with less than the line",
         [&](ZQScriptedUi& ui) {
             ZQApp().IsLotMode = 1;
             keyHeader("L1");
             typeCell(F::ColItem, 0, "INK");
             typeCell(F::ColQty, 0, "5");
             // Shift+F9 chooses the lot of the line.
             ui.AnswerModal(lotChosen("LOT-A\t3\t30\t0"));
             QKeyEvent press(QEvent::KeyPress, Qt::Key_F9, Qt::ShiftModifier);
             QApplication::sendEvent(form.get(), &press);
         },
         ZQRes(QStringLiteral("LOT_NO_NOT_ENOUGH")).arg(QStringLiteral("LOT-A"), ZQRes("STOCK_NOT_ENOUGHLIST")), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZQScriptedUi ui;
        form->OnRecNew();
        c.key(ui);
        EXPECT_EQ(form->RecSave(), 0);
        EXPECT_TRUE(ui.Messages().join("|").contains(c.message)) << told(ui);
        bool opened = false;
        for (const auto& shown : ui.Log())
            opened = opened || (shown.kind == QLatin1String("modal") && c.dialog && shown.text == QLatin1String(c.dialog));
        EXPECT_EQ(opened, c.dialog != nullptr);
        EXPECT_EQ(count("ZQArInvoice", "DocNo <> 'OTHER'"), 0);
        ZQApp().IsLotMode = 0;
        exec("UPDATE ZQConfigurations SET LotStatus = 0");
    }
}

struct StoredCase {
    const char* name;
    const char* change;  // what happened to the stored invoice since
    const char* save;    // the message of an edit, a delete and a cancel
    const char* remove;
    const char* cancel;
};

TEST_P(SalesInvoiceChecksTest, SettledCorrectedOrCancelledInvoiceIsNeitherChangedNorUndone)
{
    const StoredCase cases[] = {
        {"a credit note corrects it",
         "INSERT INTO ZQInvCreditNote (CreditNoteNo, ArCode, InvoiceNo, BillType, IsCancel) VALUES ('CN1', 'C1', ?, 0, 0)",
         "CANNOT_EDIT_REFERENCE", "CANNOT_DELETE_BILLSTATUS_REF", "CANNOT_CANCEL_USE"},
        {"partly paid", "UPDATE ZQArInvoice SET BillBalance = BillBalance - 10 WHERE DocNo = ?", "NOT_EDIT_BILLBALANCE",
         "NOT_DELETE_BILLBALANCE", "CANNOT_CANCEL"},
        {"on a billing note", "UPDATE ZQArInvoice SET PayBillStatus = 1 WHERE DocNo = ?", nullptr, "CANNOT_DELETE_BILL1",
         "CANNOT_CANCEL"},
        {"cancelled", "UPDATE ZQArInvoice SET IsCancel = 1 WHERE DocNo = ?", "NOT_SAVE_ISCANCEL", "NOT_DELETE_ISCANCEL",
         "MSG_CANNOT_CANCEL"},
        {"its voucher posted", "UPDATE ZQArInvoice SET IsPostGL = 1 WHERE DocNo = ?", "DOC_POSTED_GL", "CANNOT_DELETE_POSGL",
         "CANNOT_CANCEL"},
        {"confirmed", "UPDATE ZQArInvoice SET IsConfirm = 1 WHERE DocNo = ?", "NOT_SAVE_ISCONFIRM", "NOT_DELETE_ISCONFIRM",
         "CANNOT_CANCEL"},
    };
    int n = 0;
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString no = QStringLiteral("S%1").arg(++n);
        savedInvoice(no);
        exec(QString::fromLatin1(c.change), {no});
        const double owed = debt();
        ASSERT_EQ(form->LoadRecord(no), 1);
        ZQScriptedUi ui;
        if (c.save) {
            typeCell(F::ColQty, 0, "3");
            EXPECT_EQ(form->RecSave(), 0);
            EXPECT_TRUE(ui.Messages().join("|").contains(ZQRes(QString::fromLatin1(c.save)))) << told(ui);
            ASSERT_EQ(form->LoadRecord(no), 1);
        }
        ui.Answer(IDYES);
        EXPECT_EQ(form->RecDelete(), 0);
        EXPECT_TRUE(ui.Messages().join("|").contains(ZQRes(QString::fromLatin1(c.remove)))) << told(ui);
        ASSERT_EQ(form->LoadRecord(no), 1);
        ui.AnswerText(QStringLiteral("YES"));
        form->OnCommand(F::CMD_CANCEL);
        EXPECT_TRUE(ui.Messages().join("|").contains(ZQRes(QString::fromLatin1(c.cancel)))) << told(ui);
        EXPECT_EQ(count("ZQArInvoice", QStringLiteral("DocNo = '%1'").arg(no)), 1);
        EXPECT_DOUBLE_EQ(num("SELECT SUM(Qty) FROM ZQArInvoiceSub WHERE DocNo = ?", {no}), 2) << "the lines as saved";
        EXPECT_DOUBLE_EQ(debt(), owed) << "the customer's balance untouched";
        form->OnRecNew();
    }
}

// The documents that settle or correct an invoice are looked for once by each
// work, inside its unit (under the invoice's lock), all of them in one read:
// not by the form before, and not again. Each work is refused with its own
// message, the invoice and the customer's debt as they were; a settling
// document cancelled no longer holds it.
TEST_P(SalesInvoiceChecksTest, TheDocumentsTakingAnInvoiceAreReadOnceInsideEachWork)
{
    savedInvoice("TK1");
    exec("INSERT INTO ZQInvCreditNote (CreditNoteNo, ArCode, InvoiceNo, BillType, IsCancel) VALUES ('CN1', 'C1', 'TK1', 0, 0)");
    const double owed = debt();
    // The statements of a work that read a taker's rows, and whether each came inside a unit.
    const auto takerReads = [this] {
        QStringList out;
        bool inUnit = false;
        for (const ZQLoggedStatement& st : ZQLoggedStatements(db())) {
            const QString sql = st.sql.simplified();
            if (sql.startsWith(QLatin1String("BEGIN")))
                inUnit = true;
            else if (sql.startsWith(QLatin1String("COMMIT")) || (sql.startsWith(QLatin1String("ROLLBACK")) && !sql.contains(QLatin1String(" TO "))))
                inUnit = false;
            else if (sql.contains(QLatin1String("FROM ZQInvCreditNote WHERE InvoiceNo")))
                out << (inUnit ? QStringLiteral("inside") : QStringLiteral("before"));
        }
        ZQLogStatements(db(), false);
        return out;
    };
    const struct {
        const char* work;
        const char* refusal;
    } works[] = {{"save", "CANNOT_EDIT_REFERENCE"}, {"delete", "CANNOT_DELETE_BILLSTATUS_REF"}, {"cancel", "CANNOT_CANCEL_USE"}};
    for (const auto& w : works) {
        SCOPED_TRACE(w.work);
        ASSERT_EQ(form->LoadRecord("TK1"), 1);
        ZQScriptedUi ui;
        ZQLogStatements(db(), true);
        if (qstrcmp(w.work, "save") == 0) {
            typeCell(F::ColQty, 0, "3");
            ZQLogStatements(db(), false);
            ZQLogStatements(db(), true);
            EXPECT_EQ(form->RecSave(), 0);
        } else if (qstrcmp(w.work, "delete") == 0) {
            ui.Answer(IDYES);
            EXPECT_EQ(form->RecDelete(), 0);
        } else {
            ui.AnswerText(QStringLiteral("YES"));
            form->OnCommand(F::CMD_CANCEL);
        }
        EXPECT_EQ(takerReads(), QStringList{QStringLiteral("inside")});
        EXPECT_TRUE(ui.Messages().join("|").contains(ZQRes(QString::fromLatin1(w.refusal)))) << told(ui);
        EXPECT_EQ(count("ZQArInvoice", "DocNo = 'TK1' AND COALESCE(IsCancel, 0) = 0"), 1);
        EXPECT_DOUBLE_EQ(num("SELECT SUM(Qty) FROM ZQArInvoiceSub WHERE DocNo = 'TK1'"), 2) << "the lines as saved";
        EXPECT_DOUBLE_EQ(debt(), owed) << "the customer's balance untouched";
    }
    // The credit note cancelled: the invoice is the clerk's to change again.
    exec("UPDATE ZQInvCreditNote SET IsCancel = 1 WHERE CreditNoteNo = 'CN1'");
    ASSERT_EQ(form->LoadRecord("TK1"), 1);
    ZQScriptedUi ui;
    typeCell(F::ColQty, 0, "3");
    EXPECT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_DOUBLE_EQ(num("SELECT SUM(Qty) FROM ZQArInvoiceSub WHERE DocNo = 'TK1'"), 3);
    EXPECT_GT(debt(), owed);
}

// A credit sale beyond what the customer's credit group allows: a clerk who
// may not approve it is told and the sale is not saved; within it, it is.
TEST_P(SalesInvoiceChecksTest, ASaleBeyondTheCustomersCreditIsRefused)
{
    exec("UPDATE ZQConfigurations SET CreditLimitFlag = 1");
    exec("INSERT INTO ZQCreditLimit (Code, Name, CreditCheck) VALUES ('L1', 'Limit checked', 1)");
    exec("INSERT INTO ZQArCreditGroup (Code, Name, LimitCode) VALUES ('GC1', 'Checked customers', 'L1')");
    exec("UPDATE ZQAR SET GroupCreditCode = 'GC1', DebtLimitBal = 50 WHERE Code = 'C1'");
    CZQSWinApp& app = ZQApp();
    app.CreditCheckMode = 1;
    app.ZQOption[10] = 0; // may not approve
    ZQScriptedUi ui;
    keyHeader("CL1");
    typeCell(F::ColItem, 0, "PEN");
    typeCell(F::ColQty, 0, "10");
    ui.Clear();
    EXPECT_EQ(form->RecSave(), 0);
    EXPECT_TRUE(ui.Messages().contains(ZQRes("CREDIT_ARCODE_OVER"))) << told(ui);
    EXPECT_EQ(count("ZQArInvoice"), 0);
    // Within the credit left, saved without asking.
    typeCell(F::ColQty, 0, "4");
    ui.Clear();
    EXPECT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_FALSE(ui.Messages().contains(ZQRes("CREDIT_ARCODE_OVER")));
    app.CreditCheckMode = 0;
}

// The voucher posted by the accountant while the clerk had the invoice open:
// the save, the delete and the cancel each find it posted inside their unit
// and change nothing.
TEST_P(SalesInvoiceChecksTest, AVoucherPostedMeanwhileStopsTheEditDeleteAndCancel)
{
    struct Posting : CBILLFrmBilling {
        bool OnCheckStored(ZQDocRoad& road) override
        {
            road.DataSource().Execute(QStringLiteral("UPDATE ZQArInvoice SET IsPostGL = 1 WHERE DocNo = ?"), {road.StoredNo()});
            return CBILLFrmBilling::OnCheckStored(road);
        }
    };
    savedInvoice("PG1");
    const double owed = debt();
    form = std::make_unique<Posting>();
    form->InitialUpdate();
    form->CreateGLTransOption = 1;
    const struct {
        const char* name;
        std::function<void(ZQScriptedUi&)> run;
        const char* message;
    } cases[] = {
        {"edited", [&](ZQScriptedUi&) { typeCell(F::ColQty, 0, "3"); EXPECT_EQ(form->RecSave(), 0); }, "CANNOT_SAVE_POSTGL"},
        {"deleted", [&](ZQScriptedUi& ui) { ui.Answer(IDYES); EXPECT_EQ(form->RecDelete(), 0); }, "CANNOT_DELETE_POSGL"},
        {"cancelled",
         [&](ZQScriptedUi& ui) {
             ui.AnswerText(QStringLiteral("YES"));
             form->OnCommand(F::CMD_CANCEL);
         },
         "CANNOT_CANCEL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZQScriptedUi ui;
        ASSERT_EQ(form->LoadRecord("PG1"), 1);
        c.run(ui);
        EXPECT_TRUE(ui.Messages().join("|").contains(ZQRes(QString::fromLatin1(c.message)))) << told(ui);
        EXPECT_EQ(count("ZQArInvoice", "DocNo = 'PG1' AND COALESCE(IsCancel, 0) = 0 AND COALESCE(IsPostGL, 0) = 0"), 1);
        EXPECT_DOUBLE_EQ(num("SELECT SUM(Qty) FROM ZQArInvoiceSub WHERE DocNo = 'PG1'"), 2);
        EXPECT_DOUBLE_EQ(debt(), owed);
    }
}

// Numbers another invoice or document has: the clerk is asked for the next
// ones or has them emptied, and nothing is stored; a tax number taken by
// another document is refused inside the save.
TEST_P(SalesInvoiceChecksTest, TakenNumbersAreRefusedAndTheNextOnesOffered)
{
    savedInvoice("IV0001");
    const double owed = debt();
    struct Case {
        const char* name;
        const char* docNo;
        const char* taxNo;
        int answer;
        const char* question; // its text key
        const char* docAfter;
        const char* taxAfter;
    };
    // The questions' text keys.
    const char* const docTaken = "DOCNO_DUPLICATED_TRY";
    const char* const taxTaken = "TAXNO_DUPLICATED_TRY";
    const Case cases[] = {
        {"document number taken, no", "IV0001", "IV0001", IDNO, docTaken, "", ""},
        {"document number taken, the next one", "IV0001", "IV0001", IDYES, docTaken, "IV0002", "IV0002"},
        {"tax number taken, no", "IV0005", "IV0001", IDNO, taxTaken, "IV0005", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZQScriptedUi ui;
        form->OnRecNew();
        keyHeader(QString::fromLatin1(c.docNo));
        form->SetDlgItemText(F::IDC_TAXNO, QString::fromLatin1(c.taxNo));
        typeCell(F::ColItem, 0, "PEN");
        ui.Answer(c.answer);
        EXPECT_EQ(form->RecSave(), 0);
        EXPECT_EQ(ui.Messages(), QStringList{ZQRes(QString::fromLatin1(c.question))});
        EXPECT_EQ(form->GetDlgItemText(F::IDC_DOCNO), c.docAfter);
        EXPECT_EQ(form->GetDlgItemText(F::IDC_TAXNO), c.taxAfter);
        EXPECT_EQ(count("ZQArInvoice"), 1);
        EXPECT_DOUBLE_EQ(debt(), owed);
    }
    // The tax number of another document's output tax, on an invoice whose
    // number is free: refused by the save itself.
    exec("INSERT INTO ZQOutputTax (SaveFrom, DocNo, TaxNo, TaxDate, BeforeTaxAmount, TaxAmount) VALUES (5, 'DN1', 'TX9', '2026/03/10', 100, 7)");
    ZQScriptedUi ui;
    form->OnRecNew();
    keyHeader("TX9");
    typeCell(F::ColItem, 0, "PEN");
    EXPECT_EQ(form->RecSave(), 0);
    EXPECT_TRUE(ui.Messages().join("|").contains(ZQRes("DUPLICATE_TAXNO"))) << told(ui);
    EXPECT_EQ(count("ZQArInvoice"), 1);
    EXPECT_EQ(count("ZQOutputTax", "TaxNo = 'TX9'"), 1);
    EXPECT_DOUBLE_EQ(debt(), owed);
}

// Another clerk stores the invoice's number after the form's checks: the
// save fails on the number inside its unit, the clerk is offered the next
// document number and the tax number follows it.
TEST_P(SalesInvoiceChecksTest, ANumberTakenDuringTheSaveGivesTheNextNumbersAndNothingHalfDone)
{
    if (!isPg())
        GTEST_SKIP() << "a unit of the file database writes alone";
    savedInvoice("IV0001");
    const double owed = debt(), pens = stock("PEN");
    auto other = openSecond();
    struct Racing : CBILLFrmBilling {
        CQDataSource* other = nullptr; // the other clerk's connection, until the other clerk has saved once
        bool OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& fields) override
        {
            if (CQDataSource* ds = std::exchange(other, nullptr))
                ds->Execute(QStringLiteral("INSERT INTO ZQArInvoice (DocNo, ArCode, IsCompleteSave) VALUES (?, 'C9', 1)"),
                            {road.DocNo()});
            return CBILLFrmBilling::OnWriteHeader(road, fields);
        }
    };
    form.reset();
    auto racing = std::make_unique<Racing>();
    racing->other = other.get();
    form = std::move(racing);
    form->InitialUpdate();
    form->CreateGLTransOption = 1;
    ZQScriptedUi ui;
    keyHeader("IV0002");
    typeCell(F::ColItem, 0, "PEN");
    typeCell(F::ColQty, 0, "2");
    ui.Answer(IDYES);
    EXPECT_EQ(form->RecSave(), 0);
    EXPECT_EQ(form->LastRoadResult().outcome, ZQRoadResult::Duplicate);
    EXPECT_EQ(ui.Messages(), QStringList{ZQRes(QStringLiteral("DOCNO_DUPLICATED_TRY"))});
    EXPECT_EQ(form->GetDlgItemText(F::IDC_DOCNO), "IV0003");
    EXPECT_EQ(form->GetDlgItemText(F::IDC_TAXNO), "IV0003");
    EXPECT_EQ(count("ZQArInvoiceSub", "DocNo = 'IV0002'"), 0);
    EXPECT_EQ(count("ZQOutputTax", "DocNo = 'IV0002'"), 0);
    EXPECT_DOUBLE_EQ(debt(), owed);
    EXPECT_DOUBLE_EQ(stock("PEN"), pens);
    // Saved again under the numbers offered, whole.
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_EQ(count("ZQOutputTax", "DocNo = 'IV0003' AND TaxNo = 'IV0003'"), 1);
    EXPECT_DOUBLE_EQ(debt(), owed + 21.40);
    expectBooksSound("after the next number");
}

ZQ_INSTANTIATE_DB_TEST(SalesInvoiceChecksTest);

} // namespace
