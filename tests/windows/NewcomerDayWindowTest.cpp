// A newcomer's day on the sample company, done again as it went when the
// program was tried by new users under a real display: what a clerk who has
// not yet learnt the program's ways met, through the main window with the
// keys and the mouse, and the stored rows read back against the screen.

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

ZQ_INSTANTIATE_DB_TEST(NewcomerDayWindows);
