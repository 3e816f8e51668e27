#pragma once
// The item price check of the sales forms: items found by group, type,
// format, category and brand (or typed one by one) in a list, and for the
// item clicked its eight price levels per unit and quantity band, its
// promotion prices, its stock per warehouse and shelf and its open purchase
// orders. It reads only; the forms use nothing it returns.

#include "CBaseDialog.h"
#include "zq_sales_export.h"

class CBInputListWnd;
class CBMergeEdit;
class QTreeWidget;
class QTreeWidgetItem;

class ZQ_SALES_EXPORT CBILLDlgPriceCheck : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 552 };
    enum {
        IDC_LIST = 1058,
        IDC_ITEMCODE = 1011,
        IDC_GROUP = 1114,
        IDC_BRAND = 1009,
        IDC_FORMAT = 2134,
        IDC_TYPE = 2135,
        IDC_CATEGORY = 2136,
        IDC_COLOR = 1671,
        IDC_MODEL = 1668,
        IDC_WEIGHT = 1008,
        IDC_GRADE = 2137,
        IDC_SIZE = 2138,
        IDC_AUTO = 1059,
        IDC_PROCESS = 1388,
        IDC_CLEAR = 1764,
        IDC_SELECTALL = 1061,
        IDC_DESELECTALL = 1062,
        IDC_OK = 1878,
    };
    // The four grids.
    enum { GRID_PRICES = 1, GRID_PROMOTIONS, GRID_STOCK, GRID_ORDERS };
    explicit CBILLDlgPriceCheck(QWidget* parent = nullptr);

    bool OnInitDialog() override;
    // Lists the active items of the chosen classification.
    void Search();
    // Fills the four grids for the item of a list row.
    void ShowItem(QTreeWidgetItem* row);
    // Adds an item at the top of the list unless it is there already.
    void AddItem(const QString& code, const QString& name, double stock);
    void SetAuto(bool on);
    void CheckAll(bool checked);

    QTreeWidget* List() const { return m_list; }
    CBInputListWnd* Grid(int which) const { return m_grids[which - 1]; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void lookupItem();
    void leaveItemCode();
    bool hasItem(const QString& code) const;
    QTreeWidget* m_list = nullptr;
    CBInputListWnd* m_grids[4] = {};
    bool m_typed = false;
};
