#include "CLIBDlgSetListTax.h"

#include "CBComboPopup.h"
#include "CBInputListWnd.h"
#include "CZQSMainFrame.h"
#include "ZQDataAccess.h"
#include "ZQDialogOptions.h"
#include "ZQMoney.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QBoxLayout>
#include <QCursor>
#include <QDate>
#include <QLabel>

ZQ_REGISTER_VIEW(CLIBDlgSetListTax);

namespace {
QString totalText(double v, int digits) { return v == 0.0 ? QStringLiteral("0.0") : MoneyType(v, digits); }
double plainNumber(const QString& text)
{
    QString t = text;
    t.remove(QLatin1Char(','));
    return t.trimmed().toDouble();
}
} // namespace

CLIBDlgSetListTax::CLIBDlgSetListTax(QWidget* parent) : CMyBaseDialog(170, parent) {}

CLIBDlgSetListTax::~CLIBDlgSetListTax() = default;

bool CLIBDlgSetListTax::OnInitDialog()
{
    m_parts = ZQBuildGridDialog(this, 1181, QStringLiteral("TOTAL_TAX"), [this]() { CheckLines(); });
    m_Grid = m_parts.grid;
    auto* hint = new QLabel(ZQRes("F9_CALC_INCLUDE_TAX"), this);
    RegisterControl(1239, hint);
    m_parts.bottom->insertWidget(1, hint);
    setWindowTitle(m_Mode == 1 ? ZQRes("SETLISTTAX_TITLE_IN")
                               : ZQRes("SETLISTTAX_TITLE_OUT"));
    LoadTaxConfig();

    const int ad = ZQDlgAmountDecimals();
    const bool editTax = ZQDlgOptions().IsUserEditTax != 0;
    const bool input = m_Mode == 1;
    m_Grid->InsertColumn(ColTaxNo, ZQRes("NO_BILL"), 70, GRID_TEXT, QString(), 999, 1);
    m_Grid->InsertColumn(ColTaxDate, ZQRes("TAXDATE"), 90, GRID_DATE, QString(), 999, 1);
    m_Grid->InsertColumn(ColDesc, ZQRes("DESCRIPTION"), input ? 100 : 150, GRID_TEXT, QString(), 999, 1);
    m_Grid->InsertColumn(ColRate, ZQRes("RATE"), 50, editTax ? GRID_AMOUNT : GRID_AMOUNT_LOCKED, QString(), ad, 1);
    m_Grid->InsertColumn(ColBase, ZQRes("BEFORE_TAX"), 70, GRID_AMOUNT, QString(), ad, 1);
    m_Grid->InsertColumn(ColTax, ZQRes("SUM_TAX"), 70, editTax ? GRID_AMOUNT : GRID_AMOUNT_LOCKED, QString(), ad, 1);
    m_Grid->InsertColumn(ColExcept, ZQRes("SUM_EXCEPT_TAX"), 70, GRID_AMOUNT, QString(), ad, 1);
    m_Grid->InsertColumn(ColGroup, ZQRes("TAX_GROUP"), 50, GRID_TEXT, QString(), 999, 1);
    if (input) {
        m_Grid->InsertColumn(ColTaxDate2, ZQRes("TAXDATE2"), 75, GRID_DATE, QString(), 999, 1);
        m_Grid->InsertColumn(ColReturn, ZQRes("FORMAT"), 70, GRID_CHOICE, QString(), 15, 1);
        m_Grid->AddComboData(ColReturn, QStringLiteral("Description,X,100"));
        m_Grid->AddComboData(ColReturn, ZQRes("TAX_RETURN"));
        m_Grid->AddComboData(ColReturn, ZQRes("TAX_NOTRETURN"));
    }
    m_Grid->InsertShadowColumn(ShadowRowOrder, QStringLiteral("RowOrder"));
    m_Grid->InsertShadowColumn(ShadowZeroTax, QStringLiteral("ZeroTaxAmount"));
    m_Grid->SetLineColor(0xECFFFF);
    if (m_pTaxList)
        for (const _MULTITAX_LIST& r : *m_pTaxList)
            AddTaxLine(r);
    m_newLines.Reset(m_Grid->GetRecordCount());
    m_Grid->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) { onNotify(code, col, row); });
    ZQAddDialogKey(this, Qt::Key_F4, [this]() {
        if (m_Grid->GetSelectCol() == ColTaxNo)
            RunTaxNumber(m_Grid->GetSelectRow());
    });
    ZQAddDialogKey(this, Qt::Key_F9, [this]() { CalcTotals(); });
    CalcTotals();
    m_Grid->Select(0, 0);
    m_Grid->setFocus();
    return true;
}

void CLIBDlgSetListTax::LoadTaxConfig()
{
    m_TaxFormat.clear();
    m_TaxGroups.clear();
    if (m_TransKey.isEmpty())
        return;
    CQRowset rs(DataSource());
    if (rs.Open(QStringLiteral("SELECT TaxFormat FROM ZQSysTRFormat WHERE TransKey = ?"), {m_TransKey}) && !rs.IsEOF())
        m_TaxFormat = rs.GetFieldValue("TaxFormat");
    CQRowset g(DataSource());
    if (g.Open(QStringLiteral("SELECT GoupCode, GoupDesc FROM ZQSysTRDocG WHERE TransKey = ? AND IsTaxGoup = 1"),
               {m_TransKey}))
        for (; !g.IsEOF(); g.FetchRow())
            m_TaxGroups << g.GetFieldValue("GoupCode") + QLatin1Char('\t') + g.GetFieldValue("GoupDesc");
}

void CLIBDlgSetListTax::AddTaxLine(const _MULTITAX_LIST& r)
{
    const int ad = ZQDlgAmountDecimals();
    const int row = m_Grid->GetRecordCount();
    m_Grid->SetData(r.TaxNo, ColTaxNo, row);
    m_Grid->SetData(r.TaxDate, ColTaxDate, row);
    m_Grid->SetData(r.ShortTaxDesc, ColDesc, row);
    m_Grid->SetData(MoneyType(r.TaxRate, 2), ColRate, row);
    m_Grid->SetData(MoneyType(r.BeforeTaxAmount, ad), ColBase, row);
    m_Grid->SetData(MoneyType(r.TaxAmount, ad), ColTax, row);
    m_Grid->SetData(MoneyType(r.ExceptTaxAmount, ad), ColExcept, row);
    m_Grid->SetData(r.TaxGroup, ColGroup, row);
    if (m_Mode == 1) {
        m_Grid->SetData(r.TaxDate2, ColTaxDate2, row);
        m_Grid->SetData(QString::number(r.ReturnTax), ColReturn, row);
    }
    m_Grid->SetShadowData(QString::number(r.RowOrder), ShadowRowOrder, row);
    m_Grid->SetShadowData(MoneyType(r.ZeroTaxAmount, ad), ShadowZeroTax, row);
    m_Grid->AppendRow();
}

void CLIBDlgSetListTax::CalcTotals()
{
    const int ad = ZQDlgAmountDecimals();
    double base = 0.0, tax = 0.0, except = 0.0;
    int count = 0;
    for (int r = 0; r < m_Grid->GetRecordCount(); ++r) {
        if (m_Grid->GetData(ColTaxNo, r).isEmpty())
            continue;
        ++count;
        base += MoneyValue(m_Grid->GetData(ColBase, r), ad);
        tax += MoneyValue(m_Grid->GetData(ColTax, r), ad);
        except += MoneyValue(m_Grid->GetData(ColExcept, r), ad);
    }
    m_TaxLineCount = count;
    m_BeforeTaxAmount = ZQRound(base, ad);
    m_TaxAmount = ZQRound(tax, ad);
    SetDlgItemText(1238, ZQRes("SETLISTTAX_TOTALS")
                             .arg(totalText(m_BeforeTaxAmount, ad), totalText(m_TaxAmount, ad),
                                  totalText(ZQRound(except, ad), ad)));
}

void CLIBDlgSetListTax::onNotify(int code, int col, int row)
{
    for (int added = m_newLines.Next(m_Grid->GetRecordCount()); added >= 0;
         added = m_newLines.Next(m_Grid->GetRecordCount()))
        OnLineAdded(added);
    if (code == GN_CELL_COMMITTED)
        OnCellEdited(col, row);
    else if (code == GN_TOTALS)
        CalcTotals();
}

void CLIBDlgSetListTax::OnLineAdded(int line)
{
    // A new line starts at the company's tax rate unless the user gave one.
    if (m_Grid->GetData(ColRate, line).isEmpty())
        m_Grid->SetData(MoneyType(ZQDlgDefaultTaxRate(), ZQDlgAmountDecimals()), ColRate, line);
}

bool CLIBDlgSetListTax::isDuplicateTaxNo(int line) const
{
    const QString taxNo = m_Grid->GetData(ColTaxNo, line).trimmed();
    if (taxNo.isEmpty())
        return false;
    // Another line of this document with the same number.
    for (int r = 0; r < m_Grid->GetRecordCount(); ++r)
        if (r != line && m_Grid->GetData(ColTaxNo, r).trimmed() == taxNo)
            return true;
    // A stored row of another document (the line's own stored row and the rows
    // of the document being edited are not duplicates).
    bool ok = false;
    const int rowOrder = m_Grid->GetShadowData(ShadowRowOrder, line).toInt(&ok);
    QString sql = QStringLiteral("SELECT COUNT(*) FROM ZQOutputTax WHERE TaxNo = ? AND RowOrder <> ?");
    QVariantList params{taxNo, ok ? rowOrder : -1};
    if (!m_DocNo.isEmpty()) {
        sql += QStringLiteral(" AND NOT (DocNo = ? AND SaveFrom = ?)");
        params << m_DocNo << m_SaveFrom;
    }
    CQRowset rs(DataSource());
    return rs.Open(sql, params) && !rs.IsEOF() && rs.GetFieldValueInt(1) > 0;
}

void CLIBDlgSetListTax::OnCellEdited(int col, int line)
{
    const int ad = ZQDlgAmountDecimals();
    if (m_Mode != 1 && (col == ColTaxNo || col == ColTaxDate) && isDuplicateTaxNo(line)) {
        AfxMessageBox(ZQRes("DUPLICATE_TAXNO"));
        m_Grid->SetData(QString(), ColTaxNo, line);
        m_Grid->SetEditAccepted(false);
        CalcTotals();
        return;
    }
    if (col == ColRate || col == ColBase) {
        const double rate = plainNumber(m_Grid->GetData(ColRate, line));
        const double base = plainNumber(m_Grid->GetData(ColBase, line));
        const double zero = MoneyValue(m_Grid->GetShadowData(ShadowZeroTax, line), ad);
        if (zero == 0.0) {
            double tax = rate * base * 0.01;
            XRound(tax, ad);
            m_Grid->SetData(MoneyType(tax, ad), ColTax, line);
            m_Grid->SetShadowData(QStringLiteral("0.0"), ShadowZeroTax, line);
        } else {
            // A zero-rated line keeps no tax; its zero-rated amount follows its base.
            m_Grid->SetData(QStringLiteral("0.0"), ColTax, line);
            m_Grid->SetShadowData(m_Grid->GetData(ColBase, line), ShadowZeroTax, line);
        }
    }
    if (col == ColTaxNo || col == ColRate || col == ColBase || col == ColTax || col == ColExcept)
        CalcTotals();
}

void CLIBDlgSetListTax::CheckLines()
{
    m_Grid->Select(0, 0);
    CalcTotals();
    for (int r = 0; r < m_Grid->GetRecordCount(); ++r) {
        const bool hasNo = !m_Grid->GetData(ColTaxNo, r).trimmed().isEmpty();
        const bool hasDate = !m_Grid->GetData(ColTaxDate, r).trimmed().isEmpty();
        if (!hasNo && hasDate) {
            AfxMessageBox(ZQRes(QStringLiteral("SETTAX_ENTER_NO")));
            m_Grid->Select(ColTaxNo, r);
            return;
        }
        if (hasNo && !hasDate) {
            AfxMessageBox(ZQRes(QStringLiteral("SETTAX_ENTER_DATE")));
            m_Grid->Select(ColTaxDate, r);
            return;
        }
    }
    EndDialog(IDOK);
}

QString CLIBDlgSetListTax::RunningTable(const QString& key, int mode)
{
    static const struct {
        const char* keys;
        const char* table;
    } map[] = {
        {"BillingTransConfig", "ZQArInvoice"},
        {"ArReceiptMultiArConfig", "ZQReceiptMultiAr"},
        {"ArOtherDebtConfig,CashOtherIncomeConfig,ICStkAdjustConfig,ArReceipt1Config", "ZQOutputTax"},
        {"InvDebitNote1Config", "ZQDebitNote1"},
        {"InvCreditNoteConfig", "ZQCreditNote"},
        {"ARDepositConfig", "ZQARDeposit"},
        {"ApOtherDebtConfig,CashOtherExpenseConfig,ApPaymentConfig,CQFrmCreditPassConfig", "ZQInputTax"},
        {"InvoiceReceiveConfig,PurchaseConfig", "ZQAPInvoice"},
        {"PORefundConfig,POCreditNoteConfig", "ZQStkRefund"},
        {"InvDebitNote2Config", "ZQDebitNote2"},
        {"APDepositConfig", "ZQAPDeposit"},
    };
    if (key == QLatin1String("GLJournalConfig"))
        return mode == 1 ? QStringLiteral("ZQInputTax") : QStringLiteral("ZQOutputTax");
    for (const auto& m : map)
        if (QString::fromLatin1(m.keys).split(QLatin1Char(',')).contains(key))
            return QString::fromLatin1(m.table);
    return QStringLiteral("ZQArInvoice");
}

bool CLIBDlgSetListTax::dateParts(int& year, int& month, int& day) const
{
    const QString work = ZQDlgOptions().WorkDate;
    if (!work.trimmed().isEmpty() && XSeparateDate(work, year, month, day))
        return true;
    const QDate today = QDate::currentDate();
    year = today.year() + (ZQDlgUseChristianYear() ? 0 : 543);
    month = today.month();
    day = today.day();
    return true;
}

QString CLIBDlgSetListTax::FormatTaxNumber(const QString& format, const QString& group, int year, int month,
                                           int day, long lastNumber)
{
    QString text = format.toUpper();
    const int nAt = int(text.count(QLatin1Char('@')));
    const int nHash = int(text.count(QLatin1Char('#')));
    text.replace(QStringLiteral("YY"), QStringLiteral("%1").arg(year % 100, 2, 10, QLatin1Char('0')));
    text.replace(QStringLiteral("MM"), QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')));
    text.replace(QStringLiteral("DD"), QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0')));
    if (nAt > 0)
        text.replace(QString(nAt, QLatin1Char('@')), group);
    if (nHash > 0)
        text.replace(QString(nHash, QLatin1Char('#')),
                     QStringLiteral("%1").arg(lastNumber + 1, nHash, 10, QLatin1Char('0')));
    return text.trimmed();
}

QString CLIBDlgSetListTax::advancePastGrid(QString number, int line) const
{
    // Advance while another line of the grid already holds the number.
    for (int guard = 0; guard < 10000; ++guard) {
        bool taken = false;
        for (int r = 0; r < m_Grid->GetRecordCount() && !taken; ++r)
            taken = r != line && m_Grid->GetData(ColTaxNo, r).trimmed() == number;
        if (!taken)
            break;
        if (!XHighRunning(number))
            break;
        number = number.trimmed();
    }
    return number;
}

void CLIBDlgSetListTax::RunTaxNumber(int line)
{
    if (line < 0)
        return;
    const QString table = RunningTable(m_TransKey, m_Mode);
    QString format = m_TaxFormat;
    while (format.endsWith(QLatin1Char(' ')))
        format.chop(1);
    auto put = [&](const QString& number) {
        if (m_Grid->IsEditing() && m_Grid->GetSelectRow() == line && m_Grid->GetSelectCol() == ColTaxNo)
            m_Grid->SetControlData(number);
        else
            m_Grid->SetData(number, ColTaxNo, line);
    };
    if (format.isEmpty()) {
        QString last;
        CQRowset rs(DataSource());
        if (rs.Open(QStringLiteral("SELECT MAX(TaxNo) AS LastNo FROM %1").arg(table), QVariantList{}) && !rs.IsEOF())
            last = rs.GetFieldValue("LastNo").trimmed();
        if (last.isEmpty()) {
            AfxMessageBox(ZQRes(QStringLiteral("SETTAX_FIRST_NOT_RUNNING")));
            m_Grid->Select(ColTaxNo, line);
            return;
        }
        if (!XHighRunning(last)) {
            AfxMessageBox(ZQRes(QStringLiteral("SETTAX_LAST_NOT_RUNNING")));
            put(QString());
            m_Grid->Select(ColTaxNo, line);
            return;
        }
        put(advancePastGrid(last.trimmed(), line));
        return;
    }
    const bool hasGroup = format.contains(QLatin1Char('@'));
    QString group = m_Grid->IsEditing() ? m_Grid->GetControlData() : m_Grid->GetData(ColTaxNo, line);
    if (hasGroup && group.isEmpty() && !m_TaxGroups.isEmpty()) {
        QStringList entries;
        for (const QString& g : m_TaxGroups)
            entries << QString(g).replace(QLatin1Char('\t'), QLatin1Char('='));
        const QPoint at = QCursor::pos() - QPoint(200, int(m_TaxGroups.size() + 1) * 17);
        CBComboPopup popup(at, this);
        popup.SetOption(QStringLiteral("Menu,X,200"), entries);
        if (ZQUi().DoModal(&popup) == IDOK && popup.GetSelIndex() >= 0)
            group = popup.GetSelText().section(QLatin1Char('='), 0, 0);
    }
    if (hasGroup && !group.isEmpty() && !m_TaxGroups.isEmpty()) {
        bool known = false;
        for (const QString& g : m_TaxGroups)
            known = known || g.section(QLatin1Char('\t'), 0, 0) == group;
        if (!known) {
            QString text = QStringLiteral("%1 %2 :- \n\n").arg(group, ZQRes(QStringLiteral("SETTAX_GROUP_NOT_RUNNING")));
            for (const QString& g : m_TaxGroups)
                text += g + QLatin1Char('\n');
            AfxMessageBox(text);
            put(QString());
            return;
        }
    }
    const QString upper = format.toUpper();
    const int nAt = int(upper.count(QLatin1Char('@')));
    const int firstHash = int(upper.indexOf(QLatin1Char('#')));
    const int lastHash = int(upper.lastIndexOf(QLatin1Char('#')));
    if (hasGroup) {
        while (group.endsWith(QLatin1Char(' ')))
            group.chop(1);
        if (group.isEmpty() || group.size() != nAt) {
            AfxMessageBox(QStringLiteral("%1  [%2] ").arg(ZQRes(QStringLiteral("SETTAX_GROUP_FORMAT")), format));
            put(QString());
            m_Grid->Select(ColTaxNo, line);
            return;
        }
    }
    int year = 0, month = 0, day = 0;
    dateParts(year, month, day);
    // The prefix: the number as it would be written, up to its running part.
    const QString sample = FormatTaxNumber(upper, group, year, month, day, 0);
    QString prefix = firstHash >= 0 ? sample.left(firstHash).trimmed() : sample;
    long lastNumber = 0;
    CQRowset rs(DataSource());
    if (rs.Open(QStringLiteral("SELECT MAX(TaxNo) AS LastNo FROM %1 WHERE TaxNo LIKE ?%2").arg(table, kZQLikeEscape),
                {ZQLikeStartsWith(prefix)}) &&
        !rs.IsEOF()) {
        const QString last = rs.GetFieldValue("LastNo");
        if (!last.isEmpty() && firstHash >= 0)
            lastNumber = last.mid(firstHash, lastHash - firstHash + 1).toLong();
    }
    put(advancePastGrid(FormatTaxNumber(upper, group, year, month, day, lastNumber), line));
}

ZQTaxList CLIBDlgSetListTax::TaxLines() const
{
    ZQTaxList out;
    if (!m_Grid)
        return out;
    const int ad = ZQDlgAmountDecimals();
    for (int r = 0; r < m_Grid->GetRecordCount(); ++r) {
        _MULTITAX_LIST t;
        t.TaxNo = m_Grid->GetData(ColTaxNo, r);
        t.TaxDate = XDateToStore(m_Grid->GetData(ColTaxDate, r));
        t.ShortTaxDesc = m_Grid->GetData(ColDesc, r);
        t.TaxGroup = m_Grid->GetData(ColGroup, r);
        t.TaxRate = MoneyValue(m_Grid->GetData(ColRate, r), 2);
        t.BeforeTaxAmount = MoneyValue(m_Grid->GetData(ColBase, r), ad);
        t.TaxAmount = MoneyValue(m_Grid->GetData(ColTax, r), ad);
        t.ExceptTaxAmount = MoneyValue(m_Grid->GetData(ColExcept, r), ad);
        t.ZeroTaxAmount = MoneyValue(m_Grid->GetShadowData(ShadowZeroTax, r), ad);
        const QString ro = m_Grid->GetShadowData(ShadowRowOrder, r);
        t.RowOrder = ro.isEmpty() ? -1 : ro.toInt();
        if (m_Mode == 1) {
            t.TaxDate2 = XDateToStore(m_Grid->GetData(ColTaxDate2, r));
            t.ReturnTax = m_Grid->GetData(ColReturn, r).toInt();
        }
        out.append(t);
    }
    return out;
}
