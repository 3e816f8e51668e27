#pragma once
// Everything that happened to one cheque: its register data and status, the
// money documents whose lines carry it, and the status documents that moved
// it, in the order of the document kinds, then by date and number. It enters
// and saves nothing. A double click opens a listed document in its own form.

#include "CBaseFormView.h"
#include "zq_cheques_export.h"

class CBInputListWnd;
class CBMergeEdit;
class QRadioButton;

class ZQ_CHEQUES_EXPORT CCQFrmChqFlow : public CMyBaseFormView {
    Q_OBJECT
public:
    enum {
        IDD = 32645,
        IDC_RECEIVED = 1245, IDC_PAID = 1246, IDC_CHQNO = 1240, IDC_DUEDATE = 1236, IDC_BANK = 1237,
        IDC_PARTNER = 1239, IDC_AMOUNT = 1235, IDC_BOOKNO = 1238, IDC_STATUS = 1243,
        IDC_STATUS_DOCS = 10001, IDC_MONEY_DOCS = 10002,
    };
    static constexpr int kCommand = 20145;

    CCQFrmChqFlow();

    // 0 received cheques, 1 paid cheques.
    int Register() const;
    void SetRegister(int reg);
    // Shows the register row with this number and RowOrder and its two lists;
    // a row that is not there leaves everything empty.
    void ShowCheque(const QString& chqNumber, int rowOrder);
    CBInputListWnd* StatusDocs() const { return m_statusDocs; }
    CBInputListWnd* MoneyDocs() const { return m_moneyDocs; }
    // A double click on a row of a list: the document opens in its own form,
    // for a user holding the right on its command. True when it was sent.
    bool OpenDocument(bool statusDocs, int row);
    // The status text of a register's status, "" for none.
    static QString StatusText(int reg, int status);

protected:
    void OnInitialUpdate() override;

private:
    void pick();
    void fillMoneyDocs(const QString& number, const QString& bank, const QString& branch, const QString& book);
    void fillStatusDocs(const QString& number, int rowOrder);

    CBMergeEdit* m_number = nullptr;
    QRadioButton* m_received = nullptr;
    QRadioButton* m_paid = nullptr;
    CBInputListWnd* m_statusDocs = nullptr;
    CBInputListWnd* m_moneyDocs = nullptr;
    int m_rowOrder = -1;
};
