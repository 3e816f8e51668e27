#pragma once
// The base of the buying entry forms that keep goods lines with a supplier's
// header (goods receipt, debt set-up): the number field, the line grid and
// its line engine, and the reading of the header fields and line cells they
// share by control id and column.

#include "ZQEntryFormView.h"
#include "ZQPurchaseLines.h"

#include <functional>
#include <memory>

class CBInputListWnd;
class CBMergeEdit;
class CBRunningEdit;

class ZQBuyingFormView : public CMyEspeciallyFormView {
    Q_OBJECT
public:
    // The header fields every such form has, by the same ids.
    enum {
        IDC_DOCDATE = 1022,
        IDC_DOCNO = 1023,
        IDC_TAXTYPE = 1029,
        IDC_DEPART = 1035,
        IDC_PROJECT = 1036,
        IDC_TAXRATE = 1040,
        IDC_CREDITDAY = 1041,
        IDC_DUEDATE = 1043,
        IDC_DOCGROUP = 1111,
        IDC_SUPPLIER = 1114,
        IDC_STOCKTEXT = 1138,
        IDC_CONTACT = 1153,
        IDC_EXCHANGE = 1171,
        IDC_CURRENCY = 1190,
        IDC_GRID = 2518,
    };
    // The visible line columns they share.
    enum { ColItem, ColName, ColWH, ColShelf, ColUnit, ColQty, ColPrice, ColDiscount, ColAmount };

    explicit ZQBuyingFormView(int templateId) : CMyEspeciallyFormView(templateId) {}
    CBInputListWnd* Grid() const { return m_grid; }

    // Kept values of the header: the document group's warehouse and shelf for new lines.
    QString DefaultWH, DefaultShelf;

protected:
    // The header events the forms answer alike: the supplier's contacts, the
    // exchange rate of a chosen currency (the lines' home amounts follow), a
    // number cut to 20 characters, the warehouse and shelf of a document
    // group. True when the event was one of them.
    bool commonFieldNotify(CBMergeEdit* field, int code);
    // The item code of a line typed: written in upper case, then the line made
    // a text line ("."), emptied (clear) for no code, or filled from the item
    // (fill; an item not found is told and its line emptied). warnPending
    // warns when the item still waits for the stock processing.
    void itemCodeEntered(int row, const std::function<int(int)>& fill, const std::function<void(int)>& clear,
                         bool warnPending);
    // The goods lines' warehouse, shelf, unit and quantity, each set; the
    // refusal told with the message prefix and the cell selected (0), or 1.
    int checkLinePlaces(const QString& prefix, int itemTypeShadow);
    // The document's date, supplier, money and analysis codes as the road writes them.
    void supplierValues(ZQDocValues& values, const QString& remark);
    // Every line into the first line's warehouse, when the user agrees.
    void oneWarehouse();
    // The remark of the document in its dialog.
    void editRemark(QString& remark);
    // A list cell of a line about to open: the shelves of the line's warehouse
    // (when shelves are kept per warehouse), the units of the line's item.
    void lineListOpening(int col, int row);
    // The stock-balance line of a line's item, shown under the grid.
    void showLineStockText(int row);
    // The supplier's earlier purchases of a line's item; without an item the user is told.
    void showPurchaseHistory(int row);
    // The item finders of a line's item cell (Shift: several items, else one
    // from the item list or the supplier's items): the first item found goes
    // into the row, the others into new lines, each filled (fill) or, when not
    // found, emptied (clear).
    void findLineItems(int col, int row, Qt::KeyboardModifiers modifiers, const std::function<int(int)>& fill,
                       const std::function<void(int)>& clear);

    QString storedDate(int id) const;
    QString lineCode(int col, int row) const;
    double cell(int col, int row) const;
    int taxType() const;
    double taxRate() const;
    double exchangeRate() const;
    bool refuse(const QString& text, int focusId = 0);
    bool refuseKey(const char* key, int focusId = 0);
    bool lineRefusal(int row, int col, const QString& text);

    CBRunningEdit* m_number = nullptr;
    CBInputListWnd* m_grid = nullptr;
    std::unique_ptr<ZQPurchaseLines> m_lines;
    ZQPurchaseRules m_rules;
    bool m_entering = false;
};
