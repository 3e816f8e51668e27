#pragma once
// Picks the unit price of one component of a set with price levels: shows
// the component's cost and the eight sale prices of its price-list row for
// the tax type, sale type and transport chosen, and takes the price of the
// level the user marks.

#include "CBaseDialog.h"
#include "zq_items_export.h"

class CQDataSource;
class QButtonGroup;

class ZQ_ITEMS_EXPORT CICDlgSelectSetPrice : public CMyBaseDialog {
    Q_OBJECT
public:
    enum {
        IDD = 32759, IDC_ITEM = 1467, IDC_NAME = 1464, IDC_UNIT = 1465, IDC_TAXTYPE = 1140, IDC_SALETYPE = 1470,
        IDC_TRANSPORT = 1265, IDC_COST = 1481, IDC_PRICE1 = 1483, IDC_SHOW = 2013, IDC_CHOOSE = 22008,
        IDC_CANCEL = 22009,
    };
    // The level radios, level 1 to 8 in this order.
    static constexpr int kLevelIds[8] = {1303, 1307, 1304, 1308, 1305, 1309, 1306, 1310};

    explicit CICDlgSelectSetPrice(QWidget* parent = nullptr);

    CQDataSource* m_DataSource = nullptr; // the form's; the company's when none
    QString m_ItemCode, m_ItemName, m_UnitCode;
    double m_Qty = 0;
    double m_Price = 0;  // the price chosen
    int m_Level = -1;    // 0..7, -1 none

    bool OnInitDialog() override;
    // Fills the eight prices from the price-list row that matches the lists,
    // the quantity and now; the fields keep their contents when none does.
    void OnShowPrices();
    // Takes the marked level's price and ends the dialog; stays open (and
    // says why) when no level is marked or the level has no price.
    void OnChoosePrice();
    void SetLevel(int level);

private:
    CQDataSource& source() const;
    QButtonGroup* m_levels = nullptr;
};
