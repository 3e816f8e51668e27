#pragma once
// The cheque page of the money dialogs: a list of new cheques, or amounts cut
// from a cheque recorded earlier. Numbers are checked against the registers
// (ZQChqIn when receiving, ZQChqOut when paying): a new cheque that stands in
// the register already is refused unless this document holds it; a cut may
// not take more than the cheque's balance; no row may take more than is due.
// A stored cheque removed from the list keeps its line with IsDeleted 1.

#include "CBaseDialog.h"
#include "zq_dialogs_export.h"

class CBMergeEdit;
class CLIBDlgReceiveMoney;
class QCheckBox;
class QRadioButton;
class QTreeWidget;
struct ZQMoneyLine;

class ZQ_DIALOGS_EXPORT CLIBDlgReceiveChq : public CMyBaseDialog {
    Q_OBJECT
public:
    explicit CLIBDlgReceiveChq(CLIBDlgReceiveMoney* dlg = nullptr, QWidget* parent = nullptr);

    double ChequeBalance = 0.0;
    QString DocNo;
    int EditRow = -1;
    QList<ZQMoneyLine>* MoneyList = nullptr;

    enum { IdList = 1708, IdAmount = 1089, IdPrevAmount = 1090, IdDueDate = 1086, IdFaceValue = 1220, IdBank = 1087,
           IdBranch = 1088, IdNumber = 1082, IdRemark = 1196, IdSeveral = 1083, IdNew = 2024, IdCut = 2025,
           IdChoose = 2029 };
    enum { ColNumber, ColAmount, ColFace, ColDueDate, ColBank, ColBranch, ColRemark, ColType, ColBookNo, ColRowOrder };

    bool OnInitDialog() override;
    CBMergeEdit* Field(int id) const;
    QTreeWidget* List() const { return m_list; }
    bool IsPaySide() const;
    bool IsCut() const;
    void SetCut(bool cut);

    void OnNumberLeft();
    void OnAmountLeft();
    void OnRowChosen(int row);
    void ChooseEarlierCheque();
    void Update();
    void Delete();
    void Clear();
    void WriteLines();
    void WithdrawDeleteMarks();

protected:
    CLIBDlgReceiveChq(int dialogId, bool payDialog, CLIBDlgReceiveMoney* dlg, QWidget* parent);
    // A register row of the number on the fields' bank (or bank book) exists
    // that does not belong to this document.
    bool isDuplicate() const;
    bool ownCheque() const;
    void takeRegisterRow(const QString& number, const QString& bankOrBook, const QString& branch, double balance,
                         const QString& dueDate);
    int chequeStatus(int row) const;
    void pushTotal();
    CLIBDlgReceiveMoney* m_dlg;
    bool m_payDialog;
    QTreeWidget* m_list = nullptr;
    QRadioButton* m_new = nullptr;
    QRadioButton* m_cut = nullptr;
    QCheckBox* m_several = nullptr;
    QList<int> m_marked; // RowOrders this page marked deleted
};
