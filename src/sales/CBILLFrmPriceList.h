#pragma once
// The sale prices of one item: eight price levels per unit and quantity range
// (ZQPriceList), promotion prices per unit, quantity range, period and range
// of customer groups (ZQPromoPrice), and a price structure of eight texts per
// unit and quantity range (ZQPriceList2). Saving replaces the item's rows of
// the three tables and copies the eight levels of its stock unit onto the
// item card, in one unit of work, and only for the item loaded: a code typed
// by hand is loaded first. Saving takes the edit right of the command.

#include "CBaseFormView.h"
#include "zq_sales_export.h"

class CBInputListWnd;
class CBMergeEdit;

class ZQ_SALES_EXPORT CBILLFrmPriceList : public CMyBaseFormView {
    Q_OBJECT
public:
    enum {
        IDD = 31001,
        IDC_ITEM = 1011,
        IDC_NAME = 1722,
        IDC_USERGROUP = 1723,
        IDC_CUSTGROUP = 1724,
        CMD_CLEAR = 510,
        CMD_SAVE = 511,
    };
    static constexpr int kCommand = 33521;
    enum Grid { QtyPrices = 0, PromoPrices = 1, Structure = 2 };

    CBILLFrmPriceList();

    CBInputListWnd* GridOf(Grid g) const { return m_grids[g]; }
    QString LoadedItem() const { return m_loaded; }

    // Shows the item's name and groups and its rows of the three tables.
    void LoadItem(const QString& code);
    // Writes the three grids for the loaded item; true when written.
    bool Save();
    void Clear();
    bool OnCommand(int id);

protected:
    void OnInitialUpdate() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void onGridNotify(Grid g, int code, int col, int row);
    bool writeRows(CQDataSource& ds, const QString& item);
    CBInputListWnd* m_grids[3] = {};
    QString m_loaded;
};
