#pragma once
// The item card: one ZQItem row with its units and packing and the side
// tables shown on the pages of its general page (sale prices, barcodes,
// warehouses, default warehouses, lots, ...).
//
// The card keeps no copy of the item's values: its loaders write into the
// pages' fields and grids and its checks and savers read them back. A save is
// one unit of work: the item row, every page's rows, the unit rewrite of the
// document lines, the packing-rate refresh, the stock recalculation request
// and the log entry all stand or fall together; a failed save keeps what the
// clerk typed on the form and says so.

#include "ZQArPriceRow.h"
#include "CICItemCardView.h"
#include "zq_items_export.h"

class CBMergeEdit;
class CBRunningEdit;
class CICPageItemBarcode;
class CICPageItemClass;
class CICPageItemDefaultWH;
class ZQMissingFields;
class CICPageItemGeneral;
class CICPageItemLot;
class CICPageItemOther;
class CICPageItemSalePrice;
class CICPageItemStatus;
class CICPageItemUnits;
class CICPageItemWarehouse;
class CICPageItemReturn;
class CICPageItemBillDesc;
class CICPageItemBalance;
class CICItemGridPage;
class QTabWidget;

class ZQ_ITEMS_EXPORT CICFrmItemMaster : public CICItemCardView {
    Q_OBJECT
public:
    enum { IDD = 165, IDC_TAB = 1324, IDC_SAVECHOICE = 1719 };
    // Upper tab indexes of the pages.
    enum { TAB_OTHER = 0, TAB_CLASS, TAB_STATUS, TAB_RETURN, TAB_DEFAULTWH, TAB_UNITS, TAB_PRICES, TAB_WAREHOUSES = 10 };
    // The item kinds and unit types.
    enum { KIND_GOODS = 0, KIND_SERVICE = 1, KIND_SET2 = 7 };
    enum { UNIT_SINGLE = 0, UNIT_MULTI = 1, UNIT_OPPOSITE = 2 };

    CICFrmItemMaster();
    ~CICFrmItemMaster() override;

    // --- the framework's operations ---
    void OnBeginNewRecord() override;
    void OnLoadData(CQRowset& rs) override;
    void OnClearData() override;
    int ConfirmSaveData() override;
    bool OnSaveData() override;
    int SaveDocument() override;
    int ConfirmDeleteData() override;
    bool OnDeleteData() override;
    int GetPrepareFormData(QString& keyField, QString& keyValue) override;

    void OnRecFind() override;

    // A new item starts with the company's default cost type.
    void LoadDefaultCostType();
    // Shows the upper (0) or lower (1) tab control of the general page.
    void ShowTabSet(int n);
    // A new item made from the one shown: everything kept but its code,
    // barcodes, billing names and own figures; the prices kept unless the
    // clerk drops them.
    void CopyDetail();
    // The unit type left: a stored single-unit item made one of several units
    // gets its stock unit as the first packing row, and the units page opens;
    // one made single loses its packing rows and takes the stock unit for
    // sale and purchase.
    void OnUnitTypeChanged();
    // Ctrl+1 to Ctrl+9: page N - 1 of the upper tab set.
    void SelectPageByNumber(int n);
    // Ctrl+P: the unit conversion dialog.
    void OpenChangeUnit();
    // Ctrl+F7: the item's container (size, weight, unit text), kept in memory.
    void EditPackingContainer();
    // The card's commands in a pop-up list (the action button, or a right click).
    void OnActionMenu(const QPoint& at);
    // A command of the card by its key code (Ctrl+F8 7, Ctrl+B 10, Ctrl+G 11,
    // Ctrl+Q 13, Ctrl+F2 14, Ctrl+F5 15, Ctrl+F6 16, Ctrl+digit 21 with the
    // digit, F11 22, Ctrl+F 23, Ctrl+P 25, Ctrl+F7 27); others do nothing.
    void OnKeyCommand(int code, int digit = 0);
    // Ctrl+F12: the customer price sheet of the item (saved with the item).
    void OpenCustomerPrices();
    // F12: the item classification dialog.
    void OpenItemClassify();
    // The production formulas in their own window, which the card's formula
    // lists are filled from; a new formula there is made for the item shown.
    void OpenFormulas();
    // The compact item card in its own window, showing the item shown here.
    void OpenCompactCard();
    // The item's note file in the text editor: the file named in the page's
    // file field, else the item's own file in the Text folder, which the
    // field then names.
    void OpenNoteFile();
    // The standard-cost history in its dialog; saved with the item.
    void EditStandardCosts();
    // The browse of the reference-file (text) or media-file field: a file chosen
    // in the open dialog is named in the field.
    void BrowseItemFile(int fieldId);
    // The serial numbers of a serial-numbered item: the one chosen opens in
    // the serial-number register.
    void OpenItemSerials();
    QString ContainerSize() const { return m_containerSize; }
    QString ContainerWeight() const { return m_containerWeight; }
    QString ContainerUnit() const { return m_containerUnit; }


    // --- pages ---
    CICPageItemGeneral* General() const { return m_general; }
    CICPageItemOther* OtherPage() const { return m_other; }
    CICPageItemClass* ClassPage() const { return m_class; }
    CICPageItemStatus* StatusPage() const { return m_status; }
    CICPageItemDefaultWH* DefaultWHPage() const { return m_defaultWH; }
    CICPageItemUnits* UnitsPage() const { return m_units; }
    CICPageItemSalePrice* PricePage() const { return m_prices; }
    CICPageItemWarehouse* WarehousePage() const { return m_warehouses; }
    CICPageItemBarcode* BarcodePage() const { return m_barcodes; }
    CICPageItemLot* LotPage() const { return m_lots; }
    CICPageItemReturn* ReturnPage() const { return m_return; }
    CICPageItemBalance* BalancePage() const { return m_balance; }
    CICPageItemBillDesc* BillDescPage() const { return m_billDesc; }
    CICItemGridPage* SupplierPricePage() const { return m_supplierPrices; }
    CICItemGridPage* SupplierItemsPage() const { return m_supplierItems; }
    CICItemGridPage* MatchPage() const { return m_match; }
    CICItemGridPage* NotMatchPage() const { return m_notMatch; }
    CICItemGridPage* SubstitutePage() const { return m_substitutes; }
    CICItemGridPage* PriceErectPage() const { return m_priceErect; }
    CICItemGridPage* ReceivePointPage() const { return m_receivePoints; }
    CICItemGridPage* ShelfByUnitPage() const { return m_shelfByUnit; }
    // The standard-cost history: entries "StartDate<TAB>StandardCost".
    QStringList& StandardCosts() { return m_standardCosts; }
    CBRunningEdit* CodeField() const;
    CBMergeEdit* SaveChoice() const { return m_saveChoice; }
    ZQArPriceRows& CustomerPrices() { return m_customerPrices; }

    QString Code() const;
    void SetCode(const QString& code);
    int UnitType() const;
    int Kind() const;
    QString StockUnit() const;

    // --- units ---
    bool IsUnitInUnitsGrid(const QString& unit) const;
    bool IsUnitUsedInDocuments(const QString& unit);
    // The first stored packing unit no longer on the units grid that documents
    // use; empty when none.
    QString RemovedUnitInUse();

    // --- loaders and savers ---
    void LoadGeneralFields(CQRowset& rs);
    void SaveGeneralFields();
    void LoadOtherFields(CQRowset& rs);
    void SaveOtherFields();
    void LoadClassFields(CQRowset& rs);
    void SaveClassFields();
    void LoadPackingUnits(const QString& code);
    bool SavePackingUnits(const QString& keyCode);
    void LoadPriceList(const QString& code);
    bool SavePriceList(const QString& keyCode);
    void LoadWarehouses(const QString& code);
    bool SaveWarehouses(const QString& keyCode);
    void LoadBarcodes(const QString& code);
    bool SaveBarcodes(const QString& keyCode);
    void LoadLots(const QString& code);
    void LoadStockLocations(const QString& code);
    bool SaveStockLocations(const QString& keyCode);
    void LoadStandardCosts(const QString& code);
    bool SaveStandardCosts(const QString& keyCode);
    // The side tables of the grid pages made from column tables.
    void LoadSideTables(const QString& code);
    bool SaveSideTables(const QString& keyCode);
    void LoadCustomerPrices();
    bool SaveCustomerPrices();
    // The last purchase price of the item from its purchase invoices.
    void GetLastBuyPriceFromInvoices(const QString& code, int unitType, QString& price, QString& homePrice,
                                     QString& currency);

    // --- state ---
    QString LoadedCode() const { return m_loadedCode; }
    int LoadedUnitType() const { return m_loadedUnitType; }
    QString LoadedStockUnit() const { return m_loadedStockUnit; }
    bool UnitRewrite() const { return m_unitRewrite; }
    bool KeepScreen() const { return m_keepScreen; }

protected:
    // The stock page's lines are the stock the documents hold (deletion
    // mode 2): Ctrl+Delete takes none of them off the card.
    QString KeptLineReason() const override;
    void OnInitialUpdate() override;
    void keyPressEvent(QKeyEvent* e) override;
    CBRunningEdit* ItemCodeEdit() const override { return CodeField(); }
    void contextMenuEvent(QContextMenuEvent* e) override;
    void LeaveKeepScreen() override { m_keepScreen = m_skipNextClear = false; }

private:
    void ClearOwnFigures();
    void enableUnitFields(int unitType);
    bool confirmUnits();
    bool confirmWarehouses(ZQMissingFields& missing);
    bool confirmWarehouseGrid();
    bool writeItemRow(bool isNew, QString& keyCode);
    void afterSave(bool wasNew);
    // What the stock will make of a standard-cost item's standards saved,
    // where a clerk would expect otherwise; gathered before the save (from
    // what is stored) and told after it.
    void gatherStandardNotices();
    QStringList m_standardNotices;
    QString unitName(const QString& unit);
    void warn(const QString& text);

    CICPageItemGeneral* m_general = nullptr;
    CICPageItemOther* m_other = nullptr;
    CICPageItemClass* m_class = nullptr;
    CICPageItemStatus* m_status = nullptr;
    CICPageItemDefaultWH* m_defaultWH = nullptr;
    CICPageItemUnits* m_units = nullptr;
    CICPageItemSalePrice* m_prices = nullptr;
    CICPageItemWarehouse* m_warehouses = nullptr;
    CICPageItemBarcode* m_barcodes = nullptr;
    CICPageItemLot* m_lots = nullptr;
    CICPageItemReturn* m_return = nullptr;
    CICPageItemBalance* m_balance = nullptr;
    CICPageItemBillDesc* m_billDesc = nullptr;
    CICItemGridPage* m_supplierPrices = nullptr;
    CICItemGridPage* m_supplierItems = nullptr;
    CICItemGridPage* m_match = nullptr;
    CICItemGridPage* m_notMatch = nullptr;
    CICItemGridPage* m_substitutes = nullptr;
    CICItemGridPage* m_priceErect = nullptr;
    CICItemGridPage* m_receivePoints = nullptr;
    CICItemGridPage* m_shelfByUnit = nullptr;
    QStringList m_standardCosts;
    QTabWidget* m_tab = nullptr;
    CBMergeEdit* m_saveChoice = nullptr;
    ZQArPriceRows m_customerPrices;

    QString m_loadedCode;
    int m_loadedUnitType = 0;
    QString m_loadedStockUnit;
    bool m_unitRewrite = false;
    bool m_recalc = false;
    bool m_keepScreen = false, m_nameCheck = false, m_skipNextClear = false;
    // The clerk answered No to the question about a missing sale price for
    // the item on screen: not asked again until it is saved, cleared or
    // another is loaded.
    bool m_noPriceAnswered = false;
    QString m_lastName1;
    QString m_containerSize, m_containerWeight, m_containerUnit;
};
