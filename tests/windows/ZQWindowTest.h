#pragma once
// The program as a clerk meets it: the real main window (menu, record bar,
// MDI area) on the offscreen platform, a company on SQLite or PostgreSQL, and
// a clerk logged on through the log-on dialog who holds every right unless a
// test takes one away. The helpers work the windows as the clerk does: a
// menu item chosen, keys typed into the control that has the focus, the
// record bar's items and the keys pressed, buttons clicked, questions
// answered through the scripted gateway; then the test reads the database.
//
//   class InvoiceWindows : public ZQWindowTest {
//       void PrepareCompany(CQDataSource& db) override { ... rows the test needs ... }
//   };
//   TEST_P(InvoiceWindows, SavedThroughTheBar) { auto* f = open<CBILLFrmBilling>(20203); ... }
//   ZQ_INSTANTIATE_DB_TEST(InvoiceWindows);

#include "CBaseFormView.h"
#include "CMainApp.h"
#include "CMainFrame.h"
#include "ZQDataAccess.h"
#include "ZQRecordCommands.h"
#include "ZQTestDb.h"
#include "ZQTestPrint.h"
#include "ZQUi.h"

#include <QApplication>
#include <QDate>
#include <QHash>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

class CBInputListWnd;
class CBMergeEdit;
class CICFrmStockInspect;
class CSelectBillFormDlg;

class ZQWindowTest : public ::testing::TestWithParam<ZQTestEngine> {
protected:
    void SetUp() override;
    void TearDown() override;

    // What the company holds before the clerk logs on (beyond the schema, the
    // configuration row and open monthly periods of last, this and next year).
    virtual void PrepareCompany(CQDataSource& db) {}
    // The masters of the sample company in place of the settings the fixture
    // wrote: options, chart, posting formats (those of the perpetual method
    // where asked), warehouses and shelves, banks and books, partners, items.
    static void LoadSampleMasters(CQDataSource& db, bool perpetual);
    // The company keeps its stock perpetually, with the sample's posting
    // formats of that method (the template's second set) as its own.
    static void KeepStockPerpetually(CQDataSource& db);
    // One stocked item for sales tests: pens (PEN, sold at 10, in pieces) in
    // warehouse WH1, shelf S1, of which `qty` came in at 6 each on `date` (goods
    // receipt IN1).
    static void AddPensInStock(CQDataSource& db, int qty, const QString& date);

    bool isPg() const { return GetParam() == ZQTestEngine::PostgreSQL; }
    // The program's own connection to the company.
    CQDataSource& db();
    CMainFrame* frame() { return m_app->Frame(); }
    CMainApp& app() { return *m_app; }
    ZQScriptedUi& ui() { return *m_ui; }
    // The clerk's user code (on PostgreSQL the database role).
    QString clerk() const { return m_clerk; }
    QString tempDir() const { return m_dir.path(); }

    // The clerk chooses the company again (the File menu's other company) and
    // logs on through the log-on dialog, as he does each morning: what a
    // company changed under the program meets at its log-on.
    void logOnAgain();
    // The same where the company asks for the work date at the log-on (its
    // option set so) and the clerk types the day he works on.
    void logOnAgain(const QDate& workDate);

    // --- rights ---
    // The clerk's rights on one command (each of the four; true grants it).
    void setRights(unsigned command, bool make, bool insert, bool edit, bool remove);

    // --- the clerk's hands ---
    // Chooses the menu item of a command; the view of the active window then.
    QWidget* open(quint32 command);
    template <class V> V* open(quint32 command)
    {
        QWidget* w = open(command);
        auto* v = qobject_cast<V*>(w);
        EXPECT_NE(v, nullptr) << "command " << command << " opened "
                              << (w ? w->metaObject()->className() : "nothing");
        return v;
    }
    QWidget* activeView() const;
    // The window of a form brought to the front, as the clerk clicks it; the
    // test fails where the form's window is gone.
    void activate(QWidget* view);
    int windowCount() const;
    // Closes every window but keep without keeping anything of theirs, and
    // clears the gateway's answers.
    void closeWindows(QMdiSubWindow* keep = nullptr);
    // The record bar's item of a command: whether it can be pressed, and a press.
    bool enabled(ZQRecCmd cmd) const;
    // The items of the bar that can be pressed, in the bar's order, as letters:
    // N new, S save, D delete, F find, P previous, X next, R print, C close.
    std::string barState() const;
    void bar(ZQRecCmd cmd);
    // The document on the active form cancelled (Ctrl+F5, "YES" typed as the
    // reason and its question answered) or deleted from the record bar with
    // every question answered Yes.
    void removeOnScreen(bool cancel);
    // A key pressed where the focus is (the active form when nothing in it has the focus).
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Keys typed where the focus is, one by one.
    void typeKeys(const QString& text);
    // Puts the focus on a form's or dialog's control by its id, selects what it holds,
    // types the text and, with leave, presses Tab to leave it.
    void typeInto(ZQControlHost* form, int id, const QString& text, bool leave = true);
    // A bill from a supplier charging VAT is keyed with the supplier's tax
    // invoice: a fresh number of the test typed into the form's tax-invoice
    // field (1026), where the form has one. The number typed.
    QString typeSupplierTaxInvoice(ZQControlHost* form);
    // Types into a grid cell and presses Enter.
    void typeCell(CBInputListWnd* grid, int col, int row, const QString& text);
    // The open lines of one order closed on the order cancellation form of
    // the command (sales or purchase orders): the form's list (F5) filled,
    // the order's line ticked with the space bar, saved as table through the
    // bar and closed (where a line number is given, only that line's rest).
    // The orders listed are those of the work date's period, or from the day
    // given where one is. The test fails where the order is not listed.
    void cancelOrderRest(quint32 command, const QString& table, const QString& order, int lineNumber = -1, const QDate& from = QDate());
    // Clicks a form's control by its id (a button, a check box) with the mouse.
    void click(CBaseFormView* form, int id);
    // An entry of a list field picked with the mouse: a click on the field
    // opens its list, a click on the entry (counted as the open list shows
    // them, from its end when below 0) chooses it and closes the list. The
    // code of the entry clicked comes back in clicked.
    void pickByMouse(CBMergeEdit* field, int entry, QString* clicked = nullptr);
    // A count sheet's lines filled from the stock of one item in one
    // warehouse: both ends of the two ranges typed, then its fill button.
    void fillCountSheet(CICFrmStockInspect* sheet, const QString& wh, const QString& item);
    // The document on screen printed through the bar to a PDF on the
    // company's own form (its file name and text); the first page's text, for comparing.
    QString printOnOwnForm(const char* file, const QString& text);
    // The next pop-up menu (CBComboPopup) answered with its entry chosen.
    void answerPopup(int entry);
    // The next dialog answered as it stands with a click on its button of the id (its OK).
    void answerByButton(int id);
    // A click on a grid row's header: the row's command (its details).
    void rowCommand(CBInputListWnd* grid, int row);
    // A right click on a form where no control stands (with the modifiers held).
    void rightClick(QWidget* form, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // The dialogs the scripted gateway opened since its log was cleared, by class.
    QStringList modalsShown() const;
    // Lets queued work (deferred deletes, queued calls) run.
    static void settle();
    // The active form's find list (Ctrl+F) answered with the row that shows
    // the text in any of its columns.
    void findRow(const QString& text);
    // A stored document found and cancelled, after the clerk's YES, with the
    // window commands' Cancel, or where the form takes it on a key, Ctrl+F5;
    // its windows closed.
    void cancelThroughCommands(quint32 command, const QString& table, const QString& no);
    // The active form's find list (Ctrl+F) worked through its pages: the
    // clerk goes to the end of what is shown `scrolls` times (the rows shown
    // at the start and after each go to `listed`), then takes the last row
    // for which `take` holds with Enter.
    void findOnScrolled(int scrolls, const std::function<bool(const QStringList& cells)>& take, QList<int>& listed);
    // The next print dialog of a document (the bill-form choice, ticked by
    // choose where given, or the choice of a form with its serial and
    // warehouse options) sends the run to the PDF file.
    void answerPrintToPdf(const QString& pdf, const std::function<void(CSelectBillFormDlg&)>& choose = {});
    // A company given the shipped sample (its masters and options) in
    // PrepareCompany; the log-on takes today as the work date.
    void importSample(CQDataSource& db);
    // The number of a new document in a form's number field: the one shown,
    // or, where the document type has groups and none is chosen yet (or
    // another than the one named), the one the number's button draws for the
    // group picked (the first when none is named).
    // The groups the button offered go into offered, where given.
    QString drawNumber(CBaseFormView* form, int id, const QString& group = QString(), QStringList* offered = nullptr);
    // Prints the active document through the record bar to a PDF, its form
    // alone where the print dialog offers the voucher slip too (or, with
    // certificate, its withholding-tax certificate alone), and gives the text
    // read back from it, made comparable as ZQThaiComparable does.
    QString printedText(const QString& name, bool certificate = false);
    // The document found from its form's menu (command), printed as
    // printedText prints it, the form closed again without saving.
    QString printedDocument(quint32 command, const QString& no, const QString& name, bool certificate = false);
    // The first saved payment (the sample documents' ZQPayment) given a
    // withholding-tax line: 3 % of a carriage of 1,000.00, 30.00 withheld,
    // paid 12/03/2569, book WT-07, group 53; its number.
    QString withholdingPayment();
    // The next tax-line dialog (F3) answered with one tax invoice: its number,
    // dated today, the amount before tax (its VAT at the line's rate), and OK.
    void answerTaxInvoice(const QString& taxNo, const QString& base);
    // The next money dialog of a receipt or a payment answered with cash of
    // the amount typed, and OK.
    void answerCash(const QString& amount);
    // The next serial-number dialog answered with the numbers typed, each
    // in its row, and OK.
    void answerSerials(const QStringList& numbers);
    // The new-sheet dialog of a statement sheet answered with an empty sheet.
    void answerEmptySheet();
    // The input-tax adjustment opened from the menu and worked as the
    // accountant works it: Process lists the input-tax records, the tax
    // invoices named get the filing date given (the return they are claimed
    // in), Update writes them back. The records listed, "tax no|VAT" each, sorted.
    QStringList claimInputTax(const QHash<QString, QDate>& filingDates);
    // Every line of one return (PND 53 for companies, PND 3 for persons)
    // listed on the withholding print view, all ticked and printed to a PDF
    // on the form file named; the text read back, made comparable.
    QString printedFromWithholdingView(bool companies, const QString& formFile, const QString& name);
    // The office the company's tax papers are issued from: the branch typed
    // on the general page of the company settings and kept with Ctrl+S.
    void typeCompanyBranch(const QString& branch);
    // The ledger's batch questions answered by the manager: the batch a
    // posting goes in, and the close code and batch of period's close
    // ("CP<period>", "PC<period>").
    void answerPostBatch(const QString& batch);
    // (code: the close's own code, where a later year closes a period of the same number.)
    void answerCloseBatch(int period, const QString& code = QString());

    // --- the database ---
    QString scalar(const QString& sql, const QVariantList& params = {});
    double number(const QString& sql, const QVariantList& params = {}) { return scalar(sql, params).toDouble(); }
    long count(const QString& table, const QString& where = QString(), const QVariantList& params = {});
    void exec(const QString& sql, const QVariantList& params = {});
    // The database refuses a statement (INSERT, UPDATE or DELETE) on a table
    // for the rows of a condition (NEW.column, OLD.column), on either engine,
    // until the refusal of that name is dropped.
    void refuseWrites(const QString& name, const QString& statement, const QString& table, const QString& condition);
    void dropRefusal(const QString& name, const QString& table);
    // A document's voucher: each account with what the voucher moves on it,
    // debit less credit at two decimals ("1130 8132.00", "4100 -7600.00"),
    // in account order; accounts it leaves even are left out.
    QStringList voucher(const QString& docNo);
    // Stock kept perpetually: what the vouchers put on the stock account
    // equals what the stock holds, less the opening stock where no opening
    // voucher brings it onto the account (ZQCheckStockAccount). The stock is
    // costed first.
    void expectStockAccountHoldsTheStock(const std::string& when, const char* account = "1150");
    // The ledger's rules and every balance the engines keep equal to their
    // rebuild; and where the company keeps its stock perpetually with formats
    // that post the stock account, that account holds the stock's value
    // (expectStockAccountHoldsTheStock).
    void expectBooksSound(const std::string& when);
    // The customers' (or suppliers') balances of every period rebuilt from
    // the menu's recalculation (Start pressed, the dialog closed); what its
    // status line said.
    QString recalculateDebts(bool payables);
    // Where the company keeps its stock perpetually with formats that post
    // the stock account (and the test has not left it unchecked), that
    // account holds the stock's value.
    void expectStockAccountSound(const std::string& when);
    // The stock account is left out of expectBooksSound for this test, for
    // the reason given (shown where the test fails otherwise).
    void leaveStockAccountUnchecked(const char* why) { m_stockAccountUnchecked = why; }
    // What the scripted gateway showed, for failure messages.
    std::string told() const;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<ZQScriptedUi> m_ui;
    std::unique_ptr<CMainApp> m_app;
    QString m_clerk, m_pgDatabase;
    const char* m_stockAccountUnchecked = nullptr;
};
