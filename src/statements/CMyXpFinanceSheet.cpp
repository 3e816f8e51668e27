/*
 * Runs the statement window: gives the sheet view a ledger engine, starts or opens a sheet, and
 * carries out the window, record and key commands. The constructor hands the engine to the base
 * view and keeps a raw pointer to it for the period, the titles and the detail queries. OnNewSheet
 * picks the start and stores it in m_nOpenMode, which closeEvent reads later to decide whether to
 * ask about changes. Record commands are mapped to sheet ids and meet the menu ids in
 * OnViewCommand. The cell and column editors change the sheet once the user confirms, then
 * repaint.
 */
#include "CMyXpFinanceSheet.h"

#include "CBStatusbarProgress.h"
#include "CFinanceDlgCellFormat.h"
#include "CFinanceDlgNewSheet.h"
#include "CFinanceDlgSheetDesign.h"
#include "CXpDlgTransDetail.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemDialogHelpers.h"
#include "ZQSheetEdit.h"
#include "ZQStandardStatements.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QDate>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>

ZQ_REGISTER_VIEW(CMyXpFinanceSheet);

// The order of the steps matters: NewStandardSheet puts m_strCompanyName in the titles, and
// ExpandTitleText uses m_ledger unchecked, so both are filled before the first sheet is made.
CMyXpFinanceSheet::CMyXpFinanceSheet(QWidget* parent) : CXpFinanceSheet(parent)
{
    setObjectName(QStringLiteral("CMyXpFinanceSheet"));
    connect(this, &CXpFinanceSheet::commandStateChanged, this, [this] { NotifyRecordState(); });
    CQDataSource& ds = ZQApp().CompanyDataSource();
    auto engine = std::make_unique<ZQLedgerSheetEngine>(Sheet(), &ds);
    // Taken before the unique_ptr is moved into SetEngine below. From then on this class no longer
    // owns the engine, so m_ledger is valid only while the base view keeps that engine.
    m_ledger = engine.get();
    m_ledger->m_nMoneyDecimals = ZQApp().AmountPoint;
    {
        CQRowset rs(ds);
        TRACEERR_OFF;
        if (rs.Open(QStringLiteral("SELECT CompanyName FROM ZQConfigurations")) && !rs.IsEOF())
            m_strCompanyName = rs.GetFieldValue(1);
        TRACEERR_ON;
    }
    m_ledger->m_strCompanyName = m_strCompanyName;
    // The period of today.
    m_ledger->m_nComputePeriod = std::max(0, GetPeriod(QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"))));
    SetEngine(std::move(engine));
    NewStandardSheet();
}

void CMyXpFinanceSheet::NewStandardSheet()
{
    NewSheet();
    ZQSheetData& s = Sheet();
    const char* captions[] = {"FS_CAPTION_ITEM", "FS_CAPTION_PERIOD", "FS_CAPTION_TO_DATE"};
    const char* widths[] = {"60%", "20%", "20%"};
    // The five column lists run in parallel, so each pass adds one entry to all of them. The
    // result is C1 at 60% with alignment 0, then C2 and C3 at 20% with alignment 2.
    for (int c = 0; c < 3; ++c) {
        s.m_arColName << QStringLiteral("C%1").arg(c + 1);
        s.m_arColCaption << ZQRes(captions[c]);
        s.m_arColWidth << QLatin1String(widths[c]);
        s.m_arColAlign << (c ? 2u : 0u);
        s.m_arColPrint << 1;
    }
    s.m_arTitle << m_strCompanyName;
    Paginate();
    SetWindowTitleText();
}

void CMyXpFinanceSheet::ExpandTitleText(QString& title) { m_ledger->ExpandTitleText(title); }

void CMyXpFinanceSheet::ShowCellDetail(_FS_FML_CELL_OBJECT* cell)
{
    if (!cell || cell->m_strText.trimmed().isEmpty())
        return;
    // Text with an equals sign gets a message and no voucher query; an absent cell or blank text
    // has already returned without one.
    if (cell->m_strText.contains(QLatin1Char('='))) {
        ZQUi().MessageBox(this, ZQRes("SHOW_ERROR_MSG"), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    CXpDlgTransDetail dlg(ZQApp().CompanyDataSource(), m_ledger->BuildDetailSelect(*cell), this);
    ZQUi().DoModal(&dlg);
}

void CMyXpFinanceSheet::EditFormulaCell(_FS_FML_CELL_OBJECT* cell)
{
    CFinanceDlgCellFormat dlg(*cell, this);
    if (ZQUi().DoModal(&dlg) != IDOK)
        return;
    dlg.WriteTo(*cell);
    // The value takes the new text, so a result computed from the former formula does not stay in
    // the cell.
    cell->m_strValue = cell->m_strText;
    update();
}

void CMyXpFinanceSheet::ChangeColumnPeriod(int column)
{
    // The prompt starts from the engine's current period: with m_nComputePeriod 5 it offers
    // PERIOD(NO,5). The text confirmed goes to the column's cell in every row, trimmed.
    QString period = QStringLiteral("PERIOD(NO,%1)").arg(m_ledger->m_nComputePeriod);
    if (!ZQUi().GetText(this, ZQUiCaption(), ZQRes("FS_COLUMN_PERIOD"), period, false))
        return;
    for (const auto& row : Sheet().m_lstRows)
        Sheet().SetCellPeriod(row.get(), column, period.trimmed());
    update();
}

void CMyXpFinanceSheet::ChangeColumnFormula(int column)
{
    CFinanceDlgChangeColumnFormula dlg(&ZQApp().CompanyDataSource(), this);
    if (dlg.DoModal() != IDOK)
        return;
    // The qualifier is written whole (keyword and codes), as the dialog previews it.
    ZQSheetEdit::ReplaceColumnCondition(Sheet(), column, CFinanceDlgChangeColumnFormula::Keyword(dlg.m_nItem),
                                        dlg.m_strPreview);
    update();
}

void CMyXpFinanceSheet::SetColumnSumFormula(int column)
{
    CFinanceDlgFormulaFormat dlg(this);
    // A blank template counts as a cancel, so confirming an empty field does not overwrite the
    // column.
    if (dlg.DoModal() != IDOK || dlg.m_strTemplate.trimmed().isEmpty())
        return;
    ZQSheetEdit::FillColumnFromTemplate(Sheet(), column, dlg.m_strTemplate.trimmed());
    update();
}

bool CMyXpFinanceSheet::OnSaveSheet()
{
    // A sheet without a path goes through the base view's save-as command. Its result matters to
    // closeEvent, which keeps the window open when the save returns false.
    if (!FilePath().isEmpty())
        return SaveSheet(FilePath());
    return OnCommand(ID_SAVE_AS);
}

bool CMyXpFinanceSheet::OpenSheetFile()
{
    const QString path = ZQUi().GetOpenFileName(this, ZQRes("FS_CHOOSE_FILE"), ZQApp().GetFomFolder(),
                                                ZQRes("FS_FILE_FILTER") + QStringLiteral(" (*.wfs)"));
    return !path.isEmpty() && LoadSheet(path);
}

bool CMyXpFinanceSheet::LoadScriptSheet(const QString& path)
{
    // The reset comes before the read, so the former sheet is gone even when the script fails to
    // load.
    NewStandardSheet();
    if (!ZQSheetEdit::LoadScript(Sheet(), path)) {
        ZQUi().MessageBox(this, ZQRes("FS_SCRIPT_ERROR"), ZQUiCaption(), MB_OK);
        return false;
    }
    Paginate();
    update();
    return true;
}

namespace {
// The standard statement files of the cash-flow choices, in the configuration folder.
const char* const kStandardFiles[] = {"CashFlow.wfs",  "saleandmanage.wfs", "productcost.wfs",
                                      "salecost.wfs",  "balance.wfs",       "financecmp.wfs"};
// The period of a balance at the computed period's end.
constexpr char kBalanceToPeriodEnd[] = "PERIOD(NO,0:+0)";
} // namespace

int CMyXpFinanceSheet::CopyFileWithProgress(const QString& source, const QString& target)
{
    constexpr qint64 kBlock = 16000;
    const qint64 size = QFileInfo(source).size();
    // An empty source is refused here, before the target is opened with Truncate, so an existing
    // target keeps its content in that case.
    if (!QFileInfo::exists(source) || size <= 0)
        return -1;
    QFile in(source), out(target);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return -1;
    // At least 1, because the percentage below divides by it. A file of 40000 bytes gives 2 steps
    // but takes 3 reads, so the third would come to 150 and is held at 100.
    const int steps = int(std::max<qint64>(1, size / kBlock));
    CBStatusbarProgress bar(QStringLiteral("Load Res"), 40, steps);
    bar.SetText(QStringLiteral("%d%% Complete"));
    int done = 0;
    for (;;) {
        const QByteArray block = in.read(kBlock);
        if (out.write(block) != block.size())
            return -1;
        bar.SetPos(std::min(100, ++done * 100 / steps));
        // A block shorter than kBlock ends the copy. When the size is an exact multiple, such as
        // 32000, a third read returns an empty block, which writes 0 bytes and ends the loop here.
        if (block.size() < kBlock)
            break;
    }
    // Buffered bytes can still fail to reach the disk, so the flush decides the result; a failed
    // write in the loop gives -1 as well.
    return out.flush() ? 0 : -1;
}

bool CMyXpFinanceSheet::OnNewSheet()
{
    CFinanceDlgNewSheet dlg(ZQApp().GetFomFolder(), this);
    if (dlg.DoModal() != IDOK)
        return false;
    // Stored before the start is carried out, so closeEvent follows the new choice even if a later
    // dialog is cancelled.
    m_nOpenMode = dlg.m_nChoice;
    ZQSheetData& s = Sheet();
    switch (m_nOpenMode) {
    case OpenBalanceSheet: {
        NewSheet();
        s.ClearSheet();
        CFinanceDlgProperty props(s.m_arColWidth, s.m_arColCaption, s.m_arColAlign, s.m_arTitle, this);
        // Cancelling this second dialog only leaves the switch: the cleared sheet stays, the
        // method returns true and the window remains open. Only a cancelled first choice or an
        // unreadable script returns false.
        if (props.DoModal() != IDOK)
            break;
        SetWindowTitleText();
        ZQSheetEdit::NameColumnsInOrder(s);
        const QString script = QDir(ZQApp().GetConfigFolder()).filePath(QStringLiteral("FinanceScript1.txt"));
        // Install runs before LoadScript because the script is read from the configuration folder.
        // Its own result is not looked at; a file that cannot be read shows up in LoadScript.
        ZQStandardStatements::Install(ZQApp().GetConfigFolder(), QStringLiteral("FinanceScript1.txt"));
        if (!ZQSheetEdit::LoadScript(s, script)) {
            ZQUi().MessageBox(this, ZQRes(QStringLiteral("READ_SCRIPT_FILE_ERROR")), ZQUiCaption(), MB_OK);
            return false;
        }
        // A balance sheet's figures are balances: from the first period to
        // the end of the one computed, whichever the print dialog then picks.
        ZQSheetEdit::SetMissingPeriods(s, QString::fromLatin1(kBalanceToPeriodEnd));
        Paginate();
        break;
    }
    case OpenCashFlow: {
        CFinanceDlgCashFlowWizard flow(this);
        if (flow.DoModal() != IDOK)
            break;
        // The clamp keeps the index inside the six names: a choice of -1 takes CashFlow.wfs and 7
        // takes financecmp.wfs. The order of kStandardFiles must therefore match the wizard's
        // choices.
        const QString standard = QLatin1String(kStandardFiles[std::clamp(flow.m_nChoice, 0, 5)]);
        const QString source = QDir(ZQApp().GetConfigFolder()).filePath(standard);
        ZQStandardStatements::Install(ZQApp().GetConfigFolder(), standard);
        // The name the user types names a file of the form folder, nothing outside
        // it, and a sheet already there is replaced only when the user says so.
        const QString base = flow.m_strFileName.trimmed();
        if (base.contains(QLatin1Char('/')) || base.contains(QLatin1Char('\\')) || base.contains(QLatin1String(".."))) {
            ZQUi().MessageBox(this, ZQRes("FS_BAD_FILE_NAME"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
            break;
        }
        const QString target = QDir(ZQApp().GetFomFolder()).filePath(base + QStringLiteral(".wfs"));
        if (QFileInfo::exists(target)
            && ZQUi().MessageBox(this, ZQRes("FS_REPLACE_FILE"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) != IDYES)
            break;
        // A failed copy is not reported: the load shows what the target holds.
        CopyFileWithProgress(source, target);
        LoadSheet(target);
        return true;
    }
    case OpenEdit:
    case OpenPrintOnly:
        // With no file selected in the first dialog, the user is asked for one through the file
        // dialog.
        if (dlg.m_nSelected > 0)
            LoadSheet(QDir(ZQApp().GetFomFolder()).filePath(dlg.m_strSelected));
        else
            OpenSheetFile();
        break;
    default:
        // Every other choice is passed on by its number to the base view.
        SetUpSheet(m_nOpenMode);
        break;
    }
    SetWindowTitleText();
    update();
    return true;
}

bool CMyXpFinanceSheet::IsCommandEnabled(int id) const
{
    // Pages count from 1: of three pages, page 1 has no previous and page 3 no next. True for
    // another id means only that it is not blocked here, not that the id is known.
    switch (id) {
    case ID_PREV_PAGE:
        return CurrentPage() > 1;
    case ID_NEXT_PAGE:
        return CurrentPage() < PageCount();
    default:
        return true;
    }
}

namespace {
// The sheet's command of a record command; 0 when it has none.
int sheetCommand(ZQRecCmd cmd)
{
    // The one mapping that both the enabled test and the execution use, so the two agree on which
    // record commands exist. Zero can mean none because no sheet id is 0.
    switch (cmd) {
    case ZQRecCmd::New: return CMyXpFinanceSheet::ID_NEW_SHEET;
    case ZQRecCmd::Save: return CMyXpFinanceSheet::ID_SAVE_SHEET;
    case ZQRecCmd::Prev: return CMyXpFinanceSheet::ID_PREV_PAGE;
    case ZQRecCmd::Next: return CMyXpFinanceSheet::ID_NEXT_PAGE;
    case ZQRecCmd::Print: return CMyXpFinanceSheet::ID_PRINT_SHEET;
    case ZQRecCmd::Close: return CMyXpFinanceSheet::ID_CLOSE_WINDOW;
    default: return 0;
    }
}
} // namespace

bool CMyXpFinanceSheet::IsRecordCommandEnabled(ZQRecCmd cmd) const
{
    const int id = sheetCommand(cmd);
    return id != 0 && IsCommandEnabled(id);
}

bool CMyXpFinanceSheet::ExecuteRecordCommand(ZQRecCmd cmd)
{
    const int id = sheetCommand(cmd);
    if (id == 0)
        return false;
    // The result is dropped on purpose of the return value's meaning: true says the command
    // belongs to this window, even when the user cancelled it or no page was left.
    OnViewCommand(id);
    return true;
}

bool CMyXpFinanceSheet::HandlesViewCommand(quint32 id) const
{
    // Open and journal have no record command, so they are claimed here by id.
    return id == ID_OPEN_SHEET || id == ID_OPEN_JOURNAL || IsMenuCommand(int(id));
}

void CMyXpFinanceSheet::closeEvent(QCloseEvent* e)
{
    // A sheet opened only for printing closes without the question, whatever has changed in it.
    if (m_nOpenMode != OpenPrintOnly && IsChangedFromStored()) {
        const int answer = ZQUi().MessageBox(this, ZQRes(QStringLiteral("SAVE_CHANGES_QUESTION")), ZQUiCaption(),
                                             MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL || (answer == IDYES && !OnSaveSheet())) {
            e->ignore();
            return;
        }
    }
    CXpFinanceSheet::closeEvent(e);
}

void CMyXpFinanceSheet::CloseFrame()
{
    // The view may sit several parents below its child window, so the search climbs until it meets
    // one. Without a match the view closes itself.
    for (QWidget* up = parentWidget(); up; up = up->parentWidget())
        if (up->inherits("QMdiSubWindow")) {
            up->close();
            return;
        }
    close();
}

bool CMyXpFinanceSheet::OnViewCommand(int id)
{
    switch (id) {
    case ID_NEW_SHEET:
        // A cancelled choice closes the window.
        if (!OnNewSheet()) {
            CloseFrame();
            return false;
        }
        return true;
    case ID_SAVE_SHEET:
        return OnSaveSheet();
    case ID_OPEN_SHEET:
        return OpenSheetFile();
    case ID_PREV_PAGE:
    case ID_NEXT_PAGE:
        // Checked again here because keys and menus can call this without asking IsCommandEnabled
        // first.
        if (!IsCommandEnabled(id))
            return false;
        SetPage(CurrentPage() + (id == ID_NEXT_PAGE ? 1 : -1));
        return true;
    case ID_OPEN_JOURNAL:
        ZQSendMainCommand(ID_JOURNAL_FORM);
        update();
        return true;
    case ID_CLOSE_WINDOW:
        CloseFrame();
        return true;
    case ID_PRINT_SHEET:
        return OnCommand(ID_PRINT);
    default:
        return OnCommand(id);
    }
}

void CMyXpFinanceSheet::keyPressEvent(QKeyEvent* e)
{
    // Only the Control bit is tested, so Ctrl+Shift+S saves too. Keys not handled here go on to
    // the base view.
    if (e->modifiers() & Qt::ControlModifier) {
        switch (e->key()) {
        case Qt::Key_S:
            OnSaveSheet();
            return;
        case Qt::Key_O:
            OpenSheetFile();
            return;
        case Qt::Key_N:
            // A cancelled choice closes the window.
            OnViewCommand(ID_NEW_SHEET);
            return;
        default:
            break;
        }
    }
    CXpFinanceSheet::keyPressEvent(e);
}
