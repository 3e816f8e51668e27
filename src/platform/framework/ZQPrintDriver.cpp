// The print driver of the entry forms: the print dialog, the print rowset of
// the documents of a range, the run of one form file over them and the print
// log of what was printed.

#include "CMyBaseDBFormView.h"

#include "CSelectBillFormDlg.h"
#include "CZQObForm.h"
#include "CZQSWinApp.h"
#include "ZQDialect.h"
#include "ZQFrameworkHelpers.h"
#include "ZQMoney.h"
#include "ZQPrintVariables.h"
#include "ZQShippedForms.h"
#include "ZQSql.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QDir>

namespace {

// "Table.Column" or "Column" (of the main table); false unless both are plain names.
bool splitKeyField(const QString& keyField, const QString& mainTable, QString& table, QString& column)
{
    const QString k = keyField.trimmed();
    const int dot = k.indexOf(QLatin1Char('.'));
    table = dot < 0 ? mainTable : k.left(dot);
    column = dot < 0 ? k : k.mid(dot + 1);
    return ZQIsIdentifier(table) && ZQIsIdentifier(column);
}

// A column of the printed header row that no handler answered, as printed: a
// decimal number with thousands separators at the decimals of its name
// (XNumberDigits: a rate as stored), a date as dates are shown, any other
// value as stored.
QString printedHeaderColumn(const CQRowset& rs, const QString& name)
{
    return XShownField(rs, name);
}

void tell(QWidget* parent, const char* key)
{
    ZQUi().MessageBox(parent, ZQApp().GetMyRes(QString::fromLatin1(key)), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
}

} // namespace

int CMyBaseDBFormView::GetPrepareFormData(QString& keyField, QString& keyValue)
{
    if (!ZQIsIdentifier(MainTable()) || !ZQIsIdentifier(KeyField()))
        return 0;
    keyField = MainTable() + QLatin1Char('.') + KeyField();
    keyValue = m_currentKey;
    return 1;
}

int CMyBaseDBFormView::OpenFormRowset(const QString& keyField, const QString& first, const QString& last)
{
    m_printRs.Close();
    m_printKeys.clear();
    m_printRows.clear();
    if (!splitKeyField(keyField, MainTable(), m_printTable, m_printColumn))
        return 0;
    QString from = first.trimmed(), to = last.trimmed();
    if (to.isEmpty())
        to = from;
    if (to < from)
        std::swap(from, to);
    // The print limit of the document type leaves out, of a print or a PDF
    // file, the documents already printed that many times.
    const int limit = m_printLimit;
    const bool limited = limit > 0 && DataSource().Dialect().ColumnExists(DataSource(), m_printTable, QStringLiteral("PrintCount"));
    // Where the form's table tells its records apart by more than the key
    // field (a voucher's number is kept once per book and source), each record
    // of the range is printed once, from its own row, read by its whole key.
    const bool main = m_printTable.compare(MainTable(), Qt::CaseInsensitive) == 0;
    const QStringList key = main && m_printColumn.compare(KeyField().section(QLatin1Char('.'), -1), Qt::CaseInsensitive) == 0
        ? recordKey()
        : QStringList();
    const QStringList rest = key.mid(1);
    // A cancelled document withheld no tax: its withholding-tax certificate
    // would hand the payee a paper of tax never kept back, so a certificate
    // run leaves it out and the print command says so.
    m_printCancelled.clear();
    const bool certificates = main && m_printKind == ZQPrintKind::WTax
                              && DataSource().Dialect().ColumnExists(DataSource(), m_printTable, QStringLiteral("IsCancel"));
    QString sql = QStringLiteral("SELECT %2%3%4%5 FROM %1 WHERE %2 BETWEEN ? AND ?")
                      .arg(m_printTable, m_printColumn, limited ? QStringLiteral(", COALESCE(PrintCount, 0)") : QString(),
                           rest.isEmpty() ? QString() : u',' + rest.join(u','),
                           certificates ? QStringLiteral(", COALESCE(IsCancel, 0) AS PrintCancelled") : QString());
    if (main && !BaseFilter().trimmed().isEmpty())
        sql += QStringLiteral(" AND (%1)").arg(BaseFilter().trimmed());
    sql += QStringLiteral(" ORDER BY %1").arg(m_printColumn);
    for (const QString& c : rest)
        sql += QStringLiteral(", %1 NULLS FIRST").arg(c);
    CQRowset rs(DataSource());
    if (!rs.Open(sql, {from, to}))
        return 0;
    for (bool row = !rs.IsEOF(); row; row = rs.FetchRow()) {
        if (certificates && rs.GetFieldValueInt(QStringLiteral("PrintCancelled")) == 1) {
            if (!m_printCancelled.contains(rs.GetFieldValue(1)))
                m_printCancelled << rs.GetFieldValue(1);
            continue;
        }
        if (limited && rs.GetFieldValueInt(2) >= limit) {
            if (!m_printOverLimit.contains(rs.GetFieldValue(1)))
                m_printOverLimit << rs.GetFieldValue(1);
            continue;
        }
        m_printKeys << rs.GetFieldValue(1);
        if (!rest.isEmpty()) {
            QVariantList values{rs.GetFieldValueEx(1)};
            for (const QString& c : rest)
                values << (rs.IsNull(c) ? QVariant() : rs.GetFieldValueEx(c));
            m_printRows << values;
        }
    }
    return int(m_printKeys.size());
}

int CMyBaseDBFormView::ReOpenMainTable(int index)
{
    if (index < 0 || index >= m_printKeys.size())
        return 0;
    m_printingKey = m_printKeys.at(index);
    if (m_printRows.size() == m_printKeys.size())
        return openRecord(m_printRs, recordKey(), m_printRows.at(index)) ? 1 : 0;
    m_printRs.SetDataSource(&DataSource());
    return m_printRs.Open(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(m_printTable, m_printColumn),
                          {m_printingKey})
                   && !m_printRs.IsEOF()
               ? 1
               : 0;
}

long CMyBaseDBFormView::GetMaxDataFromMainTable(int table, CQRowset& rs)
{
    const QString lines = LineTable();
    if (table != int(ZQPrintKind::Document) || !ZQIsIdentifier(lines) || !ZQIsIdentifier(KeyField()) || rs.IsEOF())
        return 0;
    CQRowset n(DataSource());
    if (!n.Open(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(lines, KeyField()),
                {rs.GetFieldValue(KeyField())})
        || n.IsEOF())
        return 0;
    return n.GetFieldValueInt(1);
}

QList<QPair<QString, QString>> CMyBaseDBFormView::PrintFormChoices() const
{
    QList<QPair<QString, QString>> choices;
    CQDataSource& ds = const_cast<CMyBaseDBFormView*>(this)->DataSource();
    const bool named = ds.IsConnect() && ds.Dialect().TableExists(ds, QStringLiteral("ZQSysTRFomName"));
    QStringList files = TransConfig().formFiles;
    // Without forms of its own, the document type prints on the shipped
    // defaults of the kind its configuration asks for: text mode or drawn.
    if (files.isEmpty())
        files = ZQDefaultFormFilesOfKind(ConfigKey(), TransConfig().printFrmInText != 0);
    for (const QString& file : files) {
        if (file.isEmpty())
            continue;
        QStringList names;
        if (named) {
            TRACEERR_OFF;
            CQRowset rs(ds);
            if (rs.Open(QStringLiteral("SELECT formname FROM ZQSysTRFomName WHERE transkey = ? AND formfilename = ?"),
                        {TransConfig().transKey, file}))
                for (bool row = !rs.IsEOF(); row; row = rs.FetchRow())
                    if (!rs.GetFieldValue(1).trimmed().isEmpty())
                        names << rs.GetFieldValue(1).trimmed();
            TRACEERR_ON;
        }
        if (names.isEmpty())
            names << file;
        for (const QString& n : names)
            choices.append({n, file});
    }
    return choices;
}

QString CMyBaseDBFormView::SlipFormFile() const
{
    if (!TransConfig().slipFomName.trimmed().isEmpty())
        return TransConfig().slipFomName.trimmed();
    return HasVoucherSlip() ? ZQDefaultSlipForm() : QString();
}

QStringList CMyBaseDBFormView::PrintDocuments(ZQPrintKind kind, const QString& formFile, const QString& first,
                                              const QString& last, ZQPrintTarget target)
{
    QStringList printed;
    m_printKind = kind;
    CZQObForm form;
    if (formFile.trimmed().isEmpty()) {
        tell(this, "PRINT_NO_FORM");
        return printed;
    }
    const QString name = QString(formFile).replace(QLatin1Char('\\'), QLatin1Char('/')).section(QLatin1Char('/'), -1);
    if (!form.LoadOrReport(ZQApp().GetFomFolder() + QLatin1Char('/') + name))
        return printed;
    const int documents = OpenFormRowset(m_printKeyField, first, last);
    if (!m_printCancelled.isEmpty())
        ZQUi().MessageBox(this, ZQApp().GetMyRes(QStringLiteral("PRINT_WTAX_OF_CANCELLED")).arg(m_printCancelled.join(QStringLiteral(", "))),
                          ZQUiCaption(), MB_OK | MB_ICONEXCLAMATION);
    if (documents <= 0) {
        if (m_printOverLimit.isEmpty() && m_printCancelled.isEmpty()) // else the print command told why
            tell(this, "PRINT_NOTHING");
        return printed;
    }
    for (int i = 0; i < m_printKeys.size(); ++i) {
        if (!ReOpenMainTable(i))
            continue;
        const int lines = int(std::max(1L, GetMaxDataFromMainTable(int(kind), m_printRs)));
        int pages = 1; // a document prints at least one page, with or without a table
        form.AddDocProperty(pages, i, lines);
    }
    CZQObForm::Callbacks cb;
    cb.document = [this](int index) { return ReOpenMainTable(index) != 0; };
    cb.table = [this](CZQTableItem* item, const QString& table) { return TableData(item, table) != 0; };
    const QMap<QString, QString> company = ZQCompanyDetails(DataSource());
    cb.text = [this, &form, &company](const QString& variable, int) {
        return form.FieldText(variable, [this, &form, &company](const QString& name) {
            QString value;
            if (name.startsWith(QLatin1Char('#'))) {
                GetOwnerVariableData(name, value);
                return value;
            }
            // The company's, the partner's and the currency's particulars,
            // the same on every document.
            if (ZQCommonPrintVariable(company, name, value) || ZQDocumentPrintVariable(DataSource(), m_printRs, name, value))
                return value;
            value = name;
            if (GetFormData(value, form.IsEndPageOfCurDoc() ? 1 : 0) && value != name)
                return value;
            return printedHeaderColumn(m_printRs, name);
        });
    };
    form.SetPdfName(CZQObForm::DocumentsFileName(first, last));
    form.Run(target, this, cb);
    if (target != ZQPrintTarget::Preview)
        for (int index : form.PrintedDocs())
            if (index >= 0 && index < m_printKeys.size())
                printed << m_printKeys.at(index);
    m_printingKey.clear();
    m_printRs.Close();
    return printed;
}

int CMyBaseDBFormView::FillPrintItemLines(CZQTableItem* item, CQRowset& lines, const ZQItemColumnRule& own,
                                          const ZQItemRowDone& afterRow)
{
    const CZQSWinApp& app = ZQApp();
    ZQItemColumnContext ctx{app.QtyPoint, app.PricePoint, app.AmountPoint, [this](const QString& name) {
                                QString value;
                                GetOwnerVariableData(name, value);
                                return value;
                            }};
    return ZQFillItemLineTable(item, lines, ctx, own, afterRow);
}

void CMyBaseDBFormView::BeginPrintLimit(ZQPrintTarget target)
{
    // A preview prints nothing and is never limited. A document type whose
    // printing settings were never saved has no limit.
    const ZQTransConfig& config = TransConfig();
    m_printOverLimit.clear();
    m_printLimit = target != ZQPrintTarget::Preview && config.found ? config.printLimit : 0;
}

void CMyBaseDBFormView::EndPrintLimit()
{
    const int limit = m_printLimit;
    m_printLimit = 0;
    if (m_printOverLimit.isEmpty())
        return;
    std::sort(m_printOverLimit.begin(), m_printOverLimit.end());
    ZQUi().MessageBox(this,
                      ZQApp().GetMyRes(QStringLiteral("PRINT_OVER_LIMIT")).arg(limit).arg(m_printOverLimit.join(QStringLiteral(", "))),
                      ZQUiCaption(), MB_OK | MB_ICONEXCLAMATION);
    m_printOverLimit.clear();
}

void CMyBaseDBFormView::OnPrintForm()
{
    m_printed = 0;
    const QList<QPair<QString, QString>> choices = PrintFormChoices();
    const ZQTransConfig& config = TransConfig();
    CSelectBillFormDlg dlg(this);
    for (const auto& c : choices)
        dlg.m_FormNames << c.first;
    dlg.m_FromNo = m_printKey;
    dlg.m_ToNo = m_printLastKey.isEmpty() ? m_printKey : m_printLastKey;
    const QString slip = SlipFormFile();
    dlg.m_AllowSlip = slip.isEmpty() ? 0 : 1;
    dlg.m_AllowWTax = config.wTaxFomName.isEmpty() ? 0 : 1;
    dlg.m_AllowSerial = m_allowSerial ? 1 : 0;
    const int result = dlg.DoModal();
    ZQPrintTarget target = ZQPrintTarget::Printer;
    if (result == CSelectBillFormDlg::ResultPreview)
        target = ZQPrintTarget::Preview;
    else if (result == CSelectBillFormDlg::ResultPdf)
        target = ZQPrintTarget::Pdf;
    else if (result != CSelectBillFormDlg::ResultPrint)
        return;

    QString docFile;
    if (dlg.m_FormIndex >= 0 && dlg.m_FormIndex < choices.size() && choices.at(dlg.m_FormIndex).first == dlg.m_FormName)
        docFile = choices.at(dlg.m_FormIndex).second;
    else
        for (const auto& c : choices)
            if (c.first == dlg.m_FormName) {
                docFile = c.second;
                break;
            }
    m_printSerial = dlg.m_PrintSerial != 0;
    struct Run {
        bool on;
        ZQPrintKind kind;
        QString file;
    };
    // The serial numbers print within the document form when it is printed,
    // else on a form of their own.
    const Run runs[] = {
        {dlg.m_DocForm != 0, ZQPrintKind::Document, docFile},
        {dlg.m_GLSlip != 0, ZQPrintKind::Slip, slip},
        {dlg.m_WTaxForm != 0, ZQPrintKind::WTax, config.wTaxFomName},
        {dlg.m_PrintSerial != 0 && dlg.m_DocForm == 0, ZQPrintKind::Serial, ZQDefaultSerialForm()},
    };
    BeginPrintLimit(target);
    QStringList printed;
    for (const Run& r : runs) {
        if (!r.on)
            continue;
        for (const QString& key : PrintDocuments(r.kind, r.file, dlg.m_FromNo, dlg.m_ToNo, target))
            if (!printed.contains(key))
                printed << key;
    }
    m_printKind = ZQPrintKind::Document;
    m_printSerial = false;
    EndPrintLimit();
    std::sort(printed.begin(), printed.end());
    for (const QString& key : printed)
        UpdatePrintLog(key, key);
    m_printed = int(printed.size());
}

int CMyBaseDBFormView::RecPrintRange(const QString& keyField, const QString& first, const QString& last)
{
    m_printed = 0;
    m_printKeyField = keyField;
    m_printKey = first;
    m_printLastKey = last;
    OnPrintForm();
    m_printLastKey.clear();
    return m_printed > 0 ? 1 : 0;
}

int CMyBaseDBFormView::RecPrint()
{
    if (m_newRecord)
        return 0;
    m_printed = 0;
    m_printKeyField.clear();
    m_printKey.clear();
    if (!GetPrepareFormData(m_printKeyField, m_printKey))
        return 0;
    OnPrintForm();
    return m_printed > 0 ? 1 : 0;
}
