#include "CLIBDlgReceiveCash.h"

#include "CBMergeEdit.h"
#include "CLIBDlgReceiveMoney.h"
#include "ZQDialogOptions.h"
#include "ZQMoney.h"
#include "ZQRowRecords.h"
#include "ZQTexts.h"
#include "ZQXHelpers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

CLIBDlgReceiveCash::CLIBDlgReceiveCash(CLIBDlgReceiveMoney* dlg, QWidget* parent)
    : CLIBDlgReceiveCash(32092, dlg, parent)
{
}

CLIBDlgReceiveCash::CLIBDlgReceiveCash(int dialogId, CLIBDlgReceiveMoney* dlg, QWidget* parent)
    : CMyBaseDialog(dialogId, parent), m_dlg(dlg)
{
    setWindowFlags(Qt::Widget);
}

CBMergeEdit* CLIBDlgReceiveCash::Field(int id) const { return GetDlgItemT<CBMergeEdit>(id); }

double CLIBDlgReceiveCash::Amount(int id) const
{
    CBMergeEdit* f = Field(id);
    return f ? MoneyValue(f->GetData(), ZQDlgAmountDecimals()) : 0.0;
}

bool CLIBDlgReceiveCash::OnInitDialog()
{
    auto* grid = new QGridLayout(this);
    int row = 0;
    auto add = [&](int id, const QString& caption, CBMergeEdit* f) {
        grid->addWidget(RegisterControlT(id + 20000, new QLabel(caption, this)), row, 0);
        grid->addWidget(RegisterControlT(id, f), row, 1);
        ++row;
        f->SetNotifyHandler([this, id](CBMergeEdit* field, int code) {
            if (code == FN_KILLFOCUS && field->IsChanged())
                OnFieldExit(id);
            return false;
        });
    };
    const int ad = ZQDlgAmountDecimals();
    auto number = [&](int id) {
        auto* f = new CBMergeEdit(this, id);
        f->InitialNumber(0, ad);
        return f;
    };
    CQDataSource* ds = &DataSource();
    grid->addWidget(RegisterControlT(2100, new QGroupBox(QStringLiteral("CASH$เงินสด"), this)), row++, 0, 1, 2);
    add(IdCash, QStringLiteral("TOTAL_CASH$ยอดเงินสด:"), number(IdCash));
    grid->addWidget(RegisterControlT(1109, new QGroupBox(QStringLiteral("BANKAMOUNT$เงินโอนเข้าบัญชี"), this)), row++, 0, 1, 2);
    add(IdTransfer, QStringLiteral("SUMBANKAMOUNT$ยอดเงินโอน:"), number(IdTransfer));
    auto* book = new CBMergeEdit(this, IdBookNo);
    book->InitialLink(0, ds, QStringLiteral("ZQBankBook"), QStringLiteral("BookNo"), QStringLiteral("Name"));
    book->SetCodeRoom(kBankBookDigits);
    book->SetLinkListColumns(QStringLiteral("BANK_BOOK_CODE,X,150^ACCOUNTNAME,X,150"));
    add(IdBookNo, QStringLiteral("DOCNO_ACC$เลขที่สมุดบัญชี:"), book);
    auto* date = new CBMergeEdit(this, IdTransDate);
    date->InitialDate();
    add(IdTransDate, QStringLiteral("TRANS_BANK_DATE$วันที่โอน:"), date);
    grid->addWidget(RegisterControlT(2101, new QGroupBox(QStringLiteral("MONNEY_OVER$เงินเกิน"), this)), row++, 0, 1, 2);
    add(IdOverReceived, QStringLiteral("TOTAL_OVER_BILL$ยอดเงินเกินในใบเสร็จ:"), number(IdOverReceived));
    add(IdOverDeducted, QStringLiteral("REDUCE_OVER$ยอดเงินเกินนำมาหัก:"), number(IdOverDeducted));
    grid->addWidget(RegisterControlT(2026, new QGroupBox(QStringLiteral("INCOME_PAY_OTHER$รายได้/ค่าใช้จ่ายอื่นๆ"), this)), row++, 0, 1, 2);
    add(IdOtherExpense, QStringLiteral("PAY_OTHER$ค่าใช้จ่ายอื่นๆ:"), number(IdOtherExpense));
    add(IdOtherIncome, QStringLiteral("INCOME_OTHER$รายได้อื่นๆ:"), number(IdOtherIncome));
    grid->addWidget(RegisterControlT(2023, new QGroupBox(QStringLiteral("DEBT_CASH_SUB$วงเงินสดย่อย"), this)), row++, 0, 1, 2);
    add(IdPetty, QStringLiteral("TOTAL_SUB$ยอดเงินสดย่อย:"), number(IdPetty));
    auto* petty = new CBMergeEdit(this, IdPettyCode);
    petty->InitialLink(0, ds, QStringLiteral("ZQPettyCash"), QStringLiteral("Code"), QStringLiteral("Name"));
    add(IdPettyCode, QStringLiteral("DEBT_TOTAL_SUB$รหัสวงเงินสดย่อย:"), petty);
    auto* note = new CBMergeEdit(this, IdNote);
    grid->addWidget(RegisterControlT(1108, new QLabel(QStringLiteral("NOTE_RECIVE_DAIRY$หมายเหตุในรายงานรับเงินประจำวัน:"), this)), row, 0);
    grid->addWidget(RegisterControlT(IdNote, note), row++, 1);

    Field(IdOverReceived)->SetData(m_dlg->OverReceivedAmount);
    Field(IdOverDeducted)->SetData(m_dlg->OverDeductedAmount);
    Field(IdOtherExpense)->SetData(m_dlg->OtherExpenseAmount);
    Field(IdOtherIncome)->SetData(m_dlg->OtherIncomeAmount);
    if (MoneyList) {
        for (int i = 0; i < MoneyList->size(); ++i) {
            const ZQMoneyLine& l = MoneyList->at(i);
            switch (l.PaymentType) {
            case 0:
                m_cashLine = i;
                Field(IdCash)->SetData(l.PayAmount);
                note->SetData(l.MyDescription);
                break;
            case 3:
                m_transferLine = i;
                Field(IdTransfer)->SetData(l.PayAmount);
                book->SetData(l.RefNo);
                note->SetData(l.MyDescription);
                date->SetData(l.TransBankDate);
                break;
            case 4:
                m_pettyLine = i;
                Field(IdPetty)->SetData(l.PayAmount);
                petty->SetData(l.RefNo);
                note->SetData(l.MyDescription);
                break;
            case 5: m_overReceivedLine = i; break;
            case 6: m_overDeductedLine = i; break;
            case 7: m_incomeLine = i; break;
            case 8: m_expenseLine = i; break;
            default: break;
            }
        }
    }
    EnableControl(IdPetty, m_dlg->IsPettyCashAllowed == 1);
    EnableControl(IdPettyCode, m_dlg->IsPettyCashAllowed == 1);
    const bool other = ZQDlgOptions().IsIncomePayOther != 0, over = ZQDlgOptions().IsMoneyOver != 0;
    EnableControl(IdOtherExpense, other);
    EnableControl(IdOtherIncome, other);
    EnableControl(IdOverReceived, over);
    EnableControl(IdOverDeducted, over);
    SetCaption(1108, QStringLiteral("PAYMENTREP_NOTATION$หมายเหตุ"));
    SetCaption(1109, QStringLiteral("BANKTRANS_OUT$เงินโอน"));
    if (Amount(IdCash) <= 0.0) {
        Field(IdCash)->SetData(m_dlg->AmountRemaining);
        m_dlg->SetCashAmount(Amount(IdCash));
    }
    if (note->GetData().isEmpty())
        note->SetData(m_dlg->DefaultRemark);
    return true;
}

void CLIBDlgReceiveCash::OnFieldExit(int id)
{
    switch (id) {
    case IdCash: m_dlg->SetCashAmount(Amount(IdCash)); break;
    case IdTransfer: m_dlg->SetTransferAmount(Amount(IdTransfer)); break;
    case IdPetty: m_dlg->SetPettyCashAmount(Amount(IdPetty)); break;
    case IdOtherExpense: m_dlg->SetOtherExpenseAmount(Amount(IdOtherExpense)); break;
    case IdOtherIncome: m_dlg->SetOtherIncomeAmount(Amount(IdOtherIncome)); break;
    case IdOverReceived:
    case IdOverDeducted: m_dlg->SetOverAmounts(Amount(IdOverReceived), Amount(IdOverDeducted)); break;
    default: break;
    }
}

void CLIBDlgReceiveCash::PushAll()
{
    // Only what differs is pushed, so that nothing counts as changed by itself.
    auto push = [&](double field, double total, int id) {
        if (!ZQMoneyEqual(field, total, ZQDlgAmountDecimals()))
            OnFieldExit(id);
    };
    push(Amount(IdCash), m_dlg->CashAmount, IdCash);
    push(Amount(IdTransfer), m_dlg->TransferAmount, IdTransfer);
    push(Amount(IdPetty), m_dlg->PettyCashAmount, IdPetty);
    push(Amount(IdOtherExpense), m_dlg->OtherExpenseAmount, IdOtherExpense);
    push(Amount(IdOtherIncome), m_dlg->OtherIncomeAmount, IdOtherIncome);
    push(Amount(IdOverReceived), m_dlg->OverReceivedAmount, IdOverReceived);
    push(Amount(IdOverDeducted), m_dlg->OverDeductedAmount, IdOverDeducted);
}

void CLIBDlgReceiveCash::WriteLines()
{
    if (!MoneyList)
        return;
    const QString note = Field(IdNote)->GetData();
    const QString book = Field(IdBookNo)->GetData().trimmed();
    const QString transDate = XDateToStore(Field(IdTransDate)->GetData());
    const QString petty = Field(IdPettyCode)->GetData().trimmed();
    struct Kind {
        int type;
        int id;
        int line;
    } kinds[] = {{5, IdOverReceived, m_overReceivedLine}, {6, IdOverDeducted, m_overDeductedLine},
                 {8, IdOtherExpense, m_expenseLine},      {7, IdOtherIncome, m_incomeLine},
                 {0, IdCash, m_cashLine},                 {3, IdTransfer, m_transferLine},
                 {4, IdPetty, m_pettyLine}};
    for (const Kind& k : kinds) {
        const double amount = Amount(k.id);
        if (k.line >= 0 && k.line < MoneyList->size()) {
            ZQMoneyLine& l = (*MoneyList)[k.line];
            l.PayAmount = amount;
            l.MyDescription = note;
            if (k.type == 3) {
                l.RefNo = book;
                l.TransBankDate = transDate;
            } else if (k.type == 4) {
                l.RefNo = petty;
            }
            continue;
        }
        if (amount <= 0.0 || (k.type == 3 && book.isEmpty()) || (k.type == 4 && petty.isEmpty()))
            continue;
        ZQMoneyLine l;
        l.PaymentType = k.type;
        l.PayAmount = amount;
        l.MyDescription = note;
        if (k.type == 3) {
            l.RefNo = book;
            l.TransBankDate = transDate;
        } else if (k.type == 4) {
            l.RefNo = petty;
        }
        MoneyList->append(l);
    }
}
