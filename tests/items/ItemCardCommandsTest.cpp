// The item card's commands as a clerk gives them by key or from the action
// list: find by barcode, narrowing by a condition, the pages by number, the
// container of the item, its note file and standard costs, and the bill
// descriptions of every item.

#include "ItemsFixture.h"

#include "CBComboPopup.h"
#include "CBImageWnd.h"
#include "CBMergeEdit.h"
#include "CExQList.h"
#include "CZQSWinApp.h"
#include "CICDlgAdjustSalePrice.h"
#include "CICDlgBarcode.h"
#include "CICDlgPackingContainer.h"
#include "CICDlgStandardCost.h"
#include "CICFrmItemSerialNumber.h"
#include "ZQItemDialogHelpers.h"
#include "ZQItemFiles.h"
#include "ZQMoney.h"
#include "ZQRegistry.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QFileInfo>
#include <QTabWidget>
#include <QTemporaryDir>

// Drives one item card, `form`, by key events and direct calls, then reads the outcome from its
// fields, from what `ui` recorded and from the database. Answers to dialogs and questions are
// queued on `ui` before the action that raises them, because the action runs through to its end
// before the next test line. Rows are put into the tables first, so that the card finds them when
// it loads, searches or lists. Some tests also replace process-wide state, such as the file
// openers, the main command handler or the cost type option, and put it back at their end so that
// later tests are not affected.
class ItemCardCommandsTest : public ItemsTest {
protected:
    // Sends the key straight to the form, so keyboard focus plays no part, and sendEvent returns
    // after the form has handled it, so a check may follow at once. Ctrl is the default:
    // press(Qt::Key_F7) means Ctrl+F7, and a bare key must pass Qt::NoModifier.
    void press(int key, Qt::KeyboardModifiers mods = Qt::ControlModifier)
    {
        QKeyEvent e(QEvent::KeyPress, key, mods);
        QCoreApplication::sendEvent(form.get(), &e);
    }
    // Stores items in two groups. B-2 goes in before B-1, so a walk that shows B-1 first proves
    // that moving follows the code and not the order of insertion.
    void putItems()
    {
        // The group is the first letter of the code, so "B-2" falls in group B and "C-1" in group
        // C.
        for (const char* code : {"B-2", "B-1", "C-1"})
            put(QStringLiteral("ZQItem"), {{"Code", code}, {"Name1", QStringLiteral("item %1").arg(QString::fromLatin1(code))},
                                           {"GroupCode", QString::fromLatin1(code).left(1)}, {"DefStkUnitCode", "PCS"}});
        // C-1 alone has a barcode, so a search for 8850001 can lead to no other item.
        put(QStringLiteral("ZQBarCodeMaster"), {{"ItemCode", "C-1"}, {"BarCode", "8850001"}});
        for (const char* group : {"B", "C"})
            put(QStringLiteral("ZQItemGroup"), {{"Code", group}, {"Name", QStringLiteral("group %1").arg(QString::fromLatin1(group))}});
    }
};

// The condition must hold for moving and for loading by code alike, while the item already on the
// card is left alone.
TEST_P(ItemCardCommandsTest, BarcodeFindsTheItemAndAConditionNarrowsTheCard)
{
    putItems();
    // The known barcode comes first and the unknown one second. The checks after the loop
    // therefore see a card that the failed search emptied, and not one that was blank from the
    // start.
    for (const char* barcode : {"8850001", "0000"}) {
        // The handler runs on the next dialog to open and treats it as a barcode dialog without
        // checking, so nothing else may open a dialog in between. Its return value stands for the
        // button pressed.
        ui->AnswerModal([barcode](QDialog* d) {
            auto* dlg = static_cast<CICDlgBarcode*>(d);
            dlg->BarcodeEdit()->setText(QString::fromLatin1(barcode));
            dlg->OnOK();
            return int(IDOK);
        });
        press(Qt::Key_B);
    }
    EXPECT_EQ(ui->LastMessage(), ZQRes(QStringLiteral("NOT_BARCODE")));
    EXPECT_TRUE(form->IsNewRecord());
    EXPECT_EQ(form->Code(), QString());
    // C-1 lies outside group B and is put on the card first, to show that setting the condition
    // does not take it away.
    ASSERT_EQ(form->LoadRecord(QStringLiteral("C-1")), 1);

    // Group B: the item shown stays; moving goes among the B items only.
    ui->AnswerModal([](QDialog* d) {
        auto* dlg = static_cast<CICDlgAdjustSalePrice*>(d);
        // Index 1 is the group. The upper end of the range stays blank, and a lone lower value
        // then means "equal to": C-1 is refused below although "C" sorts after "B".
        dlg->SetFieldValue(CICDlgAdjustSalePrice::kFromIds[1], QStringLiteral("B"));
        dlg->OnOK();
        return int(IDOK);
    });
    press(Qt::Key_Q);
    EXPECT_EQ(form->Code(), QStringLiteral("C-1"));
    // Cleared first, so that the next move starts from the beginning and gives B-1 rather than an
    // item after C-1.
    form->OnRecNew();
    form->OnRecNext();
    EXPECT_EQ(form->Code(), QStringLiteral("B-1"));
    form->OnRecNext();
    EXPECT_EQ(form->Code(), QStringLiteral("B-2"));
    // B-2 is the last match, so a further move stays there; it neither wraps round nor goes on to
    // C-1.
    form->OnRecNext();
    EXPECT_EQ(form->Code(), QStringLiteral("B-2"));
    // The same load returned 1 before the condition was set. It returns 0 now, so the condition
    // also limits loading by code.
    EXPECT_EQ(form->LoadRecord(QStringLiteral("C-1")), 0);
}

// The parts share one card, and their order matters: the container key is tried while no item is
// typed, and the save at the end stores the item typed for the container.
TEST_P(ItemCardCommandsTest, PagesByNumberContainerAndActionList)
{
    // Ctrl+5 shows the fifth upper page, even while the lower set is shown.
    press(Qt::Key_F6);
    EXPECT_FALSE(form->General()->UpperActive());
    // Page numbers start at 1 and tab indexes at 0, so key 5 gives index 4.
    press(Qt::Key_5);
    EXPECT_EQ(form->General()->Upper()->currentIndex(), 4);
    // F5 and F6 alone do nothing on this card.
    press(Qt::Key_F5);
    // The Ctrl+F5 before this line asks for the upper set, and the bare keys then have to leave it
    // there. A bare F6 treated like Ctrl+F6 would show the lower set and fail the last check.
    press(Qt::Key_F5, Qt::NoModifier);
    EXPECT_TRUE(form->General()->UpperActive());
    press(Qt::Key_F6, Qt::NoModifier);
    EXPECT_TRUE(form->General()->UpperActive());

    // The container needs an item; its values stay with the card until it is cleared.
    press(Qt::Key_F7);
    // An empty log means that no dialog was opened; without an item the key has no effect.
    EXPECT_TRUE(ui->Log().empty());
    typeSingleItem("P-1");
    // The size is still blank when the dialog first opens. The unit typed here is longer than the
    // card keeps, to test the cut.
    ui->AnswerModal([](QDialog* d) {
        auto* dlg = static_cast<CICDlgPackingContainer*>(d);
        EXPECT_EQ(dlg->Edit(CICDlgPackingContainer::IDC_SIZE)->text(), QString());
        dlg->Edit(CICDlgPackingContainer::IDC_SIZE)->setText(QStringLiteral("40x30x20"));
        dlg->Edit(CICDlgPackingContainer::IDC_WEIGHT)->setText(QStringLiteral("1.5"));
        dlg->Edit(CICDlgPackingContainer::IDC_UNIT)->setText(QStringLiteral("a carton of twenty-four bottles"));
        dlg->OnOK();
        return int(IDOK);
    });
    press(Qt::Key_F7);
    EXPECT_EQ(form->ContainerSize(), QStringLiteral("40x30x20"));
    EXPECT_EQ(form->ContainerWeight(), QStringLiteral("1.5"));
    // The unit is cut to 20 characters, which leaves "a carton of twenty-f".
    EXPECT_EQ(form->ContainerUnit(), QStringLiteral("a carton of twenty-four bottles").left(20));
    // This form of AnswerModal gives just a result and touches no field, so the card must still
    // hold the values of the earlier OK.
    ui->AnswerModal(int(IDCANCEL));
    press(Qt::Key_F7);
    EXPECT_EQ(form->ContainerSize(), QStringLiteral("40x30x20"));

    // The action list's save entry saves the item typed.
    ui->AnswerModal([](QDialog* d) {
        auto* popup = static_cast<CBComboPopup*>(d);
        // The entry is chosen by position, so the count guards the number: an entry added or
        // removed would probably move the save entry away from 7, and this check then points to
        // the cause.
        EXPECT_EQ(popup->GetCount(), 12);
        popup->Choose(7);
        return int(IDOK);
    });
    form->OnActionMenu(QPoint(400, 400));
    EXPECT_EQ(count(QStringLiteral("ZQItem"), QStringLiteral("Code = 'P-1'")), 1) << messages().toStdString();
}

// Covers three kinds of item: one with a name, one with an empty name and one that already has a
// bill description.
TEST_P(ItemCardCommandsTest, BillDescriptionsAreFilledOnceForItemsWithout)
{
    put(QStringLiteral("ZQItem"), {{"Code", "D-1"}, {"Name1", "first"}});
    put(QStringLiteral("ZQItem"), {{"Code", "D-2"}, {"Name1", ""}});
    put(QStringLiteral("ZQItem"), {{"Code", "D-3"}, {"Name1", "third"}});
    put(QStringLiteral("ZQITEMBILLDESC"), {{"ItemCode", "D-3"}, {"BillDesc", "own"}, {"DescGroup", 1}});
    // Answering No must leave the table with the one row put there by hand.
    ui->Answer(IDNO);
    press(Qt::Key_F8);
    EXPECT_EQ(count(QStringLiteral("ZQITEMBILLDESC")), 1);
    // The second run finds a description for each of the three items and must add none, otherwise
    // D-1 and D-2 would appear twice in the list below.
    for (int run = 0; run < 2; ++run) {
        ui->Answer(IDYES);
        press(Qt::Key_F8);
    }
    // D-1 receives its name in group 0. D-2 has an empty name and receives two spaces instead of
    // an empty text. D-3 keeps its own text and its group 1, so an existing description is not
    // overwritten.
    EXPECT_EQ(rows(QStringLiteral("SELECT ItemCode, DescGroup, BillDesc, LineNumber FROM ZQITEMBILLDESC ORDER BY ItemCode")),
              (QStringList{"D-1|0|first|0", "D-2|0|  |0", "D-3|1|own|0"}));
}

// The item code becomes part of a file name, so characters that have a meaning in a path must not
// reach it.
TEST_P(ItemCardCommandsTest, NoteFileStaysInTheTextFolderWhateverTheCode)
{
    // The folder starts empty and is removed when this object goes out of scope, so the test
    // leaves no files in a real installation.
    QTemporaryDir install;
    ZQRegSetValue(QStringLiteral("ZQ5InstallFolder"), install.path());
    QStringList opened;
    // ZQItemTextOpener gives access to one shared opener. The replacement holds a reference to the
    // local `opened`, so the saved opener has to be back in place before this test returns.
    const ZQTextFileOpener saved = ZQItemTextOpener();
    ZQItemTextOpener() = [&](const QString& path) {
        opened << path;
        return true;
    };
    using O = CICPageItemOther;
    // Each dot, slash, backslash and colon turns into one underscore and letters become capitals.
    // In the second code "../../" gives six underscores, "etc" gives ETC, the next slash one more
    // underscore and "passwd" gives PASSWD.
    struct Case {
        const char* code;
        const char* file;
    } cases[] = {{"A01", "A01.txt"}, {"../../etc/passwd", "______ETC_PASSWD.txt"}, {"X\\Y:Z", "X_Y_Z.txt"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        form->OnRecNew();
        form->SetCode(QString::fromLatin1(c.code));
        form->OpenNoteFile();
        const QString expected = install.path() + QStringLiteral("/Text/") + QString::fromLatin1(c.file);
        // value() returns an empty string for an index out of range, so when nothing was opened
        // the check fails with a readable text instead of stopping the program.
        EXPECT_EQ(opened.value(opened.size() - 1), expected);
        // The path is also written into the field, so the card shows which file belongs to the
        // item.
        EXPECT_EQ(form->OtherPage()->GetDlgItemText(O::IDC_SPECFILE), expected);
        // The temporary folder had no Text folder in it, so opening the note must have created it.
        EXPECT_TRUE(QFileInfo(install.path() + QStringLiteral("/Text")).isDir());
    }
    // A named file is opened as it is, only when it is a text file.
    opened.clear();
    // Once the field holds a path, that path is used and the item code no longer matters. The
    // ending decides: .sh is refused with a message, while .TXT passes in capitals and with a
    // space in the name.
    type(*form->OtherPage(), O::IDC_SPECFILE, QStringLiteral("/tmp/run.sh"));
    form->OpenNoteFile();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(ui->LastMessage(), ZQRes(QStringLiteral("NOT_TEXT_FILE")));
    type(*form->OtherPage(), O::IDC_SPECFILE, QStringLiteral("/tmp/spec sheet.TXT"));
    form->OpenNoteFile();
    EXPECT_EQ(opened, QStringList{QStringLiteral("/tmp/spec sheet.TXT")});
    // Without this the shared opener would keep a reference to a list that ends with this test.
    ZQItemTextOpener() = saved;
    ZQRegRemoveValue(QStringLiteral("ZQ5InstallFolder"));
}

// The reference and media files are chosen in the open dialog; the serial
// numbers of a serial-numbered item are listed for it and the one chosen is
// what the register opens on.
TEST_P(ItemCardCommandsTest, FilesAreChosenInTheOpenDialogAndSerialsListOnlyTheItemsUnits)
{
    using O = CICPageItemOther;
    // An empty path stands for a cancelled dialog. That case comes last and uses the media field
    // again, which by then holds /data/demo.avi, so it shows that a cancel keeps a filled field
    // and not merely a blank one.
    struct FileCase {
        int field;
        const char* path;
    } files[] = {{O::IDC_SPECFILE, "/data/spec sheet.txt"}, {O::IDC_AVIFILE, "/data/demo.avi"}, {O::IDC_AVIFILE, ""}};
    for (const FileCase& c : files) {
        SCOPED_TRACE(c.path);
        // Read before the button is pressed, since the cancelled case has to compare with the
        // value the field had then.
        const QString before = form->OtherPage()->GetDlgItemText(c.field);
        ui->AnswerFile(QString::fromLatin1(c.path));
        form->OtherPage()->GetDlgItemT<CBMergeEdit>(c.field)->PressButton();
        EXPECT_EQ(ui->Log().back().kind, QStringLiteral("open"));
        EXPECT_EQ(form->OtherPage()->GetDlgItemText(c.field), *c.path ? QString::fromLatin1(c.path) : before)
            << "a cancelled dialog leaves the field";
    }

    // The two items differ in StockType: with 2 the serials button is enabled, with 0 it is not.
    put(QStringLiteral("ZQItem"), {{"Code", "TV"}, {"Name1", "Television"}, {"StockType", 2}, {"DefStkUnitCode", "PCS"}});
    put(QStringLiteral("ZQItem"), {{"Code", "PLAIN"}, {"Name1", "Plain"}, {"StockType", 0}, {"DefStkUnitCode", "PCS"}});
    // R1 belongs to RADIO and must not be offered for TV. std::pair deduces const char* for both
    // members, so the three pairs share one type, which the braced list needs.
    for (const auto& [item, ctrl] : {std::pair{"TV", "U1"}, std::pair{"TV", "U2"}, std::pair{"RADIO", "R1"}})
        put(QStringLiteral("ZQSerialMaster"), {{"ItemCode", item}, {"CtrlNo", ctrl}});
    const QString key = QStringLiteral("ICItemSerialNum");
    // These two rows describe the find list for the serials: the table, the order and the one
    // column. They are joined by TransKey, so both must carry the same key.
    put(QStringLiteral("ZQSysTRFormat"), {{"TransKey", key}, {"MainTable", "ZQSerialMaster"}, {"JoinTable", "ZQSerialMaster"},
                                          {"SortBy", "ZQSerialMaster.CtrlNo"}, {"TransTitle", "Serials"}});
    put(QStringLiteral("ZQSysTRFind"), {{"TransKey", key}, {"FieldName", "ZQSerialMaster.CtrlNo"}, {"ColText", "CtrlNo"},
                                        {"ColWidth", 100}, {"LineNumber", 0}});
    auto* serials = form->OtherPage()->GetDlgItemT<QPushButton>(O::IDC_SERIALS);
    ASSERT_EQ(form->LoadRecord(QStringLiteral("PLAIN")), 1);
    EXPECT_FALSE(serials->isEnabled());
    // Called directly, past the disabled button, to show that the method itself also refuses an
    // item without serial numbers.
    form->OpenItemSerials();
    EXPECT_EQ(ui->LastMessage(), ZQRes(QStringLiteral("PLEASE_INSERT_ITEM")));

    ASSERT_EQ(form->LoadRecord(QStringLiteral("TV")), 1);
    EXPECT_TRUE(serials->isEnabled());
    QStringList offered;
    // Queued before the list opens: it picks U2 and copies the offered rows into `offered`.
    answerFindList(QStringLiteral("U2"), &offered);
    // Emptied so that the filter checked below can only come from this call.
    ZQApp().ParamString.clear();
    QList<quint32> sent;
    // The handler records the command ids in the order sent, in place of a main window. It refers
    // to the local `sent`, so it is taken off again straight after the call.
    ZQSetMainCommandHandler([&sent](quint32 id) { sent << id; });
    form->OpenItemSerials();
    ZQSetMainCommandHandler({});
    EXPECT_EQ(offered, (QStringList{"U1", "U2"}));
    EXPECT_EQ(ZQApp().ParamString, QStringLiteral("CtrlNo='U2'"));
    EXPECT_EQ(REPComm_CurFilter(), QStringLiteral("CtrlNo='U2'")) << "the report library is handed the same filter";
    EXPECT_EQ(sent, (QList<quint32>{33534, 1353})) << "the register opens, then shows the unit";
    // What 1353 makes the register do with that filter: show the unit.
    CICFrmItemSerialNumber reg;
    // A register built here, apart from the card, is given the filter the card left behind, which
    // checks both ends of the handover with the same text.
    reg.InitialUpdate();
    EXPECT_EQ(reg.ShowRecordOf(REPComm_CurFilter()), 1);
    EXPECT_EQ(reg.CurrentKey(), QStringLiteral("U2"));
    // Accepted is just CtrlNo='value' naming a stored unit. Refused here are an unknown unit,
    // another column, a condition with more text after the value and a value without quotes. The
    // register stays on U2 after each of them.
    for (const char* other : {"CtrlNo='NONE'", "ItemCode='TV'", "CtrlNo='U2' OR 1=1", "CtrlNo=U2"})
        EXPECT_EQ(reg.ShowRecordOf(QString::fromLatin1(other)), 0) << other;
    EXPECT_EQ(reg.CurrentKey(), QStringLiteral("U2"));
    // The parameter string and the report filter outlive this test, so both are emptied for the
    // next one.
    ZQApp().ParamString.clear();
    REPComm_SetCurFilter(QString());
    EXPECT_TRUE(ui->Unexpected().isEmpty()) << ui->Unexpected().join('|').toStdString();
}

// Follows the cost lines from the dialog to the card and from the card to the table, then checks
// that a cancelled edit reaches neither.
TEST_P(ItemCardCommandsTest, StandardCostHistoryIsEditedInItsDialogAndSavedOnce)
{
    typeSingleItem("S-1");
    // The cost type goes first, because the standard cost field is enabled with type 2 and
    // disabled with type 0.
    choose(*form->General(), CICPageItemGeneral::IDC_COSTTYPE, 2);
    type(*form->General(), CICPageItemGeneral::IDC_STDCOST, QStringLiteral("12.5"));
    // The third line has a cost but no date. The card holds three lines after OK, and saving
    // stores the two dated ones.
    ui->AnswerModal([](QDialog* d) {
        auto* dlg = static_cast<CICDlgStandardCost*>(d);
        EXPECT_EQ(dlg->Grid()->GetRecordCount(), 0);
        gridRow(dlg->Grid(), {"2026/01/01 00:00:00:00", "10.25"});
        gridRow(dlg->Grid(), {"2026/06/01 00:00:00:00", "11"});
        gridRow(dlg->Grid(), {"", "99"});
        dlg->OnOK();
        return int(IDOK);
    });
    form->EditStandardCosts();
    // The card takes the dialog's lines as they are and stores the whole ones.
    EXPECT_EQ(form->StandardCosts().size(), 3);
    ASSERT_EQ(save(), 1) << messages().toStdString();
    const QStringList history{"2026/01/01 00:00:00:00|10.25", "2026/06/01 00:00:00:00|11"};
    // The dates are text with the year first, so sorting them as text also sorts them by time.
    EXPECT_EQ(rows(QStringLiteral("SELECT StartDate, StandardCost FROM ZQItemStandardCost ORDER BY StartDate")), history);

    // Reopened, the dialog shows the history; cancelled, nothing changes.
    ASSERT_EQ(form->LoadRecord(QStringLiteral("S-1")), 1);
    // Two lines show that the one without a date was not stored. The cost of the first is changed
    // in the grid before cancelling, so the change has to be lost with the dialog.
    ui->AnswerModal([](QDialog* d) {
        auto* dlg = static_cast<CICDlgStandardCost*>(d);
        EXPECT_EQ(dlg->Grid()->GetRecordCount(), 2);
        dlg->Grid()->SetData(QStringLiteral("999"), CICDlgStandardCost::COL_COST, 0);
        dlg->OnCancel();
        return int(IDCANCEL);
    });
    form->EditStandardCosts();
    ui->Answer(IDNO); // no stock recalculation
    ASSERT_EQ(save(), 1) << messages().toStdString();
    // The same two rows after a second save show that the history was neither changed to 999 nor
    // stored twice.
    EXPECT_EQ(rows(QStringLiteral("SELECT StartDate, StandardCost FROM ZQItemStandardCost ORDER BY StartDate")), history);
}

// Warehouses and shelves are filled separately: a fill started from a shelf must not touch the
// warehouses, and the other way round.
TEST_P(ItemCardCommandsTest, DefaultPlacesAreFilledByF9AndShelvesFollowTheirWarehouse)
{
    using W = CICPageItemDefaultWH;
    CICPageItemDefaultWH& p = *form->DefaultWHPage();
    // Joins one side of the pairs, 0 for the warehouses and 1 for the shelves. There are six
    // pairs, so a side with nothing chosen reads as five commas.
    auto column = [&](int which) {
        QStringList out;
        for (const auto& pair : W::kPairs)
            out << ZQField(p, pair[which])->GetComboData();
        return out.join(QLatin1Char(','));
    };
    choose(p, W::IDC_BADSHELF, "S1");
    p.Fill(W::IDC_BADSHELF);
    EXPECT_EQ(column(1), QStringLiteral("S1,S1,S1,S1,S1,S1"));
    EXPECT_EQ(column(0), QStringLiteral(",,,,,"));
    choose(p, W::IDC_REPAIRWH, "W2");
    p.Fill(W::IDC_REPAIRWH);
    EXPECT_EQ(column(0), QStringLiteral("W2,W2,W2,W2,W2,W2"));
    // An empty field is copied like any other value, so filling from it clears the six warehouses
    // and leaves the shelves as they were.
    ZQField(p, W::IDC_SALEWH)->ClearData();
    p.Fill(W::IDC_SALEWH);
    EXPECT_EQ(column(0), QStringLiteral(",,,,,"));
    EXPECT_EQ(column(1), QStringLiteral("S1,S1,S1,S1,S1,S1"));

    // The shelf list of a use offers the shelves of that use's warehouse.
    ASSERT_GE(db().Execute(QStringLiteral("UPDATE ZQShelf SET WHCode = 'W1' WHERE Code = 'S1'")), 1);
    ASSERT_GE(db().Execute(QStringLiteral("UPDATE ZQShelf SET WHCode = 'W2' WHERE Code = 'S2'")), 1);
    // The fill above left the warehouse of this shelf empty, so the first count is taken without a
    // limit.
    CBMergeEdit* shelf = ZQField(p, W::IDC_FGSHELF);
    // Opens and closes the list before counting, so that the count is of what the clerk would see
    // on dropping it down after a change of warehouse.
    auto offered = [&] {
        shelf->comboBox()->showPopup();
        shelf->comboBox()->hidePopup();
        return shelf->GetComboCount();
    };
    const int all = offered();
    choose(p, W::IDC_FGWH, "W2");
    // S1 now belongs to W1, so with W2 chosen the list is one entry shorter. S2 belongs to W2 and
    // can still be chosen.
    EXPECT_EQ(offered(), all - 1);
    shelf->SetComboData(QStringLiteral("S2"));
    EXPECT_EQ(shelf->GetComboData(), QStringLiteral("S2"));
    ZQField(p, W::IDC_FGWH)->ClearData();
    EXPECT_EQ(offered(), all);
}

// The item is saved and loaded first, so the change of unit type starts from a stored stock unit.
TEST_P(ItemCardCommandsTest, UnitTypeChangeFollowsTheStoredItem)
{
    using U = CICPageItemUnits;
    typeSingleItem("U-1");
    choose(*form, CICFrmItemMaster::IDC_SAVECHOICE, 1);
    ASSERT_EQ(save(), 1) << messages().toStdString();
    ASSERT_EQ(form->LoadRecord(QStringLiteral("U-1")), 1);
    CBInputListWnd* g = form->UnitsPage()->Grid();
    // Several units: the stored stock unit is the first packing row, at ratio 1.
    choose(*form->General(), CICPageItemGeneral::IDC_UNITTYPE, 1);
    form->OnUnitTypeChanged();
    // The item had no packing rows of its own typed here; the one row comes from the change of
    // type.
    ASSERT_EQ(g->GetRecordCount(), 1);
    EXPECT_EQ(g->GetData(U::COL_UNIT, 0), QStringLiteral("PCS"));
    // Compared as numbers, so the check does not depend on how many decimals the grid shows.
    EXPECT_EQ(MoneyValue(g->GetData(U::COL_RATE1, 0), 2), 1.0);
    EXPECT_EQ(MoneyValue(g->GetData(U::COL_RATE2, 0), 2), 1.0);
    // The card also turns to the units page, where the further units have to be typed.
    EXPECT_EQ(form->General()->Upper()->currentIndex(), int(CICFrmItemMaster::TAB_UNITS));
    // Back to one unit: no packing rows, the stock unit sells and buys.
    choose(*form->General(), CICPageItemGeneral::IDC_UNITTYPE, 0);
    form->OnUnitTypeChanged();
    EXPECT_EQ(g->GetRecordCount(), 0);
    EXPECT_EQ(ZQField(*form->ClassPage(), CICPageItemClass::IDC_SALEUNIT)->GetComboData(), QStringLiteral("PCS"));
    EXPECT_EQ(ZQField(*form->ClassPage(), CICPageItemClass::IDC_BUYUNIT)->GetComboData(), QStringLiteral("PCS"));
}

TEST_P(ItemCardCommandsTest, PicturesFollowTheirBoxesAndThePriceSheetNeedsACode)
{
    typeSingleItem("G-1");
    choose(*form, CICFrmItemMaster::IDC_SAVECHOICE, 1);
    ASSERT_EQ(save(), 1) << messages().toStdString();
    // The names go into the table directly, without choosing files. No WHERE is needed, since G-1
    // is the one item stored.
    ASSERT_GE(db().Execute(QStringLiteral("UPDATE ZQItem SET PicFileName1 = 'front.png', PicFileName2 = 'back.png'")), 1);
    ASSERT_EQ(form->LoadRecord(QStringLiteral("G-1")), 1);
    EXPECT_EQ(form->General()->PictureBox(0)->GetFileName(), QStringLiteral("front.png"));
    EXPECT_EQ(form->General()->PictureBox(1)->GetFileName(), QStringLiteral("back.png"));
    // Removing one picture keeps the others.
    form->General()->PictureBox(0)->RemovePicture();
    // Answers the question that comes up when a stored item is saved again.
    ui->Answer(IDNO);
    ASSERT_EQ(save(), 1) << messages().toStdString();
    // COALESCE lets a removed picture be stored either as NULL or as an empty text. The row then
    // reads "|back.png": nothing before the bar, and the second name kept.
    EXPECT_EQ(rows(QStringLiteral("SELECT COALESCE(PicFileName1, ''), PicFileName2 FROM ZQItem")), QStringList{"|back.png"});

    form->OnRecNew();
    // A new item must not inherit the picture of the one shown before, or it would be saved with
    // it.
    EXPECT_EQ(form->General()->PictureBox(1)->GetFileName(), QString());
    // Clears what was recorded so far, so the last message can only come from the F12 that
    // follows.
    ui->Clear();
    press(Qt::Key_F12);
    EXPECT_EQ(ui->LastMessage(), ZQRes(QStringLiteral("DECLARE_ITEM")));
    ASSERT_EQ(form->LoadRecord(QStringLiteral("G-1")), 1);
    ui->AnswerModal(int(IDCANCEL));
    press(Qt::Key_F12);
    // With an item loaded the key opens a dialog, which is cancelled at once; the log entry is the
    // proof that it opened.
    EXPECT_EQ(ui->Log().back().kind, QStringLiteral("modal"));
}

// Parameterized tests run through such an instantiation. Those written below it belong to it as
// well, because googletest brings tests and parameters together when the program starts.
ZQ_INSTANTIATE_DB_TEST(ItemCardCommandsTest);

// The other-data page: the formulas are chosen from the stored formulas, the
// account group from its find list, and the stock points are checked as the
// clerk leaves them.
TEST_P(ItemCardCommandsTest, OtherDataPageFormulasAccountGroupAndStockPoints)
{
    using O = CICPageItemOther;
    for (const char* f : {"F-A", "F-B"})
        put(QStringLiteral("ZQFormula"), {{"Code", f}, {"Name", QStringLiteral("formula %1").arg(QString::fromLatin1(f))}});
    for (const char* g : {"AG1", "AG2"})
        put(QStringLiteral("ZQItemAccGroup"), {{"Code", g}, {"Name", QStringLiteral("group %1").arg(QString::fromLatin1(g))}});
    const QString key = QStringLiteral("ICItemAccGroupConfig");
    // The account group list is described in the same way as the serials list: one row for the
    // table and its order, one for the column, tied by the key.
    put(QStringLiteral("ZQSysTRFormat"), {{"TransKey", key}, {"MainTable", "ZQItemAccGroup"}, {"JoinTable", "ZQItemAccGroup"},
                                          {"SortBy", "ZQItemAccGroup.Code"}, {"TransTitle", "Groups"}});
    put(QStringLiteral("ZQSysTRFind"), {{"TransKey", key}, {"FieldName", "ZQItemAccGroup.Code"}, {"ColText", "Code"},
                                        {"ColWidth", 100}, {"LineNumber", 0}});
    typeSingleItem("OTH-1");
    CBMergeEdit* f2 = ZQField(*form->OtherPage(), O::IDC_FORMULA2);
    // The formulas were stored while the card was already up, so its list has to be read again
    // before the two can be counted.
    f2->ReloadList();
    EXPECT_EQ(f2->GetComboCount(), 2);
    f2->SetComboData(QStringLiteral("F-B"));
    QStringList offered;
    // The answer must be waiting before the button is pressed, because the list opens and closes
    // within PressButton.
    answerFindList(QStringLiteral("AG2"), &offered);
    ZQField(*form->OtherPage(), O::IDC_ACCGROUP)->PressButton();
    EXPECT_EQ(offered, (QStringList{"AG1", "AG2"}));
    EXPECT_EQ(ZQField(*form->OtherPage(), O::IDC_ACCGROUP)->GetData(), QStringLiteral("AG2"));
    ASSERT_EQ(save(), 1) << messages().toStdString();
    // Joins both columns into one value, "F-B/AG2". In standard SQL a NULL on either side makes
    // the whole result NULL, so a column left unsaved fails the check.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Formula2 || '/' || AccGroupCode FROM ZQItem WHERE Code = 'OTH-1'")),
              QStringLiteral("F-B/AG2"));
    ASSERT_EQ(form->LoadRecord(QStringLiteral("OTH-1")), 1);
    EXPECT_EQ(ZQField(*form->OtherPage(), O::IDC_FORMULA2)->GetComboData(), QStringLiteral("F-B"));
    EXPECT_EQ(ZQField(*form->OtherPage(), O::IDC_ACCGROUP)->GetData(), QStringLiteral("AG2"));

    struct Case {
        // With minimum 10, a point of 5 is too low and is reset, whether the maximum is 0 or 100.
        // A maximum of 5 lies under the minimum and is reset. A point of 150 over a maximum of 100
        // resets the maximum, not the point. Zero means not set: a point of 0 passes, and with
        // maximum 0 a point of 500 passes.
        const char *min, *max, *point;
        int reset; // the field set to 0, or 0 when none
    } cases[] = {
        {"10", "0", "5", O::IDC_ORDERPOINT},   {"10", "5", "0", O::IDC_STOCKMAX}, {"10", "100", "5", O::IDC_ORDERPOINT},
        {"10", "100", "150", O::IDC_STOCKMAX}, {"10", "100", "0", 0},             {"10", "0", "500", 0},
        {"", "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.min, c.max, c.point).toStdString());
        type(*form->OtherPage(), O::IDC_STOCKMIN, QString::fromLatin1(c.min));
        type(*form->OtherPage(), O::IDC_STOCKMAX, QString::fromLatin1(c.max));
        type(*form->OtherPage(), O::IDC_ORDERPOINT, QString::fromLatin1(c.point));
        // Forgets the messages of the case before, so that a silent case can be told from one that
        // complained.
        ui->Clear();
        form->CheckStockPoints(*form->OtherPage(), O::IDC_STOCKMIN, O::IDC_STOCKMAX, O::IDC_ORDERPOINT);
        if (c.reset) {
            EXPECT_EQ(ui->LastMessage(), ZQRes(QStringLiteral("PLEASE_CHECKDATA")));
            EXPECT_EQ(ZQFieldNumber(*form->OtherPage(), c.reset), 0.0);
        } else {
            EXPECT_TRUE(ui->Messages().isEmpty()) << messages().toStdString();
        }
    }
}

// The media file is handed to the desktop's player only when it is a media
// file and the clerk agrees to open it.
TEST_P(ItemCardCommandsTest, MediaFileIsPlayedOnlyWhenItIsOneAndTheClerkAgrees)
{
    using O = CICPageItemOther;
    QStringList played;
    // The replacement opener reads this through a reference, so setting it in the loop decides
    // whether the player succeeds in that case.
    bool works = true;
    const ZQTextFileOpener saved = ZQItemMediaOpener();
    ZQItemMediaOpener() = [&](const QString& path) {
        played << path;
        return works;
    };
    auto* button = form->OtherPage()->GetDlgItemT<QPushButton>(O::IDC_OPENMEDIA);
    ASSERT_NE(button, nullptr);
    struct Case {
        const char* path;
        int answer;          // to the question; 0 when none is asked
        bool opens;          // the player works
        // Has three meanings: a key names the message expected, an empty text means no message at
        // all, and nullptr means that the question was the last thing shown.
        const char* message; // the last message, or nullptr for the question itself
        // Counts calls of the player and not successes, so the case in which the player fails
        // still expects 1.
        int playedCount;
    } cases[] = {
        {"", 0, true, "", 0},
        {"/data/setup.exe", 0, true, "NOT_MEDIA_FILE", 0},
        {"/data/demo.avi", IDNO, true, nullptr, 0},
        {"/data/demo.AVI", IDYES, true, nullptr, 1},
        {"/data/clip.mp4", IDYES, false, "MEDIA_NOT_OPENED", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        played.clear();
        ui->Clear();
        works = c.opens;
        type(*form->OtherPage(), O::IDC_AVIFILE, QString::fromLatin1(c.path));
        // An answer is queued just for the cases that reach the question; an empty field and the
        // .exe stop before it.
        if (c.answer)
            ui->Answer(c.answer);
        button->click();
        EXPECT_EQ(played.size(), c.playedCount);
        if (c.playedCount)
            EXPECT_EQ(played.first(), QString::fromLatin1(c.path));
        // The null test has to come first, since the next branch reads the first character. That
        // branch uses replace because it leaves a text without %1 as it is, where arg would log a
        // warning.
        if (!c.message)
            EXPECT_EQ(ui->LastMessage(), ZQRes(QStringLiteral("OPEN_MEDIA_ASK")).arg(QString::fromLatin1(c.path)));
        else if (*c.message)
            EXPECT_EQ(ui->LastMessage(), ZQRes(QString::fromLatin1(c.message)).replace(QStringLiteral("%1"), QString::fromLatin1(c.path)));
        else
            EXPECT_TRUE(ui->Messages().isEmpty());
    }
    // The replacement refers to `played` and `works`, which end with this test.
    ZQItemMediaOpener() = saved;
}

// A new item starts with the company's default cost type; without a settings
// row the one read last stays.
TEST_P(ItemCardCommandsTest, NewItemStartsWithTheCompanysCostType)
{
    using G = CICPageItemGeneral;
    auto costType = [this] { return ZQField(*form->General(), G::IDC_COSTTYPE)->GetComboIndex(); };
    // Zero is accepted because the table may already be empty.
    ASSERT_GE(db().Execute(QStringLiteral("DELETE FROM ZQConfigurations")), 0);
    ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQConfigurations (CompanyName, DefaultCostType) VALUES ('Co', 2)")), 1);
    // The settings are read again for each new item, so a changed row takes effect without
    // building the card anew.
    form->OnRecNew();
    EXPECT_EQ(costType(), 2);
    EXPECT_TRUE(form->General()->IsControlEnabled(G::IDC_STDCOST));
    ASSERT_GE(db().Execute(QStringLiteral("DELETE FROM ZQConfigurations")), 0);
    form->OnRecNew();
    EXPECT_EQ(costType(), 2) << "the one read last";
    ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQConfigurations (CompanyName, DefaultCostType) VALUES ('Co', 0)")), 1);
    form->OnRecNew();
    EXPECT_EQ(costType(), 0);
    EXPECT_FALSE(form->General()->IsControlEnabled(G::IDC_STDCOST));
    // The options object is shared by the whole process and keeps the type read last, so it is set
    // back to 0 here.
    ZQItemOptions::Get().defaultCostType = 0;
}

// Enter in the last field of a page goes on to the next page of its tabs;
// Enter in the storage cost, the general page's last field, likewise.
TEST_P(ItemCardCommandsTest, EnterInTheLastFieldOfAPageGoesToTheNextPage)
{
    // The pages have different types and are held through their common host type. The last case
    // starts from a field that lies outside the tabs, on the general page, so `from` is simply the
    // tab showing when Enter is pressed.
    const struct {
        ZQControlHost* page;
        int field;
        int from;
    } cases[] = {
        {form->OtherPage(), CICPageItemOther::IDC_REMARK, CICFrmItemMaster::TAB_OTHER},
        {form->ClassPage(), CICPageItemClass::IDC_GRADE, CICFrmItemMaster::TAB_CLASS},
        {form->StatusPage(), CICPageItemStatus::IDC_CLASS, CICFrmItemMaster::TAB_STATUS},
        {form->ReturnPage(), CICPageItemReturn::IDC_RETREMARK, CICFrmItemMaster::TAB_RETURN},
        {form->General(), CICPageItemGeneral::IDC_COSTOFAREA, CICFrmItemMaster::TAB_DEFAULTWH},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        form->General()->SelectTab(c.from, true);
        // A new event for each case, because an event carries its accepted state with it once it
        // has been handled.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        // Sent to the widget of the field itself, since which field has the key decides whether
        // the page is at its end.
        QCoreApplication::sendEvent(keyTarget(*c.page, c.field), &enter);
        EXPECT_EQ(form->General()->Upper()->currentIndex(), c.from + 1);
    }
}
