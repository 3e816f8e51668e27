// Closing a settings form as a user does, in the main window's work area: Close
// closes that form's own window, never the program and never leaving an empty
// frame; a form holding unsaved changes asks first (Yes saves, No drops them,
// Cancel keeps the form open).
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CMyDlgTransFind.h"
#include "CMyFrmBaseMaster.h"
#include "CBRunningEdit.h"
#include "CMyFrmSaleMaster.h"
#include "CMyFrmSysConfig.h"
#include "CMyFrmWarehouseMaster.h"
#include "CMyZQ5FrmTransConfig.h"
#include "SettingsBFixture.h"
#include "ZQUi.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>

namespace {

// Opens settings forms inside a main window's work area, closes them and checks the windows, the
// question asked and the database. Each opener builds one form, leaves a pending change in it when
// told to, and returns it with the id of its close button. The one test walks a table of cases: it
// clears what earlier cases stored, opens the form, queues the answer, closes, then checks. The
// codes U9, S9 and B9 tie the openers, the clean-up and the final counts together, so a change to
// one belongs in all of them.
class SettingsClose : public SettingsBTest {};

// The form is created without a parent; addSubWindow takes it over, so an opener's result has no
// owner until then.
struct OpenForm {
    QWidget* form;
    int closeButton; // 0: closed through its frame
};

// The edit needs a list row with text in column 1: the loop passes over rows where that column is
// empty and clicks the first that has some. The typed X goes in as key strokes, as a user's change
// would.
OpenForm transConfig(bool edit)
{
    auto* f = new CMyZQ5FrmTransConfig;
    f->InitialUpdate();
    if (edit) {
        int row = 0;
        while (row < f->List()->rowCount() && f->List()->item(row, 1)->text().isEmpty())
            ++row;
        f->OnClickRow(row);
        QTest::keyClicks(f->FindPage()->findChildren<QLineEdit*>().first(), QStringLiteral("X"));
    }
    return {f, 1009};
}

// ChooseTable takes a position, so the table is looked up by name. The record count is the index
// of the row after the last one: with only U1 stored, U9 goes into row 1.
OpenForm codeMaster(bool edit)
{
    auto* f = new CMyFrmBaseMaster;
    f->ChooseTable(int(CMyFrmBaseMaster::Tables().indexOf(QStringLiteral("ZQItemUnit"))));
    if (edit) {
        const int r = f->Grid()->GetRecordCount();
        f->Grid()->SetData(QStringLiteral("U9"), CMyFrmBaseMaster::COL_CODE, r);
        f->Grid()->SetData(QStringLiteral("Nine"), CMyFrmBaseMaster::COL_NAME, r);
        f->Grid()->AppendRow();
    }
    return {f, CMyFrmBaseMaster::IDC_CLOSE};
}

// Add only takes the typed person into the form; nothing reaches ZQSale until the form is saved,
// which the No case relies on.
OpenForm employees(bool edit)
{
    auto* f = new CMyFrmSaleMaster;
    if (edit) {
        f->CodeField()->SetData(QStringLiteral("S9"));
        f->Field(CMyFrmSaleMaster::IDC_NAME)->SetData(QStringLiteral("Nine"));
        f->Field(CMyFrmSaleMaster::IDC_USERID)->SetData(QStringLiteral("U9"));
        f->Add();
    }
    return {f, 0};
}

// The new shelf names warehouse W1, which the test stores before the first case.
OpenForm shelves(bool edit)
{
    auto* f = new CMyFrmWarehouseMaster;
    if (edit) {
        CBInputListWnd* g = f->Grid();
        const int r = g->GetRecordCount();
        g->SetData(QStringLiteral("B9"), CMyFrmWarehouseMaster::COL_CODE, r);
        g->SetData(QStringLiteral("Bin"), CMyFrmWarehouseMaster::COL_NAME, r);
        g->SetData(QStringLiteral("W1"), CMyFrmWarehouseMaster::COL_WH, r);
        g->AppendRow();
    }
    return {f, 0};
}

OpenForm companySettings(bool edit)
{
    auto* f = new CMyFrmSysConfig;
    f->InitialUpdate();
    if (edit)
        QTest::keyClicks(f->GetDlgItemT<CBMergeEdit>(CMyFrmSysConfig::IDC_COMPANY)->lineEdit(), QStringLiteral("Nine Co"));
    return {f, CMyFrmSysConfig::IDC_CLOSE};
}

TEST_P(SettingsClose, CloseClosesItsOwnWindowAskingFirstWhenSomethingIsUnsaved)
{
    const struct {
        const char* what;
        std::function<OpenForm(bool)> open;
        bool edit;
        int answer; // 0: no question
        bool closes;
        const char* saved; // a count that is 1 once the change is stored
    } cases[] = {
        {"transaction configuration, untouched", transConfig, false, 0, true, nullptr},
        {"transaction configuration, edited, Cancel", transConfig, true, IDCANCEL, false, nullptr},
        {"transaction configuration, edited, No", transConfig, true, IDNO, true, nullptr},
        {"master codes, untouched", codeMaster, false, 0, true, nullptr},
        {"master codes, a unit added, Yes", codeMaster, true, IDYES, true, "SELECT COUNT(*) FROM ZQItemUnit WHERE Code = 'U9'"},
        {"master codes, a unit added, Cancel", codeMaster, true, IDCANCEL, false, nullptr},
        {"employees, a person added, Yes", employees, true, IDYES, true, "SELECT COUNT(*) FROM ZQSale WHERE Code = 'S9'"},
        {"employees, a person added, No", employees, true, IDNO, true, nullptr},
        {"shelves, untouched", shelves, false, 0, true, nullptr},
        {"shelves, a shelf added, Yes", shelves, true, IDYES, true, "SELECT COUNT(*) FROM ZQShelf WHERE Code = 'B9'"},
        {"company settings, untouched", companySettings, false, 0, true, nullptr},
        {"company settings, a name typed, Cancel", companySettings, true, IDCANCEL, false, nullptr},
    };
    // These rows are stored once and stay for all cases; the clean-up in the loop removes only
    // what a case may have added. ZQSale gets no row here, so it can be emptied whole.
    ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQItemUnit (Code, Name) VALUES ('U1', 'One')")), 1);
    ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQWarehouse (Code, Name) VALUES ('W1', 'Main')")), 1);
    ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQShelf (Code, Name, WHCode) VALUES ('A1', 'Old', 'W1')")), 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A Yes case leaves its row behind. Without this, the U9 saved by the fifth case would
        // still be there in the sixth, whose Cancel expects a count of 0.
        db().Execute(QStringLiteral("DELETE FROM ZQItemUnit WHERE Code = 'U9'"));
        db().Execute(QStringLiteral("DELETE FROM ZQSale"));
        db().Execute(QStringLiteral("DELETE FROM ZQShelf WHERE Code = 'B9'"));
        QMainWindow main;
        auto* area = new QMdiArea;
        main.setCentralWidget(area);
        main.show();
        ZQScriptedUi ui;
        const OpenForm f = c.open(c.edit);
        // The work area's frame is deleted when it closes, so a plain pointer could dangle;
        // QPointer turns null instead.
        QPointer<QMdiSubWindow> frame = area->addSubWindow(f.form);
        frame->show();
        // The question comes up inside the click or close call below, so its answer has to be
        // waiting beforehand.
        if (c.answer)
            ui.Answer(c.answer);
        // Only forms with a button id are cast to CBaseFormView; the others are closed through the
        // frame.
        if (f.closeButton)
            static_cast<CBaseFormView*>(f.form)->GetDlgItemT<QPushButton>(f.closeButton)->click();
        else
            frame->close();
        QCoreApplication::processEvents();
        EXPECT_TRUE(main.isVisible()) << "the program stays";
        // A closed frame may be deleted already or merely hidden, so either counts as closed.
        EXPECT_EQ(frame.isNull() || !frame->isVisible(), c.closes);
        EXPECT_EQ(area->subWindowList().isEmpty(), c.closes) << "no empty frame stays behind";
        // An empty log gives false, which matches answer 0: an untouched form must close without
        // asking.
        EXPECT_EQ(!ui.Log().empty() && ui.Log().front().type == (MB_YESNOCANCEL | MB_ICONQUESTION), c.answer != 0);
        if (c.saved)
            EXPECT_EQ(scalar(QString::fromLatin1(c.saved)).toInt(), 1);
        // The sum over all three tables also catches a write to the wrong one: a saved shelf gives
        // 0 + 0 + 1 = 1, while No and Cancel must give 0.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ZQItemUnit WHERE Code = 'U9'")).toInt()
                      + scalar(QStringLiteral("SELECT COUNT(*) FROM ZQSale")).toInt()
                      + scalar(QStringLiteral("SELECT COUNT(*) FROM ZQShelf WHERE Code = 'B9'")).toInt(),
                  c.saved ? 1 : 0);
        EXPECT_TRUE(ui.Unexpected().isEmpty());
        EXPECT_TRUE(ui.AllAnswersUsed());
        // After Cancel the form still holds its change, so it is closed with No before the main
        // window goes. The check on used answers stands above, so this extra answer does not
        // affect it.
        if (!frame.isNull()) {
            ui.Answer(IDNO);
            frame->close();
        }
    }
}

} // namespace

// TEST_P only defines the test; it runs through this instantiation.
ZQ_INSTANTIATE_DB_TEST(SettingsClose);
