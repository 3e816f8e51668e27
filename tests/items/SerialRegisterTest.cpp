// The serial-number register as a clerk keeps it: a unit made by hand,
// renumbered, deleted; units received by a document, issued or sold kept
// from change; the movement history in its day order.

#include "CBComboPopup.h"
#include "CBImageWnd.h"
#include "CBaseDialog.h"
#include "CBMergeEdit.h"
#include "CExQList.h"
#include "CZQSMainFrame.h"
#include "CICFrmItemSerialNumber.h"
#include "ItemDocsFixture.h"
#include "ZQFormDriver.h"

#include <QFileInfo>
#include <QPushButton>
#include <QTableWidget>
#include <QImage>
#include <QTemporaryDir>
#include <functional>

namespace {

using S = CICFrmItemSerialNumber;

// Drives the serial-number form as a clerk would, then reads the ZQSerialMaster rows back with
// SQL, so a form that shows the right text but stores the wrong row still fails. Units that need a
// particular state are written straight into the table through unit(). A ZQScriptedUi answers
// message boxes, file choices and modal dialogs, and its answers have to be queued before the call
// that raises the question. RecSave, LoadRecord and RecDelete give 1 when done and 0 when refused,
// with the reason left in the last message.
class SerialRegisterTest : public ItemDocsFixture {
protected:
    // Writes a unit past the form, since a save by hand gives stock status 0 and these tests also
    // need 1, 2 and 5. No ZQSerialTrans row comes with it, so a test that wants the unit moved by
    // a document adds that row itself.
    void unit(const char* ctrl, int status)
    {
        exec("INSERT INTO ZQSerialMaster (CtrlNo, ItemCode, StockStatus, WHCode, ShelfCode, CaseNo) VALUES (?, 'FG1', ?, 'WH1', 'S1', 'C-1')",
             {ctrl, status});
    }
};

TEST_P(SerialRegisterTest, UnitMadeRenumberedAndDeletedByHand)
{
    ZQScriptedUi ui;
    S f;
    f.InitialUpdate();
    f.SetDlgItemText(S::IDC_CTRLNO, "SN1");
    f.GetDlgItemT<CBMergeEdit>(S::IDC_ITEM)->SetData("FG1");
    f.GetDlgItemT<CBMergeEdit>(S::IDC_CASENO)->SetData("BODY-7");
    f.GetDlgItemT<CBMergeEdit>(S::IDC_WH)->SetComboData(QStringLiteral("WH1"));
    ASSERT_EQ(f.RecSave(), 1) << ui.LastMessage().toStdString();
    // The stock status, active status and creator were never typed, so they have to come out of
    // the save by themselves.
    EXPECT_EQ(count("ZQSerialMaster", "CtrlNo = 'SN1' AND ItemCode = 'FG1' AND CaseNo = 'BODY-7' AND WHCode = 'WH1'"
                                      " AND StockStatus = 0 AND ActiveStatus = 1 AND CreatorCode = 'CLERK'"),
              1);
    // Loading ties the form to the stored SN1, which makes the number typed next a renaming of
    // that unit rather than the entry of a second one.
    ASSERT_EQ(f.LoadRecord("SN1"), 1);
    EXPECT_EQ(f.GetDlgItemText(S::IDC_ITEMNAME), "Chair");
    f.SetDlgItemText(S::IDC_CTRLNO, "SN2");
    ASSERT_EQ(f.RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(count("ZQSerialMaster"), 1) << "the record renamed, not copied";
    EXPECT_EQ(count("ZQSerialMaster", "CtrlNo = 'SN2' AND CaseNo = 'BODY-7'"), 1);
    ASSERT_EQ(f.LoadRecord("SN2"), 1);
    // The Yes is queued first because the delete asks its question while it runs.
    ui.Answer(IDYES);
    ASSERT_EQ(f.RecDelete(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(count("ZQSerialMaster"), 0);
    // A cleared form marked as new has no number, and such a save must stop with a message instead
    // of storing a unit with an empty key.
    f.OnClearData();
    f.SetNewRecord(1);
    EXPECT_EQ(f.RecSave(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("CANNOT_SAVE_NOCONTROLCODE"));
}

TEST_P(SerialRegisterTest, UnitsMovedByDocumentsAreKeptFromChange)
{
    ZQScriptedUi ui;
    // One unit for each status tested: 0 in stock, 1 issued, 2 sold, and 5, which the form does
    // not open.
    unit("R1", 0);
    unit("I1", 1);
    unit("D1", 2);
    unit("X1", 5);
    // Only R1 and I1 get movements. D1 has none, so its refusals below rest on its stock status
    // alone.
    exec("INSERT INTO ZQSerialTrans (DocNo, SaveFrom, DocDate, CtrlNo, ItemCode) VALUES "
         "('PI1', 2, '2026/03/01', 'R1', 'FG1'), ('IS7', 8, '2026/03/05', 'I1', 'FG1')");
    // The movement row names no customer; the C9 expected in the customer field is reached through
    // this issue, found by its number IS7.
    exec("INSERT INTO ZQStkIssue (DocNo, DocDate, ArCode, PersonCode) VALUES ('IS7', '2026/03/05', 'C9', 'P1')");
    S f;
    f.InitialUpdate();
    // Received by a purchase invoice: number, item and place locked, no delete.
    ASSERT_EQ(f.LoadRecord("R1"), 1);
    // R1 has status 0 just like a unit made by hand, so it is the purchase movement that locks
    // these fields.
    EXPECT_FALSE(f.IsControlEnabled(S::IDC_ITEM));
    EXPECT_FALSE(f.IsControlEnabled(S::IDC_WH));
    EXPECT_EQ(f.RecDelete(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("NOT_SAVE_OTHER_DOC"));
    // Issued: the issue shows in the sale fields; no change.
    ASSERT_EQ(f.LoadRecord("I1"), 1);
    // The same form object showed R1 a moment ago, so loading I1 has to undo the lock left on the
    // item field.
    EXPECT_TRUE(f.IsControlEnabled(S::IDC_ITEM));
    EXPECT_EQ(f.GetDlgItemText(S::IDC_LBL_SALEDOC), ZQRes("ISSUEDOC"));
    EXPECT_EQ(f.GetDlgItemText(S::IDC_SALEDOC), "IS7");
    EXPECT_EQ(f.GetDlgItemText(S::IDC_CUSTOMER), "C9");
    EXPECT_FALSE(f.IsControlEnabled(S::IDC_CASENO));
    struct Case {
        const char* ctrl;
        const char* saveKey;
    };
    // An issued and a sold unit are refused with different texts on saving but with the same text
    // on deleting.
    for (const Case c : {Case{"I1", "CANNOT_EDIT_SERIAL1"}, Case{"D1", "CANNOT_EDIT_SERIAL2"}}) {
        SCOPED_TRACE(c.ctrl);
        ASSERT_EQ(f.LoadRecord(c.ctrl), 1);
        EXPECT_EQ(f.RecSave(), 0);
        EXPECT_EQ(ui.LastMessage(), ZQRes(QString::fromLatin1(c.saveKey)));
        EXPECT_EQ(f.RecDelete(), 0);
        EXPECT_EQ(ui.LastMessage(), ZQRes("CANNOT_DELETE_SERIALSTATUS"));
    }
    ASSERT_EQ(f.LoadRecord("D1"), 1);
    EXPECT_EQ(f.GetDlgItemText(S::IDC_LBL_SALEDOC), ZQRes("SALEDOC")) << "a sold unit's labels back";
    EXPECT_EQ(f.LoadRecord("X1"), 0) << "status 5 is not the register's";
    // All four units are still there, so no refused delete took a row and no refused save added
    // one.
    EXPECT_EQ(count("ZQSerialMaster"), 4);
}

TEST_P(SerialRegisterTest, MovementsOfADayListReceiptThenTransferThenSale)
{
    // Rows go in out of order. The date sorts first, which puts OB1 of 1 March on top. Within 2
    // March the expected order FG9, TR1, IV1 has SaveFrom 1, 10, 4, so sorting by that number
    // would wrongly put the sale before the transfer. IV2 belongs to M2 and must not appear.
    exec("INSERT INTO ZQSerialTrans (DocNo, SaveFrom, DocDate, CtrlNo, ItemCode) VALUES "
         "('IV1', 4, '2026/03/02', 'M1', 'FG1'), ('TR1', 10, '2026/03/02', 'M1', 'FG1'),"
         " ('FG9', 1, '2026/03/02', 'M1', 'FG1'), ('OB1', 0, '2026/03/01', 'M1', 'FG1'),"
         " ('IV2', 4, '2026/03/02', 'M2', 'FG1')");
    S f;
    f.InitialUpdate();
    CQRowset rs(&db());
    ASSERT_TRUE(rs.Open(f.MovementQuery("M1")));
    QStringList docs;
    for (; !rs.IsEOF(); rs.FetchRow())
        docs << rs.GetFieldValue("DocNo") + " " + rs.GetFieldValue("BillDesc");
    EXPECT_EQ(docs, QStringList({"OB1 " + ZQRes("82003"), "FG9 " + ZQRes("IC_FINISHGOODS"), "TR1 " + ZQRes("IC_TRANSFER"),
                                 "IV1 " + ZQRes("30007")}));
}

// Stands in for the stock tools' serial-number process, which this test
// program does not link: it only shows which unit it was asked to start at.
class SerialProcessStandIn : public CMyBaseDialog {
public:
    SerialProcessStandIn() : CMyBaseDialog(3763) {}
};

TEST_P(SerialRegisterTest, F5AndTheActionMenuRunTheSerialProcessAndTheMovements)
{
    const ZQViewCreator original = ZQViewFactory::Creator(QStringLiteral("CICDlgSerialProcess"));
    ZQViewFactory::Register(QStringLiteral("CICDlgSerialProcess"), [] { return new SerialProcessStandIn; });
    unit("SN7", 0);
    S f;
    f.InitialUpdate();
    ASSERT_EQ(f.LoadRecord("SN7"), 1);
    struct Case {
        const char* how;
        std::function<void()> act;
        bool process; // the serial process, else the movements
    };
    const Case cases[] = {
        {"F5", [&f] {
             // sendEvent delivers the key at once, without needing the focus, so the dialog has
             // been opened and answered when it returns.
             QKeyEvent press(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
             QApplication::sendEvent(&f, &press);
         }, true},
        {"menu entry 1", [&f] { f.OnActionMenu(QPoint(500, 400)); }, true},
        {"menu entry 2", [&f] { f.OnActionMenu(QPoint(500, 400)); }, false},
    };
    // Case 0 is F5, which opens its dialog directly. Cases 1 and 2 open the menu first and choose
    // entry index - 1, so "menu entry 2" chooses entry 1 counted from zero.
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // A fresh script for each case keeps the log down to the dialogs of that case.
        ZQScriptedUi ui;
        QString startedAt;
        if (index > 0) {
            const int entry = index - 1;
            // Queued ahead of the other answer because the menu opens before the dialog it leads
            // to. A popup without exactly two entries is cancelled, as the entry numbers would
            // then mean something else.
            ui.AnswerModal([entry](QDialog* d) {
                auto* popup = qobject_cast<CBComboPopup*>(d);
                if (!popup || popup->GetCount() != 2)
                    return IDCANCEL;
                popup->Choose(entry);
                return IDOK;
            });
        }
        // Notes the unit handed over and cancels. The movement dialog carries no such property,
        // and Qt then gives an empty text, which is what the last case expects.
        ui.AnswerModal([&startedAt](QDialog* d) {
            startedAt = d->property("StartCtrlNo").toString();
            return IDCANCEL;
        });
        c.act();
        ASSERT_EQ(ui.Log().size(), index > 0 ? 2u : 1u) << ui.LastMessage().toStdString();
        EXPECT_EQ(startedAt, c.process ? "SN7" : "") << "the process starts at the unit shown";
        // Compares two truths: the last dialog is the movement list exactly when the case does not
        // ask for the process.
        EXPECT_EQ(ui.Log().back().text == "CMyDlgDocMovement", !c.process);
        ++index;
    }
    // An empty creator means the name was not registered before, so it is taken out again.
    if (original)
        ZQViewFactory::Register(QStringLiteral("CICDlgSerialProcess"), original);
    else
        ZQViewFactory::Unregister(QStringLiteral("CICDlgSerialProcess"));
}

TEST_P(SerialRegisterTest, PictureChosenIsSavedShownAgainAndRemoved)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("serial-unit.png"));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(source));
    ZQScriptedUi ui;
    S f;
    f.InitialUpdate();
    f.SetDlgItemText(S::IDC_CTRLNO, "SN8");
    f.GetDlgItemT<CBMergeEdit>(S::IDC_ITEM)->SetData("FG1");
    // The file answer must be waiting before ChoosePicture asks for one.
    ui.AnswerFile(source);
    ASSERT_TRUE(f.Picture()->ChoosePicture());
    ASSERT_EQ(f.RecSave(), 1) << ui.LastMessage().toStdString();
    const QString stored = scalar("SELECT PictureName FROM ZQSerialMaster WHERE CtrlNo = 'SN8'");
    // Only the file names are compared, which leaves open the folder the stored path points to.
    EXPECT_EQ(QFileInfo(stored).fileName(), QFileInfo(source).fileName());
    EXPECT_FALSE(f.Picture()->HasImage()) << "a new record shows no picture";

    ASSERT_EQ(f.LoadRecord("SN8"), 1);
    EXPECT_TRUE(f.Picture()->HasImage()) << "the unit's picture shown again";
    f.Picture()->RemovePicture();
    // RemovePicture changes the form; the stored name goes only with this save.
    ASSERT_EQ(f.RecSave(), 1) << ui.LastMessage().toStdString();
    // COALESCE lets a null and an empty picture name both count as removed.
    EXPECT_EQ(scalar("SELECT COALESCE(PictureName, '') FROM ZQSerialMaster WHERE CtrlNo = 'SN8'"), "");
}

// The item of a unit is looked up among the serial-numbered items, its
// supplier and customer in their lists; each brings its name, and a lookup
// left without a choice empties the name.
TEST_P(SerialRegisterTest, ItemSupplierAndCustomerAreLookedUpWithTheirNames)
{
    // Makes FG1 one of the serial-numbered items, which are the ones the item lookup offers.
    exec("UPDATE ZQItem SET StockType = 2 WHERE Code = 'FG1'");
    exec("INSERT INTO ZQAP (Code, Name1) VALUES ('V1', 'Vendor one')");
    exec("INSERT INTO ZQAR (Code, Name1) VALUES ('C1', 'Customer one')");
    // Each lookup is described by a format row and its find columns. Code is the single column, so
    // the first cell of a listed row is the code that PickListRow looks for.
    for (const auto& [key, table] : {std::pair{"ItemTransConfig", "ZQItem"}, std::pair{"ApTransConfig", "ZQAP"},
                                     std::pair{"ArTransConfig", "ZQAR"}}) {
        exec("INSERT INTO ZQSysTRFormat (TransKey, MainTable, JoinTable, SortBy) VALUES (?, ?, ?, ?)",
             {key, table, table, QStringLiteral("%1.Code").arg(QString::fromLatin1(table))});
        exec("INSERT INTO ZQSysTRFind (TransKey, FieldName, ColText, ColWidth, LineNumber) VALUES (?, ?, 'Code', 100, 0)",
             {key, QStringLiteral("%1.Code").arg(QString::fromLatin1(table))});
    }
    ZQScriptedUi ui;
    S f;
    f.InitialUpdate();
    const struct {
        int field, name;
        const char* pick;
        QStringList offered;
        const char* shownName;
    } cases[] = {
        {S::IDC_ITEM, S::IDC_ITEMNAME, "FG1", {"FG1"}, "Chair"},
        {S::IDC_SUPPLIER, 1137, "V1", {"V1"}, "Vendor one"},
        {S::IDC_CUSTOMER, S::IDC_CUSTNAME, "C1", {"C1"}, "Customer one"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pick);
        QStringList offered;
        const char* pick = c.pick;
        ui.AnswerModal([&offered, pick](QDialog* d) { return ZQFormDriver::PickListRow(d, QString::fromLatin1(pick), &offered); });
        f.GetDlgItemT<CBMergeEdit>(c.field)->PressButton();
        EXPECT_EQ(offered, c.offered);
        EXPECT_EQ(f.GetDlgItemT<CBMergeEdit>(c.field)->GetData(), QString::fromLatin1(c.pick));
        EXPECT_EQ(f.GetDlgItemText(c.name), QString::fromLatin1(c.shownName));
        // The field still holds the code picked before, so the empty name shows that cancelling
        // clears it rather than keeping the earlier choice.
        ui.AnswerModal(int(IDCANCEL));
        f.GetDlgItemT<CBMergeEdit>(c.field)->PressButton();
        EXPECT_EQ(f.GetDlgItemText(c.name), QString());
    }
}

// The TEST_P bodies above are only patterns; they run once the suite is instantiated here.
ZQ_INSTANTIATE_DB_TEST(SerialRegisterTest);

} // namespace
