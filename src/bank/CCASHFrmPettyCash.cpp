/*
 * Edits all petty-cash funds in one grid and counts their balances from the money lines that name
 * them. ZQPettyCashBalance does that count for the list, for the F5 recount and for the save.
 * LoadList also puts each fund's row number and stored figures in shadow columns, from which the
 * later steps tell a stored fund from a new one and an old opening amount from a typed one.
 * ConfirmSaveData holds the checks and OnSaveData repeats none of them, so the first must pass
 * before the second writes. After the commit LoadList runs again to bring the shadow columns up to
 * date.
 */
#include "CCASHFrmPettyCash.h"

#include "CBComboPopup.h"
#include "CBInputListWnd.h"
#include "CBStatusbarProgress.h"
#include "CMyDlgDocMovement.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQBankFormShared.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQMoney.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QCursor>
#include <QHash>
#include <QKeyEvent>
#include <QSet>
#include <QFontMetrics>
#include <QVBoxLayout>

ZQ_REGISTER_VIEW(CCASHFrmPettyCash);

namespace {

// The fund's money lines of one table in home money: a line keeps its amount
// in the document's currency, the fund is kept in home money.
double sumOf(CQDataSource& ds, const char* table, const QString& code, int digits)
{
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT PayAmount, ExchangeRate FROM %1 WHERE PaymentType = 4 AND RefNo = ?")
                     .arg(QLatin1String(table)),
                 {code}))
        return 0;
    double sum = 0;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        // A missing or zero rate counts as 1, so a home-money line keeps its amount. Each line is
        // rounded before it is added: with two decimals, three lines of 0.10 at 35.125 give 3 x
        // 3.51 = 10.53, where rounding only the sum would give 10.54.
        const double rate = rs.GetFieldValueDouble(2);
        sum += ZQRound(rs.GetFieldValueDouble(1) * (rate > 0 ? rate : 1.0), digits);
    }
    return sum;
}

QString money(double v) { return XMoneyFormat(v, QStringLiteral("-"), QString(), ZQApp().AmountPoint); }

} // namespace

// Opening amount plus money received less money paid: 1,000 with 500 in and 300 out gives 1,200.
// Returns false and leaves balance untouched when the fund is not stored or cannot be read, so
// callers set a starting value or test the result.
bool ZQPettyCashBalance(CQDataSource& ds, const QString& code, int digits, double& balance)
{
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT BeginAmount FROM ZQPettyCash WHERE Code = ?"), {code}) || rs.IsEOF())
        return false;
    const double begin = rs.GetFieldValueDouble(1);
    rs.Close();
    balance = ZQRound(begin + sumOf(ds, "ZQRecMoney", code, digits) - sumOf(ds, "ZQPayMoney", code, digits), digits);
    return true;
}

CCASHFrmPettyCash::CCASHFrmPettyCash() : CMyBaseDBFormView(IDD)
{
    SetFormTitle(QStringLiteral("70001$บันทึกเงินสดย่อย"));
    SetConfigKey(QStringLiteral("ItemTransConfig"));
    SetHelpKey(QStringLiteral("PETTYCASH_HELP"));
    SetUserAuthorization(33290);
    SetMainTable(QStringLiteral("ZQPettyCash"));
    SetKeyField(QStringLiteral("Code"));
    // The funds stay on screen after a save; OnSaveData reloads them once the commit is done.
    SetClearAfterSave(false);
    // The grid holds every fund at once: the form saves it and closes, and
    // has no record to begin, remove, find, step to or print.
    for (ZQRecCmd cmd : {ZQRecCmd::New, ZQRecCmd::Delete, ZQRecCmd::Find, ZQRecCmd::Prev, ZQRecCmd::Next, ZQRecCmd::Print})
        BindRecordCommand(cmd, {});
    auto* lay = new QVBoxLayout(this);
    m_grid = RegisterControlT(IDC_GRID, new CBInputListWnd(this, IDC_GRID));
    lay->addWidget(m_grid);
}

void CCASHFrmPettyCash::OnInitialUpdate()
{
    CMyBaseDBFormView::OnInitialUpdate();
    const int digits = ZQApp().AmountPoint;
    // Each column asks for room for what it holds: a fund's code and name
    // of the usual length, amounts of nine digits, or the longest a fund
    // has when that is wider. The grid's free width is shared among them.
    const auto widths = [this](int) {
        const QFontMetrics fm = m_grid->fontMetrics();
        const int pad = 2 * fm.averageCharWidth();
        const int amount = fm.horizontalAdvance(QStringLiteral("999,999,999.99")) + pad;
        QList<int> w{12 * fm.averageCharWidth() + pad, 30 * fm.averageCharWidth() + pad, amount, amount, amount};
        for (int row = 0; row < m_grid->GetRecordCount(); ++row)
            for (int c = 0; c < int(w.size()); ++c)
                w[c] = std::max(w[c], fm.horizontalAdvance(m_grid->GetData(c, row)) + pad);
        return w;
    };
    const QList<int> w = widths(0);
    m_grid->SetDataSource(&DataSource());
    m_grid->InsertColumn(ColCode, ZQRes("ID"), w[ColCode], GRID_TEXT);
    m_grid->InsertColumn(ColName, ZQRes("NAME"), w[ColName], GRID_TEXT);
    m_grid->InsertColumn(ColAmount, ZQRes("72001"), w[ColAmount], GRID_AMOUNT, QString(), digits);
    m_grid->InsertColumn(ColBegin, ZQRes("BEGIN_QTY"), w[ColBegin], GRID_AMOUNT, QString(), digits);
    // Locked because the balance is always worked out, by LoadList or onGrid, and not typed.
    m_grid->InsertColumn(ColBalance, ZQRes("BALANCE"), w[ColBalance], GRID_AMOUNT_LOCKED, QString(), digits);
    // The hidden row number is the fund's identity: the code itself may be edited, so a save finds
    // the stored row by this. It is empty on a row the clerk has added.
    m_grid->InsertShadowColumn(ShRowOrder, QStringLiteral("RowOrder"));
    m_grid->InsertShadowColumn(ShOldBalance, QStringLiteral("OldBalanceAmount"));
    m_grid->InsertShadowColumn(ShOldBegin, QStringLiteral("OldBeginAmount"));
    m_grid->SetLineColor(15921894);
    m_grid->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) { onGrid(code, col, row); });
    for (int id : {510, 512, 513, 514, 515})
        EnableControl(id, false);
    LoadList();
    // Fitted once the funds are in, so that the form asks for their room.
    ZQBankFitColumns(m_grid, widths);
}

void CCASHFrmPettyCash::LoadList()
{
    CQDataSource& ds = DataSource();
    const int digits = ZQApp().AmountPoint;
    m_grid->DeleteContents();
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT RowOrder, Code, Name, Amount, BeginAmount, Balance FROM ZQPettyCash ORDER BY Code")))
        return;
    for (int row = 0; !rs.IsEOF(); rs.FetchRow(), ++row) {
        const QString code = rs.GetFieldValue(2).trimmed();
        const double begin = rs.GetFieldValueDouble(5);
        // Stays 0 if the fund cannot be read, as the result of the call is not tested here.
        double balance = 0;
        ZQPettyCashBalance(ds, code, digits, balance);
        m_grid->SetData(code, ColCode, row);
        m_grid->SetData(rs.GetFieldValue(3), ColName, row);
        m_grid->SetData(money(rs.GetFieldValueDouble(4)), ColAmount, row);
        m_grid->SetData(money(begin), ColBegin, row);
        m_grid->SetData(money(balance), ColBalance, row);
        m_grid->SetShadowData(rs.GetFieldValue(1), ShRowOrder, row);
        m_grid->SetShadowData(QString::number(rs.GetFieldValueDouble(6), 'f', digits), ShOldBalance, row);
        m_grid->SetShadowData(QString::number(begin, 'f', digits), ShOldBegin, row);
        m_grid->AppendRow();
    }
    m_grid->Select(ColCode, 0);
}

void CCASHFrmPettyCash::onGrid(int code, int col, int row)
{
    // Only a committed opening amount goes on. The SetData below writes to the balance column,
    // which this test leaves out.
    if (code != GN_CELL_COMMITTED || col != ColBegin || row < 0 || row >= m_grid->GetRecordCount())
        return;
    const int digits = ZQApp().AmountPoint;
    const double begin = MoneyValue(m_grid->GetData(ColBegin, row), digits);
    // Swaps the old opening amount for the new one without a query: an old opening of 1,000, an
    // old balance of 700 and a new opening of 1,500 give 1,200. On an added row both shadow values
    // are empty and read as 0, so the balance equals the opening amount.
    const double balance = begin - m_grid->GetShadowData(ShOldBegin, row).toDouble() + m_grid->GetShadowData(ShOldBalance, row).toDouble();
    m_grid->SetData(money(ZQRound(balance, digits)), ColBalance, row);
}

QString CCASHFrmPettyCash::selectedCode() const
{
    const int row = m_grid->GetSelectRow();
    return row >= 0 && row < m_grid->GetRecordCount() ? m_grid->GetData(ColCode, row).trimmed() : QString();
}

// Works on the stored fund, not on the cells: a code typed but not yet saved is reported as not
// found, and so is an empty selection. Only the Balance column is written.
bool CCASHFrmPettyCash::ProcessBalance()
{
    CQDataSource& ds = DataSource();
    const QString code = selectedCode();
    double balance = 0;
    if (code.isEmpty() || !ZQPettyCashBalance(ds, code, ZQApp().AmountPoint, balance)) {
        ZQUi().MessageBox(this, ZQRes("PETTYCASH_NOT_FOUND").arg(code), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return false;
    }
    if (ds.Execute(QStringLiteral("UPDATE ZQPettyCash SET Balance = ? WHERE Code = ?"), {balance, code}) < 0) {
        ZQUi().MessageBox(this, ZQRes("DB_ERROR"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return false;
    }
    ZQUi().MessageBox(this, ZQRes("PETTYCASH_PROCESSED").arg(code), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
    return true;
}

void CCASHFrmPettyCash::ShowMovements()
{
    const QString code = selectedCode();
    if (code.isEmpty())
        return;
    const QString c = ZQQuote(code);
    CMyDlgDocMovement dlg(this);
    // The fund is kept in home money: a line of a document in foreign money
    // moves it by its amount at the document's rate, as its balance counts it.
    const QString home = QStringLiteral("CASE WHEN COALESCE(ExchangeRate, 0) > 0 THEN PayAmount * ExchangeRate ELSE PayAmount END");
    // UNION ALL keeps lines that are alike, such as two equal payments in one document; a plain
    // UNION would merge them. The texts go in through a single arg() call, which fills all places
    // in one pass, so a percent sign in a fund code is not taken for a placeholder.
    dlg.SetQuery(QStringLiteral("SELECT DocDate, DocNo, %4 AS PayAmount, %1 AS BillDesc FROM ZQRecMoney WHERE RefNo = %2 AND "
                                "PaymentType = 4 UNION ALL SELECT DocDate, DocNo, %4 AS PayAmount, %3 AS BillDesc FROM ZQPayMoney "
                                "WHERE RefNo = %2 AND PaymentType = 4 ORDER BY DocDate")
                     .arg(ZQQuote(ZQApp().GetMenuRes(QStringLiteral("70002"))), c,
                          ZQQuote(ZQApp().GetMenuRes(QStringLiteral("70003"))), home));
    dlg.SetCaptionSuffix(ZQRes("DEBT_TOTAL_SUB") + QLatin1Char(' ') + code);
    dlg.SetHeaderText(ZQRes("73001") + QLatin1Char(' ') + ZQRes("ID") + code);
    dlg.AddColumn(ZQRes("DOCNO_DATE"), QStringLiteral("DocDate"), 100, 0);
    dlg.AddColumn(ZQRes("DOCNO"), QStringLiteral("DocNo"), 200, 0);
    dlg.AddColumn(ZQRes("ITEM_TYPE"), QStringLiteral("BillDesc"), 200, 0);
    dlg.AddColumn(ZQRes("AMOUNT"), QStringLiteral("PayAmount"), 200, 1);
    dlg.DoModal();
}

// Tells whether the key was one of the form's own, not whether its action succeeded; keyPressEvent
// passes the rest to the base form.
bool CCASHFrmPettyCash::OnKey(int key)
{
    if (key == Qt::Key_F5)
        ProcessBalance();
    else if (key == Qt::Key_F12)
        ShowMovements();
    else
        return false;
    return true;
}

void CCASHFrmPettyCash::keyPressEvent(QKeyEvent* e)
{
    if (!OnKey(e->key()))
        CMyBaseDBFormView::keyPressEvent(e);
}

bool CCASHFrmPettyCash::OnCommand(int id)
{
    if (id != CMD_KEYS_MENU)
        return false;
    CBComboPopup popup(QCursor::pos() - QPoint(200, 17 * 2 + 17), this);
    popup.SetOption(QStringLiteral("Menu,X,200"), {ZQRes("F5_PROCESS_CASH"), ZQRes("F12_CHECK_DOCUMENT")});
    // Any other index becomes key 0, which OnKey ignores. The command counts as handled even when
    // the menu is closed without a choice.
    if (ZQUi().DoModal(&popup) == IDOK)
        OnKey(popup.GetSelIndex() == 0 ? Qt::Key_F5 : popup.GetSelIndex() == 1 ? Qt::Key_F12 : 0);
    return true;
}

namespace {
// Money lines of any document paid from or into the fund.
bool fundInUse(CQDataSource& ds, const QString& code)
{
    for (const char* table : {"ZQRecMoney", "ZQPayMoney", "ZQPayMoney2"}) {
        // A table the database does not have is passed over; querying it would fail, and a failed
        // query below counts as in use.
        if (!ds.Dialect().TableExists(ds, QLatin1String(table)))
            continue;
        CQRowset rs(ds);
        // A count that cannot be read is taken as in use, so a fund is not removed or renamed on
        // an unanswered question.
        if (!rs.Open(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PaymentType = 4 AND RefNo = ?").arg(QLatin1String(table)), {code})
            || rs.IsEOF() || rs.GetFieldValueInt(1) > 0)
            return true;
    }
    return false;
}
} // namespace

// Returns 0 after telling the clerk why the save is refused, 1 to let it go on. The checks run in
// order: codes used twice, funds in use, then the delete right.
int CCASHFrmPettyCash::ConfirmSaveData()
{
    // One row per fund code.
    QHash<QString, QString> shownCode; // stored row -> code in the grid
    QSet<QString> codes;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        const QString code = m_grid->GetData(ColCode, row).trimmed();
        // Recorded before the blank test, so a stored fund whose code was cleared shows up below
        // as changed. Added rows share the empty key, which no stored row number matches.
        shownCode.insert(m_grid->GetShadowData(ShRowOrder, row).trimmed(), code);
        if (code.isEmpty())
            continue;
        // Compared in upper case: pc1 and PC1 are the same fund code here.
        if (codes.contains(code.toUpper())) {
            ZQUi().MessageBox(this, ZQRes("PETTYCASH_CODE_TWICE").arg(code), ZQUiCaption(), MB_OK | MB_ICONSTOP);
            m_grid->Select(ColCode, row);
            return 0;
        }
        codes.insert(code.toUpper());
    }
    // A fund that money lines name is neither removed nor renamed: they would name no fund.
    {
        CQRowset stored(DataSource());
        if (stored.Open(QStringLiteral("SELECT RowOrder, Code FROM ZQPettyCash")))
            for (; !stored.IsEOF(); stored.FetchRow()) {
                const QString row = stored.GetFieldValue(1).trimmed(), code = stored.GetFieldValue(2).trimmed();
                // A row missing from the grid yields an empty text and so differs too, which
                // covers removal and renaming with one test. The comparison minds case, so pc1
                // changed to PC1 counts as a rename.
                if (shownCode.value(row) == code)
                    continue;
                if (fundInUse(DataSource(), code)) {
                    ZQUi().MessageBox(this, ZQRes("PETTYCASH_IN_USE").arg(code), ZQUiCaption(), MB_OK | MB_ICONSTOP);
                    return 0;
                }
            }
    }
    // A fund taken out of the grid is deleted by the save: that needs the delete right.
    QSet<QString> kept;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row)
        kept.insert(m_grid->GetShadowData(ShRowOrder, row));
    CQRowset rs(DataSource());
    bool removes = false;
    if (rs.Open(QStringLiteral("SELECT RowOrder FROM ZQPettyCash")))
        for (; !rs.IsEOF(); rs.FetchRow())
            removes = removes || !kept.contains(rs.GetFieldValue(1).trimmed());
    // A stored row with its code cleared is still in the grid, but OnSaveData skips it and its
    // delete then takes it. It therefore needs the right as well.
    for (int row = 0; row < m_grid->GetRecordCount(); ++row)
        removes = removes || (m_grid->GetData(ColCode, row).trimmed().isEmpty() && !m_grid->GetShadowData(ShRowOrder, row).isEmpty());
    if (removes && !HasRight(QStringLiteral("IsDelete"))) {
        ShowNoRight();
        return 0;
    }
    return 1;
}

// Writes the funds in three steps whose order matters: rows updated or added, rows no longer kept
// deleted, balances recounted. Any false return ends the save at once, before the after-commit
// step is registered.
bool CCASHFrmPettyCash::OnSaveData()
{
    CQDataSource& ds = DataSource();
    const int digits = ZQApp().AmountPoint;
    QStringList keptRows, codes;
    bool openingChanged = false;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        const QString code = m_grid->GetData(ColCode, row).trimmed();
        const QString rowOrder = m_grid->GetShadowData(ShRowOrder, row).trimmed();
        // A row without a code is not added to keptRows, so if it was stored the delete below
        // removes it.
        if (code.isEmpty())
            continue;
        // Both sides are rounded to the amount decimals, so a difference too small to show does
        // not count as a change.
        openingChanged = openingChanged
                         || ZQRound(MoneyValue(m_grid->GetData(ColBegin, row), digits), digits)
                                != ZQRound(MoneyValue(m_grid->GetShadowData(ShOldBegin, row), digits), digits);
        const QVariantList values{code, m_grid->GetData(ColName, row).trimmed(),
                                  MoneyValue(m_grid->GetData(ColAmount, row), digits),
                                  MoneyValue(m_grid->GetData(ColBegin, row), digits)};
        // A row number means the fund is stored and is updated, even under a new code; without one
        // it is inserted. The balance goes in as 0 and is set by the recount.
        if (!rowOrder.isEmpty()) {
            if (ds.Execute(QStringLiteral("UPDATE ZQPettyCash SET Code = ?, Name = ?, Amount = ?, BeginAmount = ? WHERE RowOrder = ?"),
                           values + QVariantList{rowOrder.toLongLong()})
                < 0)
                return false;
            keptRows << rowOrder;
        } else if (ds.Execute(QStringLiteral("INSERT INTO ZQPettyCash (Code, Name, Amount, BeginAmount, Balance) VALUES (?, ?, ?, ?, 0)"),
                              values)
                   != 1) {
            return false;
        } else {
            CQRowset rs(ds);
            // The new row's number must join keptRows or the delete below would take the row just
            // added. A removed fund with the same code may still be in the table at this point, so
            // the highest number is taken.
            if (!rs.Open(QStringLiteral("SELECT MAX(RowOrder) FROM ZQPettyCash WHERE Code = ?"), {code}) || rs.IsEOF())
                return false;
            keptRows << rs.GetFieldValue(1).trimmed();
        }
        codes << code;
    }
    // Funds no longer in the grid go.
    QString sql = QStringLiteral("DELETE FROM ZQPettyCash");
    QVariantList params;
    // With no row kept the statement has no WHERE and empties the table, which is what a grid
    // without any coded fund means. Otherwise there is one placeholder for each kept row.
    if (!keptRows.isEmpty()) {
        sql += QStringLiteral(" WHERE RowOrder NOT IN (%1)").arg(QStringList(keptRows.size(), QStringLiteral("?")).join(QLatin1Char(',')));
        for (const QString& r : std::as_const(keptRows))
            params << r.toLongLong();
    }
    if (ds.Execute(sql, params) < 0)
        return false;
    // Each balance recounted: the opening amount as now set, and every money line to this moment.
    for (const QString& code : std::as_const(codes)) {
        double balance = 0;
        if (!ZQPettyCashBalance(ds, code, digits, balance)
            || ds.Execute(QStringLiteral("UPDATE ZQPettyCash SET Balance = ? WHERE Code = ?"), {balance, code}) < 0)
            return false;
    }
    // An opening amount is the fund's own figure: no voucher is made of it,
    // and the clerk is told so where one was set or changed.
    ds.AfterCommit([this, openingChanged] {
        QString done = ZQRes("PAYAMOUNT_SAVE_COMPLETE");
        if (openingChanged)
            done += QLatin1Char('\n') + ZQRes(QStringLiteral("PETTY_OPENING_NOT_POSTED"));
        ZQUi().MessageBox(this, done, ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
        LoadList();
    });
    return true;
}

// Must name the same commands as RunViewCommand, which sends them to OnCommand; everything else is
// left to the base form.
bool CCASHFrmPettyCash::HandlesViewCommand(quint32 id) const
{
    return ZQBankOwnsCommand(id, {CMD_KEYS_MENU}) || CMyBaseDBFormView::HandlesViewCommand(id);
}

bool CCASHFrmPettyCash::RunViewCommand(quint32 id)
{
    return ZQBankOwnsCommand(id, {CMD_KEYS_MENU}) ? OnCommand(int(id)) : CMyBaseDBFormView::RunViewCommand(id);
}
