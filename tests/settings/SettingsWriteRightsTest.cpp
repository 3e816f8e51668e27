// Every master form that writes asks for the right its write needs on its own
// command: adding rows needs IsInsert, changing them IsEdit, removing them
// IsDelete. A clerk holding every other right is refused and nothing changes; a
// clerk holding just that right writes.
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CMyFrmBaseMaster.h"
#include "CBRunningEdit.h"
#include "CMyFrmSaleMaster.h"
#include "CMyFrmWarehouseMaster.h"
#include "SettingsBFixture.h"
#include "ZQUi.h"

#include <QTableWidget>
#include <functional>

namespace {

// Runs each write twice as the same clerk: first with the other two rights but not the needed one,
// then with the needed one alone. A case names the form's command, the rows stored beforehand, the
// write itself and a count that shows whether it happened. Each pass clears the tables and the old
// rights, stores the rows, grants, logs on and only then builds the form, so the form lives
// entirely under the rights being tested. The database count and the refusal message must agree.
class SettingsWriteRights : public SettingsBTest {};

enum Need { Insert, Edit, Delete };

// Cells fill the columns from 0 upwards, so they must come in grid order: {"B1", "Bin", "W1"} is
// code, name, warehouse. The row index is read once, before the first cell is written.
void addGridRow(CBInputListWnd* g, std::initializer_list<const char*> cells)
{
    const int r = g->GetRecordCount();
    int c = 0;
    for (const char* text : cells)
        g->SetData(QString::fromUtf8(text), c++, r);
    g->AppendRow();
}

// The form belongs to keep; the returned pointer is only borrowed and is valid as long as keep
// holds the form.
CMyFrmBaseMaster* codeMaster(std::unique_ptr<QWidget>& keep)
{
    auto* f = new CMyFrmBaseMaster;
    keep.reset(f);
    f->ChooseTable(int(CMyFrmBaseMaster::Tables().indexOf(QStringLiteral("ZQItemUnit"))));
    return f;
}

CMyFrmSaleMaster* salesMaster(std::unique_ptr<QWidget>& keep)
{
    auto* f = new CMyFrmSaleMaster;
    keep.reset(f);
    return f;
}

// Only fills the fields; the caller still has to call Add to take the person into the list.
void typePerson(CMyFrmSaleMaster* f, const char* code, const char* name)
{
    f->CodeField()->SetData(QString::fromLatin1(code));
    f->Field(CMyFrmSaleMaster::IDC_NAME)->SetData(QString::fromLatin1(name));
    f->Field(CMyFrmSaleMaster::IDC_USERID)->SetData(QStringLiteral("U"));
}

TEST_P(SettingsWriteRights, EachWriteNeedsItsOwnRightOnTheFormsCommand)
{
    struct Case {
        const char* what;
        int command;
        Need need;
        const char* stored;   // the rows in place before the write
        std::function<void(std::unique_ptr<QWidget>&, ZQScriptedUi&)> write;
        const char* check;    // a count that the write turns from 0 to 1, or from 1 to 0
        // Tells which way the count moves, not whether a row is added: a rename counts as true,
        // since the rows named Renamed go from 0 to 1.
        bool adds;
    };
    const Case cases[] = {
        {"code master adds a unit", CMyFrmBaseMaster::kCommand, Insert, "INSERT INTO ZQItemUnit (Code, Name) VALUES ('U1', 'One')",
         [](auto& keep, auto&) {
             auto* f = codeMaster(keep);
             addGridRow(f->Grid(), {"U2", "Two"});
             f->Save();
         },
         "SELECT COUNT(*) FROM ZQItemUnit WHERE Code = 'U2'", true},
        {"code master renames a unit", CMyFrmBaseMaster::kCommand, Edit,
         "INSERT INTO ZQItemUnit (Code, Name) VALUES ('U1', 'One')",
         [](auto& keep, auto&) {
             auto* f = codeMaster(keep);
             // Row 0 is the only stored row, U1; its code stays, so Save has a change to write and
             // not a new row.
             f->Grid()->SetData(QStringLiteral("Renamed"), CMyFrmBaseMaster::COL_NAME, 0);
             f->Save();
         },
         "SELECT COUNT(*) FROM ZQItemUnit WHERE Name = 'Renamed'", true},
        {"code master removes a unit", CMyFrmBaseMaster::kCommand, Delete,
         "INSERT INTO ZQItemUnit (Code, Name) VALUES ('U1', 'One')",
         [](auto& keep, auto&) {
             auto* f = codeMaster(keep);
             // Emptying the code is how a row is removed in this grid; Save then deletes U1.
             f->Grid()->SetData(QString(), CMyFrmBaseMaster::COL_CODE, 0);
             f->Save();
         },
         "SELECT COUNT(*) FROM ZQItemUnit WHERE Code = 'U1'", false},
        {"salesperson added", CMyFrmSaleMaster::kCommand, Insert, "INSERT INTO ZQSale (Code, Name, UserID) VALUES ('S1', 'A', 'X')",
         [](auto& keep, auto&) {
             auto* f = salesMaster(keep);
             typePerson(f, "S2", "B");
             f->Add();
             f->Save();
         },
         "SELECT COUNT(*) FROM ZQSale WHERE Code = 'S2'", true},
        {"salesperson renamed", CMyFrmSaleMaster::kCommand, Edit, "INSERT INTO ZQSale (Code, Name, UserID) VALUES ('S1', 'A', 'X')",
         [](auto& keep, auto&) {
             auto* f = salesMaster(keep);
             f->ChooseRow(0);
             f->Field(CMyFrmSaleMaster::IDC_NAME)->SetData(QStringLiteral("Renamed"));
             // With a row chosen before, Add puts the change back into that person instead of
             // making a new one, so the write needs the edit right.
             f->Add();
             f->Save();
         },
         "SELECT COUNT(*) FROM ZQSale WHERE Name = 'Renamed'", true},
        {"salesperson deleted", CMyFrmSaleMaster::kCommand, Delete, "INSERT INTO ZQSale (Code, Name, UserID) VALUES ('S1', 'A', 'X')",
         [](auto& keep, auto& ui) {
             auto* f = salesMaster(keep);
             f->ChooseRow(0);
             // Queued on both passes. The test does not check that the answer was used, so a
             // refusal that comes before the question is fine too.
             ui.Answer(IDYES);
             f->Delete();
         },
         "SELECT COUNT(*) FROM ZQSale WHERE Code = 'S1'", false},
        {"shelf added", CMyFrmWarehouseMaster::kCommand, Insert, "INSERT INTO ZQShelf (Code, Name, WHCode) VALUES ('A1', 'Old', 'W1')",
         [](auto& keep, auto&) {
             auto* f = new CMyFrmWarehouseMaster;
             keep.reset(f);
             addGridRow(f->Grid(), {"B1", "Bin", "W1"});
             f->Save();
         },
         "SELECT COUNT(*) FROM ZQShelf WHERE Code = 'B1'", true},
        {"shelf dropped", CMyFrmWarehouseMaster::kCommand, Delete,
         "INSERT INTO ZQShelf (Code, Name, WHCode) VALUES ('A1', 'Old', 'W1'), ('A2', 'Other', 'W1')",
         [](auto& keep, auto&) {
             auto* f = new CMyFrmWarehouseMaster;
             keep.reset(f);
             // The arguments are text, column, row: this empties the code of the second shelf, A2,
             // and A1 stays.
             f->Grid()->SetData(QString(), 0, 1);
             f->Save();
         },
         "SELECT COUNT(*) FROM ZQShelf WHERE Code = 'A2'", false},
    };
    // Stored once and not cleared in the loop, because the shelf cases refer to W1.
    ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQWarehouse (Code, Name) VALUES ('W1', 'Main')")), 1);
    for (const Case& c : cases) {
        for (const bool holdsIt : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (holdsIt ? ", holding the right" : ", holding every other right"));
            // The rights go as well, so a grant from the pass before cannot let a write through.
            for (const char* t : {"ZQItemUnit", "ZQSale", "ZQShelf", "UserAuthorization"})
                db().Execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
            // At least 1, not exactly 1: the dropped-shelf case stores two rows.
            ASSERT_GE(db().Execute(QString::fromLatin1(c.stored)), 1);
            // Each right is on when "this is the needed one" equals holdsIt. For an insert case
            // without the right, ins is true == false, so off, while ed and del are false ==
            // false, so on; with the right all three turn round.
            const bool ins = (c.need == Insert) == holdsIt, ed = (c.need == Edit) == holdsIt, del = (c.need == Delete) == holdsIt;
            // The rights are passed as edit, insert, delete, not in the order they are worked out
            // above.
            grant("CLERK", c.command, 1, ed, ins, del);
            logon("CLERK");
            ZQScriptedUi ui;
            // Declared after ui, so the form is destroyed first, while the scripted answers are
            // still in place.
            std::unique_ptr<QWidget> form;
            c.write(form, ui);
            // For a removal, written means the count is 0: a refused delete of S1 leaves 1, so
            // written is false.
            const bool written = scalar(QString::fromLatin1(c.check)).toInt() == (c.adds ? 1 : 0);
            EXPECT_EQ(written, holdsIt);
            // The refusal must show on the first pass and must not on the second, so a write that
            // fails silently is caught as well.
            EXPECT_EQ(ui.Messages().contains(ZQRes(QStringLiteral("NOT_HAVE_RIGHT"))), !holdsIt) << ui.Messages().join(" | ").toStdString();
            EXPECT_TRUE(ui.Unexpected().isEmpty());
        }
    }
}

} // namespace

ZQ_INSTANTIATE_DB_TEST(SettingsWriteRights);
