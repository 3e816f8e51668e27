/*
 * Sets up the shared deposit form for deposits paid to suppliers. The settings filled in first go
 * to the base form through the constructor and name the tables, controls and text keys it works
 * with. The overrides add what depends on the supplier: the terms filled in once one is found, the
 * query listing what has drawn on a deposit, and the supplier's details for printing.
 */
#include "CPOFrmReceiveEarnest.h"

#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQFrameworkHelpers.h"
#include "ZQMoney.h"
#include "ZQTexts.h"

ZQ_REGISTER_VIEW(CPOFrmReceiveEarnest);

namespace {

using P = CPOFrmReceiveEarnest;

ZQDepositKind supplierDeposit()
{
    ZQDepositKind k;
    k.supplier = true;
    k.table = QStringLiteral("ZQAPDeposit");
    // This table, and the use table below, are named again in the queries further down, so a
    // change here must be made there too.
    k.partyTable = QStringLiteral("ZQAP");
    k.partyColumn = QStringLiteral("ApCode");
    k.useTable = QStringLiteral("ZQAPDepositUse");
    k.configKey = QStringLiteral("APDepositConfig");
    k.helpKey = QStringLiteral("APDEPOSIT_HELP");
    k.titleKey = QStringLiteral("20006");
    k.partyListKey = QStringLiteral("ApTransConfig");
    k.command = P::kCommand;
    k.templateId = P::IDD;
    k.glGroup = 0;
    k.source = 1;
    k.formatGroup = 0;
    k.partyId = P::IDC_APCODE;
    k.nameId = P::IDC_APNAME;
    k.numberLabel = "DOCNO_PAYMENT";
    k.partyLabel = "APCODE";
    k.creditLabel = "CREDITDAY";
    k.dueLabel = "DUE_DATE";
    k.taxLineText = "PAY_EARNEST";
    k.wrongParty = "SET_APCODE_WRONG";
    k.noParty = "CANNOT_SAVE_NOTAPCODE";
    k.logSave = "SAVE_PAYDEPOSIT";
    k.logDelete = "DELETE_PAYDEPOSIT";
    k.logCancel = "CANCEL_PAYDEPOSIT";
    k.creditColumn = "CreditDay";
    return k;
}

} // namespace

// The settings come from a free function because the base is built before this class has any
// members of its own.
CPOFrmReceiveEarnest::CPOFrmReceiveEarnest() : ZQDepositForm(supplierDeposit()) {}

CPOFrmReceiveEarnest::~CPOFrmReceiveEarnest() = default;

// Fills the name, tax rate and credit terms from the supplier's row, replacing what those fields
// held.
void CPOFrmReceiveEarnest::OnPartyFound(CQRowset& s, bool)
{
    const CZQSWinApp& app = ZQApp();
    SetDlgItemText(IDC_APNAME, ZQMasterName(ZQNameKind::Supplier, s));
    // The rate depends on the tax type chosen at this moment; the same figure is shown and handed
    // to the base.
    const double rate = PartyRate(s.GetFieldValueDouble(QStringLiteral("DefaultTaxRate"), app.AmountPoint),
                                  Field(IDC_TAXTYPE)->GetComboIndex());
    SetAmount(IDC_TAXRATE, rate);
    SetPartyRate(rate);
    const int credit = int(s.GetFieldValueDouble(QStringLiteral("CreditDays")));
    SetDlgItemText(IDC_CREDITDAY, QString::number(credit));
    // The due date is worked out from the document date on the form and the credit days just read.
    Field(IDC_DUEDATE)->SetDate(Field(IDC_DOCDATE)->GetDate(), credit, 1);
}

// Parameters are bound by position: each of the three selects takes its label first, then the
// deposit number.
QString CPOFrmReceiveEarnest::MovementQuery(QVariantList& params) const
{
    const QString no = Number()->GetData().trimmed();
    // Uses by purchases, less a deposit credit note's own rows; payments that took the deposit; its credit notes.
    params << ZQRes("PURCHASE_GOODS") << no << ZQRes("DEBT_PAYMENT") << no << ZQRes("DEPOSIT_CREDITNOTE") << no;
    // The IS NOT NULL test matters: a single null in a NOT IN list would make the condition match
    // nothing and drop every purchase row.
    return QStringLiteral("SELECT DocDate, DocNo, ? AS BillDesc, Amount AS XAmount FROM ZQAPDepositUse WHERE DepositNo = ?"
                          " AND DocNo NOT IN (SELECT CreditNoteNo FROM ZQInvStkRefund WHERE BillType = 8 AND CreditNoteNo IS NOT NULL)"
                          " UNION ALL SELECT DocDate, DocNo, ?, PayAmount FROM ZQPaymentSub WHERE InvoiceNo = ? AND TransState = 0"
                          " AND IsCancel = 0 AND BillType = 5"
                          " UNION ALL SELECT DocDate, CreditNoteNo, ?, DiffAmount FROM ZQInvStkRefund WHERE InvoiceNo = ?"
                          " AND TransState = 0 AND IsCancel = 0 ORDER BY 1, 2");
}

// Returns true once the name has been replaced by its value; on false the variable is left as it
// came.
bool CPOFrmReceiveEarnest::PartyVariable(QString& variable, CQRowset& printed)
{
    const QString code = printed.GetFieldValue("ApCode").trimmed();
    if (variable == QLatin1String("APNAME")) {
        variable = GetApName(code);
        return true;
    }
    // Some names are aliases of one column: APNAME1 and AP_NAME1 both print Name1.
    static const std::pair<const char*, const char*> columns[] = {
        {"APNAME1", "Name1"},     {"AP_NAME1", "Name1"},          {"APNAME2", "Name2"}, {"AP_NAME2", "Name2"},
        {"APADDRESS", "Address"}, {"_AP_BILL_ADDRESS", "Address"}, {"APTEL", "Telephone"}, {"APFAX", "Fax"}};
    for (const auto& [name, column] : columns)
        if (variable == QLatin1String(name)) {
            // Read from the supplier master when printing, so a later change of address shows on a
            // reprint.
            variable = OLEDBGetTableData(QStringLiteral("ZQAP"), QStringLiteral("Code"), QLatin1String(column), code);
            return true;
        }
    if (variable == QLatin1String("APCODE")) {
        variable = code;
        return true;
    }
    return false;
}
