/*
 * Builds an .xlsx workbook with libxlsxwriter from values handed over cell by cell. The calls have
 * a fixed order: CreateFileA opens the book, InsertColumn lists the columns, CreateTable adds a
 * sheet headed by them, InsertData gathers one record in memory, UpdateData writes it as a row,
 * and CloseFile writes the file. Impl holds the state these steps share; its sheet and format
 * pointers belong to the workbook and die with it. ExportRowset and ExportTable run the whole
 * sequence on an exporter of their own.
 */
#include "CExportTools.h"

#include "ZQDataAccess.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <xlsxwriter.h>

namespace {

// A sheet name the file format accepts: at most 31 characters, none of []:*?/\.
QString sheetName(const QString& name)
{
    QString s = name;
    static const QRegularExpression bad(QStringLiteral("[\\[\\]:*?/\\\\]"));
    // Trimming comes before the cut, so outer blanks do not use up the 31 characters: " Sales/May
    // " gives "Sales_May".
    s.replace(bad, QStringLiteral("_"));
    s = s.trimmed().left(31);
    return s.isEmpty() ? QStringLiteral("Sheet1") : s;
}

// The number of an amount text: "1,234.50", "-5", "(5.00)"; false when it is none.
bool readNumber(const QString& text, double& out)
{
    QString s = text.trimmed();
    if (s.isEmpty())
        return false;
    bool negative = false;
    if (s.startsWith(u'(') && s.endsWith(u')')) {
        negative = true;
        s = s.mid(1, s.size() - 2).trimmed();
    }
    // Commas count only as whole thousands groups: "1,234.50" is a number, while "12,34", "1e5"
    // and ".5" stay text.
    static const QRegularExpression number(QStringLiteral("^-?(\\d{1,3}(,\\d{3})+|\\d+)(\\.\\d+)?$"));
    if (!number.match(s).hasMatch())
        return false;
    s.remove(u',');
    bool ok = false;
    out = s.toDouble(&ok);
    if (negative)
        out = -out;
    return ok;
}

} // namespace

struct CExportTools::Impl {
    struct Column {
        QString name;
        int kind = Text;
        int decimals = 2;
        int width = 0;
    };
    struct Value {
        bool isNumber = false;
        double number = 0;
        int decimals = 2;
        bool parentheses = false;
        QString text;
    };
    QString path;
    lxw_workbook* book = nullptr;
    lxw_worksheet* sheet = nullptr;
    lxw_format* header = nullptr;
    // Formats of the current workbook by key; they are invalid once it closes, so CreateFileA
    // empties the map before a new book.
    QHash<int, lxw_format*> numberFormats;
    QList<Column> columns;
    QList<Value> record;
    lxw_row_t row = 0;

    lxw_format* numberFormat(int decimals, bool parentheses)
    {
        decimals = qBound(0, decimals, 10);
        // One key per look, so cells share formats: 2 decimals give 4, or 5 with parentheses,
        // whose format is "#,##0.00;(#,##0.00)". Decimals are bounded first, so 12 and 10 share an
        // entry.
        const int key = decimals * 2 + (parentheses ? 1 : 0);
        if (auto it = numberFormats.constFind(key); it != numberFormats.constEnd())
            return *it;
        lxw_format* f = workbook_add_format(book);
        QByteArray fmt = decimals > 0 ? QByteArray("#,##0.") + QByteArray(decimals, '0') : QByteArray("#,##0");
        if (parentheses)
            fmt = fmt + ";(" + fmt + ")";
        format_set_num_format(f, fmt.constData());
        numberFormats.insert(key, f);
        return f;
    }
    void discard()
    {
        // Nothing else frees a workbook: close it and drop the half-written file.
        if (book) {
            workbook_close(book);
            book = nullptr;
            QFile::remove(path);
        }
        sheet = nullptr;
    }
};

CExportTools::CExportTools() : d(std::make_unique<Impl>()) {}

CExportTools::~CExportTools()
{
    // A book still open here is finished and kept, not dropped as discard() would do.
    if (d->book)
        CloseFile(1);
}

int CExportTools::CreateFileA(const QString& path)
{
    // Must run while d->path still names the earlier file, and before the probe: with the same
    // path used twice, a later removal would delete the new file.
    d->discard();
    d->columns.clear();
    d->record.clear();
    d->numberFormats.clear();
    d->row = 0;
    m_error.clear();
    // The library touches the disk only when the book is closed, so this probe finds an unwritable
    // path early. It also empties an existing file at once.
    QFile probe(path);
    if (path.trimmed().isEmpty() || !probe.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        m_error = probe.errorString();
        return 0;
    }
    probe.close();
    d->path = path;
    d->book = workbook_new(QFile::encodeName(path).constData());
    if (!d->book) {
        m_error = QStringLiteral("cannot create %1").arg(path);
        QFile::remove(path);
        return 0;
    }
    d->header = workbook_add_format(d->book);
    format_set_bold(d->header);
    return 1;
}

void CExportTools::InsertColumn(const QString& name, int kind, int decimals, int width)
{
    // Columns stay for every later sheet of the file; CreateFileA clears them, so it has to be
    // called first.
    d->columns.append({name, kind, decimals, width});
}

int CExportTools::CreateTable(const QString& name)
{
    if (!d->book)
        return 0;
    // Gives null for a name the book already has; d->sheet is then null and UpdateData refuses
    // rows until a CreateTable succeeds.
    d->sheet = workbook_add_worksheet(d->book, sheetName(name).toUtf8().constData());
    if (!d->sheet) {
        m_error = QStringLiteral("cannot add the sheet %1").arg(name);
        return 0;
    }
    // Rows count from 0 in each sheet. With no columns there is no header, and data starts in row
    // 0.
    d->row = 0;
    if (!d->columns.isEmpty()) {
        for (int c = 0; c < d->columns.size(); ++c) {
            const QByteArray text = d->columns.at(c).name.toUtf8();
            worksheet_write_string(d->sheet, 0, lxw_col_t(c), text.constData(), d->header);
            const Impl::Column& col = d->columns.at(c);
            // "Code" without a width asks for 4 + 2 = 6 and gets the minimum of 10.
            const int width = col.width > 0 ? col.width : int(col.name.size()) + 2;
            worksheet_set_column(d->sheet, lxw_col_t(c), lxw_col_t(c), qBound(10, width, 60), nullptr);
        }
        d->row = 1;
    }
    d->record.clear();
    return 1;
}

void CExportTools::InsertData(const QString& text)
{
    Impl::Value v;
    // The count of values so far picks the column, so no cell may be skipped; an empty one needs
    // an empty text. Values beyond the last column are kept as text. "(5.00)" in a Number column
    // is stored as -5 and shown as -5.00, since parentheses stays false here.
    const int c = int(d->record.size());
    if (c < d->columns.size() && d->columns.at(c).kind == Number && readNumber(text, v.number)) {
        v.isNumber = true;
        v.decimals = d->columns.at(c).decimals;
    } else {
        v.text = text;
    }
    d->record.append(v);
}

void CExportTools::InsertData(double value, int decimals, bool negativeInParentheses)
{
    // The column's kind and decimals play no part here; the arguments decide.
    Impl::Value v;
    v.isNumber = true;
    v.number = value;
    v.decimals = decimals;
    v.parentheses = negativeInParentheses;
    d->record.append(v);
}

int CExportTools::UpdateData()
{
    if (!d->sheet) {
        // Dropped so that these values do not lead the first record of the next sheet.
        d->record.clear();
        return 0;
    }
    bool ok = true;
    for (int c = 0; c < d->record.size(); ++c) {
        const Impl::Value& v = d->record.at(c);
        lxw_error e = LXW_NO_ERROR;
        if (v.isNumber)
            e = worksheet_write_number(d->sheet, d->row, lxw_col_t(c), v.number, d->numberFormat(v.decimals, v.parentheses));
        else if (!v.text.isEmpty())
            e = worksheet_write_string(d->sheet, d->row, lxw_col_t(c), v.text.toUtf8().constData(), nullptr);
        // A refused cell, such as a text over 32,767 characters, makes the result 0, yet the other
        // cells are written and the row is used up.
        ok = ok && e == LXW_NO_ERROR;
    }
    d->record.clear();
    ++d->row;
    return ok ? 1 : 0;
}

int CExportTools::CloseFile(int)
{
    if (!d->book)
        return 0;
    if (!d->sheet) // a file needs a sheet
        workbook_add_worksheet(d->book, nullptr);
    // Writes the file and frees the book even when it fails, so both pointers are cleared before
    // the result is looked at.
    const lxw_error e = workbook_close(d->book);
    d->book = nullptr;
    d->sheet = nullptr;
    if (e != LXW_NO_ERROR) {
        m_error = QString::fromUtf8(lxw_strerror(e));
        QFile::remove(d->path);
        return 0;
    }
    return 1;
}

bool CExportTools::ExportRowset(CQRowset& rs, const QString& path, const QString& sheet, QString* error)
{
    CExportTools x;
    auto fail = [&] {
        if (error)
            *error = x.LastError();
        return false;
    };
    if (!rs.IsOpen() || !x.CreateFileA(path))
        return fail();
    const int n = rs.GetColumnCount();
    QList<bool> numeric;
    // Rowset columns are read from 1 while the lists here start at 0, hence numeric.at(c - 1)
    // below.
    for (int c = 1; c < n; ++c) {
        const int t = rs.GetFieldType(c);
        numeric << (t == ZQTYPE_I4 || t == ZQTYPE_I8 || t == ZQTYPE_R8);
        x.InsertColumn(rs.GetFieldName(c), numeric.last() ? Number : Text);
    }
    if (!x.CreateTable(sheet))
        return fail();
    for (bool more = rs.MoveFirst(); more; more = rs.FetchRow()) {
        for (int c = 1; c < n; ++c) {
            const QVariant v = rs.GetFieldValueEx(c);
            // A null leaves a blank cell, also in a number column, rather than a 0.
            if (v.isNull())
                x.InsertData(QString());
            else if (numeric.at(c - 1))
                x.InsertData(rs.GetFieldValueDouble(c), rs.GetFieldType(c) == ZQTYPE_R8 ? 2 : 0);
            else
                x.InsertData(rs.GetFieldValue(c));
        }
        x.UpdateData();
    }
    // Reading moved the caller's rowset to its end; this puts it back on the first row.
    rs.MoveFirst();
    return x.CloseFile(1) ? true : fail();
}

bool CExportTools::ExportTable(const QString& path, const QString& sheet, const QStringList& headers,
                               const QList<QStringList>& rows, const QList<int>& numberColumns, int decimals,
                               QString* error)
{
    CExportTools x;
    auto fail = [&] {
        if (error)
            *error = x.LastError();
        return false;
    };
    if (!x.CreateFileA(path))
        return fail();
    // numberColumns holds positions in headers from 0. Cells of these columns go through
    // readNumber, so one reading "-" stays text.
    for (int c = 0; c < headers.size(); ++c)
        x.InsertColumn(headers.at(c), numberColumns.contains(c) ? Number : Text, decimals);
    if (!x.CreateTable(sheet))
        return fail();
    for (const QStringList& r : rows) {
        for (const QString& cell : r)
            x.InsertData(cell);
        x.UpdateData();
    }
    return x.CloseFile(1) ? true : fail();
}
