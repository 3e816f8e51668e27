// The card slips a cash sale or a receipt takes are on the customer's slips
// on hand (CreditOnHand) from the save until the card company's money is
// cashed in: the counter agrees with the card register's slips not yet
// cashed after the save, after a second save, after the cashing, after the
// cashing is deleted, and after a second document is cancelled or deleted.

#include "CBILLFrmBilling.h"
#include "CCQFrmBaseTransStatus.h"
#include "CLIBDlgReceiveCredit.h"
#include "ZQDayWindowTest.h"
#include "ZQMoney.h"

#include <QPushButton>
#include <QTabWidget>
#include <functional>

namespace {

const char kCustomer[] = "C0001";
const char kItem[] = "CARD-1";
const char kBook[] = "101-1-11111-1";

class CardSlipsOnHandWindows : public ZQDayWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override { PrepareCounterCompany(db, kItem); }

    // One kind of document taking a card slip: its form keyed up to its
    // money (the number drawn), its table and the field changed for a second save.
    struct Kind {
        const char* name;
        quint32 command;
        const char* table;
        int numberId, changedId;
        std::function<QString(CardSlipsOnHandWindows&)> keyIn;
    };

    double counter()
    {
        return number(QStringLiteral("SELECT COALESCE(CreditOnHand, 0) FROM ZQAR WHERE Code = ?"), {QString::fromLatin1(kCustomer)});
    }
    double notCashed()
    {
        return number(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM ZQCreditCard WHERE ArCode = ? AND COALESCE(Status, 0) = 0"),
                      {QString::fromLatin1(kCustomer)});
    }
    void expectAgree(double onHand, const std::string& when)
    {
        EXPECT_NEAR(notCashed(), onHand, 0.005) << when << ": the register's slips not cashed";
        EXPECT_NEAR(counter(), onHand, 0.005) << when << ": the customer's slips on hand";
        expectSound(when);
    }

    // The money dialog (F7) answered on its card page: one slip of the bank
    // for what is due; its amount into paid.
    void payByCard(const QString& slip, double& paid)
    {
        answerCardSlip(slip, paid);
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    }

    // The document shown deleted through the bar, every question answered yes.
    void deleteShown()
    {
        ui().Clear();
        for (int i = 0; i < 3; ++i)
            ui().Answer(IDYES);
        bar(ZQRecCmd::Delete);
        ui().Clear();
    }
    // A cash sale of one unit to the customer.
    static QString cashSale(CardSlipsOnHandWindows& t)
    {
        QString no;
        return t.typeCashSale(kCustomer, kItem, QStringLiteral("1"), no) ? no : QString();
    }
    // A credit sale of one unit, then its receipt keyed up to its money.
    static QString receipt(CardSlipsOnHandWindows& t)
    {
        const QString bill = t.creditSale(kCustomer, 0, kItem, "1");
        if (bill.isEmpty())
            return QString();
        QString no;
        return t.receiveDocument(QString::fromLatin1(kCustomer), bill, QString(), no) ? no : QString();
    }
    static const Kind* kinds()
    {
        static const Kind k[] = {
            {"cash sale", CBILLFrmBilling::kCommand, "ZQArInvoice", CBILLFrmBilling::IDC_DOCNO, CBILLFrmBilling::IDC_CONTACT, cashSale},
            {"receipt", 33148, "ZQReceipt1", CARFrmZQReceipt1View::IDC_DOCNO, CARFrmZQReceipt1View::IDC_REMARK, receipt},
        };
        return k;
    }
};

TEST_P(CardSlipsOnHandWindows, ACardSlipIsOnHandFromItsDocumentsSaveUntilCashedOrItsDocumentCancelledOrDeleted)
{
    if (HasFatalFailure())
        return;
    openingStock(QString::fromLatin1(kItem), 20, 600);
    for (int i = 0; i < 2; ++i) {
        const Kind& k = kinds()[i];
        SCOPED_TRACE(k.name);
        const QString prefix = QString::fromLatin1(k.table).mid(2, 5) + QLatin1Char('-');

        // Saved with its slip: on hand at the slip's amount.
        const QString no = k.keyIn(*this);
        ASSERT_FALSE(no.isEmpty()) << told();
        double slip = 0;
        payByCard(prefix + QStringLiteral("1"), slip);
        ASSERT_GT(slip, 0) << told();
        save(k.table, no);
        close();
        expectAgree(slip, "saved");

        // Found, changed and saved again: the slip counts once.
        auto* f = qobject_cast<CBaseFormView*>(open(k.command));
        ASSERT_NE(f, nullptr);
        find(no);
        ASSERT_EQ(f->GetDlgItemText(k.numberId).trimmed(), no) << told();
        typeInto(f, k.changedId, QStringLiteral("again"));
        bar(ZQRecCmd::Save);
        close();
        expectAgree(slip, "saved again");

        // Cashed: no longer on hand; the cashing deleted: on hand again.
        const QString cashed = chequeStatus(33224, "ZQCreditPass", prefix + QStringLiteral("1"), QString::fromLatin1(kBook));
        ASSERT_EQ(count(QStringLiteral("ZQCreditPass"), QStringLiteral("DocNo = ?"), {cashed}), 1) << told();
        close();
        expectAgree(0, "cashed");
        open(33224);
        find(cashed);
        deleteShown();
        EXPECT_EQ(count(QStringLiteral("ZQCreditPass"), QStringLiteral("DocNo = ?"), {cashed}), 0) << told();
        close();
        expectAgree(slip, "the cashing deleted");
        chequeStatus(33224, "ZQCreditPass", prefix + QStringLiteral("1"), QString::fromLatin1(kBook));
        close();
        expectAgree(0, "cashed again");

        // A second one saved, then cancelled through its form: its slip leaves the counter with it.
        const QString second = k.keyIn(*this);
        ASSERT_FALSE(second.isEmpty()) << told();
        payByCard(prefix + QStringLiteral("2"), slip);
        save(k.table, second);
        expectAgree(slip, "the second saved");
        find(second);
        ui().AnswerText(QStringLiteral("YES"));
        ui().Answer(IDYES);
        key(Qt::Key_F5, Qt::ControlModifier);
        EXPECT_EQ(amount(k.table, "IsCancel", second), 1) << told();
        close();
        expectAgree(0, "the second cancelled");

        // A third one saved, then deleted: the same.
        const QString third = k.keyIn(*this);
        ASSERT_FALSE(third.isEmpty()) << told();
        payByCard(prefix + QStringLiteral("3"), slip);
        save(k.table, third);
        expectAgree(slip, "the third saved");
        find(third);
        deleteShown();
        EXPECT_EQ(count(QLatin1String(k.table), QStringLiteral("DocNo = ?"), {third}), 0) << told();
        close();
        expectAgree(0, "the third deleted");
    }
}

} // namespace

ZQ_INSTANTIATE_DB_TEST(CardSlipsOnHandWindows);
