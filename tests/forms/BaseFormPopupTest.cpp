// The small shared windows of the entry forms: the amount label, the customer
// information popup, the parallel-unit dialog behind AskParallelUnit, and the
// printed GL lines of a document read back from a PDF.

#include "CBMergeEdit.h"
#include "CMFCXToolBar.h"
#include "CMyDlgInformation.h"
#include "CMyDlgUnitParallel.h"
#include "CMyStaticAmount.h"
#include "CZQObForm.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQEntryFormView.h"
#include "ZQTestDb.h"
#include "ZQTexts.h"
#include "ZQTestPdf.h"
#include "ZQUi.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

TEST(BaseFormAmountLabel, FormatCutsDecimalsAndGroupsThousands)
{
    // Most rows tell cutting from rounding: 1234.9 without decimals stays 1,234, and 0.005 with
    // two gives 0.00, not 0.01. The row with six decimals is the exception, as 12.3456789 is
    // expected to end in 9. Take the expected text from the table and not from a general rule when
    // the formatter is changed.
    struct Case {
        double amount;
        int decimals;
        const char* text;
    } cases[] = {
        {1234567.125, 2, "1,234,567.12"}, {-1234.5, 2, "-1,234.50"}, {999, 2, "999.00"}, {0, 2, "0.00"},
        {0.005, 2, "0.00"},               {1234.9, 0, "1,234"},      {0, 3, "0.00"},     {12.3456789, 6, "12.345679"},
        {-0.5, 1, "-0.5"},                {100000, 2, "100,000.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CMyStaticAmount::FormatAmount(c.amount, c.decimals), QString::fromLatin1(c.text));
    }
    CMyStaticAmount label;
    // A new label takes its decimals from the application's setting; the comparison is with that
    // setting and not a fixed number, so it holds whatever the setting is.
    EXPECT_EQ(label.DecimalDigits(), ZQApp().AmountPoint);
    label.SetDecimalDigits(3);
    label.SetAmount(-9876.54321);
    // The member without arguments uses the label's own amount and decimals, here three:
    // -9876.54321 becomes -9,876.543. The colour read next is pure red for this negative amount.
    EXPECT_EQ(label.FormatAmount(), QStringLiteral("-9,876.543"));
    EXPECT_EQ(CMyStaticAmount::ToColor(label.TextColor), QColor(255, 0, 0));
}

namespace {

// Gives each test a small set of master data and one entry form. The seeded rows are picked so
// that the tests can tell near cases apart; they are described where they are inserted.
class BaseFormPopup : public ZQDbTest {
protected:
    void SetUp() override
    {
        ZQDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ZQSetCompanyDataSource(&db());
        // FISH and NAIL have the same rate of 12 and differ in UnitType, so it must be the type
        // that decides whether an item has a parallel unit. The customer code is C'01 with a quote
        // in it, doubled here for SQL, to prove that the popup's lookup copes with one.
        for (const char* sql : {
                 "INSERT INTO ZQItemUnit (Code, Name) VALUES ('BOX', 'box'), ('PCS', 'piece'), ('KG', 'kilo')",
                 "INSERT INTO ZQItem (Code, Name1, UnitType, OppositeRate) VALUES ('FISH', 'fish', 2, 12),"
                 " ('NAIL', 'nail', 0, 12)",
                 "INSERT INTO ZQAR (Code, Name1, BillAddress, Telephone, DebtLimit1, DebtAmount, ChqOnHand, ChqReturn)"
                 " VALUES ('C''01', 'Somjai Shop', '99 Sukhumvit', '02-111', 50000, 1200.5, 300, 0)",
             })
            ASSERT_GE(db().Execute(QString::fromUtf8(sql)), 0) << sql << db().GetLastError().toStdString();
        // Two decimals for quantities, which is why the dialog is expected to show 36.00 and not
        // 36.
        ZQApp().QtyPoint = 2;
        form = std::make_unique<CMyEspeciallyFormView>(9102);
    }
    void TearDown() override
    {
        // Also reached when SetUp stopped early and no form was made; reset on an empty pointer
        // does nothing.
        form.reset();
        // The parallel-unit tests switch this on and leave it to be put back here.
        ZQApp().ParallelUnitMode = 0;
        ZQSetCompanyDataSource(nullptr);
        ZQDbTest::TearDown();
    }
    std::unique_ptr<CMyEspeciallyFormView> form;
};

// Types into a field of a shown dialog and leaves it, as a user does.
void typeAndLeave(CBMergeEdit* field, QWidget* next, const QString& text)
{
    field->lineEdit()->setFocus();
    field->lineEdit()->clear();
    QTest::keyClicks(field->lineEdit(), text);
    next->setFocus();
    QApplication::processEvents();
}

} // namespace

TEST_P(BaseFormPopup, InformationPopupSummarisesTheCustomer)
{
    ZQScriptedUi ui;
    // Filled while the dialog is open, from inside the scripted answer, so the test sees the text
    // as the user would.
    QString shown;
    CMyDlgInformation dlg;
    dlg.CustomerCode = QStringLiteral("C'01");
    ui.AnswerModal([&](QDialog*) {
        shown = dlg.InfoText;
        return int(IDOK);
    });
    dlg.DoModal();
    // Code, name, address and telephone must come first and in this order, each with its label and
    // closed by a newline and a carriage return. The quote in the code comes out single again.
    EXPECT_TRUE(shown.startsWith(ZQRes("INFO_CODE") + QStringLiteral("C'01\n\r") + ZQRes("INFO_NAME") + QStringLiteral("Somjai Shop\n\r")
                                 + ZQRes("INFO_ADDRESS") + QStringLiteral("99 Sukhumvit\n\r") + ZQRes("INFO_TEL")
                                 + QStringLiteral("02-111\n\r")))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(ZQRes("INFO_CHQ") + QStringLiteral("300"))) << shown.toStdString();
    // Counts the line ends, so a line added to or dropped from the popup shows up here even when
    // the ones checked above are right.
    EXPECT_EQ(shown.count(QStringLiteral("\n\r")), 8);
    ASSERT_NE(dlg.ToolBar, nullptr);
    ASSERT_EQ(dlg.ToolBar->actions().size(), 5);
    EXPECT_EQ(dlg.ToolBar->actions().at(4)->text(), ZQRes("INFO_TOOL_AGING"));
    EXPECT_EQ(dlg.ToolBar->actions().at(4)->data().toInt(), 33497);

    // A code that is not on file gives no text at all, not the labels with blanks behind them.
    CMyDlgInformation unknown;
    unknown.CustomerCode = QStringLiteral("NOBODY");
    ui.AnswerModal(IDOK);
    unknown.DoModal();
    EXPECT_TRUE(unknown.InfoText.isEmpty());
    EXPECT_TRUE(ui.Unexpected().isEmpty());
}

// Follows a clerk through the dialog. The first quantity is the second times the item's rate: 3
// gives 3 x 12 = 36 when the dialog opens, and 5 typed over it gives 60. On OK the units, both
// quantities and the price come back through the reference arguments.
TEST_P(BaseFormPopup, ParallelUnitTakesBothUnitsAndWorksOutTheFirstQuantity)
{
    ZQApp().ParallelUnitMode = 1;
    ZQScriptedUi ui;
    // Read while the dialog is open and checked after it has closed, as its fields can no longer
    // be reached from the test by then.
    QString ratio, qty1AtStart;
    bool priceShown = true;
    ui.AnswerModal([&](QDialog* d) {
        auto* dlg = qobject_cast<CMyDlgUnitParallel*>(d);
        dlg->show();
        // typeAndLeave works through focus changes, which Qt delivers to the active window; a
        // scripted dialog has to be made that by hand.
        QApplication::setActiveWindow(dlg);
        ratio = dlg->RatioEdit->text();
        qty1AtStart = dlg->Qty1Field->GetData();
        priceShown = !dlg->Price2Field->isHidden();
        // The clerk changes the second quantity: the first follows the ratio.
        typeAndLeave(dlg->Qty2Field, dlg->Unit1Field, QStringLiteral("5"));
        dlg->Unit2Field->SetComboData(QStringLiteral("KG"));
        dlg->Unit1Field->SetComboData(QStringLiteral("PCS"));
        typeAndLeave(dlg->Price2Field, dlg->Qty1Field, QStringLiteral("45.5"));
        dlg->OnOK();
        // The value returned here is the outcome that the waiting form gets from the dialog, so
        // OnOK has to run first to set it.
        return dlg->Result();
    });
    // The second unit and the first quantity start empty: the unit must come from the clerk's
    // choice, the quantity from the ratio.
    QString unit1 = QStringLiteral("BOX"), unit2;
    double qty1 = 0, qty2 = 3, price2 = 1;
    ASSERT_EQ(form->AskParallelUnit(QStringLiteral("FISH"), unit1, unit2, qty1, qty2, price2, 1), 1);
    EXPECT_EQ(ratio, QStringLiteral("12.00000"));
    EXPECT_EQ(qty1AtStart, QStringLiteral("36.00"));
    EXPECT_TRUE(priceShown);
    EXPECT_EQ(unit1, QStringLiteral("PCS"));
    EXPECT_EQ(unit2, QStringLiteral("KG"));
    EXPECT_DOUBLE_EQ(qty2, 5);
    EXPECT_DOUBLE_EQ(qty1, 60);
    EXPECT_DOUBLE_EQ(price2, 45.5);
    EXPECT_TRUE(ui.Unexpected().isEmpty());
}

// A first quantity that is already there wins over the ratio. With 3 as the second quantity the
// ratio would give 36, yet the 7 handed in must survive both the opening of the dialog and a visit
// to the field without typing.
TEST_P(BaseFormPopup, ParallelUnitLeftUnchangedKeepsQuantityAndHidesPrice)
{
    ZQApp().ParallelUnitMode = 1;
    ZQScriptedUi ui;
    bool priceHidden = false;
    ui.AnswerModal([&](QDialog* d) {
        auto* dlg = qobject_cast<CMyDlgUnitParallel*>(d);
        dlg->show();
        QApplication::setActiveWindow(dlg);
        priceHidden = dlg->Price2Field->isHidden();
        // Entering and leaving the second quantity without typing changes nothing.
        dlg->Qty2Field->lineEdit()->setFocus();
        dlg->Unit1Field->setFocus();
        QApplication::processEvents();
        dlg->OnOK();
        return dlg->Result();
    });
    QString unit1 = QStringLiteral("BOX"), unit2 = QStringLiteral("PCS");
    double qty1 = 7, qty2 = 3, price2 = 99;
    ASSERT_EQ(form->AskParallelUnit(QStringLiteral("FISH"), unit1, unit2, qty1, qty2, price2, 0), 1);
    EXPECT_TRUE(priceHidden);
    EXPECT_DOUBLE_EQ(qty1, 7) << "a first quantity given is kept";
    // The last argument is 0 here, so the price field is hidden, and after OK the 99 handed in
    // comes back as 0.
    EXPECT_DOUBLE_EQ(price2, 0);
    EXPECT_EQ(unit1, QStringLiteral("BOX"));
    EXPECT_EQ(unit2, QStringLiteral("PCS"));
}

// Two ways of not getting parallel units. An item that has none leaves the caller's units and
// quantities alone; switching the feature off, or cancelling the dialog, empties them. The result
// is 0 in all four cases, so a caller can't tell these apart by it.
TEST_P(BaseFormPopup, ParallelUnitNotAskedOrCancelled)
{
    struct Case {
        const char* name;
        const char* item;
        int mode;
        bool opens;
        int result;
        bool cleared;
    } cases[] = {
        {"item without a parallel unit", "NAIL", 1, false, 0, false},
        {"unknown item", "NONE", 1, false, 0, false},
        {"parallel units switched off", "FISH", 0, false, 0, true},
        {"dialog cancelled", "FISH", 1, true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZQApp().ParallelUnitMode = c.mode;
        // New for each case, so that neither unused answers nor unexpected windows carry over from
        // the case before.
        ZQScriptedUi ui;
        // An answer is prepared only where a dialog should open. In the other cases an opening
        // dialog lands in Unexpected(), and in this one a missing dialog leaves the answer unused;
        // the two checks at the end of the loop cover both.
        if (c.opens)
            ui.AnswerModal(IDCANCEL);
        QString unit1 = QStringLiteral("BOX"), unit2 = QStringLiteral("PCS");
        double qty1 = 4, qty2 = 2, price2 = 10;
        EXPECT_EQ(form->AskParallelUnit(QString::fromLatin1(c.item), unit1, unit2, qty1, qty2, price2, 1), c.result);
        EXPECT_EQ(unit1.isEmpty(), c.cleared);
        EXPECT_EQ(unit2.isEmpty(), c.cleared);
        // The values to start from are 4 and 2, so a quantity that was left alone can be told from
        // one set to 0.
        EXPECT_DOUBLE_EQ(qty1, c.cleared ? 0 : 4);
        EXPECT_DOUBLE_EQ(qty2, c.cleared ? 0 : 2);
        EXPECT_DOUBLE_EQ(price2, 10) << "the price is never cleared";
        EXPECT_TRUE(ui.Unexpected().isEmpty());
        EXPECT_TRUE(ui.AllAnswersUsed());
    }
}

// Goes the whole way from stored voucher lines to paper: the form file defines the columns,
// FillPrintGLLines supplies the rows during printing, and the PDF is read back as text.
TEST_P(BaseFormPopup, PrintedGLLinesCarryNamesAndFormattedAmounts)
{
    for (const char* sql : {
             "INSERT INTO ZQChartOfAccount (Code, Name1) VALUES ('1100', 'Cash at bank'), ('4100', 'Sales income')",
             "INSERT INTO ZQDepartment (Code, Name) VALUES ('D1', 'Head office')",
             "INSERT INTO ZQProject (Code, Name) VALUES ('P9', 'Bridge works')",
             "INSERT INTO ZQTransSub (DocNo, Source, BookCode, LineNumber, AccountCode, DepartCode, ProjectCode,"
             " Debit, Credit) VALUES ('IV-7', 6, 'SB', 1, '4100', '', '', 0, 1234567.5),"
             " ('IV-7', 6, 'SB', 0, '1100', 'D1', 'P9', 1234567.5, 0),"
             " ('IV-7', 8, 'SB', 0, '9999', '', '', 1, 0), ('IV-8', 6, 'SB', 0, '9998', '', '', 1, 0)",
         })
        ASSERT_GE(db().Execute(QString::fromUtf8(sql)), 0) << sql << db().GetLastError().toStdString();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("gl.wfm"));
    {
        // The file lives in a block of its own, so that it is closed and its text written out
        // before GetFileData reads it.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Each column gives its name, start, width and alignment, and starts where the one before
        // ends: 0 + 20 = 20, 20 + 45 = 65 and so on. Names must match those that FillPrintGLLines
        // fills, such as ACCOUNTNAME, which is read back below.
        f.write("ZQFORM 1\nPAGE A4\nFONT f \"Loma\" 9\nTABLE GL 0 10 6 10 f\n"
                "COLUMN ACCOUNTCODE 0 20 L\nCOLUMN ACCOUNTNAME 20 45 L\nCOLUMN DEPART_NAME 65 35 L\n"
                "COLUMN PROJECT_NAME 100 35 L\nCOLUMN DEBIT 135 25 R\nCOLUMN CREDIT 160 25 R\nEND\n");
    }
    CZQObForm printed;
    ASSERT_EQ(printed.GetFileData(file), 1) << printed.GetLoadError().toStdString();
    int pages = 0;
    printed.AddDocProperty(pages, 1, 2);
    CZQObForm::Callbacks cb;
    cb.document = [](int) { return true; };
    // The rows are put in when printing asks for the table, not beforehand; that is why the row
    // count is checked after PrintToPdf.
    cb.table = [&](CZQTableItem* item, const QString&) {
        form->FillPrintGLLines(item, QStringLiteral("IV-7"), QString(), 6);
        return true;
    };
    cb.text = [](const QString&, int) { return QString(); };
    const QString pdf = dir.filePath(QStringLiteral("gl.pdf"));
    ASSERT_EQ(printed.PrintToPdf(pdf, cb), 1);
    const CZQTableItem* table = printed.GetTable(QStringLiteral("GL"));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->GetRowCount(), 2) << "only the lines of that number and source";
    EXPECT_EQ(table->GetData(0, QStringLiteral("ACCOUNTNAME")), QStringLiteral("Cash at bank"));

    // Ligatures of the PDF's text layer ("ffi") are read back as their letters.
    QStringList lines;
    for (const QString& l : ZQPdfPages(pdf).join(QLatin1Char('\n')).normalized(QString::NormalizationForm_KC).split(QLatin1Char('\n')))
        if (!l.trimmed().isEmpty())
            lines << l;
    // Blank lines were dropped above, so the two that remain are the two voucher lines, with no
    // heading or footer to skip.
    ASSERT_EQ(lines.size(), 2) << lines.join(QLatin1Char('\n')).toStdString();
    // Runs of spaces between the columns are folded to one, which leaves a plain list of words. An
    // empty column leaves no word at all: the second line has neither department nor project and
    // so has five words against ten.
    const QStringList first = lines[0].simplified().split(QLatin1Char(' '));
    EXPECT_EQ(first, (QStringList{"1100", "Cash", "at", "bank", "Head", "office", "Bridge", "works", "1,234,567.50", "0.00"}));
    const QStringList second = lines[1].simplified().split(QLatin1Char(' '));
    EXPECT_EQ(second, (QStringList{"4100", "Sales", "income", "0.00", "1,234,567.50"}));
}

ZQ_INSTANTIATE_DB_TEST(BaseFormPopup);
