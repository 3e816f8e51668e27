// The day fixture's money: receipts and payments, deposits, cheques, cards, tax withheld, petty cash.

#include "ZQDayWindowTest.h"
#include "CARFrmZqpaybill1View.h"
#include "CMyDlgArHistory.h"

#include <QListWidget>

#include "CBILLFrmInvCreditNote.h"

// Sets up the fund PC1 with a beginning of 2000 and then a journal voucher of the same 2000, debit
// 1111 and credit 1110. The two amounts belong together: change one and the fund no longer agrees
// with the books.
void ZQDayWindowTest::fillPettyCash()
{
    auto* f = open<CCASHFrmPettyCash>(33290);
    ASSERT_NE(f, nullptr);
    CBInputListWnd* g = f->GetDlgItemT<CBInputListWnd>(CCASHFrmPettyCash::IDC_GRID);
    ASSERT_NE(g, nullptr);
    // The record count is the index of the first row after the existing ones, so funds already in
    // the grid are not overwritten.
    const int row = g->GetRecordCount();
    typeCell(g, CCASHFrmPettyCash::ColCode, row, QStringLiteral("PC1"));
    typeCell(g, CCASHFrmPettyCash::ColName, row, QStringLiteral("เงินสดย่อยหน้าร้าน"));
    typeCell(g, CCASHFrmPettyCash::ColAmount, row, QStringLiteral("5000"));
    typeCell(g, CCASHFrmPettyCash::ColBegin, row, QStringLiteral("2000"));
    bar(ZQRecCmd::Save);
    close();

    using J = CGLFrmJournal;
    auto* j = open<J>(33447);
    ASSERT_NE(j, nullptr);
    const QString no = drawNumber(j, J::IDC_DOCNO);
    typeInto(j, J::IDC_DESCRIPTION, QStringLiteral("ตั้งวงเงินสดย่อย"));
    typeCell(j->Grid(), 0, 0, QStringLiteral("1111"));
    typeCell(j->Grid(), j->DebitCol(), 0, QStringLiteral("2000"));
    typeCell(j->Grid(), 0, 1, QStringLiteral("1110"));
    typeCell(j->Grid(), j->CreditCol(), 1, QStringLiteral("2000"));
    save("ZQTrans", no);
    close();
}

// Only queues the answer; the lambda runs later, when the dialog opens. The lines are copied into
// it, but proposed and said are plain pointers, so what they point to must live until then. Either
// may be null.
void ZQDayWindowTest::answerWithholdingLines(const QList<Withheld>& lines, double* proposed, QString* said)
{
    ui().AnswerModal([this, lines, proposed, said](QDialog* d) {
        auto* dlg = qobject_cast<CLIBDlgPayTax*>(d);
        if (!dlg || !dlg->m_Grid)
            return int(IDCANCEL);
        dlg->show();
        settle();
        // Read before any line is typed, so it is the base the program itself offers.
        if (proposed)
            *proposed = dlg->m_BaseAmount;
        if (said)
            *said = frame()->StatusBarText();
        int row = 0;
        for (const Withheld& w : lines) {
            typeCell(dlg->m_Grid, CLIBDlgPayTax::ColDesc, row, w.description);
            typeCell(dlg->m_Grid, CLIBDlgPayTax::ColBase, row, QString::number(w.base, 'f', 2));
            // Amounts are typed with two decimals: a base of 1000 at rate 3 becomes "1000.00" and
            // "3.00".
            typeCell(dlg->m_Grid, CLIBDlgPayTax::ColRate, row, QString::number(w.rate, 'f', 2));
            ++row;
        }
        dlg->OnOK();
        dlg->hide();
        return dlg->Result();
    });
}

// Returns each listed row as four of its columns joined by bars. An empty list comes back both
// when the view does not open and when it shows nothing, so a caller that expects no rows cannot
// tell the two apart from the result.
QStringList ZQDayWindowTest::withholdingList(bool companies)
{
    auto* v = open<CTaxPrintView>(32993);
    if (!v)
        return {};
    click(v, companies ? CTaxPrintView::IDC_PND53 : CTaxPrintView::IDC_PND3);
    click(v, CTaxPrintView::IDC_SHOW);
    QStringList rows;
    for (int i = 0; i < v->List()->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = v->List()->topLevelItem(i);
        rows << QStringList{it->text(1), it->text(2), it->text(5), it->text(6)}.join(QLatin1Char('|'));
    }
    closeWindows();
    return rows;
}

// Sums what is open with one partner straight from the tables, as a figure to hold the program's
// own against. The first value is in the documents' currency, the second in home money. The first
// adds balances without regard to currency, so it means something only for a partner who trades in
// one.
std::pair<double, double> ZQDayWindowTest::openDocuments(bool supplier, const QString& partner)
{
    double own = 0, home = 0;
    // The bills, the debit notes, the notes that lower what is owed, and the
    // bills brought forward when the books were opened.
    const auto tables = supplier ? std::array{"ZQAPInvoice", "ZQDebitNote2", "ZQStkRefund", "ZQAPInvBalance"}
                                 : std::array{"ZQArInvoice", "ZQDebitNote1", "ZQCreditNote", "ZQARInvBalance"};
    for (const char* table : tables) {
        CQRowset rs(&db());
        // Goods received are owed once a debt set-up bills them, not before.
        const QString receipts = QLatin1String(table) == QLatin1String("ZQAPInvoice")
                                     ? QStringLiteral(" AND COALESCE(GRIRBillStatus, 0) <> 1")
                                     : QString();
        // The table and column names are put into the text because they cannot be bound as
        // parameters; the partner is bound.
        EXPECT_TRUE(rs.Open(QStringLiteral("SELECT BillBalance, ExchangeRate FROM %1 WHERE %2 = ? AND IsCancel = 0%3")
                                .arg(QLatin1String(table), QLatin1String(supplier ? "ApCode" : "ArCode"), receipts),
                            {partner}));
        // This compares pointers, not text. It works because table is a copy of the array's own
        // element, and it ties the meaning to the third place: reordering the arrays would turn
        // the sign of the wrong table.
        const double sign = table == tables[2] ? -1 : 1; // the notes that lower what is owed
        for (; !rs.IsEOF(); rs.FetchRow()) {
            own += sign * rs.GetFieldValueDouble(1);
            // Each document is rounded on its own before it is added. Two bills of 10.01 at 33.33
            // give 333.63 each, 667.26 together, while rounding only the sum would give 667.27.
            home += sign * ZQRound(rs.GetFieldValueDouble(1) * rs.GetFieldValueDouble(2), 2);
        }
    }
    return {ZQRound(own, 2), ZQRound(home, 2)};
}

// Both sides share one form class, but the partner's field has its own id on each. The casts to
// int give the two enum values a common type for the conditional.
ZQDepositForm* ZQDayWindowTest::beginDeposit(bool supplier, const char* partner, QString& no)
{
    auto* f = open<ZQDepositForm>(supplier ? CPOFrmReceiveEarnest::kCommand : CBILLFrmReceiveEarnest::kCommand);
    if (!f)
        return nullptr;
    no = drawNumber(f, ZQDepositForm::IDC_DOCNO);
    typeInto(f, supplier ? int(CPOFrmReceiveEarnest::IDC_APCODE) : int(CBILLFrmReceiveEarnest::IDC_ARCODE), QString::fromLatin1(partner));
    return f;
}

// Takes a deposit in dollars from entry to save and returns its number. The rate is typed over
// after the currency is chosen, so any rate that came with the currency is replaced.
QString ZQDayWindowTest::dollarDeposit(bool supplier, const QString& rate, const QString& beforeTax, bool taxed)
{
    using D = ZQDepositForm;
    QString no;
    auto* f = beginDeposit(supplier, supplier ? "US-SUP" : "US-CUS", no);
    if (!f)
        return QString();
    chooseCode(f, D::IDC_CURRENCY, QStringLiteral("USD"));
    typeOver(f, D::IDC_RATE, rate);
    typeInto(f, D::IDC_TAXNO, taxed ? QStringLiteral("DT-") + no : QString());
    if (taxed)
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(D::IDC_TAXTYPE), 0);
    typeInto(f, D::IDC_BEFORETAX, beforeTax);
    // For "1000" with tax the net is 1000 * 1.07 = 1070. The screen must show it with a thousands
    // separator as "1,070.00", while the cash answer gets "1070.00".
    const double net = ZQRound(MoneyValue(beforeTax, 2) * (taxed ? 1.07 : 1), 2);
    EXPECT_EQ(f->GetDlgItemText(D::IDC_NET).trimmed(), QLocale(QLocale::English).toString(net, 'f', 2)) << told();
    answerCash(QString::number(net, 'f', 2));
    key(Qt::Key_F7);
    save(supplier ? "ZQAPDeposit" : "ZQARDeposit", no);
    close();
    return no;
}

// The amount before tax is also handed over as the cash, so the tax type must be one that adds
// nothing on top. The check after F7 shows that the money dialog really came up and took its
// answer.
QString ZQDayWindowTest::depositBeforeShipping(const char* customer, const QDate& date, const QString& money, const QString& rate,
                                               const QString& amount, int taxType, const QString& taxNo)
{
    using D = ZQDepositForm;
    QString no;
    auto* f = beginDeposit(false, customer, no);
    if (!f)
        return QString();
    typeDate(f, D::IDC_DOCDATE, date);
    chooseCode(f, D::IDC_CURRENCY, money);
    typeOver(f, D::IDC_RATE, rate);
    typeInto(f, D::IDC_TAXNO, taxNo);
    ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(D::IDC_TAXTYPE), taxType);
    typeInto(f, D::IDC_BEFORETAX, amount);
    answerCash(amount);
    key(Qt::Key_F7);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    save("ZQARDeposit", no);
    close();
    return no;
}

// Writes a credit note against a deposit instead of a bill, and returns its number.
QString ZQDayWindowTest::dollarDepositNote(bool supplier, const QString& deposit, const QString& rate, const char* proposed)
{
    using N = ZQNoteForm;
    auto* f = qobject_cast<N*>(open(supplier ? CPOFrmStkRefund::kCommand : CBILLFrmInvCreditNote::kCommand));
    if (!f)
        return QString();
    const QString no = drawNumber(f, N::IDC_DOCNO);
    typeInto(f, N::IDC_ARCODE, QLatin1String(supplier ? "US-SUP" : "US-CUS"));
    typeInto(f, N::IDC_TAXNO, QString());
    // The switch to deposits must come before the number is typed, as it decides that the invoice
    // grid takes deposits. CreditsDeposits confirms it.
    click(f, N::IDC_DEPOSITNOTE);
    EXPECT_TRUE(f->CreditsDeposits());
    typeCell(f->InvoiceGrid(), N::InvNo, 0, deposit);
    // Compared as the text on screen, and before the rate is changed below.
    EXPECT_EQ(f->InvoiceGrid()->GetData(N::InvDiff, 0).trimmed(), proposed) << told();
    typeNoteDollarRate(f, rate);
    save(supplier ? "ZQStkRefund" : "ZQCreditNote", no);
    close();
    return no;
}

// Replaces the text of an edit by selecting it from End back to Home and deleting it; an empty
// text just clears the field. Queued answers that do not capture the fixture call this, so it must
// stay free of the fixture's state.
void ZQDayWindowTest::fill(CBMergeEdit* field, const QString& text)
{
    ASSERT_TRUE(field && field->lineEdit());
    QLineEdit* edit = field->lineEdit();
    edit->setFocus();
    settle();
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
    settle();
}

// Cancels a cheque paid out and returns the number of the cancelling document.
QString ZQDayWindowTest::cancelPaidCheque(const QString& book, const QString& cheque, bool cleared, QString* saidAtSave)
{
    using S = CCQFrmBaseTransStatus;
    auto* f = open<S>(33223);
    if (!f)
        return QString();
    f->SetDlgItemText(S::IDC_DOCNO, QString());
    const QString no = drawNumber(f, S::IDC_DOCNO);
    typeInto(f, S::IDC_BOOK, book);
    // Space flips the box, so it is pressed only when the state is not the wanted one. With
    // cleared true and a CancelType of 0 it is pressed; with a CancelType of 1 it is left alone.
    if (cleared != (f->CancelType() == 1)) {
        f->GotoDlgCtrl(S::IDC_CLEARED_BOX);
        settle();
        key(Qt::Key_Space);
    }
    EXPECT_EQ(f->CancelType(), cleared ? 1 : 0) << told();
    typeCell(f->Grid(), S::ColNumber, 0, cheque);
    save("ZQChqOutCancel", no);
    if (saidAtSave)
        *saidAtSave = frame()->StatusBarText();
    close();
    return no;
}

// Answers with a single line at rate 3. The base is always the amount typed; with proposed set it
// is also what the dialog must offer, within half a unit of the second decimal.
void ZQDayWindowTest::answerWithholding(double base, bool proposed, const QString& description)
{
    ui().AnswerModal([this, base, proposed, description](QDialog* d) {
        auto* dlg = qobject_cast<CLIBDlgPayTax*>(d);
        if (!dlg || !dlg->m_Grid)
            return int(IDCANCEL);
        dlg->show();
        settle();
        if (proposed)
            EXPECT_NEAR(dlg->m_BaseAmount, base, 0.005) << "the base of the withholding tax";
        typeCell(dlg->m_Grid, CLIBDlgPayTax::ColDesc, 0, description);
        typeCell(dlg->m_Grid, CLIBDlgPayTax::ColBase, 0, QString::number(base, 'f', 2));
        typeCell(dlg->m_Grid, CLIBDlgPayTax::ColRate, 0, QStringLiteral("3"));
        dlg->OnOK();
        dlg->hide();
        return dlg->Result();
    });
}

// The common start of receiveDocument and receiveBillingNote: a numbered receipt for one customer,
// with no date typed.
CARFrmZQReceipt1View* ZQDayWindowTest::newReceipt(const QString& customer, QString& no)
{
    using R = CARFrmZQReceipt1View;
    auto* f = open<R>(33148);
    if (!f)
        return nullptr;
    no = drawNumber(f, R::IDC_DOCNO);
    typeInto(f, R::IDC_ARCODE, customer);
    return f;
}

// The date, the currency and the rate are all set before the first document is entered, so the
// rows are taken in with these already in force. The receipt is returned open and unsaved.
CARFrmZQReceipt1View* ZQDayWindowTest::receiptInMoney(const char* customer, const QDate& date, const QString& money, const QString& rate,
                                                      const QStringList& docs, QString& no)
{
    using R = CARFrmZQReceipt1View;
    auto* f = open<R>(33148);
    if (!f)
        return nullptr;
    no = drawNumber(f, R::IDC_DOCNO);
    typeDate(f, R::IDC_DOCDATE, date);
    typeInto(f, R::IDC_ARCODE, QString::fromLatin1(customer));
    chooseCode(f, R::IDC_CURRENCY, money);
    typeInto(f, R::IDC_EXCHANGERATE, rate);
    for (int row = 0; row < docs.size(); ++row) {
        typeCell(grid(f, R::IDC_GRID), R::ColDocNo, row, docs[row]);
        // Reading the cell back shows whether the grid kept the document, since a refused number
        // would not stay there.
        EXPECT_EQ(grid(f, R::IDC_GRID)->GetData(R::ColDocNo, row).trimmed(), docs[row]) << told();
    }
    return f;
}

// An empty part leaves the pay cell as the form filled it when the document was taken. The receipt
// stays open, and money and saving are up to the caller.
CARFrmZQReceipt1View* ZQDayWindowTest::receiveDocument(const QString& customer, const QString& doc, const QString& part, QString& no)
{
    using R = CARFrmZQReceipt1View;
    auto* f = newReceipt(customer, no);
    if (!f)
        return nullptr;
    typeCell(grid(f, R::IDC_GRID), R::ColDocNo, 0, doc);
    EXPECT_EQ(grid(f, R::IDC_GRID)->GetData(R::ColDocNo, 0).trimmed(), doc) << told();
    if (!part.isEmpty())
        typeCell(grid(f, R::IDC_GRID), R::ColPay, 0, part);
    return f;
}

// The supplier's counterpart of receiveDocument, with the same meaning of an empty part.
CAPFrmApPayment1View* ZQDayWindowTest::payDocument(const QString& supplier, const QString& doc, const QString& part, QString& no)
{
    using P = CAPFrmApPayment1View;
    auto* f = open<P>(33092);
    if (!f)
        return nullptr;
    no = drawNumber(f, P::IDC_DOCNO);
    typeInto(f, P::IDC_APCODE, supplier);
    typeCell(grid(f, P::IDC_GRID), P::ColDocNo, 0, doc);
    EXPECT_EQ(grid(f, P::IDC_GRID)->GetData(P::ColDocNo, 0).trimmed(), doc) << told();
    if (!part.isEmpty())
        typeCell(grid(f, P::IDC_GRID), P::ColPay, 0, part);
    return f;
}

CARFrmZQReceipt1View* ZQDayWindowTest::receiveBillingNote(const QString& customer, const QString& note, QString& no)
{
    auto* f = newReceipt(customer, no);
    if (f)
        takeBillingNote(f, note);
    return f;
}

// Works on a receipt that is already open with its customer typed. F4 acts on the current cell, so
// the grid needs the focus and the document column must be selected first. F4 brings the popup and
// then the picker, and the answers are queued in that order.
void ZQDayWindowTest::takeBillingNote(CARFrmZQReceipt1View* f, const QString& note)
{
    using R = CARFrmZQReceipt1View;
    CBInputListWnd* g = grid(f, R::IDC_GRID);
    g->setFocus();
    g->Select(R::ColDocNo, 0);
    settle();
    answerPopup(4); // the billing notes' lines
    AnswerPicker(ui(), {note});
    key(Qt::Key_F4);
}

// Fills the cash page's fields in the order given and confirms. The pairs are copied into the
// lambda because it runs only when the dialog opens, after this method has returned.
void ZQDayWindowTest::answerCashPage(const std::vector<std::pair<int, QString>>& fields)
{
    ui().AnswerModal([fields](QDialog* d) {
        auto* dlg = qobject_cast<CLIBDlgReceiveMoney*>(d);
        if (!dlg || !dlg->CashPage)
            return int(IDCANCEL);
        dlg->show();
        settle();
        for (const auto& [id, text] : fields)
            fill(dlg->CashPage->Field(id), text);
        if (auto* ok = dlg->GetDlgItemT<QPushButton>(1008))
            QTest::mouseClick(ok, Qt::LeftButton);
        settle();
        dlg->hide();
        return dlg->Result();
    });
}

// Answers the money dialog with cash, an optional transfer and a cheque. The cash field is written
// even for zero, so an amount the dialog may have put there does not remain.
void ZQDayWindowTest::answerMoney(const Money& m)
{
    ui().AnswerModal([m](QDialog* d) {
        auto* dlg = qobject_cast<CLIBDlgReceiveMoney*>(d);
        if (!dlg || !dlg->CashPage || !dlg->ChequePage)
            return int(IDCANCEL);
        dlg->show();
        settle();
        fill(dlg->CashPage->Field(CLIBDlgReceiveCash::IdCash), QString::number(m.cash, 'f', 2));
        if (m.transfer > 0) {
            fill(dlg->CashPage->Field(CLIBDlgReceiveCash::IdTransfer), QString::number(m.transfer, 'f', 2));
            fill(dlg->CashPage->Field(CLIBDlgReceiveCash::IdBookNo), m.transferBook);
        }
        // The page is brought to the front before its fields are filled, because fill works
        // through the keyboard focus and a widget on a hidden tab cannot hold it.
        if (auto* tabs = dlg->GetDlgItemT<QTabWidget>(1079))
            tabs->setCurrentWidget(dlg->ChequePage);
        settle();
        CLIBDlgReceiveChq* chq = dlg->ChequePage;
        fill(chq->Field(CLIBDlgReceiveChq::IdBank), m.chequeBank);
        if (!m.chequeBranch.isEmpty())
            fill(chq->Field(CLIBDlgReceiveChq::IdBranch), m.chequeBranch);
        fill(chq->Field(CLIBDlgReceiveChq::IdNumber), m.cheque);
        fill(chq->Field(CLIBDlgReceiveChq::IdDueDate), typedDate(m.due));
        // A negative cheque amount stands for the whole AmountDue, read here after cash and
        // transfer were entered. Zero is taken literally and typed as "0.00".
        fill(chq->Field(CLIBDlgReceiveChq::IdAmount), QString::number(m.chequeAmount < 0 ? dlg->AmountDue : m.chequeAmount, 'f', 2));
        // The cheque page's own button is pressed before the dialog's OK, and each click is given
        // time to settle.
        if (auto* update = chq->GetDlgItemT<QPushButton>(1987))
            QTest::mouseClick(update, Qt::LeftButton);
        settle();
        if (auto* ok = dlg->GetDlgItemT<QPushButton>(1008))
            QTest::mouseClick(ok, Qt::LeftButton);
        settle();
        dlg->hide();
        return dlg->Result();
    });
}

// Runs a whole receipt: take the document, pay, save, close. The money answer has to be queued
// before F7, because that key opens the dialog and does not return until it is answered.
QString ZQDayWindowTest::receiveDocumentSaved(const QString& customer, const QString& doc, const QString& part, const Money& m)
{
    QString no;
    // A null form alone would not fail the test, so the failure is added here, and the empty
    // string tells the caller to stop.
    if (!receiveDocument(customer, doc, part, no)) {
        ADD_FAILURE() << "no receipt opened; " << told();
        return QString();
    }
    answerMoney(m);
    key(Qt::Key_F7);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    save("ZQReceipt1", no);
    close();
    return no;
}

// Same order of steps as receiveDocumentSaved, for a supplier and the ZQPayment table.
QString ZQDayWindowTest::payDocumentSaved(const QString& supplier, const QString& doc, const QString& part, const Money& m)
{
    QString no;
    if (!payDocument(supplier, doc, part, no)) {
        ADD_FAILURE() << "no payment opened; " << told();
        return QString();
    }
    answerMoney(m);
    key(Qt::Key_F7);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    save("ZQPayment", no);
    close();
    return no;
}

// Pays the whole amount by card. The variable behind paid is written only when the dialog runs, so
// it must outlive this call and be read after the key that opens the dialog.
void ZQDayWindowTest::answerCardSlip(const QString& slip, double& paid)
{
    ui().AnswerModal([slip, &paid](QDialog* d) {
        auto* dlg = qobject_cast<CLIBDlgReceiveMoney*>(d);
        if (!dlg || !dlg->CashPage || !dlg->CardPage)
            return int(IDCANCEL);
        dlg->show();
        settle();
        // Cash is set to zero before AmountDue is read, so that the card is charged with the full
        // amount.
        fill(dlg->CashPage->Field(CLIBDlgReceiveCash::IdCash), QStringLiteral("0.00"));
        if (auto* tabs = dlg->GetDlgItemT<QTabWidget>(1079))
            tabs->setCurrentWidget(dlg->CardPage);
        settle();
        CLIBDlgReceiveCredit* card = dlg->CardPage;
        paid = dlg->AmountDue;
        fill(card->Field(CLIBDlgReceiveCredit::IdNumber), slip);
        fill(card->Field(CLIBDlgReceiveCredit::IdBank), QStringLiteral("BBL"));
        fill(card->Field(CLIBDlgReceiveCredit::IdAmount), QString::number(paid, 'f', 2));
        if (auto* update = card->GetDlgItemT<QPushButton>(1987))
            QTest::mouseClick(update, Qt::LeftButton);
        settle();
        if (auto* ok = dlg->GetDlgItemT<QPushButton>(1008))
            QTest::mouseClick(ok, Qt::LeftButton);
        settle();
        dlg->hide();
        return dlg->Result();
    });
}

// Queues two answers that are used nested. The deposit dialog's lambda runs first, and its F4
// opens the picker, which takes the second answer while the first is still at work.
void ZQDayWindowTest::answerDepositsUse(const std::vector<std::pair<QString, double>>& uses, bool taxed, QStringList* offered)
{
    ui().AnswerModal([uses, taxed, this](QDialog* d) {
        auto* t = qobject_cast<CLIBDlgSaveDeposit*>(d);
        if (!t)
            return int(IDCANCEL);
        t->show();
        settle();
        // The box is clicked only if its state differs from the wanted one, as a click on a box
        // already right would turn it off.
        if (auto* onlyTaxed = t->GetDlgItemT<QCheckBox>(1006); onlyTaxed && onlyTaxed->isChecked() != taxed)
            onlyTaxed->click();
        t->m_Grid->setFocus();
        t->m_Grid->Select(CLIBDlgSaveDeposit::ColDocNo, 0);
        settle();
        QTest::keyClick(t->m_Grid, Qt::Key_F4);
        settle();
        for (int row = 0; row < int(uses.size()); ++row) {
            // The rows must come back in the order of uses, because each amount is typed by row
            // number.
            EXPECT_EQ(t->m_Grid->GetData(CLIBDlgSaveDeposit::ColDocNo, row).trimmed(), uses[row].first);
            typeCell(t->m_Grid, CLIBDlgSaveDeposit::ColAmount, row, QString::number(uses[row].second, 'f', 2));
        }
        // Kept in the fixture before the dialog is confirmed, so that a test can look at the total
        // afterwards.
        depositTotalShown = t->GetDlgItemText(1238);
        t->GetDlgItemT<QPushButton>(1020)->click();
        settle();
        t->hide();
        return t->Result();
    });
    QStringList picked;
    for (const auto& u : uses)
        picked << u.first;
    AnswerPicker(ui(), picked, offered);
}

// Receives a bill in full: the empty part leaves the amount the form proposes. The cheque amount
// is 0 and not negative, since answerMoney would put the whole amount due on a cheque otherwise.
void ZQDayWindowTest::receiveInCash(const char* customer, const QString& bill, double owed)
{
    QString no;
    ASSERT_NE(receiveDocument(QString::fromLatin1(customer), bill, QString(), no), nullptr);
    answerMoney({QString(), QString(), QString(), QDate(), 0, QString(), 0, owed});
    key(Qt::Key_F7);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    save("ZQReceipt1", no);
    close();
}

// Finishes a sale that is already typed in. The net on screen is checked for every sale, but
// payment is entered only when cash is set. Then a null cheque means notes and coins, and a number
// means a cheque over the whole net dated today. Without cash the cheque argument has no effect.
QString ZQDayWindowTest::paySaleSaveAndClose(CBILLFrmBilling* f, bool cash, double net, const QString& no, const char* cheque)
{
    EXPECT_EQ(f->GetDlgItemText(CBILLFrmBilling::IDC_NET).trimmed().toStdString(), MoneyType(net, 2).toStdString())
        << "the bill's net on screen; " << told();
    if (cash) {
        if (cheque)
            answerMoney({QStringLiteral("BBL"), QStringLiteral("0001"), QString::fromLatin1(cheque), QDate::currentDate(), net, QString(), 0});
        else
            answerCash(QString::number(net, 'f', 2));
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    }
    save("ZQArInvoice", no);
    close();
    return no;
}

// Reads the history dialog into a plain structure. The lambda may hold the structure by reference
// because the dialog opens and closes inside OnCommand, before this method returns.
ZQDayWindowTest::ArHistory ZQDayWindowTest::customerHistory(const QString& customer, const QString& period)
{
    ArHistory h;
    ui().AnswerModal([&h, customer, period](QDialog* dlg) {
        auto* d = qobject_cast<CMyDlgArHistory*>(dlg);
        if (!d)
            return int(IDCANCEL);
        d->show();
        settle();
        d->CodeField->setFocus();
        QTest::keyClicks(d->CodeField->lineEdit(), customer);
        QTest::keyClick(d->CodeField->lineEdit(), Qt::Key_Tab);
        settle();
        // Without a period the field is left as it opened and the button is not pressed; the lists
        // are then read as they stand once the customer's code has been entered.
        if (!period.isEmpty()) {
            d->PeriodField->setFocus();
            d->PeriodField->lineEdit()->selectAll();
            QTest::keyClicks(d->PeriodField->lineEdit(), period);
            QTest::keyClick(d->PeriodField->lineEdit(), Qt::Key_Return); // on to the button that shows it
            settle();
            // The first Return moves the focus to the button, so the second goes to whatever
            // widget now has it.
            if (QWidget* show = QApplication::focusWidget())
                QTest::keyClick(show, Qt::Key_Return);
            settle();
        }
        for (int i = 0; i < d->SummaryList->count(); ++i)
            h.summary << d->SummaryList->item(i)->text();
        for (int r = 0; r < d->ChequesGrid->GetRecordCount(); ++r)
            h.cheques << d->ChequesGrid->GetData(2, r).trimmed() + QLatin1Char('|') + d->ChequesGrid->GetData(5, r).trimmed();
        for (int r = 0; r < d->OpenDocsGrid->GetRecordCount(); ++r)
            h.open << d->OpenDocsGrid->GetData(2, r).trimmed() + QLatin1Char('|') + d->OpenDocsGrid->GetData(5, r).trimmed();
        h.movementRows = d->MovementGrid->GetRecordCount();
        // The last row's balance is read only if there is a row; otherwise movementLeft keeps its
        // initial value.
        if (h.movementRows > 0)
            h.movementLeft = d->MovementGrid->GetData(7, h.movementRows - 1).trimmed();
        return int(IDCANCEL);
    });
    frame()->OnCommand(33536);
    settle();
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    ui().Clear();
    return h;
}

// Each bill takes one row of the note, in the order given. The date is typed before the customer
// and the bills.
QString ZQDayWindowTest::billingNoteOf(const char* customer, const QDate& date, const QStringList& bills)
{
    using P = CARFrmZqpaybill1View;
    auto* f = open<P>(33144);
    if (!f)
        return QString();
    const QString no = drawNumber(f, P::IDC_DOCNO);
    typeDate(f, P::IDC_DOCDATE, date);
    typeInto(f, P::IDC_ARCODE, QString::fromLatin1(customer));
    for (int row = 0; row < bills.size(); ++row)
        typeCell(grid(f, P::IDC_GRID), P::ColDocNo, row, bills[row]);
    save("ZQPaybill", no);
    close();
    return no;
}

// Looks at the money dialog and cancels it, so nothing is paid. Both arguments are filled only
// when the dialog opens, must live until then, and stay untouched if another dialog comes instead.
void ZQDayWindowTest::readMoneyDialog(QString& caption, QStringList& summary)
{
    ui().AnswerModal([&caption, &summary](QDialog* d) {
        auto* m = qobject_cast<CLIBDlgReceiveMoney*>(d);
        if (!m)
            return int(IDCANCEL);
        caption = m->windowTitle();
        summary = m->SummaryLines();
        return int(IDCANCEL);
    });
}
