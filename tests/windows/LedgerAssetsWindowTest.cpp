// The ledger's and the fixed assets' forms as an accountant uses them: opened
// from the menu, typed with the keyboard, kept, found, changed and removed
// through the record bar and the keys, closed with the question answered,
// then the stored rows and the books read back.

#include "CBInputListWnd.h"
#include "CBRunningEdit.h"
#include "CCASHFrmBankBookNew.h"
#include "CDBInfoView.h"
#include "CFAFrmAssetsMaster.h"
#include "CGLFrmBudget.h"
#include "CGLFrmChartOfAccountFormView.h"
#include "CGLFrmJournal.h"
#include "CGLFrmPeriod.h"
#include "CGLFrmPeriodOfYear.h"
#include "CGLFrmPostFormat.h"
#include "CGLFrmPrintForm.h"
#include "CSelectBillFormDlg.h"
#include "ZQAssetsLinesForm.h"
#include "ZQTestPdf.h"
#include "CYearEndProcess.h"
#include "ZQFormDriver.h"
#include "ZQTexts.h"
#include "ZQWindowTest.h"

#include "CFADlgProcessAssets.h"

#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTreeWidget>

namespace {

using M = CFAFrmAssetsMaster;
using J = CGLFrmJournal;
const quint32 kAssets = 33402, kJournal = 33447, kPeriods = 33444, kBudget = 33446, kYearEnd = 33633, kBankBook = 33275,
              kChart = 33443, kSqlConsole = 33470, kAssetsRun = 33634;

class LedgerAssetsWindows : public ZQWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        const char* rows[] = {
            "INSERT INTO ZQChartOfAccount (Code, Name1, Name2, AccountGroup, IsHeader) VALUES ('5300', 'Depreciation', 'Depreciation', 5, 0)",
            "INSERT INTO ZQChartOfAccount (Code, Name1, Name2, AccountGroup, IsHeader) VALUES ('1590', 'Acc. depreciation', 'Acc. depreciation', 1, 0)",
            "INSERT INTO ZQAssetsType (Code, Name, DrAccountCode, CrAccountCode) VALUES ('T1', 'Machines', '5300', '1590')",
            "INSERT INTO ZQDepartment (Code, Name) VALUES ('D1', 'Workshop')",
            "INSERT INTO ZQAssetsMaster (Code, Name, AssetsType, DepartCode, AmountCalc, Remain, BuyDate, StartCalcDate, StopCalcDate) "
            "VALUES ('FA-001', 'Press', 'T1', 'D1', 1000, 1, '2025/01/01', '2025/01/01', '2029/12/31')",
            "INSERT INTO ZQGLBook (Code, Name) VALUES ('GL', 'General journal')",
            "INSERT INTO ZQChartOfAccount (Code, Name1, Name2, AccountGroup, IsGLAccess) VALUES ('1110', 'Cash', 'Cash', 1, 1)",
            "INSERT INTO ZQChartOfAccount (Code, Name1, Name2, AccountGroup, IsGLAccess) VALUES ('4100', 'Sales', 'Sales', 4, 1)",
        };
        for (const char* sql : rows)
            ASSERT_GE(db.Execute(QString::fromLatin1(sql)), 0) << sql << ": " << db.GetLastError().toStdString();
    }
    static std::string s(const QString& t) { return t.toStdString(); }
    // A voucher's number, description and two lines, cash against sales, typed.
    void typeVoucher(J* f, const QString& no, const QString& description, const QString& amount)
    {
        typeInto(f, J::IDC_DOCNO, no);
        typeInto(f, J::IDC_DESCRIPTION, description);
        typeCell(f->Grid(), 0, 0, QStringLiteral("1110"));
        typeCell(f->Grid(), f->DebitCol(), 0, amount);
        typeCell(f->Grid(), 0, 1, QStringLiteral("4100"));
        typeCell(f->Grid(), f->CreditCol(), 1, amount);
    }
    QString stored(const char* column, const QString& code)
    {
        return scalar(QStringLiteral("SELECT %1 FROM ZQAssetsMaster WHERE Code = ?").arg(QLatin1String(column)), {code});
    }
};

} // namespace

TEST_P(LedgerAssetsWindows, AnAssetIsKeptFoundChangedAndRemovedThroughTheWindow)
{
    M* f = open<M>(kAssets);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(barState(), "NSFPXC");

    typeInto(f, M::IDC_CODE, QStringLiteral("FA-002"));
    typeInto(f, M::IDC_NAME, QStringLiteral("Lathe"));
    typeInto(f, M::IDC_TYPE, QStringLiteral("T1"));
    typeInto(f, M::IDC_BUYDATE, QStringLiteral("01/01/2569"));
    typeInto(f, M::IDC_STARTCALC, QStringLiteral("01/01/2569"));
    typeInto(f, M::IDC_AMOUNTCALC, QStringLiteral("3650"));
    typeInto(f, M::IDC_AGE, QStringLiteral("2"));
    EXPECT_EQ(f->Field(M::IDC_STOPCALC)->GetDate(), QDate(2027, 12, 31)) << "leaving the life field works out the stop date";
    bar(ZQRecCmd::Save);
    EXPECT_EQ(stored("Name", "FA-002"), "Lathe") << told();
    EXPECT_EQ(stored("AssetsType", "FA-002"), "T1");
    EXPECT_EQ(number("SELECT AmountCalc FROM ZQAssetsMaster WHERE Code = 'FA-002'"), 3650);

    // The next one through the key; the default save mode keeps the card but its code.
    typeInto(f, M::IDC_CODE, QStringLiteral("FA-003"));
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(stored("Name", "FA-003"), "Lathe") << told();

    // Found, changed, and Close asks: Yes keeps the change.
    ui().AnswerModal([](QDialog* d) { return ZQFormDriver::PickListRow(d, QStringLiteral("FA-001")); });
    key(Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(f->CodeField()->GetData().trimmed(), "FA-001") << told();
    EXPECT_EQ(barState(), "NSDFPXRC") << "a stored asset can be deleted and printed on the shipped form";
    typeInto(f, M::IDC_NAME, QStringLiteral("Hydraulic press"));
    ui().Answer(IDYES);
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0);
    EXPECT_EQ(stored("Name", "FA-001"), "Hydraulic press") << told();

    // Opened again: Page Down walks the register; a change answered No is dropped.
    f = open<M>(kAssets);
    key(Qt::Key_PageDown);
    EXPECT_EQ(f->CodeField()->GetData().trimmed(), "FA-001");
    key(Qt::Key_PageDown);
    EXPECT_EQ(f->CodeField()->GetData().trimmed(), "FA-002");
    typeInto(f, M::IDC_NAME, QStringLiteral("Typed over"));
    ui().Answer(IDNO);
    bar(ZQRecCmd::Next);
    EXPECT_EQ(f->CodeField()->GetData().trimmed(), "FA-003");
    EXPECT_EQ(stored("Name", "FA-002"), "Lathe");

    // Removed through the key, the form's own question answered.
    ui().Answer(IDYES);
    key(Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(count(QStringLiteral("ZQAssetsMaster"), QStringLiteral("Code = 'FA-003'")), 0) << told();
    EXPECT_EQ(barState(), "NSFPXC");
    expectBooksSound("after the register");
}

// The depreciation run by months from the menu, then the register's schedule
// (F6): the preview shows the months the run stored, not days.
TEST_P(LedgerAssetsWindows, TheRegistersSchedulePreviewFollowsTheRunsBasis)
{
    ui().AnswerModal([](QDialog* d) {
        auto* run = qobject_cast<CFADlgProcessAssets*>(d);
        if (!run)
            return int(IDCANCEL);
        run->CheckDlgButton(CFADlgProcessAssets::IDC_DAILY, false);
        run->GetDlgItemT<QPushButton>(CFADlgProcessAssets::IDC_RUN)->click();
        return run->Result();
    });
    open(kAssetsRun);
    ASSERT_FALSE(ui().Messages().isEmpty()) << told();
    EXPECT_EQ(ui().LastMessage(), ZQRes(QStringLiteral("PROCESS_COMPLETE"))) << told();
    // 1000 over five years by months: about a sixtieth each month.
    const double january = number(QStringLiteral("SELECT AssetsPeriod1 FROM ZQAssetsOfPeriod WHERE AssetsCode = 'FA-001'"
                                                 " AND StartCalcDate = '2025/01/01'"));
    EXPECT_NEAR(january, 1000.0 / 60, 0.05);
    ui().Clear();

    M* f = open<M>(kAssets);
    ASSERT_NE(f, nullptr);
    ui().AnswerModal([](QDialog* d) { return ZQFormDriver::PickListRow(d, QStringLiteral("FA-001")); });
    key(Qt::Key_F, Qt::ControlModifier);
    ASSERT_EQ(f->CodeField()->GetData().trimmed(), "FA-001") << told();
    ui().Clear();
    key(Qt::Key_F6);
    const QString preview = ui().LastMessage();
    EXPECT_TRUE(preview.contains(QString::asprintf("%6.02lf(31)", january))) << s(preview);
    EXPECT_FALSE(preview.contains(QStringLiteral(" 16.98(31)"))) << "January by its days: " << s(preview);
}

// The two cost-line records of the assets, construction and renovation:
// each kept through the bar and once through the key with its dated lines,
// found, changed and closed with the question answered, printed to a PDF
// and removed through the bar.
TEST_P(LedgerAssetsWindows, AssetsCostRecordsAreKeptFoundChangedPrintedAndRemovedThroughTheWindow)
{
    const struct {
        const char* name;
        quint32 command;
        const char* header;
        const char* lines;
        const char* first;  // the codes of the two records kept
        const char* second; // (the renovation takes an asset of the register)
        const char* nameColumn; // where the header keeps the typed name; none: the name is the asset's
    } forms[] = {
        {"construction", 33404, "ZQAssetsOfBuild", "ZQAssetsOfBldSub", "B-01", "B-02", "MyDescription"},
        {"renovation", 33403, "ZQRenovate", "ZQRenovateSub", "FA-001", "FA-002", nullptr},
    };
    exec("INSERT INTO ZQAssetsMaster (Code, Name, AssetsType, DepartCode, AmountCalc, Remain, BuyDate, StartCalcDate, StopCalcDate) "
         "VALUES ('FA-002', 'Drill', 'T1', 'D1', 500, 1, '2025/01/01', '2025/01/01', '2029/12/31')");
    const QDate today = QDate::currentDate();
    const QString shownToday = QStringLiteral("%1/%2").arg(today.toString(QStringLiteral("dd/MM"))).arg(today.year() + 543);
    for (const auto& c : forms) {
        SCOPED_TRACE(c.name);
        auto* f = open<ZQAssetsLinesForm>(c.command);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(barState(), "NSFPXC");
        const QString header = QString::fromLatin1(c.header), lines = QString::fromLatin1(c.lines);
        const auto amountOf = [&](const char* code) {
            return number(QStringLiteral("SELECT Amount FROM %1 WHERE AssetsCode = ?").arg(header), {QString::fromLatin1(code)});
        };
        // A record typed: its code, its name, one dated line of cost.
        const auto typeRecord = [&](const char* code, const char* doc, const char* amount) {
            typeInto(f, ZQAssetsLinesForm::IDC_CODE, QString::fromLatin1(code));
            if (c.nameColumn)
                typeInto(f, ZQAssetsLinesForm::IDC_NAME, QStringLiteral("Cost of ") + QString::fromLatin1(code));
            typeCell(f->Grid(), ZQAssetsLinesForm::ColDate, 0, shownToday);
            typeCell(f->Grid(), ZQAssetsLinesForm::ColDocNo, 0, QString::fromLatin1(doc));
            typeCell(f->Grid(), ZQAssetsLinesForm::ColAmount, 0, QString::fromLatin1(amount));
        };
        typeRecord(c.first, "PO-1", "1000");
        bar(ZQRecCmd::Save);
        EXPECT_EQ(amountOf(c.first), 1000) << told();
        EXPECT_EQ(count(lines, QStringLiteral("AssetsCode = ? AND DocNo = 'PO-1'"), {QString::fromLatin1(c.first)}), 1) << told();
        ui().Clear();
        bar(ZQRecCmd::New);
        typeRecord(c.second, "PO-2", "250");
        key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(amountOf(c.second), 250) << told();
        ui().Clear();

        // Found, a second line typed, closed: Yes keeps it.
        const QString first = QString::fromLatin1(c.first);
        ui().AnswerModal([first](QDialog* d) { return ZQFormDriver::PickListRow(d, first); });
        key(Qt::Key_F, Qt::ControlModifier);
        ASSERT_EQ(f->Code(), first) << told();
        EXPECT_EQ(barState(), "NSDFPXRC");
        typeCell(f->Grid(), ZQAssetsLinesForm::ColDate, 1, shownToday);
        typeCell(f->Grid(), ZQAssetsLinesForm::ColDocNo, 1, QStringLiteral("PO-3"));
        typeCell(f->Grid(), ZQAssetsLinesForm::ColAmount, 1, QStringLiteral("500"));
        ui().Answer(IDYES);
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0) << told();
        EXPECT_EQ(amountOf(c.first), 1500) << told();
        ui().Clear();

        // Printed to a PDF, then the second removed through the bar.
        f = open<ZQAssetsLinesForm>(c.command);
        ASSERT_NE(f, nullptr);
        ui().AnswerModal([first](QDialog* d) { return ZQFormDriver::PickListRow(d, first); });
        key(Qt::Key_F, Qt::ControlModifier);
        const QString pdf = tempDir() + QStringLiteral("/%1.pdf").arg(QString::fromLatin1(c.name));
        ZQAnswerPrintToPdfFile(ui(), pdf, [first](CSelectBillFormDlg& dlg) {
            dlg.SetDlgItemText(CSelectBillFormDlg::IDC_FROMNO, first);
            dlg.SetDlgItemText(CSelectBillFormDlg::IDC_TONO, first);
            ZQChooseDocumentFormOnly(dlg);
        });
        bar(ZQRecCmd::Print);
        const QStringList pages = ZQPdfPages(pdf);
        ASSERT_EQ(pages.size(), 1) << told();
        EXPECT_TRUE(pages[0].contains(QStringLiteral("PO-3"))) << pages[0].toStdString();
        ui().Clear();
        const QString second = QString::fromLatin1(c.second);
        ui().AnswerModal([second](QDialog* d) { return ZQFormDriver::PickListRow(d, second); });
        key(Qt::Key_F, Qt::ControlModifier);
        ASSERT_EQ(f->Code(), second) << told();
        ui().Answer(IDYES);
        bar(ZQRecCmd::Delete);
        EXPECT_EQ(count(header, QStringLiteral("AssetsCode = ?"), {second}), 0) << told();
        EXPECT_EQ(count(lines, QStringLiteral("AssetsCode = ?"), {second}), 0) << told();
        ui().Clear();
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0);
    }
    expectBooksSound("after the assets' cost records");
}

// A posting format typed with its lines, kept through the bar and once
// through the key, found, changed and closed with the question answered,
// then removed through the bar.
TEST_P(LedgerAssetsWindows, APostingFormatIsKeptFoundChangedAndRemovedThroughTheWindow)
{
    using P = CGLFrmPostFormat;
    auto* f = open<P>(P::COMMAND);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(barState(), "NSFPXC");
    const auto typeFormat = [&](const char* code, const char* name) {
        typeInto(f, P::IDC_CODE, QString::fromLatin1(code));
        typeInto(f, P::IDC_NAME, QString::fromLatin1(name));
        // The book chosen from its list with the arrow key.
        f->GotoDlgCtrl(P::IDC_BOOK);
        key(Qt::Key_Down);
        typeCell(f->Grid(), P::COL_ACCOUNT, 0, QStringLiteral("1110"));
        typeCell(f->Grid(), P::COL_CONDITION, 0, QStringLiteral("1"));
    };
    const auto storedName = [&](const char* code) {
        return scalar(QStringLiteral("SELECT Name FROM ZQGLFormat WHERE Code = ?"), {QString::fromLatin1(code)});
    };
    typeFormat("RC-01", "Cash receipts");
    bar(ZQRecCmd::Save);
    EXPECT_EQ(storedName("RC-01"), "Cash receipts") << told();
    EXPECT_EQ(scalar(QStringLiteral("SELECT GLBookCode FROM ZQGLFormat WHERE Code = 'RC-01'")), "GL");
    EXPECT_EQ(count(QStringLiteral("ZQGLFormatSub"), QStringLiteral("Code = 'RC-01' AND AccountCode = '1110'")), 1) << told();
    ui().Clear();
    bar(ZQRecCmd::New);
    typeFormat("RC-02", "Bank receipts");
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(storedName("RC-02"), "Bank receipts") << told();
    ui().Clear();

    ui().AnswerModal([](QDialog* d) { return ZQFormDriver::PickListRow(d, QStringLiteral("RC-01")); });
    key(Qt::Key_F, Qt::ControlModifier);
    ASSERT_EQ(f->GetDlgItemText(P::IDC_CODE).trimmed(), "RC-01") << told();
    EXPECT_EQ(barState(), "NSDFPXC") << "a stored format can be deleted; no printed form is set for formats";
    typeInto(f, P::IDC_NAME, QStringLiteral("Cash received"));
    ui().Answer(IDYES);
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0) << told();
    EXPECT_EQ(storedName("RC-01"), "Cash received") << told();
    ui().Clear();

    f = open<P>(P::COMMAND);
    ASSERT_NE(f, nullptr);
    ui().AnswerModal([](QDialog* d) { return ZQFormDriver::PickListRow(d, QStringLiteral("RC-02")); });
    key(Qt::Key_F, Qt::ControlModifier);
    ASSERT_EQ(f->GetDlgItemText(P::IDC_CODE).trimmed(), "RC-02") << told();
    ui().Answer(IDYES);
    bar(ZQRecCmd::Delete);
    EXPECT_EQ(count(QStringLiteral("ZQGLFormat"), QStringLiteral("Code = 'RC-02'")), 0) << told();
    EXPECT_EQ(count(QStringLiteral("ZQGLFormatSub"), QStringLiteral("Code = 'RC-02'")), 0) << told();
    ui().Clear();
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0);
}

// The withholding-tax register: the selection processed with its button, the
// register previewed through the bar's Print on the shipped form. It keeps
// nothing, so the bar offers no Save.
TEST_P(LedgerAssetsWindows, TheWithholdingTaxRegisterIsListedAndPreviewedThroughTheBar)
{
    using R = CGLFrmPrintForm;
    exec("INSERT INTO ZQAP (Code, Name1, PersonType) VALUES ('S1', 'Company Ltd', 1), ('S2', 'Mr Person', 0)");
    exec("INSERT INTO ZQAPWTaxList (DocNo, DocDate, ApCode, TaxGroup, WTaxAmount, ShortDesc) VALUES "
         "('PV1', '2026/02/01', 'S1', 'T1', 30, 'fee'), ('PV2', '2026/02/01', 'S2', 'T1', 15, 'fee')");
    auto* f = open<R>(R::COMMAND);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(barState(), "RC");
    click(f, R::IDC_PROCESS);
    ASSERT_EQ(f->List()->topLevelItemCount(), 2) << told();
    EXPECT_DOUBLE_EQ(f->SumOfAll(), 45);
    int pages = -1;
    ui().AnswerModal([&pages](QDialog* d) {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(d);
        if (!preview)
            return int(IDCANCEL);
        if (auto* w = preview->findChild<QPrintPreviewWidget*>()) {
            w->updatePreview();
            pages = w->pageCount();
        }
        return int(IDCANCEL);
    });
    bar(ZQRecCmd::Print);
    EXPECT_EQ(pages, 1) << told();
    ui().Clear();
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0);
}

TEST_P(LedgerAssetsWindows, AVoucherIsTypedSavedWithItsKeyFoundAndDeletedWithItsButton)
{
    J* f = open<J>(kJournal);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(barState(), "NSFPXC");
    typeVoucher(f, QStringLiteral("JV-001"), QStringLiteral("Cash sale"), QStringLiteral("500"));
    // F11, the key the save button names.
    f->GotoDlgCtrl(J::IDC_DESCRIPTION);
    key(Qt::Key_F11);
    EXPECT_EQ(scalar(QStringLiteral("SELECT MyDescription FROM ZQTrans WHERE DocNo = 'JV-001'")), "Cash sale") << told();
    EXPECT_EQ(count(QStringLiteral("ZQTransSub"), QStringLiteral("DocNo = 'JV-001'")), 2);
    expectBooksSound("saved");

    // F2 finds it (what the save left on screen for the next voucher is no
    // change of the clerk's: nothing is asked); a change and Close: the
    // question, Yes keeps the change.
    ui().AnswerModal([](QDialog* d) { return ZQFormDriver::PickListRow(d, QStringLiteral("JV-001")); });
    key(Qt::Key_F2);
    EXPECT_EQ(f->GetDlgItemT<CBRunningEdit>(J::IDC_DOCNO)->GetData().trimmed(), "JV-001") << told();
    EXPECT_EQ(barState(), "NSDFPXRC") << "a stored voucher can be printed on the shipped journal form";
    typeInto(f, J::IDC_DESCRIPTION, QStringLiteral("Cash sale, shop"));
    ui().Answer(IDYES);
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0) << told();
    EXPECT_EQ(scalar(QStringLiteral("SELECT MyDescription FROM ZQTrans WHERE DocNo = 'JV-001'")), "Cash sale, shop") << told();

    // Deleted with the form's delete button, its question answered.
    f = open<J>(kJournal);
    bar(ZQRecCmd::Next);
    EXPECT_EQ(f->GetDlgItemT<CBRunningEdit>(J::IDC_DOCNO)->GetData().trimmed(), "JV-001");
    ui().Answer(IDYES);
    click(f, J::IDC_DELETE);
    EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("DocNo = 'JV-001' AND IsCancel = 0")), 0) << told();
    EXPECT_EQ(f->Grid()->GetRecordCount(), 0) << "a deleted voucher leaves an empty voucher";
    expectBooksSound("deleted");
}

// The voucher's description and its tax invoice's description are two
// fields under two captions, and each is kept where it belongs, also when the
// clerk saves from the tax description without leaving it.
TEST_P(LedgerAssetsWindows, AVouchersTaxInvoiceKeepsItsOwnDescription)
{
    J* f = open<J>(kJournal);
    ASSERT_NE(f, nullptr);
    EXPECT_NE(f->GetDlgItemText(2142), f->GetDlgItemText(2138)) << "the two descriptions read alike";
    EXPECT_EQ(f->GetDlgItemText(2142), ZQRes(QStringLiteral("TAXLINE_DESCRIPTION")));
    typeVoucher(f, QStringLiteral("JV-002"), QStringLiteral("Office supplies"), QStringLiteral("107"));
    typeInto(f, J::IDC_TAXNO, QStringLiteral("TX-0001"));
    typeInto(f, J::IDC_BEFORETAX, QStringLiteral("100"));
    typeInto(f, J::IDC_TAXDESC, QStringLiteral("Paper and toner"), false);
    key(Qt::Key_F11);
    EXPECT_EQ(scalar(QStringLiteral("SELECT MyDescription FROM ZQTrans WHERE DocNo = 'JV-002'")), "Office supplies") << told();
    EXPECT_EQ(scalar(QStringLiteral("SELECT ShortTaxDesc FROM ZQOutputTax WHERE DocNo = 'JV-002' AND SaveFrom = -1")),
              "Paper and toner")
        << told();
    EXPECT_EQ(number(QStringLiteral("SELECT BeforeTaxAmount FROM ZQOutputTax WHERE DocNo = 'JV-002' AND SaveFrom = -1")), 100.0);
    expectBooksSound("saved with its tax line");
}

TEST_P(LedgerAssetsWindows, ThePeriodsAreSavedThroughTheBarAndClosingAsksAfterAnEdit)
{
    auto* f = open<CGLFrmPeriod>(kPeriods);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(barState(), "SC");
    const long periods = count(QStringLiteral("ZQPeriod"));
    ASSERT_GT(periods, 2);
    // Nothing typed: closes without a word.
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0);
    EXPECT_TRUE(ui().Log().empty()) << told();

    // The second period closed in the grid, then the window closed: Yes saves.
    f = open<CGLFrmPeriod>(kPeriods);
    // A drop-down cell: a space opens it, the start of the entry chooses, Enter takes it.
    typeCell(f->Grid(), CGLFrmPeriod::COL_STATUS, 1, QStringLiteral(" ") + ZQRes(QStringLiteral("CLOSE")));
    ui().Answer(IDYES);
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0) << told();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM ZQPeriod WHERE PeriodNo = 2")), "0") << told();
    EXPECT_EQ(count(QStringLiteral("ZQPeriod")), periods);

    // Reopened through the save key.
    f = open<CGLFrmPeriod>(kPeriods);
    typeCell(f->Grid(), CGLFrmPeriod::COL_STATUS, 1, QStringLiteral(" ") + ZQRes(QStringLiteral("OPEN")));
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM ZQPeriod WHERE PeriodNo = 2")), "1") << told();

    // A clerk who may only look cannot save them.
    bar(ZQRecCmd::Close);
    setRights(kPeriods, true, false, false, false);
    f = open<CGLFrmPeriod>(kPeriods);
    EXPECT_EQ(barState(), "C");
}

// The two tables kept as one grid each, the budget lines and the balances of
// years: rows typed and kept with F11, walked with previous and next, a
// change dropped when the clerk answers No on closing.
TEST_P(LedgerAssetsWindows, BudgetLinesAreKeptThroughTheKeyAndWalkedWithPreviousAndNext)
{
    const struct {
        const char* name;
        quint32 command;
        const char* table;
        const char* codeColumn;
        const char* amountColumn;
    } tables[] = {
        {"budget", kBudget, "ZQGLBudget", "Code", "Amount"},
        {"balances of years", CGLFrmPeriodOfYear::COMMAND, "ZQYearPeriodBal", "YearCode", "Debit"},
    };
    for (const auto& t : tables) {
        SCOPED_TRACE(t.name);
        auto* f = qobject_cast<CGLDimensionTableView*>(open(t.command));
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(barState(), "SPXC");
        CBInputListWnd* g = f->Grid();
        const QString codeColumn = QString::fromLatin1(t.codeColumn), amountColumn = QString::fromLatin1(t.amountColumn);
        const int code = f->ColumnOf(codeColumn), account = f->ColumnOf(QStringLiteral("AccountCode")),
                  amount = f->ColumnOf(amountColumn);
        ASSERT_GE(code, 0);
        ASSERT_GE(account, 0);
        ASSERT_GE(amount, 0);
        const auto storedAmount = [&](const char* key) {
            return number(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(amountColumn, QString::fromLatin1(t.table), codeColumn),
                          {QString::fromLatin1(key)});
        };
        typeCell(g, code, 0, QStringLiteral("B1"));
        typeCell(g, account, 0, QStringLiteral("4100"));
        typeCell(g, amount, 0, QStringLiteral("1200"));
        typeCell(g, code, 1, QStringLiteral("B2"));
        typeCell(g, account, 1, QStringLiteral("1110"));
        typeCell(g, amount, 1, QStringLiteral("300.50"));
        key(Qt::Key_F11);
        EXPECT_EQ(storedAmount("B1"), 1200) << told();
        EXPECT_EQ(storedAmount("B2"), 300.5) << told();

        // Previous and next move the selection a row, in the same column, and ask nothing.
        g->Select(amount, 0);
        ui().Clear();
        bar(ZQRecCmd::Next);
        EXPECT_EQ(g->GetSelectRow(), 1);
        EXPECT_EQ(g->GetSelectCol(), amount);
        bar(ZQRecCmd::Next);
        EXPECT_EQ(g->GetSelectRow(), 1) << "not past the last row";
        bar(ZQRecCmd::Prev);
        EXPECT_EQ(g->GetSelectRow(), 0);
        EXPECT_TRUE(ui().Log().empty()) << told();

        // A change answered No on closing is dropped.
        typeCell(g, amount, 0, QStringLiteral("999"));
        ui().Answer(IDNO);
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0);
        EXPECT_EQ(ui().LastMessage(), ZQRes(QStringLiteral("SAVE_CHANGES_QUESTION")));
        EXPECT_EQ(storedAmount("B1"), 1200);
        ui().Clear();
    }
}

TEST_P(LedgerAssetsWindows, AToolsKeysWorkOnlyInItsOwnWindow)
{
    // The year end runs on F11 (here it refuses: no voucher number typed);
    // another window's F11 must not run it.
    auto* y = open<CYearEndProcess>(kYearEnd);
    ASSERT_NE(y, nullptr);
    // A server company's backup is the server's: the greyed field says so.
    auto* backup = qobject_cast<QLineEdit*>(y->GetDlgItem(CYearEndProcess::IDC_BACKUP));
    ASSERT_NE(backup, nullptr);
    EXPECT_EQ(backup->isEnabled(), !isPg());
    EXPECT_EQ(backup->placeholderText().contains(QStringLiteral("pg_dump")), isPg());
    y->GotoDlgCtrl(CYearEndProcess::IDC_DESCRIPTION);
    key(Qt::Key_F11);
    EXPECT_FALSE(ui().Log().empty()) << "F11 in the year end's own window runs it";
    auto* b = open<CCASHFrmBankBookNew>(kBankBook);
    ASSERT_NE(b, nullptr);
    ui().Clear();
    b->GotoDlgCtrl(CCASHFrmBankBookNew::IDC_BOOKNO);
    key(Qt::Key_F11);
    key(Qt::Key_F5);
    EXPECT_TRUE(ui().Log().empty()) << told();
    EXPECT_EQ(activeView(), b);
}

TEST_P(LedgerAssetsWindows, AnAccountIsKeptWithF11FoundWithF2AndDeletedWithItsButton)
{
    using C = CGLFrmChartOfAccountFormView;
    auto* f = open<C>(kChart);
    ASSERT_NE(f, nullptr);
    typeInto(f, C::IDC_CODE, QStringLiteral("1130"));
    typeInto(f, C::IDC_NAME1, QStringLiteral("Petty cash"));
    key(Qt::Key_F11);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Name1 FROM ZQChartOfAccount WHERE Code = '1130'")), "Petty cash") << told();

    ui().AnswerModal([](QDialog* d) { return ZQFormDriver::PickListRow(d, QStringLiteral("1130")); });
    key(Qt::Key_F2);
    EXPECT_EQ(f->GetDlgItemText(C::IDC_NAME1), "Petty cash") << told();
    // The New button asks about a change as the bar does; Cancel stays.
    typeInto(f, C::IDC_NAME1, QStringLiteral("Petty cash, shop"));
    ui().Answer(IDCANCEL);
    click(f, C::IDC_NEW);
    EXPECT_EQ(f->GetDlgItemText(C::IDC_NAME1), "Petty cash, shop");
    ui().Answer(IDYES);
    click(f, C::IDC_NEW);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Name1 FROM ZQChartOfAccount WHERE Code = '1130'")), "Petty cash, shop") << told();

    // Found again and deleted with the button, its question answered.
    ui().AnswerModal([](QDialog* d) { return ZQFormDriver::PickListRow(d, QStringLiteral("1130")); });
    click(f, C::IDC_FIND);
    ui().Answer(IDYES);
    click(f, C::IDC_DELETE);
    EXPECT_EQ(count(QStringLiteral("ZQChartOfAccount"), QStringLiteral("Code = '1130'")), 0) << told();
}

TEST_P(LedgerAssetsWindows, TheSqlConsolesResultIsExportedWithTheSaveCommand)
{
    auto* f = open<CDBInfoView>(kSqlConsole);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(barState(), "SC");
    typeInto(f, CDBInfoView::IDC_QUERY, QStringLiteral("SELECT Code, Name FROM ZQGLBook"), false);
    click(f, CDBInfoView::IDC_RUN);
    const QString file = tempDir() + QStringLiteral("/books.txt");
    ui().AnswerFile(file);
    key(Qt::Key_S, Qt::ControlModifier);
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly)) << told();
    EXPECT_TRUE(QString::fromUtf8(out.readAll()).contains(QLatin1String("General journal")));
}

ZQ_INSTANTIATE_DB_TEST(LedgerAssetsWindows);
