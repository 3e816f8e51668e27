#pragma once
// Posting vouchers: the unposted vouchers of a range of books (lists over
// ZQGLBook), dates and numbers (typed or picked from the unposted vouchers)
// are listed with the result of their checks (those that cannot be posted
// first, unticked, with the reason); a double click opens a voucher's lines
// to correct them; the ticked ones are posted as one batch under the header
// of the batch dialog, whole or not at all.

#include "CBaseFormView.h"
#include "ZQLedgerBatch.h"
#include "zq_ledger_export.h"

class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;

class ZQ_LEDGER_EXPORT CGLFrmPostTrans : public CMyBaseFormView {
    Q_OBJECT
public:
    enum {
        IDD = 32012,
        IDC_FROM_BOOK = 1720,
        IDC_TO_BOOK = 1045,
        IDC_FROM_DATE = 1723,
        IDC_TO_DATE = 1724,
        IDC_FROM_DOCNO = 1721,
        IDC_TO_DOCNO = 1722,
        IDC_FROM_DOCNO_LOOKUP = 1725,
        IDC_TO_DOCNO_LOOKUP = 1726,
        IDC_SEARCH = 1735,
        IDC_CHECK_ALL = 1736,
        IDC_POST = 1716,
        IDC_CLOSE = 1715,
        IDC_LIST = 1334,
        IDC_COUNT = 1734,
        IDC_TOTAL = 1733,
    };
    enum Column { COL_CHECK = 0, COL_BOOK, COL_DATE, COL_DOCNO, COL_DETAIL, COL_AMOUNT, COL_SOURCE, COL_STATUS,
                  COL_TAX, COL_CHQ };
    CGLFrmPostTrans();

    void OnInitialUpdate() override;
    void SearchVouchers();
    void ToggleAllChecks();
    // Posts the ticked rows; true when a batch was written.
    bool PostCheckedVouchers();
    // The list of unposted vouchers for a number field; true when one was picked.
    bool BrowseJournalNo(int fieldId);
    // The line editor over a listed voucher; true when its lines were saved.
    bool EditVoucherLines(int row);

    int RowCount() const;
    bool IsRowChecked(int row) const;
    void SetRowCheck(int row, bool checked);
    QString RowText(int row, int column) const;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QString BookOf(int fieldId) const;
    // The row's checks again: its status text and tick.
    void RecheckRow(QTreeWidgetItem* item);

    QTreeWidget* m_list = nullptr;
    QComboBox* m_fromBook = nullptr;
    QComboBox* m_toBook = nullptr;
    bool m_tick = true;
};
