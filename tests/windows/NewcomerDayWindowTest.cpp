// A newcomer's day on the sample company, done again as it went when the
// program was tried by new users under a real display: what a clerk who has
// not yet learnt the program's ways met, through the main window with the
// keys and the mouse, and the stored rows read back against the screen.

#include "CPOFrmPurchaseOrder.h"
#include "ZQDayWindowTest.h"
#include "ZQTexts.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>

namespace {

const char kSugar[] = "DAY-7";

class NewcomerDayWindows : public ZQDayWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override { PrepareDayCompany(db, kSugar, "น้ำตาลทราย", "Sugar", 48, 30); }

    // A drop-down list opened on a combo box whose current entry is its last:
    // where the list stands against the field, in global coordinates.
    struct Opened {
        QRect field, list;
    };
    static Opened openList(QComboBox* box)
    {
        box->setCurrentIndex(box->count() - 1);
        box->showPopup();
        settle();
        QWidget* popup = box->view()->window();
        Opened o{QRect(box->mapToGlobal(QPoint(0, 0)), box->size()), QRect(popup->mapToGlobal(QPoint(0, 0)), popup->size())};
        box->hidePopup();
        settle();
        return o;
    }
};

} // namespace

// A drop-down list opens below its field (or above it where the screen has
// no room below), never over it with the current entry where the field was:
// a click where the list stood last time must not pick another entry.
TEST_P(NewcomerDayWindows, DropDownListsOpenBesideTheFieldNotOverTheCurrentEntry)
{
    struct Case {
        const char* form;
        quint32 command;
    };
    for (const Case& c : {Case{"item card", 20207}, Case{"purchase order", CPOFrmPurchaseOrder::kCommand}}) {
        SCOPED_TRACE(c.form);
        QWidget* f = open(c.command);
        ASSERT_NE(f, nullptr);
        int lists = 0;
        for (QComboBox* box : f->findChildren<QComboBox*>()) {
            if (!box->isVisible() || box->count() < 2 || box->isEditable())
                continue;
            ++lists;
            const Opened o = openList(box);
            SCOPED_TRACE(box->currentText().toStdString());
            EXPECT_TRUE(o.list.top() >= o.field.bottom() || o.list.bottom() <= o.field.top())
                << "the list (" << o.list.top() << " to " << o.list.bottom() << ") covers its field (" << o.field.top() << " to "
                << o.field.bottom() << ")";
        }
        EXPECT_GT(lists, 0) << "no drop-down list on the " << c.form;
        closeWindows();
    }
}

ZQ_INSTANTIATE_DB_TEST(NewcomerDayWindows);
