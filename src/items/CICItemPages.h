#pragma once
// The grid pages of the item card: units and packing, sale prices, barcodes,
// the warehouses and shelves of the item and its lots. Each page sets up its
// grid and answers the grid's notifications; the card loads and saves them.

#include "CICItemGridPage.h"
#include "zq_items_export.h"

// Units and packing: unit, running number, rates, ratio (filled by the page),
// entry number and the two TRUE/FALSE boxes; hidden the row as loaded.
class ZQ_ITEMS_EXPORT CICPageItemUnits : public CICItemGridPage {
    Q_OBJECT
public:
    enum { IDD = 30912, IDC_GRID = 1250 };
    enum { COL_UNIT = 0, COL_RUNNING, COL_RATE1, COL_RATE2, COL_RATE, COL_RUNNER, COL_USEFLAG, COL_USEFORM };
    enum { SH_ROWORDER = 0, SH_OLDRATE1, SH_OLDRATE2, SH_OLDRATE, SH_OLDUNIT };
    explicit CICPageItemUnits(QWidget* parent = nullptr);
    // The ratio column of row r after its unit or rates were edited.
    void OnGridEndEdit(int col, int row);
    // The item's packing rows, rates at full precision so that a save writes
    // back what was stored.
    void LoadUnits(const QString& code);
    // Whether a line of the grid holds exactly that unit (never an empty one).
    bool HasUnit(const QString& unit) const;
    // Writes the grid back by the row-order rule; without packing (a
    // single-unit item on the item card) every stored row goes. A row whose
    // two rates are equal is the item's fixed unit.
    bool SaveUnits(const QString& code, const QString& keyCode, bool isNew, bool packed);
};

// The units page of the extended item card: the same grid.
class ZQ_ITEMS_EXPORT CICPageItemUnits2 : public CICPageItemUnits {
    Q_OBJECT
public:
    enum { IDD = 4 };
    explicit CICPageItemUnits2(QWidget* parent = nullptr) : CICPageItemUnits(parent) {}
};

// Sale prices per unit, quantity band, period, sale type, delivery and tax type.
class ZQ_ITEMS_EXPORT CICPageItemSalePrice : public CICItemGridPage {
    Q_OBJECT
public:
    enum { IDD = 32230 };
    enum { COL_UNIT = 0, COL_FROMQTY, COL_TOQTY, COL_START, COL_STOP, COL_SALETYPE, COL_TRANSPORT, COL_PRICE1,
           COL_TAXTYPE = 15 };
    explicit CICPageItemSalePrice(QWidget* parent = nullptr);
    // A new line's unit chosen: its empty sale type and tax type get the defaults.
    void OnUnitEntered(int row);
    // The item's price lines; the unit list follows the item's units.
    void LoadPrices(const QString& code, int unitType, const QString& stockUnit);
    // Writes the lines back (only under the price-list option) and lets the
    // item's own prices follow its line of the default sale unit.
    bool SavePrices(const QString& code, const QString& keyCode, bool isNew);
};

// Barcodes: barcode, name, unit, active, remark; a barcode is unique over all items.
class ZQ_ITEMS_EXPORT CICPageItemBarcode : public CICItemGridPage {
    Q_OBJECT
public:
    enum { IDD = 30913 };
    enum { COL_BARCODE = 0, COL_NAME, COL_UNIT, COL_ACTIVE, COL_REMARK };
    explicit CICPageItemBarcode(QWidget* parent = nullptr);
    // An empty barcode is not repeated; one stored for any item, or on two grid lines, is.
    bool IsBarcodeRepeated(const QString& barcode) const;
    // Line r's barcode was typed: a repeated one is told and its line emptied.
    void OnBarcodeEntered(int row);
    // The first line whose barcode an earlier line or another item than
    // ownCode holds; -1 when none.
    int RepeatedRow(const QString& ownCode) const;
    void LoadBarcodes(const QString& code, int unitType, const QString& stockUnit);
    // Empty barcodes are not written.
    bool SaveBarcodes(const QString& code, const QString& keyCode, bool isNew);
};

// The warehouses and shelves the item may be kept in.
class ZQ_ITEMS_EXPORT CICPageItemWarehouse : public CICItemGridPage {
    Q_OBJECT
public:
    enum { IDD = 32230 };
    enum { COL_WH = 0, COL_SHELF };
    explicit CICPageItemWarehouse(QWidget* parent = nullptr);
    void LoadWarehouses(const QString& code);
    // What a save tells of the first line without a warehouse or a shelf,
    // or naming one not on file (a shelf of another warehouse): the page, the
    // line, the column and what to do; that cell is chosen. Empty when every
    // line names a warehouse and one of its shelves.
    QString IncompleteLineMessage();
    // What a save tells of a card that names no place at all.
    static QString NoLineMessage();
    // Replaces the item's places by the lines that name a warehouse.
    bool SaveWarehouses(const QString& code, const QString& keyCode);
};

// The item's lots with their balances (shown only).
class ZQ_ITEMS_EXPORT CICPageItemLot : public CICItemGridPage {
    Q_OBJECT
public:
    enum { IDD = 30907 };
    enum { COL_LOT = 0, COL_WH, COL_SHELF, COL_DOCDATE, COL_DOCNO, COL_PRODUCE, COL_AGE, COL_EXPIRE, COL_DESC,
           COL_BALQTY, COL_COST, COL_BALAMOUNT };
    explicit CICPageItemLot(QWidget* parent = nullptr);
    // An age typed for a lot with a production date shows its expiry date.
    void OnAgeEntered(int row);
};

// The unit list of a unit column of the item's grids by its unit type: the
// stock unit alone (single unit), the units of its packing rows (several
// units), or every unit.
ZQ_ITEMS_EXPORT void ZQSetItemUnitList(CBInputListWnd* grid, int col, int unitType, const QString& itemCode, const QString& stockUnit);

// The side-table pages made from a column table: supplier prices, supplier
// promotions, items sold together and not, substitutes, price erect, billing
// descriptions and codes for sale.
ZQ_ITEMS_EXPORT CICItemGridPage* ZQNewSupplierPricePage(QWidget* parent);
ZQ_ITEMS_EXPORT CICItemGridPage* ZQNewSupplierItemsPage(QWidget* parent);
ZQ_ITEMS_EXPORT CICItemGridPage* ZQNewMatchPage(QWidget* parent, bool soldTogether);
ZQ_ITEMS_EXPORT CICItemGridPage* ZQNewSubstitutePage(QWidget* parent);
ZQ_ITEMS_EXPORT CICItemGridPage* ZQNewPriceErectPage(QWidget* parent);
// Receive points by priority, and warehouse and shelf per unit.
ZQ_ITEMS_EXPORT CICItemGridPage* ZQNewReceivePointPage(QWidget* parent);
ZQ_ITEMS_EXPORT CICItemGridPage* ZQNewShelfByUnitPage(QWidget* parent);

// Billing descriptions in numbered groups, with the codes for sale beside them.
class ZQ_ITEMS_EXPORT CICPageItemBillDesc : public CICItemGridPage {
    Q_OBJECT
public:
    enum { IDD = 30906, IDC_CODES = 2 };
    explicit CICPageItemBillDesc(QWidget* parent = nullptr);
    CICItemGridPage* CodesForSale() const { return m_codes; }
    void ClearPage() override;
    // A group number left on line r: digits only (a line with another
    // character loses it), and the first line is group 0.
    void OnGroupLeft(int row);
    // The item's name as the card shows it, the first line's text on a save.
    void SetItemName(const QString& name) { m_itemName = name; }
    // The first line is group 0 with the item's name (a new item keeps the
    // text typed); without any line the name is written as the one line.
    bool SaveRows(const QString& code, const QString& oldCode, bool isNew) override;

private:
    CICItemGridPage* m_codes = nullptr;
    QString m_itemName;
};

// The item's stock by warehouse, shelf and unit, with a priority per place.
class ZQ_ITEMS_EXPORT CICPageItemBalance : public CICItemGridPage {
    Q_OBJECT
public:
    enum { IDD = 30811, IDC_BYWAREHOUSE = 1288 };
    enum { COL_WH = 0, COL_SHELF, COL_UNIT, COL_QTY, COL_PRIORITY, COL_DATE };
    explicit CICPageItemBalance(QWidget* parent = nullptr);
    // The item shown, its stock unit and unit type (set by the card's load).
    void SetItem(const QString& code, const QString& stockUnit, int unitType);
    void ClearPage() override;
    // The stock of the item by warehouse, in the stock unit when it has several.
    void ShowBalanceByWarehouse();

private:
    QString m_itemCode, m_stockUnit;
    int m_unitType = 0;
};
