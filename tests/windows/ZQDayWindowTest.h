#pragma once
// The clerk's day on the sample company: what the three sides of the day
// (sales, buying, stock with bank and ledger) share beyond the main window's
// fixture. A side's fixture derives from it and adds its own masters.

#include "CAPFrmApPayment1View.h"
#include "CARFrmZQReceipt1View.h"
#include "CBILLFrmBilling.h"
#include "CBILLFrmInvCreditNote.h"
#include "CBILLFrmReceiveEarnest.h"
#include "CBILLFrmSubmitPrice.h"
#include "CBillFrmPromotion.h"
#include "CBILLDlgNoteOther.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CCASHFrmOtherVouchers.h"
#include "CCASHFrmPettyCash.h"
#include "CCQFrmBaseTransStatus.h"
#include "CFADlgProcessAssets.h"
#include "CFADlgTransferGL.h"
#include "CFAFrmAssetsMaster.h"
#include "CFinanceDlgCellFormat.h"
#include "CFinanceDlgNewSheet.h"
#include "CGLDlgPostQueue.h"
#include "CGLFrmClosePeriod.h"
#include "CGLFrmJournal.h"
#include "CGLFrmPostTrans.h"
#include "CICDlgStandardCost.h"
#include "CICFrmItemMaster.h"
#include "CICDlgRecalcItem.h"
#include "CICFrmStockCount.h"
#include "CICFrmStockCountResult.h"
#include "CICFrmStockIssue.h"
#include "CICFrmStockIssueRet.h"
#include "CICFrmStockTransfer.h"
#include "CICItemFieldPages.h"
#include "CLIBDlgPayTax.h"
#include "CLIBDlgReceiveCash.h"
#include "CLIBDlgReceiveChq.h"
#include "CLIBDlgReceiveCredit.h"
#include "CLIBDlgReceiveMoney.h"
#include "CLIBDlgSaveDeposit.h"
#include "CMyXpFinanceSheet.h"
#include "CPOFrmApprovePurchase.h"
#include "CPOFrmInvCreditNote.h"
#include "CPOFrmInvoiceReceive.h"
#include "CPOFrmPurchase.h"
#include "CPOFrmReceiveEarnest.h"
#include "CPOFrmStkRefund.h"
#include "CTaxPrintView.h"
#include "CZQProcess.h"
#include "ZQCompanyTest.h"
#include "ZQDepositForm.h"
#include "ZQBuyingFormView.h"
#include "ZQFormDriver.h"
#include "ZQLotAnswers.h"
#include "ZQMoney.h"
#include "ZQNoteForm.h"
#include "ZQOtherDebtForm.h"
#include "ZQSheetEdit.h"
#include "ZQStockEngine.h"
#include "ZQVoucherLineGrid.h"
#include "ZQTestPdf.h"
#include "ZQTestPicker.h"
#include "ZQTestSheet.h"
#include "ZQTexts.h"
#include "ZQWindowTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QHash>
#include <QLocale>
#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QTabWidget>
#include <QTest>

class ZQDayWindowTest : public ZQWindowTest {
protected:
    void SetUp() override
    {
        ZQWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The clerk may change prices, give line and bill discounts, confirm and cancel documents.
        ASSERT_EQ(app().UsersDatabase().Execute(QStringLiteral("UPDATE ZQUSER SET ZQOption2 = 1, ZQOption3 = 1, ZQOption4 = 1,"
                                                               " ZQOption8 = 1, ZQOption14 = 1 WHERE Code = ?"),
                                                {clerk()}),
                  1);
        app().ReadUserSettings();
    }

    // The sample company's masters, stock kept perpetually, and the day's own
    // item, on its shelf S01 of each warehouse named.
    static void PrepareDayCompany(CQDataSource& db, const char* item, const char* thaiName, const char* englishName, double price,
                                  double cost, const QStringList& warehouses = {QStringLiteral("WH01")})
    {
        LoadSampleMasters(db, true);
        if (::testing::Test::HasFatalFailure())
            return;
        AddDayItem(db, item, thaiName, englishName, price, cost, warehouses);
    }
    // The day's grocery: instant noodles (taxed) at 107.00, cost 80.00, and
    // fresh eggs (exempt) at 50.00, cost 40.00; prices include VAT and exempt
    // goods are totalled apart from the taxed.
    static void PrepareGroceryCompany(CQDataSource& db, const char* taxed, const char* exempt);
    // The day's company selling drinking water at 1,000.00 (cost 600.00)
    // over the counter: the clerk who keys a cash sale takes its money.
    static void PrepareCounterCompany(CQDataSource& db, const char* item)
    {
        PrepareDayCompany(db, item, "น้ำดื่ม", "Drinking water", 1000, 600);
        if (::testing::Test::HasFatalFailure())
            return;
        ASSERT_EQ(db.Execute(QStringLiteral("UPDATE ZQConfigurations SET IsReceiveMoney = 0")), 1);
    }
    // An item of the day, in pieces, taxed or (exempt) free of VAT, priced on
    // the price list, on shelf S01 of each warehouse named.
    static void AddDayItem(CQDataSource& db, const char* item, const char* thaiName, const char* englishName, double price, double cost,
                           const QStringList& warehouses = {QStringLiteral("WH01")}, bool exempt = false)
    {
        ASSERT_EQ(db.Execute(QStringLiteral("INSERT INTO ZQItem (Code, Name1, Name2, StockType, ActiveStatus, CanMakePO, CostType, UnitType,"
                                            " ExceptTax, StockProcess, DefStkUnitCode, DefSaleUnitCode, DefBuyUnitCode, DefSaleWHCode,"
                                            " DefSaleShelf, DefBuyWHCode, DefBuyShelf, SalePrice1, StandardCost, LastBuyPrice)"
                                            " VALUES (?, ?, ?, 0, 1, 0, 0, 0, ?, 1, 'PCS', 'PCS', 'PCS', 'WH01', 'S01', 'WH01', 'S01', ?, ?, ?)"),
                             {QString::fromLatin1(item), QString::fromUtf8(thaiName), QString::fromLatin1(englishName), exempt ? 1 : 0,
                              price, cost, cost}),
                  1)
            << db.GetLastError().toStdString();
        // Its price on the price list, for any quantity, on credit and in cash.
        for (int saleType : {0, 1})
            ASSERT_EQ(db.Execute(QStringLiteral("INSERT INTO ZQPriceList (ItemCode, UnitCode, FromQty, ToQty, StartDate, StopDate, SaleType,"
                                                " TransportType, TaxType, SalePrice1) VALUES (?, 'PCS', 0, 999999, '2000/01/01', '2099/12/31', ?, 0, 0, ?)"),
                                 {QString::fromLatin1(item), saleType, price}),
                      1)
                << db.GetLastError().toStdString();
        for (const QString& wh : warehouses)
            ASSERT_EQ(db.Execute(QStringLiteral("INSERT INTO ZQItemWarehouse (ItemCode, WHCode, ShelfCode) VALUES (?, ?, 'S01')"),
                                 {QString::fromLatin1(item), wh}),
                      1)
                << db.GetLastError().toStdString();
    }

    // A statement of the company's preparation run, the test failing at once
    // (with the statement and the engine's word) where it is refused or
    // changes fewer rows than asked.
    static void Run(CQDataSource& db, const QString& sql, const QVariantList& params = {}, int rows = 0)
    {
        ASSERT_GE(db.Execute(sql, params), rows) << sql.toStdString() << ": " << db.GetLastError().toStdString();
    }
    // The walk-in customer of over-the-counter sales: no tax id, prices VAT
    // included, no credit.
    static void AddWalkInCustomer(CQDataSource& db, const char* code)
    {
        Run(db, QStringLiteral("INSERT INTO ZQAR (Code, Name1, Name2, CustStatus, ActiveStatus, IsMakeTrans, TaxType, DefaultTaxRate, BillCredit,"
                               " DebtLimit1, DebtLimitBal, DebtAmount) VALUES (?, 'ลูกค้าหน้าร้าน', 'Walk-in customer', 1, 1, 0, 1, 7, 0, 0, 0, 0)"),
            {QString::fromLatin1(code)}, 1);
    }
    // Several currencies on, and the company's partners in US dollars: the
    // supplier US-SUP (Ohio Parts) and the customer US-CUS (Boston Foods), on 30 days.
    static void AddDollarPartners(CQDataSource& db);
    // Jasmine rice kept (and priced on the card) by the kilogram, bought and
    // sold in 25 kg bags too; on shelf S01 of WH01.
    static void AddRiceInBags(CQDataSource& db, const char* item);
    static CBInputListWnd* grid(CBaseFormView* f, int id = 1) { return f->GetDlgItemT<CBInputListWnd>(id); }
    static QString day(int days = 0) { return QDate::currentDate().addDays(days).toString(QStringLiteral("yyyy/MM/dd")); }
    // A date as the date fields take it typed: day, month and the Buddhist year.
    static QString typedDate(const QDate& d)
    {
        return QStringLiteral("%1/%2/%3").arg(d.day(), 2, 10, QLatin1Char('0')).arg(d.month(), 2, 10, QLatin1Char('0')).arg(d.year() + 543);
    }
    // Types over what a field of the form holds, key by key: End, Backspace
    // over it (Home and Shift+Home are commands of the sales invoice), the
    // text, Tab.
    void typeOver(CBaseFormView* f, int id, const QString& text);
    // A date typed so, in the form the date fields take.
    void typeDate(CBaseFormView* f, int id, const QDate& date) { typeOver(f, id, typedDate(date)); }
    // One column of a document's header.
    double amount(const char* table, const char* column, const QString& no)
    {
        return number(QStringLiteral("SELECT %1 FROM %2 WHERE DocNo = ?").arg(QLatin1String(column), QLatin1String(table)), {no});
    }
    double onHand(const QString& item, const QString& warehouse = QString())
    {
        return number(QStringLiteral("SELECT COALESCE(SUM(Qty), 0) FROM ZQStkWarehouse WHERE ItemCode = ?%1")
                          .arg(warehouse.isEmpty() ? QString() : QStringLiteral(" AND WHCode = '%1'").arg(warehouse)),
                      {item});
    }
    double stockValue(const QString& item, const QString& warehouse = QString())
    {
        return number(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM ZQStkWarehouse WHERE ItemCode = ?%1")
                          .arg(warehouse.isEmpty() ? QString() : QStringLiteral(" AND WHCode = '%1'").arg(warehouse)),
                      {item});
    }
    // The lots of an item that hold any, " LOT=quantity" each in lot order
    // (all warehouses together); empty where none does.
    QString lotsHeld(const QString& item)
    {
        QString out;
        CQRowset rs(&db());
        if (!rs.Open(QStringLiteral("SELECT LotNumber, SUM(BalQty) FROM ZQLotMaster WHERE ItemCode = ? GROUP BY LotNumber ORDER BY LotNumber"),
                     {item}))
            return QStringLiteral(" cannot read the lots");
        for (; !rs.IsEOF(); rs.FetchRow())
            if (std::fabs(rs.GetFieldValueDouble(2)) > 0.005)
                out += QStringLiteral(" %1=%2").arg(rs.GetFieldValue(1).trimmed()).arg(rs.GetFieldValueDouble(2), 0, 'f', 2);
        return out;
    }
    // A posting format's lines, "account side condition" in line order.
    QStringList formatLines(const char* code);
    // A posting format's lines as the company holds them, "line account
    // IsDebit condition" joined by commas in line order: what an upgrade's
    // test compares with the lines it expects.
    std::string formatRows(const char* code);
    // The shop's petty-cash fund PC1 (a limit of 5,000.00) made on its form
    // and filled from the cash with 2,000.00 by a journal: Dr 1111 = Cr 1110.
    void fillPettyCash();
    // A journal voucher of lines (account, debit, credit) typed on its form,
    // dated on the day given (else on the day the form proposes); each line's
    // department, where given, in its column.
    QString journal(const QString& description, const std::vector<std::tuple<const char*, const char*, const char*>>& lines,
                    const QDate& date = QDate(), const QStringList& departments = {})
    {
        using J = CGLFrmJournal;
        auto* j = open<J>(33447);
        if (!j)
            return QString();
        if (date.isValid())
            typeDate(j, J::IDC_DOCDATE, date);
        const QString no = drawNumber(j, J::IDC_DOCNO);
        typeInto(j, J::IDC_DESCRIPTION, description);
        int row = 0;
        for (const auto& [account, debit, credit] : lines) {
            typeCell(j->Grid(), 0, row, QString::fromLatin1(account));
            if (debit)
                typeCell(j->Grid(), j->DebitCol(), row, QString::fromLatin1(debit));
            if (credit)
                typeCell(j->Grid(), j->CreditCol(), row, QString::fromLatin1(credit));
            if (!departments.value(row).isEmpty())
                typeCell(j->Grid(), j->DimensionCol(0), row, departments.value(row));
            ++row;
        }
        save("ZQTrans", no);
        close();
        return no;
    }
    // --- the statements ---------------------------------------------------------------------

    // A standard statement of the sheet window (0 the cash flow, 1 the
    // selling and administrative schedule, 4 the balance sheet, 5 the income
    // statement) opened from the main window
    // under the name given and computed with F9 for the period it opens at,
    // this one; then closed. The cells asked for, to the satang.
    QMap<QString, double> standardStatement(int choice, const char* name, const QStringList& cells);
    // An other payable typed on its form: the partner, the purchases journal
    // and its lines (account, debit, credit; "" where none), with the tax
    // invoice and its base where one is given. Its number.
    QString otherPayable(const char* party, const std::vector<std::tuple<QString, QString, QString>>& lines,
                         const QString& taxNo = QString(), const QString& base = QString())
    {
        using O = ZQOtherDebtForm;
        auto* f = open<O>(33089);
        if (!f)
            return QString();
        const QString no = drawNumber(f, O::IDC_DOCNO);
        typeOver(f, O::IDC_PARTY, QString::fromLatin1(party));
        chooseCode(f, O::IDC_BOOK, QStringLiteral("PU"));
        CBInputListWnd* g = f->Grid();
        for (int row = 0; row < int(lines.size()); ++row) {
            const auto& [account, debit, credit] = lines[size_t(row)];
            typeCell(g, 0, row, account);
            if (!debit.isEmpty())
                typeCell(g, f->DebitCol(), row, debit);
            if (!credit.isEmpty())
                typeCell(g, f->CreditCol(), row, credit);
        }
        if (!taxNo.isEmpty()) {
            answerTaxInvoice(taxNo, base);
            f->GotoDlgCtrl(O::IDC_REMARK);
            key(Qt::Key_F3);
            EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        }
        save("ZQAPOtherDebt", no);
        close();
        return no;
    }
    // An other income voucher in book RV from the customer, or an other
    // expense voucher in book PV to the supplier (partner): its lines
    // (account, debit, credit; "" where none), the money answered by money
    // (F7) and, where given, the tax invoice with its base (F3); saved and
    // closed (dated as given, else the work date). Its number; what the
    // status line said at the save where asked.
    QString otherVoucher(bool income, const char* partner, const std::vector<std::tuple<QString, QString, QString>>& lines,
                         const std::function<void()>& money, const QString& taxNo = QString(), const QString& base = QString(),
                         QString* saidAtSave = nullptr, const QDate& date = QDate())
    {
        using I = CCASHFrmOtherIncome;
        using E = CCASHFrmOtherExpense;
        auto* f = open<CCASHFrmOtherVoucher>(income ? 33291 : 33292);
        if (!f)
            return QString();
        const int partnerId = income ? int(I::IDC_ARCODE) : int(E::IDC_APCODE);
        const QString no = drawNumber(f, income ? int(I::IDC_DOCNO) : int(E::IDC_DOCNO));
        if (date.isValid())
            typeDate(f, income ? int(I::IDC_DOCDATE) : int(E::IDC_DOCDATE), date);
        chooseCode(f, income ? int(I::IDC_GLBOOK) : int(E::IDC_GLBOOK), income ? QStringLiteral("RV") : QStringLiteral("PV"));
        typeInto(f, partnerId, QString::fromLatin1(partner));
        CBInputListWnd* g = f->GetDlgItemT<CBInputListWnd>(income ? int(I::IDC_GRID) : int(E::IDC_GRID));
        for (int row = 0; row < int(lines.size()); ++row) {
            const auto& [account, debit, credit] = lines[size_t(row)];
            typeCell(g, ZQVoucherLineGrid::ColAccount, row, account);
            typeCell(g, debit.isEmpty() ? ZQVoucherLineGrid::ColCredit : ZQVoucherLineGrid::ColDebit, row,
                     debit.isEmpty() ? credit : debit);
        }
        money();
        key(Qt::Key_F7);
        if (!taxNo.isEmpty()) {
            answerTaxInvoice(taxNo, base);
            f->GotoDlgCtrl(partnerId);
            key(Qt::Key_F3);
        }
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        ui().Clear();
        save(income ? "ZQOtherIncome" : "ZQOtherExpense", no);
        if (saidAtSave)
            *saidAtSave = frame()->StatusBarText();
        close();
        return no;
    }
    // An other expense of the supplier paid as pay answers (otherVoucher).
    QString otherExpense(const char* supplier, const std::vector<std::tuple<QString, QString, QString>>& lines,
                         const std::function<void()>& pay, const QString& taxNo, const QString& base,
                         QString* saidAtSave = nullptr)
    {
        return otherVoucher(false, supplier, lines, pay, taxNo, base, saidAtSave);
    }
    // An other income of the customer received as receive answers
    // (otherVoucher): its lines as account, debit or credit, amount.
    QString otherIncome(const char* customer, const std::vector<std::tuple<const char*, bool, const char*>>& lines,
                        const std::function<void()>& receive, const QString& taxNo = QString(), const QString& base = QString(),
                        const QDate& date = QDate())
    {
        std::vector<std::tuple<QString, QString, QString>> typed;
        for (const auto& [account, debit, amount] : lines)
            typed.emplace_back(QString::fromLatin1(account), debit ? QString::fromLatin1(amount) : QString(),
                               debit ? QString() : QString::fromLatin1(amount));
        return otherVoucher(true, customer, typed, receive, taxNo, base, nullptr, date);
    }
    // The clerk allowed to type the rates withheld, logged on again to take it.
    void letClerkTypeRatesWithheld()
    {
        ASSERT_EQ(app().UsersDatabase().Execute(QStringLiteral("UPDATE ZQUSER SET IsUserEditTax = 1 WHERE Code = ?"), {clerk()}), 1);
        logOnAgain();
    }
    // The withholding-tax dialog (F6) answered with its lines: what was paid
    // for, the base and the rate each; where asked, the base it proposed.
    struct Withheld {
        QString description;
        double base;
        double rate;
    };
    // In said, what the status line says while the dialog is open.
    void answerWithholdingLines(const QList<Withheld>& lines, double* proposed = nullptr, QString* said = nullptr);
    // The withholding print view's list of one return (PND 53 for companies,
    // PND 3 for persons): "payee|tax id|amount|document" a row.
    QStringList withholdingList(bool companies);
    // A stored document found on its form and cancelled with Ctrl+F5 from
    // the field given (none: where the focus is), the questions answered
    // yes; the windows closed after, kept or not. What the form said.
    QStringList cancelFound(quint32 command, const QString& no, int fieldId = 0);
    // The same deleted through the bar where the bar offers it; what the
    // form said (messages and status line) into said where asked.
    void deleteFound(quint32 command, const QString& no, QString* said = nullptr);
    // Equipment (1210) bought on credit from the supplier, kept as an other
    // payable in the purchases journal under its tax invoice, VAT 7 % on the
    // cost: Dr 1210 cost + Dr 1160 VAT = Cr 2110. Its number.
    QString equipmentOnCredit(const char* supplier, const QString& taxNo, double cost);
    // A figure read from the books, to the satang.
    double sum(const QString& sql, const QVariantList& params = {}) { return ZQRound(number(sql, params), 2); }
    // The voucher of a document, its debits equal to its credits.
    QStringList balancedVoucher(const QString& no)
    {
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(Debit - Credit), 0) FROM ZQTransSub WHERE DocNo = ?"), {no}), 0)
            << no.toStdString() << "'s voucher is out of balance";
        return voucher(no);
    }
    // An account's balance over the live voucher lines, debit less credit, to the satang.
    double ledger(const char* account)
    {
        return sum(QStringLiteral("SELECT COALESCE(SUM(Debit - Credit), 0) FROM ZQTransSub WHERE AccountCode = ? AND IsCancel = 0"),
                   {QString::fromLatin1(account)});
    }
    // A voucher's lines as "account debit credit" to the satang, the debits first.
    QStringList voucherLines(const QString& docNo, int source);
    // What the supplier is owed.
    double supplier(const char* code) { return sum(QStringLiteral("SELECT DebtAmount FROM ZQAP WHERE Code = ?"), {QString::fromLatin1(code)}); }
    double bookBalance(const QString& book) { return number(QStringLiteral("SELECT Balance FROM ZQBankBook WHERE BookNo = ?"), {book}); }

    // The books after the stock service has costed what the documents queued.
    void expectSound(const std::string& when)
    {
        ZQConsumeStockQueue(db());
        expectBooksSound(when);
    }
    // Saves through the record bar; the document is then stored once.
    void save(const char* table, const QString& no)
    {
        bar(ZQRecCmd::Save);
        EXPECT_EQ(count(QString::fromLatin1(table), QStringLiteral("DocNo = ?"), {no}), 1)
            << table << " " << no.toStdString() << ": " << told();
    }
    // Saved with Ctrl+S, a document whose voucher does not balance is refused
    // with the reason, and nothing of it is stored: no document, no voucher,
    // nothing queued to post.
    void expectVoucherRefused(const char* table, const QString& no);
    // A document typed where its posting format (or a book) lost one side
    // of its voucher.
    struct UnbalancedCase {
        const char* name;
        const char* table;
        QString broken, mended;       // what loses the side, what brings it back
        std::function<QString()> key; // the document typed, not saved; its number
        QStringList voucher;          // its voucher once mended
    };
    // Refused with the side lost, nothing of it kept (and, where given, what
    // the snapshot taken once it is typed finds unchanged); with the side
    // back the same document, still on screen, saved with its voucher.
    // Where the company queues its postings (queued), the voucher once mended
    // is built by the queue's posting.
    void expectRefusedUntilMended(const UnbalancedCase& c, const std::function<std::function<void()>()>& snapshot = {},
                                  bool queued = false)
    {
        SCOPED_TRACE(c.name);
        exec(c.broken);
        const QString no = c.key();
        ASSERT_FALSE(no.isEmpty()) << told();
        const std::function<void()> unchanged = snapshot ? snapshot() : std::function<void()>();
        expectVoucherRefused(c.table, no);
        if (unchanged)
            unchanged();
        expectSound(std::string(c.name) + ", refused");

        exec(c.mended);
        ui().Clear();
        key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(count(QString::fromLatin1(c.table), QStringLiteral("DocNo = ?"), {no}), 1) << told();
        if (queued) {
            // Saved into the posting queue, its voucher is built when the queue is posted.
            EXPECT_EQ(count(QStringLiteral("ZQGLPostque"), QStringLiteral("DocNo = ?"), {no}), 1) << told();
            EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("DocNo = ?"), {no}), 0) << told();
            close();
            postQueue();
        } else {
            close();
        }
        EXPECT_EQ(voucher(no), c.voucher) << told();
        expectSound(std::string(c.name) + ", saved");
    }
    // The queue worked from the main window (the re-posting command, Yes to
    // the question of the documents waiting, the queue's window processing
    // every row); what it said.
    QStringList workTheQueue();
    // The posting queue posted from the menu, all of it; nothing is left queued.
    void postQueue()
    {
        const QStringList said = workTheQueue();
        EXPECT_EQ(count(QStringLiteral("ZQGLPostque")), 0) << said.join(QStringLiteral(" | ")).toStdString();
    }
    // Finds a stored document through the find list (Ctrl+F).
    // The first month of the year closed from the close window, its result
    // carried to 3200 and 3300; the window is left open for the caller to close.
    void closeFirstPeriod();
    // An item of a warehouse counted: the count made for it (showing the
    // book quantity) and saved, the quantity found typed on its result (the
    // difference shown), saved and applied; dated the day given (the work
    // date where none is), the adjustment with it. The adjustment the count
    // made ("" when none); what the window said on applying it, where asked.
    QString countItem(const QString& wh, const QString& item, double book, double found, const QDate& date = QDate(),
                      QStringList* said = nullptr);
    // The count's lines called up on its result window by its number, as typed.
    void callUpCount(CICFrmStockInspectResult* r, const QString& count);
    // A fixed asset kept on its card, bought and depreciated from the first
    // of this month over its years, and the month's depreciation run and
    // transferred to the ledger in book GL by the last of the month, under
    // "DP" and the year and month. The voucher's number.
    QString depreciateThisMonth(const QString& code, const QString& name, const QString& type, const QString& cost, const QString& years)
    {
        return depreciateMonth(code, name, type, cost, years, QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1));
    }
    // The same for the month that begins on first.
    QString depreciateMonth(const QString& code, const QString& name, const QString& type, const QString& cost, const QString& years,
                            const QDate& first)
    {
        using A = CFAFrmAssetsMaster;
        auto* f = open<A>(33402);
        if (!f)
            return QString();
        typeInto(f, A::IDC_CODE, code);
        typeInto(f, A::IDC_NAME, name);
        typeInto(f, A::IDC_TYPE, type);
        typeInto(f, A::IDC_BUYDATE, typedDate(first));
        typeInto(f, A::IDC_STARTCALC, typedDate(first));
        typeInto(f, A::IDC_AMOUNTCALC, cost);
        typeInto(f, A::IDC_AGE, years);
        bar(ZQRecCmd::Save);
        EXPECT_EQ(number(QStringLiteral("SELECT AmountCalc FROM ZQAssetsMaster WHERE Code = ?"), {code}), cost.toDouble()) << told();
        close();

        // The run by months, then the month transferred to the ledger.
        runDepreciation(code);
        const QString month = QString::number(first.month());
        const QString voucherNo = QStringLiteral("DP%1").arg(first.toString(QStringLiteral("yyMM")));
        inTransferDialog([&](CFADlgTransferGL* dlg) {
            dlg->Field(CFADlgTransferGL::IDC_BOOK)->SetComboData(QStringLiteral("GL"));
            dlg->Field(CFADlgTransferGL::IDC_DATE)->SetDate(first.addMonths(1).addDays(-1));
            dlg->Field(CFADlgTransferGL::IDC_FROM_TYPE)->SetComboData(type);
            dlg->Field(CFADlgTransferGL::IDC_TO_TYPE)->SetComboData(type);
            dlg->SetDlgItemText(CFADlgTransferGL::IDC_YEAR, QString::number(first.year() + 543));
            dlg->SetDlgItemText(CFADlgTransferGL::IDC_FIRST_PERIOD, month);
            dlg->SetDlgItemText(CFADlgTransferGL::IDC_LAST_PERIOD, month);
            dlg->NumberField()->SetData(voucherNo);
            EXPECT_TRUE(dlg->OnProcess()) << told();
            EXPECT_TRUE(dlg->OnSave()) << told();
            return int(IDOK);
        });
        ui().Clear();
        return voucherNo;
    }
    // The depreciation run by months (by days where asked) from its menu, of
    // the asset given (of every asset where none is); what it said where asked.
    void runDepreciation(const QString& code = QString(), bool daily = false, QStringList* said = nullptr);
    // Every voucher waiting posted from the posting window in one batch.
    void postAll(const QString& batch);
    // The batch given undone from its window (command 33629), the question
    // answered Yes; how many vouchers the window listed of it.
    int undoBatch(const QString& batch);
    // This month closed from the close window with the months before it,
    // its result carried to 3200 and 3300; the window closed.
    void closeThisMonth() { closeMonth(12 + QDate::currentDate().month()); }
    // The same for the period given (last year's months are 1 to 12; code:
    // the close's own code, where a later year closes a period of that number).
    void closeMonth(int period, const QString& code = QString());
    // The same asked of the close window, the window left open (other
    // windows open beside it): whether it closed is for the caller to see.
    void closeMonthOnItsWindow(int period, const QString& code = QString());
    void find(const QString& no)
    {
        ui().AnswerModal([no](QDialog* d) { return ZQFormDriver::PickListRow(d, no); });
        key(Qt::Key_F, Qt::ControlModifier);
    }
    // The document, found again, printed once: its number, each text named
    // and, where given, one of the ways of naming its partner (name or code)
    // come back from the paper.
    void expectPrinted(const QString& no, const QStringList& texts, const QStringList& partner = {});
    // Closes the form through the record bar; nothing is left unsaved.
    void close()
    {
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0) << told();
        ui().Clear();
    }

    // A purchase request's lines approved on the approval form: the request
    // taken with Ctrl+F3, each item's line ticked with the quantity approved,
    // the first approver chosen, saved with F11 and closed. The approval's
    // number, empty where a line was not offered; how many lines were offered.
    QString approveRequest(const QString& request, const std::vector<std::pair<QString, QString>>& approved, int* offered = nullptr);
    // A new sales invoice opened from the menu: the sale type (0 cash and 1
    // credit sale of goods, 2 and 3 of services) chosen, its number drawn in
    // group IV into no, the customer typed and the tax type (0 VAT added, 1
    // included, 2 zero-rated) chosen. nullptr where the form did not open.
    CBILLFrmBilling* beginSale(int saleType, const char* customer, int taxType, QString& no);
    // A credit bill of one piece of the item at the price, VAT 7 % on top: a
    // purchase from the supplier under its tax invoice (of another tax type
    // where given, 1: VAT included), or a sale to the customer; where a
    // deposit is given, that much of it used (F8). Saved and closed; its number.
    QString creditBillOfOne(bool supplier, const char* party, const char* item, const QString& price, const QString& deposit = QString(),
                            double use = 0, int taxType = 0);
    // Every item's stock costed again from its first movement on the
    // recalculation window of the menu (F5), the questions before it answered.
    void recalculateStock();
    // The stock recalculation window (the menu's 33333) answered: run over
    // every item with F5 and closed. What its status line said then; nullopt
    // where the dialog is another.
    static std::optional<QString> runStockRecalculation(QDialog* d);
    // An issue of the item, dated days from today, one line of its quantity
    // (in the unit given, else the one the line proposes) from the item's own
    // place; saved and closed. Its number, empty where the form did not open.
    QString issueGoods(int days, const char* item, const char* qty, const char* unit = nullptr);
    // A return of goods an issue gave out, the issue taken with the form's
    // button and its lines then typed by typeLines on the grid; saved and
    // closed. Its number, empty where the form did not open.
    QString returnOfIssue(const QString& issue, const std::function<void(CBInputListWnd*)>& typeLines);
    // Goods of the item moved from WH01 to WH02 (shelf S01 both sides) on a
    // transfer dated days from today, the header's places taken into the
    // lines with the form's button; its number (empty when the form did not open).
    QString moveGoods(int days, const QString& item, const QString& qty) { return moveGoods(QDate::currentDate().addDays(days), item, qty); }
    // The same dated on the day given; goods of a lot keep their lot
    // number, typed into the line's lot dialog (Shift+F9), where one is given.
    QString moveGoods(const QDate& date, const QString& item, const QString& qty, const QString& lot = QString());
    // A cash sale on the sales invoice opened from the menu: its number
    // drawn into no (in the group given, where given), the customer, one line
    // of the item and its quantity, the money still to be taken. The form on
    // screen, null where it did not open.
    CBILLFrmBilling* typeCashSale(const char* customer, const char* item, const QString& qty, QString& no, const QString& group = QString());
    // A credit sale on the sales invoice: the customer, dated days from
    // today, one line of the item and its quantity, saved and closed. Its
    // number, empty where the form did not open; what the status line said
    // at the save where asked.
    QString creditSale(const char* customer, int days, const char* item, const char* qty, QString* saidAtSave = nullptr)
    {
        return creditSale(customer, QDate::currentDate().addDays(days), item, qty, saidAtSave);
    }
    // The same dated on the day given.
    QString creditSale(const char* customer, const QDate& date, const char* item, const char* qty, QString* saidAtSave = nullptr);
    // A purchase from the supplier under its tax invoice, dated days from
    // today, of the bill type given (1 on credit, 3 services on credit): one
    // line of the item, in the unit given where one is, its quantity and
    // price, then what more is typed on the line where given (its lot).
    // Saved and closed; its number, empty where the form did not open; what
    // the status line said at the save where asked.
    QString purchaseLine(const char* supplier, int days, const char* item, const char* unit, const char* qty, const char* price,
                         int billType = 1, QString* saidAtSave = nullptr, const std::function<void(ZQBuyingFormView*)>& more = {})
    {
        return purchaseLine(supplier, QDate::currentDate().addDays(days), item, unit, qty, price, billType, saidAtSave, more);
    }
    // The same dated on the day given; where header is given it types the
    // header's money and papers in place of the supplier's tax invoice.
    QString purchaseLine(const char* supplier, const QDate& date, const char* item, const char* unit, const char* qty, const char* price,
                         int billType = 1, QString* saidAtSave = nullptr, const std::function<void(ZQBuyingFormView*)>& more = {},
                         const std::function<void(ZQBuyingFormView*)>& header = {})
    {
        using P = ZQBuyingFormView;
        auto* f = open<P>(CPOFrmPurchase::kCommand);
        if (!f)
            return QString();
        const QString no = drawNumber(f, P::IDC_DOCNO);
        typeInto(f, P::IDC_SUPPLIER, QString::fromLatin1(supplier));
        typeDate(f, P::IDC_DOCDATE, date);
        if (header)
            header(f);
        else
            typeSupplierTaxInvoice(f);
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(CPOFrmPurchase::IDC_BILLTYPE), billType);
        typeCell(f->Grid(), P::ColItem, 0, QString::fromLatin1(item));
        if (unit)
            typeCell(f->Grid(), P::ColUnit, 0, QString::fromLatin1(unit));
        typeCell(f->Grid(), P::ColQty, 0, QString::fromLatin1(qty));
        typeCell(f->Grid(), P::ColPrice, 0, QString::fromLatin1(price));
        if (more)
            more(f);
        save("ZQAPInvoice", no);
        if (saidAtSave)
            *saidAtSave = frame()->StatusBarText();
        close();
        return no;
    }
    // A supplier's note opened and its header typed: a debit note (goods
    // billed again) or a return note, its tax invoice named after its number;
    // a return note names the bill given in its bills. nullptr when it did
    // not open.
    ZQNoteForm* beginSupplierNote(bool debit, const QString& supplier, QString& no, const QString& bill = QString());
    // A customer's credit note opened from the menu, dated on the day given,
    // its first line giving back the item sold on the invoice (the unit too,
    // where given); its number into no; nullptr when it did not open.
    ZQNoteForm* beginCreditNote(const char* customer, const QDate& date, const char* item, const QString& invoice, const char* unit, QString& no)
    {
        using N = ZQNoteForm;
        auto* n = qobject_cast<N*>(open(CBILLFrmInvCreditNote::kCommand));
        if (!n)
            return nullptr;
        no = drawNumber(n, N::IDC_DOCNO);
        typeInto(n, N::IDC_ARCODE, QString::fromLatin1(customer));
        typeDate(n, N::IDC_DOCDATE, date);
        typeCell(n->Grid(), N::ColItem, 0, QString::fromLatin1(item));
        typeCell(n->Grid(), N::ColInvoice, 0, invoice);
        if (unit)
            typeCell(n->Grid(), N::ColUnit, 0, QString::fromLatin1(unit));
        return n;
    }
    // A supplier's note of lines of one bill (item and quantity each), saved
    // through the record bar and closed; its number, empty where it did not open.
    QString supplierNote(bool debit, const QString& supplier, const QString& bill, const std::vector<std::pair<QString, QString>>& lines);

    // Stock on hand as the year began, typed on the opening-stock document:
    // the item on its default shelf, the quantity and its cost each, dated
    // the day given (today where none is).
    void openingStock(const QString& item, double qty, double cost, const QDate& date = QDate());
    // A standard-cost item's new standard typed on its card: found with
    // Ctrl+F, a line of its standard-cost history (from the day given, at the
    // cost given) typed in the dialog of the other-data page's button, the
    // card's question whether to recalculate the stock answered yes, saved
    // with F11. The card is left open and what it said is kept.
    void typeNewStandard(const QString& item, const QDate& from, const QString& cost);
    // A combo of codes chosen as the clerk does: the focus on it, the arrow
    // keys until it shows the code, then Tab.
    void chooseCode(CBaseFormView* f, int id, const QString& code);

    // The serial dialog of the grid's line opened with Ctrl+F9 and answered.
    void lineSerials(CBaseFormView* f, CBInputListWnd* g, int col, int row, const QStringList& numbers)
    {
        answerSerials(numbers);
        g->Select(col, row);
        if (!f->isAncestorOf(QApplication::focusWidget()))
            f->setFocus();
        key(Qt::Key_F9, Qt::ControlModifier);
        EXPECT_TRUE(ui().AllAnswersUsed()) << "the serial dialog opened; " << told();
        ui().Clear();
    }

    // Ticks a check cell with the space bar.
    void tick(CBInputListWnd* g, int col, int row)
    {
        g->setFocus();
        g->Select(col, row);
        settle();
        key(Qt::Key_Space);
    }
    // A note's other details (F5) answered with US dollars at the rate; the
    // note's form f keeps the focus for the key. The dialog is gone after.
    void typeNoteDollarRate(QWidget* f, const QString& rate) { typeOtherMoney<CBILLDlgNoteOther>(f, QStringLiteral("USD"), rate); }
    // A document's other details dialog D (F5: a note's, a quotation's)
    // answered with the currency at the rate.
    template <class D>
    void typeOtherMoney(QWidget* f, const QString& currency, const QString& rate)
    {
        ui().AnswerModal([currency, rate](QDialog* d) {
            auto* dlg = qobject_cast<D*>(d);
            if (!dlg)
                return int(IDCANCEL);
            dlg->show();
            settle();
            QComboBox* money = dlg->template GetDlgItemT<CBMergeEdit>(D::IDC_CURRENCY)->comboBox();
            const int at = money->findData(currency);
            EXPECT_GE(at, 0) << currency.toStdString() << " is offered";
            money->setCurrentIndex(at);
            emit money->activated(at);
            settle();
            fill(dlg->template GetDlgItemT<CBMergeEdit>(D::IDC_RATE), rate);
            dlg->OnOK();
            dlg->hide();
            return dlg->Result();
        });
        if (!f->isAncestorOf(QApplication::focusWidget()))
            f->setFocus();
        key(Qt::Key_F5);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        ui().Clear();
    }
    // What a customer's open documents leave it owing: its invoices' and
    // debit notes' balances less its credit notes' still open, in their own money and at
    // their rates in home money.
    std::pair<double, double> openReceivables(const QString& customer) { return openDocuments(false, customer); }
    // The same of a supplier: its bills and debit notes less its return notes
    // still open (supplier), or of a customer.
    std::pair<double, double> openDocuments(bool supplier, const QString& partner);
    // A new deposit paid to the supplier (received from the customer) opened
    // from the menu, its number drawn into no and the partner typed; nullptr
    // where the form did not open.
    ZQDepositForm* beginDeposit(bool supplier, const char* partner, QString& no);
    // A deposit in US dollars at the rate typed on its form from the menu:
    // received from US-CUS (paid to US-SUP, an advance) in cash, of the
    // dollars before VAT, without a tax invoice or, taxed, under its own
    // with VAT 7 % on top whatever the partner's card says. The form shows
    // the net it takes; its number.
    QString dollarDeposit(bool supplier, const QString& rate, const QString& beforeTax, bool taxed = false);
    // A deposit received in cash from the customer before its goods are
    // shipped, dated as given, in the money at the rate typed, without a tax
    // invoice unless a tax number is given, of the tax type given (2
    // zero-rated, as an export invoice that will use it). Saved and closed;
    // its number.
    QString depositBeforeShipping(const char* customer, const QDate& date, const QString& money, const QString& rate, const QString& amount,
                                  int taxType = 2, const QString& taxNo = QString());
    // A note giving back what is left of a dollar deposit (1,000.00 USD unless
    // the proposed amount says otherwise): a deposit credit note to
    // US-CUS, a deposit return note from US-SUP, their deposit box ticked,
    // without a tax number, in US dollars at the rate typed in its other
    // details (F5), saved and closed; its number.
    QString dollarDepositNote(bool supplier, const QString& deposit, const QString& rate, const char* proposed = "1,000.00");
    // Types over a field of a dialog's page and leaves it.
    static void fill(CBMergeEdit* field, const QString& text);
    // A cheque status document (deposit, pass, return ...) of the cheque into
    // the book, dated as given (today by default), kept unless keep is false; its number.
    // A cancellation takes the cancel type given (a received cheques' combo
    // stepped down with the arrow key, a paid cheques' box "already cleared"
    // ticked or not with the space bar), else the one it proposes.
    QString chequeStatus(quint32 command, const char* table, const QString& cheque, const QString& book,
                         const QDate& date = QDate::currentDate(), bool keep = true, int cancelType = -1)
    {
        using S = CCQFrmBaseTransStatus;
        auto* f = open<S>(command);
        if (!f)
            return QString();
        // Numbered in the type's group: the number proposed at once leaves the
        // group out, the same for every kind of cheque document.
        f->SetDlgItemText(S::IDC_DOCNO, QString());
        const QString no = drawNumber(f, S::IDC_DOCNO);
        if (date != QDate::currentDate())
            typeInto(f, S::IDC_DOCDATE, typedDate(date));
        if (cancelType >= 0 && f->GetDlgItem(S::IDC_CANCEL_TYPE)) {
            f->GotoDlgCtrl(S::IDC_CANCEL_TYPE);
            settle();
            for (int i = f->CancelType(); i < cancelType; ++i)
                key(Qt::Key_Down);
            EXPECT_EQ(f->CancelType(), cancelType) << told();
        }
        if (cancelType >= 0 && f->GetDlgItem(S::IDC_CLEARED_BOX) && f->CancelType() != cancelType) {
            f->GotoDlgCtrl(S::IDC_CLEARED_BOX);
            settle();
            key(Qt::Key_Space);
            EXPECT_EQ(f->CancelType(), cancelType) << told();
        }
        if (f->GetDlgItem(S::IDC_BOOK) && f->GetDlgItem(S::IDC_BOOK)->isEnabled())
            typeInto(f, S::IDC_BOOK, book);
        typeCell(f->Grid(), S::ColNumber, 0, cheque);
        if (keep)
            save(table, no);
        return no;
    }
    // One of the company's cheques drawn on the book cancelled on a new
    // cancellation (33223), the box "already cleared" ticked with the space
    // bar where the cheque was cleared; saved and closed. Its number; what
    // the status line said at the save where asked.
    QString cancelPaidCheque(const QString& book, const QString& cheque, bool cleared, QString* saidAtSave = nullptr);
    // The withholding tax of a receipt or payment: one line at 3% of the base,
    // which the dialog is expected to propose (unless only part of what is
    // paid bears the tax), under its description.
    void answerWithholding(double base, bool proposed = true, const QString& description = QStringLiteral("ค่าสินค้า"));
    // A new receipt opened from the menu, its number drawn into no and the customer typed.
    CARFrmZQReceipt1View* newReceipt(const QString& customer, QString& no);
    // The customer's history opened from the main window (33536), the
    // customer's code typed (and the period whose movement it shows, where
    // given): what it shows, read off its grids.
    struct ArHistory {
        QStringList summary;
        QStringList cheques;  // number|amount
        QStringList open;     // document|balance
        QString movementLeft; // the running balance of the movement's last row
        int movementRows = 0;
    };
    ArHistory customerHistory(const QString& customer, const QString& period = QString());
    // A billing note of the customer's bills, one a row, dated as given; its number.
    QString billingNoteOf(const char* customer, const QDate& date, const QStringList& bills);
    // A receipt from the customer dated as given in its money at the rate,
    // the documents typed one a row; left open, its number in no.
    CARFrmZQReceipt1View* receiptInMoney(const char* customer, const QDate& date, const QString& money, const QString& rate,
                                         const QStringList& docs, QString& no);
    // A new receipt of the customer taking one of its documents, the amount
    // typed on its line where given (else the whole balance proposed); the
    // form is left open, its number in no.
    CARFrmZQReceipt1View* receiveDocument(const QString& customer, const QString& doc, const QString& part, QString& no);
    // A new payment to the supplier taking one of its documents, the amount
    // typed on its line where given (else the whole balance proposed); the
    // form is left open, its number in no.
    CAPFrmApPayment1View* payDocument(const QString& supplier, const QString& doc, const QString& part, QString& no);
    // A new receipt of the customer that takes the lines of a billing note
    // from the source menu of its first number cell (F4); the receipt, its
    // number in no.
    CARFrmZQReceipt1View* receiveBillingNote(const QString& customer, const QString& note, QString& no);
    // The lines of a billing note taken into the receipt on screen from the
    // source menu of its first number cell (F4).
    void takeBillingNote(CARFrmZQReceipt1View* f, const QString& note);
    // The next deposit dialog of a bill (F8) answered as the clerk uses a
    // deposit: the deposits with or without a tax invoice listed as the
    // deposit is (the dialog's tick), the deposit ticked in the list F4
    // opens, the amount used typed, OK. Where given, what the list offered.
    void answerDepositUse(const QString& deposit, bool taxed, double use, QStringList* offered = nullptr)
    {
        answerDepositsUse({{deposit, use}}, taxed, offered);
    }
    // The money dialog answered on its cash page, each field typed as given
    // (the cash the dialog proposes stays unless typed over), and OK.
    void answerCashPage(const std::vector<std::pair<int, QString>>& fields);
    // The next money dialog read as the clerk sees it (its caption and the
    // lines of its summary) and left with Esc=Cancel.
    void readMoneyDialog(QString& caption, QStringList& summary);
    // The money of a receipt or payment: a cheque (of a bank and its branch
    // when receiving, of one of the company's books when paying) and, when given, a transfer
    // through a book, and the cash given (nothing unless said).
    struct Money {
        QString chequeBank, chequeBranch, cheque;
        QDate due;
        double chequeAmount = 0; // below 0: what the dialog says is due
        QString transferBook;
        double transfer = 0;
        double cash = 0;
    };
    void answerMoney(const Money& m);
    // A receipt of the customer's document, or a payment of the supplier's,
    // taking the part given (its whole balance where none is), the money
    // dialog answered with the money given (F7), saved and closed; its number.
    QString receiveDocumentSaved(const QString& customer, const QString& doc, const QString& part, const Money& m);
    QString payDocumentSaved(const QString& supplier, const QString& doc, const QString& part, const Money& m);
    // The money dialog answered on its card page: no cash, one slip of the
    // bank for what the dialog says is due; that amount into paid.
    void answerCardSlip(const QString& slip, double& paid);
    // The same for several deposits picked together (F4), the amount used of
    // each typed on its row (in the order the dialog lists them); those with
    // their own tax invoice offered, or (taxed false) those without.
    void answerDepositsUse(const std::vector<std::pair<QString, double>>& uses, bool taxed = true, QStringList* offered = nullptr);
    // Two building jobs kept apart by their project codes, PRJ-A (a house)
    // and PRJ-B (a shop front), and the accounts given analysed by project.
    static void AddTwoJobs(CQDataSource& db, const QStringList& byProject);
    // The euro on the company's currencies at the rate given (several
    // currencies on as AddDollarPartners sets them).
    static void AddEuro(CQDataSource& db, int rate)
    {
        Run(db, QStringLiteral("INSERT INTO ZQCurrency (Code, Name, DispWording, dispwording2, fullstopword, ExchangeRate, ExchangeDate,"
                               " Symbol) VALUES ('EUR', 'ยูโร', 'Euros', 'Cents', 'Only', ?, '2024/01/02', 'E')"),
            {rate}, 1);
    }
    // A bill's first line typed on its grid g (a sale's or a purchase's: both
    // start item, name, warehouse, shelf, unit, quantity, price), and where a
    // deposit is given, that much of it used on the bill (F8).
    void typeBillLine(CBInputListWnd* g, const QString& item, const QString& qty, const QString& price, const QString& deposit = QString(),
                      double use = 0, bool taxedDeposit = false)
    {
        typeCell(g, 0, 0, item);
        typeCell(g, 5, 0, qty);
        typeCell(g, 6, 0, price);
        if (!deposit.isEmpty())
            useDeposit(g, deposit, taxedDeposit, use);
    }
    // That much of the deposit used (F8 on the first line of the bill whose
    // grid is g), the deposits with their own tax invoice listed where taxed.
    void useDeposit(CBInputListWnd* g, const QString& deposit, bool taxed, double use)
    {
        answerDepositUse(deposit, taxed, use);
        g->Select(0, 0);
        key(Qt::Key_F8);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    }
    // A document's tax record in home money: its base and its VAT.
    std::pair<double, double> taxRecord(const char* table, const QString& no)
    {
        const QString t = QLatin1String(table);
        return {sum(QStringLiteral("SELECT COALESCE(SUM(BeforeTaxAmount), 0) FROM %1 WHERE DocNo = ? AND COALESCE(IsCancel, 0) = 0").arg(t), {no}),
                sum(QStringLiteral("SELECT COALESCE(SUM(TaxAmount), 0) FROM %1 WHERE DocNo = ? AND COALESCE(IsCancel, 0) = 0").arg(t), {no})};
    }
    // A new receipt of the customer paying what the bill owes in cash, saved
    // and closed (a bill owed again after its cheque went).
    void receiveInCash(const char* customer, const QString& bill, double owed);
    // A new promotion on its window opened from the menu: its code, its
    // description and its type; the window, its lines still to type.
    CBillFrmPromotion* beginPromotion(const char* code, const char* description, int type);
    // The customer took the quotation: found on its form opened from the
    // menu and confirmed (Shift+F5) for an order to take it; closed.
    void confirmQuotation(const QString& quotation);
    // An empty statement sheet opened from the main window, one formula a row
    // in its second column, each typed on the cell's format dialog (a row
    // whose dialog `own` answers itself, returning true, is left to it);
    // computed with F9 for the period it opens at. The sheet, still open.
    CMyXpFinanceSheet* sheetOfFormulas(const QStringList& formulas,
                                       const std::function<bool(int, CFinanceDlgCellFormat*)>& own = {})
    {
        answerEmptySheet();
        auto* sheet = open<CMyXpFinanceSheet>(33609);
        EXPECT_NE(sheet, nullptr) << told();
        if (!sheet)
            return nullptr;
        ZQSheetEdit::InsertEmptyRows(sheet->Sheet(), nullptr, int(formulas.size()));
        for (int r = 0; r < int(formulas.size()); ++r) {
            sheet->SelectCell(r, 1);
            ui().AnswerModal([r, formula = formulas[r], own](QDialog* d) {
                auto* dlg = qobject_cast<CFinanceDlgCellFormat*>(d);
                if (!dlg)
                    return int(IDCANCEL);
                if (!own || !own(r, dlg))
                    dlg->SetDlgItemText(CFinanceDlgCellFormat::IDC_FORMULA, formula);
                return int(IDOK);
            });
            EXPECT_TRUE(sheet->OnCommand(CXpFinanceSheet::ID_CELL_PROPERTIES)) << told();
        }
        QTest::keyClick(sheet, Qt::Key_F9);
        settle();
        return sheet;
    }
    // Source documents taken into the open form with a key: the list the key
    // opens ticks them; where the form asks after the take (the output tax
    // lines of a sale), that is left as proposed.
    void takeWithKey(const QStringList& sources, int k, Qt::KeyboardModifiers m, bool asksAfter = true);
    // A credit purchase from the supplier under its tax invoice, opened from
    // the menu, its number drawn into no; its lines still to type.
    ZQBuyingFormView* newCreditPurchase(const char* supplier, QString& no)
    {
        using P = ZQBuyingFormView;
        auto* f = open<P>(CPOFrmPurchase::kCommand);
        if (!f)
            return nullptr;
        no = drawNumber(f, P::IDC_DOCNO);
        typeInto(f, P::IDC_SUPPLIER, QString::fromLatin1(supplier));
        typeSupplierTaxInvoice(f);
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(CPOFrmPurchase::IDC_BILLTYPE), 1);
        return f;
    }
    // The supplier's bill of goods received (the debt set-up form), its
    // receipts taken with Ctrl+F3, left open on its lines; null when the form
    // did not open, the number drawn in no.
    CPOFrmInvoiceReceive* billOfReceipts(const char* supplier, const QStringList& receipts, QString& no);
    // A stored bill of goods received found again by its number on its form,
    // its first line of the item given, and saved as it stands; closed.
    void billSavedAgain(const QString& bill, const char* firstItem);

    // What the last deposit dialog answered showed as its total at OK.
    QString depositTotalShown;

    // A part of a supplier's bill paid in cash, in dollars at the rate given
    // (dated as given, else the work date); what the form showed as the
    // exchange result where asked. The payment's number.
    QString payBillInDollars(const char* supplier, const QString& bill, const char* usd, const char* rate, const QDate& date = QDate(),
                             QString* profit = nullptr)
    {
        using P = CAPFrmApPayment1View;
        auto* f = open<P>(33092);
        if (!f)
            return QString();
        const QString no = drawNumber(f, P::IDC_DOCNO);
        if (date.isValid())
            typeDate(f, P::IDC_DOCDATE, date);
        typeInto(f, P::IDC_APCODE, QString::fromLatin1(supplier));
        chooseCode(f, P::IDC_CURRENCY, QStringLiteral("USD"));
        typeInto(f, P::IDC_EXCHANGERATE, QString::fromLatin1(rate));
        typeCell(grid(f, P::IDC_GRID), P::ColDocNo, 0, bill);
        EXPECT_EQ(grid(f, P::IDC_GRID)->GetData(P::ColDocNo, 0).trimmed(), bill) << told();
        typeCell(grid(f, P::IDC_GRID), P::ColPay, 0, QString::fromLatin1(usd));
        if (profit)
            *profit = f->GetDlgItemText(P::IDC_PROFIT).trimmed();
        answerCash(QString::fromLatin1(usd));
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQPayment", no);
        close();
        return no;
    }

    // --- the fixed assets' cards and their depreciation to the ledger ---

    struct AssetCard {
        const char* code;
        const char* name;
        const char* type;
        const char* depart;
        const char* cost;
        int method; // 0 straight line, 1 sum of the years' digits, 2 declining charge
        const char* years;
        const char* rate; // typed after the years (which propose 100 / years), or none
        const char* salvage;
        int salvageFirst = 1; // 1: the salvage is taken off before the method applies
    };
    // A card kept on the register's form, bought and depreciated from the day given.
    void keepAssetCard(const AssetCard& c, const QDate& first);
    // A stored card found with its finder and changed by the fields given
    // (set), then the book value at its sale date computed with "Calc" where
    // it is sold; saved through the bar.
    void changeAssetCard(const char* code, const std::function<void(CFAFrmAssetsMaster*)>& set, bool calc = false);
    // A sale (write-off) on the card: its date, price, document and buyer.
    void sellAssetOnCard(const char* code, const QDate& date, const QString& price, const QString& doc);
    // The depreciation transfer's dialog opened from its menu and shown, the
    // steps given taken in it; it closes with the result they give.
    void inTransferDialog(const std::function<int(CFADlgTransferGL*)>& steps);
    // What the depreciation transfer's dialog is given: the year's periods
    // first to last, the voucher's number and date (in book GL), the asset
    // types, and the departments when it goes by department.
    struct DepreciationTransfer {
        int year;
        int first, last;
        QDate date;
        QString no;
        const char* fromType;
        const char* toType;
        const char* fromDepart = nullptr; // none: not by department
        const char* toDepart = nullptr;
        bool replace = false; // the voucher of that number replaced (the question answered yes)
    };
    // The depreciation transferred to the ledger from its menu. Whether it
    // was written; what the dialog said. (With shown: only processed, the
    // rows its grid shows, "account debit credit", not saved.)
    bool transferDepreciation(const DepreciationTransfer& t, QString* said = nullptr, QStringList* shown = nullptr);
    // A sale typed on the invoice finished as the clerk finishes it: the
    // bill's net on screen checked; a cash sale paid whole with F7, in notes
    // or by the customer's cheque of the number given (BBL 0001, due today);
    // saved and closed. Its number.
    QString paySaleSaveAndClose(CBILLFrmBilling* f, bool cash, double net, const QString& no, const char* cheque = nullptr);
};

// The day of a company keeping several currencies: what the months in
// foreign money check of each voucher and partner.
class ZQForeignMoneyDayTest : public ZQDayWindowTest {
protected:
    void SetUp() override
    {
        ZQDayWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        app().IsMultiCurrency = 1;
    }
    static std::string s(const QString& t) { return t.toStdString(); }
    // What the rebuild by money gives a customer (a supplier) in all its
    // moneys together: one figure, in the partner's own currency.
    double rebuiltByMoney(bool supplier, const QString& partner)
    {
        QHash<QString, double> byMoney;
        EXPECT_TRUE(CZQProcess::PartnerBalancesByCurrency(db(), supplier, QStringLiteral("2099/12/31"), byMoney));
        double rebuilt = 0;
        for (auto it = byMoney.cbegin(); it != byMoney.cend(); ++it)
            if (it.key().startsWith(partner + QLatin1Char('\t')))
                rebuilt += it.value();
        return ZQRound(rebuilt, 2);
    }
    // A customer's figures: what its card says it owes (in baht, at the
    // documents' rates), its open documents in its own money and at their rates in baht, its
    // deposits' money left (a deposit keeps its open amount on itself, not
    // on the card), and the rebuild by money.
    void expectCustomerFigures(const QString& customer, double own, double home, double deposit)
    {
        SCOPED_TRACE(s(customer));
        EXPECT_EQ(sum(QStringLiteral("SELECT DebtAmount FROM ZQAR WHERE Code = ?"), {customer}), home)
            << "the card, in baht at the documents' rates";
        const auto [open, atRates] = openReceivables(customer);
        EXPECT_EQ(open, own) << "its open documents in its own money";
        EXPECT_EQ(atRates, home) << "the same at their rates";
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(BillBalance), 0) FROM ZQARDeposit WHERE ArCode = ? AND IsCancel = 0"), {customer}),
                  deposit)
            << "its deposits left";
        EXPECT_EQ(rebuiltByMoney(false, customer), own) << "rebuilt from the documents";
    }
};

// The day of a company keeping several currencies and its goods by lot.
class ZQLotsInDollarsDayTest : public ZQForeignMoneyDayTest {
protected:
    void SetUp() override
    {
        ZQForeignMoneyDayTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        app().IsLotMode = 1;
    }
    void TearDown() override
    {
        if (!IsSkipped())
            app().IsLotMode = 0;
        ZQForeignMoneyDayTest::TearDown();
    }
    // Presses a key on a form wherever the focus is in it.
    void formKey(CBaseFormView* f, int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        if (!f->isAncestorOf(QApplication::focusWidget()))
            f->setFocus();
        key(k, m);
    }
    // A mill billing in dollars without Thai VAT, and a grocer buying in baht
    // with VAT 7 % added on 30 days' credit.
    static void AddDollarMillAndGrocer(CQDataSource& db, const char* mill, const char* grocer)
    {
        Run(db, QStringLiteral("INSERT INTO ZQAP (Code, Name1, Name2, ActiveStatus, CreditDay, DefaultTaxRate, DebtAmount,"
                               " EarnestAmount) VALUES (?, 'Delta Rice Mill', 'Delta Rice Mill', 1, 30, 0, 0, 0)"),
            {QString::fromLatin1(mill)});
        Run(db, QStringLiteral("INSERT INTO ZQAR (Code, Name1, Name2, ActiveStatus, BillCredit, DebtLimit1, DebtLimitBal, DebtAmount,"
                               " EarnestAmount, DefaultTaxRate, TaxType) VALUES (?, 'Grocer', 'Grocer', 1, 30, 10000000, 10000000, 0, 0,"
                               " 7, 0)"),
            {QString::fromLatin1(grocer)});
    }
    // A credit sale to the customer on the date, opened from the menu: one line
    // of the item from the warehouse (shelf S01), in the unit, at the price,
    // left on screen for its lot; its number to no.
    CBILLFrmBilling* typeSaleLine(const QDate& date, const char* customer, const char* item, const char* wh, const char* unit,
                                  const char* qty, const char* price, QString& no)
    {
        using B = CBILLFrmBilling;
        auto* f = open<B>(B::kCommand);
        if (!f)
            return nullptr;
        no = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
        typeDate(f, B::IDC_DOCDATE, date);
        typeInto(f, B::IDC_ARCODE, QString::fromLatin1(customer));
        CBInputListWnd* g = grid(f);
        typeCell(g, B::ColItem, 0, QString::fromLatin1(item));
        typeCell(g, B::ColWH, 0, QString::fromLatin1(wh));
        typeCell(g, B::ColShelf, 0, QStringLiteral("S01"));
        typeCell(g, B::ColUnit, 0, QString::fromLatin1(unit));
        typeCell(g, B::ColQty, 0, QString::fromLatin1(qty));
        typeCell(g, B::ColPrice, 0, QString::fromLatin1(price));
        return f;
    }
    // Goods of a lot-kept item moved from WH01 to WH02 (shelf S01 at both),
    // dated as given (none: the work date), in the unit given (none: the
    // line's own), out of the lot the clerk types into the line's dialog and
    // into the same lot there (none: the program chooses the lots). Its number.
    QString moveToWH02(const char* item, const char* unit, const char* qty, const QString& lot, const QDate& date = {})
    {
        using T = CICFrmStockTransfer;
        auto* t = qobject_cast<CMyEspeciallyFormView*>(open(T::kCommand));
        if (!t)
            return QString();
        const QString no = drawNumber(t, T::IDC_DOCNO);
        if (date.isValid())
            typeDate(t, T::IDC_DOCDATE, date);
        typeInto(t, T::IDC_WH_OUT, QStringLiteral("WH01"));
        typeInto(t, T::IDC_SHELF_OUT, QStringLiteral("S01"));
        typeInto(t, T::IDC_WH_IN, QStringLiteral("WH02"));
        typeInto(t, T::IDC_SHELF_IN, QStringLiteral("S01"));
        CBInputListWnd* g = grid(t, T::IDC_GRID);
        typeCell(g, T::ColItem, 0, QString::fromLatin1(item));
        if (unit)
            typeCell(g, T::ColUnit, 0, QString::fromLatin1(unit));
        typeCell(g, T::ColQty, 0, QString::fromLatin1(qty));
        click(t, 2013); // the header's places into the lines
        if (!lot.isEmpty()) {
            g->Select(T::ColItem, 0);
            ZQAnswerLotMoved(ui(), lot, lot);
            formKey(t, Qt::Key_F9, Qt::ShiftModifier);
        }
        save("ZQStkTransfer", no);
        close();
        return no;
    }
    // The lots a document took, "LOT:kg@cost" in the order taken, each
    // lot's kilograms with the cost the line took of it.
    std::string lotsTaken(const QString& no)
    {
        return lotRows(QStringLiteral("SELECT LotNumber, LotQty, CostOfLot FROM ZQLotOut WHERE DocNo = ? ORDER BY RowOrder"), no);
    }
    // The lots a document brought in (those of the lot kind given, where
    // one is: 10 for a transfer's), "LOT:kg@amount" each.
    std::string lotsBrought(const QString& no, int kind = -1)
    {
        return lotRows(QStringLiteral("SELECT LotNumber, Qty, Amount FROM ZQLotMaster WHERE DocNo = ?%1 ORDER BY RowOrder")
                           .arg(kind < 0 ? QString() : QStringLiteral(" AND TransType = %1").arg(kind)),
                       no);
    }
    // Rows of lot, kilograms and value as "LOT:kg@value".
    std::string lotRows(const QString& sql, const QString& no)
    {
        QStringList out;
        for (const QString& row : ZQQueryRows(db(), sql, {no})) {
            const QStringList c = row.split(QLatin1Char('|'));
            out << QStringLiteral("%1:%2@%3").arg(c.value(0).trimmed()).arg(c.value(1).toDouble()).arg(c.value(2).toDouble(), 0, 'f', 2);
        }
        return s(out.join(QLatin1Char(' ')));
    }
    // An item's stock in a warehouse: "kg value LOT=kg ..." with the lots it
    // holds there, by lot (the stock costed first).
    QString lotStock(const char* item, const char* wh)
    {
        ZQConsumeStockQueue(db());
        const QVariantList at{QString::fromLatin1(item), QString::fromLatin1(wh)};
        QString out = QStringLiteral("%1 %2")
                          .arg(number(QStringLiteral("SELECT COALESCE(SUM(Qty), 0) FROM ZQStkWarehouse WHERE ItemCode = ? AND WHCode = ?"), at),
                               0, 'f', 2)
                          .arg(number(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM ZQStkWarehouse WHERE ItemCode = ? AND WHCode = ?"),
                                      at),
                               0, 'f', 2);
        CQRowset rs(&db());
        if (!rs.Open(QStringLiteral("SELECT LotNumber, SUM(BalQty) FROM ZQLotMaster WHERE ItemCode = ? AND WHCode = ? GROUP BY LotNumber"
                                    " ORDER BY LotNumber"),
                     at))
            return QStringLiteral("cannot read the lots");
        for (; !rs.IsEOF(); rs.FetchRow())
            if (std::fabs(rs.GetFieldValueDouble(2)) > 0.005)
                out += QStringLiteral(" %1=%2").arg(rs.GetFieldValue(1).trimmed()).arg(rs.GetFieldValueDouble(2), 0, 'f', 2);
        return out;
    }
};
