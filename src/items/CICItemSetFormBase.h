#pragma once
// What the set-building and set-breaking forms share: a set item (StockType 5)
// with its components (ZQITEMComponents), the numbers of the stock issue and
// the finished-goods receipt one Process writes, where goods leave and arrive,
// and the road of a Process: both documents written in one unit of work,
// then costed by the stock engine, and their vouchers posted once the issue
// has its cost ("not costed yet" is said otherwise, and command 1524 tries
// again later).

#include "ZQEntryFormView.h"

#include <QStringList>

#include "zq_items_export.h"

class CBInputListWnd;
class CBMergeEdit;
class CBRunningEdit;

class ZQ_ITEMS_EXPORT CICItemSetFormBase : public CMyEspeciallyFormView {
    Q_OBJECT
public:
    enum {
        IDC_SETCODE = 1467,
        IDC_SETNAME = 1464,
        IDC_COMPUTED = 1078,
        IDC_WANTED = 1079,
        IDC_DATE = 1200,
        IDC_ISSUENO = 1005,
        IDC_RECEIPTNO = 1003,
        IDC_ISSUE_WH = 1007,
        IDC_ISSUE_SHELF = 1008,
        IDC_RECEIPT_WH = 1009,
        IDC_RECEIPT_SHELF = 1010,
        IDC_PROCESS = 1498,
        IDC_CALCULATE = 1499,
    };
    enum { CMD_PROCESS = 1498, CMD_CALCULATE = 1499, CMD_POST_NOW = 1524 };
    enum Col { ColItem, ColName, ColUnit, ColPrice, ColQty, ColAmount, ColStock, ColSets };
    enum Shadow { ShRowOrder, ShWH, ShShelf, ShOppUnit, ShCategory, ShGroup, ShBrand, ShType, ShFormat, ShCost };
    static constexpr int kIssueSource = 21, kIssueGroup = 13, kIssueFormats = 24;
    static constexpr int kReceiptSource = 23, kReceiptGroup = 27, kReceiptFormats = 26;

    CBInputListWnd* Grid() const { return m_grid; }
    // The set typed into the code field and left: loaded when it is a set,
    // else the form is cleared. False when it is no set.
    bool EnterSetCode(const QString& code);
    // The documents of the last Process whose vouchers still wait for the issue's cost.
    QString PendingIssue() const { return m_pendingIssue; }
    QString PendingReceipt() const { return m_pendingReceipt; }

    // Commands 1498 (Process), 1499 (Calculate) and 1524 (post what waits).
    virtual bool OnCommand(int id);

    void OnBeginNewRecord() override;
    void OnClearData() override;
    void OnLoadData(CQRowset& rs) override;

protected:
    CICItemSetFormBase(int templateId, bool building, const char* title, unsigned command);
    void OnInitialUpdate() override;

    // The Process of the form; 1 when both documents were written.
    virtual int Process() = 0;
    virtual void Calculate() {}
    // Shown in the computed field once the components are loaded.
    virtual double ComputedNumber(const QString& setCode) = 0;

    // --- the work of a Process, inside its unit of work ---
    struct Line {
        QString item, unit, wh, shelf;
        double qty = 0, cost = 0, amount = 0;
        QStringList codes; // OppositeUnit, CategoryCode, GroupCode, BrandCode, TypeCode, FormatCode
    };
    bool WriteHeader(CQDataSource& ds, bool issue, const QString& no, const QString& date, double amount);
    bool WriteLine(CQDataSource& ds, bool issue, const QString& no, const QString& date, int lineNumber, const Line& l);
    // The set item as one line: its sale unit and codes, at the given place.
    Line SetLine(const QString& setCode, double qty, const QString& wh, const QString& shelf);
    // A component line of the grid at the given place.
    Line ComponentLine(int row, double qty, const QString& wh, const QString& shelf);
    // Queues both documents' items, logs them and queues their vouchers.
    bool QueueDocuments(CQDataSource& ds, const QString& issueNo, const QString& receiptNo, const QString& date,
                        const QStringList& issueItems, const QStringList& receiptItems);
    // Checks shared by both forms: the date's period, free numbers, the places.
    bool CheckDocuments(bool placesNeeded);
    // After the commit: the stock engine costs the items; the building form's
    // receipt takes the issue's cost; the vouchers are posted. Says "not
    // costed yet" and keeps the documents pending when the issue has no cost.
    void FinishDocuments(const QString& issueNo, const QString& receiptNo, const QStringList& items);
    // A Process whose unit did not commit: the clerk told why (its voucher's
    // refusal, or that it failed).
    void refuseProcess();

    bool refuse(const char* key, int focusId = 0);
    QString DateStored() const;
    double Number(int id) const;
    CBRunningEdit* m_issueNo = nullptr;
    CBRunningEdit* m_receiptNo = nullptr;
    CBInputListWnd* m_grid = nullptr;
    QStringList m_components;
    QString m_lastSet;
    bool m_building = true;
    bool m_numbered = false;

private:
    void buildControls(const char* computedLabel, const char* wantedLabel);
    void loadComponents(const QString& setCode);
    bool issueCosted(const QString& issueNo, double& cost);
    bool priceAndPost(const QString& issueNo, const QString& receiptNo);
    bool postInUnit(CQDataSource& ds, const QString& date, const QString& issueNo, const QString& receiptNo,
                    const QStringList& items);
    bool m_postedInUnit = false; // the last Process's vouchers were posted in its unit
    QString m_unitRefusal;       // why its unit did not commit, when its voucher refused it
    QString m_pendingIssue, m_pendingReceipt, m_pendingDate;
};
