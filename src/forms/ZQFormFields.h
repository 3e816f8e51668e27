#pragma once
// Reading and writing the values of an entry form's fields and line cells as
// the documents store them: dates of date fields, numbers at the company's
// decimals, the code behind a list cell, and a refusal told to the user with
// the focus put where it is to be mended.

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <vector>

#include "zq_forms_export.h"

class CBInputListWnd;
class CQDataSource;
class CBMergeEdit;
class CBRunningEdit;
class QGridLayout;
class QTableWidget;
class QWidget;
class ZQControlHost;
class CBaseDBFormView;

namespace ZQFormFields {

// The stored date ("YYYY/MM/DD") of a date field; empty when it holds none.
ZQ_FORMS_EXPORT QString StoredDate(const ZQControlHost& host, int id);
// The number of a field at the amount decimals (or the decimals given).
ZQ_FORMS_EXPORT double Number(const ZQControlHost& host, int id, int decimals = -1);
ZQ_FORMS_EXPORT void SetNumber(ZQControlHost& host, int id, double value, int decimals = -1);
// An exchange rate written as the clerk types it: its nine decimals less the
// trailing zeros, two kept ("39.8742", "35.50").
ZQ_FORMS_EXPORT QString RateText(double rate);
// A count of days is whole: a fraction typed into the field is dropped as it is left.
ZQ_FORMS_EXPORT void WholeDays(ZQControlHost& host, int id);
// The code of a header field: the chosen entry's code of a list field (its
// shown text holds the name too), the trimmed text of any other.
ZQ_FORMS_EXPORT QString FieldCode(const ZQControlHost& host, int id);
// The focus stands in the control (or a part of it).
ZQ_FORMS_EXPORT bool HasFocus(const ZQControlHost& host, int id);
// The focus to a grid's first line, in the column.
ZQ_FORMS_EXPORT void FocusFirstLine(CBInputListWnd& grid, int col);
// The code behind a list cell of a line, or the code part of its text.
ZQ_FORMS_EXPORT QString LineCode(const CBInputListWnd& grid, int col, int row);
// Tells the user, puts the focus on the control (when given); false.
ZQ_FORMS_EXPORT bool Refuse(QWidget* parent, ZQControlHost& host, const QString& text, int focusId = 0);
// The document forms keep the Home key for their back-dated stock check,
// also where there is nothing to check (the company checks no stock, or the
// document moves no goods) and the key does nothing: the
// status line says so (for Home alone, a clerk's press to go to the start
// of a field; Shift+Home is kept without a word), so that the clerk knows
// why the cursor stayed.
ZQ_FORMS_EXPORT void TellHomeKeyChecksNoStock();
// An item set whose components are sold on lines of their own (StockType
// 7) keeps no goods, so a line of the set itself on a document that takes
// it as it is (a note, a transfer, a purchase) moves none: the user is told,
// as the set is typed, to put the set's goods on lines of their own. Nothing
// for any other kind.
ZQ_FORMS_EXPORT void TellSetMovesNoGoods(QWidget* parent, const QString& item, int stockType);
// Stock kept perpetually, a posting format whose line of goodsCondition (on
// the side the goods take: debit where they come in, credit where they go
// out) takes all the goods, with no stock line by stockCondition, puts what
// comes into no stock beside them on that account. Where that account is
// the stock account (an asset account: goods at their price put on or taken
// off the assets are the stock; on a purchases or sales account they are
// not), it then holds more (less) than the stock: an item set (StockType 7)
// and, where serviceKey is given, a service (StockType 1). The refusal, by
// setKey or serviceKey, naming the format, the account, the item, its line
// and the two conditions, with row the line's index; empty when the format
// keeps its stock line, puts the goods elsewhere, or no such item is on a
// line (the items of the grid's column itemCol).
ZQ_FORMS_EXPORT QString NoStockGoodsOnGoodsLine(CQDataSource& ds, const QString& format, int goodsCondition, bool goodsDebit,
                                                int stockCondition, const CBInputListWnd& grid, int itemCol, const char* serviceKey,
                                                int& row, const char* setKey = "SET_ON_STOCK_LINE_OF_FORMAT");
// The same where the format may take the goods by any of goodsConditions
// (the first of them a line of the format holds is named); carries(condition,
// row) says whether that condition's amount holds the grid's line at all
// (none given: every line).
ZQ_FORMS_EXPORT QString NoStockGoodsOnGoodsLine(CQDataSource& ds, const QString& format, const QList<int>& goodsConditions,
                                                bool goodsDebit, int stockCondition, const CBInputListWnd& grid, int itemCol,
                                                const char* serviceKey, int& row, const char* setKey,
                                                const std::function<bool(int condition, int row)>& carries);
// A warehouse (col whCol) or shelf (col shelfCol) typed into a line's cell
// that no warehouse (no shelf) has: the user is told with the code, the cell
// is emptied and the cursor stays on it, so no goods go to a place that is
// not there. True when refused; other columns are let through.
ZQ_FORMS_EXPORT bool RefuseUnknownPlace(QWidget* parent, CQDataSource& ds, CBInputListWnd& grid, int whCol, int shelfCol, int col,
                                        int row);

// A header field of a form's layout table: its control id, what it is, the
// text key of its label (none: no label), and the row and column of the label
// (the field stands in the next column).
enum class FieldKind { Edit, Number, Display, Hidden };
struct ZQ_FORMS_EXPORT FieldPlace {
    int id;
    FieldKind kind;
    const char* label;
    int row, col;
};
// Lays the fields out on the form in a grid, each label registered under its
// field's id + 20000; the document-number field becomes number, every edit
// field reports to notify. The layout, for the form to add its grid.
ZQ_FORMS_EXPORT QGridLayout* LayOut(QWidget* form, ZQControlHost& host, const std::vector<FieldPlace>& fields, CBRunningEdit*& number,
                    const std::function<void(CBMergeEdit*, int)>& notify);

// The lines laid in the layout between the header fields and the totals
// take the focus in the clerk's reading turn: right after the last header
// field above them, before what stands below them (the controls take the
// focus in the order they were made, and the lines are made last).
ZQ_FORMS_EXPORT void FocusLinesInTurn(QGridLayout* lay, QWidget* lines);

// The plain field laid at id replaced, where it stands, by a running-number
// field that can draw its number by a format (the tax invoice's number);
// left runs when the clerk leaves it changed. Null when nothing stands at id.
ZQ_FORMS_EXPORT CBRunningEdit* RunningNumberInPlace(QWidget* form, ZQControlHost& host, QGridLayout* lay, int id,
                                                    const std::function<void()>& left);

// A new document's number taken meanwhile: asks whether to draw the next one
// (Yes) or empty the field (No); false when the number is taken.
ZQ_FORMS_EXPORT bool NumberIsFree(QWidget* parent, ZQControlHost& host, CBRunningEdit& number, const QString& docNo, int focusId);
// A stored document's number changed on screen: another document's number is
// refused (emptied, the focus back on it), one longer than maxLength is cut
// to it after telling "DOCNO_MORE_LENG". Nothing for the number it was loaded with.
ZQ_FORMS_EXPORT void CheckRenumber(QWidget* parent, ZQControlHost& host, CBRunningEdit& number, const QString& loadedNo, int focusId,
                   int maxLength = 20);

// The date document numbers run by (the year and month of a number format):
// the work date, the clock's date where none is set.
ZQ_FORMS_EXPORT QDate NumberingDate();

// Sets up the document-number field of a form over its table: the number
// format and document groups of the form's configuration key (read here), the
// running date of the work date, the key column (DocNo unless named).
ZQ_FORMS_EXPORT void SetUpNumber(CBaseDBFormView& form, CBRunningEdit& number, const QString& table, int button = 0,
                 const QString& column = QStringLiteral("DocNo"));

// A from-to condition of a list's criteria (ZQAddFromTo): nothing when the
// from value is empty; dates typed as shown are compared as stored, and a
// from date that is no date matches nothing.
ZQ_FORMS_EXPORT void AddRange(QString& where, QList<QVariant>& params, const QString& column, QString from, QString to, bool isDate);

// The list of a selection view: whole rows selected, nothing typed, grid
// lines, no row numbers; a double click on a row calls open with the row.
ZQ_FORMS_EXPORT QTableWidget* MakeRowList(QWidget* parent, ZQControlHost& host, int id, int columns, const std::function<void(int)>& open);

// A from-to row of a list's criteria: the two fields and its label's text.
struct ZQ_FORMS_EXPORT RangeRow {
    int from, to;
    QString caption;
};
// Lays the criteria rows out from the layout's first row (label, from field,
// the "to" text, to field); a lookup asked in either field calls lookup with
// the field's id. The next free row of the layout.
ZQ_FORMS_EXPORT int AddRangeRows(QWidget* parent, ZQControlHost& host, QGridLayout* lay, const std::vector<RangeRow>& rows,
                 const QString& toText, const std::function<void(int)>& lookup);

} // namespace ZQFormFields
