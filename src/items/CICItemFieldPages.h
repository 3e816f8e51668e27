#pragma once
// The field pages of the item card (other data, classification and units,
// status figures, default warehouses) and the general page that holds the
// item's identity fields and every page of the card in two tab controls.

#include "ZQMasterPage.h"

#include <vector>

#include "zq_items_export.h"

class CBImageWnd;
class CBRunningEdit;
class QTabWidget;

// The keys that belong to the item cards rather than to the page that has
// the focus: F5, F6, F11 and F12 always; with Ctrl also Page Up and Down,
// the digits 1 to 9, A, B, F, G, P, Q, F2, F7 and F8.
class ZQ_ITEMS_EXPORT CICCodeNameRecord {
public:
    static bool IsReservedCtrlKey(int key, Qt::KeyboardModifiers mods);
};

// A field page of the item cards: its reserved keys go on to the card, and
// Enter in its last field asks the card for the next tab.
class ZQ_ITEMS_EXPORT CICItemKeyPage : public CZQMasterPage {
    Q_OBJECT
public:
    CICItemKeyPage(int dialogId, ZQCtlDefs fields, int lastField, QWidget* parent);

signals:
    void nextTab();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    // A list field takes the digits and letters it is given to search its
    // entries: the card's keys (Ctrl and a page's number, Ctrl+F, F11 ...)
    // are sent on to the card before the list sees them.
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
};

// The extended card's classification page: the units, the classification
// codes, the short name and three quantities shown only.
class ZQ_ITEMS_EXPORT CICDlgItemClassDefault : public CICItemKeyPage {
    Q_OBJECT
public:
    enum { IDD = 32139, IDC_STOCKUNIT = 1017, IDC_SALEUNIT = 1016, IDC_BUYUNIT = 1014, IDC_RESERVE = 1372,
           IDC_REMAININ = 1371, IDC_REMAINOUT = 1370, IDC_SHORTNAME = 1954, IDC_GROUP = 1006, IDC_TYPE = 1032,
           IDC_COLOR = 1012, IDC_CATEGORY = 1011, IDC_BRAND = 1009, IDC_FORMAT = 1033, IDC_GRADE = 1010 };
    explicit CICDlgItemClassDefault(QWidget* parent = nullptr);
    // Empties the three quantities shown only.
    void ClearFigures();
};

// The extended card's default warehouses and shelves of sale, purchase,
// finished goods and raw material. F9 copies the focused warehouse (or
// shelf) into the other three.
class ZQ_ITEMS_EXPORT CICDlgItemWarehouseDefault : public CICItemKeyPage {
    Q_OBJECT
public:
    enum { IDD = 32140, IDC_BUYWH = 1378, IDC_BUYSHELF = 1046, IDC_SALEWH = 1047, IDC_SALESHELF = 1048,
           IDC_FGWH = 1049, IDC_FGSHELF = 1050, IDC_RAWWH = 1051, IDC_RAWSHELF = 1052, ID_FILL = 33540 };
    explicit CICDlgItemWarehouseDefault(QWidget* parent = nullptr);
    // The fill of the field that has the focus (focusId; 0: the focused control).
    void Fill(int focusId = 0);

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

class ZQ_ITEMS_EXPORT CICPageItemOther : public CICItemKeyPage {
    Q_OBJECT
public:
    enum { IDD = 30915, IDC_ACCGROUP = 1029, IDC_FORMULA1 = 1036, IDC_FORMULA2 = 1034, IDC_FORMULA3 = 1035,
           IDC_SPECFILE = 1044, IDC_AVIFILE = 1045, IDC_REMARK = 1138, IDC_STOCKQTY = 1078, IDC_AVGCOST = 1026,
           IDC_AMOUNT = 1139, IDC_STOCKMIN = 1017, IDC_STOCKMAX = 1018, IDC_ORDERPOINT = 1019, IDC_SERIALS = 1213,
           IDC_NOTEFILE = 1081, IDC_SPECIFYCOST = 1267, IDC_OPENMEDIA = 1379 };
    explicit CICPageItemOther(QWidget* parent = nullptr);
};

class ZQ_ITEMS_EXPORT CICPageItemClass : public CICItemKeyPage {
    Q_OBJECT
public:
    enum { IDD = 30914, IDC_STOCKUNIT = 1017, IDC_SALEUNIT = 1016, IDC_BUYUNIT = 1014, IDC_OPPUNIT = 1038,
           IDC_OPPUNIT2 = 1039, IDC_OPPPRICE = 1929, IDC_OPPRATE = 1931, IDC_GROUP = 1006, IDC_TYPE = 1032,
           IDC_COLOR = 1012, IDC_CATEGORY = 1011, IDC_BRAND = 1009, IDC_FORMAT = 1033, IDC_GRADE = 1010 };
    // The colours are picked from their table, several at once.
    explicit CICPageItemClass(QWidget* parent = nullptr);
};

class ZQ_ITEMS_EXPORT CICPageItemStatus : public CICItemKeyPage {
    Q_OBJECT
public:
    enum { IDD = 353, IDC_LASTUPDATE = 1373, IDC_RESERVE = 1372, IDC_REMAININ = 1371, IDC_REMAINOUT = 1370,
           IDC_DELIVERY = 1381, IDC_BASEPRICE = 1369, IDC_WEIGHT = 1008, IDC_INSTALL = 1383, IDC_CLASS = 1013,
           IDC_SIZE = 1007, IDC_VENDER = 1385, IDC_DEPOSIT = 1374, IDC_USERGROUP = 1014, IDC_CUSTGROUP = 1932 };
    // The vendor is picked from the suppliers; the user groups, customer
    // groups, styles and sizes each from their table, several at once.
    explicit CICPageItemStatus(QWidget* parent = nullptr);
};

class ZQ_ITEMS_EXPORT CICPageItemDefaultWH : public CICItemKeyPage {
    Q_OBJECT
public:
    enum { IDD = 30810, IDC_BUYWH = 1378, IDC_BUYSHELF = 1046, IDC_SALEWH = 1047, IDC_SALESHELF = 1048,
           IDC_FGWH = 1049, IDC_FGSHELF = 1050, IDC_RAWWH = 1051, IDC_RAWSHELF = 1052, IDC_BADWH = 1053,
           IDC_BADSHELF = 1054, IDC_REPAIRWH = 1055, IDC_REPAIRSHELF = 1056 };
    explicit CICPageItemDefaultWH(QWidget* parent = nullptr);
    // The (warehouse, shelf) controls of the six uses: buy, sale, finished goods,
    // raw material, bad goods, repair.
    static const int kPairs[6][2];
    // F9: the focused warehouse (or shelf) written into the other five
    // (focusId; 0: the focused control).
    void Fill(int focusId = 0);

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

class ZQ_ITEMS_EXPORT CICPageItemReturn : public CICItemKeyPage {
    Q_OBJECT
public:
    enum { IDD = 32087, IDC_RETSTATUS = 1939, IDC_RETCHARGE = 1942, IDC_RETREMARK = 1932, IDC_RENOVATE = 1945,
           IDC_WTAXRATE = 1948, IDC_ITEMSTATUS = 1951, IDC_SHORTNAME = 1954, IDC_OVERSTOCK = 1944, IDC_QTYWORD = 1035,
           IDC_CASHCARD = 1434 };
    explicit CICPageItemReturn(QWidget* parent = nullptr);
};

// The general page: the item's identity fields and the two tab controls of pages.
class ZQ_ITEMS_EXPORT CICPageItemGeneral : public CICItemKeyPage {
    Q_OBJECT
public:
    enum { IDD = 30785, IDC_CODE = 1011, IDC_NAME1 = 1012, IDC_NAME2 = 1020, IDC_KIND = 1015, IDC_COSTTYPE = 1017,
           IDC_UNITTYPE = 1369, IDC_STDCOST = 1019, IDC_LASTBUY = 1021, IDC_GENERIC = 1035, IDC_STATUS = 1018,
           IDC_COSTOFAREA = 1366, IDC_TAXCASE = 1377, IDC_CHANGE_CODE = 2030, IDC_UPPER = 1334, IDC_LOWER = 1335 };
    explicit CICPageItemGeneral(QWidget* parent = nullptr);

    CBRunningEdit* CodeField() const { return m_code; }
    QTabWidget* Upper() const { return m_upper; }
    QTabWidget* Lower() const { return m_lower; }
    void AddPage(bool upper, CZQMasterPage* page, const char* tabKey);
    // Shows the page of that index of the upper or lower tab control.
    void SelectTab(int index, bool upper);
    // The next (any direction but 11) or previous (11) tab of the active tab
    // control, going round at either end.
    void StepTab(int direction);
    bool UpperActive() const { return m_upperActive; }
    void SetUpperActive(bool upper) { m_upperActive = upper; }
    // The four picture names and their boxes (ids 3 to 6, pictures of the
    // picture folder). A box's picture taken or removed is followed in the names.
    QString m_pictures[4];
    CBImageWnd* PictureBox(int i) const { return m_images[i]; }
    // Shows the four names in their boxes.
    void ShowPictures();

private:
    CBRunningEdit* m_code = nullptr;
    QTabWidget* m_upper = nullptr;
    QTabWidget* m_lower = nullptr;
    bool m_upperActive = true;
    CBImageWnd* m_images[4] = {};
};
