/*
 * Fills in the customer side of the shared deposit form: the constructor hands ZQDepositForm a
 * description made of tables, keys and control ids, and the overrides supply what a customer
 * deposit adds to it. Those additions are the salesperson, the goods reservation, the defaults
 * taken from the customer card and the list of documents that used the deposit. A reservation can
 * come in by two paths. A typed number is checked and then either kept or removed, while one
 * chosen in the lookup also brings its remark, department and amounts into the form.
 */
#include "CBILLFrmReceiveEarnest.h"

#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CExQList.h"
#include "CMakeSQLScript.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDepositCommon.h"
#include "ZQDialect.h"
#include "ZQFrameworkHelpers.h"
#include "ZQMoney.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"

ZQ_REGISTER_VIEW(CBILLFrmReceiveEarnest);

namespace {

using ReceiveEarnestForm = CBILLFrmReceiveEarnest;
using K = ZQFormFields::FieldKind;

// Builds the whole description by value, and the constructor passes it straight to ZQDepositForm.
// Table names, text keys and control ids travel as data, so a difference between deposit kinds
// that fits a member of ZQDepositKind belongs here and not in an override.
ZQDepositKind customerDeposit()
{
    ZQDepositKind k;
    k.supplier = false;
    k.table = QStringLiteral("ZQARDeposit");
    k.partyTable = QStringLiteral("ZQAR");
    k.partyColumn = QStringLiteral("ArCode");
    k.useTable = QStringLiteral("ZQARDepositUse");
    k.configKey = QStringLiteral("ARDepositConfig");
    k.helpKey = QStringLiteral("ARDEPOSIT_HELP");
    k.titleKey = QStringLiteral("30006");
    k.partyListKey = QStringLiteral("ArTransConfig");
    k.command = ReceiveEarnestForm::kCommand;
    k.templateId = ReceiveEarnestForm::IDD;
    k.glGroup = 5;
    k.source = 5;
    k.formatGroup = 7;
    k.partyId = ReceiveEarnestForm::IDC_ARCODE;
    k.nameId = ReceiveEarnestForm::IDC_ARNAME;
    k.numberLabel = "DOCNO_RECEIVE";
    k.partyLabel = "ARCODE";
    k.creditLabel = "CREDITDAY_PAY";
    k.dueLabel = "DELIVERY_DATE";
    k.taxLineText = "DEP_CONDIT";
    k.wrongParty = "SET_ARCODE_WRONG";
    k.noParty = "CANNOT_SAVE_NOTARCODE";
    k.logSave = "SAVE_RECEIVE_DEPOSIT";
    k.logDelete = "SUBTRACT_RECEIVE_DEPOSIT";
    k.logCancel = "CANCEL_RECEIVE_DEPOSIT";
    k.creditColumn = "BillCredit";
    k.extraFields = {{ReceiveEarnestForm::IDC_RESERVE, K::Edit, "SHEETORDER_DOCNO", 0, 0},
                     {ReceiveEarnestForm::IDC_RESERVE_REMARK, K::Display, nullptr, 0, 2},
                     {ReceiveEarnestForm::IDC_SALE, K::Edit, "Sale_Code", 1, 0}};
    return k;
}

} // namespace

CBILLFrmReceiveEarnest::CBILLFrmReceiveEarnest() : ZQDepositForm(customerDeposit()) {}

CBILLFrmReceiveEarnest::~CBILLFrmReceiveEarnest() = default;

// The salesperson list, the reservation link and the editable column are set up before the base
// call, so they are in place when the base's own initial update runs.
void CBILLFrmReceiveEarnest::OnInitialUpdate()
{
    Field(IDC_SALE)->InitialComboTable(0, &DataSource(), QStringLiteral("SELECT Code, Name FROM ZQSale ORDER BY Code"));
    Field(IDC_RESERVE)->InitialLink(0, &DataSource(), QString(), QStringLiteral("DocNo"), QString());
    AddCanEditField(QStringLiteral("SaleCode"), ZQRes("SALE_CODE"), 1);
    ZQDepositForm::OnInitialUpdate();
}

void CBILLFrmReceiveEarnest::OnOwnClear()
{
    for (int id : {int(IDC_RESERVE), int(IDC_SALE)})
        Field(id)->ClearData();
    SetDlgItemText(IDC_RESERVE_REMARK, QString());
}

// Reads back the two columns that OnOwnWrite stores, RefNo and SaleCode. A column added to one of
// the two methods needs its counterpart in the other, or it is lost when the document is saved
// again.
void CBILLFrmReceiveEarnest::OnOwnLoad(CQRowset& rs)
{
    Field(IDC_RESERVE)->SetData(rs.GetFieldValue("RefNo").trimmed());
    Field(IDC_SALE)->SetComboData(rs.GetFieldValue("SaleCode").trimmed());
}

void CBILLFrmReceiveEarnest::OnOwnWrite(CMakeSQLScript& f)
{
    f.AddFieldForSave(QStringLiteral("RefNo"), Field(IDC_RESERVE)->GetData().trimmed());
    f.AddFieldForSave(QStringLiteral("SaleCode"), Code(IDC_SALE));
}

void CBILLFrmReceiveEarnest::OnPartyFound(CQRowset& c, bool chosen)
{
    const CZQSWinApp& app = ZQApp();
    SetDlgItemText(IDC_ARNAME, ZQMasterName(ZQNameKind::Customer, c));
    // The card's tax type is forced into 0 to 2, so a card holding 5 counts as 2 both for the tax
    // type field and for the rate worked out from it.
    const int type = qBound(0, c.GetFieldValueInt(QStringLiteral("TaxType")), 2);
    TakeCardTaxType(IDC_TAXTYPE, type, c.GetFieldValue("Code").trimmed());
    const double rate = PartyRate(c.GetFieldValueDouble(QStringLiteral("DefaultTaxRate"), app.AmountPoint), type);
    SetAmount(IDC_TAXRATE, rate);
    SetPartyRate(rate);
    const QString sale = c.GetFieldValue("SaleCode").trimmed();
    // The cast drops a fraction of a day: 30.5 credit days on the card count as 30.
    const int credit = int(c.GetFieldValueDouble(QStringLiteral("CreditDays")));
    // A typed code keeps what the clerk filled in already; a code chosen from the list overwrites it.
    if (chosen || Code(IDC_SALE).isEmpty())
        Field(IDC_SALE)->SetComboData(sale);
    if (chosen || GetDlgItemText(IDC_CREDITDAY).trimmed().isEmpty()) {
        // The day count and the due date are written together from the same number, so the two
        // fields agree. When a typed code finds a day count already filled in, both stay as they
        // are.
        SetDlgItemText(IDC_CREDITDAY, QString::number(credit));
        Field(IDC_DUEDATE)->SetDate(Field(IDC_DOCDATE)->GetDate(), credit, 1);
    }
    // A typed code stops here, so the currency and exchange rate on the form stay. A customer
    // chosen from the list goes on to take the card's home currency, with the rate read to nine
    // decimals from the currency table.
    if (!chosen)
        return;
    if (app.IsMultiCurrency) {
        const QString currency = c.GetFieldValue("HomeCurCode").trimmed();
        Field(IDC_CURRENCY)->SetComboData(currency);
        Field(IDC_RATE)->SetData(MoneyValue(OLEDBGetTableData(QStringLiteral("ZQCurrency"), QStringLiteral("Code"),
                                                              QStringLiteral("ExchangeRate"), currency),
                                            9));
    }
    OnTaxTypeChange();
}

void CBILLFrmReceiveEarnest::OnOwnNotify(CBMergeEdit* field, int code)
{
    if (field->GetDlgCtrlID() != IDC_RESERVE)
        return;
    // The lookup notice is marked as handled before the form opens its own list. A typed number is
    // checked when the focus leaves the field, and then only if the text was changed.
    if (code == FN_LOOKUP) {
        field->SetNotifyHandled();
        reservationLookup();
    } else if (code == FN_KILLFOCUS && field->IsChanged()) {
        reservationTyped();
    }
}

void CBILLFrmReceiveEarnest::reservationTyped()
{
    // ZQReservationRefusal returns null for an acceptable number and otherwise the key of the
    // message to show. On refusal both the number and its remark are emptied, so no remark is left
    // standing beside an empty reservation.
    const char* refusal = ZQReservationRefusal(DataSource(), Field(IDC_RESERVE)->GetData().trimmed(), true);
    if (!refusal)
        return;
    RefuseKey(refusal);
    Field(IDC_RESERVE)->ClearData();
    SetDlgItemText(IDC_RESERVE_REMARK, QString());
    GotoDlgCtrl(IDC_RESERVE);
}

void CBILLFrmReceiveEarnest::reservationLookup()
{
    // Offers this customer's open reservations that are not cancelled and carry the same tax type
    // as the deposit. A combo with no selection gives index -1, which qMax turns into type 0. The
    // salesperson narrows the list only when one is entered.
    CExQList list(this);
    QString filter = QStringLiteral("ZQSaleOrder.ArCode = %1 AND ZQSaleOrder.BillStatus = 0 AND ZQSaleOrder.IsCancel = 0"
                                    " AND ZQSaleOrder.SOStatus = 1 AND ZQSaleOrder.TaxType = %2")
                         .arg(ZQQuote(Code(IDC_ARCODE)))
                         .arg(qMax(0, Field(IDC_TAXTYPE)->GetComboIndex()));
    if (!Code(IDC_SALE).isEmpty())
        filter += QStringLiteral(" AND ZQSaleOrder.SaleCode = %1").arg(ZQQuote(Code(IDC_SALE)));
    list.SetExFilter(filter);
    CQRowset rs(DataSource());
    if (!list.Browse2(rs, QStringLiteral("SaleOrderConfig"), QString()) || rs.IsEOF())
        return;
    const int digits = ZQApp().AmountPoint;
    Field(IDC_RESERVE)->SetData(rs.GetFieldValue("DocNo").trimmed());
    Field(IDC_RESERVE)->setFocus();
    SetDlgItemText(IDC_RESERVE_REMARK, rs.GetFieldValue("MyDescription"));
    Field(IDC_DEPART)->SetComboData(rs.GetFieldValue("DepartCode").trimmed());
    const std::pair<int, const char*> amounts[] = {{IDC_BEFORETAX, "BeforeTaxAmount"},
                                                   {IDC_TAXAMOUNT, "TaxAmount"},
                                                   {IDC_TOTAL, "TotalAmount"},
                                                   {IDC_NET, "NetAmount"}};
    for (const auto& [id, column] : amounts)
        SetAmount(id, rs.GetFieldValueDouble(column, digits));
    const int type = Field(IDC_TAXTYPE)->GetComboIndex();
    // The open balance starts from the amount before tax for tax type 0 and from the net amount
    // otherwise. With 1000 before tax and a net of 1070, type 0 gives a balance of 1000 and type 1
    // gives 1070.
    SetAmount(IDC_BALANCE, rs.GetFieldValueDouble(type == 0 ? "BeforeTaxAmount" : "NetAmount", digits));
    // Comes last because the tax line is brought in step with the amounts set just above.
    SyncTaxLine();
}

// Builds one UNION of everything that used this deposit and fills params alongside it. Each SELECT
// holds two question marks, the caption first and the deposit number second, so params must grow
// by the same pair in the same order as the SELECTs are appended. The IS NOT NULL inside NOT IN
// matters: a single null credit note number would make that condition reject every row.
QString CBILLFrmReceiveEarnest::MovementQuery(QVariantList& params) const
{
    const QString no = Number()->GetData().trimmed();
    CQDataSource& ds = const_cast<CBILLFrmReceiveEarnest*>(this)->DataSource();
    const ZQDialect& dialect = ds.Dialect();
    // Uses by bills, less those that are a deposit credit note's own rows; the credit notes;
    // receipts that took the deposit.
    QString sql = QStringLiteral("SELECT DocDate, DocNo, ? AS BillDesc, NetAmount AS XAmount FROM ZQARDepositUse"
                                 " WHERE DepositNo = ? AND DocNo NOT IN (SELECT CreditNoteNo FROM ZQInvCreditNote"
                                 " WHERE BillType = 3 AND CreditNoteNo IS NOT NULL)"
                                 " UNION ALL SELECT DocDate, CreditNoteNo, ?, DiffAmount FROM ZQInvCreditNote"
                                 " WHERE InvoiceNo = ? AND BillType = 3");
    params << ZQRes("SAVE_DEPOSIT") << no << ZQRes("DEPOSIT_CREDITNOTE") << no;
    const std::pair<const char*, const char*> receipts[] = {{"ZQReceiptSub1", "RECEIPT_PAYMENT"}, {"ZQReceiptSub2", "TEMPERARY_BILL"}};
    // The two receipt tables join the query only where the database has them, since naming a
    // missing table would make the whole statement fail.
    for (const auto& [table, label] : receipts)
        if (dialect.TableExists(ds, QLatin1String(table))) {
            sql += QStringLiteral(" UNION ALL SELECT DocDate, DocNo, ?, PayAmount FROM %1 WHERE InvoiceNo = ? AND TransState = 0"
                                  " AND BillType = 2")
                       .arg(QLatin1String(table));
            params << ZQRes(label) << no;
        }
    // The sort goes by position, date and then number, because the parts of the union name their
    // second column differently.
    return sql + QStringLiteral(" ORDER BY 1, 2");
}

bool CBILLFrmReceiveEarnest::PartyVariable(QString& variable, CQRowset& printed)
{
    return ZQCustomerPrintVariable(variable, printed);
}
