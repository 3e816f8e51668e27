// The quick journal driven as a clerk drives it: a format of accounts and a
// list of documents typed, the entry check's refusals answered, the vouchers
// saved; then the vouchers, their lines and tax lines read back and the
// ledger's rules checked.

#include "CGLFrmSuperJournal.h"
#include "CZQSMainFrame.h"
#include "LedgerFixture.h"
#include "ZQUi.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <memory>

namespace {
// One line of the journal's format, applied to each document in the list. For a document of 100
// with tax 7, {"1110", 2, 0} debits 1110 with 107 and {"4100", 0, 1} credits 4100 with 100.
struct FormatLine {
    const char* account;
    int taken; // 0 before tax, 1 tax, 2 total
    int side;  // 0 debit, 1 credit
    // When set, the voucher line carries the document's department.
    bool depart = false;
};
} // namespace

// The form multiplies a format, typed by format(), with a list of documents, typed by document():
// saving writes one voucher per document with one line per format line, plus a tax line. The book
// is chosen before the documents, because a number is checked against that book's vouchers as it
// is typed. save() returns the messages shown, which tell a refusal from a completed save.
class QuickJournalTest : public LedgerFormFixture {
protected:
    void SetUp() override
    {
        LedgerFormFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("INSERT INTO ZQGLBook (Code, Name) VALUES ('GL', 'General journal'), ('PV', 'Payments')");
        exec("INSERT INTO ZQDepartment (Code, Name) VALUES ('D1', 'Sales dept')");
        exec("UPDATE ZQPeriod SET Status = 0 WHERE PeriodNo = 1"); // January is closed
        form.reset(static_cast<CGLFrmSuperJournal*>(ZQViewFactory::Create("CGLFrmSuperJournal")));
        ASSERT_TRUE(form);
        // Vouchers are saved unposted by default: they read back with IsConfirm 0 and batch
        // GLNULL. The posting test switches this on for itself.
        form->PostOnSave = 0;
        form->InitialUpdate();
        showForm(form.get());
    }
    void TearDown() override
    {
        form.reset();
        LedgerFormFixture::TearDown();
    }
    void chooseBook(const QString& code)
    {
        auto* b = form->GetDlgItemT<QComboBox>(CGLFrmSuperJournal::IDC_BOOK);
        // A code that the box does not hold gives index -1, so no book is chosen.
        b->setCurrentIndex(b->findData(code));
    }
    void format(std::initializer_list<FormatLine> lines)
    {
        CBInputListWnd* g = form->FormatGrid();
        // Lines go below those already there, which lets a test complete a format with a second
        // call.
        int r = g->GetRecordCount();
        for (const FormatLine& l : lines) {
            TypeIntoGrid(g, CGLFrmSuperJournal::FCOL_ACCOUNT, r, QString::fromLatin1(l.account));
            g->SetData(QString::number(l.taken), CGLFrmSuperJournal::FCOL_AMOUNT, r);
            g->SetData(QString::number(l.side), form->FormatSideCol(), r);
            // A negative column means that the form has no such dimension, and the flag is then
            // left out.
            if (form->FormatDimensionCol(0) >= 0)
                g->SetData(l.depart ? "1" : "0", form->FormatDimensionCol(0), r);
            ++r;
        }
    }
    // Types a document line: number, shown date, department (may be empty), amount and tax.
    void document(int r, const QString& no, const QString& date, const QString& depart, const QString& amount,
                  const QString& tax)
    {
        // The total is not typed, since the form works it out from amount and tax. Dates use the
        // Buddhist year: 15/02/2569 is stored as 2026/02/15.
        CBInputListWnd* g = form->DocGrid();
        TypeIntoGrid(g, CGLFrmSuperJournal::DCOL_DOCNO, r, no);
        TypeIntoGrid(g, CGLFrmSuperJournal::DCOL_DATE, r, date);
        if (!depart.isEmpty())
            TypeIntoGrid(g, form->DocDimensionCol(0), r, depart);
        TypeIntoGrid(g, form->AmountCol(), r, amount);
        TypeIntoGrid(g, form->TaxCol(), r, tax);
    }
    QStringList save(bool* saved = nullptr)
    {
        ZQScriptedUi ui;
        const bool ok = form->SaveVouchers();
        if (saved)
            *saved = ok;
        return ui.Messages();
    }
    std::unique_ptr<CGLFrmSuperJournal> form;
};

TEST_P(QuickJournalTest, AmountsFollowOneAnotherAsTyped)
{
    CBInputListWnd* g = form->DocGrid();
    document(0, "QJ1", "15/02/2569", "", "100", "7");
    EXPECT_EQ(g->GetData(form->TotalCol(), 0), QStringLiteral("107.00"));
    // A typed total changes the amount and leaves the tax: 214 - 7 = 207.
    TypeIntoGrid(g, form->TotalCol(), 0, QStringLiteral("214"));
    EXPECT_EQ(g->GetData(form->AmountCol(), 0), QStringLiteral("207.00"));
    EXPECT_EQ(form->GetDlgItemText(CGLFrmSuperJournal::IDC_SUM_TOTAL), QStringLiteral("214.00"));
}

TEST_P(QuickJournalTest, UnbalancedFormatRefusedThenVouchersWrittenWithTaxLines)
{
    chooseBook("GL");
    form->SetDlgItemText(CGLFrmSuperJournal::IDC_DESCRIPTION, QStringLiteral("Cash sales"));
    // Out of balance by the tax: QJ1 would debit 107 and credit 100.
    format({{"1110", 2, 0, false}, {"4100", 0, 1, true}});
    document(0, "QJ1", "15/02/2569", "D1", "100", "7");
    document(1, "QJ2", "16/02/2569", "", "200", "14");
    EXPECT_EQ(save(), QStringList{ZQRes("MSG_CREDIT_NOTEQUAL_DEBIT")});
    EXPECT_EQ(count("ZQTrans"), 0);
    // Crediting the tax closes the difference: 107 = 100 + 7 for QJ1 and 214 = 200 + 14 for QJ2.
    format({{"2160", 1, 1, false}});
    bool saved = false;
    EXPECT_EQ(save(&saved), QStringList{ZQRes("MSG_SAVE_COMPLETE")});
    ASSERT_TRUE(saved);
    EXPECT_EQ(form->DocGrid()->GetRecordCount(), 0) << "the list is emptied for the next one";
    EXPECT_EQ(form->FormatGrid()->GetRecordCount(), 3) << "the format stays";
    EXPECT_EQ(storedRows("SELECT DocNo, BookCode, DocDate, CAST(Amount AS INTEGER), MyDescription, TransType, IsConfirm, BatchNo, "
                   "Source FROM ZQTrans ORDER BY DocNo"),
              QStringList({"QJ1|GL|2026/02/15|107|Cash sales|0|0|GLNULL|0", "QJ2|GL|2026/02/16|214|Cash sales|0|0|GLNULL|0"}));
    // A null department reads as "-". The 4100 line alone asks for the department, so D1 appears
    // there for QJ1; QJ2 has none to carry.
    EXPECT_EQ(storedRows("SELECT DocNo, LineNumber, AccountCode, COALESCE(DepartCode, '-'), CAST(Debit AS INTEGER), "
                   "CAST(Credit AS INTEGER) FROM ZQTransSub ORDER BY DocNo, LineNumber"),
              QStringList({"QJ1|0|1110|-|107|0", "QJ1|1|4100|D1|0|100", "QJ1|2|2160|-|0|7", "QJ2|0|1110|-|214|0",
                           "QJ2|1|4100|-|0|200", "QJ2|2|2160|-|0|14"}));
    // The tax type was left as the form sets it, which is the output side; the document's number
    // and date serve as those of the tax line.
    EXPECT_EQ(storedRows("SELECT DocNo, SaveFrom, TaxNo, TaxDate, BookCode, CAST(BeforeTaxAmount AS INTEGER), "
                   "CAST(TaxAmount AS INTEGER) FROM ZQOutputTax ORDER BY DocNo"),
              QStringList({"QJ1|-1|QJ1|2026/02/15|GL|100|7", "QJ2|-1|QJ2|2026/02/16|GL|200|14"}));
    EXPECT_EQ(count("ZQInputTax"), 0);
    expectLedgerSound("after the quick journal");
}

TEST_P(QuickJournalTest, PostedOnSavingOnTheInputSide)
{
    form->PostOnSave = 1;
    chooseBook("PV");
    // Index 1 sends the tax line to ZQInputTax instead of ZQOutputTax.
    form->GetDlgItemT<QComboBox>(CGLFrmSuperJournal::IDC_TAXTYPE)->setCurrentIndex(1);
    // The tax is now on the debit side: 1000 + 70 = 1070, the total credited to 1110.
    format({{"5100", 0, 0, true}, {"2160", 1, 0, false}, {"1110", 2, 1, false}});
    document(0, "PV1", "10/03/2569", "D1", "1000", "70");
    EXPECT_EQ(save(), QStringList{ZQRes("MSG_SAVE_COMPLETE")});
    EXPECT_EQ(storedRows("SELECT TaxNo, TaxDate2, CAST(TaxAmount AS INTEGER) FROM ZQInputTax"), QStringList{"PV1|2026/03/10|70"});
    EXPECT_EQ(storedRows("SELECT IsConfirm FROM ZQTrans"), QStringList{"1"});
    // Posting on saving must reach the balances too: 10 March lies in period 3, and the 5100 line
    // carries D1.
    EXPECT_EQ(count("ZQPeriodBalance", "PeriodNo = 3 AND AccountCode = '5100' AND DepartCode = 'D1'"), 1);
    expectLedgerSound("after posting on saving");
}

TEST_P(QuickJournalTest, EntryCheckRefusals)
{
    // This voucher makes the expected count 1 after each refusal, and its number serves the
    // duplicate check at the end.
    exec("INSERT INTO ZQTrans (DocNo, BookCode, DocDate, Source, IsConfirm, BatchNo) VALUES ('OLD1', 'GL', '2026/02/01', 0, 0, "
         "'GLNULL')");
    const struct {
        const char* name;
        const char* book;
        bool withFormat;
        const char* no1;
        const char* date1;
        const char* no2; // nullptr: one document
        QString shown;
    } cases[] = {
        {"no book", "", true, "Q1", "15/02/2569", nullptr, ZQRes("INSERT_BOOKNO")},
        {"no format", "GL", false, "Q1", "15/02/2569", nullptr, ZQRes("LINK_GL_FORMAT")},
        {"closed period", "GL", true, "Q1", "15/01/2569", nullptr,
         ZQRes("DOCNO") + "  Q1 " + ZQRes("DATE_CLOSE_PERIOD")},
        {"no period", "GL", true, "Q1", "15/01/2571", nullptr, ZQRes("DOCNO") + "  Q1 " + ZQRes("DATE_CLOSE_PERIOD")},
        {"number twice", "GL", true, "Q1", "15/02/2569", "Q1", ZQRes("DOCNO") + "  Q1 " + ZQRes("DUPLICATE_DOCNO")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new form for each case, so that no format, book or document typed before can hide the
        // refusal wanted.
        form.reset(static_cast<CGLFrmSuperJournal*>(ZQViewFactory::Create("CGLFrmSuperJournal")));
        form->PostOnSave = 0;
        form->InitialUpdate();
        showForm(form.get());
        chooseBook(QString::fromLatin1(c.book));
        if (c.withFormat)
            format({{"1110", 2, 0, false}, {"4100", 2, 1, false}});
        document(0, c.no1, c.date1, "", "100", "0");
        if (c.no2)
            document(1, c.no2, c.date1, "", "100", "0");
        EXPECT_EQ(save(), QStringList{c.shown});
        EXPECT_EQ(count("ZQTrans"), 1);
    }
    // Amounts that do not add up, typed in the total's place.
    CBInputListWnd* g = form->DocGrid();
    g->DeleteContents();
    document(0, "Q5", "15/02/2569", "", "100", "7");
    // Set without typing: a typed total of 100 would bring the amount down to 93, and the line
    // would add up again. As it stands, 100 + 7 is not 100.
    g->SetData(QStringLiteral("100.00"), form->TotalCol(), 0);
    EXPECT_EQ(save(), QStringList{ZQRes("DOCNO") + "  Q5 " + ZQRes("AMOUNT_NOT_VALID")});

    // A number of a stored voucher of the book is taken out as typed; in another book it is free.
    g->DeleteContents();
    {
        ZQScriptedUi ui;
        TypeIntoGrid(g, CGLFrmSuperJournal::DCOL_DOCNO, 0, QStringLiteral("OLD1"));
        EXPECT_EQ(ui.Messages(), QStringList{ZQRes("DUPLICATE_DOCNO")});
    }
    EXPECT_EQ(g->GetData(CGLFrmSuperJournal::DCOL_DOCNO, 0), QString());
    // OLD1 is stored under GL, so the same number passes once the book is PV.
    chooseBook("PV");
    {
        ZQScriptedUi ui;
        TypeIntoGrid(g, CGLFrmSuperJournal::DCOL_DOCNO, 0, QStringLiteral("OLD1"));
        EXPECT_EQ(ui.Messages(), QStringList());
    }
    EXPECT_EQ(g->GetData(CGLFrmSuperJournal::DCOL_DOCNO, 0), QStringLiteral("OLD1"));
}

TEST_P(QuickJournalTest, NextLineContinuesTheOneAbove)
{
    CBInputListWnd* g = form->DocGrid();
    const struct {
        // The number runs on with its width kept, QJ009 to QJ010. CASH has no digits to count up,
        // so a message is shown and the new line stays empty.
        const char* above;
        const char* next; // nullptr: cannot run on
    } cases[] = {{"QJ009", "QJ010"}, {"CASH", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.above);
        g->DeleteContents();
        document(0, c.above, "15/02/2569", "D1", "10", "0");
        // Row 1 is the empty line below the one just typed, and F2 fills it from there.
        g->Select(CGLFrmSuperJournal::DCOL_DOCNO, 1);
        ZQScriptedUi ui;
        QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack and the results can be read straight after.
        QApplication::sendEvent(form.get(), &f2);
        EXPECT_EQ(ui.Messages(), c.next ? QStringList() : QStringList{ZQRes("LIST_LAST_NOT_RUNNING")});
        EXPECT_EQ(g->GetData(CGLFrmSuperJournal::DCOL_DOCNO, 1), c.next ? QString::fromLatin1(c.next) : QString());
        EXPECT_EQ(g->GetData(form->DocDimensionCol(0), 1), c.next ? QStringLiteral("D1") : QString());
        // Compared in stored form, so the check does not depend on how the grid shows the date.
        if (c.next)
            EXPECT_EQ(XDateToStore(g->GetData(CGLFrmSuperJournal::DCOL_DATE, 1)), QStringLiteral("2026/02/15"));
    }
}

ZQ_INSTANTIATE_DB_TEST(QuickJournalTest);
