// The other details of a sales invoice's header and of a document line, as
// the clerk edits them: values shown, changed, confirmed or dropped.
#include "CBILLDlgExDescription.h"
#include "CBILLDlgLineOther.h"
#include "SalesDlgFixture.h"
#include "ZQDataHost.h"

#include <QComboBox>

namespace {

using X = CBILLDlgExDescription;
using L = CBILLDlgLineOther;

// Runs the header dialog and the line dialogs of sales documents against small code tables. Each
// test fills a record or a dialog's members, scripts what the clerk does in a handler, and calls
// DoModal, during which the handler runs. Afterwards it compares the record or members, flattened
// to text, with the values from before or the ones expected. OK must carry the edits back, and
// Cancel must leave everything as it was.
class SalesDlgDetails : public SalesDlgTest {
protected:
    void SetUp() override
    {
        SalesDlgTest::SetUp();
        // Without this check the inserts below would still run after the base had skipped or
        // failed, since its return does not end this method.
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char* t : {"T1", "T2"})
            code("ZQTranSport", t);
        for (const char* p : {"P1", "P2"})
            code("ZQProject", p);
        code("ZQAllocate", "A1");
        code("ZQSaleArea", "S1");
        // C1 has two addresses and C2 one, so a delivery list that ignored the customer would show
        // D9 as well.
        const char* const addresses[][3] = {{"C1", "D1", "1 Main Road"}, {"C1", "D2", "2 Side Road"}, {"C2", "D9", "9 Far Road"}};
        for (const auto& a : addresses)
            put("ZQDeliveryAddr", {{"ArCode", a[0]}, {"Code", a[1]}, {"Address", a[2]}});
        put("ZQItem", {{"Code", "I1"}, {"Name1", "Item one"}});
        for (const char* c : {"C1", "C2"})
            put("ZQAR", {{"Code", c}, {"Name1", QStringLiteral("Customer %1").arg(QString::fromLatin1(c))}});
        // The customer list that the bill-to button opens takes its columns from this setting.
        ZQTestFindList(db(), QStringLiteral("ArTransConfig"), QStringLiteral("ZQAR"), {QStringLiteral("Code"), QStringLiteral("Name1")});
        const char* const tables[] = {"ZQDepartment", "ZQItemColor",  "ZQItemSize",     "ZQItemStyle",  "ZQItemType",
                                      "ZQItemFormat", "ZQItemCategory", "ZQItemGroup", "ZQItemBrand", "ZQQuotationStatus"};
        // Two codes in each table let a test start at K1 and change to K2.
        for (const char* t : tables) {
            code(t, "K1");
            code(t, "K2");
        }
    }

    // Reads the code stored with each entry, not the text displayed; a blank first entry comes
    // back as an empty string.
    static QStringList listCodes(ZQControlHost& host, int id)
    {
        QStringList out;
        QComboBox* box = field(host, id)->comboBox();
        for (int i = 0; i < box->count(); ++i)
            out << box->itemData(i).toString();
        return out;
    }

    // Passing an empty customer keeps the other details, D1 included, so a test can see what the
    // dialog does when only the customer is absent.
    static _HEADEROTHER_DATA invoiceDetails(const char* customer = "C1")
    {
        _HEADEROTHER_DATA d;
        d.Clear();
        d.ArCode = QString::fromLatin1(customer);
        d.TransportCode = QStringLiteral("T1");
        d.DeliveryAddr = QStringLiteral("D1");
        d.ProjectCode = QStringLiteral("P1");
        d.AllocateCode = QStringLiteral("A1");
        d.SaleAreaCode = QStringLiteral("S1");
        d.PayBillDate = QStringLiteral("2024/03/01");
        d.HomeAmount = 1234.5;
        d.ArName = QStringLiteral("Shop of C1");
        d.TimeTransport = QStringLiteral("09:30");
        d.TotalWeight = 12.5;
        return d;
    }
    // Every field of the record, in order, as text.
    static QStringList all(const _HEADEROTHER_DATA& d)
    {
        // Tests replace entries by position: 2 is the home amount, 9 the customer and 15 the total
        // weight. A field added anywhere but at the end shifts these and the literal lists below.
        return {d.TransportCode, d.PayBillDate, QString::number(d.HomeAmount), d.DeliveryAddr, d.BillGroup, d.MyDescription,
                d.ProjectCode, d.AllocateCode, d.PassBillTo, d.ArCode, d.RefDocNo, d.ArName, d.ArAddress,
                d.TimeTransport, d.SaleAreaCode, QString::number(d.TotalWeight), QString::number(d.GoodsWeight),
                QString::number(d.Containers)};
    }
};

TEST_P(SalesDlgDetails, ClearedHeaderRecordIsEmpty)
{
    _HEADEROTHER_DATA d = invoiceDetails();
    // The sample record leaves the containers at zero, so they are set here to give Clear
    // something to reset.
    d.Containers = 3;
    d.Clear();
    EXPECT_EQ(all(d), (QStringList{"", "", "0", "", "", "", "", "", "", "", "", "", "", "", "", "0", "0", "0"}));
}

TEST_P(SalesDlgDetails, HeaderDetailsAreStoredWithTheInvoiceAndReadBack)
{
    _HEADEROTHER_DATA d = invoiceDetails();
    // The apostrophe would end an SQL text early if the value were written unquoted, so the insert
    // and the read back both depend on proper quoting.
    d.BillGroup = QStringLiteral("G'1");
    d.RefDocNo = QStringLiteral("PO-9");
    ZQDataHost row;
    // The record adds only its own fields to the row; the document number comes from the caller,
    // and the query below finds the row by it.
    row.AddFieldForSave(QStringLiteral("DocNo"), QStringLiteral("IV1"));
    d.AddFieldsForSave(row);
    ASSERT_EQ(row.InsertDB(QStringLiteral("ZQArInvoice")), 1) << db().GetLastError().toStdString();
    CQRowset rs(db());
    ASSERT_TRUE(rs.Open(QStringLiteral("SELECT * FROM ZQArInvoice WHERE DocNo = 'IV1'")));
    _HEADEROTHER_DATA back;
    // Cleared before loading, so that a field LoadFrom does not fill holds the blank or zero
    // expected below instead of a leftover value.
    back.Clear();
    back.LoadFrom(rs);
    // The customer and the amounts are the form's, not stored.
    QStringList expected = all(d);
    // The record went in with 1234.5, C1 and 12.5 at these three positions; they must come back as
    // zero, empty and zero, while all the rest matches.
    expected[2] = QStringLiteral("0");
    expected[9] = QString();
    expected[15] = QStringLiteral("0");
    EXPECT_EQ(all(back), expected);
}

TEST_P(SalesDlgDetails, HeaderDetailsConfirmedGoBackToTheRecord)
{
    _HEADEROTHER_DATA d = invoiceDetails();
    QStringList addresses;
    bool homeEditable = true;
    QString shownDate, shownHome;
    // The handler runs inside DoModal further down. It notes what the dialog shows in the locals
    // captured by reference before it edits anything, and the checks follow once the dialog has
    // closed.
    ui->AnswerModal([&](QDialog* dlg) {
        auto* x = static_cast<X*>(dlg);
        showForTyping(x);
        addresses = listCodes(*x, X::IDC_DELIVERY);
        shownDate = field(*x, X::IDC_PAYBILLDATE)->GetData();
        shownHome = field(*x, X::IDC_HOMEAMOUNT)->GetData();
        homeEditable = !field(*x, X::IDC_HOMEAMOUNT)->lineEdit()->isReadOnly();
        choose(*x, X::IDC_TRANSPORT, QStringLiteral("T2"));
        choose(*x, X::IDC_DELIVERY, QStringLiteral("D2"));
        choose(*x, X::IDC_PROJECT, QStringLiteral("P2"));
        // The date is typed day first but kept year first in the record, so 15/03/2024 must come
        // back as 2024/03/15.
        typeAndLeave(*x, X::IDC_PAYBILLDATE, QStringLiteral("15/03/2024"));
        // The quotes must reach the record unchanged.
        typeAndLeave(*x, X::IDC_BILLNAME, QStringLiteral("Shop 'C1' branch"));
        typeAndLeave(*x, X::IDC_REFPONO, QStringLiteral("PO-77"));
        // The bill goes to the customer picked from the customer list.
        field(*x, X::IDC_PASSBILLTO)->PressButton();
        typeAndLeave(*x, X::IDC_TIME, QStringLiteral("14:00"));
        x->OnOK();
        return x->Result();
    });
    // The choice of C2 has to be scripted before DoModal, because the customer list opens from
    // within the handler above, while the details dialog is still up.
    ZQTestPickRow(*ui, QStringLiteral("C2"));
    X dlg(&d);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // Only the customer's own addresses are offered; the home amount is shown, not edited.
    EXPECT_EQ(addresses, (QStringList{"", "D1", "D2"}));
    EXPECT_EQ(shownDate, QStringLiteral("01/03/2024"));
    // The field formats the stored 1234.5 with a thousands separator and two decimals; the record
    // itself must keep the plain number, as the last check shows.
    EXPECT_EQ(shownHome, QStringLiteral("1,234.50"));
    EXPECT_FALSE(homeEditable);
    // Edited fields carry the new values: T2, the date, D2, P2, C2 as the bill-to, the order
    // number, the name and the time. A1, C1, S1 and both amounts were not edited and must be the
    // ones put in.
    EXPECT_EQ(all(d), (QStringList{"T2", "2024/03/15", "1234.5", "D2", "", "", "P2", "A1", "C2", "C1", "PO-77",
                                   "Shop 'C1' branch", "", "14:00", "S1", "12.5", "0", "0"}));
}

TEST_P(SalesDlgDetails, HeaderDetailsCancelledOrWithoutCustomer)
{
    // Edits dropped with Esc leave the record exactly as it was.
    _HEADEROTHER_DATA d = invoiceDetails();
    const QStringList before = all(d);
    ui->AnswerModal([&](QDialog* dlg) {
        auto* x = static_cast<X*>(dlg);
        showForTyping(x);
        choose(*x, X::IDC_TRANSPORT, QStringLiteral("T2"));
        typeAndLeave(*x, X::IDC_BILLNAME, QStringLiteral("changed"));
        x->OnCancel();
        return x->Result();
    });
    {
        // The braces end the first dialog before the second part builds its own on another record.
        X dlg(&d);
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
    EXPECT_EQ(all(d), before);

    // An invoice without a customer offers no delivery address.
    _HEADEROTHER_DATA none = invoiceDetails("");
    QStringList addresses;
    ui->AnswerModal([&](QDialog* dlg) {
        addresses = listCodes(*static_cast<X*>(dlg), X::IDC_DELIVERY);
        return int(IDCANCEL);
    });
    X dlg(&none);
    dlg.DoModal();
    // Only the blank entry remains, not the addresses of every customer.
    EXPECT_EQ(addresses, QStringList{""});
}

// The members of a line dialog as one text, for comparing before and after.
QStringList lineValues(const L& d)
{
    return {d.m_RefNo,     d.m_DepartCode,  d.m_ProjectCode,  d.m_AllocateCode,  d.m_ColorCode,
            d.m_SizeCode,  d.m_StyleCode,   d.m_TypeCode,     d.m_FormatCode,    d.m_CategoryCode,
            d.m_GroupCode, d.m_BrandCode,   d.m_RefPONo,      d.m_Comment,       d.m_QuotationStatus,
            QString::number(d.m_OldQty),    QString::number(d.m_NetAmount),      QString::number(d.m_HomeAmount),
            QString::number(d.m_DeliveryCharge), QString::number(d.m_ResultStock)};
}

// Sets the members that the tests treat alike; the references, quotation status, old quantity and
// delivery charge are left to the caller. The stock result is a parameter because its starting
// value differs between the kinds of line.
void fillLine(L& d, int resultStock)
{
    d.m_ItemCode = QStringLiteral("I1");
    d.m_DepartCode = d.m_ColorCode = d.m_SizeCode = d.m_StyleCode = d.m_TypeCode = QStringLiteral("K1");
    d.m_FormatCode = d.m_CategoryCode = d.m_GroupCode = d.m_BrandCode = QStringLiteral("K1");
    d.m_ProjectCode = QStringLiteral("P1");
    d.m_AllocateCode = QStringLiteral("A1");
    d.m_Comment = QStringLiteral("fragile");
    d.m_NetAmount = 500;
    d.m_HomeAmount = 17500;
    d.m_ResultStock = resultStock;
}

TEST_P(SalesDlgDetails, EveryKindOfLineKeepsWhatItDoesNotShow)
{
    // Each kind confirmed without a change gives back the values it shows
    // and leaves the others as the form put them.
    struct Case {
        const char* name;
        std::function<std::unique_ptr<L>()> make;
        // The stock result put in and the one expected after OK. They differ only for the credit
        // note, where 2 goes in and 1 comes back.
        int resultIn, resultOut;
        std::vector<int> shown, notShown;
    };
    // A case names a few controls that its kind must have and a few it must not; it is not the
    // full set of either.
    const Case cases[] = {
        {"invoice", [] { return std::make_unique<CBILLDlgLineOther>(); }, 0, 0,
         {L::IDC_REFNO, L::IDC_REFPONO, L::IDC_DELIVERYCHARGE, L::IDC_COMMENT}, {L::IDC_OLDQTY, L::IDC_NOTE_COMMENT}},
        {"sales order", [] { return std::make_unique<CBILLDlgSaleOrderLineOther>(); }, 0, 0,
         {L::IDC_REFNO, L::IDC_REFPONO, L::IDC_DELIVERYCHARGE}, {L::IDC_OLDQTY}},
        {"quotation", [] { return std::make_unique<CBILLDlgQuotationLineOther>(); }, 0, 0,
         {L::IDC_QUOTATION_STATUS, L::IDC_DELIVERYCHARGE}, {L::IDC_REFNO, L::IDC_REFPONO, L::IDC_OLDQTY}},
        {"credit note, nothing on stock", [] { return std::make_unique<CBILLDlgCreditNoteLineOther>(); }, 2, 1,
         {L::IDC_REFNO, L::IDC_OLDQTY, L::IDC_RESULTSTOCK, L::IDC_NOTE_COMMENT}, {L::IDC_REFPONO, L::IDC_DELIVERYCHARGE, L::IDC_COMMENT}},
        {"debit note, cost only", [] { return std::make_unique<CBILLDlgDebitNoteLineOther>(); }, 1, 1,
         {L::IDC_REFNO, L::IDC_OLDQTY, L::IDC_RESULTSTOCK}, {L::IDC_REFPONO, L::IDC_DELIVERYCHARGE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The dialog is built anew for each case, and the common base type lets one body serve all
        // five kinds.
        std::unique_ptr<L> d = c.make();
        fillLine(*d, c.resultIn);
        // Every member gets a value, even those this kind has no control for; a member wrongly
        // overwritten on OK would then differ from the expected list.
        d->m_RefNo = QStringLiteral("REF-1");
        d->m_RefPONo = QStringLiteral("PO-1");
        d->m_QuotationStatus = QStringLiteral("K2");
        d->m_OldQty = 4;
        d->m_DeliveryCharge = 30;
        // Taken before the dialog opens, so it holds what the form put in. Only the last entry is
        // then changed: for the credit note \"2\" becomes \"1\", and for the others it stays the
        // same.
        QStringList expected = lineValues(*d);
        expected.last() = QString::number(c.resultOut);
        QString title;
        ui->AnswerModal([&](QDialog* dlg) {
            auto* l = static_cast<L*>(dlg);
            title = l->windowTitle();
            // A control that a kind does not use is not created at all, so its lookup gives null
            // rather than a hidden control.
            for (int id : c.shown)
                EXPECT_NE(l->GetDlgItem(id), nullptr) << id;
            for (int id : c.notShown)
                EXPECT_EQ(l->GetDlgItem(id), nullptr) << id;
            l->OnOK();
            return l->Result();
        });
        EXPECT_EQ(d->DoModal(), IDOK);
        // The title joins the item code with the name read from the item table.
        EXPECT_EQ(title, QStringLiteral("I1 / Item one"));
        EXPECT_EQ(lineValues(*d), expected);
    }
}

TEST_P(SalesDlgDetails, LineChangesComeBackOnlyOnOK)
{
    CBILLDlgLineOther d;
    fillLine(d, 0);
    // With no item code there is nothing to look up, and the title shrinks to the bare separator.
    d.m_ItemCode.clear();
    const QStringList before = lineValues(d);
    QString title;
    ui->AnswerModal([&](QDialog* dlg) {
        auto* l = static_cast<L*>(dlg);
        showForTyping(l);
        title = l->windowTitle();
        choose(*l, L::IDC_DEPART, QStringLiteral("K2"));
        typeAndLeave(*l, L::IDC_COMMENT, QStringLiteral("changed"));
        // The edits are already in the controls at this point; they must not reach the members
        // when the dialog is left this way.
        l->OnCancel();
        return l->Result();
    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    EXPECT_EQ(title, QStringLiteral(" / "));
    EXPECT_EQ(lineValues(d), before);

    // The same object is opened a second time, so the cancelled round must also leave it fit to
    // start again from its old members.
    ui->AnswerModal([&](QDialog* dlg) {
        auto* l = static_cast<L*>(dlg);
        showForTyping(l);
        choose(*l, L::IDC_DEPART, QStringLiteral("K2"));
        choose(*l, L::IDC_BRAND, QStringLiteral("K2"));
        typeAndLeave(*l, L::IDC_COMMENT, QStringLiteral("handle with care"));
        typeAndLeave(*l, L::IDC_DELIVERYCHARGE, QStringLiteral("45.5"));
        l->OnOK();
        return l->Result();
    });
    EXPECT_EQ(d.DoModal(), IDOK);
    EXPECT_EQ(d.m_DepartCode, QStringLiteral("K2"));
    EXPECT_EQ(d.m_BrandCode, QStringLiteral("K2"));
    // The group was not touched, so it must keep K1 although the brand beside it changed.
    EXPECT_EQ(d.m_GroupCode, QStringLiteral("K1"));
    EXPECT_EQ(d.m_Comment, QStringLiteral("handle with care"));
    EXPECT_DOUBLE_EQ(d.m_DeliveryCharge, 45.5);
}

TEST_P(SalesDlgDetails, AlternativeModeDecidesWhatTheNotesAndQuotationsEdit)
{
    struct Case {
        int alternative;
        bool creditResultEnabled, quotationAmountsEnabled;
    };
    // The mode works in opposite directions: at 0 the credit note's stock result can be edited and
    // the quotation's amounts are locked, at 1 it is the other way round.
    for (const Case& c : {Case{0, true, false}, Case{1, false, true}}) {
        SCOPED_TRACE(c.alternative);
        // The mode is a shared option, not a dialog member, so it is set before either dialog is
        // built.
        ZQSalesDlgOpts().IsAlternativeMode = c.alternative;
        bool result = false, amounts = false;
        ui->AnswerModal([&](QDialog* dlg) {
            result = static_cast<L*>(dlg)->IsControlEnabled(L::IDC_RESULTSTOCK);
            return int(IDCANCEL);
        });
        CBILLDlgCreditNoteLineOther credit;
        credit.DoModal();
        ui->AnswerModal([&](QDialog* dlg) {
            auto* l = static_cast<L*>(dlg);
            // Both amounts must be enabled to count as editable; one locked box makes this false.
            amounts = l->IsControlEnabled(L::IDC_NETAMOUNT) && l->IsControlEnabled(L::IDC_HOMEAMOUNT);
            return int(IDCANCEL);
        });
        CBILLDlgQuotationLineOther quotation;
        quotation.DoModal();
        EXPECT_EQ(result, c.creditResultEnabled);
        EXPECT_EQ(amounts, c.quotationAmountsEnabled);
    }
}

} // namespace

// Gives the suite its parameters, without which none of the TEST_P bodies above would run.
ZQ_INSTANTIATE_DB_TEST(SalesDlgDetails);
