#pragma once
// The production formula: a named list of materials with their units and
// quantities, kept for an item (ZQFormula, ZQFormulaSub). Master data only:
// a save touches no stock, ledger or queue.

#include "ZQEntryFormView.h"
#include "zq_items_export.h"

class CBInputListWnd;
class CBRunningEdit;

class ZQ_ITEMS_EXPORT CICFrmFormula : public CMyEspeciallyFormView {
    Q_OBJECT
public:
    enum { IDD = 30885, IDC_CODE = 1003, IDC_NAME = 1417, IDC_ITEM = 1418, IDC_REMARK = 1196, IDC_GRID = 1238 };
    enum { CMD_FOCUS_CODE = 33546, CMD_FOCUS_GRID = 33547, CMD_CONFIRM = 33571 };
    enum Col { ColItem, ColName, ColUnit, ColQty };

    CICFrmFormula();
    CBInputListWnd* Grid() const { return m_grid; }
    bool IsConfirmed() const { return m_confirmed; }
    bool OnCommand(int id);

    void OnClearData() override;
    void OnLoadData(CQRowset& rs) override;
    int ConfirmSaveData() override;
    bool OnSaveData() override;
    int ConfirmDeleteData() override;
    bool OnDeleteData() override;

    // A material typed into a row: its name, stock unit and a quantity of 1.
    void EnterMaterial(int row, const QString& code);

protected:
    void OnInitialUpdate() override;

private:
    bool refuse(const char* key);
    CBRunningEdit* m_code = nullptr;
    CBInputListWnd* m_grid = nullptr;
    bool m_confirmed = false;
};
