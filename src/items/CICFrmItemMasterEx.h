#pragma once
// The extended item card: a compact card with the item's main fields on the
// form and six pages below them (classification and units, default
// warehouses, warehouses and shelves, units and packing, sale prices and
// barcodes). It keeps the ZQItem row and the packing, price, barcode and
// warehouse rows of the item; a save writes them in one unit of work.

#include "CICItemCardView.h"
#include "zq_items_export.h"

class CBMergeEdit;
class CBRunningEdit;
class CICDlgItemClassDefault;
class CICDlgItemWarehouseDefault;
class CICPageItemBarcode;
class CICPageItemSalePrice;
class CICPageItemUnits2;
class CICPageItemWarehouse;
class CZQMasterPage;
class CBImageWnd;
class QTabWidget;

class ZQ_ITEMS_EXPORT CICFrmItemMasterEx : public CICItemCardView {
    Q_OBJECT
public:
    enum { IDD = 32138 };
    enum { IDC_CODE = 1011, IDC_NAME1 = 1012, IDC_NAME2 = 1020, IDC_KIND = 1015, IDC_COSTTYPE = 1017, IDC_STDCOST = 1019,
           IDC_STATUS = 1018, IDC_UNITTYPE = 1369, IDC_TAXCASE = 1377, IDC_ACCGROUP = 1029, IDC_STOCKMIN = 1021,
           IDC_STOCKMAX = 1022, IDC_ORDERPOINT = 1023, IDC_STOCKQTY = 1078, IDC_AVGCOST = 1026, IDC_AMOUNT = 1139,
           IDC_SAVECHOICE = 1719, IDC_PICTURE = 1003, IDC_CHANGE_CODE = 2030, IDC_COPY = 1375, IDC_TAB = 1336 };
    enum { TAB_CLASS = 0, TAB_DEFAULTWH, TAB_WAREHOUSES, TAB_UNITS, TAB_PRICES, TAB_BARCODES, TAB_COUNT };

    CICFrmItemMasterEx();
    ~CICFrmItemMasterEx() override;

    // --- the framework's operations ---
    void OnBeginNewRecord() override;
    void OnLoadData(CQRowset& rs) override;
    void OnClearData() override;
    int ConfirmSaveData() override;
    bool OnSaveData() override;
    int SaveDocument() override;
    int ConfirmDeleteData() override;
    bool OnDeleteData() override;

    // --- pages and fields ---
    CZQMasterPage* Head() const { return m_head; }
    CICDlgItemClassDefault* ClassPage() const { return m_class; }
    CICDlgItemWarehouseDefault* DefaultWHPage() const { return m_defaultWH; }
    CICPageItemWarehouse* WarehousePage() const { return m_warehouses; }
    CICPageItemUnits2* UnitsPage() const { return m_units; }
    CICPageItemSalePrice* PricePage() const { return m_prices; }
    CICPageItemBarcode* BarcodePage() const { return m_barcodes; }
    QTabWidget* Tabs() const { return m_tab; }
    CBRunningEdit* CodeField() const { return m_code; }
    CBMergeEdit* SaveChoice() const { return m_saveChoice; }
    QString Code() const;
    void SetCode(const QString& code);
    int Kind() const;
    int UnitType() const;
    QString PictureFile() const { return m_picture; }
    CBImageWnd* PictureBox() const { return m_pictureView; }
    void SetPicture(const QString& fileName);
    bool KeepScreen() const { return m_keepScreen; }

    // --- commands ---
    void ShowTab(int index);
    // 11 the previous tab, any other value the next, wrapping round.
    void StepTab(int direction);
    void OnUnitTypeChanged();
    void CheckStockPoints();
    void OnCopyItem();
    // Ctrl+Q: the items of a condition, the first of them shown.
    void FilterItems() { FindByCondition(); }
    // A key the card takes from its pages; true when it was the card's.
    bool DispatchKey(int key, Qt::KeyboardModifiers mods);
    bool IsUnitInUnitsGrid(const QString& unit) const;
    bool IsItemInUse();

    // --- loaders and savers ---
    void LoadClassDefaults(CQRowset& rs);
    void LoadWarehouseDefaults(CQRowset& rs);
    void LoadUnits(const QString& code);
    void LoadPriceList(const QString& code);
    void LoadBarcodes(const QString& code);
    void SaveClassDefaults();
    void SaveWarehouseDefaults();
    bool SaveUnits(const QString& keyCode);
    bool SavePriceList(const QString& keyCode);
    bool SaveBarcodes(const QString& keyCode);
    bool SaveWarehouses(const QString& keyCode);

protected:
    void OnInitialUpdate() override;
    void keyPressEvent(QKeyEvent* e) override;
    CBRunningEdit* ItemCodeEdit() const override { return m_code; }
    bool eventFilter(QObject* watched, QEvent* e) override;
    void LeaveKeepScreen() override { m_keepScreen = false; }

private:
    void warn(const QString& text);
    void clearOwnFigures();
    void enableUnitFields();
    QString unitOf(int id) const;

    CZQMasterPage* m_head = nullptr;
    CBRunningEdit* m_code = nullptr;
    CBMergeEdit* m_saveChoice = nullptr;
    CBImageWnd* m_pictureView = nullptr;
    QTabWidget* m_tab = nullptr;
    CICDlgItemClassDefault* m_class = nullptr;
    CICDlgItemWarehouseDefault* m_defaultWH = nullptr;
    CICPageItemWarehouse* m_warehouses = nullptr;
    CICPageItemUnits2* m_units = nullptr;
    CICPageItemSalePrice* m_prices = nullptr;
    CICPageItemBarcode* m_barcodes = nullptr;
    QString m_picture;
    bool m_keepScreen = false, m_nameCheck = false;
    // The clerk answered No to the question about a missing sale price for
    // the item on screen: not asked again until it is saved, cleared or
    // another is loaded.
    bool m_noPriceAnswered = false;
    QString m_lastName1;
};
