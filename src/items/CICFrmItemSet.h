#pragma once
// The component list of an item set (an item of StockType 5): component,
// unit, unit price, quantity and amount per set, kept in ZQITEMComponents.
// A save rewrites the set's components and makes the set's total its sale
// price 1 in the price list, in one unit of work.

#include "ZQEntryFormView.h"
#include "zq_items_export.h"

class CBInputListWnd;
class CBMergeEdit;

class ZQ_ITEMS_EXPORT CICFrmItemSet : public CMyEspeciallyFormView {
    Q_OBJECT
public:
    enum { IDD = 30842, IDC_SETCODE = 1467, IDC_SETNAME = 1464, IDC_TOTAL = 1139, IDC_GRID = 1 };
    enum Col { ColItem, ColName, ColUnit, ColPrice, ColQty, ColAmount };

    CICFrmItemSet();
    CBInputListWnd* Grid() const { return m_grid; }
    // The set code typed and left: its components are shown (none for an item that is no set).
    void EnterSetCode(const QString& code);
    // The entry typed into a line's item cell (a code, or quantity*barcode); false when no item.
    bool FillLineFromCode(int row);
    void RecalcLineAmount(int row, int col);
    void RecalcTotal();
    // The set from the list of the sets; its components are shown.
    void FindSet();
    void OnRecFind() override;
    // Line r's component from the item list (any item but a set).
    void PickComponent(int row);

    void OnBeginNewRecord() override;
    void OnClearData() override;
    void OnLoadData(CQRowset& rs) override;
    int ConfirmSaveData() override;
    bool OnSaveData() override;
    int ConfirmDeleteData() override;
    bool OnDeleteData() override;

protected:
    void OnInitialUpdate() override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void loadComponents(const QString& setCode, bool withRowOrder);
    void clearLine(int row);
    double salePrice1(const QString& item, const QString& unit);
    void onGridNotify(int code, int col, int row);
    QString setCode() const;
    CBInputListWnd* m_grid = nullptr;
    QString m_lastSet;
};
