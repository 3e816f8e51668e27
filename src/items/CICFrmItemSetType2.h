#pragma once
// Item sets with price levels (an item of StockType 7): each component has a
// unit price and a line amount for each of the eight sale-price levels. The
// user works on one level at a time, picks each component's price from its
// price list (CICDlgSelectSetPrice), and saves: the components are rewritten
// with all eight levels, and the set's total at the level worked on becomes
// that sale price of the set in the price list, in one unit of work.

#include "CMyBaseDBFormView.h"
#include "zq_items_export.h"

class CBInputListWnd;
class CBMergeEdit;

class ZQ_ITEMS_EXPORT CICFrmItemSetType2 : public CMyBaseDBFormView {
    Q_OBJECT
public:
    enum { IDD = 31762, IDC_SETCODE = 1467, IDC_SETNAME = 1464, IDC_TOTAL = 1139, IDC_LEVEL = 1308, IDC_GRID = 1 };
    enum Col { ColItem, ColName, ColUnit, ColQty, ColPrice, ColAmount };
    // Hidden columns: 0 RowOrder, 1..8 Price1..8, 9..16 Amount1..8.
    enum { ShRowOrder = 0, ShPrice1 = 1, ShAmount1 = 9 };

    CICFrmItemSetType2();
    CBInputListWnd* Grid() const { return m_grid; }

    // The level worked on, 1..8 (1 when none is chosen).
    int Level() const;
    // Chooses a level (1..8) as the user does in the list: the set is shown
    // again at that level from the database.
    void ChooseLevel(int level);
    // Shows the stored components of the set with the level's price and amount.
    void LoadLevel(int position, const QString& setCode);
    // The set code typed and left: a stored set is shown.
    void EnterSetCode(const QString& code);
    void RecalcTotal();
    // The price dialog for a line; true when a price was chosen.
    bool OpenPriceDialog(int row);

    void OnBeginNewRecord() override;
    void OnClearData() override;
    void OnLoadData(CQRowset& rs) override;
    int ConfirmSaveData() override;
    bool OnSaveData() override;
    bool OnDeleteData() override;

protected:
    void OnInitialUpdate() override;

private:
    void onGridNotify(int code, int col, int row);
    bool fillLineFromItem(int row, const QString& code);
    void recalcLine(int row);
    QString setCode() const;
    CBInputListWnd* m_grid = nullptr;
    QString m_shownSet;
};
