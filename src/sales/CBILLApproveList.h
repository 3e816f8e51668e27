#pragma once
// The approval lists: a supervisor lists the sales orders waiting for approval
// (CBILLFrmApproveSalesOrder) or the quotations not yet confirmed
// (CBILLFrmApproveSubmit) by ranges of number, date, customer, department and
// salesperson, ticks rows and approves them in one step. Approving takes the
// edit right of the list's command; each document is approved in a unit of
// work of its own (header and lines together), and only documents still
// waiting when they are written are counted as approved. A double-click opens
// the document in its own form.

#include "CBaseFormView.h"
#include "zq_sales_export.h"

class CBMergeEdit;
class QTableWidget;

class ZQ_SALES_EXPORT CBILLApproveList : public CMyBaseFormView {
    Q_OBJECT
public:
    enum {
        IDC_LIST = 1334,
        IDC_FROM_DOCNO = 1314,
        IDC_TO_DOCNO = 1315,
        IDC_FROM_DATE = 1111,
        IDC_TO_DATE = 1112,
        IDC_FROM_AR = 1320,
        IDC_TO_AR = 1321,
        IDC_FROM_DEPART = 1324,
        IDC_TO_DEPART = 1325,
        IDC_FROM_SALE = 1322,
        IDC_TO_SALE = 1323,
        IDC_SELECT_ALL = 1281,
        IDC_RUN = 1331,
        IDC_APPROVE = 1268,
    };
    // What differs between the two lists.
    struct Setup {
        unsigned command;
        int templateId;
        const char* menuKey;
        const char* runCaption, *approveCaption;
        const char* table;
        const char* waiting;     // the rows listed
        const char* columns[6];  // text keys of the columns after the check box
        const char* fields[6];   // what each shows ("@ARNAME": the customer's name)
        const char* approveSet;  // SET clause of an approval: ? the user, ? the moment
        const char* lineUpdate;  // the lines' update of an approved document, or null
        const char* okKey;
        const char* configKey;
        const char* lookupFilter;
        unsigned openCommand;
    };

    void OnInitialUpdate() override;

    // Lists the documents that meet the ranges typed.
    void RunFilter();
    // Approves the ticked rows; the number approved.
    int ApproveChecked();
    void SelectAll(bool checked);
    void ClearFilters();
    void OpenDocument(int row);

    QTableWidget* List() const { return m_list; }
    CBMergeEdit* Field(int id) const;

protected:
    explicit CBILLApproveList(const Setup& setup);
    void keyPressEvent(QKeyEvent* e) override;

private:
    void lookup(int id);
    QString notWaitingReason(const QString& no);
    const Setup& m_setup;
    QTableWidget* m_list = nullptr;
};

class ZQ_SALES_EXPORT CBILLFrmApproveSalesOrder : public CBILLApproveList {
    Q_OBJECT
public:
    CBILLFrmApproveSalesOrder();
};

class ZQ_SALES_EXPORT CBILLFrmApproveSubmit : public CBILLApproveList {
    Q_OBJECT
public:
    CBILLFrmApproveSubmit();
};
