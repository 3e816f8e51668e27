// Printing through the Select Form dialog: a range of documents, or the
// document on screen split by the warehouses of its lines.

#include "ZQEntryFormView.h"

#include "CMyDlgSelectForm.h"
#include "CZQSWinApp.h"
#include "ZQDialect.h"
#include "ZQMoney.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <algorithm>

QString CMyEspeciallyFormView::printLineTable() const
{
    const QString table = m_document.lines.isEmpty() ? LineTable() : m_document.lines.first();
    return ZQIsIdentifier(table) ? table : QString();
}

QString CMyEspeciallyFormView::PrintWarehouse() const
{
    return m_printByWarehouse && m_printWarehouseIndex >= 0 && m_printWarehouseIndex < m_printWarehouses.size()
               ? m_printWarehouses.at(m_printWarehouseIndex)
               : QString();
}

bool CMyEspeciallyFormView::OpenPrintLines(CQRowset& rs, const QString& docNo)
{
    const QString table = printLineTable();
    if (table.isEmpty())
        return false;
    rs.SetDataSource(&DataSource());
    const bool state = DataSource().Dialect().ColumnExists(DataSource(), table, QStringLiteral("TransState"));
    QString sql = QStringLiteral("SELECT * FROM %1 WHERE DocNo = ?").arg(table);
    QVariantList params{docNo};
    if (state)
        sql += QStringLiteral(" AND TransState = 0");
    if (m_printByWarehouse) {
        sql += QStringLiteral(" AND WHCode = ?");
        params << PrintWarehouse();
    }
    return rs.Open(sql + QStringLiteral(" ORDER BY LineNumber"), params);
}

bool CMyEspeciallyFormView::PrintWTaxVariable(QString& variable)
{
    const ZQDocumentDecl& d = m_document;
    const bool payable = d.apWTaxFrom >= 0;
    if (!d.IsDeclared() || (!payable && d.arWTaxFrom < 0))
        return false;
    CQRowset& printed = PrintRowset();
    const int digits = ZQApp().AmountPoint;
    const double wtax = printed.FieldIndex(QStringLiteral("SumOfWTax")) > 0 ? printed.GetFieldValueDouble(QStringLiteral("SumOfWTax"), digits) : 0.0;
    if (variable == QLatin1String("WTAX_AMOUNT_WORD")) {
        variable = XMoneyWord(wtax, 1);
        return true;
    }
    if (variable == QLatin1String("WTAX_AMOUNT_WORD_ENG")) {
        variable = ZQApp().GetEngWord_Currency(XMoneyEngWord(wtax, 0), printed.GetFieldValue("CurrencyCode"));
        return true;
    }
    const bool base = variable == QLatin1String("BASE_WTAX");
    if (!base && variable != QLatin1String("WTAX_BOOKNO") && variable != QLatin1String("WTAX_PAYDATE"))
        return false;
    const QString docNo = printed.GetFieldValue(d.number.isEmpty() ? KeyField() : d.number);
    CQRowset rs(DataSource());
    const QString where = QStringLiteral(" FROM %1 WHERE SaveFrom = ? AND DocNo = ?")
                              .arg(payable ? QStringLiteral("ZQAPWTaxList") : QStringLiteral("ZQARWTaxList"));
    const QVariantList params{payable ? d.apWTaxFrom : d.arWTaxFrom, docNo};
    if (!rs.Open(base ? QStringLiteral("SELECT COALESCE(SUM(BaseOfTax), 0)") + where
                      : QStringLiteral("SELECT BookNo, PayDate") + where + QStringLiteral(" ORDER BY LineNumber"),
                 params)
        || rs.IsEOF())
        variable = base ? MoneyType(0, digits) : QString();
    else
        variable = base ? MoneyType(rs.GetFieldValueDouble(1), digits) : rs.GetFieldValue(variable == QLatin1String("WTAX_BOOKNO") ? 1 : 2);
    return true;
}

int CMyEspeciallyFormView::GetFormData(QString& variable, int)
{
    if (PrintWTaxVariable(variable))
        return 1;
    if (!m_printByWarehouse || PrintWarehouse().isEmpty())
        return 0;
    if (variable == QLatin1String("WHCODE"))
        variable = PrintWarehouse();
    else if (variable == QLatin1String("WHNAME"))
        variable = OLEDBGetMasterName(QStringLiteral("ZQWarehouse"), PrintWarehouse());
    else
        return 0;
    return 1;
}

int CMyEspeciallyFormView::OpenFormRowset(const QString& keyField, const QString& first, const QString& last)
{
    const int n = CMyBaseDBFormView::OpenFormRowset(keyField, first, last);
    if (!m_printByWarehouse || n <= 0)
        return n;
    // The document once for each warehouse it prints for: each printed
    // document moves to the same header row and to the next warehouse.
    const QString key = PrintKeys().first();
    const int count = m_printWarehouseOnly >= 0 ? 1 : int(m_printWarehouses.size());
    PrintKeys() = QStringList(count, key);
    return count;
}

int CMyEspeciallyFormView::ReOpenMainTable(int index)
{
    if (m_printByWarehouse)
        m_printWarehouseIndex = m_printWarehouseOnly >= 0 ? m_printWarehouseOnly : index;
    return CMyBaseDBFormView::ReOpenMainTable(index);
}

int CMyEspeciallyFormView::PrintBySelectForm(int showSerialOption)
{
    QString keyField, docNo;
    if (!GetPrepareFormData(keyField, docNo))
        return 0;
    const QList<QPair<QString, QString>> choices = PrintFormChoices();
    if (choices.isEmpty()) {
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("PRINT_NO_FORM")), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    QStringList names;
    for (const auto& c : choices)
        names << c.first;
    CMyDlgSelectForm dlg(this);
    dlg.FormNames = &names;
    dlg.FirstDocNo = dlg.LastDocNo = docNo;
    dlg.ShowSerialOption = showSerialOption;
    const int result = dlg.DoModal();
    if (result != CMyDlgSelectForm::ID_PRINT && result != CMyDlgSelectForm::ID_PREVIEW
        && result != CMyDlgSelectForm::ID_PDF)
        return 0;
    const ZQPrintTarget target = CMyDlgSelectForm::TargetOf(result);
    QString file;
    for (const auto& c : choices)
        if (c.first == dlg.FormName) {
            file = c.second;
            break;
        }
    SetPrintSerial(dlg.PrintSerial != 0);

    QStringList printed;
    auto run = [&](const QString& first, const QString& last) {
        for (const QString& key : PrintDocuments(ZQPrintKind::Document, file, first, last, target))
            if (!printed.contains(key))
                printed << key;
    };
    m_printWarehouses.clear();
    m_printWarehouseIndex = m_printWarehouseOnly = -1;
    BeginPrintLimit(target);
    const QString lines = printLineTable();
    if (dlg.SplitByWarehouse && !lines.isEmpty()) {
        // Only the document on screen; the range of the dialog is not used.
        CQRowset wh(DataSource());
        if (wh.Open(QStringLiteral("SELECT WHCode FROM %1 WHERE DocNo = ? GROUP BY WHCode ORDER BY WHCode").arg(lines),
                    {docNo}))
            for (; !wh.IsEOF(); wh.FetchRow())
                m_printWarehouses << wh.GetFieldValue(1);
        m_printByWarehouse = true;
        if (!dlg.PrintPerWarehouse) {
            run(docNo, docNo);
        } else {
            for (int i = 0; i < m_printWarehouses.size(); ++i) {
                m_printWarehouseOnly = i;
                if (target != ZQPrintTarget::Preview) {
                    const QString& code = m_printWarehouses.at(i);
                    ZQUi().MessageBox(this,
                                      ZQRes(target == ZQPrintTarget::Pdf ? QStringLiteral("PRINT_WH_PDF") : QStringLiteral("PRINT_WH_PRINTER"))
                                          .arg(code, OLEDBGetMasterName(QStringLiteral("ZQWarehouse"), code)),
                                      ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
                }
                run(docNo, docNo);
                if (target == ZQPrintTarget::Preview)
                    break;
            }
        }
    } else {
        run(dlg.FirstDocNo, dlg.LastDocNo);
    }
    m_printByWarehouse = false;
    m_printWarehouses.clear();
    m_printWarehouseIndex = m_printWarehouseOnly = -1;
    SetPrintSerial(false);
    EndPrintLimit();
    std::sort(printed.begin(), printed.end());
    for (const QString& key : printed)
        UpdatePrintLog(key, key);
    return int(printed.size());
}
