#pragma once
// What the day-company window tests of the bank share: a bank or cash
// movement keyed on its form, and the books, the float and the cheques on
// their way to the bank read back.

#include "CCASHFrmBankMovement.h"
#include "ZQChequeStatus.h"
#include "ZQDayWindowTest.h"

class ZQBankDayWindowTest : public ZQDayWindowTest {
protected:
    // A bank or cash movement typed on its form: its book (a transfer: from
    // and to), its account, the amount, in book GL, dated as given (else on
    // the day the form proposes). Its number.
    QString movement(quint32 command, const char* table, const char* bookNo, const char* account, const QString& amount,
                     const char* toBook = nullptr, const QDate& date = QDate())
    {
        using M = CCASHFrmBankMovement;
        auto* f = open<M>(command);
        if (!f)
            return QString();
        const QString no = f->GetDlgItemText(f->NumberId()).trimmed();
        if (date.isValid())
            typeDate(f, f->DateId(), date);
        if (toBook) {
            typeInto(f, M::IDC_FROM_BOOK, QString::fromLatin1(bookNo));
            typeInto(f, M::IDC_TO_BOOK, QString::fromLatin1(toBook));
        } else {
            typeInto(f, M::IDC_BOOK, QString::fromLatin1(bookNo));
            typeInto(f, M::IDC_ACCOUNT, QString::fromLatin1(account));
        }
        typeInto(f, f->AmountId(), amount);
        chooseCode(f, f->GLBookId(), QStringLiteral("GL"));
        save(table, no);
        close();
        return no;
    }
    // The money dialog answered with money paid from (or into) the float PC1.
    std::function<void()> fromFund(const char* amount)
    {
        return [this, amount] {
            answerCashPage({{CLIBDlgReceiveCash::IdCash, QStringLiteral("0")},
                            {CLIBDlgReceiveCash::IdPetty, QString::fromLatin1(amount)},
                            {CLIBDlgReceiveCash::IdPettyCode, QStringLiteral("PC1")}});
        };
    }
    double book(const char* no) { return ZQRound(bookBalance(QString::fromLatin1(no)), 2); }
    double fund() { return sum(QStringLiteral("SELECT COALESCE(SUM(Balance), 0) FROM ZQPettyCash WHERE Code = 'PC1'")); }
    // The cheques deposited into a book and not yet cleared: what the bank's
    // statement does not show yet (one deposited again after a return is in
    // the book at once).
    double inTransit(const char* bookNo)
    {
        return sum(QStringLiteral("SELECT COALESCE(SUM(c.Amount), 0) FROM ZQChqIn c WHERE c.Status = ? AND c.BookNo = ?"),
                   {int(ZQChqIn::Deposited), QString::fromLatin1(bookNo)});
    }
};
