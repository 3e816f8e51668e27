// A newcomer's day on the sample company, done again as it went when the
// program was tried by new users under a real display: what a clerk who has
// not yet learnt the program's ways met, through the main window with the
// keys and the mouse, and the stored rows read back against the screen.

#include "CAPFrmApPayment1View.h"
#include "CARFrmZqArView.h"
#include "CARPageMasterCredit.h"
#include "CBILLFrmBilling.h"
#include "CBILLFrmSaleOrder.h"
#include "CBRunningEdit.h"
#include "CICFrmItemMaster.h"
#include "CICItemFieldPages.h"
#include "CICItemPages.h"
#include "CMasterTableGridDlg.h"
#include "CPOFrmGoodsReceive.h"
#include "CPOFrmInvoiceReceive.h"
#include "CPOFrmPurchaseOrder.h"
#include "ZQTestPicker.h"
#include "ZQDayWindowTest.h"
#include "ZQTexts.h"
#include "ZQTypedNumber.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QTest>

namespace {

const char kSugar[] = "DAY-7";

class NewcomerDayWindows : public ZQDayWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override { PrepareDayCompany(db, kSugar, "น้ำตาลทราย", "Sugar", 48, 30); }

    // A drop-down list opened on a combo box whose current entry is its last:
    // where the list stands against the field, in global coordinates.
    struct Opened {
        QRect field, list;
    };
    static Opened openList(QComboBox* box)
    {
        box->setCurrentIndex(box->count() - 1);
        box->showPopup();
        settle();
        QWidget* popup = box->view()->window();
        Opened o{QRect(box->mapToGlobal(QPoint(0, 0)), box->size()), QRect(popup->mapToGlobal(QPoint(0, 0)), popup->size())};
        box->hidePopup();
        settle();
        return o;
    }
};

} // namespace

// A drop-down list opens below its field (or above it where the screen has
// no room below), never over it with the current entry where the field was:
// a click where the list stood last time must not pick another entry.
TEST_P(NewcomerDayWindows, DropDownListsOpenBesideTheFieldNotOverTheCurrentEntry)
{
    struct Case {
        const char* form;
        quint32 command;
    };
    for (const Case& c : {Case{"item card", 20207}, Case{"purchase order", CPOFrmPurchaseOrder::kCommand}}) {
        SCOPED_TRACE(c.form);
        QWidget* f = open(c.command);
        ASSERT_NE(f, nullptr);
        int lists = 0;
        for (QComboBox* box : f->findChildren<QComboBox*>()) {
            if (!box->isVisible() || box->count() < 2 || box->isEditable())
                continue;
            ++lists;
            const Opened o = openList(box);
            SCOPED_TRACE(box->currentText().toStdString());
            EXPECT_TRUE(o.list.top() >= o.field.bottom() || o.list.bottom() <= o.field.top())
                << "the list (" << o.list.top() << " to " << o.list.bottom() << ") covers its field (" << o.field.top() << " to "
                << o.field.bottom() << ")";
        }
        EXPECT_GT(lists, 0) << "no drop-down list on the " << c.form;
        closeWindows();
    }
}

// The purchase order's payment due date (the supplier's 30 credit days after
// the document date) is on screen as it is stored, also when the order is
// found again; the delivery date beside it is not called the due date.
TEST_P(NewcomerDayWindows, ThePurchaseOrdersDueDateOnScreenIsTheOneStored)
{
    using PO = CPOFrmPurchaseOrder;
    auto* f = open<PO>(PO::kCommand);
    ASSERT_NE(f, nullptr);
    const QString no = drawNumber(f, PO::IDC_DOCNO);
    typeInto(f, PO::IDC_SUPPLIER, QStringLiteral("V0001"));
    typeCell(f->Grid(), PO::ColItem, 0, QString::fromLatin1(kSugar));
    typeCell(f->Grid(), PO::ColQty, 0, QStringLiteral("10"));
    const QDate dueDay = QDate::currentDate().addDays(30);
    const QString due = dueDay.toString(Qt::ISODate);
    auto* dueField = f->GetDlgItemT<CBMergeEdit>(PO::IDC_DUEDATE);
    ASSERT_NE(dueField, nullptr);
    const auto shown = [&] { return dueField->isVisible() ? dueField->GetDate().toString(Qt::ISODate) : QStringLiteral("(hidden)"); };
    EXPECT_EQ(shown(), due) << "the due date is not on screen";
    EXPECT_EQ(ZQFieldName(dueField), ZQRes(QStringLiteral("ASSIGN_DATE")));
    EXPECT_NE(ZQFieldName(f->GetDlgItem(PO::IDC_LEADDATE)), ZQFieldName(dueField)) << "two fields are called the due date";
    save("ZQPurchaseOrder", no);
    EXPECT_EQ(scalar(QStringLiteral("SELECT DueDate FROM ZQPurchaseOrder WHERE DocNo = ?"), {no}), dueDay.toString(QStringLiteral("yyyy/MM/dd")));
    close();
    f = open<PO>(PO::kCommand);
    ASSERT_NE(f, nullptr);
    find(no);
    dueField = f->GetDlgItemT<CBMergeEdit>(PO::IDC_DUEDATE);
    EXPECT_EQ(shown(), due) << "the order found again shows another due date";
    close();
    expectSound("the purchase order");
}

// The debt set-up takes the supplier's zero-rated goods receipts with Ctrl+F3
// while its tax type is still the default "tax excluded" (the tax type then
// follows the receipts); with no receipt left to bill it says so.
TEST_P(NewcomerDayWindows, TheDebtSetUpTakesZeroRatedReceiptsAndSaysWhenThereIsNone)
{
    using GR = CPOFrmGoodsReceive;
    using IR = CPOFrmInvoiceReceive;
    QString receipt;
    {
        auto* f = open<GR>(GR::kCommand);
        ASSERT_NE(f, nullptr);
        receipt = drawNumber(f, 1023);
        typeInto(f, GR::IDC_SUPPLIER, QStringLiteral("V0001"));
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(GR::IDC_TAXTYPE), 2);
        typeCell(f->Grid(), GR::ColItem, 0, QString::fromLatin1(kSugar));
        typeCell(f->Grid(), GR::ColQty, 0, QStringLiteral("10"));
        typeCell(f->Grid(), GR::ColPrice, 0, QStringLiteral("30"));
        save("ZQAPInvoice", receipt);
        ASSERT_EQ(scalar(QStringLiteral("SELECT TaxType FROM ZQAPInvoice WHERE DocNo = ?"), {receipt}), "2") << told();
        close();
    }
    auto* f = open<IR>(IR::kCommand);
    ASSERT_NE(f, nullptr);
    const QString no = drawNumber(f, 1023);
    typeInto(f, IR::IDC_SUPPLIER, QStringLiteral("V0001"));
    ASSERT_EQ(f->GetDlgItemT<CBMergeEdit>(IR::IDC_TAXTYPE)->GetComboIndex(), 0) << "the default tax type";
    // The bar's Functions, totals and movement are the form's menus, as on the other purchase forms.
    for (quint32 command : {519u, 517u, 33673u}) {
        ASSERT_NE(frame()->RecordAction(command), nullptr) << command;
        EXPECT_TRUE(frame()->RecordAction(command)->isEnabled()) << "the bar's command " << command << " is greyed";
    }
    AnswerPicker(ui(), {receipt});
    key(Qt::Key_F3, Qt::ControlModifier);
    ASSERT_EQ(f->Grid()->GetRecordCount(), 1) << "the zero-rated receipt was not taken: " << told();
    EXPECT_EQ(f->GetDlgItemT<CBMergeEdit>(IR::IDC_TAXTYPE)->GetComboIndex(), 2) << "the tax type did not follow the receipt";
    save("ZQAPInvoice", no);
    EXPECT_DOUBLE_EQ(amount("ZQAPInvoice", "TotalAmount", no), 300);
    EXPECT_DOUBLE_EQ(amount("ZQAPInvoice", "TaxAmount", no), 0);
    close();
    // Nothing left to take: the clerk is told so, not left with a key that does nothing.
    f = open<IR>(IR::kCommand);
    ASSERT_NE(f, nullptr);
    drawNumber(f, 1023);
    typeInto(f, IR::IDC_SUPPLIER, QStringLiteral("V0001"));
    ui().Clear();
    key(Qt::Key_F3, Qt::ControlModifier);
    EXPECT_EQ(f->Grid()->GetRecordCount() > 0 ? f->Grid()->GetData(IR::ColItem, 0).trimmed() : QString(), QString());
    EXPECT_EQ(ui().LastMessage(), ZQRes(QStringLiteral("GR_NONE_TO_BILL")).arg(QStringLiteral("V0001"))) << told();
    closeWindows();
    expectSound("the debt set-up");
}

// A code or number typed on a new card or payment that a stored one already
// has: the field does not bring the stored one (Find does), so the status
// line says so on Enter or Tab; Find then asks nothing about unsaved changes
// (the code alone is none) and shows the stored one; a save of a new card
// under that code asks its question naming the code.
TEST_P(NewcomerDayWindows, AStoredCodeTypedIsSaidFindAsksNothingAndTheDuplicateQuestionNamesIt)
{
    exec(QStringLiteral("INSERT INTO ZQPayment (DocNo, DocDate, ApCode, IsCompleteSave) VALUES ('PV-OLD', ?, 'V0001', 1)"), {day()});
    struct Case {
        const char* form;
        quint32 command;
        const char* code;
        int leaveKey;
        bool card; // a card: a save under the code asks the duplicate question
        std::function<CBRunningEdit*(QWidget*)> field;
    };
    const Case cases[] = {
        {"item card", 20207, kSugar, Qt::Key_Return, true,
         [](QWidget* f) { return qobject_cast<CICFrmItemMaster*>(f)->CodeField(); }},
        {"customer card", CARFrmZqArView::kCommand, "C0001", Qt::Key_Tab, true,
         [](QWidget* f) { return qobject_cast<CARFrmZqArView*>(f)->GetDlgItemT<CBRunningEdit>(CARFrmZqArView::IDC_CODE); }},
        {"payment", 33092, "PV-OLD", Qt::Key_Tab, false,
         [](QWidget* f) {
             // The number's line edit is the control of its id.
             QWidget* edit = qobject_cast<CAPFrmApPayment1View*>(f)->GetDlgItem(CAPFrmApPayment1View::IDC_DOCNO);
             return edit ? qobject_cast<CBRunningEdit*>(edit->parentWidget()) : nullptr;
         }},
    };
    const QString askSave = ZQRes(QStringLiteral("SAVE_CHANGES_QUESTION"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        const QString code = QString::fromLatin1(c.code);
        QWidget* f = open(c.command);
        ASSERT_NE(f, nullptr);
        CBRunningEdit* field = c.field(f);
        ASSERT_NE(field, nullptr);
        const auto typeCode = [&] {
            field->Edit()->setFocus();
            settle();
            field->Edit()->selectAll();
            typeKeys(code);
            key(c.leaveKey);
            settle();
        };
        typeCode();
        EXPECT_EQ(frame()->StatusBarText(), ZQRes(QStringLiteral("CODE_STORED_FIND")).arg(code)) << told();
        ui().Clear();
        ui().AnswerModal([code](QDialog* d) { return ZQFormDriver::PickListRow(d, code); });
        key(Qt::Key_F, Qt::ControlModifier);
        EXPECT_FALSE(ui().Messages().contains(askSave)) << "asked about unsaved changes: " << told();
        EXPECT_EQ(c.field(f)->GetData().trimmed(), code) << "Find did not show it: " << told();
        ui().Clear();
        if (c.card) {
            // A new card under the stored code: the question names the code; No empties it.
            bar(ZQRecCmd::New);
            field = c.field(f);
            typeCode();
            ui().Answer(IDNO);
            bar(ZQRecCmd::Save);
            EXPECT_TRUE(ui().Messages().contains(ZQRes(QStringLiteral("MASTER_CODE_DUPLICATED")).arg(code))) << told();
            EXPECT_EQ(field->GetData().trimmed(), QString()) << "No did not empty the code";
            ui().Clear();
        }
        closeWindows();
    }
}

// What a card does not let the clerk do, or needs for a road elsewhere, it
// says on the card: the item's cost type that lots need, and why a stored
// customer's credit line is greyed.
TEST_P(NewcomerDayWindows, TheCardsSayWhatLotsNeedAndWhyTheCreditLineIsGreyed)
{
    {
        SCOPED_TRACE("item card");
        using G = CICPageItemGeneral;
        auto* f = open<CICFrmItemMaster>(20207);
        ASSERT_NE(f, nullptr);
        ui().AnswerModal([](QDialog* d) { return ZQFormDriver::PickListRow(d, QString::fromLatin1(kSugar)); });
        key(Qt::Key_F, Qt::ControlModifier);
        ASSERT_EQ(f->Code(), QString::fromLatin1(kSugar)) << told();
        auto* cost = f->General()->GetDlgItemT<CBMergeEdit>(G::IDC_COSTTYPE);
        ASSERT_NE(cost, nullptr);
        EXPECT_EQ(cost->toolTip(), ZQRes(QStringLiteral("LOTS_NEED_FIFO")));
        // Where the company keeps lots (as its settings say at the log-on),
        // choosing another cost type than FIFO is told at once.
        app().IsLotMode = 1;
        ZQFormDriver::Choose(cost, 2);
        EXPECT_EQ(frame()->StatusBarText(), ZQRes(QStringLiteral("LOTS_NEED_FIFO")));
        app().IsLotMode = 0;
        closeWindows();
    }
    {
        SCOPED_TRACE("customer card");
        ASSERT_EQ(app().CreditCheckMode, 0) << "the sample company checks no credit";
        auto* f = open<CARFrmZqArView>(CARFrmZqArView::kCommand);
        ASSERT_NE(f, nullptr);
        ui().AnswerModal([](QDialog* d) { return ZQFormDriver::PickListRow(d, QStringLiteral("C0001")); });
        key(Qt::Key_F, Qt::ControlModifier);
        QWidget* line = f->CreditPage()->GetDlgItem(CARPageMasterCredit::IDC_LIMIT);
        ASSERT_NE(line, nullptr);
        EXPECT_FALSE(line->isEnabled());
        EXPECT_EQ(line->toolTip(), ZQRes(QStringLiteral("CREDIT_LINE_NEEDS_CHECK"))) << "greyed without a word";
        closeWindows();
    }
}

// A new payment, bank transfer and stock count show the number they will
// take, in the type's own group, as the other documents do.
TEST_P(NewcomerDayWindows, ThePaymentTheTransferAndTheCountProposeTheirNumbers)
{
    struct Case {
        const char* form;
        quint32 command;
        int numberId;
        const char* group;
        const char* table;
    };
    for (const Case& c : {Case{"payment", 33092, 1023, "PV", "ZQPayment"}, Case{"bank transfer", 33289, 1262, "BT", "ZQBankTransfer"},
                          Case{"count", 33324, 1474, "SC", "ZQStkInspect"}}) {
        SCOPED_TRACE(c.form);
        auto* f = qobject_cast<CBaseFormView*>(open(c.command));
        ASSERT_NE(f, nullptr);
        const QString shown = f->GetDlgItemText(c.numberId).trimmed();
        EXPECT_TRUE(shown.startsWith(QString::fromLatin1(c.group))) << "proposed \"" << shown.toStdString() << "\"";
        EXPECT_EQ(count(QString::fromLatin1(c.table), QStringLiteral("DocNo = ?"), {shown}), 0) << "a number in use";
        closeWindows();
    }
}

// A price typed on the item card's price list in a line whose unit was left
// empty is kept, as the price of the item's sale unit, and the save does not
// then ask for a sale price.
TEST_P(NewcomerDayWindows, APriceTypedWithTheUnitLeftEmptyIsKeptForTheItemsUnit)
{
    exec(QStringLiteral("DELETE FROM ZQPriceList WHERE ItemCode = ?"), {QString::fromLatin1(kSugar)});
    auto* f = open<CICFrmItemMaster>(20207);
    ASSERT_NE(f, nullptr);
    ui().AnswerModal([](QDialog* d) { return ZQFormDriver::PickListRow(d, QString::fromLatin1(kSugar)); });
    key(Qt::Key_F, Qt::ControlModifier);
    ASSERT_EQ(f->Code(), QString::fromLatin1(kSugar)) << told();
    key(Qt::Key_7, Qt::ControlModifier); // the price list
    CBInputListWnd* g = f->PricePage()->Grid();
    typeCell(g, CICPageItemSalePrice::COL_PRICE1, 0, QStringLiteral("52"));
    ui().Clear();
    ui().Answer(IDNO); // no recount of its stock, should it ask
    bar(ZQRecCmd::Save);
    EXPECT_FALSE(ui().Messages().contains(ZQRes(QStringLiteral("WANT_SET_PRICE")))) << told();
    EXPECT_EQ(count(QStringLiteral("ZQPriceList"), QStringLiteral("ItemCode = ? AND UnitCode = 'PCS' AND SalePrice1 = 52"),
                    {QString::fromLatin1(kSugar)}),
              1)
        << "the typed price was lost: " << told();
    closeWindows();
}

// The currency grid shows the rate it will keep: a rate typed with a letter
// for a digit ("35.5O") is refused at once with that text named, as typed,
// and nothing is kept of it.
TEST_P(NewcomerDayWindows, TheCurrencyGridRefusesABadRateAtOnceNamingTheTextOnScreen)
{
    QAction* menu = frame()->MenuAction(33487);
    ASSERT_NE(menu, nullptr);
    QString shown, caption;
    QStringList typing, saving;
    int typedRow = -1;
    ui().AnswerModal([&](QDialog* d) {
        auto* dlg = qobject_cast<CMasterTableGridDlg*>(d);
        EXPECT_NE(dlg, nullptr);
        if (!dlg)
            return int(IDCANCEL);
        dlg->show();
        settle();
        CBInputListWnd* g = dlg->Grid();
        const int row = typedRow = g->GetRecordCount();
        const int rate = dlg->GridColumnOf(QStringLiteral("ExchangeRate"));
        typeCell(g, dlg->GridColumnOf(QStringLiteral("Code")), row, QStringLiteral("EUR"));
        typeCell(g, dlg->GridColumnOf(QStringLiteral("Name")), row, QStringLiteral("Euro"));
        ui().Clear();
        typeCell(g, rate, row, QStringLiteral("35.5O"));
        typing = ui().Messages();
        shown = g->GetData(rate, row);
        caption = g->GetColumnCaption(rate);
        ui().Clear();
        QTest::mouseClick(dlg->GetDlgItem(CMasterTableGridDlg::IDC_SAVE), Qt::LeftButton);
        settle();
        saving = ui().Messages();
        dlg->hide();
        return dlg->result() == QDialog::Accepted ? int(IDOK) : int(IDCANCEL);
    });
    menu->trigger();
    settle();
    EXPECT_EQ(typing, QStringList{ZQNumberRefusalText(ZQNumberRefusal::NotNumber, caption, QStringLiteral("35.5O"))})
        << "the rate typed is not refused at once, naming it";
    // The refused text left the rate empty on screen, and the save says so
    // for that row, not about the text it refused before.
    EXPECT_TRUE(shown.trimmed().isEmpty()) << "shown \"" << shown.toStdString() << "\"";
    EXPECT_EQ(saving, QStringList{ZQRes(QStringLiteral("MASTERGRID_ABOVE_ZERO")).arg(typedRow + 1).arg(caption)})
        << "the save refused another text than the one on screen";
    EXPECT_EQ(count(QStringLiteral("ZQCurrency"), QStringLiteral("Code = 'EUR'")), 0) << "kept without a rate";
}

// A currency's rate is never kept at 0: a stored rate emptied or typed as 0
// comes back as it was, and a new row with no rate stops the save; each time
// the grid names the row and the rate column. The rate then typed is kept.
TEST_P(NewcomerDayWindows, TheCurrencyGridKeepsNoRateOfZeroAndNamesTheRow)
{
    exec(QStringLiteral("INSERT INTO ZQCurrency (Code, Name, ExchangeRate) VALUES ('CHF', 'Franc', 35.5)"));
    QAction* menu = frame()->MenuAction(33487);
    ASSERT_NE(menu, nullptr);
    struct Case {
        const char* name;
        bool stored;        // the stored franc, else a new row
        const char* typed;  // nullptr: the cell emptied
        const char* shown;  // the rate on screen afterwards
    };
    const Case cases[] = {
        {"the stored rate emptied", true, nullptr, "35.5000000"},
        {"the stored rate typed as 0", true, "0", "35.5000000"},
        {"a new row with no rate", false, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString caption, shown;
        QStringList typing, saving;
        bool kept = true;
        int row = -1;
        ui().AnswerModal([&](QDialog* d) {
            auto* dlg = qobject_cast<CMasterTableGridDlg*>(d);
            if (!dlg)
                return int(IDCANCEL);
            dlg->show();
            settle();
            CBInputListWnd* g = dlg->Grid();
            const int rate = dlg->GridColumnOf(QStringLiteral("ExchangeRate"));
            const int code = dlg->GridColumnOf(QStringLiteral("Code"));
            caption = g->GetColumnCaption(rate);
            row = g->GetRecordCount();
            for (int r = 0; c.stored && r < g->GetRecordCount(); ++r)
                if (g->GetData(code, r).trimmed() == QLatin1String("CHF"))
                    row = r;
            ui().Clear();
            if (!c.stored) {
                typeCell(g, code, row, QStringLiteral("EUR"));
                typeCell(g, dlg->GridColumnOf(QStringLiteral("Name")), row, QStringLiteral("Euro"));
            } else if (c.typed) {
                typeCell(g, rate, row, QString::fromLatin1(c.typed));
            } else {
                g->setFocus();
                g->Select(rate, row);
                QTest::keyClick(g, Qt::Key_F2);
                QTest::keyClick(g->ActiveEditor(), Qt::Key_Backspace);
                QTest::keyClick(g->ActiveEditor(), Qt::Key_Return);
                settle();
            }
            typing = ui().Messages();
            shown = g->GetData(rate, row);
            ui().Clear();
            QTest::mouseClick(dlg->GetDlgItem(CMasterTableGridDlg::IDC_SAVE), Qt::LeftButton);
            settle();
            saving = ui().Messages();
            kept = dlg->result() == QDialog::Accepted;
            if (!kept) {
                // The clerk types the rate the save asked for.
                typeCell(g, rate, row, QStringLiteral("36.25"));
                QTest::mouseClick(dlg->GetDlgItem(CMasterTableGridDlg::IDC_SAVE), Qt::LeftButton);
                settle();
            }
            dlg->hide();
            return dlg->result() == QDialog::Accepted ? int(IDOK) : int(IDCANCEL);
        });
        menu->trigger();
        settle();
        const QString refusal = ZQRes(QStringLiteral("MASTERGRID_ABOVE_ZERO")).arg(row + 1).arg(caption);
        EXPECT_EQ(shown, QString::fromLatin1(c.shown));
        if (c.stored) {
            EXPECT_EQ(typing, QStringList{refusal});
            EXPECT_TRUE(saving.isEmpty()) << saving.join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(kept);
        } else {
            EXPECT_EQ(saving, QStringList{refusal});
            EXPECT_FALSE(kept) << "saved without a rate";
        }
        EXPECT_EQ(count(QStringLiteral("ZQCurrency"), QStringLiteral("COALESCE(ExchangeRate, 0) <= 0")), 0) << "a rate of 0 was kept";
        ui().Clear();
    }
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT ExchangeRate FROM ZQCurrency WHERE Code = 'CHF'")), 35.5);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT ExchangeRate FROM ZQCurrency WHERE Code = 'EUR'")), 36.25);
}

// The price list gives prices by unit and quantity, with no rule for another
// unit or quantity: where it gives none for what the clerk changed, the price
// falls to 0 as the list says, but the line is named on the status line until
// its price is typed; and an invoice kept with a line at no price asks first.
TEST_P(NewcomerDayWindows, ALinePricedAgainToNothingIsNamedAndAnInvoiceAtNoPriceAsksFirst)
{
    const QString sugar = QString::fromLatin1(kSugar);
    const QString none = ZQRes(QStringLiteral("PRICE_LIST_NONE"));
    {
        SCOPED_TRACE("sales order: the other unit");
        // Sugar also sold by the box of 25, with no price of its own.
        exec(QStringLiteral("UPDATE ZQItem SET UnitType = 1 WHERE Code = ?"), {sugar});
        exec(QStringLiteral("INSERT INTO ZQStkPacking (ItemCode, UnitCode, Rate1, Rate2) VALUES (?, 'PCS', 1, 1), (?, 'BOX', 25, 1)"),
             {sugar, sugar});
        using O = CBILLFrmSaleOrder;
        auto* f = open<O>(O::kCommand);
        ASSERT_NE(f, nullptr);
        drawNumber(f, O::IDC_DOCNO, QStringLiteral("SO"));
        typeInto(f, O::IDC_ARCODE, QStringLiteral("C0001"));
        typeCell(grid(f), O::ColItem, 0, sugar);
        typeCell(grid(f), O::ColQty, 0, QStringLiteral("2"));
        ASSERT_EQ(grid(f)->GetData(O::ColPrice, 0).trimmed(), QStringLiteral("48.00")) << told();
        typeCell(grid(f), O::ColUnit, 0, QStringLiteral("BOX"));
        ASSERT_EQ(grid(f)->GetComboData(O::ColUnit, 0).trimmed(), QStringLiteral("BOX")) << told();
        EXPECT_EQ(frame()->StatusBarText(), none.arg(1).arg(sugar, QStringLiteral("BOX"))) << told();
        // The clerk types the box's price: the line has one, and the text goes.
        typeCell(grid(f), O::ColPrice, 0, QStringLiteral("1150"));
        EXPECT_FALSE(frame()->StatusBarText().contains(none.arg(1).arg(sugar, QStringLiteral("BOX"))))
            << "said still of a line priced: " << frame()->StatusBarText().toStdString();
        closeWindows();
        exec(QStringLiteral("DELETE FROM ZQStkPacking WHERE ItemCode = ?"), {sugar});
        exec(QStringLiteral("UPDATE ZQItem SET UnitType = 0 WHERE Code = ?"), {sugar});
    }
    {
        SCOPED_TRACE("invoice: the card's price in the other unit");
        // No price list: the card's price is the piece's; the box of 25 is
        // priced at 25 pieces, not at one piece's price.
        exec(QStringLiteral("DELETE FROM ZQPriceList WHERE ItemCode = ?"), {sugar});
        exec(QStringLiteral("UPDATE ZQItem SET UnitType = 1, SalePrice1 = 48 WHERE Code = ?"), {sugar});
        exec(QStringLiteral("INSERT INTO ZQStkPacking (ItemCode, UnitCode, Rate1, Rate2) VALUES (?, 'PCS', 1, 1), (?, 'BOX', 25, 1)"),
             {sugar, sugar});
        using B = CBILLFrmBilling;
        auto* f = open<B>(B::kCommand);
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
        typeInto(f, B::IDC_ARCODE, QStringLiteral("C0001"));
        typeCell(grid(f), B::ColItem, 0, sugar);
        typeCell(grid(f), B::ColQty, 0, QStringLiteral("2"));
        EXPECT_EQ(grid(f)->GetData(B::ColPrice, 0).trimmed(), QStringLiteral("48.00")) << told();
        typeCell(grid(f), B::ColUnit, 0, QStringLiteral("BOX"));
        ASSERT_EQ(grid(f)->GetComboData(B::ColUnit, 0).trimmed(), QStringLiteral("BOX")) << told();
        EXPECT_EQ(grid(f)->GetData(B::ColPrice, 0).trimmed(), QStringLiteral("1,200.00")) << told();
        save("ZQArInvoice", no);
        EXPECT_DOUBLE_EQ(amount("ZQArInvoice", "SumOfItemAmount", no), 2400);
        closeWindows();
        expectSound("the boxes' invoice");
        exec(QStringLiteral("DELETE FROM ZQStkPacking WHERE ItemCode = ?"), {sugar});
        exec(QStringLiteral("UPDATE ZQItem SET UnitType = 0 WHERE Code = ?"), {sugar});
    }
    {
        SCOPED_TRACE("invoice: the quantity of an item without a price list");
        exec(QStringLiteral("DELETE FROM ZQPriceList WHERE ItemCode = ?"), {sugar});
        exec(QStringLiteral("UPDATE ZQItem SET SalePrice1 = 0 WHERE Code = ?"), {sugar});
        using B = CBILLFrmBilling;
        auto* f = open<B>(B::kCommand);
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
        typeInto(f, B::IDC_ARCODE, QStringLiteral("C0001"));
        typeCell(grid(f), B::ColItem, 0, sugar);
        typeCell(grid(f), B::ColQty, 0, QStringLiteral("2"));
        typeCell(grid(f), B::ColPrice, 0, QStringLiteral("50"));
        typeCell(grid(f), B::ColQty, 0, QStringLiteral("3"));
        EXPECT_EQ(frame()->StatusBarText(), none.arg(1).arg(sugar, QStringLiteral("PCS"))) << told();
        ui().Clear();
        ui().Answer(IDNO); // not at no price
        bar(ZQRecCmd::Save);
        EXPECT_TRUE(ui().Messages().contains(
            ZQRes(QStringLiteral("PRICE_ZERO_SAVE")).arg(1).arg(sugar, ZQRes(QStringLiteral("PRICE_MORE_ZERE")))))
            << told();
        EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ?"), {no}), 0) << "kept at no price without a word";
        EXPECT_EQ(frame()->StatusBarText(), none.arg(1).arg(sugar, QStringLiteral("PCS"))) << "the line still has no price";
        typeCell(grid(f), B::ColPrice, 0, QStringLiteral("50"));
        EXPECT_FALSE(frame()->StatusBarText().contains(none.arg(1).arg(sugar, QStringLiteral("PCS"))))
            << "said still of a line priced: " << frame()->StatusBarText().toStdString();
        ui().Clear();
        save("ZQArInvoice", no);
        EXPECT_DOUBLE_EQ(amount("ZQArInvoice", "SumOfItemAmount", no), 150);
        closeWindows();
        expectSound("the invoice");
    }
}

ZQ_INSTANTIATE_DB_TEST(NewcomerDayWindows);
