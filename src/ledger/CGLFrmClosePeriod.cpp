#include "CGLFrmClosePeriod.h"

#include "CGLDlgClosePeriodBatch.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQMoney.h"
#include "ZQPostingUtil.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QDate>
#include <QGridLayout>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

ZQ_REGISTER_VIEW(CGLFrmClosePeriod);

namespace {
// Grid columns: account, the seven dimension codes, debit, credit.
constexpr int kColDebit = 8, kColCredit = 9, kColumns = 10;

double cellMoney(const QTableWidget* g, int row, int col)
{
    const QTableWidgetItem* it = g->item(row, col);
    return it ? MoneyValue(it->text(), 6) : 0.0;
}

void fillGrid(QTableWidget* g, const std::vector<ZQCloseLine>& lines, int digits)
{
    g->setRowCount(0);
    for (const ZQCloseLine& l : lines) {
        const int r = g->rowCount();
        g->insertRow(r);
        g->setItem(r, 0, new QTableWidgetItem(l.account));
        for (int i = 0; i < 7; ++i)
            g->setItem(r, 1 + i, new QTableWidgetItem(l.codes[i]));
        g->setItem(r, kColDebit, new QTableWidgetItem(MoneyType(l.debit, digits)));
        g->setItem(r, kColCredit, new QTableWidgetItem(MoneyType(l.credit, digits)));
    }
}
} // namespace

CGLFrmClosePeriod::CGLFrmClosePeriod() : CMyBaseFormView(IDD)
{
    SetFormTitle(QStringLiteral("100012$ปิดงวดบัญชี"));
    auto* lay = new QGridLayout(this);
    lay->addWidget(RegisterControlT(2554, new QLabel(QStringLiteral("PERIOD$งวด"), this)), 0, 0);
    m_period = RegisterControlT(IDC_PERIOD, new QSpinBox(this));
    lay->addWidget(m_period, 0, 1);
    lay->addWidget(RegisterControlT(2024, new QLabel(QStringLiteral("NET_PROFITANDLOSS$กำไรขาดทุนงวดปัจจุบัน"), this)), 1, 0);
    lay->addWidget(RegisterControlT(IDC_CURRENT_ACCOUNT, new QLineEdit(this)), 1, 1);
    lay->addWidget(RegisterControlT(2025, new QLabel(QStringLiteral("SUM_PROFITANDLOSS$กำไรขาดทุนสะสม"), this)), 1, 2);
    lay->addWidget(RegisterControlT(IDC_ACCUMULATED_ACCOUNT, new QLineEdit(this)), 1, 3);
    QStringList header;
    for (const char* key : {"ACCOUNTCODE", "GLACC_ALLOCATE", "BRANCH", "GLACC_DEPART", "GLACC_JOB", "GLDIM_PART",
                            "GLACC_PROJECT", "GLDIM_SIDE", "DEBIT", "CREDIT"})
        header << ZQRes(QString::fromLatin1(key));
    int row = 2;
    for (bool transfer : {false, true}) {
        const int off = transfer ? 10000 : 0;
        lay->addWidget(RegisterControlT(2044 + off, new QLabel(QStringLiteral("BOOKCODE$สมุดรายวัน"), this)), row, 0);
        lay->addWidget(RegisterControlT(IDC_BOOK + off, new QLineEdit(this)), row, 1);
        lay->addWidget(RegisterControlT(2023 + off, new QLabel(QStringLiteral("DOCNO$เลขที่เอกสาร"), this)), row, 2);
        lay->addWidget(RegisterControlT(IDC_DOCNO + off, new QLineEdit(this)), row++, 3);
        lay->addWidget(RegisterControlT(2022 + off, new QLabel(QStringLiteral("DOCDATE$วันที่เอกสาร"), this)), row, 0);
        lay->addWidget(RegisterControlT(IDC_DATE + off, new QLineEdit(this)), row, 1);
        lay->addWidget(RegisterControlT(2138 + off, new QLabel(QStringLiteral("DESCRIPTION$คำอธิบาย"), this)), row, 2);
        lay->addWidget(RegisterControlT(IDC_DESCRIPTION + off, new QLineEdit(this)), row++, 3);
        auto* grid = RegisterControlT(transfer ? IDC_T_GRID : IDC_GRID, new QTableWidget(0, kColumns, this));
        grid->setHorizontalHeaderLabels(header);
        lay->addWidget(grid, row++, 0, 1, 4);
        (transfer ? m_tgrid : m_grid) = grid;
        if (!transfer) {
            lay->addWidget(RegisterControlT(IDC_DEBIT_TOTAL, new QLabel(this)), row, 1);
            lay->addWidget(RegisterControlT(IDC_CREDIT_TOTAL, new QLabel(this)), row++, 3);
        }
    }
    auto* process = RegisterControlT(IDC_PROCESS, new QPushButton(QStringLiteral("PROCESS$ประมวลผล"), this));
    auto* save = RegisterControlT(IDC_SAVE, new QPushButton(QStringLiteral("SAVE_F11$บันทึก (F11)"), this));
    auto* close = RegisterControlT(IDC_CLOSE, new QPushButton(QStringLiteral("CLOSE_ESC$ปิด (Esc)"), this));
    lay->addWidget(process, row, 1);
    lay->addWidget(save, row, 2);
    lay->addWidget(close, row, 3);
    connect(process, &QPushButton::clicked, this, [this] { ProcessClosingVouchers(); });
    connect(save, &QPushButton::clicked, this, [this] { SaveClose(); });
    connect(close, &QPushButton::clicked, this, [this] { CloseForm(); });
    BindRecordCommand(ZQRecCmd::Save, [this] { SaveClose(); }, [this] { return HasRight(QStringLiteral("IsEdit")); });
}

void CGLFrmClosePeriod::keyPressEvent(QKeyEvent* e)
{
    if (e->modifiers() == Qt::NoModifier && e->key() == Qt::Key_F11) {
        SaveClose();
        return;
    }
    if (e->modifiers() == Qt::NoModifier && e->key() == Qt::Key_Escape) {
        CloseForm();
        return;
    }
    CMyBaseFormView::keyPressEvent(e);
}

void CGLFrmClosePeriod::OnInitialUpdate()
{
    CQDataSource& ds = ZQApp().CompanyDataSource();
    if (!ds.IsConnect())
        return;
    CQRowset rs(ds);
    if (rs.Open(QStringLiteral("SELECT MIN(PeriodNo), MAX(PeriodNo) FROM ZQPeriod")) && !rs.IsEOF()) {
        m_period->setRange(rs.GetFieldValueInt(1), rs.GetFieldValueInt(2));
        m_period->setValue(rs.GetFieldValueInt(2));
    }
    rs.Close();
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
    if (rs.Open(QStringLiteral("SELECT PeriodNo FROM ZQPeriod WHERE StartDate <= ? AND StopDate >= ?"), {today, today})
        && !rs.IsEOF())
        m_period->setValue(rs.GetFieldValueInt(1));
}

bool CGLFrmClosePeriod::CheckAccount(const QString& code)
{
    CQRowset rs(ZQApp().CompanyDataSource());
    return rs.Open(QStringLiteral("SELECT Code FROM ZQChartOfAccount WHERE Code = ? AND COALESCE(IsHeader, 0) = 0 AND "
                                  "AccountGroup = 3"),
                   {code})
        && !rs.IsEOF();
}

bool CGLFrmClosePeriod::ProcessClosingVouchers()
{
    const QString current = GetDlgItemText(IDC_CURRENT_ACCOUNT).trimmed();
    const QString accumulated = GetDlgItemText(IDC_ACCUMULATED_ACCOUNT).trimmed();
    if (current.isEmpty() || accumulated.isEmpty()) {
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("MESS_NOT_PROCESS")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return false;
    }
    for (const QString& a : {current, accumulated})
        if (!CheckAccount(a)) {
            ZQUi().MessageBox(this, ZQRes(QStringLiteral("NO_GL_CODE")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
            return false;
        }
    CQDataSource& ds = ZQApp().CompanyDataSource();
    const int digits = ZQApp().AmountPoint;
    std::vector<ZQCloseLine> lines;
    double difference = 0;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = ZQBuildClosingLines(ds, m_period->value(), lines, difference, digits);
    QGuiApplication::restoreOverrideCursor();
    if (!ok)
        return false;
    fillGrid(m_grid, lines, digits);
    fillGrid(m_tgrid, ZQBuildTransferLines(current, accumulated, difference), digits);
    double d = 0, c = 0;
    for (const ZQCloseLine& l : lines) {
        d += l.debit;
        c += l.credit;
    }
    SetDlgItemText(IDC_DEBIT_TOTAL, MoneyType(d, digits));
    SetDlgItemText(IDC_CREDIT_TOTAL, MoneyType(c, digits));
    return true;
}

ZQCloseVoucher CGLFrmClosePeriod::ReadVoucher(bool transfer) const
{
    const int off = transfer ? 10000 : 0;
    const QTableWidget* g = transfer ? m_tgrid : m_grid;
    ZQCloseVoucher v;
    v.bookCode = GetDlgItemText(IDC_BOOK + off).trimmed();
    v.docNo = GetDlgItemText(IDC_DOCNO + off).trimmed();
    const QString date = GetDlgItemText(IDC_DATE + off).trimmed();
    v.docDate = ZQPostingDate(date).isEmpty() ? date : ZQPostingDate(date);
    v.description = GetDlgItemText(IDC_DESCRIPTION + off).trimmed();
    for (int r = 0; r < g->rowCount(); ++r) {
        const QTableWidgetItem* a = g->item(r, 0);
        if (!a || a->text().trimmed().isEmpty())
            continue;
        ZQCloseLine l;
        l.account = a->text().trimmed();
        for (int i = 0; i < 7; ++i)
            l.codes[i] = g->item(r, 1 + i) ? g->item(r, 1 + i)->text().trimmed() : QString();
        l.debit = cellMoney(g, r, kColDebit);
        l.credit = cellMoney(g, r, kColCredit);
        v.lines.push_back(l);
    }
    return v;
}

bool CGLFrmClosePeriod::CheckPeriodToClose(int period)
{
    if (ZQUi().MessageBox(this, ZQRes(QStringLiteral("MESS_WARN_SUMDETAIL_NOTPOSTGL")), ZQUiCaption(),
                          MB_YESNO | MB_ICONQUESTION)
        != IDYES)
        return false;
    CQRowset rs(ZQApp().CompanyDataSource());
    if (rs.Open(QStringLiteral("SELECT Status FROM ZQPeriod WHERE PeriodNo = ?"), QVariantList{period - 1}) && !rs.IsEOF()
        && rs.GetFieldValueInt(1) == 1
        && ZQUi().MessageBox(this, ZQRes(QStringLiteral("MESS_WARN_NOT_CLOSEPERIOD_PREVIOUS")), ZQUiCaption(),
                             MB_YESNO | MB_ICONQUESTION)
            != IDYES)
        return false;
    return true;
}

bool CGLFrmClosePeriod::SaveClose()
{
    CQDataSource& ds = ZQApp().CompanyDataSource();
    if (!ds.IsConnect())
        return false;
    const int period = m_period->value();
    if (!CheckPeriodToClose(period))
        return false;
    const ZQCloseVoucher closing = ReadVoucher(false), transfer = ReadVoucher(true);
    CGLDlgClosePeriodBatch dlg(this);
    if (dlg.DoModal() != IDOK)
        return false;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const ZQLedgerResult r = ZQSaveClose(ds, period, GetDlgItemText(IDC_CURRENT_ACCOUNT).trimmed(), dlg.m_CloseCode,
                                         dlg.m_Header, closing, transfer, ZQApp().AmountPoint);
    QGuiApplication::restoreOverrideCursor();
    if (!r.ok()) {
        ZQUi().MessageBox(this, ZQRes(r.textKey) + (r.detail.isEmpty() ? QString() : QStringLiteral("\n") + r.detail),
                          ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return false;
    }
    Clear();
    return true;
}

void CGLFrmClosePeriod::Clear()
{
    for (int off : {0, 10000})
        for (int id : {IDC_DOCNO, IDC_DATE, IDC_DESCRIPTION})
            SetDlgItemText(id + off, QString());
    m_grid->setRowCount(0);
    m_tgrid->setRowCount(0);
    SetDlgItemText(IDC_DEBIT_TOTAL, QString());
    SetDlgItemText(IDC_CREDIT_TOTAL, QString());
}
