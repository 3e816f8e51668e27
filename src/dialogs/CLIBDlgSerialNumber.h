#pragma once
// The serial numbers of one goods line: new serials typed for goods coming in
// (document kinds 0 to 3), serials taken from stock or from the source document
// for goods going out or coming back (kinds 4 to 10), and the printed summary
// of the line's serials. The dialog reads the database and the document's serial
// list and writes neither; the entry form rebuilds the line's records from the
// two grids after OK.

#include "CBaseDialog.h"
#include "ZQRowRecords.h"
#include "zq_dialogs_export.h"

class CBInputListWnd;
class CQDataSource;
class QCheckBox;
class QLabel;

class ZQ_DIALOGS_EXPORT CLIBDlgSerialNumber : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 32604 };
    // Hidden columns of the serial grid.
    enum { H_ROW_OLD = 0, H_WH, H_SHELF, H_ITEM, H_STATUS, H_CTRL, H_SERIAL, H_CASE, H_REMARK, H_PRICE };

    explicit CLIBDlgSerialNumber(ZQSerialList* serialList = nullptr, QWidget* parent = nullptr);

    QString m_ItemCode;   // in: the item text; cut to the item code at start
    QString m_DocNo;
    int m_SerialQty = 0;
    int m_ItemLineNumber = 0;
    int m_SaveFrom = 0;
    QString m_SourceDocNo;
    QString m_WHCode;
    QString m_ShelfCode;
    ZQSerialList* m_pSerialList = nullptr;
    CBInputListWnd* m_SerialGrid = nullptr; // 1
    CBInputListWnd* m_PrintGrid = nullptr;  // 124
    int m_CtrlNoToRegisterNo = 1;
    int m_UseCaseNo = 0;
    int m_UseRegisterNo = 0;
    int m_UseRemark = 0;
    int m_PrintSerialSum = 1;

    bool IsNewSerialKind() const { return m_SaveFrom >= 0 && m_SaveFrom <= 3; }
    bool IsReturnKind() const { return m_SaveFrom == 5 || m_SaveFrom == 7 || m_SaveFrom == 9; }

    bool OnInitDialog() override;
    void OnOK() override;

    // Keys of the dialog.
    void RunFromAbove();        // F2
    void PickSerials();         // F3
    void AutoSerial();          // F5
    void RefreshPrintLines();   // F7
    void LoadSourceSerials();   // F9
    // The import and export button with its choice (1 export, 0 import) and file.
    bool ExportSerials(const QString& path);
    bool ImportSerials(const QString& path);

    // The status text of a stock status.
    static QString StatusText(int status);
    // The control numbers cut into runs of running numbers: "A001-A003", "A005".
    static QStringList SerialRuns(const QStringList& ctrlNos);
    // The document that holds a unit of the register: out of stock, the sale,
    // debit note, return to the supplier or issue that took it last; still in
    // stock, the transfer that moved it last. The kind and number of the
    // document asking are left out; empty when the register names none.
    static QString UnitHolder(CQDataSource& ds, const QString& ctrlNo, int exceptKind = -1,
                              const QString& exceptDocNo = QString());
    // A typed control number of a row checked (the end of a cell edit of
    // column 0, or a completed row). False when it was refused.
    bool CheckRow(int row);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void onGridNotify(int code, int col, int row);
    int ctrlCount() const;
    bool trimToQuantity();
    void clearRow(int row);
    void markAccepted(int row);
    void setRowCells(int row, const QString& ctrl, const QString& reg, const QString& caseNo, const QString& remark,
                     const QString& status);
    void appendSerialRow(const QString& ctrl, const QString& reg, const QString& caseNo, const QString& remark,
                         int status, const QString& wh, const QString& shelf);
    void PickStockSerials(const QStringList& excluded, const QString& title);
    bool findInStock(const QString& ctrl, QString& reg, QString& caseNo, QString& remark, int& status) const;
    bool existsInMaster(const QString& ctrl) const;
    void applyColumnLocks();
    QStringList gridCtrlNos() const;
    int m_inCheck = 0;
};
