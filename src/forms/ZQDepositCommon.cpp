#include "ZQDepositCommon.h"

#include "CBComboPopup.h"
#include "CBMergeEdit.h"
#include "CMyDlgDocMovement.h"
#include "CZQProcess.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDocumentRoad.h"
#include "ZQEntryFormView.h"
#include "ZQFormFields.h"
#include "ZQFrameworkHelpers.h"
#include "ZQMoney.h"
#include "ZQSideMoneyLines.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QContextMenuEvent>
#include <QCursor>

QString ZQFirstValue(CQDataSource& ds, const QString& sql, const QVariantList& params, bool* ok)
{
    CQRowset rs(ds);
    const bool opened = rs.Open(sql, params);
    if (ok)
        *ok = opened;
    return opened && !rs.IsEOF() ? rs.GetFieldValue(1) : QString();
}

QString ZQFieldCode(const CMyEspeciallyFormView& form, int id)
{
    CBMergeEdit* f = form.GetDlgItemT<CBMergeEdit>(id);
    if (!f)
        return form.GetDlgItemText(id).trimmed();
    const QString c = f->GetComboData().trimmed();
    return c.isEmpty() ? f->GetData().trimmed() : c;
}

void ZQSharedDocValues(const CMyEspeciallyFormView& form, ZQDocValues& v, int partyId, bool supplier)
{
    v.docDate = ZQFormFields::StoredDate(form, 1022);
    v.partyCode = ZQFieldCode(form, partyId);
    if (supplier)
        v.supplierCode = v.partyCode;
    v.currencyCode = ZQFieldCode(form, 1190);
    const double rate = ZQFormFields::Number(form, 1171, 9);
    v.exchangeRate = rate > 0 ? rate : 1.0;
    v.departCode = ZQFieldCode(form, 1035);
    v.projectCode = ZQFieldCode(form, 1036);
    v.description = form.GetDlgItemText(1196);
}

int ZQPopupChoice(QWidget* parent, const QPoint& at, const QStringList& entries)
{
    CBComboPopup popup(at - QPoint(150, 17 * (int(entries.size()) + 1)), parent);
    popup.SetOption(QStringLiteral("Menu,X,150"), entries);
    if (ZQUi().DoModal(&popup) != IDOK)
        return -1;
    return popup.GetSelIndex();
}

bool ZQIsPopupCommand(quint32 id) { return id == 517 || id == 519 || id == 33673; }

bool ZQRunPopupCommand(quint32 id, const ZQPopupCommands& commands)
{
    switch (id) {
    case 517: commands.info(QCursor::pos()); return true;
    case 519: commands.functions(QCursor::pos()); return true;
    case 33673: commands.movement(); return true;
    default: return false;
    }
}

void ZQRunContextPopup(const QContextMenuEvent& e, const ZQPopupCommands& commands)
{
    (e.modifiers() & Qt::ControlModifier ? commands.info : commands.functions)(e.globalPos());
}

void ZQPopupTotals(QWidget* parent, const QPoint& at, const QList<QPair<QString, QString>>& lines)
{
    QStringList rows;
    for (const auto& [label, amount] : lines)
        rows << ZQCaption(label) + QStringLiteral(" ^") + amount; // a label "KEY$Thai" in the user's language
    CBComboPopup totals(at - QPoint(300, 17 * (int(rows.size()) + 1)), parent);
    totals.SetOption(QString::fromUtf8("TOTALS_COL_ITEM$รายการ,X,150^TOTALS_COL_AMOUNT$ยอดต่างๆ,X,100"), rows);
    ZQUi().DoModal(&totals);
}

QList<QPair<QString, QString>> ZQMoneyTotalsLines(const CMyEspeciallyFormView& f, bool receives)
{
    const int d = ZQApp().AmountPoint;
    auto line = [d](const char* label, double value) { return qMakePair(QString::fromUtf8(label), MoneyType(value, d)); };
    QList<QPair<QString, QString>> out;
    if (receives)
        out << line("TOT_CASH_IN$ยอดเงินสดรับ", f.SumCashAmount) << line("TOT_CHQ_IN$ยอดเช็ครับ", f.SumChqAmount)
            << line("TOT_CARD_IN$ยอดบัตรเครดิตรับ", f.SumCreditAmount) << line("TOT_TRANSFER$ยอดเงินโอนเข้าบัญชี", f.SumBankAmount);
    else
        out << line("TOT_CASH_OUT$ยอดเงินสดจ่าย", f.SumCashAmount) << line("TOT_CHQ_OUT$ยอดเช็คจ่าย", f.SumChqAmount)
            << line("TOT_TRANSFER$ยอดเงินโอนเข้าบัญชี", f.SumBankAmount) << line("TOT_PETTY$ยอดเงินสดย่อย", f.PettyCashAmount)
            << line("TOT_EXCESS_RECEIPT$ยอดเงินเกินในใบเสร็จ", f.ExcessAmount1) << line("TOT_EXCESS_USED$ยอดเงินเกินนำมาหัก", f.ExcessAmount2);
    return out;
}

void ZQShowDocMovement(QWidget* parent, const QString& query, const QString& caption, const QString& header)
{
    CMyDlgDocMovement dlg(parent);
    dlg.SetQuery(query);
    dlg.SetCaptionSuffix(caption);
    dlg.SetHeaderText(header);
    dlg.AddColumn(ZQRes("DOCNO_DATE"), QStringLiteral("DocDate"), 100, 0);
    dlg.AddColumn(ZQRes("DOCNO"), QStringLiteral("DocNo"), 200, 0);
    dlg.AddColumn(ZQRes("ITEM_TYPE"), QStringLiteral("BillDesc"), 200, 0);
    dlg.AddColumn(ZQRes("AMOUNT"), QStringLiteral("XAmount"), 200, 1);
    dlg.DoModal();
}

bool ZQMoveStoredOnHand(CMyEspeciallyFormView&, CQDataSource& ds, const ZQOnHandSide& side, const QString& docNo, int sign)
{
    // The cheques on hand are recounted from the register by the road; the
    // card slips a customer paid with wait on the customer's slips on hand
    // until the card company's money is cashed, which takes them off at the
    // slip's total: they come on at that total too, by the rule the receipts
    // and cash sales follow.
    if (!side.receives)
        return true;
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT %1 FROM %2 WHERE DocNo = ?").arg(side.partyColumn, side.table), {docNo}))
        return false;
    if (rs.IsEOF())
        return true;
    const QString party = rs.GetFieldValue(1).trimmed();
    rs.Close();
    if (party.isEmpty())
        return true;
    QList<ZQBalanceMove> moves;
    if (!ZQSideMoneyLines::ChequesOnHandMove(ds, true, side.moneyFrom, docNo, party, moves))
        return false;
    // The slips, and with the option that money counts once in the bank the
    // credit the cheques and slips hold.
    for (const ZQBalanceMove& m : std::as_const(moves))
        if ((m.column == QLatin1String("CreditOnHand") || m.column == QLatin1String("DebtLimitBal"))
            && ds.Execute(QStringLiteral("UPDATE ZQAR SET %1 = COALESCE(%1, 0) + ? WHERE Code = ?").arg(m.column),
                          {ZQRound(sign * m.amount, 4), m.key})
                   < 0)
            return false;
    return true;
}

namespace {

// The register statuses read here (the cheques module keeps their names):
// a received cheque on hand 0, deposited 1, cleared 2, returned by the bank
// 3, cancelled 4, discounted 5, deposited again 6; a paid one issued 0,
// cleared 1, cancelled 2.
constexpr int kReceivedReturned = 3, kReceivedCancelled = 4, kPaidCancelled = 2;

// The first of the document's own cheques (not a part drawn of another's),
// as the money lines registered them, whose register status is one of
// those given: a received one found by number, bank and branch, a paid one
// by number and bank book. False when it could not be read; the number
// empty when there is none.
struct MovedCheque {
    QString number, holder;
    int status = 0;
};
bool movedCheque(CQDataSource& ds, const ZQOnHandSide& side, const QString& docNo, const QString& statuses, MovedCheque& moved)
{
    moved = {};
    const bool paid = !side.receives;
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT c.ChqNumber, c.Status, c.StatusDocNo FROM %1 m JOIN %2 c ON c.ChqNumber = m.RefNo AND %3"
                                " WHERE m.DocNo = ? AND m.SaveFrom = ? AND m.PaymentType = 2 AND COALESCE(m.PayChqState, 0) = 0"
                                " AND c.Status IN (%4) ORDER BY m.LineNumber")
                     .arg(paid ? QStringLiteral("ZQPayMoney") : QStringLiteral("ZQRecMoney"),
                          paid ? QStringLiteral("ZQChqOut") : QStringLiteral("ZQChqIn"),
                          paid ? QStringLiteral("COALESCE(c.BookNo, '') = COALESCE(m.BookNo, '')")
                               : QStringLiteral("c.BankCode = m.BankCode AND COALESCE(c.BankBranchCode, '') = COALESCE(m.BankBranchCode, '')"),
                          statuses),
                 {docNo, side.moneyFrom}))
        return false;
    if (!rs.IsEOF())
        moved = {rs.GetFieldValue(1).trimmed(), rs.GetFieldValue(3).trimmed(), rs.GetFieldValueInt(2)};
    return true;
}

} // namespace

QString ZQMovedPaperRefusal(CQDataSource& ds, const ZQOnHandSide& side, const QString& docNo, const ZQMoneyRecList* kept, bool* ok)
{
    // A received cheque moved on has any status but on hand, a paid one is
    // cleared or cancelled.
    MovedCheque moved;
    *ok = movedCheque(ds, side, docNo, side.receives ? QStringLiteral("1, 2, 3, 4, 5, 6") : QStringLiteral("1, 2"), moved);
    if (!*ok)
        return QString();
    if (moved.status == (side.receives ? kReceivedCancelled : kPaidCancelled))
        return ZQRes(QStringLiteral("DEPOSIT_CHQ_CANCELLED_STAYS")).arg(moved.number, moved.holder);
    // Refused as a receipt whose cheque moved on is, the cheque and its holder named.
    if (!moved.number.isEmpty())
        return ZQRes(QStringLiteral("CANCEL_UPDATE_CHQ")) + QLatin1Char('\n') + ZQRes(QStringLiteral("CHQ_MOVED_BY")).arg(moved.number, moved.holder);
    return side.receives ? ZQTakenCardSlip(ds, side.moneyFrom, docNo, kept, ok) : QString();
}

bool ZQPayBackAnswered(QWidget* parent, CQDataSource& ds, const ZQOnHandSide& side, const QString& depositNo)
{
    // A customer's cheque the bank returned or a cancellation took is owed
    // on the returned (cancelled) cheques; the company's cheque to a
    // supplier that a cancellation took never paid the supplier.
    MovedCheque moved;
    const QString asked = side.receives ? QStringLiteral("%1, %2").arg(kReceivedReturned).arg(kReceivedCancelled)
                                        : QString::number(kPaidCancelled);
    if (!movedCheque(ds, side, depositNo, asked, moved) || moved.number.isEmpty())
        return true;
    const char* text = "DEPOSIT_CHQ_CANCELLED_PAY_BACK";
    if (!side.receives)
        text = "DEPOSIT_PAID_CHQ_CANCELLED_PAY_BACK";
    else if (moved.status == kReceivedReturned)
        text = "DEPOSIT_CHQ_RETURNED_PAY_BACK";
    return ZQUi().MessageBox(parent, ZQRes(QLatin1String(text)).arg(moved.number, depositNo, moved.holder), ZQUiCaption(),
                             MB_YESNO | MB_ICONQUESTION)
        == IDYES;
}

QString ZQTakenCardSlip(CQDataSource& ds, int moneyFrom, const QString& docNo, const ZQMoneyRecList* kept, bool* ok)
{
    if (ok)
        *ok = true;
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT CreditCardNo, BankCode, Amount, StatusDocNo FROM ZQCreditCard"
                                " WHERE DocNo = ? AND SaveFrom = ? AND COALESCE(Status, 0) <> 0 ORDER BY RowOrder"),
                 {docNo, moneyFrom})) {
        if (ok)
            *ok = false;
        return QString();
    }
    const int digits = ZQApp().AmountPoint;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const QString number = rs.GetFieldValue(1).trimmed(), bank = rs.GetFieldValue(2).trimmed();
        const double amount = rs.GetFieldValueDouble(3);
        // A save that keeps the slip as it was leaves the cashing's slip alone.
        bool stays = false;
        if (kept)
            for (const _MONEYREC_LIST& m : *kept)
                stays = stays
                    || (m.PaymentType == 1 && !m.IsDeleted && m.PayAmount > 0.0 && m.RefNo.trimmed() == number
                        && m.BankCode.trimmed() == bank && IsDoubleEqual(m.ChqTotalAmount, amount, digits));
        if (!stays)
            return ZQRes(QStringLiteral("CARD_SLIP_TAKEN")).arg(number, rs.GetFieldValue(4).trimmed());
    }
    return QString();
}

const char* ZQReservationRefusal(CQDataSource& ds, const QString& reservationNo, bool refuseBilled)
{
    CQRowset rs(ds);
    if (reservationNo.isEmpty()
        || !rs.Open(QStringLiteral("SELECT IsCancel, BillStatus FROM ZQSaleOrder WHERE SOStatus = 1 AND DocNo = ?"), {reservationNo}))
        return nullptr;
    if (rs.IsEOF())
        return "DATABASE_NOTHAVE_RESERVE";
    if (rs.GetFieldValueInt(1) == 1)
        return "RESERVE_ISCANCEL";
    return refuseBilled && rs.GetFieldValueInt(2) == 1 ? "RESERVE_BILLSTATUS" : nullptr;
}
