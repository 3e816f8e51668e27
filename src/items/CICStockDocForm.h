#pragma once
// What the stock document forms (issue, issue return, transfer, adjustment,
// finished goods) share: the header laid out from a table of fields, the
// number field numbered from the document type, the code lists of the place
// and unit columns, the line tools of the function keys, and the small
// readings of the form (the stored date, a line's codes, a header code).

#include "ZQEntryFormView.h"

#include <QList>
#include <QHash>
#include <functional>
#include <initializer_list>

#include "zq_items_export.h"

class CBInputListWnd;
class CBRunningEdit;
class QGridLayout;
struct ZQRemainRule;

class ZQ_ITEMS_EXPORT CICStockDocForm : public CMyEspeciallyFormView {
    Q_OBJECT
public:
    explicit CICStockDocForm(int templateId) : CMyEspeciallyFormView(templateId) {}

    CBInputListWnd* Grid() const { return m_grid; }
    // 0 ordinary, 1 confirmed, 2 cancelled.
    int DocState() const { return m_docState; }
    // A new document takes the next number when its type numbers without groups.
    void OnBeginNewRecord() override;

    // The main window's commands that the document answers (confirm, cancel,
    // its function list, the pattern recall) reach its own command handler.
    bool HandlesViewCommand(quint32 id) const override;
    bool RunViewCommand(quint32 id) override;
    // The document's own commands: its buttons, keys and menus; true when handled.
    virtual bool OnCommand(int id) { return false; }

    // A header field: control id, kind, label key, place in the grid of the
    // header, and for code fields the table and its name column.
    enum FieldKind { FNumber, FDate, FLink, FDays, FTotal, FRemark };
    struct Field {
        int id;
        FieldKind kind;
        const char* label;
        int row, col;
        const char* table = nullptr;
        const char* nameField = "Name";
    };

protected:
    // The main window's commands this document answers, of those its OnCommand handles.
    void SetViewCommands(std::initializer_list<int> ids) { m_viewCommands = ids; }
    // Lays the fields out in two pairs of columns and puts the line grid
    // (control 1) below them; returns the layout for further controls.
    QGridLayout* buildHeader(const Field* fields, int count, int gridRow);
    // Numbers the document from its type in the table, sets the fields up.
    void initHeader(const Field* fields, int count, const QString& mainTable);
    // The number field alone numbered from the document type in the table.
    void initNumber(const QString& mainTable);
    // The header codes and remark a line may carry, editable per line.
    void addLineCodeFields();

public:
    // The grid's visible columns (caption key, width, kind, decimals or -1 for text) and hidden columns.
    struct Column {
        const char* key;
        int width, kind, decimals;
    };

protected:
    void initGrid(const Column* columns, int count, const char* const* shadows, int shadowCount);
    // A code list of warehouses, shelves or units on a column.
    enum class CodeList { Warehouse, Shelf, Unit };
    void addCodeList(int col, CodeList list);
    // The work date into the date field, the number cleared and focused.
    void clearHeader(const Field* fields, int count);
    // The grid's row deletion: off once a serial-numbered line is in it.
    void setDeleteMode(int stockTypeShadow);

    // The header's places (source warehouse and shelf, destination warehouse
    // and shelf: the columns and the header fields, in that order) into every
    // line with an item; an empty destination shelf leaves the lines' own.
    void applyHeaderPlaces(int itemCol, const int (&cols)[4], const int (&ids)[4]);
    // The current lines of the printed document (TransState 0) in the line table.
    long liveLineCount(const QString& lineTable, CQRowset& header);
    // The selected cell's value into the same column of every line with an item (F9).
    void fillColumnFromSelected(int itemCol);
    // The state of a loaded document: its number shown (not when it is the
    // pattern of a new one) and marked stored, the state from IsConfirm and
    // IsCancel; the version of the lines to load: 1, the lines before a save
    // that did not end, when the user wants them back, else 0.
    int loadDocState(CQRowset& rs, int dateId);
    // An item code typed into a line (a quantity, "*" and a barcode
    // accepted): the item's code with the quantity and unit the entry gave;
    // empty when the entry is empty or no item ("NOT_SEEITEMCODE"), the line
    // then emptied (and its serial numbers removed).
    QString typedItem(int row, const QString& typed, int stockTypeShadow, const std::function<void(int)>& emptyRow,
                      double& qty, QString& unit);
    // The commands of every stock document: the number or the grid focused,
    // the document confirmed or cancelled; false for any other.
    bool docCommand(int id, const QString& table);

    // Shift+F8: the line's quantity in a second unit beside its own; true when
    // the user changed the unit or quantities (the caller then recalculates).
    bool editOppositeUnit(int row, int itemCol, int unitCol, int qtyCol, int oppUnitShadow, int oppQtyShadow);
    // The item of a line whose lots are kept (the lot option on, a lot-costed
    // item); empty otherwise, after "CANNOT_SET_LOT" for an item of another cost type.
    QString lotItem(int row, int itemCol);
    // The lots of the lines that go out (goesOut tells which rows do): a
    // lot-costed item's line keeps the lot its lot text names in the hidden
    // column lotNumber. With the company's lot check on, a line without a lot
    // or with a lot chosen for another place is refused and its lot dialog
    // opened (editLot), and a line taking more than its lot holds is refused.
    struct LotCols {
        int lotText, lotNumber, lotWH, lotShelf; // hidden columns
    };
    // chosenValues: by row, the cost at which a line naming no lot leaves
    // with the lots the program takes for it.
    bool checkLotsOut(const LotCols& c, int kind, const std::function<bool(int)>& goesOut, const std::function<void(int)>& editLot,
                      QHash<int, double>* chosenValues = nullptr);
    // Shift+F9 on a line going out: the lots it takes at its place, into the
    // lot text of the hidden column, the place kept in lotWH and lotShelf;
    // true when the user chose.
    bool editLineLotOut(int row, int lotText, int lotWH, int lotShelf);
    // Shift+F9 on a line coming in: the lot's number, expiry and description
    // in the lot text of the hidden column; true when the user changed it.
    bool editLineLotText(int row, int itemCol, int lotShadow);
    // The line detail dialog over the hidden columns of a line with an item;
    // the columns in keep are shown but not written back.
    // A dialog that opens the parallel values by the item's unit type is told it (unitType >= 0).
    void editLineDetail(const QString& dialog, int row, int itemCol, const QList<int>& shadows,
                        const QList<int>& keep = {}, int unitType = -1);

    // --- stock of the lines ---
    // Where the lines keep their item and place: visible columns, and the
    // hidden columns of the item's stock type, its stock-process flag and the
    // quantity and unit a loaded line had (-1: the form keeps none).
    struct LineCols {
        int item, name, wh, shelf, unit, qty;
        int stockType, stockProcess = -1, oldQty = -1, oldUnit = -1;
    };
    // The form's line columns, the menu text key its stock requests start
    // with and the field of the document date.
    void setStockLines(const LineCols& cols, const char* sessionKey, int dateId = 1022);
    // The key of the form's requests for stock at a past date: the menu text key and the number.
    QString stockSession() const;
    // Whether a line's item is checked against stock: the stock check is on
    // or the item asks for it, the line is no text line and its item is held
    // in stock (not a service or a set).
    bool stockLine(int row) const;
    // Ctrl+F2: the stock balance dialog of a line (source place for a
    // transfer). Rows the user picks take the line (its quantity emptied when
    // asked) and further new lines: 2 then, 1 when the dialog broke a pack
    // into the line's unit, else 0.
    int showLineStock(int row, bool emptyQty = false);
    // A quantity typed into a line: the line alone, then all its item's lines
    // at the place, against the stock of the date plus what the loaded lines
    // held. Short: the user may open the balance dialog; false when the
    // shortage stands (the caller empties the quantity).
    bool lineStockCovers(int row);
    // Stock at a past document date for every line (button 1293, Home: on
    // demand; leaving the changed date: once per date), each short place in
    // one message. Nothing when the date is today or later, the grid is
    // empty or the company turned the check off.
    void checkStockBackDate(bool onDemand);
    // The lines the stock at the document date does not cover, each short
    // place in one message (the answers of the stock-balance worker asked first).
    void warnStockAtDate();
    // The lookup of the item column: with Shift several items from the item
    // finder (the first in the row, the others in new rows), else the item
    // list; fill completes a row from its item code.
    void findItems(int row, Qt::KeyboardModifiers modifiers, const std::function<void(int, const QString&)>& fill);
    // F6: the item's prices on the document date, to look at.
    void checkLinePrice(int row);
    // The warehouse and shelf lists of a line narrowed to where its item is
    // placed, when the stock check is on; true when the column is one of them.
    bool placeListFilter(int col, int row);
    // The unit list of a line: the item's packing units, or its stock unit alone.
    void unitListFilter(int row);
    // The list of a line's cell about to open: its unit, warehouse or shelf narrowed.
    void lineListFilter(int col, int row);

    // The line tools the function keys reach on the selected line; a tool
    // left empty leaves its key to the form.
    struct LineTools {
        std::function<void(int)> oppositeUnit, lots, serials, balance;
        bool backDated = false; // Home checks the stock at a back date
        bool toLines = true;    // PageDown selects the first cell of the lines
    };
    // PageDown, Shift+F8, Shift+F9, Ctrl+F9, Ctrl+F2 and Home;
    // true when the key was taken.
    bool lineToolKey(QKeyEvent* e, const LineTools& tools);
    // The row menu of command 519 at a point: the texts of the keys, one a
    // line; the index chosen, or -1.
    int keysMenu(const QPoint& at, std::initializer_list<const char*> keys);
    // A header field's button picks its code from the list of the find settings.
    void pickFieldFrom(int fieldId, const char* configKey);
    // Enter in the remark field goes on to the first cell of the lines.
    void enterToLines(int remarkId);
    // A header shelf field lists the shelves of the header warehouse beside it.
    void filterHeaderShelves(int whId, int shelfId);

    bool refuse(const QString& key, int focusId = 0);
    QString docDateStored(int dateId = 1022) const;
    QString lineCode(int col, int row) const;
    QString headerCode(int id) const;
    double baseQty(const QString& item, const QString& unit, double qty) const;
    // The text of a line at a row: the keys' texts after "ITEMCODE" (and the
    // item code), "LIST_AT" and the line number counted from 1.
    QString lineText(int row, int itemCol, const QStringList& keys, bool withCode) const;

    // Lines taken from source documents: the distinct sources named in a
    // hidden column, as a list or quoted for a filter; the source lines held
    // ("number\tline"); the row the next taken line goes into.
    QStringList sourceNumbers(int refShadow) const;
    QString quotedSources(int refShadow) const;
    QStringList takenLines(int refShadow, int refLineShadow) const;
    int nextFreeRow() const;
    // A line taken from a source takes no more than the bound in its hidden
    // column: a quantity above it goes back to it ("NO_EDIT_OVER").
    void boundQty(int row, int qtyCol, int boundShadow);
    // The same where the bound is kept in the item's base unit (what a
    // source line has open, whatever unit either line keeps): the line's
    // quantity is held to it as its own unit counts it (12 pieces against 1
    // carton left), and a quantity above it goes back to it ("NO_EDIT_OVER").
    void boundQtyInBase(int row, int itemCol, int unitCol, int qtyCol, int boundShadow);
    // What a source line has open in the item's base unit, for that bound:
    // its open quantity in its own unit, with what this line takes (in the
    // line's unit) added where the line is stored.
    QString openInBase(const ZQRemainRule& rule, const QString& sourceNo, int sourceLine, const QString& item, const QString& unit,
                       double own) const;
    // "item\twarehouse\tshelf" of each line, for the serial numbers.
    QStringList lineLocations(int whCol, int shelfCol) const;
    // The columns every printed line table shows the same way (item name, line number).
    bool printedLineColumn(const QString& variable, const CQRowset& line, QString& value) const;

    // A lot text ("lot\t...\t...\trow") as a lot to write anew: the stored
    // lots of an edited document are taken back first (OnTakeBack), so none
    // of the text's rows is updated in place.
    static QString freshLotText(const QString& text);
    // The lots of the stored version taken back on a save, before the lines are written.
    bool OnTakeBack(ZQDocRoad& road) override;

    CBRunningEdit* m_number = nullptr;
    CBInputListWnd* m_grid = nullptr;
    int m_docState = 0;
    LineCols m_lines{-1, -1, -1, -1, -1, -1, -1};
    int RefusedLineColumn(const QString& lineColumn) const override
    {
        return GoodsLineColumn(lineColumn, {m_lines.item, m_lines.wh, m_lines.shelf, m_lines.unit, m_lines.qty});
    }
    QString m_sessionKey;
    int m_dateId = 1022;

private:
    QList<int> m_viewCommands;
};
