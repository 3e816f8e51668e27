#pragma once
// The issue request: what a department asks the store to issue, or to lend
// for a number of days. A plain record (ZQStkIssue2 and its lines
// ZQStkIssueSub2): it moves no stock and makes no voucher. Issues take its
// lines; what each line has still open is recounted from them, and a request
// that issues have taken from is no longer changed or deleted.

#include "CICStockDocForm.h"
#include "zq_stock_export.h"

class ZQ_STOCK_EXPORT CICFrmStkIssueRequst : public CICStockDocForm {
    Q_OBJECT
public:
    enum {
        IDD = 32032,
        IDC_DOCNO = 1023,
        IDC_DOCDATE = 1022,
        IDC_DEPART = 1139,
        IDC_ALLOCATE = 1188,
        IDC_PROJECT = 1187,
        IDC_RETURNDATE = 1428,
        IDC_ISSUETYPE = 1190,
        IDC_DAYOFUSE = 1269,
        IDC_PERSON = 1189,
        IDC_CUSTOMER = 1429,
        IDC_REMARK = 1099,
    };
    enum { CMD_CANCEL = 33572 };
    enum Col { ColItem, ColName, ColWH, ColShelf, ColUnit, ColQty, ColCost, ColAmount };
    enum Shadow {
        ShRowOrder, ShOppQty, ShOppUnit, ShBarCode, ShDepart, ShAllocate, ShProject, ShDesc, ShCategory, ShGroup,
        ShBrand, ShType, ShFormat, ShMyType, ShColor, ShSize, ShStyle, ShItemSet,
    };
    static constexpr int kCommand = 33611;

    CICFrmStkIssueRequst();

    bool OnCommand(int id);
    void OnClearData() override;
    void OnLoadData(CQRowset& rs) override;
    int ConfirmSaveData() override;
    int ConfirmDeleteData() override;

    void DocumentValues(ZQDocValues& values) override;
    bool OnCheckStored(ZQDocRoad& road) override;
    bool OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& fields) override;
    bool OnWriteLines(ZQDocRoad& road) override;
    bool OnApply(ZQDocRoad& road) override;

    void EnterItem(int row, const QString& text);

    int GetPrepareFormData(QString& keyField, QString& keyValue) override;
    long GetMaxDataFromMainTable(int table, CQRowset& rs) override;
    int GetFormData(QString& variable, int lastPage) override;
    int TableData(CZQTableItem* item, const QString& tableName) override;
    void UpdatePrintLog(const QString& from, const QString& to) override;

    // The return date: the document date plus the days of use (none for 0 days).
    void ReturnDateFromDays();

protected:
    void OnInitialUpdate() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void onGridNotify(int code, int col, int row);
    void recalcAmount(int row);
    double cellNumber(int col, int row) const;
    // Issues have taken from the stored request: it stays as it is.
    bool isTaken(CQDataSource& ds, const QString& docNo) const;
};
