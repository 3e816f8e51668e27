#pragma once
// The promotion definitions: a header (zqpromotion: code, dates, description,
// the customers it is for, its type, the inactive mark) and the lines of its
// type (zqpromotionSub), each line repeating the header's values so that the
// promotion engine reads a line alone. Five types, each with a grid of its own:
// free goods by quantity range, free goods per quantity sold, a special price
// or discount per item and quantity range, a discount on the bill by sale type
// and amount range, and a price level or discount by item group and type.
// Only the grid of the type chosen at saving time is written.

#include "ZQEntryFormView.h"
#include "zq_sales_export.h"

class CBInputListWnd;
class CBMergeEdit;
class CBRunningEdit;
class QCheckBox;

class ZQ_SALES_EXPORT CBillFrmPromotion : public CMyEspeciallyFormView {
    Q_OBJECT
public:
    enum {
        IDD = 7,
        IDC_CODE = 1023,
        IDC_DOCDATE = 1022,
        IDC_TYPE = 4028,
        IDC_INACTIVE = 1377,
        IDC_STARTDATE = 1111,
        IDC_STOPDATE = 1112,
        IDC_REMARK = 1037,
        IDC_CUSTGROUP = 1018,
        IDC_CUSTTYPE = 1087,
        IDC_FROMAR = 4030,
        IDC_TOAR = 4029,
    };
    static constexpr int kCommand = 33035;
    static constexpr int kTypes = 5;

    CBillFrmPromotion();
    ~CBillFrmPromotion() override;

    // The grid of a type (0 to 4), and the type chosen.
    CBInputListWnd* Grid(int type) const { return m_grids[type]; }
    int PromotionType() const;
    void ShowType(int type);

    void OnClearData() override;
    void OnBeginNewRecord() override;
    void OnLoadData(CQRowset& rs) override;
    int ConfirmSaveData() override;
    bool OnSaveData() override;
    int ConfirmDeleteData() override;
    bool OnDeleteData() override;

    // Checks a typed item code of a row of the item grids (types 0 to 2): an
    // active item fills its name and stock unit; another code empties the row.
    void CheckRowItem(int type, int row, int col);

    // After the save, a promotion of item groups that names price levels
    // is told to keep them only as part of its definition.
    QString SavedStatusText() const override;

protected:
    void OnInitialUpdate() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void buildControls();
    void onGridNotify(int type, int code, int col, int row);
    void onFieldNotify(CBMergeEdit* field, int code);
    void pickItem(int type, int col, int row);
    bool writeLines(CQDataSource& ds, const QString& code);

    CBRunningEdit* m_number = nullptr;
    CBInputListWnd* m_grids[kTypes] = {};
    QCheckBox* m_inactive = nullptr;
};
