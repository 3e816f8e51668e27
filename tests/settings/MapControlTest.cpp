// The Map Control dialog driven as the customer card uses it: a point marked on
// one of the company's maps with the mouse, handed back only on OK in place
// mode; and the map picture's pins, which open the customer popup when clicked.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <memory>

#include "CMapBitmapCtrl.h"
#include "CMyDlgInformation.h"
#include "CMyDlgMapControl.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQRegistry.h"
#include "SettingsBFixture.h"
#include "ZQUi.h"

namespace {

// Each map is one plain colour, so a single pixel tells which picture is shown. Neither is the red
// of the mark.
const QColor kOldTown(0, 160, 0);
const QColor kHarbour(0, 0, 200);

// Mouse input as the user gives it: press, moves with the button held, release.
void mouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held)
{
    // Qt keeps apart the button that caused the event and the buttons held during it; a move has
    // no causing button.
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
// Press and release at the same spot, without a move in between. By the time of the release no
// button is held any more.
void click(QWidget* w, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    mouse(w, QEvent::MouseButtonPress, pos, button, button);
    mouse(w, QEvent::MouseButtonRelease, pos, button, Qt::NoButton);
}
// Stops halfway so that there are two moves: from (100, 100) to (60, 70) it passes (80, 85).
void drag(QWidget* w, QPoint from, QPoint to)
{
    mouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    mouse(w, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
    mouse(w, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    mouse(w, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}
void key(QWidget* w, Qt::Key k)
{
    QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Gives each test three maps: a small picture, one larger than the dialog, and one whose file lies
// outside the picture folder.
class MapControl : public SettingsBTest {
protected:
    void SetUp() override
    {
        SettingsBTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Settings go to a file in the temporary folder from here on. This must come before the
        // first value is set, or the user's own settings would be changed.
        ZQRegUseFile(QDir(tempDir()).filePath(QStringLiteral("registry.ini")));
        ZQRegSetValue(QStringLiteral("DataFolder"), tempDir());
        // Asked for after DataFolder is set, so that the pictures land where the dialog will look
        // for them.
        const QDir pictures(ZQApp().GetPictureFolder());
        picture(pictures.filePath(QStringLiteral("old.png")), QSize(300, 200), kOldTown);
        picture(pictures.filePath(QStringLiteral("harbour.png")), QSize(600, 500), kHarbour);
        // A picture beside the picture folder, which no map may reach.
        picture(QDir(tempDir()).filePath(QStringLiteral("outside.png")), QSize(50, 50), Qt::black);
        // Added in code order; the tests rely on list entries 0, 1 and 2 being M1, M2 and M3.
        addMap("M1", "Old town", "old.png");
        addMap("M2", "Harbour", "harbour.png");
        addMap("M3", "Elsewhere", "../outside.png");
        ZQTexts::Instance().SetResMode(1); // the program object, made on first use, sets its own language
    }
    void TearDown() override
    {
        ZQRegSetValue(QStringLiteral("DataFolder"), QString());
        SettingsBTest::TearDown();
    }
    static void picture(const QString& path, QSize size, const QColor& colour)
    {
        // A format without transparency, so the colour is read back exactly as it was filled in.
        QImage img(size, QImage::Format_RGB32);
        img.fill(colour);
        ASSERT_TRUE(img.save(path));
    }
    void addMap(const char* code, const char* name, const char* file)
    {
        ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQMap (Code, Name, FileName) VALUES (?, ?, ?)"),
                               {QString::fromLatin1(code), QString::fromLatin1(name), QString::fromLatin1(file)}),
                  1);
    }
    // The dialog as the customer card opens it: by name, with its values set.
    static std::unique_ptr<CMyDlgMapControl> open(const QString& code, int x, int y, int editFlag = 1)
    {
        // Owns the widget until its type is known, so that a wrong one is deleted on the early
        // return.
        std::unique_ptr<QWidget> w(ZQViewFactory::Create(QStringLiteral("CMyDlgMapControl")));
        auto* dlg = qobject_cast<CMyDlgMapControl*>(w.get());
        if (!dlg)
            return nullptr;
        // Ownership passes to the typed pointer returned below; without this the dialog would be
        // deleted twice.
        w.release();
        // The values are handed over as properties and must be set before the dialog is
        // initialised, which is when it chooses the map and the point.
        dlg->setProperty("EditFlag", editFlag);
        dlg->setProperty("MapCode", code);
        dlg->setProperty("X", x);
        dlg->setProperty("Y", y);
        // Smaller than the 600 x 500 harbour picture, so that there is something to scroll.
        dlg->resize(400, 300);
        return std::unique_ptr<CMyDlgMapControl>(dlg);
    }
    static QString handedBack(const QDialog* d)
    {
        // Without a map the code is empty and the text begins with a blank, as in " 30,40".
        return QStringLiteral("%1 %2,%3")
            .arg(d->property("MapCode").toString(), d->property("X").toString(), d->property("Y").toString());
    }
};

TEST_P(MapControl, OpensOnTheMapAndPointHandedIn)
{
    // Separates three things that may differ: the list entry, the picture and the point. M3 is
    // chosen in the list and still shows no picture.
    struct Case {
        const char* code;
        int sel;              // list entry chosen
        QSize picture;        // 0 x 0: no picture shown
        int x, y;             // the point the control holds
    } cases[] = {
        {"M2", 1, QSize(600, 500), 120, 80},
        {"M1", 0, QSize(300, 200), 120, 80},
        {"", -1, QSize(0, 0), -1, -1},     // no map: no point either
        {"XX", -1, QSize(0, 0), 120, 80},  // a map no longer listed keeps its point
        {"M3", 2, QSize(0, 0), 120, 80},   // the file outside the picture folder is not read
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        auto dlg = open(QString::fromLatin1(c.code), 120, 80);
        ASSERT_NE(dlg, nullptr);
        // Called directly, as no modal loop is needed to see the state at the start.
        dlg->OnInitDialog();
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Map Control"));
        ASSERT_EQ(dlg->MapList()->count(), 3);
        EXPECT_EQ(dlg->MapList()->itemText(1), QStringLiteral("Harbour"));
        EXPECT_EQ(dlg->Entries(), (QStringList{QStringLiteral("M1\told.png"), QStringLiteral("M2\tharbour.png"),
                                               QStringLiteral("M3\t../outside.png")}));
        EXPECT_EQ(dlg->MapList()->currentIndex(), c.sel);
        EXPECT_EQ(dlg->MapCtrl()->Image().size(), c.picture);
        EXPECT_EQ(dlg->MapCtrl()->PointX, c.x);
        EXPECT_EQ(dlg->MapCtrl()->PointY, c.y);
    }
}

// Joins scrolling and marking: the point handed back must be a place on the picture, not in the
// window.
TEST_P(MapControl, ClickMarksThePointDragOnlyScrollsAndOkHandsBackTheMapAndPoint)
{
    ZQScriptedUi ui;
    auto dlg = open(QStringLiteral("M2"), 120, 80);
    ASSERT_NE(dlg, nullptr);
    QImage shown;
    int hScroll = 0, vScroll = 0;
    ui.AnswerModal([&](QDialog* d) {
        auto* map = static_cast<CMyDlgMapControl*>(d)->MapCtrl();
        d->show();
        // Pulls the picture 40 to the left and 30 up, which gives the scroll positions 40 and 30
        // checked below.
        drag(map, QPoint(100, 100), QPoint(60, 70));
        EXPECT_EQ(map->PointX, 120) << "a drag must not move the point";
        EXPECT_EQ(map->PointY, 80);
        hScroll = map->HScroll();
        vScroll = map->VScroll();
        // Window position (10, 20) plus scroll (40, 30) is picture point (50, 50).
        click(map, QPoint(10, 20));
        shown = map->grab().toImage();
        static_cast<CMyDlgMapControl*>(d)->GetDlgItemT<QPushButton>(CMyDlgMapControl::IDC_OK)->click();
        return static_cast<CMyDlgMapControl*>(d)->Result();
    });
    EXPECT_EQ(dlg->DoModal(), IDOK);
    EXPECT_EQ(hScroll, 40);
    EXPECT_EQ(vScroll, 30);
    EXPECT_EQ(handedBack(dlg.get()), QStringLiteral("M2 50,50"));
    // The mark sits where the user clicked, on the scrolled picture.
    const qreal dpr = shown.devicePixelRatio();
    // The grabbed image is in device pixels, so the position is multiplied by the screen's pixel
    // ratio.
    EXPECT_EQ(shown.pixelColor(QPoint(10, 20) * dpr), QColor(255, 0, 0));
    EXPECT_EQ(shown.pixelColor(QPoint(200, 150) * dpr), kHarbour);
    EXPECT_TRUE(ui.Unexpected().isEmpty());
}

// The map and the point are kept apart: changing one leaves the other, and a point can be marked
// without any map.
TEST_P(MapControl, AnotherMapKeepsThePointAndOkWithoutAMapHandsBackAnEmptyCode)
{
    ZQScriptedUi ui;
    auto dlg = open(QStringLiteral("M2"), 120, 80);
    ui.AnswerModal([](QDialog* d) {
        auto* dlg = static_cast<CMyDlgMapControl*>(d);
        dlg->MapList()->setCurrentIndex(0);
        EXPECT_EQ(dlg->MapCtrl()->Image().pixelColor(0, 0), kOldTown);
        // F11 closes the dialog as OK does.
        key(dlg, Qt::Key_F11);
        return dlg->Result();
    });
    EXPECT_EQ(dlg->DoModal(), IDOK);
    EXPECT_EQ(handedBack(dlg.get()), QStringLiteral("M1 120,80"));

    // Opened without a map, the dialog drops the point (7, 9), so the result can only come from
    // the click.
    auto none = open(QString(), 7, 9);
    ui.AnswerModal([](QDialog* d) {
        auto* dlg = static_cast<CMyDlgMapControl*>(d);
        click(dlg->MapCtrl(), QPoint(30, 40));
        dlg->OnOK();
        return dlg->Result();
    });
    EXPECT_EQ(none->DoModal(), IDOK);
    EXPECT_EQ(handedBack(none.get()), QStringLiteral(" 30,40"));
    EXPECT_TRUE(ui.Unexpected().isEmpty());
}

// Both ways must end in -1,-1, the value for no point, while the map stays chosen.
TEST_P(MapControl, ClearAndRightClickTakeThePointAway)
{
    ZQScriptedUi ui;
    for (bool useClear : {true, false}) {
        SCOPED_TRACE(useClear ? "Clear" : "right click");
        auto dlg = open(QStringLiteral("M1"), 120, 80);
        ui.AnswerModal([useClear](QDialog* d) {
            auto* dlg = static_cast<CMyDlgMapControl*>(d);
            if (useClear)
                dlg->GetDlgItemT<QPushButton>(CMyDlgMapControl::IDC_CLEAR)->click();
            else
                click(dlg->MapCtrl(), QPoint(50, 50), Qt::RightButton);
            dlg->OnOK();
            return dlg->Result();
        });
        EXPECT_EQ(dlg->DoModal(), IDOK);
        EXPECT_EQ(handedBack(dlg.get()), QStringLiteral("M1 -1,-1"));
    }
    EXPECT_TRUE(ui.Unexpected().isEmpty());
}

// Map and point are both changed before closing, so any value handed back by mistake would show.
// Without the edit flag the dialog still answers IDOK, so a caller cannot tell from the result
// alone whether values were taken over.
TEST_P(MapControl, CancelOrOkWithoutEditFlagChangesNothing)
{
    struct Case {
        const char* name;
        int editFlag;
        bool ok;
        int result;
    } cases[] = {{"Cancel", 1, false, IDCANCEL}, {"no edit flag", 0, true, IDOK}};
    ZQScriptedUi ui;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dlg = open(QStringLiteral("M2"), 120, 80, c.editFlag);
        ui.AnswerModal([&c](QDialog* d) {
            auto* dlg = static_cast<CMyDlgMapControl*>(d);
            dlg->MapList()->setCurrentIndex(0);
            click(dlg->MapCtrl(), QPoint(10, 10));
            dlg->GetDlgItemT<QPushButton>(c.ok ? CMyDlgMapControl::IDC_OK : CMyDlgMapControl::IDC_CANCEL)->click();
            return dlg->Result();
        });
        EXPECT_EQ(dlg->DoModal(), c.result);
        EXPECT_EQ(handedBack(dlg.get()), QStringLiteral("M2 120,80"));
    }
    EXPECT_TRUE(ui.Unexpected().isEmpty());
}

TEST_P(MapControl, FullScreenTwiceGivesBackTheFormerSizeMapAndPoint)
{
    auto dlg = open(QStringLiteral("M2"), 120, 80);
    dlg->OnInitDialog();
    dlg->show();
    // Taken after show(), when the geometry is final, to compare with after the second F6.
    const QRect before = dlg->geometry();
    const QRect mapBefore = dlg->MapCtrl()->geometry();
    key(dlg.get(), Qt::Key_F6);
    EXPECT_TRUE(dlg->IsFullScreen());
    EXPECT_EQ(dlg->width(), dlg->screen()->geometry().width());
    EXPECT_EQ(dlg->height(), dlg->screen()->geometry().height() - 28);
    // QRect counts both corners as inside. The map therefore leaves 5 pixels at the left and right
    // and 40 at the top and bottom: in a width of 1000 it ends at 994, leaving 995 to 999.
    EXPECT_EQ(dlg->MapCtrl()->geometry(), QRect(QPoint(5, 40), QPoint(dlg->width() - 6, dlg->height() - 41)));
    key(dlg.get(), Qt::Key_F6);
    EXPECT_FALSE(dlg->IsFullScreen());
    EXPECT_EQ(dlg->geometry(), before);
    EXPECT_EQ(dlg->MapCtrl()->geometry(), mapBefore);
    EXPECT_EQ(dlg->MapList()->currentIndex(), 1);
    EXPECT_EQ(dlg->MapCtrl()->Image().size(), QSize(600, 500));
    EXPECT_EQ(dlg->MapCtrl()->PointX, 120);
    EXPECT_EQ(dlg->MapCtrl()->PointY, 80);
}

// Uses the control alone, outside the dialog and not in place mode, where a click looks for a pin
// instead of marking a point.
TEST_P(MapControl, ClickOnAPinOpensTheCustomerPopupButADragDoesNot)
{
    ZQScriptedUi ui;
    CMapBitmapCtrl map;
    map.resize(200, 150);
    map.AddPin(QStringLiteral("C01"), 50, 50);
    map.AddPin(QStringLiteral("C02"), 51, 51); // overlaps: the first pin in the list wins
    // A customer without a position; it must count as a pin but not be hit.
    map.AddPin(QStringLiteral("NOWHERE"), -1, -1);
    QStringList opened;
    // Notes whose popup was opened and closes it; a dialog of another kind would appear as "?".
    auto record = [&opened](QDialog* d) {
        auto* info = qobject_cast<CMyDlgInformation*>(d);
        opened << (info ? info->CustomerCode : QStringLiteral("?"));
        return int(IDOK);
    };
    // One answer for the one popup expected from the next four actions. A further popup would find
    // none and be reported as unexpected.
    ui.AnswerModal(record);
    click(&map, QPoint(51, 51));
    // Ends on a pin after moving one pixel, which is already enough to make it a drag.
    drag(&map, QPoint(50, 50), QPoint(51, 51));
    click(&map, QPoint(60, 60)); // beside every pin
    click(&map, QPoint(52, 52), Qt::RightButton);
    ui.AnswerModal(record);
    // One pixel beyond the reach of C01, so this click finds C02, which was hidden behind it at
    // (51, 51).
    click(&map, QPoint(52, 52));
    EXPECT_EQ(opened, (QStringList{QStringLiteral("C01"), QStringLiteral("C02")}));
    EXPECT_EQ(map.PointX, -1) << "out of place mode a click marks no point";
    EXPECT_TRUE(ui.Unexpected().isEmpty());
    map.RemoveAllPins();
    EXPECT_EQ(map.GetPinCount(), 0);
}

ZQ_INSTANTIATE_DB_TEST(MapControl);

} // namespace
