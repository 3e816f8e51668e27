/*
 * Sets up the other-debt form for suppliers and adds a hint about money already paid to them.
 * SideData describes the tables, message keys and follow-up documents for ZQOtherDebtForm;
 * OnPartyChosen only reads and writes to the status line, so it never holds up the entry.
 */
#include "CAPFrmApOtherDebtView.h"

#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDebtEffects.h"
#include "ZQMoney.h"
#include "ZQTexts.h"

ZQ_REGISTER_VIEW(CAPFrmApOtherDebtView);

const ZQOtherDebtSide& CAPFrmApOtherDebtView::SideData()
{
    // Built once on the first call; being static, it can be handed to the base constructor before
    // the view itself exists. The values go by position.
    static const ZQOtherDebtSide side{
        {"ZQAPOtherDebt", &ZQSupplierParty(), IDD, COMMAND, "40004", "ApOtherDebtConfig", "APPayment_HELP",
         "DELETE_APOTHERDEBT", "APCODE", "ApTransConfig", "CreditDay", "APCODE_NOT_DEFAULT", "CANNOT_SAVE_NO_ARCODE", 1,
         "DOCNO_AP", false, kIds,
        {"ZQAPOtherDebt", "StatementState", false, "ZQInvStkRefund", 2,
         {{"CANNOT_UPDATE_CONFIRM", "CANCEL_DELETE_CONFIRM", "CANNOT_CANCEL"},
          {"NOT_DELETE_ISCANCEL", "NOT_DELETE_ISCANCEL", "MSG_CANNOT_CANCEL"},
          {"CANNOT_UPDATE_STATEMENT", "CANNOT_DELETE_STATEMENT", nullptr},
          {"CANNOT_UPDATE_BILL", "CANNOT_DELETE_BILL", nullptr},
          {"CANCEL_UPDATE_CREDIT", "CANNOT_DELETE_USE", "CANNOT_CANCEL_USE"},
          {nullptr, "CANNOT_DELETE_USE", "CANNOT_CANCEL_USE"}}},
        {{"ZQStatementSub", "DocNo", "PayAmount", 4, "STATEMENT"},
         {"ZQPaymentSub", "DocNo", "PayAmount", 4, "DEBT_PAYMENT"},
         {"ZQInvStkRefund", "CreditNoteNo", "DiffAmount", 2, "CREDITNOTE"}}},
        SOURCE, "INSERT_APCODE_BEFORE_DETAIL", 0xF2F2C8u /* red 200, green 242, blue 242 */};
    return side;
}

CAPFrmApOtherDebtView::CAPFrmApOtherDebtView() : ZQOtherDebtForm(SideData()) {}

void CAPFrmApOtherDebtView::OnPartyChosen()
{
    const QString supplier = code(IDC_PARTY);
    if (supplier.isEmpty())
        return;
    // The supplier's deposits (used up by its purchase invoices and debt
    // set-ups) and advances (paid off on its payments) with a balance left.
    QStringList open;
    CQRowset rs(DataSource());
    for (const char* table : {"ZQAPDeposit", "ZQAPDepositSpecial"}) {
        // COALESCE makes a missing IsCancel count as not cancelled; a plain comparison with NULL
        // would drop the row. If a table cannot be read, no hint is given at all, not half of one.
        if (!rs.Open(QStringLiteral("SELECT DocNo, BillBalance FROM %1 WHERE ApCode = ? AND BillBalance > 0 AND COALESCE(IsCancel, 0) = 0 "
                                    "ORDER BY DocNo")
                         .arg(QLatin1String(table)),
                     {supplier}))
            return;
        for (; !rs.IsEOF(); rs.FetchRow())
            open << QStringLiteral("%1 %2").arg(rs.GetFieldValue(1).trimmed(), MoneyType(rs.GetFieldValueDouble(2), ZQApp().AmountPoint));
        // The same rowset serves both tables, so it is closed before the next statement.
        rs.Close();
    }
    // With nothing open the status line is left as it stands.
    if (!open.isEmpty())
        SetStatusBarText(ZQRes(QStringLiteral("OTHER_DEBT_DEPOSITS_OPEN")).arg(supplier, open.join(QStringLiteral(", "))));
}
