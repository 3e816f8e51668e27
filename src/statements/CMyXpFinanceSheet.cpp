#include "CMyXpFinanceSheet.h"

#include "CXpDlgTransDetail.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQFrameworkHelpers.h"
#include "ZQSheetEdit.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QDate>
#include <QKeyEvent>

ZQ_REGISTER_VIEW(CMyXpFinanceSheet);

namespace {
QString res(const char* key) { return ZQApp().GetMyRes(QLatin1String(key)); }

// The keywords a column-wide qualifier change may name.
const char* const kColumnKeywords[] = {"ALLOCATE", "BRANCH", "DEP", "JOB", "PART", "PROJ", "SIDE", "YEAR"};
} // namespace

CMyXpFinanceSheet::CMyXpFinanceSheet(QWidget* parent) : CXpFinanceSheet(parent)
{
    setObjectName(QStringLiteral("CMyXpFinanceSheet"));
    CQDataSource& ds = ZQApp().CompanyDataSource();
    auto engine = std::make_unique<ZQLedgerSheetEngine>(Sheet(), &ds);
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
    for (int c = 0; c < 3; ++c) {
        s.m_arColName << QStringLiteral("C%1").arg(c + 1);
        s.m_arColCaption << res(captions[c]);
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
    if (cell->m_strText.contains(QLatin1Char('='))) {
        ZQUi().MessageBox(this, res("SHOW_ERROR_MSG"), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    CXpDlgTransDetail dlg(ZQApp().CompanyDataSource(), m_ledger->BuildDetailSelect(*cell), this);
    ZQUi().DoModal(&dlg);
}

void CMyXpFinanceSheet::EditFormulaCell(_FS_FML_CELL_OBJECT* cell)
{
    QString formula = cell->m_strText;
    if (!ZQUi().GetText(this, ZQUiCaption(), res("FS_CELL_FORMULA"), formula, false))
        return;
    QString period = cell->m_strPeriod;
    if (!ZQUi().GetText(this, ZQUiCaption(), res("FS_CELL_PERIOD"), period, false))
        return;
    cell->m_strText = formula.trimmed();
    cell->m_strPeriod = period.trimmed();
    cell->m_strValue = cell->m_strText;
    update();
}

void CMyXpFinanceSheet::ChangeColumnPeriod(int column)
{
    QString period = QStringLiteral("PERIOD(NO,%1)").arg(m_ledger->m_nComputePeriod);
    if (!ZQUi().GetText(this, ZQUiCaption(), res("FS_COLUMN_PERIOD"), period, false))
        return;
    for (const auto& row : Sheet().m_lstRows)
        Sheet().SetCellPeriod(row.get(), column, period.trimmed());
    update();
}

void CMyXpFinanceSheet::ChangeColumnFormula(int column)
{
    QString qualifier;
    if (!ZQUi().GetText(this, ZQUiCaption(), res("FS_COLUMN_QUALIFIER"), qualifier, false))
        return;
    qualifier = qualifier.trimmed();
    for (const char* k : kColumnKeywords)
        if (qualifier.startsWith(QLatin1String(k) + QLatin1Char('('))) {
            ZQSheetEdit::ReplaceColumnCondition(Sheet(), column, QLatin1String(k), qualifier);
            update();
            return;
        }
}

void CMyXpFinanceSheet::SetColumnSumFormula(int column)
{
    QString formula;
    if (!ZQUi().GetText(this, ZQUiCaption(), res("FS_COLUMN_TEMPLATE"), formula, false) || formula.trimmed().isEmpty())
        return;
    ZQSheetEdit::FillColumnFromTemplate(Sheet(), column, formula.trimmed());
    update();
}

bool CMyXpFinanceSheet::OnSaveSheet()
{
    if (!FilePath().isEmpty())
        return SaveSheet(FilePath());
    return OnCommand(ID_SAVE_AS);
}

bool CMyXpFinanceSheet::OpenSheetFile()
{
    const QString path = ZQUi().GetOpenFileName(this, res("FS_CHOOSE_FILE"), ZQApp().GetFomFolder(),
                                                res("FS_FILE_FILTER") + QStringLiteral(" (*.wfs)"));
    return !path.isEmpty() && LoadSheet(path);
}

bool CMyXpFinanceSheet::LoadScriptSheet(const QString& path)
{
    NewStandardSheet();
    if (!ZQSheetEdit::LoadScript(Sheet(), path)) {
        ZQUi().MessageBox(this, res("FS_SCRIPT_ERROR"), ZQUiCaption(), MB_OK);
        return false;
    }
    Paginate();
    update();
    return true;
}

void CMyXpFinanceSheet::keyPressEvent(QKeyEvent* e)
{
    if (e->modifiers() & Qt::ControlModifier) {
        switch (e->key()) {
        case Qt::Key_S:
            OnSaveSheet();
            return;
        case Qt::Key_O:
            OpenSheetFile();
            return;
        case Qt::Key_N:
            NewStandardSheet();
            return;
        default:
            break;
        }
    }
    CXpFinanceSheet::keyPressEvent(e);
}
