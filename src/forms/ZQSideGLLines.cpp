/*
 * Moves a document's hand-keyed ledger lines between GLList and the stored voucher, a header row
 * in ZQTrans with its lines in ZQTransSub. Loading appends the stored lines to GLList. Saving
 * removes the voucher under its old and new numbers, inserts lines and header afresh, marks the
 * source document and then recalculates the period balances. Deleting follows the same
 * remove-then-recalculate order, while cancelling is handed to CGLTLSProcess. The posting format
 * is read through a pointer to the caller's string, so that string must outlive the object, and a
 * change to it redirects the next call.
 */
#include "ZQSideGLLines.h"

#include "CGLAutoProcess.h"
#include "CGLTLSProcess.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQMoney.h"
#include "ZQPeriodGuard.h"
#include "ZQPostingUtil.h"
#include "ZQVoucherBuilder.h"

#include <utility>
#include <vector>

int ZQSideGLLines::GLConfirm() const
{
    // Zero counts as a choice too: a ConfirmOption of 0 leaves vouchers unconfirmed even where the
    // stored setting is 1.
    if (ConfirmOption >= 0)
        return ConfirmOption;
    return ZQSide::ConfigOption(m_ctx->db(), "AutoPostGL", 0);
}

QString ZQSideGLLines::book() const
{
    return m_format->isEmpty() ? OwnBook.trimmed() : GetGLBookCode(m_ctx->db(), *m_format);
}

// GLList is not cleared first, so lines already in it stay ahead of the loaded ones. Without a
// header row IsManualKey keeps the value it had.
bool ZQSideGLLines::LoadGLTrans(const QString& docNo, int source)
{
    CQDataSource& ds = m_ctx->db();
    {
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT IsManualKey FROM ZQTrans WHERE DocNo = ? AND Source = ?"), {docNo, source}))
            return false;
        if (!rs.IsEOF())
            IsManualKey = rs.GetFieldValueInt(1);
    }
    QVariantList params;
    // ZQVoucherWhere fills params to match the placeholders in its text, so the two must go to the
    // query together.
    const QString where = ZQVoucherWhere(docNo, source, book(), params);
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT * FROM ZQTransSub WHERE %1 ORDER BY LineNumber").arg(where), params))
        return false;
    const int dec = m_ctx->AmountDecimals;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        GLList.append(_ACCOUNT_LIST(rs.GetFieldValue("AccountCode"), rs.GetFieldValue("ExtDescription"),
                                    rs.GetFieldValue("DepartCode"), rs.GetFieldValue("ProjectCode"),
                                    rs.GetFieldValue("AllocateCode"),
                                    ZQRound(rs.GetFieldValueDouble(QStringLiteral("Debit")), dec),
                                    ZQRound(rs.GetFieldValueDouble(QStringLiteral("Credit")), dec),
                                    int(MoneyValue(rs.GetFieldValue("RowOrder"), 0)), rs.GetFieldValue("JobCode")));
    }
    return true;
}

bool ZQSideGLLines::SaveGLTrans(const QString& oldDocNo, const QString& docNo, const QString& docDate, int source,
                                const QString& partnerCode, const QString& description)
{
    const bool ownBook = m_format->isEmpty();
    // With neither a format nor a book there is nowhere to write: the save succeeds at once and
    // leaves stored rows untouched.
    if (ownBook && OwnBook.trimmed().isEmpty())
        return true;
    CQDataSource& ds = m_ctx->db();
    // The old voucher is removed before the new one is inserted, so a failure between the two must
    // be undone by the enclosing unit of work.
    if (!ZQSide::RequireUnit(ds, "SaveGLTrans"))
        return false;
    const QString book = this->book();
    QString voucherDesc = ownBook ? GetGLDesc(QString(), partnerCode, description) : QString();
    if (!ownBook) {
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT GLDescription FROM ZQGLFormat WHERE Code = ?"), {*m_format}))
            return false;
        if (!rs.IsEOF())
            voucherDesc = GetGLDesc(rs.GetFieldValue("GLDescription"), partnerCode, description);
    }
    const QString date = ZQPostingDate(docDate);
    // Only 1 confirms; an option of 2, for example, is stored as 0.
    const int confirm = GLConfirm() == 1 ? 1 : 0;
    const int dec = m_ctx->AmountDecimals;
    // The voucher stored under the old number and under the new one goes from
    // the book it stood in, which an earlier posting format may have named.
    const QString oldKey = oldDocNo.isEmpty() ? docNo : oldDocNo;
    std::vector<std::pair<QString, QString>> removed;
    // Renumbering A to B clears both numbers; an unchanged or empty old number gives a single
    // pass.
    for (const QString& no : oldKey == docNo ? QStringList{docNo} : QStringList{oldKey, docNo}) {
        QStringList books;
        if (!ZQRemoveVoucher(ds, no, source, book, books))
            return false;
        for (const QString& b : std::as_const(books))
            removed.emplace_back(no, b);
    }
    double debits = 0;
    int line = 0;
    for (const _ACCOUNT_LIST& a : GLList) {
        // A line without an account is skipped before the counter moves, so LineNumber runs 0, 1,
        // 2 without gaps.
        if (a.AccountCode.isEmpty())
            continue;
        // Rounding comes before summing so that the header equals its stored lines: at 2 decimals,
        // two debits of 10.004 are stored as 10.00 each and total 20.00, not 20.01.
        const double debit = ZQRound(a.Debit, dec), credit = ZQRound(a.Credit, dec);
        if (ds.Execute(QStringLiteral("INSERT INTO ZQTransSub (AccountCode, ExtDescription, DepartCode, ProjectCode,"
                                      " AllocateCode, JobCode, Debit, Credit, Source, LineNumber, IsManualKey, DocNo,"
                                      " DocDate, BookCode, IsConfirm) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?)"),
                       {a.AccountCode, a.ExtDescription, a.DepartCode, a.ProjectCode, a.AllocateCode, a.JobCode, debit,
                        credit, source, line, docNo, date, book, confirm})
            != 1)
            return false;
        ++line;
        debits += debit;
    }
    // The header goes in after the lines because its Amount is the debit total they build up.
    if (ds.Execute(QStringLiteral("INSERT INTO ZQTrans (Amount, IsManualKey, MyDescription, Source, DocNo, DocDate,"
                                  " BookCode, IsConfirm) VALUES (?, 1, ?, ?, ?, ?, ?, ?)"),
                   {ZQRound(debits, dec), voucherDesc, source, docNo, date, book, confirm})
        != 1)
        return false;
    // A voucher confirmed as it is written marks its document posted, as the
    // voucher builder's do.
    if (!ZQMarkSourcePosted(ds, docNo, source, confirm))
        return false;
    // The period balances follow the voucher: what it held before, and what it holds now.
    CGLAutoProcess periods(&ds);
    periods.SetAmountDecimals(dec);
    for (const auto& [no, b] : removed)
        if (!(no == docNo && b == book) && !periods.OnProcessPeriod(no, date, b, source))
            return ZQSide::Fail(ds);
    if (!periods.OnProcessPeriod(docNo, date, book, source))
        return ZQSide::Fail(ds);
    return true;
}

bool ZQSideGLLines::DeleteGLTrans(const QString& docNo, int source)
{
    CQDataSource& ds = m_ctx->db();
    // The books the voucher was in, so that their period balances can be summed again.
    QStringList books;
    if (!ZQRemoveVoucher(ds, docNo, source, book(), books))
        return false;
    CGLAutoProcess periods(&ds);
    periods.SetAmountDecimals(m_ctx->AmountDecimals);
    // Runs after the removal, so the sums no longer include the voucher; with no books returned
    // there is nothing to recalculate.
    for (const QString& b : std::as_const(books))
        if (!periods.OnProcessPeriod(docNo, QString(), b, source))
            return ZQSide::Fail(ds);
    return true;
}

bool ZQSideGLLines::CancelGLTrans(const QString& docNo, int source, int removeLines, const QString& cancelDate)
{
    CQDataSource& ds = m_ctx->db();
    CGLTLSProcess p(&ds);
    if (!p.CancelVoucher(docNo, book(), source, removeLines, cancelDate))
        return ZQSide::Fail(ds);
    return true;
}
