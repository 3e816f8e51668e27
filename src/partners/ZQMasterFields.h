#pragma once
// The fields of the master cards as data: one table per page gives, for each
// control, its id, what kind of control it is, its label key, where it stands
// (row, column, span), its set-up (a table, fixed list keys or decimals) and
// the column of the master row it shows and how that column is read and
// written. One builder lays a table out; the same table loads, clears and
// saves the page, so a page's layout and its columns cannot drift apart.

#include <QString>
#include <span>
#include <vector>

#include "zq_partners_export.h"

class CBMergeEdit;
class CBaseDialog;
class QHBoxLayout;
class CQDataSource;
class CQRowset;
class QGridLayout;
class QWidget;
class ZQControlHost;
class ZQDataHost;

enum ZQCtlKind : int {
    CTL_TEXT,     // one-line field
    CTL_MULTI,    // several lines
    CTL_NUMBER,   // number field (decimals: see below)
    CTL_DATE,     // date field
    CTL_LINK,     // code with a browse button; the page handles the browse
    CTL_TABLE,    // list over the whole of a table (extra: the table name)
    CTL_FIXED,    // list of fixed texts (extra: keys joined by '|'), entry number from 0
    CTL_CHECK,    // check box
    CTL_SHOW,     // read-only one-line field
    CTL_HIDDEN,   // hidden one-line field
    CTL_BUTTON,   // push button (label: its caption key)
    CTL_GROUP,    // a caption over a block of rows (label: its key)
    CTL_PASSWORD, // a one-line field whose text is never shown
};

// How the column of the master row is read and written.
enum ZQValKind : int {
    VAL_NONE,     // not bound
    VAL_TEXT,     // text as it stands
    VAL_UPPER,    // text, written in upper case
    VAL_NUMBER,   // the field read as a number, thousands separators removed
    VAL_DATE,     // date
    VAL_INDEX,    // a fixed list's entry number
    VAL_ACTIVE,   // fixed list active (0) / inactive (1): stored 1 / 0
    VAL_LEVEL,    // fixed list position + 1 (price levels 1 to 8)
    VAL_CHECK,    // check box, stored 1 or 0
    VAL_CODE,     // the chosen row's code of a table list
    VAL_READ,     // shown as money, never written by the card (balances)
};

// Decimals of a number field: 0 or more as given, or one of these.
enum : int { DEC_AMOUNT = -1, DEC_PRICE = -2, DEC_QTY = -3, DEC_COST = -4 };

struct ZQ_PARTNERS_EXPORT ZQCtlDef {
    int id;
    int ctl;
    const char* label; // text key of the label beside the control (nullptr: none)
    int row, col, span;
    const char* column = nullptr; // column of the master row (nullptr: not bound)
    int val = VAL_NONE;
    // A table list's table, a fixed list's keys; for a text, number or code
    // field the key of the unit shown after it ("NUM_DAY", "%").
    const char* extra = nullptr;
    int decimals = 0;
};
using ZQCtlDefs = std::span<const ZQCtlDef>;

// Creates the controls of the table on the parent, registers each under its id
// and lays them out on the grid (a label in the column, the control in the
// next ones). Table lists read from ds.
ZQ_PARTNERS_EXPORT void ZQBuildFields(ZQControlHost& host, QWidget* parent, QGridLayout* grid, ZQCtlDefs defs, CQDataSource* ds);
// Shows the bound columns of the row.
ZQ_PARTNERS_EXPORT void ZQLoadFields(ZQControlHost& host, ZQCtlDefs defs, const CQRowset& rs);
// Empties the bound fields (lists back to their first entry, boxes unticked).
ZQ_PARTNERS_EXPORT void ZQClearFields(ZQControlHost& host, ZQCtlDefs defs);
// Adds the bound, writable columns to the field list of the row being saved.
ZQ_PARTNERS_EXPORT void ZQSaveFields(const ZQControlHost& host, ZQCtlDefs defs, ZQDataHost& fields);
// The decimals a number field of the table shows.
ZQ_PARTNERS_EXPORT int ZQFieldDecimals(int decimals);
// The field edit of an id, nullptr when the control is of another kind.
ZQ_PARTNERS_EXPORT CBMergeEdit* ZQField(const ZQControlHost& host, int id);
// The multiple choice of the codes of a table (its Code and Name columns, the
// codes 100 wide): true when the user confirmed, the codes ticked then in
// codes, in the list's order, joined by "," without blanks.
ZQ_PARTNERS_EXPORT bool ZQPickCodes(QWidget* parent, CQDataSource& ds, const QString& table, const char* titleKey, const char* nameKey,
                 int nameWidth, QString& codes);
// The same with the codes codeWidth wide, in code order, and a further column
// of the table (extraColumn, shown extraWidth wide under the caption key
// extraKey) when one is named.
struct ZQ_PARTNERS_EXPORT ZQPickList {
    int codeWidth = 100;
    bool byCode = false;
    const char* extraColumn = nullptr;
    const char* extraKey = nullptr;
    int extraWidth = 0;
    const char* codeKey = "GROUPCODE"; // caption key of the code column
};
ZQ_PARTNERS_EXPORT bool ZQPickCodes(QWidget* parent, CQDataSource& ds, const QString& table, const char* titleKey, const char* nameKey,
                 int nameWidth, QString& codes, const ZQPickList& list);
// The text of a control as a number (thousands separators removed; 0 when none).
ZQ_PARTNERS_EXPORT double ZQFieldNumber(const ZQControlHost& host, int id);
// The OK and Cancel buttons of a dialog, registered under their ids and tied
// to its OnOK and OnCancel, in a row that keeps them right.
ZQ_PARTNERS_EXPORT QHBoxLayout* ZQDialogButtons(CBaseDialog& dlg, int okId, int cancelId, const char* okKey = "OK",
                             const char* cancelKey = "CANCEL");

// A column of a pick list: the table's column, its caption (a text key) and width.
struct ZQ_PARTNERS_EXPORT ZQPickColumn {
    const char* field;
    const char* caption;
    int width;
};
// The pick list of a whole table with the columns given, titled with the text
// of the title key and sorted by code: true when the user picked a row; the
// rowset then stands on it.
ZQ_PARTNERS_EXPORT bool ZQPickFromTable(QWidget* owner, CQRowset& rs, const QString& table, const char* titleKey,
                     const std::vector<ZQPickColumn>& columns);
