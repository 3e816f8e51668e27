/*
 * Replaces one master code with another in every table and column of an editable list, inside a
 * single transaction. A kind from 0 to 3 selects the list file, the master table, the built-in
 * default list and the history key, so these lookups must keep the same order. The constructor
 * writes list files that don't exist yet, OnInitDialog loads the chosen one into the grid, and
 * Process reads the pairs back from the grid, checks them and runs one UPDATE for each.
 * OnInitDialog reads the kind and the old code, so both must be set before it runs.
 */
#include "CDlgChangeMasterCode.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBStatusbarProgress.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQItemDialogHelpers.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextStream>
#include <QVBoxLayout>

namespace {
// Builds lines in the same "table,column" form that ReadDefinition splits: the column ArCode with
// the table ZQQuotation gives "ZQQuotation,ArCode".
QStringList withColumn(const QString& column, std::initializer_list<const char*> tables)
{
    QStringList out;
    for (const char* t : tables)
        out << QString::fromLatin1(t) + QLatin1Char(',') + column;
    return out;
}
} // namespace

// A kind outside 0 to 3 is clamped to the nearest end, so 7 yields the GL file rather than an
// index past the array.
QString CDlgChangeMasterCode::DefinitionFileName(int kind)
{
    static const char* const names[] = {"ArChangedefine.cfg", "ApChangedefine.cfg", "ItemChangedefine.cfg",
                                        "GLChangedefine.cfg"};
    return QString::fromLatin1(names[std::clamp(kind, 0, 3)]);
}

// Names the table whose Code column Process searches to see whether the new code is already in
// use.
QString CDlgChangeMasterCode::MasterTable(int kind)
{
    static const char* const t[] = {"ZQAr", "ZQAp", "ZQItem", "ZQGLFormat"};
    return QString::fromLatin1(t[std::clamp(kind, 0, 3)]);
}

// The key stored with the old and new code in ZQHistoryMaster, which tells the four kinds of
// change apart there.
QString CDlgChangeMasterCode::TransKey(int kind)
{
    static const char* const k[] = {"ArTransConfig", "ApTransConfig", "ItemTransConfig", "GLPostFormatConfig"};
    return QString::fromLatin1(k[std::clamp(kind, 0, 3)]);
}

// Only seeds a definition file that doesn't exist yet. A table added here doesn't reach an
// installation that already has its file; that file has to be edited as well.
QStringList CDlgChangeMasterCode::DefaultDefinition(int kind)
{
    QStringList l;
    switch (kind) {
    case 0:
        // The master record is a pair like any other (ZQAR,Code), so it is renamed by the same
        // loop and in the same transaction as the rows that refer to it.
        l << QStringLiteral("ZQContactList,ParentCode") << QStringLiteral("ZQARDebtTable,ArCode")
          << QStringLiteral("ZQAR,Code");
        l << withColumn(QStringLiteral("ArCode"),
                        {"ZQARPeriodState", "ZQARINVBALANCE", "ZQAROtherDebt", "ZQARINVOICE", "ZQARINVOICESUB",
                         "ZQItemRenovate", "ZQDeliveryAddr", "ZQRecMoney", "ZQInvCreditNote", "ZQCreditNote",
                         "ZQCreditNoteSub", "ZQInvDebitNote1", "ZQDebitNote1", "ZQDebitNoteSub1", "ZQSaleOrder",
                         "ZQSaleOrderSub", "ZQStkReserve", "ZQStkReserveSub", "ZQQuotation", "ZQARDeposit", "ZQPaybill",
                         "ZQPaybillSub", "ZQReceipt1", "ZQReceiptSub1", "ZQReceipt2", "ZQReceiptSub2", "ZQChqIn",
                         "ZQCreditCard", "ZQOtherIncome", "ZQARWTaxList", "ZQPosHoldingBill", "ZQMemberReward",
                         "ZQMmbRewardSub", "ZQOutputTax"});
        break;
    case 1:
        l << QStringLiteral("ZQContactList,ParentCode") << QStringLiteral("ZQSUPPLIERPROMO,ApCode")
          << QStringLiteral("ZQItemSupplier,ApCode") << QStringLiteral("ZQAPDebtTable,ApCode") << QStringLiteral("ZQAP,Code");
        l << withColumn(QStringLiteral("ApCode"),
                        {"ZQPayMoney", "ZQAPPeriodState", "ZQAPINVBALANCE", "ZQAPOtherDebt", "ZQGoodsRecCheck",
                         "ZQGoodsRecChkSub", "ZQAPINVOICE", "ZQAPINVOICESUB", "ZQInvStkRefund", "ZQStkRefundSub",
                         "ZQInvDebitNote2", "ZQDebitNote2", "ZQDebitNoteSub2", "ZQPurchaseOrder", "ZQPurchaseOrderSub",
                         "ZQAPDeposit", "ZQStatement", "ZQStatementSub", "ZQPayment", "ZQPaymentSub", "ZQChqOut",
                         "ZQChqOut", "ZQOtherExpense", "ZQInputTax", "ZQAPWTaxList"});
        break;
    // Some tables hold item codes in two columns, such as ParentCode and ItemCode in
    // ZQITEMComponents. Each column needs its own line, because one pair becomes one UPDATE of one
    // column.
    case 2: {
        const QString ic = QStringLiteral("ItemCode");
        auto add = [&](const char* t, const QString& c) { l << QString::fromLatin1(t) + QLatin1Char(',') + c; };
        for (const char* t : {"ZQByPriceCondSub", "ZQARINVOICESUB", "ZQITEMSUBSTITUTE"})
            add(t, ic);
        add("ZQITEMSUBSTITUTE", QStringLiteral("SUBSTITUTECode"));
        add("ZQSTKInspectSub", ic);
        add("ZQSTKAdjustSub", ic);
        add("ZQITEMComponents", QStringLiteral("ParentCode"));
        for (const char* t : {"ZQITEMComponents", "ZQStkPeriodBal", "ZQStkWHPeriodBal", "ZQITEMBILLDESC", "ZQSUPPLIERPROMO"})
            add(t, ic);
        add("ZQSUPPLIERPROMO", QStringLiteral("ItemPromo"));
        add("ZQItemRenovate", ic);
        add("ZQITEM", QStringLiteral("Code"));
        for (const char* t :
             {"ZQFormula", "ZQFormulaSub", "ZQItemSupplier", "ZQStkWarehouse", "ZQLotOut", "ZQLotMaster", "ZQStkIssueSub",
              "ZQStkIssueSub2", "ZQStkIssRetSub", "ZQStkBalanceSub", "ZQFinishGoodsSub", "ZQStkTransfSub", "ZQStkTransfSub2",
              "ZQBarCodeMaster", "ZQStkPacking", "ZQPromoPrice", "ZQPriceList", "ZQSerialTrans", "ZQSerialMaster",
              "ZQCreditNoteSub", "ZQDebitNoteSub1", "ZQSaleOrderSub", "ZQStkReserveSub", "ZQQuotationSub",
              "ZQGoodsRecChkSub", "ZQWeightCostSub", "ZQDebitNoteSub2", "ZQPurchaseOrderSub", "ZQStkRequestSub",
              "ZQReqConfirmSub", "ZQEnquirePriceSub", "ZQPosHoldingBillSUB", "ZQIRSUB", "ZQAPINVOICESUB", "ZQSTKTRANSFSUB3"})
            add(t, ic);
        add("ZQItemMatch", QStringLiteral("MasterCode"));
        add("ZQItemMatch", QStringLiteral("MatchCode"));
        break;
    }
    default:
        l << withColumn(QStringLiteral("GLBookCode"),
                        {"ZQBankTransfer", "ZQBankIncome", "ZQBankExpense", "ZQCashBankOut", "ZQCashBankIn"});
        l << withColumn(QStringLiteral("GLFormat"),
                        {"ZQPayment2", "ZQReceipt3", "ZQSTKAdjust", "ZQFinishGoods", "ZQStkIssueRet", "ZQStkIssue",
                         "ZQChqInSale", "ZQAPDeposit", "ZQReturnDepSpecial", "ZQAPInvoice", "ZQStkRefund", "ZQDebitNote2",
                         "ZQARDeposit", "ZQARDepositSpecial", "ZQARInvoice", "ZQCreditNote", "ZQDebitNote1", "ZQPayment",
                         "ZQReceipt1", "ZQChqInPass", "ZQChqInReturn", "ZQChqInCancel", "ZQChqInDeposit2", "ZQChqOutPass",
                         "ZQChqOutCancel", "ZQCreditPass", "ZQCreditCancel"});
        break;
    }
    return l;
}

// A file beside the program takes precedence over one in the data folder. When neither exists the
// data folder path is returned, which is where EnsureDefinitionFiles then creates it.
QString CDlgChangeMasterCode::DefinitionFilePath(int kind)
{
    const QString name = DefinitionFileName(kind);
    const QString beside = QDir(ZQApp().GetExeFolder()).filePath(name);
    if (QFileInfo::exists(beside))
        return beside;
    return QDir(ZQApp().GetDataFolder()).filePath(name);
}

void CDlgChangeMasterCode::EnsureDefinitionFiles()
{
    for (int kind = 0; kind < 4; ++kind) {
        const QString path = DefinitionFilePath(kind);
        // An existing file is left untouched, so changes made to it by hand survive.
        if (QFileInfo::exists(path))
            continue;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        // A file that can't be created is skipped without a message here; OnInitDialog warns when
        // it fails to read the one it needs.
        if (!f.open(QIODevice::WriteOnly))
            continue;
        QTextStream out(&f);
        // The file is opened without text mode, so the line ends are written out in full. Names go
        // out in upper case, which is why Process compares table names without regard to case.
        for (const QString& line : DefaultDefinition(kind))
            out << line.toUpper() << "\r\n";
    }
}

// Returns false only when the file can't be opened. An empty file, or one holding nothing but #
// lines, succeeds with no pairs, and Process then refuses to run.
bool CDlgChangeMasterCode::ReadDefinition(const QString& path, std::vector<std::pair<QString, QString>>& out)
{
    out.clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&f);
    while (!in.atEnd()) {
        // The cut to 255 characters comes before the trim, so leading blanks count towards the
        // limit.
        const QString line = in.readLine().left(255).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList parts = line.split(QLatin1Char(','));
        // A line without a column names nothing to change.
        if (parts.size() < 2)
            continue;
        // Fields after the second are ignored. Blanks around the comma stay in the pair and are
        // trimmed when Process reads the grid.
        out.emplace_back(parts.at(0), parts.at(1));
    }
    return true;
}

CDlgChangeMasterCode::CDlgChangeMasterCode(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    SetCaptionText(ZQRes("PROCESS_TABLE_AR"));
    resize(520, 480);
    auto* top = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    top->addLayout(form);
    m_OldCodeEdit = RegisterControlT(2011, new CBMergeEdit(this, 2011));
    m_NewCodeEdit = RegisterControlT(2012, new CBMergeEdit(this, 2012));
    form->addRow(ZQRes(QStringLiteral("FROM_CODE")), m_OldCodeEdit);
    form->addRow(ZQRes(QStringLiteral("CHANGE_TO")), m_NewCodeEdit);
    top->addWidget(new QLabel(ZQRes(QStringLiteral("TABLE_TO_UPDATE")), this));
    m_Grid = RegisterControlT(222, new CBInputListWnd(this, 222));
    top->addWidget(m_Grid, 1);
    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    buttons->addStretch();
    connect(ZQAddButton(this, this, buttons, 2013, QStringLiteral("PROCESS")), &QPushButton::clicked, this,
            [this] { Process(); });
    // Has to happen before OnInitDialog reads the definition, so that a first run finds a file.
    EnsureDefinitionFiles();
}

bool CDlgChangeMasterCode::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    if (m_Module == QLatin1String("Ar"))
        setWindowTitle(ZQRes("PROCESS_TABLE_AR"));
    else if (m_Module == QLatin1String("Ap"))
        setWindowTitle(ZQRes("PROCESS_TABLE_AP"));
    else if (m_Module == QLatin1String("IC"))
        setWindowTitle(ZQRes("PROCESS_TABLE_GOODS"));
    else if (m_Module == QLatin1String("GLFormat"))
        setWindowTitle(ZQRes("PROCESS_TABLE_GL"));
    // A command set beforehand is kept; zero means derive it from the kind: 2014 for kinds 0 and
    // 1, 2030 for kind 2, 1055 for the rest. Process checks the user's IsMake right against it.
    if (m_RightCommand == 0)
        m_RightCommand = m_Kind <= 1 ? 2014 : (m_Kind == 2 ? 2030 : 1055);
    // Both columns are locked and rows can be neither deleted nor appended by the user, so the
    // list that runs is the one in the file.
    m_Grid->InsertColumn(0, ZQRes(QStringLiteral("TABLE")), 250, GRID_TEXT_LOCKED);
    m_Grid->InsertColumn(1, ZQRes(QStringLiteral("FIELD")), 150, GRID_TEXT_LOCKED);
    m_Grid->SetDeleteSelectRow(0);
    m_Grid->SetAllowRowDelete(false);
    m_Grid->ModifyStyle(0, GRID_NO_APPEND);
    m_Grid->SetLineColor(0xF2F2E6);
    const QString path = DefinitionFilePath(m_Kind);
    if (!ReadDefinition(path, m_pairs))
        AfxMessageBox(ZQRes(QStringLiteral("READ_FILE_ERROR")) + QFileInfo(path).absoluteFilePath(), MB_ICONWARNING);
    for (const auto& [table, column] : m_pairs) {
        const int row = m_Grid->GetRecordCount();
        m_Grid->SetData(table, 0, row);
        m_Grid->SetData(column, 1, row);
        m_Grid->AppendRow();
    }
    m_OldCodeEdit->SetData(m_OldCode);
    // Process takes the old code from this field, so it is locked to the value handed in.
    m_OldCodeEdit->setEnabled(false);
    m_NewCodeEdit->setFocus();
    return true;
}

void CDlgChangeMasterCode::Process()
{
    CQDataSource& ds = ZQApp().CompanyDataSource();
    if (!ZQApp().IsMenuEnable(m_RightCommand, QStringLiteral("IsMake"))) {
        AfxMessageBox(ZQRes(QStringLiteral("COMMAND_NO_RIGHT")), MB_ICONWARNING);
        return;
    }
    const QString newCode = m_NewCodeEdit->GetData().trimmed();
    const QString oldCode = m_OldCodeEdit->GetData().trimmed();
    {
        TRACEERR_OFF;
        CQRowset rs(ds);
        // The new code must not exist in the master table, otherwise two records would be merged
        // under one code. Entering the unchanged code of an existing record is refused by the same
        // test.
        const bool taken = rs.Open(QStringLiteral("SELECT Code FROM %1 WHERE Code = ?").arg(MasterTable(m_Kind)), {newCode})
                           && !rs.IsEOF();
        TRACEERR_ON;
        if (taken) {
            AfxMessageBox(ZQRes(QStringLiteral("MSG_DATA_REPEATED")), MB_ICONWARNING);
            return;
        }
    }
    if (newCode.isEmpty()) {
        AfxMessageBox(ZQRes(QStringLiteral("CHANGECODE_NO_NEW_VALUE")), MB_ICONWARNING);
        m_NewCodeEdit->setFocus();
        return;
    }
    // Every table and column named must be in the database before anything runs.
    QStringList unknown;
    for (int r = 0; r < m_Grid->GetRecordCount(); ++r) {
        const QString table = m_Grid->GetData(0, r).trimmed(), column = m_Grid->GetData(1, r).trimmed();
        // Table and column names are put into the SQL text, since placeholders can carry only
        // values; hence they must be plain identifiers. Collecting all unknown pairs first lets
        // one message list them together.
        if (!ZQIsIdentifier(table) || !ZQIsIdentifier(column) || !ds.Dialect().TableExists(ds, table)
            || !ds.Dialect().ColumnExists(ds, table, column))
            unknown << table + QLatin1Char('.') + column;
    }
    if (m_Grid->GetRecordCount() == 0 || !unknown.isEmpty()) {
        AfxMessageBox(ZQRes(QStringLiteral("CHANGECODE_FAIL")) +
                          (unknown.isEmpty() ? QString() : QStringLiteral("\n") + unknown.join(QStringLiteral(", "))),
                      MB_ICONWARNING);
        return;
    }
    if (AfxMessageBox(ZQRes(QStringLiteral("UPDATE_DATA")), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;

    // All updates and the history row share this transaction, so a failure part way doesn't leave
    // some tables on the new code and others on the old.
    CQTransaction tr(ds);
    bool ok = tr.StartTransaction(256) != 0;
    {
        const int rows = m_Grid->GetRecordCount();
        CBStatusbarProgress bar(QStringLiteral("Load Res"), 40, rows, 0, 0);
        bar.SetText(QStringLiteral("%d%% Complete"));
        for (int r = 0; ok && r < rows; ++r) {
            const QString table = m_Grid->GetData(0, r).trimmed(), column = m_Grid->GetData(1, r).trimmed();
            // The pair ZQQUOTATION,ARCODE becomes UPDATE ZQQUOTATION SET ARCODE = ? WHERE ARCODE =
            // ?, with the new code bound first and the old one second.
            QString sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(table, column);
            // Customers and suppliers share the contact table, and a customer may have the same
            // code as a supplier. The MyType condition keeps a change of one from taking over the
            // other's contacts.
            if (table.compare(QLatin1String("ZQContactList"), Qt::CaseInsensitive) == 0
                && column.compare(QLatin1String("ParentCode"), Qt::CaseInsensitive) == 0 && m_Kind <= 1)
                sql += m_Kind == 0 ? QStringLiteral(" AND MyType = 0") : QStringLiteral(" AND MyType = 1");
            // Zero rows changed counts as success, as many tables may hold nothing for this code;
            // a negative result ends the loop.
            ok = tr.Execute(sql, {newCode, oldCode}) >= 0;
            bar.StepIt();
        }
    }
    // The history row must be inserted exactly once, or the whole change is rolled back with it.
    if (ok && !oldCode.isEmpty())
        ok = tr.Execute(QStringLiteral("INSERT INTO ZQHistoryMaster (OldCode, NewCode, TransKey, CreatorCode, "
                                       "CreateDateTime) VALUES (?, ?, ?, ?, ?)"),
                        {oldCode, newCode, TransKey(m_Kind), ZQApp().UserCode.left(10),
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"))})
             == 1;
    if (ok)
        ok = tr.Commit() != 0;
    else
        tr.Abort();
    if (!ok) {
        // Nothing of the change remains: the caller keeps its code.
        m_NewCode.clear();
        AfxMessageBox(ZQRes(QStringLiteral("CHANGECODE_FAIL")), MB_ICONWARNING);
        EndDialog(IDCANCEL);
        return;
    }
    // Set only after the commit succeeded, so a caller that gets IDOK can rely on the new code
    // being stored.
    m_NewCode = newCode;
    AfxMessageBox(ZQRes(QStringLiteral("PROCESS_COMPLETE_DOTS")), MB_ICONINFORMATION);
    EndDialog(IDOK);
}

ZQ_REGISTER_VIEW(CDlgChangeMasterCode);
