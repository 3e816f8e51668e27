#pragma once
// The serial-number register: one record per serialised unit (ZQSerialMaster)
// with its item, body and engine numbers, registration, warranty, where it
// lies, who supplied and who bought it; the movement history of a unit from
// ZQSerialTrans. Units received by a document keep their number, item and
// place; units issued or sold are not changed or deleted here. A unit may
// carry a picture, kept in the picture folder.

#include "CMyBaseDBFormView.h"
#include "zq_items_export.h"

class CBImageWnd;
class CBMergeEdit;
class CBRunningEdit;

class ZQ_ITEMS_EXPORT CICFrmItemSerialNumber : public CMyBaseDBFormView {
    Q_OBJECT
public:
    enum {
        IDD = 31012,
        IDC_CTRLNO = 1666, IDC_ITEM = 1418, IDC_ITEMNAME = 1670, IDC_STOCKSTATUS = 1400, IDC_WH = 1680, IDC_SHELF = 1040,
        IDC_CASENO = 1682, IDC_SERIALNO = 1685, IDC_SALEDATE = 1692, IDC_SALEDOC = 1709, IDC_CUSTOMER = 1694,
        IDC_CUSTNAME = 1707, IDC_SALEMAN = 1696, IDC_SUPPLIER = 1114,
        IDC_LBL_SALEDATE = 1691, IDC_LBL_SALEDOC = 1708, IDC_LBL_CUSTOMER = 1693, IDC_LBL_SALEMAN = 1695,
    };
    enum { CMD_MOVEMENT = 33673, CMD_ACTION_MENU = 519, IDC_PICTURE = 3 };
    CICFrmItemSerialNumber();

    // The movements of a unit, receipts first within a day, as the history lists them.
    QString MovementQuery(const QString& ctrlNo) const;
    void ShowMovement();
    // The serial-number process of the stock tools, starting at this unit.
    void ProcessSerialNumbers();
    // The list of the two actions (F5, F12), shown left of and above the pointer.
    void OnActionMenu(const QPoint& at);
    // The form's commands (33673, 519); false for one it does not know.
    bool OnCommand(int id);
    CBImageWnd* Picture() const { return m_image; }
    QString PictureName() const { return m_picture; }
    int StockStatus() const { return m_stockStatus; }

    int GetPrepareFormData(QString& keyField, QString& keyValue) override;
    void OnLoadData(CQRowset& rs) override;
    void OnClearData() override;
    int ConfirmSaveData() override;
    bool OnSaveData() override;
    int ConfirmDeleteData() override;
    bool OnDeleteData() override;

protected:
    void OnInitialUpdate() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // The lookup of an item, supplier or customer field: the code picked and its name.
    void pickInto(CBMergeEdit* field, int nameId, const QString& table);
    bool receivedByDocument(const QString& ctrlNo, const QString& item) const;
    void lockReceived(bool locked);
    CBRunningEdit* m_ctrlNo = nullptr;
    CBImageWnd* m_image = nullptr;
    int m_stockStatus = 0;
    QString m_picture;
};
