/*
 * Keeps a small editable table in step with the database: the constructor builds a grid from one
 * column table, LoadMethods fills it from ZQCreditLimit, and SaveMethods turns the rows back into
 * INSERT, DELETE or UPDATE statements. Which statement a row gets depends on a hidden RowOrder
 * value, stored on load and blank for a row typed by the user. OnOK closes the dialog once saving
 * has succeeded.
 */
#include "CARDlgCreditLimitRule.h"

#include "CBInputListWnd.h"
#include "CBStatusbarProgress.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQMasterFields.h"
#include "ZQMoney.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQUnitOfWorkRunner.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

ZQ_REGISTER_VIEW(CARDlgCreditLimitRule);

namespace {
struct Column {
    const char* key;
    int width;
    int kind;
    int limit;
    const char* field;
};
// The entries stand in the order of the COL_ values in the header. The constructor and LoadMethods
// number the columns by counting through this table while SaveMethods reads them by COL_ name, so
// a column moved here alone would be saved into the wrong field.
const Column kCreditLimitRuleColumns[] = {
    {"Code", 80, GRID_TEXT, 25, "Code"},
    {"Name", 120, GRID_TEXT, 50, "Name"},
    {"Chk_Credit_Limit", 100, GRID_CHOICE, 15, "CreditCheck"},
    {"Chk_CHQ_RET", 100, GRID_CHOICE, 15, "ChqReturnCheck"},
    {"Chk_OVER_DUE_DATE", 125, GRID_CHOICE, 15, "OverDueCheck"},
    {"Chk_OVER_DAY", 80, GRID_NUMBER, 0, "OverDay"},
    {"Chk_EXPIRE_DATE", 125, GRID_CHOICE, 15, "CreditExpireCheck"},
    {"Chk_EXPIRE_DAY", 110, GRID_NUMBER, 0, "ExpireDay"},
};

int wholeNumber(const QString& text) { return int(MoneyValue(text, 0)); }
} // namespace

CARDlgCreditLimitRule::CARDlgCreditLimitRule(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    setWindowTitle(ZQApp().GetMenuRes(QStringLiteral("50101")));
    auto* lay = new QVBoxLayout(this);
    m_grid = RegisterControlT(IDC_GRID, new CBInputListWnd(this, IDC_GRID));
    lay->addWidget(m_grid);
    lay->addLayout(ZQDialogButtons(*this, IDC_OK, IDC_CANCEL));
    resize(900, 420);

    m_grid->SetLineColor(0xFFECEC);
    int c = 0;
    for (const Column& col : kCreditLimitRuleColumns) {
        m_grid->InsertColumn(c, ZQRes(QString::fromLatin1(col.key)), col.width, col.kind, QString(), col.limit);
        if (col.kind == GRID_CHOICE) {
            m_grid->AddComboData(c, QStringLiteral("Description,X,70"));
            m_grid->AddComboData(c, ZQRes(QStringLiteral("UNCHECK")));
            m_grid->AddComboData(c, ZQRes(QStringLiteral("CHECK")));
        }
        ++c;
    }
    m_grid->InsertShadowColumn(0, QStringLiteral("RowOrder"));
}

bool CARDlgCreditLimitRule::OnInitDialog()
{
    m_grid->SetDataSource(&DataSource());
    LoadMethods();
    return true;
}

void CARDlgCreditLimitRule::LoadMethods()
{
    m_grid->DeleteContents();
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT * FROM ZQCreditLimit ORDER BY RowOrder")))
        return;
    // The total is at least 1, so an empty table does not give the progress bar a range of zero.
    CBStatusbarProgress bar(QStringLiteral("Load Res"), 40, int(qMax<long>(1, rs.GetRecordCount())));
    bar.SetText(QStringLiteral("%d%% Complete"));
    for (; !rs.IsEOF(); rs.FetchRow()) {
        // The record count before AppendRow is the index of the row being filled: with two rows
        // appended, r is 2.
        const int r = m_grid->GetRecordCount();
        int c = 0;
        for (const Column& col : kCreditLimitRuleColumns)
            m_grid->SetData(rs.GetFieldValue(QString::fromLatin1(col.field)), c++, r);
        m_grid->SetShadowData(rs.GetFieldValue(QStringLiteral("RowOrder")), 0, r);
        m_grid->AppendRow();
        bar.StepIt();
    }
}

bool CARDlgCreditLimitRule::SaveMethods()
{
    CQDataSource& ds = DataSource();
    return ZQRunUnitOfWorkOrTell(this, ds, [&]() {
        for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
            // Grouping commas are taken out because toLongLong does not accept them: "1,234"
            // becomes "1234", where the unchanged text would convert to 0.
            const QString rowOrder = m_grid->GetShadowData(0, r).remove(QLatin1Char(',')).trimmed();
            const QString code = m_grid->GetData(COL_CODE, r).trimmed();
            const QString name = m_grid->GetData(COL_NAME, r).trimmed();
            // The values follow the column order shared by the INSERT and the UPDATE; the UPDATE
            // appends the row number as a ninth value for its WHERE clause.
            const QVariantList values{code,
                                      name,
                                      wholeNumber(m_grid->GetComboData(COL_CREDIT, r)),
                                      wholeNumber(m_grid->GetComboData(COL_CHQ, r)),
                                      wholeNumber(m_grid->GetComboData(COL_OVERDUE, r)),
                                      wholeNumber(m_grid->GetData(COL_OVERDAY, r)),
                                      wholeNumber(m_grid->GetComboData(COL_EXPIRE, r)),
                                      wholeNumber(m_grid->GetData(COL_EXPIREDAY, r))};
            long n = 0;
            if (rowOrder.isEmpty()) {
                // A new row needs both its code and its name.
                if (code.isEmpty() || name.isEmpty())
                    continue;
                // RowOrder is not among the columns, so it is left to the database. The grid does
                // not learn the new number, and a second SaveMethods without a LoadMethods in
                // between would insert the row again.
                n = ds.Execute(QStringLiteral("INSERT INTO ZQCreditLimit (Code, Name, CreditCheck, ChqReturnCheck, "
                                              "OverDueCheck, OverDay, CreditExpireCheck, ExpireDay) "
                                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                               values);
            } else if (code.isEmpty()) {
                n = ds.Execute(QStringLiteral("DELETE FROM ZQCreditLimit WHERE RowOrder = ?"), {rowOrder.toLongLong()});
            } else {
                QVariantList p = values;
                p << rowOrder.toLongLong();
                n = ds.Execute(QStringLiteral("UPDATE ZQCreditLimit SET Code = ?, Name = ?, CreditCheck = ?, "
                                              "ChqReturnCheck = ?, OverDueCheck = ?, OverDay = ?, "
                                              "CreditExpireCheck = ?, ExpireDay = ? WHERE RowOrder = ?"),
                               p);
            }
            // A negative count means the statement failed, and returning false ends the loop
            // there. Zero passes, as when no stored row has that RowOrder any longer.
            if (n < 0)
                return false;
        }
        return true;
    });
}

void CARDlgCreditLimitRule::OnOK()
{
    // After a failed save the dialog stays open with the rows as typed.
    if (!SaveMethods())
        return;
    ZQUi().MessageBox(this, ZQRes(QStringLiteral("DATA_COMPLETE")), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
    EndDialog(IDOK_CODE);
}
