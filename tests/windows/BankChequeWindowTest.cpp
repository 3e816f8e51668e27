// The bank, cash, cheque and card forms as a cashier works them: each opened
// from the main window's menu, a document typed key by key, saved through the
// record bar and through the key, found again in the find list, printed to a
// PDF, changed and closed with the question answered, cancelled or deleted as
// the form allows; then the rows stored and every book against its rebuild.

#include "BankChequeWindows.h"

namespace ZQBankTest {

namespace {

// --- the bank and cash movements ------------------------------------------------------------

struct MovementCase {
    const char* name;
    quint32 command;
    const char* table;
    const char* account; // the document's own account (none for a transfer)
    int sign;            // +1 money into the first book, -1 out of it
};
const MovementCase kMovements[] = {
    {"cash deposit", 33285, "ZQCashBankIn", "1110", +1},  {"cash withdrawal", 33286, "ZQCashBankOut", "1110", -1},
    {"bank charges", 33287, "ZQBankExpense", "5210", -1}, {"bank income", 33288, "ZQBankIncome", "4210", +1},
    {"bank transfer", 33289, "ZQBankTransfer", nullptr, -1},
};

} // namespace

class BankMovementWindows : public BankChequeWindows {
protected:
    // The least a movement needs: its book (a transfer: both), its account, the amount and the journal book.
    void keyIn(M* f, const MovementCase& c, const QString& amount)
    {
        if (c.account) {
            typeInto(f, M::IDC_BOOK, QStringLiteral("A-100"));
            typeInto(f, M::IDC_ACCOUNT, QString::fromLatin1(c.account));
        } else {
            typeInto(f, M::IDC_FROM_BOOK, QStringLiteral("A-100"));
            typeInto(f, M::IDC_TO_BOOK, QStringLiteral("B-200"));
        }
        typeInto(f, f->AmountId(), amount);
        choose(f, f->GLBookId(), QStringLiteral("CB"));
    }
    double stored(const MovementCase& c, const QString& no)
    {
        return number(QStringLiteral("SELECT Amount FROM %1 WHERE DocNo = ?").arg(QLatin1String(c.table)), {no});
    }
    double book(const char* no) { return number(QStringLiteral("SELECT Balance FROM ZQBankBook WHERE BookNo = ?"), {QString::fromLatin1(no)}); }
};

TEST_P(BankMovementWindows, EachMovementIsKeptFoundChangedPrintedCancelledAndDeletedThroughTheWindow)
{
    for (const MovementCase& c : kMovements) {
        SCOPED_TRACE(c.name);
        // What the books hold before the movement (A-100 the cheque cleared into it).
        const double a100 = book("A-100"), b200 = book("B-200");
        M* f = open<M>(c.command);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(barState(), "NSFPXC") << "a new document: nothing to delete or print";
        const QString first = f->GetDlgItemText(f->NumberId()).trimmed();
        EXPECT_FALSE(first.isEmpty()) << "a new document proposes its number";

        // Typed and saved through the bar; the next number is proposed at once.
        keyIn(f, c, QStringLiteral("1250.50"));
        bar(ZQRecCmd::Save);
        ASSERT_EQ(stored(c, first), 1250.50) << told();
        EXPECT_EQ(book("A-100"), a100 + c.sign * 1250.50);
        EXPECT_EQ(book("B-200"), b200 + (c.account ? 0.0 : 1250.50));
        const QString second = f->GetDlgItemText(f->NumberId()).trimmed();
        EXPECT_FALSE(second.isEmpty());
        EXPECT_NE(second, first);

        // And once through the key.
        keyIn(f, c, QStringLiteral("100"));
        key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(stored(c, second), 100.0) << told();

        // Found again, printed.
        find(first);
        ASSERT_EQ(f->GetDlgItemText(f->NumberId()).trimmed(), first) << told();
        EXPECT_EQ(barState(), "NSDFPXRC");
        // Page Down and Page Up step through the documents from the fields.
        key(Qt::Key_PageDown);
        EXPECT_EQ(f->GetDlgItemText(f->NumberId()).trimmed(), second);
        key(Qt::Key_PageUp);
        ASSERT_EQ(f->GetDlgItemText(f->NumberId()).trimmed(), first);
        // The keys menu (command 519): its one entry opens the voucher lines.
        QStringList entries;
        QString opened;
        ui().AnswerModal([&entries](QDialog* d) {
            auto* popup = qobject_cast<CBComboPopup*>(d);
            if (!popup)
                return int(IDCANCEL);
            for (int i = 0; i < popup->GetCount(); ++i)
                entries << popup->list()->topLevelItem(i)->text(0);
            popup->Choose(0);
            return int(IDOK);
        });
        ui().AnswerModal([&opened](QDialog* d) {
            opened = QString::fromLatin1(d->metaObject()->className());
            return int(IDCANCEL);
        });
        frame()->OnCommand(M::CMD_KEYS_MENU);
        settle();
        EXPECT_EQ(entries, QStringList{ZQRes(QStringLiteral("F2GL"))});
        EXPECT_EQ(opened, "CLIBDlgAccount");
        EXPECT_TRUE(printed(pdf(c.name))) << told();

        // Changed and closed: Yes keeps the change.
        typeInto(f, f->AmountId(), QStringLiteral("1000"));
        ui().Answer(IDYES);
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0);
        EXPECT_EQ(ui().Messages().value(0), ZQRes(QStringLiteral("SAVE_CHANGES_QUESTION")));
        EXPECT_EQ(stored(c, first), 1000.0) << told();
        EXPECT_EQ(book("A-100"), a100 + c.sign * 1100.0);

        // Changed again and closed: No drops it.
        f = open<M>(c.command);
        find(first);
        typeInto(f, f->AmountId(), QStringLiteral("5"));
        ui().Answer(IDNO);
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0);
        EXPECT_EQ(stored(c, first), 1000.0);

        // The second removed with Ctrl+D, the first cancelled with Ctrl+F5.
        f = open<M>(c.command);
        find(second);
        ui().Answer(IDYES);
        key(Qt::Key_D, Qt::ControlModifier);
        EXPECT_EQ(count(QString::fromLatin1(c.table), QStringLiteral("DocNo = ?"), {second}), 0) << told();
        find(first);
        ui().AnswerText(QStringLiteral("YES"));
        key(Qt::Key_F5, Qt::ControlModifier);
        EXPECT_EQ(number(QStringLiteral("SELECT IsCancel FROM %1 WHERE DocNo = ?").arg(QLatin1String(c.table)), {first}), 1.0)
            << told();
        EXPECT_EQ(book("A-100"), a100);
        EXPECT_EQ(book("B-200"), b200);
        find(first);
        EXPECT_EQ(barState(), "NFPXRC") << "a cancelled document is neither saved nor deleted";
        bar(ZQRecCmd::Close);
        ui().Clear();
        expectBooksSound(c.name);
    }
}

// What the bank books' list showed: the names, the columns' widths, what the
// names need, the room, the sideways scroll, where the list stood.
struct BookListSeen {
    QStringList names;
    QList<int> widths;
    int need = 0, room = 0, scroll = -1;
    QRect at, screen;
};

// The next bank books' list answered with Enter on the book's row, what it
// showed kept in seen.
void answerBookList(ZQScriptedUi& ui, BookListSeen& seen, const QString& book)
{
    ui.AnswerModal([&seen, book](QDialog* d) {
        auto* list = qobject_cast<CExQListDlg*>(d);
        if (!list)
            return int(IDCANCEL);
        list->show();
        QApplication::processEvents();
        QTableWidget* t = list->Table();
        for (int r = 0; r < t->rowCount(); ++r) {
            seen.names << t->item(r, 1)->text();
            if (t->item(r, 0)->text() == book)
                t->setCurrentCell(r, 0);
        }
        // What the names need, as the list measures a column fitted to what it shows.
        seen.need = static_cast<QAbstractItemView*>(t)->sizeHintForColumn(1);
        for (int c = 0; c < t->columnCount(); ++c)
            seen.widths << t->columnWidth(c);
        seen.room = t->viewport()->width();
        seen.scroll = t->horizontalScrollBar()->maximum();
        seen.at = list->frameGeometry();
        seen.screen = list->screen()->availableGeometry();
        QTest::keyClick(t, Qt::Key_Return);
        return list->result() == QDialog::Accepted ? int(IDOK) : int(IDCANCEL);
    });
}

// The list showed every name whole in the room it had, within the screen.
void expectNamesWhole(const BookListSeen& seen, const QString& longName)
{
    EXPECT_TRUE(seen.names.contains(longName)) << seen.names.join(QStringLiteral(", ")).toStdString();
    ASSERT_EQ(seen.widths.size(), 4);
    EXPECT_GE(seen.widths[1], seen.need) << "the name's column cuts the longest name";
    EXPECT_NEAR(std::accumulate(seen.widths.begin(), seen.widths.end(), 0), seen.room, 20) << "the name does not take the room left";
    EXPECT_EQ(seen.scroll, 0) << "the list scrolls sideways";
    EXPECT_TRUE(seen.screen.contains(seen.at)) << "the list runs off the screen";
}

// The bank books' list of a movement's book field shows a long account name
// whole: the name takes what the list's width leaves beside the number, the
// bank and the balance, the list opens wider where a name needs it, within
// the screen and without scrolling sideways, and the book is picked with
// Enter on its row.
TEST_P(BankMovementWindows, ALongAccountNameReadsWholeInTheBooksList)
{
    const QString longName = QStringLiteral("บัญชีเงินฝากออมทรัพย์ ธนาคารกรุงไทย สาขาถนนสุขุมวิท 21 (อโศก) เพื่อรับชำระค่าสินค้า");
    exec(QStringLiteral("INSERT INTO ZQBankBook (BookNo, Name, BankCode, BranchCode, AccountCode, Balance)"
                        " VALUES ('C-300', ?, 'KB', 'SL', '1122', 0)"),
         {longName});
    M* f = open<M>(kMovements[0].command);
    ASSERT_NE(f, nullptr);
    auto* field = f->GetDlgItemT<CBMergeEdit>(M::IDC_BOOK);
    ASSERT_TRUE(field && field->button());
    BookListSeen seen;
    answerBookList(ui(), seen, QStringLiteral("C-300"));
    QTest::mouseClick(field->button(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    expectNamesWhole(seen, longName);
    EXPECT_EQ(f->GetDlgItemText(M::IDC_BOOK).trimmed(), QStringLiteral("C-300")) << told();
}

// The same list from a supplier card's bank page, its book column's pick
// button clicked: the long name reads whole and the book picked fills the row.
TEST_P(BankMovementWindows, ALongAccountNameReadsWholeInTheSupplierCardsBankList)
{
    const QString longName = QStringLiteral("บัญชีเงินฝากออมทรัพย์ ธนาคารกรุงไทย สาขาถนนสุขุมวิท 21 (อโศก) เพื่อรับชำระค่าสินค้า");
    exec(QStringLiteral("INSERT INTO ZQBankBook (BookNo, Name, BankCode, BranchCode, AccountCode, Balance)"
                        " VALUES ('C-300', ?, 'KB', 'SL', '1122', 0)"),
         {longName});
    auto* card = open<CAPFrmApMasterView>(CAPFrmApMasterView::kCommand);
    ASSERT_NE(card, nullptr);
    CBInputListWnd* grid = card->BankPage()->Grid();
    BookListSeen seen;
    answerBookList(ui(), seen, QStringLiteral("C-300"));
    // The bank page's tab, then F4 on the book cell of the first row.
    auto* tabs = card->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    tabs->setCurrentIndex(tabs->indexOf(card->BankPage()));
    settle();
    grid->setFocus();
    grid->Select(CAPPageMasterBank::COL_BOOKNO, 0);
    QTest::keyClick(grid, Qt::Key_F4);
    settle();
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    expectNamesWhole(seen, longName);
    EXPECT_EQ(grid->GetData(CAPPageMasterBank::COL_BOOKNO, 0), QStringLiteral("C-300"));
}

TEST_P(BankMovementWindows, TheBarFollowsTheCashiersRights)
{
    const MovementCase& c = kMovements[0];
    // May look, not write.
    setRights(c.command, true, false, false, false);
    M* f = open<M>(c.command);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(barState(), "FPXC");
    // A key of a greyed command does nothing.
    keyIn(f, c, QStringLiteral("10"));
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(count(QString::fromLatin1(c.table)), 0);
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0) << "nothing the cashier may save is asked about";

    // May add, not change or remove.
    setRights(c.command, true, true, false, false);
    f = open<M>(c.command);
    const QString no = f->GetDlgItemText(f->NumberId()).trimmed();
    keyIn(f, c, QStringLiteral("10"));
    bar(ZQRecCmd::Save);
    EXPECT_EQ(count(QString::fromLatin1(c.table)), 1) << told();
    find(no);
    EXPECT_EQ(barState(), "NFPXRC");
}

// The gateway of the test but for the save dialog: the program's own file
// dialog is shown, and each time it opens the next of the cashier's hands
// works it (reads it, types, presses Enter or Escape).
class OwnSaveDialog : public ZQUiGateway {
public:
    using Hand = std::function<void(QFileDialog&)>;
    explicit OwnSaveDialog(ZQScriptedUi& scripted) : m_scripted(scripted), m_driven("QFileDialog") { ZQSetUi(this); }
    ~OwnSaveDialog() override { ZQSetUi(&m_scripted); }
    void Then(Hand hand) { m_hands.push_back(std::move(hand)); }
    bool AllHandsUsed() const { return m_hands.empty(); }

    int MessageBox(QWidget* p, const QString& t, const QString& c, int type) override { return m_scripted.MessageBox(p, t, c, type); }
    bool GetText(QWidget* p, const QString& c, const QString& l, QString& t, bool pw) override { return m_scripted.GetText(p, c, l, t, pw); }
    QString GetOpenFileName(QWidget* p, const QString& c, const QString& d, const QString& f) override
    {
        return m_scripted.GetOpenFileName(p, c, d, f);
    }
    QString GetExistingDirectory(QWidget* p, const QString& c, const QString& d) override { return m_scripted.GetExistingDirectory(p, c, d); }
    int DoModal(QDialog* d) override { return m_scripted.DoModal(d); }
    QString GetSaveFileName(QWidget* p, const QString& c, const QString& d, const QString& f) override
    {
        QTimer watch;
        watch.setInterval(20);
        QObject::connect(&watch, &QTimer::timeout, [this, &watch] {
            auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dlg || !dlg->isVisible())
                return;
            if (m_hands.empty()) {
                ADD_FAILURE() << "the save dialog opened once more than the test expected";
                dlg->reject();
                return;
            }
            Hand hand = std::move(m_hands.front());
            m_hands.pop_front();
            hand(*dlg);
        });
        watch.start();
        return ZQWidgetUi().GetSaveFileName(p, c, d, f);
    }

private:
    ZQScriptedUi& m_scripted;
    ZQDrivenModal m_driven;
    std::deque<Hand> m_hands;
};

// The PDF of a document is asked for in the program's own file dialog, in
// the cashier's language (Thai, then English), opening in his documents
// folder (never the program's working folder) with the document's number
// proposed as the file's name; the next one opens where he saved the last,
// and a file of the same name is replaced only when he says so.
TEST_P(BankMovementWindows, ThePdfIsAskedForInTheClerksLanguageWhereHeKeepsThemNamedAfterTheDocument)
{
    const MovementCase& c = kMovements[0];
    // The deposit may be printed as often as the cashier likes.
    exec(QStringLiteral("UPDATE ZQSysTRFormat SET PrintLimit = 0 WHERE TransKey = 'CashDepositConfig'"));
    M* f = open<M>(c.command);
    ASSERT_NE(f, nullptr);
    const QString no = f->GetDlgItemText(f->NumberId()).trimmed();
    keyIn(f, c, QStringLiteral("750"));
    bar(ZQRecCmd::Save);
    ASSERT_EQ(stored(c, no), 750.0) << told();
    find(no);
    ASSERT_EQ(f->GetDlgItemText(f->NumberId()).trimmed(), no);

    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString firstFolder = QFileInfo(documents).isDir() ? documents : QDir::homePath();
    const QString kept = QDir(tempDir()).filePath(QStringLiteral("pdf"));
    ASSERT_TRUE(QDir().mkpath(kept));
    const QString file = no + QStringLiteral(".pdf");
    const auto press = [](QFileDialog& dlg, Qt::Key key) {
        auto* name = dlg.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        QTest::keyClick(name, key);
    };
    // What the dialog reads, in the language of the moment.
    const auto expectSpoken = [&](QFileDialog& dlg) {
        EXPECT_EQ(dlg.windowTitle(), ZQRes(QStringLiteral("PRINT_SAVE_PDF")));
        for (const auto& [label, key] : {std::pair{"lookInLabel", "FILEDLG_LOOK_IN"}, std::pair{"fileNameLabel", "FILEDLG_FILE_NAME"},
                                         std::pair{"fileTypeLabel", "FILEDLG_FILE_TYPE"}}) {
            auto* l = dlg.findChild<QLabel*>(QString::fromLatin1(label));
            ASSERT_NE(l, nullptr) << label;
            EXPECT_EQ(l->text(), ZQRes(QString::fromLatin1(key))) << label;
        }
        auto* buttons = dlg.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        ASSERT_NE(buttons, nullptr);
        ASSERT_NE(buttons->button(QDialogButtonBox::Save), nullptr);
        EXPECT_EQ(buttons->button(QDialogButtonBox::Save)->text(), ZQRes(QStringLiteral("FILEDLG_SAVE")));
        EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), ZQRes(QStringLiteral("MSGBOX_CANCEL")));
        auto* back = dlg.findChild<QToolButton*>(QStringLiteral("backButton"));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->toolTip(), ZQRes(QStringLiteral("FILEDLG_BACK")));
    };
    const auto proposed = [](QFileDialog& dlg) {
        auto* name = dlg.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        return name ? name->text() : QString();
    };
    const auto printToOwnDialog = [&] {
        ui().AnswerModal([](QDialog* d) {
            auto* dlg = qobject_cast<CSelectBillFormDlg*>(d);
            if (!dlg)
                return int(IDCANCEL);
            ZQChooseDocumentFormOnly(*dlg);
            dlg->OnPdf();
            return dlg->Result();
        });
        bar(ZQRecCmd::Print);
    };

    {
        SCOPED_TRACE("the first PDF, in Thai");
        frame()->MenuAction(57920)->trigger();
        settle();
        OwnSaveDialog gateway(ui());
        gateway.Then([&](QFileDialog& dlg) {
            expectSpoken(dlg);
            EXPECT_EQ(ZQRes(QStringLiteral("FILEDLG_SAVE")), ZQTexts::Instance().Get(QStringLiteral("FILEDLG_SAVE"), ZQTexts::Thai));
            EXPECT_EQ(QDir(dlg.directory()).absolutePath(), QDir(firstFolder).absolutePath());
            EXPECT_NE(QDir(dlg.directory()).absolutePath(), QDir::currentPath()) << "opened in the program's working folder";
            EXPECT_EQ(proposed(dlg), file);
            // The cashier keeps his PDFs in a folder of his own: he types it before the name.
            auto* name = dlg.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(QDir(kept).filePath(file));
            QTest::keyClick(name, Qt::Key_Return);
        });
        printToOwnDialog();
        EXPECT_TRUE(gateway.AllHandsUsed()) << told();
        EXPECT_GT(QFileInfo(QDir(kept).filePath(file)).size(), 0) << told();
    }
    {
        SCOPED_TRACE("again, in English: the folder kept, the file asked about");
        frame()->MenuAction(57921)->trigger();
        settle();
        QFile::resize(QDir(kept).filePath(file), 0);
        OwnSaveDialog gateway(ui());
        gateway.Then([&](QFileDialog& dlg) {
            expectSpoken(dlg);
            EXPECT_EQ(ZQRes(QStringLiteral("FILEDLG_SAVE")), ZQTexts::Instance().Get(QStringLiteral("FILEDLG_SAVE"), ZQTexts::English));
            EXPECT_EQ(QDir(dlg.directory()).absolutePath(), QDir(kept).absolutePath());
            EXPECT_EQ(proposed(dlg), file);
            press(dlg, Qt::Key_Return);
        });
        // Not replaced: the dialog again, and the cashier gives up.
        ui().Answer(IDNO);
        gateway.Then([&](QFileDialog& dlg) { press(dlg, Qt::Key_Escape); });
        printToOwnDialog();
        EXPECT_TRUE(gateway.AllHandsUsed()) << told();
        EXPECT_EQ(ui().Messages().value(0), ZQRes(QStringLiteral("FILEDLG_REPLACE_ASK")).arg(file));
        EXPECT_EQ(QFileInfo(QDir(kept).filePath(file)).size(), 0) << "replaced though the cashier said no";
        // Replaced when he says so.
        ui().Clear();
        gateway.Then([&](QFileDialog& dlg) { press(dlg, Qt::Key_Return); });
        ui().Answer(IDYES);
        printToOwnDialog();
        EXPECT_TRUE(gateway.AllHandsUsed()) << told();
        EXPECT_GT(QFileInfo(QDir(kept).filePath(file)).size(), 0) << told();
    }
}

// --- the cheque and card status documents ---------------------------------------------------

class ChequeStatusWindows : public BankChequeWindows {
protected:
    int registerStatus(const StatusCase& c)
    {
        return scalar(QStringLiteral("SELECT Status FROM %1 WHERE %2 = ?")
                          .arg(ZQChqRegisterTable(c.reg),
                               c.reg == ZQChqRegister::Card ? QStringLiteral("CreditCardNo") : QStringLiteral("ChqNumber")),
                      {QString::fromLatin1(c.cheque)})
            .toInt();
    }
};

TEST_P(ChequeStatusWindows, EachStatusDocumentMovesItsChequeAndGivesItBackThroughTheWindow)
{
    for (const StatusCase& c : kStatusCases) {
        SCOPED_TRACE(c.name);
        S* f = open<S>(c.command);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(barState(), "NSFPXC");
        const QString no = f->GetDlgItemText(S::IDC_DOCNO).trimmed();
        EXPECT_FALSE(no.isEmpty()) << "a new document proposes its number";

        if (c.book)
            typeInto(f, S::IDC_BOOK, QStringLiteral("A-100"));
        typeCell(f->Grid(), S::ColNumber, 0, QString::fromLatin1(c.cheque));
        bar(ZQRecCmd::Save);
        ASSERT_EQ(count(QString::fromLatin1(c.table), QStringLiteral("DocNo = ?"), {no}), 1) << told();
        EXPECT_EQ(registerStatus(c), c.toStatus);
        expectBooksSound(std::string(c.name) + " saved");

        // Found again and printed; a change of the remark asked about on Close.
        find(no);
        ASSERT_EQ(f->GetDlgItemText(S::IDC_DOCNO).trimmed(), no) << told();
        EXPECT_EQ(barState(), "NSDFPXRC");
        // Page Down goes down to the lines, Page Up up to the fee total.
        key(Qt::Key_PageDown);
        EXPECT_TRUE(f->Grid()->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == f->Grid());
        EXPECT_EQ(f->Grid()->GetSelectRow(), 0);
        key(Qt::Key_PageUp);
        EXPECT_TRUE(f->GetDlgItem(S::IDC_SUM_FEE)->isAncestorOf(QApplication::focusWidget()));
        EXPECT_TRUE(printed(pdf(c.name))) << told();
        typeInto(f, S::IDC_REMARK, QStringLiteral("checked"), false);
        ui().Answer(IDYES);
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0);
        EXPECT_EQ(scalar(QStringLiteral("SELECT MyDescription FROM %1 WHERE DocNo = ?").arg(QLatin1String(c.table)), {no}),
                  "checked")
            << told();
        EXPECT_EQ(registerStatus(c), c.toStatus);

        // Deleted with Ctrl+D: the cheque shows what it showed before.
        f = open<S>(c.command);
        find(no);
        ui().Answer(IDYES);
        key(Qt::Key_D, Qt::ControlModifier);
        EXPECT_EQ(count(QString::fromLatin1(c.table), QStringLiteral("DocNo = ?"), {no}), 0) << told();
        EXPECT_EQ(registerStatus(c), c.fromStatus);
        bar(ZQRecCmd::Close);
        ui().Clear();
        expectBooksSound(std::string(c.name) + " deleted");
    }
}

TEST_P(ChequeStatusWindows, EachStatusDocumentPicksItsChequeFromTheRegistersList)
{
    for (const StatusCase& c : kStatusCases) {
        SCOPED_TRACE(c.name);
        S* f = open<S>(c.command);
        ASSERT_NE(f, nullptr);
        const QString no = f->GetDlgItemText(S::IDC_DOCNO).trimmed();
        if (c.book)
            typeInto(f, S::IDC_BOOK, QStringLiteral("A-100"));
        // F4 in the number cell opens the register's list of what the document may take.
        QStringList offered;
        AnswerPicker(ui(), {QString::fromLatin1(c.cheque)}, &offered);
        f->Grid()->setFocus();
        f->Grid()->Select(S::ColNumber, 0);
        settle();
        key(Qt::Key_F4);
        ASSERT_TRUE(offered.contains(QString::fromLatin1(c.cheque))) << offered.join(QLatin1Char(' ')).toStdString() << "\n" << told();
        EXPECT_EQ(f->Grid()->GetData(S::ColNumber, 0).trimmed(), QString::fromLatin1(c.cheque));
        bar(ZQRecCmd::Save);
        ASSERT_EQ(count(QString::fromLatin1(c.table), QStringLiteral("DocNo = ?"), {no}), 1) << told();
        EXPECT_EQ(registerStatus(c), c.toStatus);
        expectBooksSound(std::string(c.name) + " picked and saved");
        bar(ZQRecCmd::Close);
        ui().Clear();
    }
    // A deposit into another book is offered every cheque on hand, whatever book it was registered with.
    S* f = open<S>(33218);
    typeInto(f, S::IDC_BOOK, QStringLiteral("B-200"));
    // A cheque brought forward on hand, registered with book A-100, and counted on hand as the register does.
    exec(QStringLiteral("INSERT INTO ZQChqIn (DocNo, ChqNumber, BankCode, BankBranchCode, ArCode, BookNo, ReceiveDate, DueDate, Amount,"
                        " Status, SaveFrom) VALUES ('117', '117', 'KB', 'SL', 'C1', 'A-100', ?, ?, 1000, 0, 4)"),
         {day(20), day(15)});
    exec(QStringLiteral("UPDATE ZQAR SET ChqOnHand = ChqOnHand + 1000 WHERE Code = 'C1'"));
    QStringList offered;
    AnswerPicker(ui(), {}, &offered);
    f->Grid()->setFocus();
    f->Grid()->Select(S::ColNumber, 0);
    settle();
    key(Qt::Key_F4);
    EXPECT_TRUE(offered.contains(QStringLiteral("117"))) << offered.join(QLatin1Char(' ')).toStdString();
}

// --- a received cheque's whole life ---------------------------------------------------------

class ChequeLifeWindows : public ChequeStatusWindows {
protected:
    int status(const char* cheque = "777")
    {
        return scalar(QStringLiteral("SELECT Status FROM ZQChqIn WHERE ChqNumber = ?"), {QString::fromLatin1(cheque)}).toInt();
    }
    double bank() { return number(QStringLiteral("SELECT Balance FROM ZQBankBook WHERE BookNo = 'A-100'")); }
    // The customer's cheques on hand and returned, against their recount from the register.
    void expectCustomerSound(const std::string& when, const char* cheque = "777")
    {
        expectCountersRecounted(when);
        expectBooksSound(when);
        // The cheque's own recalculation finds nothing to change.
        const QString rows = QStringLiteral("SELECT ChqNumber, Status, COALESCE(StatusDocNo, ''), COALESCE(StatusDate, ''),"
                                            " COALESCE(BookNo, '') FROM ZQChqIn WHERE ChqNumber = '%1'")
                                 .arg(QLatin1String(cheque));
        const QString before = rowsText(rows);
        QString finished;
        ui().AnswerModal([&finished, cheque](QDialog* d) {
            auto* tool = qobject_cast<CMyDlgRecalcCheque*>(d);
            if (!tool)
                return int(IDCANCEL);
            tool->GetDlgItemT<QRadioButton>(CMyDlgRecalcCheque::IDC_CHQ_IN)->click();
            // The clerk's cheque alone.
            tool->GetDlgItemT<CBMergeEdit>(CMyDlgRecalcCheque::IDC_FROM_CHQ)->SetData(QString::fromLatin1(cheque));
            tool->GetDlgItemT<QPushButton>(CMyDlgRecalcCheque::IDC_START)->click();
            finished = tool->GetDlgItemText(CMyDlgRecalcCheque::IDC_STATUS);
            return int(IDCANCEL);
        });
        open(32995);
        EXPECT_EQ(finished, "Process Cheque Finish!!!") << when << "\n" << told();
        EXPECT_EQ(rowsText(rows), before) << when << ": the cheques against their recalculation";
    }
    // The customer's cheques on hand and returned as kept, and as the register recounts them.
    void expectCountersRecounted(const std::string& when)
    {
        const QStringList kept =
            scalar(QStringLiteral("SELECT COALESCE(ChqOnHand, 0) || '|' || COALESCE(ChqReturn, 0) FROM ZQAR WHERE Code = 'C1'"))
                .split(QLatin1Char('|'));
        const QStringList rule = recount().split(QLatin1Char('|'));
        ASSERT_EQ(kept.size(), 2) << when;
        ASSERT_EQ(rule.size(), 2) << when;
        EXPECT_DOUBLE_EQ(kept[0].toDouble(), rule[0].toDouble()) << when << ": cheques on hand";
        EXPECT_DOUBLE_EQ(kept[1].toDouble(), rule[1].toDouble()) << when << ": returned cheques";
    }
    QString recount()
    {
        return scalar(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN Status IN (0, 1) THEN Amount ELSE 0 END), 0) || '|' ||"
                                     " COALESCE(SUM(CASE WHEN Status = 3 THEN Amount ELSE 0 END), 0) FROM ZQChqIn WHERE ArCode = 'C1'"));
    }
    QString rowsText(const QString& sql)
    {
        QStringList out;
        CQRowset rs(db());
        if (rs.Open(sql))
            for (; !rs.IsEOF(); rs.FetchRow()) {
                QStringList cells;
                for (int i = 1; i < rs.GetColumnCount(); ++i)
                    cells << rs.GetFieldValue(i).trimmed();
                out << cells.join(QLatin1Char('|'));
            }
        return out.join(QLatin1Char('\n'));
    }
    // A status document keyed by the cashier: its book, then the cheque's number typed.
    QString keyStatus(quint32 command, const QString& book, int cancelType = -1, const char* cheque = "777")
    {
        S* f = open<S>(command);
        EXPECT_NE(f, nullptr);
        if (!f)
            return QString();
        if (cancelType >= 0) {
            f->GotoDlgCtrl(S::IDC_CANCEL_TYPE);
            settle();
            for (int i = 0; i < cancelType; ++i)
                key(Qt::Key_Down);
            EXPECT_EQ(f->CancelType(), cancelType);
        }
        if (!book.isEmpty())
            typeInto(f, S::IDC_BOOK, book);
        typeCell(f->Grid(), S::ColNumber, 0, QString::fromLatin1(cheque));
        return f->GetDlgItemText(S::IDC_DOCNO).trimmed();
    }
    void saveAndClose()
    {
        bar(ZQRecCmd::Save);
        bar(ZQRecCmd::Close);
    }
    // The customer's card, found again: the returned cheques in their own
    // field, and the total outstanding the debt, the card slips and the
    // cheques on hand, the returned cheques not part of it.
    void expectCardFigures(const std::string& when)
    {
        SCOPED_TRACE(when);
        auto* card = open<CARFrmZqArView>(CARFrmZqArView::kCommand);
        ASSERT_NE(card, nullptr);
        ui().AnswerModal([](QDialog* d) { return ZQFormDriver::PickListRow(d, QStringLiteral("C1")); });
        key(Qt::Key_F, Qt::ControlModifier);
        using C = CARPageMasterCredit;
        const auto shown = [card](int id) { return card->CreditPage()->GetDlgItemText(id).trimmed(); };
        const auto figure = [this](const char* sql) {
            return MoneyType(number(QStringLiteral("SELECT %1 FROM ZQAR WHERE Code = 'C1'").arg(QLatin1String(sql))),
                             app().AmountPoint);
        };
        EXPECT_EQ(shown(C::IDC_CHQ_RETURN), figure("COALESCE(ChqReturn, 0)")) << told();
        EXPECT_EQ(shown(C::IDC_TOTAL), figure("COALESCE(DebtAmount, 0) + COALESCE(CreditOnHand, 0) + COALESCE(ChqOnHand, 0)"))
            << told();
        closeWindows();
    }
};

TEST_P(ChequeLifeWindows, AReceivedChequeIsDepositedClearedReturnedDepositedAgainAndCancelled)
{
    // The customer's cheques as their receipt and status documents left them.
    expectCountersRecounted("before the cheque");
    const double before = bank();
    // Received: the cheque typed into the register, counted on hand as a receipt's cheque is.
    auto* reg = open<ZQChqRegisterForm>(33215);
    ASSERT_NE(reg, nullptr);
    typeInto(reg, ZQChqRegisterForm::IDC_PARTNER, QStringLiteral("C1"));
    typeInto(reg, ZQChqRegisterForm::IDC_DUEDATE, typedDate(0));
    typeInto(reg, ZQChqRegisterForm::IDC_NUMBER, QStringLiteral("777"));
    choose(reg, ZQChqRegisterForm::IDC_BANK, QStringLiteral("KB"));
    choose(reg, ZQChqRegisterForm::IDC_BRANCH, QStringLiteral("SL"));
    typeInto(reg, ZQChqRegisterForm::IDC_AMOUNT, QStringLiteral("1000"));
    saveAndClose();
    ASSERT_EQ(status(), ZQChqIn::OnHand) << told();
    expectCustomerSound("received");

    // Deposited: picked from the list of cheques on hand; the deposit keeps no net amount.
    S* f = open<S>(33218);
    const QString deposit = f->GetDlgItemText(S::IDC_DOCNO).trimmed();
    typeInto(f, S::IDC_BOOK, QStringLiteral("A-100"));
    AnswerPicker(ui(), {QStringLiteral("777")});
    f->Grid()->setFocus();
    f->Grid()->Select(S::ColNumber, 0);
    settle();
    key(Qt::Key_F4);
    saveAndClose();
    EXPECT_EQ(status(), ZQChqIn::Deposited) << told();
    EXPECT_EQ(rowsText(QStringLiteral("SELECT SumChqAmount, NetAmount FROM ZQChqInDeposit WHERE DocNo = '%1'").arg(deposit)),
              "1000|0");
    EXPECT_DOUBLE_EQ(bank(), before);
    expectCustomerSound("deposited");

    // Cleared: the money reaches the book.
    keyStatus(33219, QStringLiteral("A-100"));
    saveAndClose();
    EXPECT_EQ(status(), ZQChqIn::Cleared) << told();
    EXPECT_DOUBLE_EQ(bank(), before + 1000);
    expectCustomerSound("cleared");

    // Returned: it leaves the book again.
    keyStatus(33489, QStringLiteral("A-100"));
    saveAndClose();
    EXPECT_EQ(status(), ZQChqIn::Returned) << told();
    EXPECT_DOUBLE_EQ(bank(), before);
    expectCustomerSound("returned");
    EXPECT_GE(number(QStringLiteral("SELECT ChqReturn FROM ZQAR WHERE Code = 'C1'")), 1000);
    expectCardFigures("returned");

    // Nor does a cancellation of cheques on hand take it: the window names its roads (deposited
    // again, or cancelled as a returned cheque).
    keyStatus(33220, QString(), 0);
    EXPECT_EQ(ui().LastMessage(), ZQRes("CHQ_RETURNED_DEPOSIT_AGAIN")) << told();
    S* refused = qobject_cast<S*>(activeView());
    ASSERT_NE(refused, nullptr);
    EXPECT_TRUE(refused->Grid()->GetData(S::ColNumber, 0).trimmed().isEmpty());
    ui().Answer(IDNO);
    bar(ZQRecCmd::Close);
    EXPECT_EQ(status(), ZQChqIn::Returned);
    ui().Clear();

    // A deposit neither offers nor takes the returned cheque: its road is the re-deposit.
    f = open<S>(33218);
    typeInto(f, S::IDC_BOOK, QStringLiteral("A-100"));
    QStringList offered;
    AnswerPicker(ui(), {}, &offered);
    f->Grid()->setFocus();
    f->Grid()->Select(S::ColNumber, 0);
    settle();
    key(Qt::Key_F4);
    EXPECT_FALSE(offered.contains(QStringLiteral("777")));
    typeCell(f->Grid(), S::ColNumber, 0, QStringLiteral("777"));
    EXPECT_EQ(ui().LastMessage(), ZQRes("CHQ_RETURNED_DEPOSIT_AGAIN"));
    EXPECT_TRUE(f->Grid()->GetData(S::ColNumber, 0).trimmed().isEmpty());
    ui().Answer(IDNO);
    bar(ZQRecCmd::Close);
    EXPECT_EQ(status(), ZQChqIn::Returned);
    ui().Clear();

    // Deposited again: back in the book, out of the returned cheques.
    keyStatus(33490, QStringLiteral("A-100"));
    saveAndClose();
    EXPECT_EQ(status(), ZQChqIn::Redeposited) << told();
    EXPECT_DOUBLE_EQ(bank(), before + 1000);
    expectCustomerSound("deposited again");

    // Cancelled as a re-deposited cheque: without its book it is neither listed nor saved.
    keyStatus(33220, QString(), 3);
    S* cancel = qobject_cast<S*>(activeView());
    ASSERT_NE(cancel, nullptr);
    bar(ZQRecCmd::Save);
    EXPECT_EQ(ui().LastMessage(), ZQRes("CANNOT_SAVE_NO_BOOKBANK"));
    EXPECT_EQ(status(), ZQChqIn::Redeposited);
    cancel->Grid()->DeleteContents();
    cancel->Grid()->Redraw();
    cancel->Grid()->setFocus();
    cancel->Grid()->Select(S::ColNumber, 0);
    settle();
    key(Qt::Key_F4);
    EXPECT_EQ(ui().LastMessage(), ZQRes("CHQ_STATUS_WARN"));
    ui().Answer(IDNO);
    bar(ZQRecCmd::Close);
    ui().Clear();
    keyStatus(33220, QStringLiteral("A-100"), 3);
    saveAndClose();
    EXPECT_EQ(status(), ZQChqIn::Cancelled) << told();
    EXPECT_DOUBLE_EQ(bank(), before) << "the cancelled cheque's money leaves the book";
    expectCustomerSound("cancelled");
}

// A cheque of a receipt that the bank returned goes on as the cheque
// documents give it: deposited again (the money back in the book, out of
// the customer's returned cheques), returned again, and, once re-deposited,
// cancelled with its book (the money leaves the book; the cheques on hand,
// which its clearing already left, do not move again). A re-deposit whose
// cheque was returned again is not deleted (the window names the cheque);
// the second return deleted, the cheque is re-deposited again, as it was.
// After every step the customer's counters agree with the register and the
// cheque's recalculation finds nothing to change. While returned the cheque
// is owed on the customer's returned cheques, not its debt; once cancelled it
// no longer pays the bill its receipt settled, which the customer owes again.
TEST_P(ChequeLifeWindows, AReceiptsChequeReturnedByTheBankIsDepositedAgainReturnedAgainAndCancelled)
{
    const char* cheque = "116";
    // The returns, re-deposits and cancellations post their vouchers: the
    // bank book's account against the returned cheques' (condition 1 what
    // reached or left the book, 2 the cheques' amount).
    exec(QStringLiteral("INSERT INTO ZQGLFormat (Code, Name, FormatGroup, GLBookCode, GLDescription, IsDefault) VALUES"
                        " ('RT01', 'Cheque returned', 17, 'CB', 'Cheque returned', 1),"
                        " ('RD01', 'Cheque deposited again', 19, 'CB', 'Cheque deposited again', 1),"
                        " ('CC01', 'Cheque cancelled', 18, 'CB', 'Cheque cancelled', 1)"));
    exec(QStringLiteral("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES"
                        " ('RT01', 1, '1130', 0, 2), ('RT01', 2, '1121', 1, 1), ('RD01', 1, '1121', 0, 1), ('RD01', 2, '1130', 1, 2),"
                        " ('CC01', 1, '1130', 0, 2), ('CC01', 2, '1121', 1, 1)"));
    const auto counters = [this] {
        return scalar(QStringLiteral("SELECT COALESCE(ChqOnHand, 0) || '|' || COALESCE(ChqReturn, 0) FROM ZQAR WHERE Code = 'C1'"));
    };
    ASSERT_EQ(status(cheque), ZQChqIn::Returned);
    const double before = bank();
    const QString onHand = counters().section(QLatin1Char('|'), 0, 0);
    const double returned = number(QStringLiteral("SELECT ChqReturn FROM ZQAR WHERE Code = 'C1'"));
    const double debt = number(QStringLiteral("SELECT COALESCE(DebtAmount, 0) FROM ZQAR WHERE Code = 'C1'"));
    const struct Step {
        const char* name;
        quint32 command;
        int cancelType;
        int status;
        double inBook, stillReturned;
        int source; // of its voucher
    } steps[] = {
        {"deposited again", 33490, -1, ZQChqIn::Redeposited, 1000, 0, 32},
        {"returned again", 33489, -1, ZQChqIn::Returned, 0, 1000, 24},
        {"deposited a second time", 33490, -1, ZQChqIn::Redeposited, 1000, 0, 32},
    };
    QStringList docs;
    for (const Step& st : steps) {
        SCOPED_TRACE(st.name);
        docs << keyStatus(st.command, QStringLiteral("A-100"), st.cancelType, cheque);
        saveAndClose();
        EXPECT_EQ(status(cheque), st.status) << told();
        EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("DocNo = ? AND Source = ?"), {docs.last(), st.source}), 1)
            << "its voucher";
        EXPECT_DOUBLE_EQ(bank(), before + st.inBook);
        EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT ChqReturn FROM ZQAR WHERE Code = 'C1'")), returned - 1000 + st.stillReturned);
        EXPECT_EQ(counters().section(QLatin1Char('|'), 0, 0), onHand) << "the cheques on hand do not move";
        expectCustomerSound(st.name, cheque);
        ui().Clear();
    }
    {
        SCOPED_TRACE("the second return deleted after the cheque was deposited again");
        // The first re-deposit is no longer what holds the cheque: its delete is refused.
        S* f = open<S>(33490);
        find(docs.at(0));
        ASSERT_EQ(f->GetDlgItemText(S::IDC_DOCNO).trimmed(), docs.at(0)) << told();
        ui().Answer(IDYES);
        key(Qt::Key_D, Qt::ControlModifier);
        EXPECT_EQ(count(QStringLiteral("ZQChqInDeposit2"), QStringLiteral("DocNo = ?"), {docs.at(0)}), 1) << told();
        EXPECT_TRUE(ui().LastMessage().contains(QLatin1String(cheque))) << told();
        bar(ZQRecCmd::Close);
        ui().Clear();
        // Nor the second return, which the second re-deposit took over.
        f = open<S>(33489);
        find(docs.at(1));
        ui().Answer(IDYES);
        key(Qt::Key_D, Qt::ControlModifier);
        EXPECT_EQ(count(QStringLiteral("ZQChqInReturn"), QStringLiteral("DocNo = ?"), {docs.at(1)}), 1) << told();
        bar(ZQRecCmd::Close);
        ui().Clear();
        // The second re-deposit deleted, the cheque is returned again; then the return deleted, re-deposited as before it.
        for (int i : {2, 1}) {
            f = open<S>(i == 2 ? 33490 : 33489);
            find(docs.at(i));
            ui().Answer(IDYES);
            key(Qt::Key_D, Qt::ControlModifier);
            EXPECT_EQ(count(QLatin1String(i == 2 ? "ZQChqInDeposit2" : "ZQChqInReturn"), QStringLiteral("DocNo = ?"), {docs.at(i)}), 0)
                << told();
            EXPECT_EQ(status(cheque), i == 2 ? ZQChqIn::Returned : ZQChqIn::Redeposited) << told();
            bar(ZQRecCmd::Close);
            ui().Clear();
            expectCustomerSound(i == 2 ? "the second re-deposit deleted" : "the second return deleted", cheque);
        }
        EXPECT_DOUBLE_EQ(bank(), before + 1000);
    }
    {
        SCOPED_TRACE("cancelled once deposited again");
        docs << keyStatus(33220, QStringLiteral("A-100"), 3, cheque);
        saveAndClose();
        EXPECT_EQ(status(cheque), ZQChqIn::Cancelled) << told();
        EXPECT_DOUBLE_EQ(bank(), before) << "the cancelled cheque's money leaves the book";
        EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT ChqReturn FROM ZQAR WHERE Code = 'C1'")), returned - 1000);
        EXPECT_EQ(counters().section(QLatin1Char('|'), 0, 0), onHand) << "the cheques on hand do not move";
        expectCustomerSound("cancelled", cheque);
    }
    // The documents kept keep their vouchers (the first re-deposit and the
    // cancellation), those deleted took theirs with them.
    for (const auto& [doc, source, kept] : {std::tuple{docs.at(0), 32, 1}, std::tuple{docs.at(1), 24, 0}, std::tuple{docs.at(2), 32, 0},
                                            std::tuple{docs.at(3), 25, 1}})
        EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("DocNo = ? AND Source = ?"), {doc, source}), kept) << doc.toStdString();
    // The receipt stays as it was, but its cancelled cheque no longer pays
    // the bill: the customer owes it again, as the cancellation's voucher
    // gives the receivable back.
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT COALESCE(DebtAmount, 0) FROM ZQAR WHERE Code = 'C1'")), debt + 1000)
        << "the cancelled cheque's bill is owed again";
}

ZQ_INSTANTIATE_DB_TEST(BankMovementWindows);
ZQ_INSTANTIATE_DB_TEST(ChequeStatusWindows);
ZQ_INSTANTIATE_DB_TEST(ChequeLifeWindows);

} // namespace ZQBankTest
