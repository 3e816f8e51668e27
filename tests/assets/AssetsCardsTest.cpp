// The register card, the construction and the renovation records driven as a
// clerk does: fields typed, keys and buttons pressed, saved, loaded, deleted;
// then the rows read back.

#include "AssetsFixture.h"
#include "CBComboPopup.h"
#include "CBImageWnd.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CFAFrmAssetsBuild.h"
#include "CFAFrmAssetsMaster.h"
#include "CExQList.h"
#include "CFAFrmAssetsRenovate.h"
#include "CLIBDlgAccount.h"
#include "ZQAssetsSchedule.h"
#include "CSelectBillFormDlg.h"
#include "ZQTestPdf.h"
#include "ZQRegistry.h"
#include "ZQUi.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QImage>

#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

using M = CFAFrmAssetsMaster;

// Works the asset forms without a visible window: fields are set by control id, commands are
// called directly, and dialogs are answered by callbacks queued on a scripted gateway before the
// call that opens them. What was saved is then read back with plain SQL, where rows() joins the
// columns with "|" and stores dates as yyyy/MM/dd text. Most register tests start from card() and
// type(), which give a complete asset whose figures are easy to follow: 3,650 over 730 days, or 5
// a day. Saving leaves the register card empty, so a test that goes on with the same asset loads
// it again first.
class AssetsCards : public AssetsTest {
protected:
    std::unique_ptr<M> card()
    {
        // Takes whatever the card says while it opens, so the message list of the test's own
        // gateway starts without it.
        ZQScriptedUi ui;
        auto f = std::make_unique<M>();
        f->InitialUpdate();
        return f;
    }
    // The find list of the construction records.
    void constructionList()
    {
        // The old rows go first, so the list can be set up over existing settings. The whole
        // format row of this key is replaced, including any number format it held.
        exec("DELETE FROM ZQSysTRFind WHERE TransKey = 'AssetsBuildConfig'");
        exec("DELETE FROM ZQSysTRFormat WHERE TransKey = 'AssetsBuildConfig'");
        exec("INSERT INTO ZQSysTRFormat (TransKey, MainTable, JoinTable, SortBy, TransTitle) VALUES ('AssetsBuildConfig', "
             "'ZQAssetsOfBuild', 'ZQAssetsOfBuild', 'ZQAssetsOfBuild.AssetsCode', 'AssetsBuildConfig')");
        int n = 0;
        // n gives the columns their order, 0 to 2, and the field is stored with its table, as in
        // "ZQAssetsOfBuild.Amount".
        for (const char* c : {"AssetsCode", "MyDescription", "Amount"})
            exec("INSERT INTO ZQSysTRFind (TransKey, FieldName, ColText, ColWidth, LineNumber) VALUES ('AssetsBuildConfig', ?, "
                 "?, 100, ?)",
                 {QStringLiteral("ZQAssetsOfBuild.%1").arg(QString::fromLatin1(c)), QString::fromLatin1(c), n++});
    }
    // A new asset typed into the card.
    static void type(M& f, const QString& code)
    {
        // Starting a new record comes first, since it would wipe fields filled before it.
        f.OnRecNew();
        f.CodeField()->SetData(code);
        f.Field(M::IDC_NAME)->SetData(QStringLiteral("Lathe"));
        f.Field(M::IDC_TYPE)->SetComboData(QStringLiteral("T1"));
        f.Field(M::IDC_DEPART)->SetComboData(QStringLiteral("D1"));
        f.Field(M::IDC_BUYDATE)->SetDate(QDate(2025, 1, 1));
        f.Field(M::IDC_STARTCALC)->SetDate(QDate(2025, 1, 1));
        f.Field(M::IDC_AMOUNTCALC)->SetData(3650.0);
        f.Field(M::IDC_REMAIN)->SetData(0.0);
        f.Field(M::IDC_AGE)->SetData(QStringLiteral("2"));
        // Comes last because it works from the dates and the life set above: two years from
        // 2025-01-01, less a day, is 2026-12-31, and 100 / 2 gives a rate of 50.
        f.CalcStopDateAndRate();
    }
    // Answers the print command as the clerk asks for it: the document form
    // for the records from..to, to the PDF file.
    static void answerRangeToPdf(ZQScriptedUi& ui, const QString& pdf, const QString& from, const QString& to)
    {
        // The callback runs later, when the print dialog is open and this function has returned,
        // so it keeps its own copies of the range.
        ZQAnswerPrintToPdfFile(ui, pdf, [from, to](CSelectBillFormDlg& dlg) {
            dlg.SetDlgItemText(CSelectBillFormDlg::IDC_FROMNO, from);
            dlg.SetDlgItemText(CSelectBillFormDlg::IDC_TONO, to);
            dlg.CheckDlgButton(CSelectBillFormDlg::IDC_DOCFORM, true);
            dlg.UpdateButtons();
        });
    }
};

TEST_P(AssetsCards, RegisterSavesTheCardAndItsCodeChangeCarriesTheSchedule)
{
    ZQScriptedUi ui;
    auto f = card();
    type(*f, QStringLiteral("M-01"));
    EXPECT_EQ(f->Field(M::IDC_STOPCALC)->GetDate(), QDate(2026, 12, 31));
    EXPECT_DOUBLE_EQ(f->Field(M::IDC_RATE)->GetDouble(), 50.0);
    ASSERT_EQ(f->RecSave(), 1) << ui.LastMessage().toStdString();
    // One row with every value typed, plus the stop date that was calculated and two flags that
    // the test never set.
    EXPECT_EQ(rows("SELECT Code, Name, AssetsType, DepartCode, BuyDate, StartCalcDate, StopCalcDate, CalcType, IsFirstScrap "
                   "FROM ZQAssetsMaster"),
              QStringList{"M-01|Lathe|T1|D1|2025/01/01|2025/01/01|2026/12/31|0|1"});
    EXPECT_DOUBLE_EQ(number("SELECT AmountCalc FROM ZQAssetsMaster"), 3650);

    // The preview is what the run stores.
    ZQScheduleRun run;
    // Stores the schedule rows that the rest of the test needs: they block the deletion and must
    // follow the change of code.
    ASSERT_TRUE(ZQRunDepreciation(db(), QString(), QString(), 1, 2, run));
    ASSERT_EQ(f->LoadRecord(QStringLiteral("M-01")), 1);
    ui.Clear();
    const QString schedule = f->ShowDepreciationSchedule();
    // 2025 and 2026 have 365 days each, which makes 730.
    EXPECT_TRUE(schedule.contains(QLatin1String("life(days)=730"))) << schedule.toStdString();
    // The line of the second year: 365 days at 5.00 are 1,825.00, both years together 3,650.00,
    // and nothing is left of the cost.
    EXPECT_TRUE(schedule.contains(QLatin1String("<<<1825.00\t3650.00\t\t  0.00<<<"))) << schedule.toStdString();
    EXPECT_EQ(ui.Messages(), QStringList{schedule});

    // A sale: the book value at the sale date, before the stop date by the calculator.
    f->Field(M::IDC_SALEDATE)->SetDate(QDate(2026, 3, 31));
    // At 5 a day, 2025 takes 1,825 and the 90 days to 31 March 2026 take 450, so 3,650 - 2,275 =
    // 1,375 is left.
    f->CalcSaleBalance();
    EXPECT_DOUBLE_EQ(f->Field(M::IDC_SALEBAL)->GetDouble(), 1375.0);

    // A stored asset with a schedule cannot be deleted; a new code carries the schedule.
    ASSERT_EQ(f->LoadRecord(QStringLiteral("M-01")), 1);
    // The reload just before this also drops the sale date typed above; with it, the save further
    // down would be refused for want of a sale document.
    ui.Clear();
    EXPECT_EQ(f->RecDelete(), 0);
    EXPECT_EQ(ui.Messages(), QStringList{ZQRes(QStringLiteral("CANNOT_DELETE"))});
    f->CodeField()->SetData(QStringLiteral("M-02"));
    ASSERT_EQ(f->RecSave(), 1) << ui.LastMessage().toStdString();
    // A single row under the new code: the save renamed the stored asset and did not add a second
    // one.
    EXPECT_EQ(rows("SELECT Code FROM ZQAssetsMaster"), QStringList{"M-02"});
    // DISTINCT gives one code, so no schedule row was left behind under M-01, here or in the
    // yearly table.
    EXPECT_EQ(rows("SELECT DISTINCT AssetsCode FROM ZQAssetsOfPeriod"), QStringList{"M-02"});
    EXPECT_EQ(rows("SELECT DISTINCT AssetsCode FROM ZQAssetsOfYear"), QStringList{"M-02"});
}

// A numbering format draws the next code for a new card; the drawn code is
// typed over only by users who may edit document numbers.
TEST_P(AssetsCards, RegisterCodeIsDrawnAndTypedOnlyWhereAllowed)
{
    addUser("CLERK", 0);
    grant("CLERK", 33402, 1, 1, 1);
    // The highest stored number is 4, so the format FA-### draws 5, padded to three digits:
    // FA-005.
    exec("INSERT INTO ZQAssetsMaster (Code, Name, AssetsType) VALUES ('FA-004', 'Old', 'T1')");
    // "typed" tells whether the code field is open for typing, "drawn" what it holds when the card
    // has just been opened.
    const struct {
        const char* what;
        const char* format;
        const char* user;
        int mayEditNumbers;
        bool typed;
        const char* drawn;
    } cases[] = {
        {"a clerk takes the number drawn", "FA-###", "CLERK", 0, false, "FA-005"},
        {"a clerk who may edit numbers", "FA-###", "CLERK", 1, true, "FA-005"},
        {"an administrator", "FA-###", "BOSS", 0, true, "FA-005"},
        {"no format: the code is typed", "", "CLERK", 0, true, ""},
    };
    for (const auto& c : cases) {
        // Format, user and option are all set before card() is called, because the field is
        // checked as it stands right after opening.
        exec("DELETE FROM ZQSysTRFormat WHERE TransKey = 'FAFrmAssetsMasterConfig'");
        exec("INSERT INTO ZQSysTRFormat (TransKey, DocFormat) VALUES ('FAFrmAssetsMasterConfig', ?)", {c.format});
        logon(c.user);
        ZQApp().ZQOption[11] = c.mayEditNumbers;
        auto f = card();
        EXPECT_EQ(f->CodeField()->isEnabled(), c.typed) << c.what;
        EXPECT_EQ(f->CodeField()->GetData(), QString::fromLatin1(c.drawn)) << c.what;
    }
    // The option and the logged-on user belong to the application, not to the card, so they are
    // put back once the cases are done.
    ZQApp().ZQOption[11] = 0;
    logon("BOSS");
}

TEST_P(AssetsCards, RegisterRefusesAnIncompleteCard)
{
    // Each change spoils a card that is otherwise complete, so the message can be traced to that
    // one change.
    struct Case {
        const char* what;
        std::function<void(M&)> change;
        const char* message;
    };
    // The sale cases build on each other: a date before the start of calculation, then a valid
    // date without a document number, then the number without its date. Each gets past the check
    // that stopped the one before it.
    const Case cases[] = {
        {"no code", [](M& f) { f.CodeField()->SetData(QString()); }, "CCANNOT_SAVE_NOASSETS"},
        {"sold before the start", [](M& f) { f.Field(M::IDC_SALEDATE)->SetDate(QDate(2024, 12, 31)); },
         "MESS_ERROR_SALEDATE_LITTLE_CALCDATE"},
        {"sold without a document", [](M& f) { f.Field(M::IDC_SALEDATE)->SetDate(QDate(2026, 1, 31)); }, "MSG_REF_DOC_EMPTY"},
        {"sold without a document date",
         [](M& f) {
             f.Field(M::IDC_SALEDATE)->SetDate(QDate(2026, 1, 31));
             f.Field(M::IDC_SALEDOCNO)->SetData(QStringLiteral("INV-9"));
         },
         "MSG_SALE_DATE_EMPTY"},
        {"no type", [](M& f) { f.Field(M::IDC_TYPE)->ClearData(); }, "ITEM_TYPE_NOTNULL"},
    };
    auto f = card();
    f->Field(M::IDC_SAVEMODE)->SetComboData(1); // a new record starts from an empty card
    for (const Case& c : cases) {
        // A gateway for each case, so the last message cannot be one left from the case before.
        ZQScriptedUi ui;
        // Typing starts a new record, which clears what the previous case changed, such as its
        // sale date. The code can be used again because no case has stored it.
        type(*f, QStringLiteral("M-09"));
        c.change(*f);
        EXPECT_EQ(f->RecSave(), 0) << c.what;
        EXPECT_EQ(ui.LastMessage(), ZQRes(QString::fromLatin1(c.message))) << c.what;
        EXPECT_EQ(number("SELECT COUNT(*) FROM ZQAssetsMaster"), 0) << c.what;
    }
}

TEST_P(AssetsCards, LifeGivesTheStopDateAndRate)
{
    // Expected values for a purchase on 2025-01-15, with the life as the text a clerk would type.
    struct Case {
        const char* life;
        QDate stop;
        double rate;
    };
    // Three years end on the day before the third anniversary, 2028-01-14, and 100 / 3 is rounded
    // to 33.33. A life of 0 or one that is no number adds no years, so the stop falls a day before
    // the purchase with rate 0. At 101 years the stop date is still worked out, but the rate is 0.
    const Case cases[] = {{"3", QDate(2028, 1, 14), 33.33}, {"0", QDate(2025, 1, 14), 0}, {"x", QDate(2025, 1, 14), 0},
                          {"101", QDate(2126, 1, 14), 0}};
    auto f = card();
    for (const Case& c : cases) {
        f->Field(M::IDC_BUYDATE)->SetDate(QDate(2025, 1, 15));
        f->Field(M::IDC_AGE)->SetData(QString::fromLatin1(c.life));
        f->CalcStopDateAndRate();
        EXPECT_EQ(f->Field(M::IDC_STOPCALC)->GetDate(), c.stop) << c.life;
        EXPECT_DOUBLE_EQ(f->Field(M::IDC_RATE)->GetDouble(), c.rate) << c.life;
    }
}

TEST_P(AssetsCards, SaleAfterTheStopKeepsTheSalvageAndInsuranceEndsADayBeforeItsTerm)
{
    ZQScriptedUi ui;
    auto f = card();
    type(*f, QStringLiteral("M-05"));
    // With a salvage of 100, just 3,550 of the 3,650 is depreciated, over the same 730 days.
    f->Field(M::IDC_REMAIN)->SetData(100.0);
    // Sold after the last day of depreciation: the salvage, whatever the calculator says.
    f->Field(M::IDC_SALEDATE)->SetDate(QDate(2027, 6, 30));
    // Depreciation stops on 2026-12-31, half a year before this sale, so the value no longer
    // depends on the number of days.
    f->CalcSaleBalance();
    EXPECT_DOUBLE_EQ(f->Field(M::IDC_SALEBAL)->GetDouble(), 100.0);
    // Emptied first, so the check below speaks for the preview alone.
    ui.Clear();
    EXPECT_EQ(f->ShowDepreciationSchedule(), QString());
    EXPECT_TRUE(ui.Messages().isEmpty());
    // Sold within: the book value then (3,550 over 730 days, 90 days of 2026 left out).
    f->Field(M::IDC_SALEDATE)->SetDate(QDate(2025, 12, 31));
    // The 365 days of 2025 are half of the 730 and take half of 3,550, which is 1,775; 3,650 -
    // 1,775 = 1,875.
    f->CalcSaleBalance();
    EXPECT_DOUBLE_EQ(f->Field(M::IDC_SALEBAL)->GetDouble(), 1875.0);

    f->Field(M::IDC_INSURESTART)->SetDate(QDate(2026, 3, 1));
    f->Field(M::IDC_INSUREAGE)->SetData(QStringLiteral("3"));
    // Three years from 2026-03-01 would be 2029-03-01; the cover ends the day before, on 28
    // February as 2029 is no leap year.
    f->CalcInsuranceStopDate();
    EXPECT_EQ(f->Field(M::IDC_INSURESTOP)->GetDate(), QDate(2029, 2, 28));

    // Taking over a construction record is for a new asset only.
    f->Field(M::IDC_SALEDATE)->ClearData();
    // The sale date has just been cleared, because a sale without a document number would make
    // this save fail.
    ASSERT_EQ(f->RecSave(), 1) << ui.LastMessage().toStdString();
    ASSERT_EQ(f->LoadRecord(QStringLiteral("M-05")), 1);
    ui.Clear();
    f->ImportFromConstruction();
    EXPECT_EQ(ui.Messages(), QStringList{ZQRes(QStringLiteral("ASSETS_NEW_RECORD_FIRST"))});
    // The refusal leaves the loaded asset on screen as it was.
    EXPECT_EQ(f->CodeField()->GetData(), QStringLiteral("M-05"));
}

TEST_P(AssetsCards, NewAssetTakesOverAConstructionRecordNotYetRegistered)
{
    // The construction records' find list, and two records: one already an asset.
    constructionList();
    exec("INSERT INTO ZQAssetsOfBuild (AssetsCode, MyDescription, Amount) VALUES ('B-01', 'Warehouse', 1000)");
    exec("INSERT INTO ZQAssetsOfBuild (AssetsCode, MyDescription, Amount) VALUES ('B-02', 'Office', 2500)");
    // Registering B-01 under the code of its construction record is what takes that record off the
    // list.
    addAsset({"B-01", "T1", "D1", 0, 1000, 0, "2026/01/01", "2045/12/31"});

    ZQScriptedUi ui;
    auto f = card();
    f->OnRecNew();
    QStringList offered;
    // Queued before the import, since the list opens and is answered inside that call; the codes
    // it showed end up in "offered".
    pickFirstOfList(ui, offered);
    f->ImportFromConstruction();
    EXPECT_EQ(offered, QStringList{"B-02"});
    EXPECT_EQ(f->CodeField()->GetData(), QStringLiteral("B-02"));
    EXPECT_EQ(f->Field(M::IDC_NAME)->GetData(), QStringLiteral("Office"));
    // The construction record holds no life, so the 20 years do not come from it.
    EXPECT_EQ(f->Field(M::IDC_AGE)->GetDouble(), 20);
    EXPECT_DOUBLE_EQ(f->Field(M::IDC_AMOUNTCALC)->GetDouble(), 2500);
    // The amount of the record fills two fields, the cost to depreciate and the purchase price.
    EXPECT_DOUBLE_EQ(f->Field(M::IDC_BUYPRICE)->GetDouble(), 2500);
}

TEST_P(AssetsCards, ThePictureIsKeptWithTheCardAndTheImportIsOnThePopup)
{
    // The picture folder is looked up after this, so the copied picture lands below the test's own
    // directory.
    ZQRegSetValue(QStringLiteral("DataFolder"), tempDir());
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::red);
    const QString source = QDir(tempDir()).filePath(QStringLiteral("lathe.png"));
    ASSERT_TRUE(img.save(source));
    {
        ZQScriptedUi ui;
        auto f = card();
        type(*f, QStringLiteral("M-07"));
        // The user chooses a picture: it is copied into the picture folder and its name kept.
        ui.AnswerFile(source);
        ASSERT_TRUE(f->Picture()->ChoosePicture());
        EXPECT_TRUE(QFile::exists(QDir(ZQApp().GetPictureFolder()).filePath(QStringLiteral("lathe.png"))));
        ASSERT_EQ(f->RecSave(), 1) << ui.LastMessage().toStdString();
        // The name is stored without its path, so a stored picture is found through the picture
        // folder.
        EXPECT_EQ(rows("SELECT PictureFileName FROM ZQAssetsMaster"), QStringList{"lathe.png"});
        // A new card shows no picture; the stored one comes back with its card.
        EXPECT_FALSE(f->Picture()->HasImage());
        ASSERT_EQ(f->LoadRecord(QStringLiteral("M-07")), 1);
        // The image shown here comes from the stored name, as the card had been emptied by the
        // save.
        EXPECT_TRUE(f->Picture()->HasImage());
        // Removed: a single space is stored.
        f->Picture()->RemovePicture();
        ASSERT_EQ(f->RecSave(), 1) << ui.LastMessage().toStdString();
        EXPECT_EQ(rows("SELECT PictureFileName FROM ZQAssetsMaster"), QStringList{" "});

        // Button 519: a popup with the one import item; cancelled, nothing is imported.
        f->OnRecNew();
        QStringList items;
        // One queued answer serves one dialog, and it runs while the popup is open, so the items
        // can be read from the live control.
        ui.AnswerModal([&items](QDialog* d) {
            auto* p = qobject_cast<CBComboPopup*>(d);
            EXPECT_NE(p, nullptr);
            // A failed EXPECT does not stop the callback, so the null pointer has to be caught
            // before the loop uses it.
            if (!p)
                return int(IDCANCEL);
            for (int i = 0; i < p->GetCount(); ++i) {
                // The text can be read for the selected item alone, so each one is selected in
                // turn; cancelling afterwards makes the last selection count for nothing.
                p->Choose(i);
                items << p->GetSelText();
            }
            return int(IDCANCEL);
        });
        EXPECT_FALSE(f->ShowImportMenu(QPoint(400, 300)));
        EXPECT_EQ(items, QStringList{ZQRes(QStringLiteral("TRANSFER_CONSTRUCT"))});
        // Chosen: the construction list opens.
        constructionList();
        // Two answers are queued for one call: this one picks the item in the popup, the next
        // meets the list that the choice opens.
        ui.AnswerModal([](QDialog* d) {
            auto* p = qobject_cast<CBComboPopup*>(d);
            if (!p)
                return int(IDCANCEL);
            p->Choose(0);
            return int(IDOK);
        });
        bool listed = false;
        ui.AnswerModal([&listed](QDialog* d) {
            listed = qobject_cast<CExQListDlg*>(d) != nullptr;
            return int(IDCANCEL);
        });
        // True although the list itself is cancelled: the result tells that an item was chosen,
        // not that a record was taken over.
        EXPECT_TRUE(f->ShowImportMenu(QPoint(400, 300)));
        EXPECT_TRUE(listed);
        EXPECT_TRUE(ui.AllAnswersUsed());
    }
    // The setting would outlast this test, so it is emptied after the card and its gateway have
    // gone out of scope.
    ZQRegSetValue(QStringLiteral("DataFolder"), QString());
}

// F2 opens the base form's GL-lines dialog over the card's own list: lines
// keyed there stay with the card on screen, shown again by the next F2, are
// left as they were by Cancel, are never written as a voucher by the save,
// and are gone once the card is cleared for the next asset.
TEST_P(AssetsCards, F2KeysGLLinesThatTheCardNeverWrites)
{
    ZQScriptedUi ui;
    auto f = card();
    type(*f, QStringLiteral("M-03"));
    // sendEvent delivers the key at once and returns after the dialog has closed, so the answer
    // must be queued before pressF2 is called.
    auto pressF2 = [&f] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
        QApplication::sendEvent(f.get(), &press);
    };
    // -1 stands for "no dialog or no list seen", which keeps it apart from a list that was opened
    // empty and gives 0.
    int shown = -1;
    ui.AnswerModal([&shown](QDialog* d) {
        auto* dlg = qobject_cast<CLIBDlgAccount*>(d);
        if (!dlg)
            return int(IDCANCEL);
        shown = dlg->m_pAccountList ? int(dlg->m_pAccountList->size()) : -1;
        // Two lines of 120 that balance, one on each side.
        dlg->AddLine(_ACCOUNT_LIST(QStringLiteral("5300"), QString(), QString(), QString(), QString(), 120, 0, -1, QString()));
        dlg->AddLine(_ACCOUNT_LIST(QStringLiteral("1590"), QString(), QString(), QString(), QString(), 0, 120, -1, QString()));
        dlg->OnOK();
        // The answer follows the dialog's own result, so if OnOK did not accept the lines this
        // would count as a Cancel and the checks below would fail.
        return dlg->result() == QDialog::Accepted ? int(IDOK) : int(IDCANCEL);
    });
    pressF2();
    ASSERT_TRUE(ui.AllAnswersUsed());
    EXPECT_EQ(shown, 0);
    // ASSERT and not EXPECT, because the next lines index into the list.
    ASSERT_EQ(f->GLList.size(), 2);
    EXPECT_EQ(f->GLList[0].AccountCode, QStringLiteral("5300"));
    EXPECT_DOUBLE_EQ(f->GLList[1].Credit, 120);

    // Opened again it shows the two lines; Cancel keeps them as they were.
    ui.AnswerModal([&shown](QDialog* d) {
        auto* dlg = qobject_cast<CLIBDlgAccount*>(d);
        shown = dlg && dlg->m_pAccountList ? int(dlg->m_pAccountList->size()) : -1;
        // A third line is added and then cancelled. The count of 2 below shows that lines reach
        // the card through OK, not while they are keyed.
        if (dlg)
            dlg->AddLine(_ACCOUNT_LIST(QStringLiteral("1500"), QString(), QString(), QString(), QString(), 9, 0, -1, QString()));
        return int(IDCANCEL);
    });
    pressF2();
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(f->GLList.size(), 2);

    ASSERT_EQ(f->RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(rows("SELECT Code FROM ZQAssetsMaster"), QStringList{"M-03"});
    // The asset is stored, yet the voucher, its lines and the posting queue all stay empty.
    EXPECT_EQ(number("SELECT COUNT(*) FROM ZQTrans"), 0);
    EXPECT_EQ(number("SELECT COUNT(*) FROM ZQTransSub"), 0);
    EXPECT_EQ(number("SELECT COUNT(*) FROM ZQGLPostque"), 0);
    EXPECT_TRUE(f->GLList.isEmpty()) << "the next card starts without lines";
}

TEST_P(AssetsCards, ConstructionKeepsItsDatedLinesAndClosesOnceRegistered)
{
    // Declared before the form so that it is destroyed after it.
    ZQScriptedUi ui;
    CFAFrmAssetsBuild f;
    f.InitialUpdate();
    f.OnRecNew();
    f.RunningCode()->SetData(QStringLiteral("B-01"));
    f.Field(CFAFrmAssetsBuild::IDC_NAME)->SetData(QStringLiteral("Warehouse"));
    CBInputListWnd* g = f.Grid();
    // Dates are typed in the Buddhist era, 543 years ahead: 15/01/2569 is stored as 2026/01/15.
    // Amounts carry the thousands separator a clerk would type.
    const struct {
        const char* date;
        const char* doc;
        const char* amount;
    } lines[] = {{"15/01/2569", "PO-1", "1,000.00"}, {"", "PO-2", "500.00"}, {"20/02/2569", "PO-3", "250.50"}};
    for (const auto& l : lines) {
        // AppendRow gives the row to fill. Columns 0, 1 and 3 take date, document and amount;
        // column 2 stays empty.
        const int r = g->AppendRow();
        g->SetData(QString::fromLatin1(l.date), 0, r);
        g->SetData(QString::fromLatin1(l.doc), 1, r);
        g->SetData(QString::fromLatin1(l.amount), 3, r);
    }
    ASSERT_EQ(f.RecSave(), 1) << ui.LastMessage().toStdString();
    // The undated line is not kept, nor counted in the total.
    EXPECT_EQ(rows("SELECT AssetsCode, DocDate, DocNo, LineNumber FROM ZQAssetsOfBldSub ORDER BY LineNumber"),
              (QStringList{"B-01|2026/01/15|PO-1|0", "B-01|2026/02/20|PO-3|2"}));
    // 1,000.00 + 250.50 = 1,250.50. The undated line also leaves a gap in the stored line numbers,
    // 0 and 2, because a line keeps its place in the grid.
    EXPECT_DOUBLE_EQ(number("SELECT Amount FROM ZQAssetsOfBuild WHERE AssetsCode = 'B-01'"), 1250.5);

    // Once the asset is registered, the record can no longer change.
    addAsset({"B-01", "T1", "D1", 0, 1250.5, 0, "2026/03/01", "2046/02/28"});
    // Loading still works for a registered record and brings its two kept lines back; it is the
    // save that is refused.
    ASSERT_EQ(f.LoadRecord(QStringLiteral("B-01")), 1);
    EXPECT_EQ(g->GetRecordCount(), 2);
    ui.Clear();
    EXPECT_EQ(f.RecSave(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("MESS_ERROR_NOTSAVE_BUILD1")));
}

TEST_P(AssetsCards, ConstructionCodeIsDrawnFromItsNumberFormat)
{
    const struct {
        const char* what;
        const char* format;
        const char* stored; // a record already there, or none
        const char* first;  // the number a new record draws
        const char* next;   // and the one after saving it
    } cases[] = {
        {"numbers go on from the highest stored", "CB-###", "CB-004", "CB-005", "CB-006"},
        {"a first record starts at 1", "CB-###", "", "CB-001", "CB-002"},
        {"no format: the clerk types the code", "", "", "", ""},
    };
    for (const auto& c : cases) {
        // The next number depends on what is stored, so every case starts from empty tables and
        // its own format row.
        exec("DELETE FROM ZQAssetsOfBldSub");
        exec("DELETE FROM ZQAssetsOfBuild");
        exec("DELETE FROM ZQSysTRFormat WHERE TransKey = 'AssetsBuildConfig'");
        exec("INSERT INTO ZQSysTRFormat (TransKey, DocFormat) VALUES ('AssetsBuildConfig', ?)", {c.format});
        // An empty string means no earlier record, so the numbering has to begin at 1.
        if (*c.stored)
            exec("INSERT INTO ZQAssetsOfBuild (AssetsCode, MyDescription, Amount) VALUES (?, 'Old', 0)", {c.stored});
        ZQScriptedUi ui;
        CFAFrmAssetsBuild f;
        f.InitialUpdate();
        f.OnRecNew();
        EXPECT_EQ(f.Code(), QString::fromLatin1(c.first)) << c.what;
        // Without a format the code field starts empty, so a code is typed here as the clerk would
        // do.
        if (!*c.first)
            f.RunningCode()->SetData(QStringLiteral("B-77"));
        f.Field(CFAFrmAssetsBuild::IDC_NAME)->SetData(QStringLiteral("Shed"));
        ASSERT_EQ(f.RecSave(), 1) << c.what << ": " << ui.LastMessage().toStdString();
        // Looked up by description, which tells the new record from the one stored beforehand as
        // "Old".
        EXPECT_EQ(rows("SELECT AssetsCode FROM ZQAssetsOfBuild WHERE MyDescription = 'Shed'"),
                  QStringList{QString::fromLatin1(*c.first ? c.first : "B-77")})
            << c.what;
        f.OnRecNew();
        // The number moves on because the record was saved: CB-005 is now the highest, so CB-006
        // follows. Without a format the field is empty again and the typed B-77 is not carried
        // over.
        EXPECT_EQ(f.Code(), QString::fromLatin1(c.next)) << c.what;
    }
}

TEST_P(AssetsCards, RenovationReplacesTheAssetsRecordAndLeavesItsCost)
{
    addRegister();
    ZQScriptedUi ui;
    CFAFrmAssetsRenovate f;
    f.InitialUpdate();
    // The second round enters the same asset as a new record once more, which must replace the
    // first one and not add to it.
    for (int round = 0; round < 2; ++round) {
        f.OnRecNew();
        f.ShowAsset(QStringLiteral("A1"));
        EXPECT_EQ(f.Field(CFAFrmAssetsRenovate::IDC_NAME)->GetData(), QStringLiteral("Asset A1"));
        CBInputListWnd* g = f.Grid();
        // Empties the grid of whatever it holds after the asset is shown, so both rounds save
        // exactly the three lines typed below.
        g->DeleteContents();
        const struct {
            const char* doc;
            const char* amount;
        } lines[] = {{"RP-1", "300.00"}, {"", "99.00"}, {"RP-2", "200.00"}};
        for (const auto& l : lines) {
            const int r = g->AppendRow();
            g->SetData(QStringLiteral("01/03/2569"), 0, r);
            g->SetData(QString::fromLatin1(l.doc), 1, r);
            g->SetData(QString::fromLatin1(l.amount), 3, r);
        }
        ASSERT_EQ(f.RecSave(), 1) << ui.LastMessage().toStdString();
    }
    // Saved twice: one record, its lines once, the line without a document left out.
    EXPECT_EQ(rows("SELECT AssetsCode FROM ZQRenovate"), QStringList{"A1"});
    // 300 + 200; the 99.00 without a document number is in neither the total nor the lines.
    EXPECT_DOUBLE_EQ(number("SELECT Amount FROM ZQRenovate"), 500);
    EXPECT_EQ(rows("SELECT DocNo FROM ZQRenovateSub ORDER BY LineNumber"), (QStringList{"RP-1", "RP-2"}));
    // The asset's cost stays at 3,650; the 500 spent on renovation is not added to it.
    EXPECT_DOUBLE_EQ(number("SELECT AmountCalc FROM ZQAssetsMaster WHERE Code = 'A1'"), 3650);

    // Printed as the clerk asks for it: the record's range, to a PDF file.
    const QString pdf = tempDir() + QStringLiteral("/renovate.pdf");
    ASSERT_EQ(f.LoadRecord(QStringLiteral("A1")), 1);
    ui.Clear();
    answerRangeToPdf(ui, pdf, QStringLiteral("A1"), QStringLiteral("A1"));
    EXPECT_EQ(f.RecPrint(), 1) << ui.Messages().join('|').toStdString();
    const QStringList pages = ZQPdfPages(pdf);
    // Stops the test when no page was made, since pages[0] is read next.
    ASSERT_EQ(pages.size(), 1) << ui.Messages().join('|').toStdString();
    for (const char* shown : {"Asset A1", "Machines", "RP-1", "RP-2", "300.00", "200.00", "500.00"})
        EXPECT_TRUE(pages[0].contains(QLatin1String(shown))) << shown << "\n" << pages[0].toStdString();
    // One print run counts once on the record.
    EXPECT_EQ(number("SELECT PrintCount FROM ZQRenovate WHERE AssetsCode = 'A1'"), 1);
}

// The construction record and the register cards printed to PDF with their
// shipped forms, from the range the clerk gives: the construction record with
// its cost lines, each card of the range on a page of its own.
TEST_P(AssetsCards, ConstructionAndRegisterPrintTheirShippedForms)
{
    addRegister();
    exec("INSERT INTO ZQAssetsOfBuild (AssetsCode, MyDescription, Amount) VALUES ('B-05', 'Warehouse roof', 1750.25)");
    // The two lines add up to the record's amount: 1,500.00 + 250.25 = 1,750.25.
    exec("INSERT INTO ZQAssetsOfBldSub (AssetsCode, DocDate, DocNo, Desc1, Amount, LineNumber) VALUES "
         "('B-05', '2026/01/15', 'PO-11', 'Steel', 1500, 0), ('B-05', '2026/02/20', 'PO-12', 'Bolts', 250.25, 1)");
    // Just A2 gets an insurance, so its number and insurer are looked for on the second page
    // alone.
    exec("UPDATE ZQAssetsMaster SET InsuranceNo = 'POL-7', SaftyName = 'Siam Insure' WHERE Code = 'A2'");
    CFAFrmAssetsBuild build;
    std::unique_ptr<M> master = card();
    // Both forms are reached through their common base, so the same load, print and read-back
    // steps serve them. The outer list of "pages" also gives the number of pages expected.
    const struct {
        const char* what;
        CMyBaseDBFormView* form;
        const char* from;
        const char* to;
        std::vector<std::vector<const char*>> pages; // what each page shows
    } cases[] = {
        {"construction", &build, "B-05", "B-05",
         {{"B-05", "Warehouse roof", "PO-11", "PO-12", "Steel", "1,500.00", "250.25", "1,750.25"}}},
        // The card's amounts at the company's decimals, its dates as on screen.
        {"register", master.get(), "A1", "A3",
         {{"A1", "Asset A1", "T1", "D1", "3,650.00", "31/12/2569"},
          {"A2", "Asset A2", "T1", "D2", "6,000.00", "600.00", "31/12/2570", "POL-7", "Siam Insure"},
          {"A3", "Asset A3", "T2", "31/03/2569"}}},
    };
    // The table above holds just a pointer to this form, so it can be initialised here, before the
    // loop loads a record into it.
    build.InitialUpdate();
    for (const auto& c : cases) {
        ZQScriptedUi ui;
        // Just the first record of the range is loaded; A2 and A3 come into the print through the
        // range given in the dialog.
        ASSERT_EQ(c.form->LoadRecord(QString::fromLatin1(c.from)), 1) << c.what;
        const QString pdf = tempDir() + QStringLiteral("/%1.pdf").arg(QString::fromLatin1(c.from));
        answerRangeToPdf(ui, pdf, QString::fromLatin1(c.from), QString::fromLatin1(c.to));
        EXPECT_EQ(c.form->RecPrint(), 1) << c.what << ": " << ui.Messages().join('|').toStdString();
        const QStringList pages = ZQPdfPages(pdf);
        // The loop below indexes the printed pages by the expected count, so a different number
        // has to end the test here.
        ASSERT_EQ(pages.size(), int(c.pages.size())) << c.what << ": " << ui.Messages().join('|').toStdString();
        for (size_t p = 0; p < c.pages.size(); ++p)
            for (const char* shown : c.pages[p])
                EXPECT_TRUE(pages[int(p)].contains(QLatin1String(shown)))
                    << c.what << " page " << p + 1 << ": " << shown << "\n" << pages[int(p)].toStdString();
    }
    // value(0) gives an empty text when there are no pages, where an index would run past the end.
    EXPECT_FALSE(ZQPdfPages(tempDir() + QStringLiteral("/A1.pdf")).value(0).contains(QLatin1String("Asset A2")))
        << "a card of its own on each page";
    EXPECT_EQ(number("SELECT PrintCount FROM ZQAssetsOfBuild WHERE AssetsCode = 'B-05'"), 1);
}

ZQ_INSTANTIATE_DB_TEST(AssetsCards);

} // namespace
