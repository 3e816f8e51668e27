#pragma once
// The header of a posting batch (and, with the close code, of a period
// close): the batch number proposed from the batch table, the description,
// the date, two checkers and the approver. OK needs a batch number of at most
// 20 characters and an approver; the owner is the logged-on user and the
// workstation this machine, never typed.

#include "CBaseDialog.h"
#include "ZQLedgerBatch.h"

class QLineEdit;

class CGLDlgPostBatch : public CMyBaseDialog {
    Q_OBJECT
public:
    enum {
        IDD = 30012,
        IDC_BATCHNO = 1747,
        IDC_CLOSECODE = 1748,
        IDC_DESCRIPTION = 1099,
        IDC_DATE = 1022,
        IDC_CHECK1 = 1038,
        IDC_CHECK2 = 1039,
        IDC_APPROVE = 1037,
        IDC_COUNTS = 1034,
        IDC_OK = 1,
        IDC_CANCEL = 2,
    };
    // withCloseCode: the dialog of a period close, which numbers the close too.
    explicit CGLDlgPostBatch(bool withCloseCode = false, QWidget* parent = nullptr);

    int m_TransCount = 0, m_TaxCount = 0, m_ChqCount = 0;
    ZQBatchHeader m_Header;
    QString m_CloseCode;

    bool OnInitDialog() override;
    void OnOK() override;

    // The next free number of a batch-number column: the highest number that
    // ends in digits, plus one, with its zeros kept; "0001" for none.
    static QString NextNumber(CQDataSource& db, const QString& table);

protected:
    // yearClose: the header of a year close, which has a close code and no posting number.
    CGLDlgPostBatch(bool withCloseCode, bool yearClose, QWidget* parent);

private:
    bool m_withClose;
    bool m_yearClose = false;
    QLineEdit* m_no = nullptr;
    QLineEdit* m_close = nullptr;
};

// The header of a year close: the year-close code proposed from the close
// table, the description, two checkers and the approver (both the code and
// the approver are needed); the code comes back in m_CloseCode.
class CGLDlgCloseYearBatch : public CGLDlgPostBatch {
    Q_OBJECT
public:
    enum { IDD_YEAR = 32066 };
    explicit CGLDlgCloseYearBatch(QWidget* parent = nullptr) : CGLDlgPostBatch(true, true, parent) {}
};
