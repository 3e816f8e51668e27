/*
 * Holds one voucher of the period close on a dialog page: the header fields, a grid of lines and
 * their totals. A derived page calls BuildPage to create the controls, SetColumns to say where its
 * amounts and dimension codes sit, and Init to bind the fields to the data. FillLines then puts
 * built lines into the grid and Voucher reads them back. Beside each filled amount the grid keeps
 * a hidden exact one, which lineAmount prefers, so the totals and the saved voucher agree until
 * ForgetExactAmount drops it.
 */
#include "ZQCloseVoucherPage.h"

#include "ZQGridFit.h"

#include "CBInputListWnd.h"
#include "CBRunningEdit.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDialogOptions.h"
#include "ZQLedgerDimensions.h"
#include "ZQMoney.h"
#include "ZQXHelpers.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <cmath>

namespace {
// The exact amounts of a line, beside the cells that show them.
const QString kExactDebit = QStringLiteral("ExactDebit");
const QString kExactCredit = QStringLiteral("ExactCredit");

// The header of both pages: control id, kind, caption, row, column.
enum Kind { LABEL, COMBO, RUNNING, EDIT };
struct Ctl {
    int id;
    Kind kind;
    const char* caption;
    int row, col;
};
constexpr Ctl kHeader[] = {
    {2044, LABEL, "BOOKCODE", 0, 0},    {ZQCloseVoucherPage::IDC_BOOK, COMBO, nullptr, 0, 1},
    {2023, LABEL, "DOCNO", 0, 2},       {ZQCloseVoucherPage::IDC_DOCNO, RUNNING, nullptr, 0, 3},
    {2022, LABEL, "DOCDATE", 1, 0},     {ZQCloseVoucherPage::IDC_DATE, EDIT, nullptr, 1, 1},
    {2138, LABEL, "DESCRIPTION", 1, 2}, {ZQCloseVoucherPage::IDC_DESCRIPTION, EDIT, nullptr, 1, 3},
};
} // namespace

// At two digits 1234.5 equals its rounded value and is shown at two decimals. 0.0001 would round
// to 0.00, so it is formatted at six decimals as 0.000100 and loses its trailing zeros. The 1e-9
// tolerance keeps binary noise in a double from forcing the long form.
QString ZQCloseAmountText(double value, int digits)
{
    if (std::fabs(ZQRound(value, digits) - value) < 1e-9)
        return MoneyType(value, digits);
    QString t = MoneyType(value, 6);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    return t;
}

ZQCloseVoucherPage::ZQCloseVoucherPage(int dialogId, QWidget* parent) : CMyBaseDialog(dialogId, parent)
{
    // A dialog is a window of its own by default; the plain widget flag lets the page sit inside
    // its parent.
    setWindowFlags(Qt::Widget);
}

QGridLayout* ZQCloseVoucherPage::BuildPage(int gridId, int gridRow)
{
    auto* lay = new QGridLayout(this);
    for (const Ctl& c : kHeader) {
        QWidget* w = nullptr;
        switch (c.kind) {
        case LABEL: w = new QLabel(QString::fromLatin1(c.caption), this); break;
        case COMBO: w = m_book = new QComboBox(this); break;
        case RUNNING: w = m_docNo = new CBRunningEdit(this); break;
        case EDIT: w = new QLineEdit(this); break;
        }
        RegisterControl(c.id, w);
        lay->addWidget(w, c.row, c.col);
    }
    m_docNo->OnInit(this, IDC_DOCNO_BUTTON);
    // textEdited fires for the user's typing and not for text set by code, so the dates put in by
    // Init and SetStoredDate leave m_dateTyped as it was and emit nothing.
    if (auto* date = qobject_cast<QLineEdit*>(GetDlgItem(IDC_DATE)))
        connect(date, &QLineEdit::textEdited, this, [this] {
            m_dateTyped = true;
            emit dateTyped(StoredDate());
        });
    m_docNo->Edit()->setMaxLength(20);
    m_grid = RegisterControlT(gridId, new CBInputListWnd(this, gridId));
    lay->addWidget(m_grid, gridRow, 0, 1, 4);
    lay->setRowStretch(gridRow, 1);
    return lay;
}

void ZQCloseVoucherPage::Init(CQDataSource& ds)
{
    ZQFillGLBookCombo(m_book, ds);
    m_book->setCurrentIndex(m_book->count() > 0 ? 0 : -1);
    // The close's vouchers have no number format of their own (DrawNumber keeps them to their series).
    m_docNo->SetOption(&ds, QStringLiteral("ZQTrans"), QString(), {}, QStringLiteral("DocNo"));
    const QString work = ZQDlgOptions().WorkDate;
    m_docNo->SetRunningDate(work.isEmpty() ? QDate::currentDate() : XParseDate(work));
    SetDlgItemText(IDC_DATE, work.isEmpty() ? XTodayShown() : work);
    m_grid->SetDataSource(&ds);
}

QString ZQCloseVoucherPage::DocNo() const { return m_docNo->GetData().trimmed(); }

void ZQCloseVoucherPage::DrawNumber(const QString& after)
{
    // The next of the close's own series (CL....): the highest voucher number
    // of the whole ledger belongs to some document's series, whose next
    // document would then find its number taken by the close's voucher.
    QString next = m_docNo->NextNumber(QStringLiteral("CL"));
    // While the other page holds an unsaved number, the stored data can propose that same number
    // again. Counting then goes on from after, which XHighRunning changes in place; if it reports
    // failure, the fixed first number below is used.
    if (!after.isEmpty() && (next.isEmpty() || next == after)) {
        next = after;
        if (!XHighRunning(next))
            next.clear();
    }
    if (next.isEmpty())
        next = QStringLiteral("CL0001");
    m_docNo->SetData(next);
}

QString ZQCloseVoucherPage::StoredDate() const { return XDateToStore(GetDlgItemText(IDC_DATE)); }

void ZQCloseVoucherPage::SetStoredDate(const QString& stored) { SetDlgItemText(IDC_DATE, XDateToShow(stored)); }

// Has to run after BuildPage and before FillLines or Voucher. codeCol needs seven entries, since
// both index it from 0 to 6.
void ZQCloseVoucherPage::SetColumns(int debitCol, int creditCol, const std::vector<int>& codeCol)
{
    m_debitCol = debitCol;
    m_creditCol = creditCol;
    m_codeCol = codeCol;
    m_grid->InsertShadowColumn(0, kExactDebit);
    m_grid->InsertShadowColumn(1, kExactCredit);
}

void ZQCloseVoucherPage::FillLines(const std::vector<ZQCloseLine>& lines)
{
    const int digits = ZQApp().AmountPoint;
    CQDataSource& ds = ZQApp().CompanyDataSource();
    m_grid->DeleteContents();
    for (const ZQCloseLine& l : lines) {
        const int r = m_grid->GetRecordCount();
        m_grid->SetData(l.account, 0, r);
        const ZQAccountRules a = ZQReadAccountRules(ds, l.account);
        m_grid->SetData(ZQMasterName(ZQNameKind::Account, a.name1, a.name2), 1, r);
        for (int i = 0; i < 7; ++i)
            if (m_codeCol[size_t(i)] >= 0)
                m_grid->SetData(l.codes[i], m_codeCol[size_t(i)], r);
        m_grid->SetData(ZQCloseAmountText(l.debit, digits), m_debitCol, r);
        m_grid->SetData(ZQCloseAmountText(l.credit, digits), m_creditCol, r);
        m_grid->SetShadowData(QString::number(l.debit, 'f', 8), kExactDebit, r);
        m_grid->SetShadowData(QString::number(l.credit, 'f', 8), kExactCredit, r);
        m_grid->AppendRow();
    }
    m_grid->Redraw();
    // The year's amounts and the accounts' names read whole.
    ZQWidenToContents(m_grid);
    ComputeTotals();
}

void ZQCloseVoucherPage::ForgetExactAmount(int col, int row)
{
    if (col == m_debitCol)
        m_grid->SetShadowData(QString(), kExactDebit, row);
    else if (col == m_creditCol)
        m_grid->SetShadowData(QString(), kExactCredit, row);
}

QString ZQCloseVoucherPage::lineAmount(int row, bool credit) const
{
    const QString exact = m_grid->GetShadowData(credit ? kExactCredit : kExactDebit, row);
    if (!exact.isEmpty())
        return exact;
    QString t = m_grid->GetData(credit ? m_creditCol : m_debitCol, row).trimmed();
    return t.remove(QLatin1Char(','));
}

// With no book chosen the book code is empty, which the checks of the close refuse.
ZQCloseVoucher ZQCloseVoucherPage::Voucher() const
{
    ZQCloseVoucher v;
    v.bookCode = m_book->currentIndex() >= 0 ? m_book->currentData().toString() : QString();
    v.docNo = DocNo();
    v.docDate = StoredDate();
    v.description = GetDlgItemText(IDC_DESCRIPTION).trimmed();
    for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
        ZQCloseLine l;
        l.account = m_grid->GetData(0, r).trimmed();
        if (l.account.isEmpty())
            continue;
        for (int i = 0; i < 7; ++i)
            if (m_codeCol[size_t(i)] >= 0)
                l.codes[i] = m_grid->GetComboData(m_codeCol[size_t(i)], r).trimmed();
        l.debit = lineAmount(r, false).toDouble();
        l.credit = lineAmount(r, true).toDouble();
        v.lines.push_back(l);
    }
    return v;
}

// Adds the unrounded amounts and rounds once at the end, as sumOf does in the ledger: two lines of
// 0.004 total 0.01 at two digits.
void ZQCloseVoucherPage::ComputeTotals()
{
    const int digits = ZQApp().AmountPoint;
    double debit = 0, credit = 0;
    for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
        if (m_grid->GetData(0, r).trimmed().isEmpty())
            continue;
        debit += lineAmount(r, false).toDouble();
        credit += lineAmount(r, true).toDouble();
    }
    m_debit = ZQRound(debit, digits);
    m_credit = ZQRound(credit, digits);
    OnShownTotals();
}

// The book and the date stay as they are.
void ZQCloseVoucherPage::ClearVoucher()
{
    m_docNo->ClearData();
    SetDlgItemText(IDC_DESCRIPTION, QString());
    m_grid->DeleteContents();
    m_debit = m_credit = 0;
    OnShownTotals();
}
