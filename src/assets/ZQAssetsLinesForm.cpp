/*
 * Builds an editing card over two tables named by the derived form, one for the records and one
 * for their dated cost lines. OnInitialUpdate sets up the grid the constructor made. LoadLines
 * then fills it from the line table, edits reach RecalcTotal through the grid's notify handler,
 * and WriteLines puts the rows back. Printing does not use the grid: it takes the record from
 * PrintRowset and reads its lines from the database again. Amounts are read and shown with the
 * digits of ZQApp().AmountPoint, so the total on screen and the total WriteLines returns follow
 * the same rounding.
 */
#include "ZQAssetsLinesForm.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CBStatusbarProgress.h"
#include "CZQSWinApp.h"
#include "CZQTableItem.h"
#include "ZQAssetsSchedule.h"
#include "ZQDataAccess.h"
#include "ZQMoney.h"
#include "ZQTexts.h"
#include "ZQXHelpers.h"

#include <QGridLayout>
#include <QLabel>

// With numberedCode the code field is a CBRunningEdit and m_running points to it; otherwise
// m_running stays null. That pointer is what Code, SetCode and OnClearData test, because Field is
// typed for CBMergeEdit and cannot serve a numbered code.
ZQAssetsLinesForm::ZQAssetsLinesForm(int templateId, const QString& headerTable, const QString& lineTable,
                                     const char* nameCaption, bool numberedCode)
    : CMyBaseDBFormView(templateId), m_headerTable(headerTable), m_lineTable(lineTable)
{
    SetMainTable(headerTable);
    SetKeyField(QStringLiteral("AssetsCode"));
    auto* lay = new QGridLayout(this);
    const struct {
        int id;
        const char* caption;
        // Each entry takes two grid columns, the label at col and the editor at col + 1, so the
        // pairs fill columns 0-1 and 2-3. nameCaption is read as UTF-8, like the literals beside
        // it.
        int row, col;
    } fields[] = {{IDC_CODE, "ASSETS_CODE$รหัสสินทรัพย์", 0, 0}, {IDC_NAME, nameCaption, 0, 2},
                  {IDC_TOTAL, "TOTAL_AMOUNT$รวมเงิน", 2, 2}};
    for (const auto& f : fields) {
        // Labels are registered at 20000 above their field, for example 21003 for IDC_CODE (1003),
        // which keeps them apart from the field ids.
        lay->addWidget(RegisterControlT(20000 + f.id, new QLabel(QString::fromUtf8(f.caption), this)), f.row, f.col);
        QWidget* w = nullptr;
        if (f.id == IDC_CODE && numberedCode)
            w = m_running = new CBRunningEdit(this);
        else
            w = new CBMergeEdit(this, f.id);
        lay->addWidget(RegisterControlT(f.id, w), f.row, f.col + 1);
    }
    m_grid = new CBInputListWnd(this, IDC_GRID);
    RegisterControl(IDC_GRID, m_grid);
    // Row 1 lies between the code row and the total row; the grid spans the four columns there,
    // and the stretch gives it the extra height.
    lay->addWidget(m_grid, 1, 0, 1, 4);
    lay->setRowStretch(1, 1);
}

CBMergeEdit* ZQAssetsLinesForm::Field(int id) const { return GetDlgItemT<CBMergeEdit>(id); }
QString ZQAssetsLinesForm::Code() const
{
    return (m_running ? m_running->GetData() : Field(IDC_CODE)->GetData()).trimmed();
}

void ZQAssetsLinesForm::SetCode(const QString& code)
{
    if (m_running) {
        m_running->SetData(code);
        m_running->SetDuplicate(0);
    } else {
        Field(IDC_CODE)->SetData(code);
    }
}

void ZQAssetsLinesForm::OnInitialUpdate()
{
    CMyBaseDBFormView::OnInitialUpdate();
    const int digits = ZQApp().AmountPoint;
    m_grid->SetDataSource(&DataSource());
    m_grid->InsertColumn(ColDate, ZQRes(QStringLiteral("AS_DATE")), 100, GRID_DATE);
    m_grid->InsertColumn(ColDocNo, ZQRes(QStringLiteral("DOCNO")), 120, GRID_TEXT);
    m_grid->InsertColumn(ColDesc, ZQRes(QStringLiteral("COMMENT_DESC")), 200, GRID_TEXT);
    m_grid->InsertColumn(ColAmount, ZQRes(QStringLiteral("AMOUNT")), 90, GRID_AMOUNT, QString(), digits);
    // Shadow column 0 holds the Roworder of a loaded line, which LoadLines fills in beside the
    // visible cells.
    m_grid->InsertShadowColumn(0, QStringLiteral("RowOrder"));
    m_grid->SetLineColor(0xFFECEC);
    m_grid->SetNotifyHandler([this](CBInputListWnd*, int code, int, int) {
        if (code == GN_CELL_LEFT || code == GN_ROWS_CHANGED || code == GN_TOTALS)
            RecalcTotal();
    });
    Field(IDC_TOTAL)->SetReadOnly(true);
    // Comes last because it needs the columns in place and leaves the new form as an emptied one:
    // no rows, a total of "0.0" and the focus on the code.
    OnClearData();
}

void ZQAssetsLinesForm::OnClearData()
{
    if (m_running)
        m_running->ClearData();
    else
        Field(IDC_CODE)->ClearData();
    for (int id : {IDC_NAME, IDC_TOTAL})
        Field(id)->ClearData();
    if (m_grid)
        m_grid->DeleteContents();
    // The loop above blanks the total too, so it is set again to the text RecalcTotal shows for a
    // grid without rows.
    SetDlgItemText(IDC_TOTAL, QStringLiteral("0.0"));
    GotoDlgCtrl(IDC_CODE);
}

void ZQAssetsLinesForm::RecalcTotal()
{
    const int digits = ZQApp().AmountPoint;
    double total = 0;
    for (int r = 0; r < m_grid->GetRecordCount(); ++r)
        total += MoneyValue(m_grid->GetData(ColAmount, r), digits);
    // "0.0" stands for no rows at all; rows that add up to zero go through MoneyType instead.
    SetDlgItemText(IDC_TOTAL, m_grid->GetRecordCount() ? MoneyType(total, digits) : QStringLiteral("0.0"));
}

void ZQAssetsLinesForm::LoadLines(const QString& code)
{
    const int digits = ZQApp().AmountPoint;
    // Emptied before the query, so a failed read leaves an empty grid and a zero total, not the
    // lines of the code shown before.
    m_grid->DeleteContents();
    CQRowset rs(DataSource());
    if (rs.Open(QStringLiteral("SELECT Roworder, DocDate, DocNo, Desc1, Amount FROM %1 WHERE AssetsCode = ? ORDER BY "
                               "LineNumber, Roworder")
                    .arg(m_lineTable),
                {code})) {
        CBStatusbarProgress bar(QStringLiteral("Load Res"));
        for (; !rs.IsEOF(); rs.FetchRow()) {
            const int r = m_grid->AppendRow();
            m_grid->SetShadowData(rs.GetFieldValue(1), 0, r);
            // A stored date that cannot be read gives an invalid QDate and is shown as an empty
            // cell.
            const QDate day = ZQAssetsDate(rs.GetFieldValue(2));
            m_grid->SetData(day.isValid() ? XDateShow(day) : QString(), ColDate, r);
            m_grid->SetData(rs.GetFieldValue(3), ColDocNo, r);
            m_grid->SetData(rs.GetFieldValue(4), ColDesc, r);
            const double amount = rs.GetFieldValueDouble(5, digits);
            m_grid->SetData(amount == 0 ? QStringLiteral("-") : MoneyType(amount, digits), ColAmount, r);
            bar.StepIt();
        }
    }
    m_grid->Redraw();
    RecalcTotal();
}

// Works inside whatever unit of work the caller has opened and starts none itself. After a false
// return the old lines may already be deleted and *total holds a partial sum, so the caller must
// roll back and not use it.
bool ZQAssetsLinesForm::WriteLines(const QString& oldCode, const QString& code, int keyColumn, double* total)
{
    const int digits = ZQApp().AmountPoint;
    CQDataSource& ds = DataSource();
    *total = 0;
    // The delete goes by oldCode and the inserts by code, which is how the lines follow a record
    // whose code was changed.
    if (ds.Execute(QStringLiteral("DELETE FROM %1 WHERE AssetsCode = ?").arg(m_lineTable), {oldCode}) < 0)
        return false;
    for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
        if (m_grid->GetData(keyColumn, r).trimmed().isEmpty())
            continue;
        const QString day = ZQAssetsDateText(ZQAssetsDate(m_grid->GetData(ColDate, r)));
        const double amount = MoneyValue(m_grid->GetData(ColAmount, r), digits);
        // LineNumber is the grid index r, so skipped rows leave gaps but the order holds: with row
        // 1 of rows 0 to 2 left out, 0 and 2 are stored. A date that cannot be read is stored as
        // NULL.
        if (ds.Execute(QStringLiteral("INSERT INTO %1 (AssetsCode, DocDate, DocNo, Desc1, Amount, LineNumber) VALUES (?, ?, ?, "
                                      "?, ?, ?)")
                           .arg(m_lineTable),
                       {code, day.isEmpty() ? QVariant() : QVariant(day), m_grid->GetData(ColDocNo, r).trimmed(),
                        m_grid->GetData(ColDesc, r).trimmed(), amount, r})
            != 1)
            return false;
        *total += amount;
    }
    *total = ZQRound(*total, digits);
    return true;
}

void ZQAssetsLinesForm::CountPrint(const QString& from, const QString& to)
{
    // A range takes in both ends and compares codes as text: in plain character order, A1 to A3
    // also counts A10.
    if (from == to)
        DataSource().Execute(QStringLiteral("UPDATE %1 SET PrintCount = PrintCount + 1 WHERE AssetsCode = ?").arg(m_headerTable),
                             {from});
    else
        DataSource().Execute(
            QStringLiteral("UPDATE %1 SET PrintCount = PrintCount + 1 WHERE AssetsCode BETWEEN ? AND ?").arg(m_headerTable),
            {from, to});
}

QString ZQAssetsLinesForm::PrintedAmount(double value, int digits)
{
    return value == 0 ? QStringLiteral("-") : MoneyType(value, digits);
}

// variable is both the name asked for, in upper or lower case, and the place of the answer. A
// return of 0 leaves it untouched, so an override can try its own names before or after this one.
int ZQAssetsLinesForm::GetFormData(QString& variable, int)
{
    const QString v = variable.toUpper();
    if (v == QLatin1String("CODE") || v == QLatin1String("ASSETSCODE")) {
        variable = PrintRowset().GetFieldValue("AssetsCode");
        return 1;
    }
    if (v == QLatin1String("AMOUNT") || v == QLatin1String("TOTALAMOUNT")) {
        variable = PrintedAmount(PrintRowset().GetFieldValueDouble("Amount"), ZQApp().AmountPoint);
        return 1;
    }
    return 0;
}

int ZQAssetsLinesForm::TableData(CZQTableItem* item, const QString& tableName)
{
    if (!item || tableName != QLatin1String("MAIN_DETAIL"))
        return 0;
    const int digits = ZQApp().AmountPoint;
    CQRowset lines(DataSource());
    if (!lines.Open(QStringLiteral("SELECT AssetsCode, DocDate, DocNo, Desc1, Amount FROM %1 WHERE AssetsCode = ? "
                                   "ORDER BY LineNumber, Roworder")
                        .arg(m_lineTable),
                    {PrintRowset().GetFieldValue("AssetsCode")}))
        return 0;
    int no = 0;
    for (; !lines.IsEOF(); lines.FetchRow()) {
        // Printed numbers count the lines read, from 1 for each record, so gaps in LineNumber do
        // not show.
        ++no;
        for (int c = 0; c < item->GetColSize(); ++c) {
            const QString v = item->GetColVariable(c).toUpper();
            QString text;
            if (v == QLatin1String("NO") || v == QLatin1String("ORDER"))
                text = QString::number(no);
            else if (v == QLatin1String("ASSETSCODE") || v == QLatin1String("CODE"))
                text = lines.GetFieldValue(1);
            else if (v == QLatin1String("DOCDATE"))
                text = lines.GetFieldValue(2);
            else if (v == QLatin1String("DOCNO"))
                text = lines.GetFieldValue(3);
            else if (v == QLatin1String("MYDESCRIPTION"))
                text = lines.GetFieldValue(4);
            else if (v == QLatin1String("PRICE") || v == QLatin1String("AMOUNT"))
                text = MoneyType(lines.GetFieldValueDouble(5), digits);
            // A column whose variable is not known here still gets an empty text, which keeps the
            // row complete.
            item->InsertData(item->GetColVariable(c), text);
        }
        item->AddNewRow();
    }
    return 1;
}
