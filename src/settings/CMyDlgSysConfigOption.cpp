/*
 * Presents the company's on/off options as a checkable table, along with the opening cash balance,
 * the home currency and the form of negative amounts. The constructor builds the rows from kRows
 * and puts each database column name into a hidden cell; loading, saving and lookup all go by that
 * cell and not by row number. LoadOptions ticks the rows and then writes them to a text file,
 * while SaveOptions adds the values to the script being saved. The path of that file is shared by
 * all instances of the page.
 */
#include "CMyDlgSysConfigOption.h"

#include "CBMergeEdit.h"
#include "CMakeSQLScript.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQTexts.h"

#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>

namespace {

// Pairs a database column with the text key of its description. The position in the table decides
// the number a row shows, so an entry inserted in the middle renumbers those after it.
struct OptionRow {
    const char* column;
    const char* key;
};

// The switches of the company, in the order the list shows them.
const OptionRow kRows[] = {
    {"BillConfirm", "SYSTEM_TEST_DOC"}, {"LogBookUse", "LOG_BOOK"}, {"PrintSlip", "PRINT_SLIP"},
    {"PrintBill", "PRINT_BILL"}, {"CurrencySymbol", "SIGN_MONEY"}, {"MultiCurrency", "MULTI_CUR"},
    {"UseExpCost", "FUND_HIDE"}, {"DetailDiscount", "ITEM_DISC"}, {"BillDiscount", "DISC_TRAED"},
    {"DiscPromotion", "DISC_PROMOTION"}, {"PricePromotion", "PROMOTION_PRICE_NEW"}, {"ServiceItem", "SERVICE_ITEM"},
    {"IsExDescription", "EXPLAIN_SUB_GL"}, {"DepartSeparate", "FLOW_SEP_DEPART"}, {"ProjectSeparate", "FLOW_SEP_PROJECT"},
    {"AllocateSeparate", "FLOW_SEP_MANAGE"}, {"AutoPostGL", "AUTOPOSTGL"}, {"JobSeparate", "FLOW_SEP_JOB"},
    {"PartSeparate", "FLOW_SEP_PART"}, {"SideSeparate", "FLOW_SEP_SIDE"}, {"BranchSeparate", "FLOW_SEP_BRANCE"},
    {"SerialItem", "FLOW_SEP_SERIAL"}, {"OppositeUnit", "ITEM_OPPOSITEUNIT"}, {"ExceptTax", "EXCEPT_TAX"},
    {"ZeroTaxRate", "TAX_RATIO_ZERO"}, {"ExcessStatus", "OVER_BILL"}, {"OtherIncome", "PAY_INCOME_IN_BILL"},
    {"AutoBillDocGroup", "AUTO_GROUP_BILL"}, {"SODebtWarning", "CREDIT_LIMIT_WARN_1"},
    {"BillDebtWarning", "CREDIT_LIMIT_WARN_2"}, {"BillDetailDesc", "BILLDETAILDESC"},
    {"BuyItemSupplier", "BUYITEMSUPPLIER"}, {"PosRepSeparate", "POSREPSEP"}, {"PayBillDuplicate", "PAYBILLDUP"},
    {"IsEditItemName", "EDITITEMNAME"}, {"CreditLimitFlag", "CreditLimitFlag"}, {"IsJob", "ISJOB"},
    {"IsBoxDuplicate", "ISBOXDUP"}, {"IsPrintSumPage", "NOT_PRINT_SUMPAGE"}, {"IsPrintCancel", "PRINT_DOC_CANCEL"},
    {"IsReceiveMoney", "UES_FIX_USER"}, {"IsSetWorkDate", "NOTSET_WORKDATE"}, {"IsUserGroup", "USERITEM_USERGROUP"},
    {"IsCustGroup", "USERITEM_CUSTGROUP"}, {"IsItemRemainQty", "SHOW_REMAINSHELF"},
    {"IsShowSetDetail", "SHOW_ITEMSET_DETAIL"}, {"IsShowSetPrice", "SHOW_ITEMSET_PRICE"}, {"CostType", "USE_COST_SUMWH"},
    {"SaleBaseOnSO", "SALEBASEONSO"}, {"isprocessthread", "ENABLE_PROCESS_THREAD"},
    {"isreportthread", "ENABLE_REPORT_THREAD"}, {"IsSkipAddItemSuplier", "SKIP_ADDITEM_TOSUPPLIER"},
    {"IsCheckService", "ENABLE_CHECKZQSWINSERVICE"}, {"IsMethodCutPO", "CUT_PO_LINEPART"},
    {"IsNoStockReword", "NO_STOCK_REWORD"}, {"IsCreateGLTrans", "ENABLE_CREATEGLTRANS"},
    {"IsGetLastDiscount", "GETLASTDISCOUNT"}, {"IsDepositCash", "CONFIG_57"}, {"IsWarnDeposit", "WARN_DEPOSIT"},
    {"IsLotDuplicate", "SET_LOT_DUPLICATE"}, {"IsSumPo", "SET_SUM_PO"}, {"IsSmallChange", "USER_SMALL_CHANGE"},
    {"Promotionmode", "USE_EXTENTIONPROMOTION"}, {"IsReturnType", "CASE_RETURN_LAST_COST"},
    {"SOItemSetDetail", "SO_SHOW_ITEM_SET_DETAIL"}, {"SRItemSetDetail", "SR_SHOW_ITEM_SET_DETAIL"},
    {"BillItemSetDetail", "BILL_SHOW_ITEM_SET_DETAIL"}, {"TRReqItemSetDetail", "TRREQ_SHOW_ITEM_SET_DETAIL"},
    {"TRItemSetDetail", "TR_SHOW_ITEM_SET_DETAIL"}, {"IsShowPriceStkTR", "EDIT_PRICE_ON_TRANSFER_MODULE"},
    {"IsShowPricePR", "SHOW_PRICE_ON_PR"}, {"SelectPrintSerial", "SELECT_PRINT_SERIALNO"},
    // Switches of the program's own, after the list above so that its rows keep
    // their numbers: goods receipts and their purchase invoices kept apart and
    // the note lines that keeps open; the lot switches the stock forms read, last.
    {"IsReceiptInvoice", "SET_RECEIPT_INVOICE"}, {"IsReceiptLineUnlock", "SET_RECEIPT_LINE_UNLOCK"},
    {"IsLotTracking", "SET_LOT_TRACKING"}, {"IsLotNumberRequired", "SET_LOT_NUMBER_REQUIRED"},
};

// The stored values of the four negative-amount buttons (2 is not used).
const int kNegValues[] = {0, 1, 3, 4};

// Empty means the default file in the data folder. It is a single value for the whole process, not
// one for each dialog.
QString g_optionFile;

} // namespace

QString CMyDlgSysConfigOption::OptionFilePath()
{
    // Worked out anew on every call, so without an override the path follows a change of data
    // folder.
    return g_optionFile.isEmpty() ? QDir(ZQApp().GetDataFolder()).filePath(QStringLiteral("zqoption2.txt")) : g_optionFile;
}

void CMyDlgSysConfigOption::SetOptionFilePath(const QString& path) { g_optionFile = path; }

CMyDlgSysConfigOption::CMyDlgSysConfigOption(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    auto* lay = new QGridLayout(this);
    m_list = RegisterControlT(IDC_LIST, new QTableWidget(0, 3, this));
    lay->addWidget(m_list, 0, 0, 1, 4);
    m_list->setHorizontalHeaderLabels({QStringLiteral("S"), ZQRes(QStringLiteral("OPTION_DESCRIPTION")), ZQRes(QStringLiteral("FIELD"))});
    m_list->setColumnWidth(0, 25);
    m_list->setColumnWidth(1, 500);
    // Hidden from the user but essential: this cell names the column that LoadOptions reads and
    // SaveOptions writes for the row.
    m_list->setColumnHidden(2, true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Keeps the texts fixed; the ticks can still be changed because the first cell is
    // user-checkable.
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->verticalHeader()->hide();
    // The box-number check by a trial insert exists only on a file database
    // (1 is the file database; the server answers 3).
    const bool jet = DataSource().IsJetProvider() == 1;
    // n counts the rows really added, not the entries of kRows, so skipping one leaves no gap.
    // IsPrintSumPage, for example, is number 39 on a file database and 38 on a server, which makes
    // a fixed row number unreliable; RowOf finds the row by name.
    int n = 0;
    for (const OptionRow& r : kRows) {
        if (!jet && qstrcmp(r.column, "IsBoxDuplicate") == 0)
            continue;
        m_list->insertRow(n);
        auto* box = new QTableWidgetItem;
        box->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        box->setCheckState(Qt::Unchecked);
        m_list->setItem(n, 0, box);
        m_list->setItem(n, 1, new QTableWidgetItem(QStringLiteral("%1) ").arg(n + 1) + ZQRes(QString::fromLatin1(r.key))));
        m_list->setItem(n, 2, new QTableWidgetItem(QString::fromLatin1(r.column)));
        ++n;
    }

    lay->addWidget(new QLabel(ZQCaption(QStringLiteral("CASHBALANCE$ยอดเงินสดยกมา:")), this), 1, 0);
    auto* cash = RegisterControlT(IDC_CASHBALANCE, new CBMergeEdit(this, IDC_CASHBALANCE));
    // Shown with the same AmountPoint decimals that SaveOptions later uses for this value.
    cash->InitialNumber(0, ZQApp().AmountPoint, 1);
    lay->addWidget(cash, 1, 1);
    lay->addWidget(new QLabel(ZQCaption(QStringLiteral("HOMECODE$รหัสสกุลเงินหลัก:")), this), 2, 0);
    auto* home = RegisterControlT(IDC_HOMECODE, new CBMergeEdit(this, IDC_HOMECODE));
    home->InitialComboTable(0, &DataSource(), QStringLiteral("SELECT Code, Name FROM ZQCurrency ORDER BY Code"));
    lay->addWidget(home, 2, 1);

    auto* group = RegisterControlT(-1, new QGroupBox(QStringLiteral("AMOUNT_NEG$รูปแบบยอดติดลบ"), this));
    auto* gl = new QHBoxLayout(group);
    auto* buttons = new QButtonGroup(this);
    buttons->setExclusive(true);
    const char* const texts[] = {"AMOUNT_NEG1$-1,234.00", "AMOUNT_NEG2$(1,234.00)", "AMOUNT_NEG3$1,234.00-",
                                 "AMOUNT_NEG4$<1,234.00>"};
    for (int i = 0; i < 4; ++i) {
        // Button i has the id IDC_NEG1 + i, and its stored value is kNegValues[i]; the captions
        // and that array must keep the same order.
        auto* b = RegisterControlT(IDC_NEG1 + i, new QRadioButton(QString::fromUtf8(texts[i]), group));
        buttons->addButton(b, i);
        gl->addWidget(b);
    }
    lay->addWidget(group, 3, 0, 1, 4);
}

CBMergeEdit* CMyDlgSysConfigOption::CashBalance() const { return GetDlgItemT<CBMergeEdit>(IDC_CASHBALANCE); }
CBMergeEdit* CMyDlgSysConfigOption::HomeCurrency() const { return GetDlgItemT<CBMergeEdit>(IDC_HOMECODE); }

// Read from the table itself, so an option left out of the list on this kind of database is
// missing here too.
QStringList CMyDlgSysConfigOption::Columns() const
{
    QStringList out;
    for (int r = 0; r < m_list->rowCount(); ++r)
        out << m_list->item(r, 2)->text();
    return out;
}

// Gives -1 for a column not in the list, such as IsBoxDuplicate on a server. IsRowChecked,
// CheckRow and RowText accept -1, so the result can be passed on without a test.
int CMyDlgSysConfigOption::RowOf(const QString& column) const { return int(Columns().indexOf(column)); }

bool CMyDlgSysConfigOption::IsRowChecked(int row) const
{
    // A row outside the table counts as not ticked.
    return row >= 0 && row < m_list->rowCount() && m_list->item(row, 0)->checkState() == Qt::Checked;
}

void CMyDlgSysConfigOption::CheckRow(int row, bool checked)
{
    // The range test comes first because item() would give null for a row that doesn't exist.
    if (row >= 0 && row < m_list->rowCount())
        m_list->item(row, 0)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

QString CMyDlgSysConfigOption::RowText(int row) const
{
    // Includes the leading number, as in "3) " followed by the description; the option file gets
    // the same text.
    return row >= 0 && row < m_list->rowCount() ? m_list->item(row, 1)->text() : QString();
}

void CMyDlgSysConfigOption::LoadOptions(CQRowset& rs)
{
    // Just a stored 1 ticks a row. Every row is set, so ticks from an earlier load don't linger.
    for (int r = 0; r < m_list->rowCount(); ++r)
        CheckRow(r, rs.GetFieldValueInt(m_list->item(r, 2)->text()) == 1);
    // Comes after the loop since the file is written from the ticks. If the file can't be written,
    // loading goes on all the same.
    WriteOptionFile();
    CashBalance()->SetData(rs.GetFieldValueDouble(QStringLiteral("CASHBALANCE")));
    // The list is read again before the code is selected, so a currency added since the page was
    // built can be found.
    HomeCurrency()->ReloadList();
    HomeCurrency()->SetComboData(rs.GetFieldValue(QStringLiteral("HCurrencyCode")).trimmed());
    // The stored number isn't the button's position: a stored 3 is found at index 2 of kNegValues
    // and ticks the third button, and 4 ticks the fourth.
    const int neg = rs.GetFieldValueInt(QStringLiteral("isstockamounttype"));
    for (int i = 0; i < 4; ++i)
        CheckDlgButton(IDC_NEG1 + i, false);
    for (int i = 0; i < 4; ++i)
        if (kNegValues[i] == neg)
            CheckDlgButton(IDC_NEG1 + i, true);
}

// Replaces the whole file with one UTF-8 line per row, ending in CR LF. A ticked first row gives
// "Yes", tab, "=", tab, then "1) " and its description. Returns false if the file can't be opened
// or not all bytes are taken.
bool CMyDlgSysConfigOption::WriteOptionFile() const
{
    QFile f(OptionFilePath());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Collected in memory and written in one go, so a single comparison of sizes tells whether
    // everything was accepted.
    QByteArray out;
    for (int r = 0; r < m_list->rowCount(); ++r)
        out += (IsRowChecked(r) ? QByteArrayLiteral("Yes\t=\t") : QByteArrayLiteral("No\t=\t")) + RowText(r).toUtf8()
               + QByteArrayLiteral("\r\n");
    return f.write(out) == out.size();
}

void CMyDlgSysConfigOption::SaveOptions(CMakeSQLScript& script) const
{
    // Writes 0 for a cleared row, so turning an option off is saved as well. An option that has no
    // row in the list gets no value from here.
    for (int r = 0; r < m_list->rowCount(); ++r)
        script.AddFieldForSave(m_list->item(r, 2)->text(), IsRowChecked(r) ? 1 : 0);
    // These two aren't table rows and are added separately, under the same column names that
    // LoadOptions reads.
    script.AddFieldForSave(QStringLiteral("CASHBALANCE"), CashBalance()->GetDouble(), ZQApp().AmountPoint);
    script.AddFieldForSave(QStringLiteral("HCurrencyCode"), HomeCurrency()->GetComboData());
    // With no button chosen the stored form is left as it was.
    for (int i = 0; i < 4; ++i)
        if (IsDlgButtonChecked(IDC_NEG1 + i))
            script.AddFieldForSave(QStringLiteral("isstockamounttype"), kNegValues[i]);
}
