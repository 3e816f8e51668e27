#include "ZQSideGLLines.h"

#include "CGLAutoProcess.h"
#include "CGLTLSProcess.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQMoney.h"
#include "ZQPeriodGuard.h"
#include "ZQPostingUtil.h"

int ZQSideGLLines::GLConfirm() const
{
    if (ConfirmOption >= 0)
        return ConfirmOption;
    return ZQSide::ConfigOption(m_ctx->db(), "AutoPostGL", 0);
}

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
    QString sql = QStringLiteral("SELECT * FROM ZQTransSub WHERE DocNo = ? AND Source = ?");
    QVariantList params{docNo, source};
    if (!m_format->isEmpty()) {
        sql += QStringLiteral(" AND BookCode = ?");
        params << GetGLBookCode(ds, *m_format);
    }
    CQRowset rs(ds);
    if (!rs.Open(sql + QStringLiteral(" ORDER BY LineNumber"), params))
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
    if (ownBook && OwnBook.trimmed().isEmpty())
        return true;
    CQDataSource& ds = m_ctx->db();
    if (!ZQSide::RequireUnit(ds, "SaveGLTrans"))
        return false;
    const QString book = ownBook ? OwnBook.trimmed() : GetGLBookCode(ds, *m_format);
    QString voucherDesc = ownBook ? GetGLDesc(QString(), partnerCode, description) : QString();
    // The document may have changed its book: its voucher goes from every book.
    if (ownBook && !DeleteGLTrans(oldDocNo.isEmpty() ? docNo : oldDocNo, source))
        return false;
    if (!ownBook) {
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT GLDescription FROM ZQGLFormat WHERE Code = ?"), {*m_format}))
            return false;
        if (!rs.IsEOF())
            voucherDesc = GetGLDesc(rs.GetFieldValue("GLDescription"), partnerCode, description);
    }
    const QString date = ZQPostingDate(docDate);
    const int confirm = GLConfirm() == 1 ? 1 : 0;
    const int dec = m_ctx->AmountDecimals;
    const QString oldKey = oldDocNo.isEmpty() ? docNo : oldDocNo;
    if (ds.Execute(QStringLiteral("DELETE FROM ZQTrans WHERE DocNo = ? AND BookCode = ? AND Source = ?"),
                   {oldKey, book, source}) < 0
        || ds.Execute(QStringLiteral("DELETE FROM ZQTransSub WHERE DocNo = ? AND BookCode = ? AND Source = ?"),
                      {oldKey, book, source}) < 0)
        return false;
    double debits = 0;
    int line = 0;
    for (const _ACCOUNT_LIST& a : GLList) {
        if (a.AccountCode.isEmpty())
            continue;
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
    if (ds.Execute(QStringLiteral("INSERT INTO ZQTrans (Amount, IsManualKey, MyDescription, Source, DocNo, DocDate,"
                                  " BookCode, IsConfirm) VALUES (?, 1, ?, ?, ?, ?, ?, ?)"),
                   {ZQRound(debits, dec), voucherDesc, source, docNo, date, book, confirm})
        != 1)
        return false;
    // The period balances follow the voucher: what the old number held, and what it holds now.
    CGLAutoProcess periods(&ds);
    periods.SetAmountDecimals(dec);
    if (oldKey != docNo && !periods.OnProcessPeriod(oldKey, date, book, source))
        return ZQSide::Fail(ds);
    if (!periods.OnProcessPeriod(docNo, date, book, source))
        return ZQSide::Fail(ds);
    return true;
}

bool ZQSideGLLines::DeleteGLTrans(const QString& docNo, int source)
{
    CQDataSource& ds = m_ctx->db();
    QString where = QStringLiteral(" WHERE DocNo = ? AND Source = ?");
    QVariantList params{docNo, source};
    if (!m_format->isEmpty()) {
        where += QStringLiteral(" AND BookCode = ?");
        params << GetGLBookCode(ds, *m_format);
    }
    // The books the voucher was on, so that their period balances can be summed again.
    QStringList books;
    {
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT DISTINCT COALESCE(BookCode, '') FROM ZQTransSub") + where, params))
            return false;
        for (; !rs.IsEOF(); rs.FetchRow())
            books << rs.GetFieldValue(1);
    }
    if (ds.Execute(QStringLiteral("DELETE FROM ZQTrans") + where, params) < 0
        || ds.Execute(QStringLiteral("DELETE FROM ZQTransSub") + where, params) < 0)
        return false;
    CGLAutoProcess periods(&ds);
    periods.SetAmountDecimals(m_ctx->AmountDecimals);
    for (const QString& b : books)
        if (!periods.OnProcessPeriod(docNo, QString(), b, source))
            return ZQSide::Fail(ds);
    return true;
}

bool ZQSideGLLines::CancelGLTrans(const QString& docNo, int source, int removeLines, const QString& cancelDate)
{
    CQDataSource& ds = m_ctx->db();
    CGLTLSProcess p(&ds);
    if (!p.CancelVoucher(docNo, GetGLBookCode(ds, *m_format), source, removeLines, cancelDate))
        return ZQSide::Fail(ds);
    return true;
}
