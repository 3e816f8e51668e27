// Bill totals, the field list, dialogs and the small lookups of the framework.

#include "CBaseDialog.h"
#include "CMakeSQLScript.h"
#include "CMyBaseDBFormView.h"
#include "CZQSWinApp.h"
#include "ZQBillTax.h"
#include "ZQDialect.h"
#include "ZQFrameworkHelpers.h"
#include "ZQTestDb.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <gtest/gtest-spi.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QKeyEvent>
#include <QTimer>

namespace {

// Each row runs one bill through BillTaxProcess. The first group of figures is what the user typed
// or the bill already holds, and the last five are the expected results, so a row must keep the
// order of the struct's fields.
TEST(BillTaxTest, TotalsByTaxTypeModeAndDiscountWord)
{
    struct Case {
        const char* name;
        unsigned mode;
        int taxType;
        double amount;
        const char* word;
        double discountIn, beforeIn, taxIn, totalIn, rate;
        double discount, after, before, tax, total;
    };
    // Tax type 0 adds the tax on top, 1 takes it out of the amount, and 2 has none. For "10%,5" on
    // 200 the pieces are 20 and 5, so the discount is 25, the base 175, the tax at 7% is 12.25 and
    // the total 187.25. Percentages are each taken from the full amount: "10%,10%" on 100 gives
    // 20, not 19. With the tax included, 100 * 7 / 107 rounds to 6.54 and the base is the
    // remainder, 93.46.
    const Case cases[] = {
        {"VAT added, no discount", 0, 0, 1000, "", 0, 0, 0, 0, 7, 0, 1000, 1000, 70, 1070},
        {"VAT added, percent and amount", 0, 0, 200, "10%,5", 0, 0, 0, 0, 7, 25, 175, 175, 12.25, 187.25},
        {"percentages do not compound", 0, 0, 100, "10%,10%", 0, 0, 0, 0, 7, 20, 80, 80, 5.6, 85.6},
        {"VAT included", 0, 1, 1070, "", 0, 0, 0, 0, 7, 0, 1070, 1000, 70, 1070},
        {"VAT included after discount", 0, 1, 1100, "30", 0, 0, 0, 0, 7, 30, 1070, 1000, 70, 1070},
        {"VAT included rounds the tax", 0, 1, 100, "", 0, 0, 0, 0, 7, 0, 100, 93.46, 6.54, 100},
        {"no VAT ignores the rate", 0, 2, 500, "5%", 0, 0, 0, 0, 7, 25, 475, 475, 0, 475},
        {"trailing comma counts as nothing", 0, 0, 100, "5,", 0, 0, 0, 0, 0, 5, 95, 95, 0, 95},
        {"a piece starting with % reads 0", 0, 0, 100, "%10", 0, 0, 0, 0, 0, 0, 100, 100, 0, 100},
        {"blank word", 0, 0, 100, "   ", 0, 0, 0, 0, 7, 0, 100, 100, 7, 107},
        {"typed discount, VAT added", 2, 0, 1000, "", 100, 0, 0, 0, 7, 100, 900, 900, 63, 963},
        {"typed discount, VAT included", 2, 1, 1070, "", 0, 0, 0, 0, 7, 0, 1070, 1000, 70, 1070},
        {"typed VAT, VAT added", 3, 0, 0, "", 0, 1000, 69.99, 0, 7, 0, 0, 1000, 69.99, 1069.99},
        {"typed VAT, VAT included", 3, 1, 0, "", 0, 0, 71, 1070, 7, 0, 0, 999, 71, 1070},
        {"typed VAT, no VAT", 3, 2, 0, "", 0, 500, 35, 0, 7, 0, 0, 500, 0, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _BILLTAX_DATA d;
        d.Clear();
        // The loop never sets PresetFlag itself, so every calculation below runs with the value
        // that Clear leaves.
        EXPECT_EQ(d.PresetFlag, 2);
        d.CalcMode = c.mode;
        d.TaxType = c.taxType;
        d.ItemAmount = c.amount;
        d.DiscountWord = QString::fromLatin1(c.word);
        d.DiscountAmount = c.discountIn;
        d.BeforeTaxAmount = c.beforeIn;
        d.TaxAmount = c.taxIn;
        d.TotalAmount = c.totalIn;
        d.TaxRate = c.rate;
        BillTaxProcess(&d, 2);
        // Mode 3 keeps the typed tax instead of working it out: 69.99 stays 69.99 although 7% of
        // 1000 is 70. Its rows hold 0 in the discount columns only to fill the table, so those two
        // results are not compared.
        if (c.mode != 3) {
            EXPECT_DOUBLE_EQ(d.DiscountAmount, c.discount);
            EXPECT_DOUBLE_EQ(d.AfterDiscount, c.after);
        }
        EXPECT_DOUBLE_EQ(d.BeforeTaxAmount, c.before);
        EXPECT_DOUBLE_EQ(d.TaxAmount, c.tax);
        EXPECT_DOUBLE_EQ(d.TotalAmount, c.total);
        // Base and tax must not be rounded apart from each other, or a printed bill could be a
        // cent off its total. One of them has to take the remainder, as in 93.46 + 6.54 = 100.
        EXPECT_DOUBLE_EQ(d.BeforeTaxAmount + d.TaxAmount, d.TotalAmount) << "the parts add up to the total";
    }
}

TEST(FieldListTest, AColumnGivenAgainReplacesItsValue)
{
    // A form writes over what its base form wrote: one column, the last value.
    CMakeSQLScript f;
    f.AddFieldForSave(QStringLiteral("BillType"), 1);
    f.AddFieldForSave(QStringLiteral("Amount"), 5.0, 2);
    // Column names match without regard to case. The replaced entry keeps its place in the list
    // but takes the new spelling, which is why the statement below reads billtype first and AMOUNT
    // second.
    f.AddFieldForSave(QStringLiteral("billtype"), 3);
    // The kind is replaced along with the value: the column began as a number with two decimals
    // and ends as number text, yet it is still bound as the number 7.
    f.AddFieldForSave(QStringLiteral("AMOUNT"), QStringLiteral("7"), ZQFIELD_NUMBERTEXT);
    QVariantList params;
    EXPECT_EQ(f.InsertStatement(QStringLiteral("ZQDoc"), params), QStringLiteral("INSERT INTO ZQDoc (billtype, AMOUNT) VALUES (?, ?)"));
    ASSERT_EQ(params.size(), 2);
    EXPECT_EQ(params[0].toInt(), 3);
    EXPECT_DOUBLE_EQ(params[1].toDouble(), 7);
}

TEST(FieldListTest, ValuesAreBoundAndKindsNormalised)
{
    CMakeSQLScript f;
    // The quote and the semicolon are ordinary data here. The statement carries only a question
    // mark for them, and the text reaches the parameters unchanged.
    f.AddFieldForSave(QStringLiteral("DocNo"), QStringLiteral("A'); DROP TABLE X; --"));
    // A day-first date with a Buddhist year is stored year first in the Christian calendar: 2569 -
    // 543 = 2026.
    f.AddFieldForSave(QStringLiteral("DocDate"), QStringLiteral("05/01/2569"), ZQFIELD_DATE);
    // The fourth piece of the time, after the seconds, is dropped before binding.
    f.AddFieldForSave(QStringLiteral("StampAt"), QStringLiteral("2026/01/05 09:07:03:00"), ZQFIELD_DATETIME);
    f.AddFieldForSave(QStringLiteral("Amount"), QStringLiteral("1,234.567"), ZQFIELD_NUMBERTEXT);
    // The double nearest to 2.675 lies slightly below it, so simple rounding of the binary value
    // would give 2.67. The expected 2.68 holds the list to rounding as a person reads the figure.
    f.AddFieldForSave(QStringLiteral("Price"), 2.675, 2);
    f.AddFieldForSave(QStringLiteral("Lines"), 3);
    // An empty date is allowed and becomes NULL, unlike a malformed date, which makes the whole
    // statement fail in the cases further down.
    f.AddFieldForSave(QStringLiteral("NoDate"), QString(), ZQFIELD_DATE);
    QVariantList params;
    const QString sql = f.InsertStatement(QStringLiteral("ZQDoc"), params);
    EXPECT_EQ(sql, QStringLiteral("INSERT INTO ZQDoc (DocNo, DocDate, StampAt, Amount, Price, Lines, NoDate) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    ASSERT_EQ(params.size(), 7);
    EXPECT_EQ(params[0].toString(), QStringLiteral("A'); DROP TABLE X; --"));
    EXPECT_EQ(params[1].toString(), QStringLiteral("2026/01/05"));
    EXPECT_EQ(params[2].toString(), QStringLiteral("2026/01/05 09:07:03"));
    EXPECT_DOUBLE_EQ(params[3].toDouble(), 1234.567);
    EXPECT_DOUBLE_EQ(params[4].toDouble(), 2.68);
    EXPECT_EQ(params[5].toInt(), 3);
    EXPECT_TRUE(params[6].isNull());
    // GetScriptSQL writes the values into the text itself, so here the quote has to be doubled,
    // whereas InsertStatement binds the same value as it is.
    EXPECT_TRUE(f.GetScriptSQL(QStringLiteral("ZQDoc")).contains(QStringLiteral("'A''); DROP TABLE X; --'")));
    QVariantList up;
    // The first 40 characters end exactly after the second assignment, so this looks at the order
    // and form of the SET list and not at the WHERE part.
    EXPECT_EQ(f.UpdateStatement(QStringLiteral("ZQDoc"), QStringLiteral("DocNo = ?"), up).left(40),
              QStringLiteral("UPDATE ZQDoc SET DocNo = ?, DocDate = ?,"));

    struct Bad {
        const char* name;
        QString column, value;
        int kind;
        QString table;
    };
    // The first three rows have values that do not fit their kind. The last two have names that
    // are not plain identifiers; a name cannot be bound as a parameter and goes into the SQL text,
    // so it has to be refused.
    const Bad bad[] = {
        {"not a date", QStringLiteral("DocDate"), QStringLiteral("31/02/2026"), ZQFIELD_DATE, QStringLiteral("T")},
        {"not a time", QStringLiteral("At"), QStringLiteral("2026/01/01 25:00"), ZQFIELD_DATETIME, QStringLiteral("T")},
        {"not a number", QStringLiteral("Amount"), QStringLiteral("12abc"), ZQFIELD_NUMBERTEXT, QStringLiteral("T")},
        {"column from data", QStringLiteral("Amount; DROP"), QStringLiteral("1"), ZQFIELD_TEXT, QStringLiteral("T")},
        {"table from data", QStringLiteral("Amount"), QStringLiteral("1"), ZQFIELD_TEXT, QStringLiteral("T x")},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.name);
        CMakeSQLScript g;
        g.AddFieldForSave(b.column, b.value, b.kind);
        QVariantList p;
        QString error;
        // The refusal shows when the statement is built: the caller gets an empty statement and a
        // message. Callers must therefore test for an empty result before executing it.
        EXPECT_TRUE(g.InsertStatement(b.table, p, &error).isEmpty());
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(DateTest, NormalisedDatesAndDayCounts)
{
    EXPECT_EQ(ZQNormalizeDate(QStringLiteral("2026-2-3")), QStringLiteral("2026/02/03"));
    // The year is converted before the day is checked. 2567 is 2024, a leap year, so 29 February
    // exists, while the same day in 2025 gives an empty string.
    EXPECT_EQ(ZQNormalizeDate(QStringLiteral("29/02/2567")), QStringLiteral("2024/02/29"));
    EXPECT_EQ(ZQNormalizeDate(QStringLiteral("29/02/2025")), QString());
    EXPECT_EQ(ZQNormalizeDate(QStringLiteral("yesterday")), QString());
    struct Case {
        const char* from;
        const char* to;
        int days;
    };
    // Both end days count, so the result is the difference plus one: 15 January to 14 February is
    // 30 days apart and gives 31. Backwards, 1 March to 28 February 2024 is -2 because of the leap
    // day, and gives -1. A blank date gives 0.
    const Case cases[] = {
        {"2024/01/15", "2024/02/14", 31}, // 30 credit days and the document day
        {"2024/01/15", "2024/01/15", 1},
        {"15/01/2567", "2024/01/16", 2},
        {"2024/03/01", "2024/02/28", -1},
        {"", "2024/02/28", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetDateDiff(QString::fromLatin1(c.from), QString::fromLatin1(c.to)), c.days) << c.from << " " << c.to;
    // Two amounts are equal when they differ by less than half a unit of the last digit. For two
    // digits the limit is 0.005, and a difference of exactly that much already counts as unequal.
    EXPECT_TRUE(IsDoubleEqual(0.004, 0.0, 2));
    EXPECT_FALSE(IsDoubleEqual(0.005, 0.0, 2));
    EXPECT_TRUE(IsDoubleEqual(1.0049, 1.0, 2));
}

// --- dialogs ---------------------------------------------------------------------------------

class NameDialog : public CMyBaseDialog {
    Q_OBJECT
public:
    NameDialog() : CMyBaseDialog(345) {}
    QString name;
    // Counts the runs of OnInitDialog, so the tests can tell a dialog that was set up twice from
    // one set up once.
    int inits = 0;
    bool OnInitDialog() override
    {
        ++inits;
        // The creation order of the two edits matters: Qt's default tab order follows it, and the
        // Enter test expects the focus to go from 1005 to 1006.
        RegisterControl(1005, new QLineEdit(this));
        RegisterControl(1006, new QLineEdit(this));
        // The caption has the form key$Thai text. The key is one that has no entry among the
        // texts, which forces the fallback to the part after the dollar sign.
        RegisterControl(1213, new QPushButton(QStringLiteral("NO_SUCH_KEY_FOR_TEST$เชื่อมต่อ"), this));
        SetDlgItemText(1005, QStringLiteral("start"));
        return true;
    }
    void OnOK() override
    {
        // The name is taken over before the check, so a refused OK leaves it empty. Only the base
        // class's OnOK ends the dialog, and returning early therefore keeps it open with its
        // contents.
        name = GetDlgItemText(1005);
        if (name.isEmpty())
            return; // stays open
        CMyBaseDialog::OnOK();
    }
};

TEST(DialogTest, DoModalInitialisesThenTheAnswerDrivesTheControls)
{
    ZQScriptedUi ui;
    NameDialog dlg;
    // Starts at -1, a count the dialog can never report, so a callback that did not run cannot
    // pass for one that saw no set-up.
    int initsSeen = -1;
    QString startSeen;
    // The answer is queued before DoModal, which does not return until the dialog has ended. The
    // callback runs within that call, so capturing the locals by reference is valid.
    ui.AnswerModal([&](QDialog* d) {
        auto* n = static_cast<NameDialog*>(d);
        initsSeen = n->inits;
        startSeen = n->GetDlgItemText(1005);
        n->SetDlgItemText(1005, QString());
        n->OnOK(); // refused: the dialog stays
        n->SetDlgItemText(1005, QStringLiteral("Somchai"));
        n->OnOK();
        // The dialog has already ended with IDOK by now. The callback returns a different value on
        // purpose, to show that its return value does not override the dialog's own result.
        return IDCANCEL; // what the dialog ended with wins
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(initsSeen, 1);
    EXPECT_EQ(startSeen, QStringLiteral("start"));
    EXPECT_EQ(dlg.name, QStringLiteral("Somchai"));
    EXPECT_EQ(dlg.GetDlgItemText(1213), QStringLiteral("เชื่อมต่อ")) << "a caption without a text shows its Thai part";

    // The same dialog object is shown again. EndDialog may carry any number, and DoModal hands
    // back 11 rather than the callback's 0.
    ui.AnswerModal([](QDialog* d) {
        static_cast<CBaseDialog*>(d)->EndDialog(11);
        return 0;
    });
    EXPECT_EQ(dlg.DoModal(), 11);
    EXPECT_EQ(dlg.inits, 1) << "the set-up runs once";
    ui.AnswerModal([](QDialog* d) {
        static_cast<CBaseDialog*>(d)->OnCancel();
        return 0;
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(ui.Unexpected().isEmpty());
}

TEST(DialogTest, ADialogHandedStraightToTheProgramsGatewayIsSetUpOnce)
{
    // Many forms show a dialog through the gateway itself rather than its DoModal: it must not
    // open without its set-up. The tests' guard reports and closes the window the gateway shows.
    static NameDialog* dlg = nullptr;
    // The failure macro of gtest used below runs its statement inside a helper class, where
    // ordinary locals cannot be reached. The dialog pointer and the answer are static for that
    // reason.
    static int answer = 0;
    NameDialog shown;
    dlg = &shown;
    QString startSeen;
    // A zero timer fires only once an event loop runs, which happens inside DoModal. The text is
    // thus read while the window is open and shows whether the set-up came before it.
    QTimer::singleShot(0, &shown, [&] { startSeen = shown.GetDlgItemText(1005); });
    // The guard's report is itself a test failure. This macro passes only if exactly one non-fatal
    // failure with this text occurs, so the expected report does not fail the test.
    EXPECT_NONFATAL_FAILURE(answer = ZQWidgetUi().DoModal(dlg), "modal dialog run past the UI gateway");
    EXPECT_EQ(answer, IDCANCEL);
    EXPECT_EQ(shown.inits, 1);
    EXPECT_EQ(startSeen, QStringLiteral("start"));
    EXPECT_NONFATAL_FAILURE(answer = ZQWidgetUi().DoModal(dlg), "modal dialog run past the UI gateway");
    EXPECT_EQ(shown.inits, 1) << "the set-up runs once";
    // The static pointer outlives the dialog on the stack, so it is cleared before the dialog is
    // destroyed.
    dlg = nullptr;
}

// A question of the real gateway reads in the user's language, its buttons
// too, the default one as asked, each button giving its own answer.
TEST(DialogTest, AQuestionsButtonsReadInTheUsersLanguage)
{
    // The buttons are listed in the order SetUpMessageBox returns them, with the default first.
    // With MB_DEFBUTTON2 a Yes/No question therefore starts with No.
    struct Case {
        int language;
        int type;
        std::vector<std::pair<const char*, int>> buttons; // the default first
    } cases[] = {
        {0, MB_YESNOCANCEL, {{"MSGBOX_YES", IDYES}, {"MSGBOX_NO", IDNO}, {"MSGBOX_CANCEL", IDCANCEL}}},
        {1, MB_YESNOCANCEL, {{"MSGBOX_YES", IDYES}, {"MSGBOX_NO", IDNO}, {"MSGBOX_CANCEL", IDCANCEL}}},
        {0, MB_YESNO | MB_DEFBUTTON2, {{"MSGBOX_NO", IDNO}, {"MSGBOX_YES", IDYES}}},
        {0, MB_OK, {{"MSGBOX_OK", IDOK}}},
        {1, MB_OKCANCEL, {{"MSGBOX_OK", IDOK}, {"MSGBOX_CANCEL", IDCANCEL}}},
        {0, MB_RETRYCANCEL, {{"MSGBOX_RETRY", IDRETRY}, {"MSGBOX_CANCEL", IDCANCEL}}},
    };
    // The texts are one shared instance for the whole program. The language is remembered here and
    // put back at the end, so that later tests do not run in the language of the last case.
    const int was = ZQTexts::Instance().ResMode();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ZQTexts::Instance().SetResMode(c.language);
        const auto lang = c.language ? ZQTexts::English : ZQTexts::Thai;
        QMessageBox box;
        const auto buttons = ZQWidgetUi::SetUpMessageBox(box, QStringLiteral("?"), QString(), c.type | MB_ICONQUESTION);
        // The loop below indexes the expected list by the position of the actual button, so a
        // different count has to stop the test before an access past the end.
        ASSERT_EQ(buttons.size(), int(c.buttons.size()));
        EXPECT_EQ(box.defaultButton(), buttons.first().first);
        for (int i = 0; i < buttons.size(); ++i) {
            const QString expected = ZQTexts::Instance().Get(QString::fromLatin1(c.buttons[i].first), lang);
            // Without this, a key with no text would compare equal to a button with no caption and
            // the case would pass.
            EXPECT_FALSE(expected.isEmpty());
            EXPECT_EQ(buttons.at(i).first->text(), expected);
            EXPECT_EQ(buttons.at(i).second, c.buttons[i].second);
        }
    }
    // The Thai texts are Thai.
    EXPECT_EQ(ZQTexts::Instance().Get(QStringLiteral("MSGBOX_NO"), ZQTexts::Thai), QStringLiteral("ไม่ใช่"));
    ZQTexts::Instance().SetResMode(was);
}

TEST(DialogTest, EnterMovesTheFocusToTheNextField)
{
    NameDialog dlg;
    // The dialog is shown without DoModal, so the set-up that creates its controls is called by
    // hand.
    dlg.OnInitDialog();
    dlg.show();
    // Qt reports a focus widget only for the active window. The activation and the event
    // processing that follows are needed before the focus can be relied on.
    QApplication::setActiveWindow(&dlg);
    dlg.GetDlgItem(1005)->setFocus();
    QApplication::processEvents();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers the key at once and does not take ownership, so the event can live on the
    // stack and the focus can be checked straight afterwards.
    QApplication::sendEvent(dlg.GetDlgItem(1005), &press);
    EXPECT_EQ(QApplication::focusWidget(), dlg.GetDlgItem(1006));
    EXPECT_TRUE(dlg.isVisible()) << "Enter does not close the dialog";
    dlg.EnableControl(1006, false);
    EXPECT_FALSE(dlg.IsControlEnabled(1006));
    // An unknown control number is not an error: the lookup gives a null pointer, and moving to it
    // reports false.
    EXPECT_EQ(dlg.GetDlgItem(4242), nullptr);
    EXPECT_FALSE(dlg.GotoDlgCtrl(4242));
}

TEST(StatusLabelTest, StatusTextAndColours)
{
    CMyBaseDBFormView form;
    form.SetDocStatus(QStringLiteral("CC"), QColor(255, 255, 255), QColor(255, 0, 0));
    EXPECT_EQ(form.DocStatusLabel()->text(), QStringLiteral("CC"));
    EXPECT_EQ(form.DocStatusLabel()->TextColor(), QColor(255, 255, 255));
    EXPECT_EQ(form.DocStatusLabel()->BkColor(), QColor(255, 0, 0));
    form.AddCanEditField(QStringLiteral("Remark"), QStringLiteral("REMARK$หมายเหตุ"), 1);
    // The field was added as Remark; the lookup ignores case, as the field list does for its
    // columns.
    EXPECT_TRUE(form.IsCanEditField(QStringLiteral("remark")));
    EXPECT_FALSE(form.IsCanEditField(QStringLiteral("Amount")));
}

// --- lookups on the company database ----------------------------------------------------------

class LookupTest : public ZQDbTest {
protected:
    // Without the ready-made schema each test creates just the tables it needs, with the columns
    // it needs, and a test can also see what happens when a table does not exist.
    bool WithCompanySchema() const override { return false; }
    void SetUp() override
    {
        ZQDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function and does not
        // stop this one, so it has to be checked before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The lookups are free functions without a database argument. They work on this
        // program-wide data source, which has to be set before any of them is called.
        ZQSetCompanyDataSource(&db());
    }
    void TearDown() override
    {
        // Detached before the base class tears down, so that the lookups are not left with a
        // pointer to this test's connection.
        ZQSetCompanyDataSource(nullptr);
        ZQDbTest::TearDown();
    }
};

TEST_P(LookupTest, MissingTablesGiveEmptyAnswers)
{
    // No table has been created at this point. Each lookup turns the failed query into its own
    // "not found" value: an empty text, a rate of 0, period -1, or 0 for the log book.
    EXPECT_EQ(GetItemName(QStringLiteral("I1")), QString());
    EXPECT_EQ(GetArName(QStringLiteral("C1")), QString());
    EXPECT_EQ(GetStkPackingRate(QStringLiteral("I1"), QStringLiteral("BOX")), 0.0);
    EXPECT_EQ(GetCurrencySumbol(QStringLiteral("USD")), QString());
    EXPECT_EQ(GetPeriod(QStringLiteral("2026/01/01")), -1);
    EXPECT_EQ(AddUserLogBook(QStringLiteral("x"), 0, 0, 1, QString(), QString(), 0), 0);
}

TEST_P(LookupTest, NamesRatesSymbolsAndPeriodsAreLookedUpByBoundKeys)
{
    db().Execute(QStringLiteral("CREATE TABLE ZQItem (Code TEXT, Name1 TEXT, Name2 TEXT)"));
    // The doubled quote is SQL's way of writing I'1. A code with a quote in it shows that the
    // lookups bind their key, since pasted into the text it would break the query.
    db().Execute(QStringLiteral("INSERT INTO ZQItem VALUES ('I''1', 'ปากกา', 'Pen')"));
    db().Execute(QStringLiteral("CREATE TABLE ZQStkPacking (ItemCode TEXT, UnitCode TEXT, Rate DOUBLE PRECISION,"
                                " Rate1 DOUBLE PRECISION, Rate2 DOUBLE PRECISION)"));
    db().Execute(QStringLiteral("INSERT INTO ZQStkPacking VALUES ('I''1', 'BOX', 12, 12, 1)"));
    // With Rate at 0 the answer must come from the other two columns, Rate1 / Rate2 = 1 / 2 = 0.5.
    // The BOX row gives 12 by either route.
    db().Execute(QStringLiteral("INSERT INTO ZQStkPacking VALUES ('I''1', 'HALF', 0, 1, 2)"));
    db().Execute(QStringLiteral("CREATE TABLE ZQCurrency (Code TEXT, Name TEXT, DispWording TEXT, Symbol TEXT)"));
    db().Execute(QStringLiteral("INSERT INTO ZQCurrency VALUES ('USD', 'Dollar', 'US Dollars', '$')"));
    db().Execute(QStringLiteral("CREATE TABLE ZQPeriod (PeriodNo INTEGER, StartDate TEXT, StopDate TEXT, Status INTEGER)"));
    db().Execute(QStringLiteral("INSERT INTO ZQPeriod VALUES (1, '2026/01/01', '2026/01/31', 1)"));
    db().Execute(QStringLiteral("INSERT INTO ZQPeriod VALUES (2, '2026/02/01', '2026/02/28', 1)"));

    CZQEasyDevApp app;
    app.SetCompanyDataSource(&db());
    EXPECT_EQ(GetItemName(QStringLiteral("I'1")), QStringLiteral("ปากกา"));
    // NameSetting returns a reference to the setting for one kind of master. Setting it to 1 makes
    // the free function GetItemName return the second name at once, with nothing reloaded.
    app.NameSetting(ZQNameKind::Item) = 1;
    EXPECT_EQ(GetItemName(QStringLiteral("I'1")), QStringLiteral("Pen"));
    EXPECT_EQ(GetItemName(QStringLiteral("' OR '1'='1")), QString());
    EXPECT_DOUBLE_EQ(GetStkPackingRate(QStringLiteral("I'1"), QStringLiteral("BOX")), 12.0);
    EXPECT_DOUBLE_EQ(GetStkPackingRate(QStringLiteral("I'1"), QStringLiteral("HALF")), 0.5);
    EXPECT_EQ(GetCurrencySumbol(QStringLiteral("USD")), QStringLiteral("$"));
    // The wording comes from DispWording, not from Name, which would give "Ten Dollar".
    EXPECT_EQ(app.GetEngWord_Currency(QStringLiteral("Ten"), QStringLiteral("USD")), QStringLiteral("Ten US Dollars"));
    // Without a currency code the words come from the program's English texts, and a closing word
    // is added that the foreign currency does not get.
    EXPECT_EQ(app.GetEngWord_Currency(QStringLiteral("Ten"), QString()),
              QStringLiteral("Ten ") + ZQTexts::Instance().Get(QStringLiteral("HOME_CURRENCY_WORD"), ZQTexts::English) +
                  QStringLiteral(" ") + ZQTexts::Instance().Get(QStringLiteral("CURRENCY_FULLSTOP_WORD"), ZQTexts::English));
    // The stop date belongs to the period, so 31 January is still period 1.
    EXPECT_EQ(GetPeriod(QStringLiteral("2026/01/31")), 1);
    // The date is normalised before the comparison: 01/02/2569 is 1 February 2026, period 2. Read
    // month first it would be 2 January and give period 1.
    EXPECT_EQ(GetPeriod(QStringLiteral("01/02/2569")), 2);
    EXPECT_EQ(GetPeriod(QStringLiteral("2026/03/01")), -1);
}

TEST_P(LookupTest, AccountKindTellsPostableTitleAndUnknownAccountsApart)
{
    db().Execute(QStringLiteral("CREATE TABLE ZQChartOfAccount (Code TEXT, Name1 TEXT, Name2 TEXT, IsHeader INTEGER)"));
    db().Execute(QStringLiteral("INSERT INTO ZQChartOfAccount VALUES ('1000', 'สินทรัพย์', 'Assets', 1)"));
    db().Execute(QStringLiteral("INSERT INTO ZQChartOfAccount VALUES ('1101', 'เงินสด', 'Cash', 0)"));
    CZQEasyDevApp app;
    app.SetCompanyDataSource(&db());
    struct Case { const char* code; int kind; QString name; };
    // 0 is an account that can be posted to, 1 a title row with IsHeader set, and 2 a code that is
    // not found. Only kind 0 delivers a name, although the title row has one in the table.
    const Case cases[] = {
        {"1101", 0, QStringLiteral("เงินสด")},
        {"1000", 1, QString()},
        {"9999", 2, QString()},
        {"", 2, QString()},
        {"' OR '1'='1", 2, QString()},
    };
    for (const Case& c : cases) {
        // The name starts with leftover text to prove that it is cleared for titles and unknown
        // codes, so a caller does not show the name of the account looked up before.
        QString name = QStringLiteral("stale");
        EXPECT_EQ(GetAccountName(QString::fromUtf8(c.code), name), c.kind) << c.code;
        EXPECT_EQ(name, c.name) << c.code;
    }
    app.NameSetting(ZQNameKind::Account) = 1;
    QString name;
    EXPECT_EQ(GetAccountName(QStringLiteral("1101"), name), 0);
    EXPECT_EQ(name, QStringLiteral("Cash"));
}

// Which name a clerk sees beside a code: each kind of master by the company's
// own setting for it, every kind by its second (English) name when the clerk
// works in English, and the first name wherever the second is blank.
TEST_P(LookupTest, EachKindShowsItsSecondNameWhereTheCompanyOrTheLanguageAsks)
{
    db().Execute(QStringLiteral("CREATE TABLE ZQConfigurations (DefaultAccName INTEGER, DefaultApName INTEGER,"
                                " DefaultArName INTEGER, DefaultItemName INTEGER)"));
    // There is a single settings row, which each case below overwrites with an UPDATE that has no
    // WHERE.
    db().Execute(QStringLiteral("INSERT INTO ZQConfigurations VALUES (0, 0, 0, 0)"));
    for (const char* table : {"ZQChartOfAccount", "ZQAP", "ZQAR", "ZQItem"}) {
        db().Execute(QStringLiteral("CREATE TABLE %1 (Code TEXT, Name1 TEXT, Name2 TEXT)").arg(QLatin1String(table)));
        // X has both names, B a blank second name, N none at all.
        db().Execute(QStringLiteral("INSERT INTO %1 VALUES ('X', 'ไทย', 'English'), ('B', 'ไทย', '  '), ('N', 'ไทย', NULL)")
                         .arg(QLatin1String(table)));
    }
    CZQEasyDevApp app;
    app.SetCompanyDataSource(&db());
    const QString thai = QStringLiteral("ไทย"), english = QStringLiteral("English");
    struct Case {
        const char* name;
        int acc, ap, ar, item; // the company's settings
        int language;          // the clerk's: 0 Thai, 1 English
        bool account, supplier, customer, goods; // X shows its English name
    };
    // The expected flag is the company's setting or the clerk's English, whichever asks for it. A
    // setting of 1 for one kind must not change the other three.
    const Case cases[] = {
        {"Thai, no second names", 0, 0, 0, 0, 0, false, false, false, false},
        {"English, no second names", 0, 0, 0, 0, 1, true, true, true, true},
        {"Thai, accounts", 1, 0, 0, 0, 0, true, false, false, false},
        {"Thai, suppliers", 0, 1, 0, 0, 0, false, true, false, false},
        {"Thai, customers", 0, 0, 1, 0, 0, false, false, true, false},
        {"Thai, items", 0, 0, 0, 1, 0, false, false, false, true},
        {"English, every second name", 1, 1, 1, 1, 1, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().Execute(QStringLiteral("UPDATE ZQConfigurations SET DefaultAccName = ?, DefaultApName = ?, DefaultArName = ?,"
                                    " DefaultItemName = ?"),
                     {c.acc, c.ap, c.ar, c.item});
        // The app holds its own copy of the settings, so the changed row takes effect only after
        // this call. ResMode is the clerk's own language and is set separately.
        app.ReadCompanySettings();
        app.ResMode = c.language;
        // GetAccountName has two overloads. The type of the function pointer picks the one that
        // takes a code and returns the name; the one that also tells the kind is called further
        // down.
        const struct {
            const char* kind;
            ZQNameKind nameKind;
            const char* table;
            QString (*name)(const QString&);
            bool second;
        } kinds[] = {{"account", ZQNameKind::Account, "ZQChartOfAccount", GetAccountName, c.account},
                     {"supplier", ZQNameKind::Supplier, "ZQAP", GetApName, c.supplier},
                     {"customer", ZQNameKind::Customer, "ZQAR", GetArName, c.customer},
                     {"item", ZQNameKind::Item, "ZQItem", GetItemName, c.goods}};
        for (const auto& k : kinds) {
            EXPECT_EQ(k.name(QStringLiteral("X")), k.second ? english : thai) << k.kind;
            EXPECT_EQ(k.name(QStringLiteral("B")), thai) << k.kind << ": a blank second name";
            EXPECT_EQ(k.name(QStringLiteral("N")), thai) << k.kind << ": no second name";
            // A list's column names the rows alike.
            CQRowset rs(db());
            ASSERT_TRUE(rs.Open(QStringLiteral("SELECT %1 FROM %2 m ORDER BY m.Code")
                                    .arg(ZQMasterNameColumn(k.nameKind, QStringLiteral("m")), QLatin1String(k.table))));
            QStringList shown;
            // Open already stands on the first row, so each row is read before FetchRow moves on.
            // The columns are numbered from 1. Ordered by code the rows are B, N and X, so only
            // the last can show English.
            for (; !rs.IsEOF(); rs.FetchRow())
                shown << rs.GetFieldValue(1).trimmed();
            EXPECT_EQ(shown, (QStringList{thai, thai, k.second ? english : thai})) << k.kind << ": B, N and X in a list";
        }
        // Here the kind is found from the table name: ZQAR has to follow the customer setting like
        // GetArName.
        EXPECT_EQ(GetMasterName(QStringLiteral("ZQAR"), QStringLiteral("X")), c.customer ? english : thai);
        QString account;
        // The account table of this test has no IsHeader column, and the account still counts as
        // one that can be posted to.
        EXPECT_EQ(GetAccountName(QStringLiteral("X"), account), 0);
        EXPECT_EQ(account, c.account ? english : thai);
    }
}

TEST_P(LookupTest, SettingsAreReadFromTheCompanyRow)
{
    db().Execute(QStringLiteral("CREATE TABLE ZQConfigurations (QtyPoint INTEGER, PricePoint INTEGER, CostPoint INTEGER,"
                                " AmountPoint INTEGER, InventoryMethod INTEGER, YearType INTEGER, MultiCurrency INTEGER,"
                                " DebtOverWarning INTEGER, DefaultTaxRate DOUBLE PRECISION, HCurrencyCode TEXT)"));
    // The four digit settings are all different, so a column read into the wrong field shows up in
    // the checks. Some names differ between the row and the app: YearType becomes IsChristianYear
    // and DebtOverWarning becomes CreditCheckMode.
    db().Execute(QStringLiteral("INSERT INTO ZQConfigurations VALUES (1, 3, 4, 2, 1, 1, 1, 2, 10, 'THB')"));
    CZQEasyDevApp app;
    app.SetCompanyDataSource(&db());
    app.ReadCompanySettings();
    EXPECT_EQ(app.QtyPoint, 1);
    EXPECT_EQ(app.PricePoint, 3);
    EXPECT_EQ(app.CostPoint, 4);
    EXPECT_EQ(app.AmountPoint, 2);
    EXPECT_EQ(app.InventoryMethod, 1);
    EXPECT_EQ(app.IsChristianYear, 1);
    EXPECT_EQ(app.IsMultiCurrency, 1);
    EXPECT_EQ(app.CreditCheckMode, 2);
    EXPECT_DOUBLE_EQ(app.TaxRate, 10.0);
    EXPECT_EQ(app.HomeCurrency, QStringLiteral("THB"));
    // The fields, lists and the paper show what the company's row says.
    EXPECT_EQ(XIsChristianYear(), 1);
    // The number of digits is chosen by the kind of field its name points to: quantity 1, price 3,
    // cost 4, amount 2, as in the row above.
    EXPECT_EQ(XNumberDigits(QStringLiteral("Qty")), 1);
    EXPECT_EQ(XNumberDigits(QStringLiteral("SalePrice1")), 3);
    EXPECT_EQ(XNumberDigits(QStringLiteral("StandardCost")), 4);
    EXPECT_EQ(XNumberDigits(QStringLiteral("TotalAmount")), 2);
    // Reading the settings also changed the year type kept outside the app object, so it is set
    // back to 0 for the tests that follow.
    XSetChristianYear(0);
}

TEST_P(LookupTest, InsertDataCopiesTheCommonColumnsOfTheChosenRowsOrNothing)
{
    CQDataSource sample;
    ZQConnParams p;
    // The source is a SQLite file whichever database the test runs on, so the copy may go from one
    // kind of database to another.
    p.provider = ZQProvider::SQLite;
    p.file = tempDir() + QStringLiteral("/sample.db");
    p.create = true;
    ASSERT_TRUE(sample.Connect(p));
    sample.Execute(QStringLiteral("CREATE TABLE ZQSample (RowOrder INTEGER, Code TEXT, Name TEXT, OnlyThere TEXT)"));
    sample.Execute(QStringLiteral("INSERT INTO ZQSample VALUES (7, 'A', 'O''Hara; DROP TABLE ZQSample', 'x')"));
    sample.Execute(QStringLiteral("INSERT INTO ZQSample VALUES (8, 'B', 'Bee', 'y')"));
    sample.Execute(QStringLiteral("INSERT INTO ZQSample VALUES (9, 'C', 'Sea', 'z')"));
    // The target numbers RowOrder itself and has no OnlyThere column. What remains to copy is Code
    // and Name, and the check on RowOrder below shows that the 7 from the source was not carried
    // over.
    ASSERT_GE(db().Execute(QStringLiteral("CREATE TABLE ZQSample (RowOrder ") + db().Dialect().IdentityColumn() +
                           QStringLiteral(", Code TEXT, Name TEXT)")),
              0);
    // The condition is a piece of SQL with its value passed apart. Leaving out B copies A and C,
    // so the result is the number of rows, 2.
    EXPECT_EQ(InsertData(sample, QStringLiteral("ZQSample"), QStringLiteral("Code <> ?"), {QStringLiteral("B")}), 2);
    EXPECT_EQ(count(QStringLiteral("ZQSample")), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Name FROM ZQSample WHERE Code = 'A'")), QStringLiteral("O'Hara; DROP TABLE ZQSample"));
    EXPECT_NE(scalar(QStringLiteral("SELECT RowOrder FROM ZQSample WHERE Code = 'A'")), QStringLiteral("7"));
    // Both a missing table and a name that is not a plain identifier answer -1, which sets a
    // failure apart from a copy of 0 rows.
    EXPECT_EQ(InsertData(sample, QStringLiteral("ZQNotThere")), -1);
    EXPECT_EQ(InsertData(sample, QStringLiteral("ZQSample; DROP TABLE ZQSample")), -1);

    // A row the target refuses: nothing of the copy remains.
    db().Execute(QStringLiteral("DELETE FROM ZQSample"));
    db().Execute(QStringLiteral("CREATE UNIQUE INDEX ZQSample_Code ON ZQSample (Code)"));
    db().Execute(QStringLiteral("INSERT INTO ZQSample (Code, Name) VALUES ('C', 'kept')"));
    // The refusal is expected here, so the error message is swallowed for this one call and the
    // handler is taken out again right after it.
    ZQSetDbErrorHandler([](const QString&) {});
    // Only C collides with the unique index; A and B would be accepted. The copy has to run as one
    // unit, so that they disappear with it and the one row left is the one that was there before.
    EXPECT_EQ(InsertData(sample, QStringLiteral("ZQSample")), -1);
    ZQSetDbErrorHandler(nullptr);
    EXPECT_EQ(count(QStringLiteral("ZQSample")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Name FROM ZQSample")), QStringLiteral("kept"));
}

// Tests written with TEST_P run only through an instantiation, which supplies the parameter each
// of them is run with.
ZQ_INSTANTIATE_DB_TEST(LookupTest);

} // namespace

#include "FrameworkServicesTest.moc"
