#pragma once
// The other details of a goods line of the supplier notes: the codes, the
// reference, the line's remark and net amounts, the quantity before the
// note, and what the line does to stock. The goods return (550) and the goods
// return / debt reduction (547) may be told that the goods cannot move
// (CostOnly): their list then offers only "cost only" and "nothing", and
// the value read back counts from "cost only". The supplier debit note's
// dialog (548) always offers all three.

#include "CBILLDlgLineOther.h"
#include "zq_purchasing_export.h"

class ZQ_PURCHASING_EXPORT CPODlgOtherDetailStkReturn : public CBILLDlgLineOther {
    Q_OBJECT
public:
    enum { IDD = 550 };
    explicit CPODlgOtherDetailStkReturn(QWidget* parent = nullptr) : CPODlgOtherDetailStkReturn(IDD, parent) {}

    bool CostOnly = false; // in: the goods stay where they are (set by the calling form)

    bool OnInitDialog() override;
    void OnOK() override;

protected:
    CPODlgOtherDetailStkReturn(int dialogId, QWidget* parent) : CBILLDlgLineOther(DebitNoteLine, dialogId, parent) {}
};

class ZQ_PURCHASING_EXPORT CPODlgOtherDetailStkRefund : public CPODlgOtherDetailStkReturn {
    Q_OBJECT
public:
    enum { IDD = 547 };
    explicit CPODlgOtherDetailStkRefund(QWidget* parent = nullptr) : CPODlgOtherDetailStkReturn(IDD, parent) {}
};

class ZQ_PURCHASING_EXPORT CPODlgOtherDetailCN : public CBILLDlgLineOther {
    Q_OBJECT
public:
    enum { IDD = 548 };
    explicit CPODlgOtherDetailCN(QWidget* parent = nullptr) : CBILLDlgLineOther(DebitNoteLine, IDD, parent) {}
};
