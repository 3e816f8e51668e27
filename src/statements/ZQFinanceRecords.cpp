/*
 * Turns a statement sheet into the bytes of its file and back, and holds the cell and row
 * operations that editing, summing and printing build on. The stream has no field names, so each
 * Store or Save and its Load must go through the same fields in the same order; a change to one
 * side needs the same change on the other. The sheet writes its settings and column lists first,
 * then its rows, and each row its cells, every object preceded by its class name, from which
 * loading decides what to build. Loading stops at the first failed read.
 */
#include "ZQFinanceRecords.h"

#include "ZQCp874.h"
#include "ZQSheetArchive.h"

#include <QFile>
#include <QSaveFile>
#include <cmath>
#include <type_traits>

namespace {
// The names must equal what ClassName gives when storeList writes a cell. Any other name returns
// null, which loadList turns into an error.
std::unique_ptr<_FS_CELL_OBJECT> makeCell(const QByteArray& className)
{
    if (className == "_FS_FML_CELL_OBJECT")
        return std::make_unique<_FS_FML_CELL_OBJECT>();
    if (className == "_FS_CELL_OBJECT")
        return std::make_unique<_FS_CELL_OBJECT>();
    return nullptr;
}

// An object list: the count, then each object with its reference.
template <class T>
void storeList(ZQArchiveWriter& ar, const std::vector<std::unique_ptr<T>>& list)
{
    // Null entries are counted too, because each one writes its own mark to the stream.
    ar.Count(uint32_t(list.size()));
    for (const auto& obj : list) {
        if (!obj) {
            ar.Null();
            continue;
        }
        ar.ObjectHeader(obj->ClassName());
        obj->Store(ar);
    }
}

// make(class name) gives the object a class stands for, or null when it
// does not belong in this list.
template <class T, class Make>
bool loadList(ZQArchiveReader& ar, std::vector<std::unique_ptr<T>>& list, Make make)
{
    // Entries are appended, so the list has to be empty beforehand; Load of the sheet sees to that
    // with ResetState. No memory is reserved from the count, so a wrong, very large count fails
    // when the data runs out.
    uint32_t n = 0;
    if (!ar.Count(n))
        return false;
    for (uint32_t i = 0; i < n; ++i) {
        QByteArray cls;
        if (!ar.ObjectHeader(cls))
            return false;
        // The loaded list can therefore be shorter than the stored count: three entries with one
        // null load as two.
        if (cls.isEmpty())
            continue; // a null entry holds nothing
        std::unique_ptr<T> obj = make(cls);
        if (!obj)
            return ar.Fail(QStringLiteral("a %1 out of its place").arg(QString::fromLatin1(cls)));
        if (!obj->Load(ar))
            return false;
        list.push_back(std::move(obj));
    }
    return true;
}

// For lists that hold a single class: any other name gives null and so fails the load.
template <class T>
std::unique_ptr<T> makeIf(const QByteArray& cls, const char* name)
{
    return cls == name ? std::make_unique<T>() : nullptr;
}
} // namespace

// Reads a figure as shown in a cell: "1,234.50" gives 1234.5 and "15%" gives 15, not 0.15. Empty
// text or text that is not a number gives 0.
double ZQSheetValue(QString text)
{
    text.remove(QLatin1Char(','));
    text.remove(QLatin1Char('%'));
    return text.trimmed().toDouble();
}

// --- cells -----------------------------------------------------------------

void _FS_CELL_OBJECT::Store(ZQArchiveWriter& ar) const
{
    ar.Int32(m_nWeight);
    ar.Byte(m_bItalic);
    ar.Byte(m_bUnderline);
    ar.Byte(m_bStrikeOut);
    ar.Int32(m_crText);
    ar.Int32(m_crBack);
    ar.Byte(m_nIndent);
    // The flag is stored beside the class name, and AsFormula needs both to agree.
    ar.Int32(m_bFormula);
    ar.Int32(m_nAlign);
    ar.String(m_strText);
}

bool _FS_CELL_OBJECT::Load(ZQArchiveReader& ar)
{
    // The && chain reads in the order of Store and stops at the first failure; the fields after it
    // keep their earlier values.
    return ar.Int32(m_nWeight) && ar.Byte(m_bItalic) && ar.Byte(m_bUnderline) && ar.Byte(m_bStrikeOut) && ar.Int32(m_crText)
        && ar.Int32(m_crBack) && ar.Byte(m_nIndent) && ar.Int32(m_bFormula) && ar.Int32(m_nAlign) && ar.String(m_strText);
}

// Copies looks and text but not m_bFormula, which goes with the class of the target. A label that
// receives a formula cell's text stays a label.
void _FS_CELL_OBJECT::CopyFrom(const _FS_CELL_OBJECT& o)
{
    m_nWeight = o.m_nWeight;
    m_bItalic = o.m_bItalic;
    m_bUnderline = o.m_bUnderline;
    m_bStrikeOut = o.m_bStrikeOut;
    m_crText = o.m_crText;
    m_crBack = o.m_crBack;
    m_nIndent = o.m_nIndent;
    m_nAlign = o.m_nAlign;
    m_strText = o.m_strText;
}

_FS_FML_CELL_OBJECT* _FS_CELL_OBJECT::AsFormula()
{
    // The flag is tested first, then the real class. A plain cell with the flag set gives null, as
    // does a formula object with the flag cleared, so callers need only test the pointer.
    return m_bFormula ? dynamic_cast<_FS_FML_CELL_OBJECT*>(this) : nullptr;
}

const _FS_FML_CELL_OBJECT* _FS_CELL_OBJECT::AsFormula() const
{
    return m_bFormula ? dynamic_cast<const _FS_FML_CELL_OBJECT*>(this) : nullptr;
}

void _FS_FML_CELL_OBJECT::Store(ZQArchiveWriter& ar) const
{
    // The base fields lead, so the start of a formula cell reads like a plain cell.
    _FS_CELL_OBJECT::Store(ar);
    ar.String(m_strName);
    ar.String(m_strValue);
    ar.String(m_strPeriod);
    for (int32_t v : {m_bComma, m_nDecimals, m_bNoPrintValue, m_bNoPrintZero, m_bNoPrintRowIfZero, m_nSignRule})
        ar.Int32(v);
}

bool _FS_FML_CELL_OBJECT::Load(ZQArchiveReader& ar)
{
    return _FS_CELL_OBJECT::Load(ar) && ar.String(m_strName) && ar.String(m_strValue) && ar.String(m_strPeriod)
        && ar.Int32(m_bComma) && ar.Int32(m_nDecimals) && ar.Int32(m_bNoPrintValue) && ar.Int32(m_bNoPrintZero)
        && ar.Int32(m_bNoPrintRowIfZero) && ar.Int32(m_nSignRule);
}

void _FS_FML_CELL_OBJECT::ReplaceAccountTerm(const QString& code)
{
    const int acc = int(m_strText.indexOf(QLatin1String("ACC")));
    const int close = int(m_strText.indexOf(QLatin1Char(')')));
    // The text stays as it is without an account term, or when its first ")" stands before the
    // first "ACC".
    if (acc < 0 || close < 0 || close < acc)
        return;
    const QString old = m_strText.mid(acc, close - acc + 1);
    // Every copy of the first term changes, other terms do not. With the code 1300,
    // "ACC(1100)-ACC(1200)" becomes "ACC(1300)-ACC(1200)", while in "ACC(1100)+ACC(1100)" both
    // terms change.
    m_strText.replace(old, QStringLiteral("ACC(%1)").arg(code));
}

// --- rows ------------------------------------------------------------------

void _ROW_OBJECT::Store(ZQArchiveWriter& ar) const
{
    ar.Int32(m_bHeader);
    ar.Int32(m_bNoPrint);
    storeList(ar, m_lstCells);
}

bool _ROW_OBJECT::Load(ZQArchiveReader& ar)
{
    return ar.Int32(m_bHeader) && ar.Int32(m_bNoPrint) && loadList(ar, m_lstCells, makeCell);
}

_FS_CELL_OBJECT* _ROW_OBJECT::GetCellAt(int index) const
{
    // An index outside the row gives null, so callers can ask for a column in a row that has fewer
    // cells.
    return index >= 0 && index < CellCount() ? m_lstCells[size_t(index)].get() : nullptr;
}

void _ROW_OBJECT::InsertCellAt(int index, std::unique_ptr<_FS_CELL_OBJECT> cell)
{
    // Any index outside the row, such as -1, appends the cell at the end. The row takes ownership.
    if (index < 0 || index > CellCount())
        index = CellCount();
    m_lstCells.insert(m_lstCells.begin() + index, std::move(cell));
}

void _ROW_OBJECT::RemoveCellAt(int index)
{
    if (index >= 0 && index < CellCount())
        m_lstCells.erase(m_lstCells.begin() + index);
}

int _ROW_OBJECT::GetIndentAt(int index) const
{
    const _FS_CELL_OBJECT* c = GetCellAt(index);
    return c ? c->m_nIndent : 0;
}

QString _ROW_OBJECT::GetTextAt(int index) const
{
    const _FS_CELL_OBJECT* c = GetCellAt(index);
    return c ? c->m_strText : QString();
}

_FS_CELL_OBJECT* _ROW_OBJECT::GetNextCell(const _FS_CELL_OBJECT* cell) const
{
    // Cells are compared by address. The last cell and a cell of another row both give null.
    for (int i = 0; i + 1 < CellCount(); ++i)
        if (m_lstCells[size_t(i)].get() == cell)
            return m_lstCells[size_t(i) + 1].get();
    return nullptr;
}

void _ROW_OBJECT::CopyFrom(const _ROW_OBJECT& other)
{
    // A deep copy: the cells are cloned, so the two rows share nothing. The other row must not be
    // this one, since the cells are cleared before they are read.
    m_bHeader = other.m_bHeader;
    m_bNoPrint = other.m_bNoPrint;
    m_lstCells.clear();
    for (const auto& c : other.m_lstCells)
        if (c)
            m_lstCells.push_back(c->Clone());
}

QString _ROW_OBJECT::SumRange(int first, int last) const
{
    double sum = 0;
    // Both ends are included and cut to the cells present; labels add nothing. Values of
    // "1,000.00" and "250.50" give "1250.500000", as %lf writes six decimals.
    for (int i = std::max(first, 0); i <= last && i < CellCount(); ++i)
        if (const _FS_FML_CELL_OBJECT* f = m_lstCells[size_t(i)] ? m_lstCells[size_t(i)]->AsFormula() : nullptr)
            sum += ZQSheetValue(f->m_strValue);
    return QString::asprintf("%lf", sum);
}

bool _ROW_OBJECT::IsZeroRow() const
{
    // The order of the tests matters: a header is never a zero row, even when marked as not
    // printed.
    if (m_bHeader)
        return false;
    if (m_bNoPrint || m_lstCells.empty())
        return true;
    for (const auto& c : m_lstCells) {
        const _FS_FML_CELL_OBJECT* f = c ? c->AsFormula() : nullptr;
        // Each value is rounded to two decimals by itself: 0.004 counts as zero, 0.006 does not,
        // and 5 and -5 in one row do not cancel out. A row of labels alone is a zero row.
        if (f && !f->m_strValue.isEmpty() && std::round(ZQSheetValue(f->m_strValue) * 100.0) != 0.0)
            return false;
    }
    return true;
}

// --- heading lines ---------------------------------------------------------

void _FS_COL_OBJECT::Store(ZQArchiveWriter& ar) const
{
    ar.StringArray(m_arText);
    // The positions carry their own count, apart from that of the texts.
    ar.Count(uint32_t(m_arPos.size()));
    for (uint32_t p : m_arPos)
        ar.UInt32(p);
}

bool _FS_COL_OBJECT::Load(ZQArchiveReader& ar)
{
    uint32_t n = 0;
    if (!ar.StringArray(m_arText) || !ar.Count(n))
        return false;
    for (uint32_t i = 0; i < n; ++i) {
        uint32_t p = 0;
        if (!ar.UInt32(p))
            return false;
        m_arPos << p;
    }
    return true;
}

// --- the sheet -------------------------------------------------------------

_FS_FML_CELL_OBJECT* ZQSheetData::FindCell(const QString& name, int column) const
{
    // With duplicate names the first row from the top wins. Only the given column is searched.
    for (const auto& row : m_lstRows)
        if (_FS_CELL_OBJECT* c = row->GetCellAt(column))
            if (_FS_FML_CELL_OBJECT* f = c->AsFormula(); f && f->m_strName == name)
                return f;
    return nullptr;
}

void ZQSheetData::SetCellPeriod(_ROW_OBJECT* row, int index, const QString& period)
{
    if (!row || row->m_bHeader)
        return;
    if (_FS_CELL_OBJECT* c = row->GetCellAt(index))
        if (_FS_FML_CELL_OBJECT* f = c->AsFormula())
            f->m_strPeriod = period;
}

// Empties the content only; page settings, font and display mode stay. ResetState also sets those
// back.
void ZQSheetData::ClearSheet()
{
    m_arTitle.clear();
    m_arColWidth.clear();
    m_arColCaption.clear();
    m_arColName.clear();
    m_arColAlign.clear();
    m_arColPrint.clear();
    m_lstRows.clear();
    m_lstHeadings.clear();
}

QByteArray ZQSheetData::Save() const
{
    ZQArchiveWriter ar;
    ar.Int32(m_nNextRow);
    ar.Int32(m_sizePaperCx);
    ar.Int32(m_sizePaperCy);
    ar.UInt16(m_nOrientation);
    ar.UInt16(m_nPaperSize);
    for (int32_t v : {m_nRowsPerPage, m_nDisplayMode, m_nRowHeight, m_nPageCount})
        ar.Int32(v);
    for (const ZQRect& r : {m_rcMargin, m_rcPage})
        for (int32_t v : {r.left, r.top, r.right, r.bottom})
            ar.Int32(v);
    const ZQLogFont& f = m_logFont;
    for (int32_t v : {f.lfHeight, f.lfWidth, f.lfEscapement, f.lfOrientation, f.lfWeight})
        ar.Int32(v);
    for (uint8_t v : {f.lfItalic, f.lfUnderline, f.lfStrikeOut, f.lfCharSet, f.lfOutPrecision, f.lfClipPrecision, f.lfQuality,
                      f.lfPitchAndFamily})
        ar.Byte(v);
    // The face name fills a fixed field of 32 bytes: at most 31 for the name and at least one
    // zero. A name of six letters is followed by 26 zeros. The code page uses one byte per
    // character, so the cut never splits one.
    QByteArray face = ZQToCp874(f.lfFaceName).left(31);
    face.append(QByteArray(32 - face.size(), '\0'));
    ar.Bytes(face);
    ar.Int32(int32_t(m_arColAlign.size()));
    for (uint32_t v : m_arColAlign)
        ar.Int32(int32_t(v));
    ar.Int32(int32_t(m_arColPrint.size()));
    // A print flag is one byte in memory but takes four in the stream.
    for (uint8_t v : m_arColPrint)
        ar.Int32(v);
    ar.StringArray(m_arColWidth);
    ar.StringArray(m_arColCaption);
    ar.StringArray(m_arColName);
    ar.StringArray(m_arTitle);
    storeList(ar, m_lstRows);
    storeList(ar, m_lstHeadings);
    return ar.Data();
}

void ZQSheetData::ResetState()
{
    ClearSheet();
    m_nNextRow = 1;
    m_nPageCount = m_nPrintPageCount = 1;
    m_nRowsPerPage = 0;
    m_nDisplayMode = 2;
    m_nRowHeight = 70;
    m_nOrientation = 1;
    // Paper 9 is A4 in the table of the print commands, and orientation 1 prints as portrait.
    m_nPaperSize = 9;
    m_rcMargin = {100, 100, 100, 100};
    m_rcPage = {};
    m_logFont = {};
}

bool ZQSheetData::Load(const QByteArray& bytes, QString* error)
{
    // Needed first because the lists are appended to; without it a second load would add its rows
    // to the old ones.
    ResetState();
    ZQArchiveReader ar(bytes);
    auto readInts = [&ar](std::initializer_list<int32_t*> vs) {
        for (int32_t* v : vs)
            if (!ar.Int32(*v))
                return false;
        return true;
    };
    auto readArray = [&ar](auto& out) {
        int32_t n = 0;
        if (!ar.Int32(n))
            return false;
        // Refuses a negative count or one above 268,435,456 (2^30 / 4) before the loop starts. The
        // count is widened before the multiplication so that it cannot overflow 32 bits.
        if (n < 0 || qsizetype(n) * 4 > qsizetype(1) << 30)
            return ar.Fail(QStringLiteral("a damaged column count"));
        for (int32_t i = 0; i < n; ++i) {
            int32_t v = 0;
            if (!ar.Int32(v))
                return false;
            out << static_cast<std::remove_reference_t<decltype(out.front())>>(v); // a printed flag keeps its low byte
        }
        return true;
    };
    ZQLogFont& f = m_logFont;
    QByteArray face;
    bool ok = readInts({&m_nNextRow, &m_sizePaperCx, &m_sizePaperCy}) && ar.UInt16(m_nOrientation) && ar.UInt16(m_nPaperSize)
        && readInts({&m_nRowsPerPage, &m_nDisplayMode, &m_nRowHeight, &m_nPageCount})
        && readInts({&m_rcMargin.left, &m_rcMargin.top, &m_rcMargin.right, &m_rcMargin.bottom})
        && readInts({&m_rcPage.left, &m_rcPage.top, &m_rcPage.right, &m_rcPage.bottom})
        && readInts({&f.lfHeight, &f.lfWidth, &f.lfEscapement, &f.lfOrientation, &f.lfWeight}) && ar.Byte(f.lfItalic)
        && ar.Byte(f.lfUnderline) && ar.Byte(f.lfStrikeOut) && ar.Byte(f.lfCharSet) && ar.Byte(f.lfOutPrecision)
        && ar.Byte(f.lfClipPrecision) && ar.Byte(f.lfQuality) && ar.Byte(f.lfPitchAndFamily) && ar.Bytes(face, 32);
    if (ok) {
        // The name ends at the first zero byte; a field without one is taken whole.
        const int end = int(face.indexOf('\0'));
        f.lfFaceName = ZQFromCp874(end >= 0 ? face.left(end) : face);
    }
    // Goes on only when the fixed part was read in full, since the lists have no position of their
    // own to start from.
    ok = ok && readArray(m_arColAlign) && readArray(m_arColPrint) && ar.StringArray(m_arColWidth) && ar.StringArray(m_arColCaption)
        && ar.StringArray(m_arColName) && ar.StringArray(m_arTitle) && loadList(ar, m_lstRows, [](const QByteArray& c) { return makeIf<_ROW_OBJECT>(c, "_ROW_OBJECT"); })
        && loadList(ar, m_lstHeadings, [](const QByteArray& c) { return makeIf<_FS_COL_OBJECT>(c, "_FS_COL_OBJECT"); });
    // The print page count is not in the stream, so it starts out equal to the page count.
    m_nPrintPageCount = m_nPageCount;
    // After a failure the sheet holds what was read up to that point, so callers have to look at
    // the result before using it.
    if (!ok && error)
        *error = ar.Error();
    return ok;
}

bool ZQSheetData::SaveSheet(const QString& path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(Save());
    // QSaveFile writes to a temporary file and replaces the target only here. A failed write makes
    // commit return false and leaves the old file as it was.
    return file.commit();
}

bool ZQSheetData::LoadSheet(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // The old content goes even when the file cannot be opened, as it does when Load starts.
        ResetState();
        if (error)
            *error = file.errorString();
        return false;
    }
    return Load(file.readAll(), error);
}
