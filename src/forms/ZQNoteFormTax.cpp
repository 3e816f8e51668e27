// The save's checks that keep a note's VAT in its tax record.

#include "ZQNoteForm.h"

#include "CBInputListWnd.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQMoney.h"
#include "ZQTexts.h"

#include <algorithm>

bool ZQNoteForm::serviceVatWaits()
{
    const int digits = ZQApp().AmountPoint;
    if (!m_kind.side->customer || CreditsDeposits() || ZQRound(SumOfTaxAmount, digits) == 0)
        return false;
    // The invoices it names: on its invoice lines, or on its goods lines
    // where those name them (the invoice lines then hold ".").
    QStringList invoices;
    for (int r = 0; r < m_invoices->GetRecordCount(); ++r) {
        const QString no = m_invoices->GetData(InvNo, r).trimmed();
        if (no.isEmpty() || no == QLatin1String("."))
            continue;
        if (m_invoices->GetShadowData(IvBillType, r).trimmed() != QLatin1String("0"))
            return false;
        invoices << no;
    }
    for (int r = 0; r < m_goods->GetRecordCount(); ++r) {
        if (m_goods->GetData(ColItem, r).trimmed().isEmpty())
            continue;
        const QString no = m_goods->GetData(ColInvoice, r).trimmed();
        if (no.isEmpty() || no == QLatin1String("."))
            return false;
        invoices << no;
    }
    invoices.removeDuplicates();
    // A note saved so keeps waiting whatever its invoices owe since.
    const bool stored = !IsNewRecord() && LoadedVatWaited;
    // The VAT still waiting on what the invoices are owed; a part already
    // paid was declared under its receipt's tax invoice.
    double waiting = 0;
    for (const QString& no : std::as_const(invoices)) {
        CQRowset rs(DataSource());
        if (!rs.Open(QStringLiteral("SELECT COALESCE(BillBalance, 0), COALESCE(TaxAmount, 0), COALESCE(NetDebtAmount, 0) FROM %1"
                                    " WHERE DocNo = ? AND BillType = 3 AND COALESCE(TaxNo, '') = '' AND COALESCE(IsCancel, 0) = 0")
                         .arg(QLatin1String(m_kind.side->invoiceHeader)),
                     {no})
            || rs.IsEOF())
            return false;
        const double net = rs.GetFieldValueDouble(3);
        if (net > 0)
            waiting += rs.GetFieldValueDouble(2) * std::max(rs.GetFieldValueDouble(1), 0.0) / net;
    }
    // What waits must cover the note's VAT: beyond it the note lowers VAT a
    // receipt's tax invoice has declared, and gives it back under its own.
    return !invoices.isEmpty() && (stored || ZQRound(SumOfTaxAmount, digits) <= ZQRound(waiting, digits));
}

bool ZQNoteForm::taxRecordKept()
{
    // A credit sale of services issues its tax invoice when it is paid: a
    // note on one before then changes a price no tax invoice has named, so it
    // keeps no tax record and its VAT waits with the sale's for the receipt's
    // tax invoice: a credit note's comes off what waits, a debit note's is
    // added to it (the receipt then declares the VAT of what it pays).
    if (serviceVatWaits()) {
        const int digits = ZQApp().AmountPoint;
        SetDlgItemText(IDC_TAXNO, QString());
        SetDlgItemText(IDC_TAXDATE, QString());
        TaxList.clear();
        m_taxNotice = ZQRes(QLatin1String(m_kind.credit ? "NOTE_SERVICE_VAT_WAITS" : "NOTE_DEBIT_SERVICE_VAT_WAITS")).arg(MoneyType(ZQRound(SumOfTaxAmount, digits), digits));
        SetStatusBarText(m_taxNotice);
        return true;
    }
    m_taxNotice.clear();
    // The tax line is kept only under a tax number: VAT without one would be
    // missing from the tax report.
    return TaxType() == 2 || ZQRound(SumOfTaxAmount, ZQApp().AmountPoint) == 0
        || !GetDlgItemText(IDC_TAXNO).trimmed().isEmpty() || refuseKey("NOTE_VAT_WITHOUT_TAXNO", IDC_TAXNO);
}

QString ZQNoteForm::SavedStatusText() const
{
    QStringList said{CMyEspeciallyFormView::SavedStatusText()};
    for (const QString& notice : {m_taxNotice, m_priceNotice, m_rateNotice})
        if (!notice.isEmpty())
            said << notice;
    return said.join(QStringLiteral("  "));
}
