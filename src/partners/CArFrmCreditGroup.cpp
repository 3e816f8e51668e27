/*
 * Edits a credit group: a head record with validity dates, credit check method and amounts, and a
 * grid of guarantee documents. Grid changes flow one way: the rows are summed into the amount, and
 * the amount with its percentage gives the maximum. Leaving the amount or percentage field repeats
 * just the second step. Loading and saving are left to the base view, which works from the tables
 * defined here.
 */
#include "CArFrmCreditGroup.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CBStatusbarProgress.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQMasterFields.h"
#include "ZQMasterGrid.h"
#include "ZQMoney.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QGridLayout>
#include <QLabel>

ZQ_REGISTER_VIEW(CArFrmCreditGroup);

namespace {
using F = CArFrmCreditGroup;
const ZQCtlDef kCreditGroupFields[] = {
    {F::IDC_NAME, CTL_TEXT, "GROUP_NAME", 1, 0, 3, "Name", VAL_TEXT},
    {F::IDC_START, CTL_DATE, "DATESTART", 2, 0, 1, "StartDate", VAL_DATE},
    {F::IDC_EXPIRE, CTL_DATE, "EXPDATE", 2, 2, 1, "Expire_Date", VAL_DATE},
    {F::IDC_DESCRIPTION, CTL_MULTI, "COMMENT&DESCRIPT", 3, 0, 3, "MyDescription", VAL_TEXT},
    {F::IDC_LIMITCODE, CTL_LINK, "CREDITGROUPCODE", 4, 0, 1, "LimitCode", VAL_TEXT},
    {F::IDC_CLEAN, CTL_NUMBER, "NON_INSURE", 4, 2, 1, "CleanValue", VAL_NUMBER, nullptr, DEC_AMOUNT},
    {F::IDC_AMOUNT, CTL_NUMBER, "SUM_AMOUNT2", 5, 0, 1, "Amount", VAL_NUMBER, nullptr, DEC_AMOUNT},
    {F::IDC_MAX, CTL_NUMBER, "MAXSUM_AMOUNT2", 5, 2, 1, "MaxAmount", VAL_NUMBER, nullptr, DEC_AMOUNT},
};
// Links line columns to grid columns by the COL_ enum. RowOrder is not listed; it has a shadow
// column of its own.
const ZQGridColumn kLinesDef[] = {
    {"RefDocNo", F::COL_DOCNO, false},
    {"StartDate", F::COL_START, false, GV_DATE},
    {"Expire_Date", F::COL_EXPIRE, false, GV_DATE},
    {"MyDescription", F::COL_REMARK, false},
    {"Amount", F::COL_AMOUNT, false, GV_NUMBER},
    {"InsureType", F::COL_INSURE, false, GV_CODE},
};
// Names the head and line tables with the controls and the GROUPCODE column that go with them.
// COL_DOCNO is the column a line needs in order to be kept.
const ZQLinesMaster kMaster{"ZQArCreditGroup", "ZQArCreditGrpDe", F::IDC_CODE, 1414, F::IDC_GRID, "GROUPCODE", F::COL_DOCNO, false};
} // namespace

CArFrmCreditGroup::CArFrmCreditGroup() : CZQLinesMasterView(IDD, kMaster, kCreditGroupFields, kLinesDef)
{
    setWindowTitle(ZQApp().GetMenuRes(QStringLiteral("50100")));
    SetConfigKey(QStringLiteral("ArCreditGroupConfig"));
    SetHelpKey(QStringLiteral("ApCreditGroup_HELP"));
    SetUserAuthorization(kCommand);
    CBInputListWnd* grid = Grid();
    // Both date columns follow the application's calendar setting.
    const int date = ZQApp().IsChristianYear ? GRID_DATE_CHRISTIAN : GRID_DATE;
    grid->SetLineColor(0xFFECEC);
    grid->InsertColumn(COL_DOCNO, ZQRes(QStringLiteral("DocNo")), 90, GRID_TEXT);
    grid->InsertColumn(COL_START, ZQRes(QStringLiteral("DATESTART")), 90, date);
    grid->InsertColumn(COL_EXPIRE, ZQRes(QStringLiteral("EXPIREDATE")), 90, date);
    grid->InsertColumn(COL_REMARK, ZQRes(QStringLiteral("REMARK")), 190, GRID_TEXT);
    grid->InsertColumn(COL_AMOUNT, ZQRes(QStringLiteral("SUM_TOTAL")), 90, GRID_NUMBER, QString(), ZQApp().AmountPoint);
    grid->InsertColumn(COL_INSURE, ZQRes(QStringLiteral("INSURE")), 70, GRID_LIST);
    // The two arguments are the translated headings; the field names Code and Name stay fixed
    // because they must match the query below.
    grid->AddComboData(COL_INSURE, QStringLiteral("%1,Code,50^%2,Name,150").arg(ZQRes(QStringLiteral("CODE")), ZQRes(QStringLiteral("Name"))));
    grid->AddComboData(COL_INSURE, QStringLiteral("SELECT Code,Name FROM ZQInsureType"));
    grid->AddComboData(COL_INSURE, QStringLiteral("Code"));
    grid->InsertShadowColumn(0, QStringLiteral("RowOrder"));
    // Edits, commits, total requests and row changes all lead to a full recount, so a removed row
    // drops out of the amount as well.
    connect(grid, &CBInputListWnd::notify, this, [this](int code, int, int) {
        if (code == GN_CELL_CHANGED || code == GN_CELL_COMMITTED || code == GN_TOTALS || code == GN_ROWS_CHANGED)
            RecountTotals();
    });
    // Leaving these fields recounts the maximum alone, so an amount typed by hand stands until the
    // next grid change sums the rows again.
    for (int id : {int(IDC_CLEAN), int(IDC_AMOUNT)})
        ZQField(*this, id)->SetNotifyHandler([this](CBMergeEdit*, int code) {
            if (code == FN_KILLFOCUS)
                RecountMaximum();
            return false;
        });
    // Returning true marks the lookup as handled here, even when the user picks nothing; other
    // notifications are passed on with false.
    ZQField(*this, IDC_LIMITCODE)->SetNotifyHandler([this](CBMergeEdit*, int code) {
        if (code != FN_LOOKUP)
            return false;
        browseMethod();
        return true;
    });
}

// Adds cleanPercent percent to the amount: 1000 with 10 gives 1000 + 10 * 1000 * 0.01 = 1100. A
// percentage of zero or below leaves the amount unchanged.
double CArFrmCreditGroup::MaximumOf(double amount, double cleanPercent)
{
    return cleanPercent > 0 ? amount + cleanPercent * amount * 0.01 : amount;
}

void CArFrmCreditGroup::RecountTotals()
{
    const int dec = ZQApp().AmountPoint;
    double total = 0;
    // A row without its guarantee document is not kept, and counts in no total.
    for (int r = 0; r < Grid()->GetRecordCount(); ++r)
        if (!Grid()->GetData(COL_DOCNO, r).trimmed().isEmpty())
            total += MoneyValue(Grid()->GetData(COL_AMOUNT, r), dec);
    // Rows of 100 and 250.50 with documents and one of 40 without give 350.50. The field must be
    // set before RecountMaximum, which reads the amount from it and not from the grid.
    ZQField(*this, IDC_AMOUNT)->SetData(ZQRound(total, dec));
    RecountMaximum();
}

void CArFrmCreditGroup::RecountMaximum()
{
    // Both figures come from the fields, so a typed amount counts just like a summed one. The
    // result is rounded to the application's amount decimals.
    const double amount = ZQFieldNumber(*this, IDC_AMOUNT), clean = ZQFieldNumber(*this, IDC_CLEAN);
    ZQField(*this, IDC_MAX)->SetData(ZQRound(MaximumOf(amount, clean), ZQApp().AmountPoint));
}

// Lets the user pick a row of ZQCreditLimit and puts its code into the method field. Returns false
// and leaves the field alone when nothing is picked.
bool CArFrmCreditGroup::browseMethod()
{
    CQRowset rs(DataSource());
    if (!ZQPickFromTable(this, rs, QStringLiteral("ZQCreditLimit"), "FIND_SUBLIST",
                         {{"Code", "CODE", 100},
                          {"Name", "LIST_DETAIL", 150},
                          {"CreditCheck", "Chk_Credit_Limit", 100},
                          {"ChqReturnCheck", "Chk_CHQ_RET", 100},
                          {"OverDueCheck", "Chk_OVER_DUE_DATE", 100},
                          {"ExpireDay", "Chk_EXPIRE_DAY", 100},
                          {"OverDay", "Chk_OVER_DAY", 100},
                          {"CreditExpireCheck", "Chk_EXPIRE_DATE", 100}}))
        return false;
    // The picker leaves its choice in rs, so the code is read from there after it returns.
    ZQField(*this, IDC_LIMITCODE)->SetData(rs.GetFieldValue(QStringLiteral("Code")).trimmed());
    return true;
}

