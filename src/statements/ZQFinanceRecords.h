#pragma once
// The records of a statement sheet (label cells, formula cells, rows and
// heading lines), the sheet's stored members, and the sheet file: the
// framework archive of these members, little-endian, texts in code page 874.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

#include "zq_statements_export.h"

class ZQArchiveWriter;
class ZQArchiveReader;
class _FS_FML_CELL_OBJECT;

// A cell's result as a number: "," and "%" ignored, empty or unreadable as 0.
ZQ_STATEMENTS_EXPORT double ZQSheetValue(QString text);

// Label cell.
class ZQ_STATEMENTS_EXPORT _FS_CELL_OBJECT {
public:
    virtual ~_FS_CELL_OBJECT() = default;
    virtual const char* ClassName() const { return "_FS_CELL_OBJECT"; }
    virtual void Store(ZQArchiveWriter& ar) const;
    virtual bool Load(ZQArchiveReader& ar);
    // A copy of the same kind.
    virtual std::unique_ptr<_FS_CELL_OBJECT> Clone() const { return std::make_unique<_FS_CELL_OBJECT>(*this); }
    // The label-cell fields of the other cell.
    void CopyFrom(const _FS_CELL_OBJECT& other);
    // This cell as a formula cell, or null: a label cell is never read as one.
    _FS_FML_CELL_OBJECT* AsFormula();
    const _FS_FML_CELL_OBJECT* AsFormula() const;

    int32_t m_nWeight = 400;
    uint8_t m_bItalic = 0;
    uint8_t m_bUnderline = 0;
    uint8_t m_bStrikeOut = 0;
    int32_t m_crText = 0;
    int32_t m_crBack = 0xFFFFFF;
    uint8_t m_nIndent = 0;
    int32_t m_bFormula = 0;
    int32_t m_nAlign = 0;
    QString m_strText;
};

// Formula cell.
class ZQ_STATEMENTS_EXPORT _FS_FML_CELL_OBJECT : public _FS_CELL_OBJECT {
public:
    _FS_FML_CELL_OBJECT() { m_bFormula = 1; }
    const char* ClassName() const override { return "_FS_FML_CELL_OBJECT"; }
    void Store(ZQArchiveWriter& ar) const override;
    bool Load(ZQArchiveReader& ar) override;
    std::unique_ptr<_FS_CELL_OBJECT> Clone() const override { return std::make_unique<_FS_FML_CELL_OBJECT>(*this); }
    void CopyFrom(const _FS_FML_CELL_OBJECT& other) { *this = other; }
    // Puts "ACC(code)" where the formula's first account qualifier stood.
    void ReplaceAccountTerm(const QString& code);

    QString m_strName;
    QString m_strValue;
    QString m_strPeriod;
    int32_t m_bComma = 1;
    int32_t m_nDecimals = 2;
    int32_t m_bNoPrintValue = 0;
    int32_t m_bNoPrintZero = 1;
    int32_t m_bNoPrintRowIfZero = 0;
    int32_t m_nSignRule = 0;
};

// Row: one cell per column.
class ZQ_STATEMENTS_EXPORT _ROW_OBJECT {
public:
    const char* ClassName() const { return "_ROW_OBJECT"; }
    void Store(ZQArchiveWriter& ar) const;
    bool Load(ZQArchiveReader& ar);

    _FS_CELL_OBJECT* GetCellAt(int index) const;
    void InsertCellAt(int index, std::unique_ptr<_FS_CELL_OBJECT> cell);
    void RemoveCellAt(int index);
    int GetIndentAt(int index) const;
    QString GetTextAt(int index) const;
    _FS_CELL_OBJECT* GetNextCell(const _FS_CELL_OBJECT* cell) const;
    void RemoveAllCells() { m_lstCells.clear(); }
    void CopyFrom(const _ROW_OBJECT& other);
    // Sum of the formula cells' results from first to last (inclusive), "%lf".
    QString SumRange(int first, int last) const;
    // True when the row may be left out of printing.
    bool IsZeroRow() const;
    int CellCount() const { return int(m_lstCells.size()); }

    int32_t m_bHeader = 0;
    int32_t m_bNoPrint = 0;
    std::vector<std::unique_ptr<_FS_CELL_OBJECT>> m_lstCells;
};

// Heading line: texts at x positions (0.1 mm).
class ZQ_STATEMENTS_EXPORT _FS_COL_OBJECT {
public:
    const char* ClassName() const { return "_FS_COL_OBJECT"; }
    void Store(ZQArchiveWriter& ar) const;
    bool Load(ZQArchiveReader& ar);

    QStringList m_arText;
    QList<uint32_t> m_arPos;
};

struct ZQ_STATEMENTS_EXPORT ZQLogFont {
    int32_t lfHeight = -50, lfWidth = 0, lfEscapement = 0, lfOrientation = 0, lfWeight = 400;
    uint8_t lfItalic = 0, lfUnderline = 0, lfStrikeOut = 0, lfCharSet = 222, lfOutPrecision = 0, lfClipPrecision = 0,
            lfQuality = 0, lfPitchAndFamily = 0x20;
    QString lfFaceName = QStringLiteral("AngsanaUPC");
};

struct ZQ_STATEMENTS_EXPORT ZQRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// What a sheet file holds, with the defaults of a new sheet.
class ZQ_STATEMENTS_EXPORT ZQSheetData {
public:
    ZQSheetData() = default;
    ZQSheetData(const ZQSheetData&) = delete;
    ZQSheetData& operator=(const ZQSheetData&) = delete;

    int ColumnCount() const { return int(m_arColName.size()); }
    int RowCount() const { return int(m_lstRows.size()); }
    _ROW_OBJECT* RowAt(int i) const { return i >= 0 && i < RowCount() ? m_lstRows[size_t(i)].get() : nullptr; }
    int IndexOfColumn(const QString& name) const { return int(m_arColName.indexOf(name)); }
    // The first formula cell, top to bottom, of the column named as given.
    _FS_FML_CELL_OBJECT* FindCell(const QString& name, int column) const;
    // Sets the period of the row's formula cell at index, unless the row is a header row.
    void SetCellPeriod(_ROW_OBJECT* row, int index, const QString& period);
    // Empties titles, columns, rows and heading lines.
    void ClearSheet();
    // A new sheet: emptied, and every stored member at its default.
    void ResetState();

    // The file's bytes, and the members read back from them. False, with
    // what was read before the fault kept, for a damaged or short file.
    QByteArray Save() const;
    bool Load(const QByteArray& bytes, QString* error = nullptr);
    bool SaveSheet(const QString& path) const;
    bool LoadSheet(const QString& path, QString* error = nullptr);

    int32_t m_nNextRow = 1;
    int32_t m_sizePaperCx = 2100, m_sizePaperCy = 2970;
    uint16_t m_nOrientation = 1;
    uint16_t m_nPaperSize = 9;
    int32_t m_nRowsPerPage = 0;
    int32_t m_nDisplayMode = 2;
    int32_t m_nRowHeight = 70;
    int32_t m_nPageCount = 1;
    ZQRect m_rcMargin{100, 100, 100, 100};
    ZQRect m_rcPage;
    ZQLogFont m_logFont;
    QList<uint32_t> m_arColAlign;
    QList<uint8_t> m_arColPrint;
    QStringList m_arColWidth;
    QStringList m_arColCaption;
    QStringList m_arColName;
    QStringList m_arTitle;
    std::vector<std::unique_ptr<_ROW_OBJECT>> m_lstRows;
    std::vector<std::unique_ptr<_FS_COL_OBJECT>> m_lstHeadings;

    int32_t m_nPrintPageCount = 1;
};
