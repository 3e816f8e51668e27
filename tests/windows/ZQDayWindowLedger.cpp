// The day fixture's ledger: statements, vouchers, the posting queue, periods closed, the books checked.

#include "ZQDayWindowTest.h"

#include "CGLDlgCancelPost.h"

#include <QPushButton>
#include <QTreeWidget>

// Gives each line as account, side and condition, such as "1110 Dr 0". Note that an IsDebit of 0
// is the debit side. Row fields are counted from 1, in the order of the SELECT.
QStringList ZQDayWindowTest::formatLines(const char* code)
{
    QStringList lines;
    CQRowset rs(db());
    EXPECT_TRUE(rs.Open(QStringLiteral("SELECT AccountCode, IsDebit, Condition FROM ZQGLFormatSub WHERE Code = ? ORDER BY LineNumber"),
                        {QString::fromLatin1(code)}));
    for (; !rs.IsEOF(); rs.FetchRow())
        lines << QStringLiteral("%1 %2 %3").arg(rs.GetFieldValue(1).trimmed(), rs.GetFieldValueInt(2) == 0 ? "Dr" : "Cr").arg(rs.GetFieldValueInt(3));
    return lines;
}

// Unlike formatLines this keeps the line number and shows IsDebit as stored, all in one string.
std::string ZQDayWindowTest::formatRows(const char* code)
{
    QStringList out;
    CQRowset rs(db());
    EXPECT_TRUE(rs.Open(QStringLiteral("SELECT LineNumber, AccountCode, IsDebit, Condition FROM ZQGLFormatSub WHERE Code = ?"
                                       " ORDER BY LineNumber"),
                        {QString::fromLatin1(code)}));
    for (; !rs.IsEOF(); rs.FetchRow())
        out << QStringLiteral("%1 %2 %3 %4").arg(rs.GetFieldValue(1).trimmed(), rs.GetFieldValue(2).trimmed(), rs.GetFieldValue(3).trimmed(),
                                                 rs.GetFieldValue(4).trimmed());
    return out.join(QStringLiteral(", ")).toStdString();
}

// Makes a standard statement on a new sheet and returns the asked cells, rounded to two decimals.
// The new sheet's answer and the wizard's are both queued before the window opens, since the
// dialogs come up during open.
QMap<QString, double> ZQDayWindowTest::standardStatement(int choice, const char* name, const QStringList& cells)
{
    QMap<QString, double> out;
    ZQAnswerNewSheet(ui(), 3);
    ui().AnswerModal([choice, name](QDialog* d) {
        auto* c = qobject_cast<CFinanceDlgCashFlowWizard*>(d);
        if (!c)
            return int(IDCANCEL);
        c->SetDlgItemText(CFinanceDlgCashFlowWizard::IDC_NAME, QString::fromLatin1(name));
        c->SetChoice(choice);
        c->OnOK();
        return int(IDOK);
    });
    auto* sheet = open<CMyXpFinanceSheet>(33609);
    EXPECT_NE(sheet, nullptr) << told();
    if (!sheet)
        return out;
    QTest::keyClick(sheet, Qt::Key_F9);
    settle();
    ZQSheetData& data = sheet->Sheet();
    for (const QString& cell : cells) {
        // The column is the part of the cell's name before its first R: "C3R12" is looked up in
        // column "C3".
        _FS_FML_CELL_OBJECT* c = data.FindCell(cell, data.IndexOfColumn(cell.left(cell.indexOf(QLatin1Char('R')))));
        EXPECT_NE(c, nullptr) << cell.toStdString();
        // A cell that is not found gives -1e9, so a caller that expects zero cannot take it for an
        // empty amount.
        out[cell] = c ? ZQRound(ZQSheetValue(c->m_strValue), 2) : -1e9;
    }
    ui().Clear();
    ui().Answer(IDNO);
    bar(ZQRecCmd::Close);
    ui().Clear();
    return out;
}

// Sorting by Credit puts the debit lines, whose credit is zero, first and the credits after them
// by rising amount. The result is in a fixed order that tests can compare whole, with lines such
// as "1110 107.00 0.00".
QStringList ZQDayWindowTest::voucherLines(const QString& docNo, int source)
{
    QStringList lines;
    CQRowset rs(db());
    EXPECT_TRUE(rs.Open(QStringLiteral("SELECT AccountCode, Debit, Credit FROM ZQTransSub WHERE DocNo = ? AND Source = ?"
                                       " ORDER BY Credit, AccountCode"),
                        {docNo, source}));
    for (; !rs.IsEOF(); rs.FetchRow())
        lines << QStringLiteral("%1 %2 %3")
                     .arg(rs.GetFieldValue(1).trimmed())
                     .arg(rs.GetFieldValueDouble(2), 0, 'f', 2)
                     .arg(rs.GetFieldValueDouble(3), 0, 'f', 2);
    return lines;
}

// Expects the document to be typed already in the active window. Besides the message, it checks
// that neither the document nor any voucher or queue row was written, so a save that stops halfway
// is caught as well.
void ZQDayWindowTest::expectVoucherRefused(const char* table, const QString& no)
{
    ui().Clear();
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(ui().Messages().join(QLatin1Char('\n')).contains(ZQRes(QStringLiteral("VOUCHER_NOT_BALANCED")))) << told();
    EXPECT_EQ(count(QString::fromLatin1(table), QStringLiteral("DocNo = ?"), {no}), 0) << table << " " << told();
    for (const char* t : {"ZQTrans", "ZQTransSub", "ZQGLPostque"})
        EXPECT_EQ(count(QString::fromLatin1(t), QStringLiteral("DocNo = ?"), {no}), 0) << t;
}

// Returns what was said while the queue was worked, without the MESS_LIST text. An empty list
// therefore means that nothing else was reported. The dialog itself is left with a cancel after
// its button was clicked.
QStringList ZQDayWindowTest::workTheQueue()
{
    ui().Clear();
    ui().Answer(IDYES);
    ui().AnswerModal([](QDialog* d) {
        if (auto* dlg = qobject_cast<CGLDlgPostQueue*>(d))
            dlg->GetDlgItemT<QPushButton>(CGLDlgPostQueue::IDC_PROCESS)->click();
        return int(IDCANCEL);
    });
    open(33645);
    QStringList said = ui().Messages();
    said.removeAll(ZQRes(QStringLiteral("MESS_LIST")));
    ui().Clear();
    return said;
}

// Queues one yes, where closeMonthOnItsWindow queues two. It neither checks the period's status
// nor closes the window; both are left to the caller.
void ZQDayWindowTest::closeFirstPeriod()
{
    using C = CGLFrmClosePeriod;
    auto* c = open<C>(33626);
    ASSERT_NE(c, nullptr);
    typeInto(c, C::IDC_PERIOD, QStringLiteral("1"));
    typeInto(c, C::IDC_CURRENT_ACCOUNT, QStringLiteral("3200"));
    typeInto(c, C::IDC_ACCUMULATED_ACCOUNT, QStringLiteral("3300"));
    click(c, C::IDC_PROCESS);
    ui().Answer(IDYES);
    answerCloseBatch(1);
    key(Qt::Key_F11);
}

void ZQDayWindowTest::postAll(const QString& batch)
{
    using P = CGLFrmPostTrans;
    auto* p = open<P>(33544);
    ASSERT_NE(p, nullptr);
    key(Qt::Key_F7);
    // At least one row must be listed, otherwise the check at the end would pass without anything
    // having been posted.
    ASSERT_GE(p->RowCount(), 1) << told();
    answerPostBatch(batch);
    key(Qt::Key_F11);
    close();
    EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("IsConfirm = 0 AND IsCancel = 0")), 0) << "nothing waits to be posted";
}

// Returns how many entries the batch showed before it was undone. It stays -1 when the expected
// dialog never came, which tells that case from a batch that lists nothing.
int ZQDayWindowTest::undoBatch(const QString& batch)
{
    int listed = -1;
    ui().Clear();
    ui().Answer(IDYES);
    ui().AnswerModal([&](QDialog* d) {
        auto* dlg = qobject_cast<CGLDlgCancelPost*>(d);
        if (!dlg)
            return int(IDCANCEL);
        dlg->show();
        settle();
        typeInto(dlg, CGLDlgCancelPost::IDC_BATCHNO, batch);
        // Counted before the run button is clicked, because the run may change the list.
        listed = dlg->GetDlgItemT<QTreeWidget>(CGLDlgCancelPost::IDC_LIST)->topLevelItemCount();
        dlg->GetDlgItemT<QPushButton>(CGLDlgCancelPost::IDC_RUN)->click();
        return int(IDCANCEL);
    });
    open(33629);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    ui().Clear();
    return listed;
}

// A period counts as closed when its Status is 0. The value is compared as text, so a period
// without a row fails instead of being read as zero.
void ZQDayWindowTest::closeMonth(int period, const QString& code)
{
    closeMonthOnItsWindow(period, code);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM ZQPeriod WHERE PeriodNo = ?"), {period}), "0") << told();
    close();
}

// Keeps the window open so that the caller can look at it after the close. The answers are queued
// before F11, which starts the questions.
void ZQDayWindowTest::closeMonthOnItsWindow(int period, const QString& code)
{
    using C = CGLFrmClosePeriod;
    auto* c = open<C>(33626);
    ASSERT_NE(c, nullptr);
    typeInto(c, C::IDC_PERIOD, QString::number(period));
    typeInto(c, C::IDC_CURRENT_ACCOUNT, QStringLiteral("3200"));
    typeInto(c, C::IDC_ACCUMULATED_ACCOUNT, QStringLiteral("3300"));
    click(c, C::IDC_PROCESS);
    ui().Answer(IDYES); // close it
    ui().Answer(IDYES); // and the months before it
    answerCloseBatch(period, code);
    key(Qt::Key_F11);
}
