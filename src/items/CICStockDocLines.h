#pragma once
// What the lines of the stock documents (issue, issue return, transfer,
// adjustment, opening balance, count, requests, finished goods) have alike
// beyond the form's own tools: the codes a line keeps in hidden columns one
// after another, named as the line tables name them; a stored line shown in
// a row; the lines taken from a source document; the lot texts of lots in and
// out; what every written line carries; the serial checks of a save and a
// delete; the printed lot and lines; the processing service's note.

#include "ZQItemDialogHelpers.h" // the lot texts of a line
#include "ZQPrintItemColumns.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <span>

#include "zq_items_export.h"

class CBInputListWnd;
class CMyEspeciallyFormView;
class CQDataSource;
class CQRowset;
class CZQTableItem;
class ZQDocRoad;
class ZQSideFields;

// The codes of an issue, issue request, issue return or finished-goods line,
// kept in the hidden columns that follow its quantity in a second unit: that
// quantity and unit, the barcode, department, allocation, project, remark and
// the item's five classes.
inline constexpr const char* kZQStockLineCodes[] = {"OppositeQty",   "OppositeUnit", "BarCode",   "DepartCode",
                                                    "AllocateCode",  "ProjectCode",  "MyDescription", "CategoryCode",
                                                    "GroupCode",     "BrandCode",    "TypeCode",  "FormatCode"};
// A transfer line's: the same without department, allocation and project.
inline constexpr const char* kZQTransferLineCodes[] = {"OppositeQty", "OppositeUnit", "BarCode",  "MyDescription", "CategoryCode",
                                                       "GroupCode",   "BrandCode",    "TypeCode", "FormatCode"};
// The colour, size and style of a line's goods, in three hidden columns one after another.
inline constexpr const char* kZQStyleCodes[] = {"ColorCode", "SizeCode", "StyleCode"};

// A stored line's codes into the hidden columns from first on, as stored.
ZQ_ITEMS_EXPORT void ZQLineCodesToShadows(CBInputListWnd& grid, int row, int first, std::span<const char* const> codes, const CQRowset& line);
// A line's codes from the hidden columns from first on into the fields to
// write: the quantity in a second unit ("OppositeQty") as a number, the
// others as kept. A line keeps its own department, allocation and project
// (trimmed) where the header's are given (orHeader), else takes the header's.
struct ZQ_ITEMS_EXPORT ZQHeaderCodes {
    QString depart, allocate, project;
};
ZQ_ITEMS_EXPORT void ZQAddLineCodes(ZQSideFields& fields, const CBInputListWnd& grid, int row, int first, std::span<const char* const> codes,
                    const ZQHeaderCodes* orHeader = nullptr);
// A line without a department, allocation or project of its own (the three
// hidden columns from first) takes the header's where it has one.
ZQ_ITEMS_EXPORT void ZQHeaderCodesIntoLine(CBInputListWnd& grid, int row, int first, const ZQHeaderCodes& header);
// The reverse as a stored document is loaded: a line whose department,
// allocation or project is the header's took it from the header (the save
// writes the header's into a line without its own), so it is left empty to
// follow the header when the clerk changes it; a line's own other code stays.
ZQ_ITEMS_EXPORT void ZQLineCodesFollowHeader(CBInputListWnd& grid, int first, const ZQHeaderCodes& header);
// The item's five classes (category, group, brand, type, format) into the
// five hidden columns from first.
ZQ_ITEMS_EXPORT void ZQItemClassesIntoLine(CBInputListWnd& grid, CQDataSource& ds, int row, int first, const QString& item);
// Empties a line: its columns up to lastCol and hidden columns up to lastShadow.
ZQ_ITEMS_EXPORT void ZQEmptyLine(CBInputListWnd& grid, int row, int lastCol, int lastShadow);

// A stored line's item code and the item's name, warehouse, shelf and unit
// into a row of the grid (the columns in that order in cols).
struct ZQ_ITEMS_EXPORT ZQLineItemCols {
    int item, name, wh, shelf, unit;
};
ZQ_ITEMS_EXPORT void ZQShowStoredLine(CBInputListWnd& grid, CQDataSource& ds, int row, const CQRowset& line, const ZQLineItemCols& cols);

// The lines of a source document (the rowset, in line order) taken into the
// grid from row on: a line already taken ("number\tline" among taken) is
// passed over, each other one fills the next row (appended when the grid
// ends there). Whether any line was taken.
ZQ_ITEMS_EXPORT bool ZQTakeSourceLines(CBInputListWnd& grid, CQRowset& lines, const QString& sourceNo, const QStringList& taken, int row,
                       const std::function<void(int row, const QString& lineNumber)>& fill);

// Whether a line the user left (row) holds an item code that was never
// completed (no name yet): the form then enters it as typed.
ZQ_ITEMS_EXPORT bool ZQItemLeftUnnamed(const CBInputListWnd& grid, int row, int itemCol, int nameCol);

// A stored line's lot coming in: its number, expiry and description, as
// stored, into the three hidden columns from first, and its lot text into lotText.
ZQ_ITEMS_EXPORT void ZQLotInToShadows(CBInputListWnd& grid, int row, int first, int lotText, const CQRowset& line);

// The packing rates of the line's unit (1 where the item gives none), rounded
// to decimals when decimals >= 0.
ZQ_ITEMS_EXPORT void ZQAddPackingRates(ZQSideFields& fields, CQDataSource& ds, const QString& item, const QString& unit, int decimals = -1);
// The order index of a written line: the server's time for a new document
// or a line that had none, else the one the line kept in its hidden column.
ZQ_ITEMS_EXPORT int ZQLineBehindIndex(const ZQDocRoad& road, const CBInputListWnd& grid, int shadow, int row, int serverTime);

// Why the serial-numbered lines (stock type 2) keep the document from being
// deleted: "CANNOT_DELETE_SERIALSTATUS" when a number moved on since,
// "CANNOT_DELETE_SERIALWH" when one is kept elsewhere than the place in the
// hidden columns whShadow and shelfShadow; empty when nothing keeps it.
ZQ_ITEMS_EXPORT QString ZQSerialDeleteRefusal(CMyEspeciallyFormView& form, const CBInputListWnd& grid, int itemCol, int stockTypeShadow, int whShadow,
                              int shelfShadow);

// The checks before a stock document with a voucher is deleted: not once it
// is confirmed (docState 1) or cancelled (2), nor when its voucher is
// posted, nor in a closed period (the date field dateId focused), nor before
// it is stored; then the user is asked. 1 when it may go.
ZQ_ITEMS_EXPORT int ZQConfirmVoucherDocDelete(CMyEspeciallyFormView& form, int docState, int dateId, const QString& storedDate);

// What keeps a serial-numbered line from being saved: "NOT_SPECIFY_SERIAL"
// when it has no numbers, "SPECIFY_NOTEQUAL_SERIAL" when they do not match its
// quantity; null when its numbers are in order.
ZQ_ITEMS_EXPORT const char* ZQSerialShortfall(CMyEspeciallyFormView& form, const QString& item, int row, double qty);

// The lot of a printed line: its own with the lot option on, else the one
// its lot records keep; the part before the first "/" when firstPart.
ZQ_ITEMS_EXPORT QString ZQPrintedLot(CMyEspeciallyFormView& form, const CQRowset& line, const QString& docNo, int lotKind, bool firstPart);

// The printed table of the document's current lines (TransState 0) of the
// line table, in line order, each column by the form's rule first.
ZQ_ITEMS_EXPORT void ZQPrintDocLines(CMyEspeciallyFormView& form, CZQTableItem* item, const QString& lineTable, const QString& docNo,
                     const ZQItemColumnRule& own);

// Tells the processing service that the document of the kind was saved (one row in processdoc).
ZQ_ITEMS_EXPORT bool ZQQueueProcessDoc(CQDataSource& ds, const QString& docNo, int docType);
