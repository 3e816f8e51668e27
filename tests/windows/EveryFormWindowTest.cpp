// Every form of the main menu as the clerk first meets it: opened from the
// menu, in a window of its own with a live record bar, its number proposed
// without a word about the number's table; what the clerk types is asked
// about before New, Find, Previous, Next and Close drop it (Cancel keeps it,
// Yes saves it or, refused, keeps it, No drops it); a clerk who
// may only look can neither add, change nor remove anything on it. The
// forms that keep nothing through the bar are named below with the reason.
// Every document form refuses, where it is typed, a date no open period
// covers.

#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CMyBaseDBFormView.h"
#include "CZQSWinApp.h"
#include "ZQCommandTable.h"
#include "ZQEntryFormView.h"
#include "ZQTexts.h"
#include "ZQWindowTest.h"

#include <algorithm>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

namespace {


// The forms whose record bar offers no Save as they open, and why.
const QMap<quint32, const char*> kNoSaveOnOpening = {
    {33467, "the general codes: saved once the clerk chose which code table"},
    {20077, "the users' rights: an administrator's form, and the clerk is none"},
    {33711, "the sale-price update: writes the prices it shows, once shown"},
    {33469, "the transaction settings: saved once a settings key is chosen"},
    {32939, "the withholding-tax register: printed, writes nothing"},
    {33656, "set building: writes its documents with its Process button"},
    {33668, "set breaking: writes its documents with its Process button"},
    {20056, "sales order approval: approves what is ticked"},
    {20200, "quotation approval: approves what is ticked"},
    {20142, "purchase order approval: approves what is ticked"},
    {20091, "the goods receipts' billing status: recounts what is ticked"},
    {20146, "the billing notes' print run: prints, writes nothing"},
    {20069, "the customers' labels: prints, writes nothing"},
    {20134, "the bank's service charges: saved once a bank is chosen"},
    {20145, "a cheque's history: to look at"},
    {33126, "the hand-held count: reads a count file, writes nothing"},
    {33725, "the stock re-processing: recalculates with its Start button, keeps no record"},
};

class EveryFormWindows : public ZQWindowTest {
protected:
    // The first field of the form the clerk can type a word into.
    static QWidget* firstTextField(QWidget* form)
    {
        for (QWidget* w : form->findChildren<QWidget*>()) {
            if (!w->isVisible() || !w->isEnabled() || w->focusPolicy() == Qt::NoFocus)
                continue;
            if (auto* e = qobject_cast<QLineEdit*>(w); e && !e->isReadOnly() && !qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
                return w;
            if (auto* e = qobject_cast<QPlainTextEdit*>(w); e && !e->isReadOnly())
                return w;
            if (auto* e = qobject_cast<QTextEdit*>(w); e && !e->isReadOnly())
                return w;
        }
        return nullptr;
    }
};

} // namespace

TEST_P(EveryFormWindows, EveryFormOfTheMenuOpensWithALiveRecordBarAndAsksBeforeDroppingWhatWasTyped)
{
    const QString noTable = ZQRes(QStringLiteral("RUNNING_NO_TABLE")).section(QLatin1Char('['), 0, 0).trimmed();
    const QList<const ZQCommandInfo*> forms = ZQCommandTable::Instance().MenuForms();
    ASSERT_GT(forms.size(), 100);
    int asked = 0;
    for (const ZQCommandInfo* c : forms) {
        SCOPED_TRACE(QStringLiteral("command %1 %2").arg(c->id).arg(c->viewClass).toStdString());
        auto* form = qobject_cast<CBaseFormView*>(open(c->id));
        ASSERT_NE(form, nullptr) << told();
        EXPECT_EQ(windowCount(), 1);
        EXPECT_TRUE(enabled(ZQRecCmd::Close)) << barState();
        for (const QString& m : ui().Messages())
            EXPECT_FALSE(m.startsWith(noTable)) << "a number drawn before its table was known: " << m.toStdString();
        // A number proposed is the next one its format gives (a field with no
        // format of its own takes what the form puts there, and a tax number
        // the document's number).
        const QList<CBRunningEdit*> numbers = form->findChildren<CBRunningEdit*>();
        for (CBRunningEdit* e : numbers) {
            const QString next = e->NextNumber(e->GetDocGroup());
            const bool another = std::any_of(numbers.begin(), numbers.end(),
                                             [e](CBRunningEdit* o) { return o != e && o->GetData() == e->GetData(); });
            if (!e->GetData().isEmpty() && !next.isEmpty() && !another)
                EXPECT_EQ(e->GetData(), next);
        }
        if (kNoSaveOnOpening.contains(c->id))
            EXPECT_FALSE(enabled(ZQRecCmd::Save)) << "Save is live now: take the form off the list";
        else
            EXPECT_TRUE(enabled(ZQRecCmd::Save)) << "nothing can be kept through the bar; the bar reads " << barState();
        // A new record: nothing stored to remove or print yet (the print runs print what they list).
        if (auto* db = qobject_cast<CMyBaseDBFormView*>(form); db && db->IsNewRecord() && !kNoSaveOnOpening.contains(c->id)) {
            EXPECT_FALSE(enabled(ZQRecCmd::Delete)) << barState();
            EXPECT_FALSE(enabled(ZQRecCmd::Print)) << barState();
        }
        // A form opened on a record someone hands on shows that record.
        if (auto* db = qobject_cast<CMyBaseDBFormView*>(form); db && !db->KeyField().isEmpty()) {
            app().ParamString = QStringLiteral("@%1='none'").arg(db->KeyField().section(QLatin1Char('.'), -1));
            EXPECT_TRUE(form->HandlesViewCommand(33615)) << "the record handed on would not be shown";
            app().ParamString.clear();
        }
        ui().Clear();

        // A letter typed into its first field: a form that holds it as a
        // change asks before closing; Cancel keeps the window and the letter.
        if (QWidget* field = firstTextField(form)) {
            field->setFocus();
            settle();
            QTest::keyClicks(field, QStringLiteral("Q"));
            settle();
            if (form->HasUnsavedChanges()) {
                ++asked;
                // New, Find, Previous, Next and Close each ask; Cancel keeps all as it was.
                for (ZQRecCmd cmd : {ZQRecCmd::New, ZQRecCmd::Find, ZQRecCmd::Prev, ZQRecCmd::Next, ZQRecCmd::Close}) {
                    if (!enabled(cmd))
                        continue;
                    SCOPED_TRACE(int(cmd));
                    ui().Answer(IDCANCEL);
                    bar(cmd);
                    EXPECT_EQ(ui().Messages().size(), 1) << told();
                    EXPECT_EQ(windowCount(), 1) << "Cancel keeps the window";
                    EXPECT_TRUE(form->HasUnsavedChanges());
                    ui().Clear();
                }
                // Yes saves; a save the form refuses keeps the window with what was typed.
                ui().Answer(IDYES);
                for (int i = 0; i < 4; ++i)
                    ui().Answer(IDOK);
                bar(ZQRecCmd::Close);
                if (windowCount() == 1)
                    EXPECT_TRUE(form->HasUnsavedChanges()) << "a refused save lost what was typed: " << told();
                ui().Clear();
                if (windowCount() == 0)
                    continue;
                // No drops what was typed and closes.
                ui().Answer(IDNO);
                bar(ZQRecCmd::Close);
                EXPECT_EQ(windowCount(), 0) << told();
            }
        }
        closeWindows();
    }
    EXPECT_GT(asked, 80) << "forms that asked before dropping a typed letter";
}

TEST_P(EveryFormWindows, AClerkWhoMayOnlyLookCanNeitherAddNorChangeNorRemoveOnAnyForm)
{
    ASSERT_GE(app().UsersDatabase().Execute(QStringLiteral("UPDATE UserAuthorization SET IsEdit = 0, IsInsert = 0, IsDelete = 0"
                                                           " WHERE CODE = ?"),
                                            {clerk()}),
              1);
    for (const ZQCommandInfo* c : ZQCommandTable::Instance().MenuForms()) {
        SCOPED_TRACE(QStringLiteral("command %1 %2").arg(c->id).arg(c->viewClass).toStdString());
        ASSERT_NE(open(c->id), nullptr);
        EXPECT_FALSE(enabled(ZQRecCmd::Save)) << barState();
        EXPECT_FALSE(enabled(ZQRecCmd::Delete)) << barState();
        EXPECT_TRUE(enabled(ZQRecCmd::Close)) << barState();
        closeWindows();
    }
}

TEST_P(EveryFormWindows, EveryDocumentRefusesADateNoOpenPeriodCoversWhereItIsTyped)
{
    const QString refused = ZQRes(QStringLiteral("DATE_CLOSE_PERIOD"));
    const QDate outside = QDate::currentDate().addYears(5);
    int documents = 0;
    for (const ZQCommandInfo* c : ZQCommandTable::Instance().MenuForms()) {
        SCOPED_TRACE(QStringLiteral("command %1 %2").arg(c->id).arg(c->viewClass).toStdString());
        auto* form = qobject_cast<CMyEspeciallyFormView*>(open(c->id));
        if (!form || !form->Document().IsDeclared()) {
            closeWindows();
            continue;
        }
        ++documents;
        // Every document names its date field, the field the save checks.
        auto* date = form->GetDlgItemT<CBMergeEdit>(form->Document().dateControl);
        ASSERT_NE(date, nullptr) << "no date field declared";
        ASSERT_EQ(date->FieldKind(), CBMergeEdit::Date);
        if (!date->isVisible() || !date->isEnabled() || !date->lineEdit()->isEnabled() || date->lineEdit()->isReadOnly()) {
            closeWindows();
            continue;
        }
        const QDate before = date->GetDate().isValid() ? date->GetDate() : QDate::currentDate();
        ui().Clear();
        form->GotoDlgCtrl(form->Document().dateControl);
        settle();
        date->lineEdit()->selectAll();
        QTest::keyClicks(date->lineEdit(),
                         outside.toString(QStringLiteral("dd/MM/")) + QString::number(outside.year() + (ZQApp().IsChristianYear ? 0 : 543)));
        QTest::keyClick(date->lineEdit(), Qt::Key_Tab);
        settle();
        EXPECT_TRUE(ui().Messages().contains(refused)) << "taken without a word: " << told();
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus && (focus == date || date->isAncestorOf(focus))) << "the cursor left the date";
        // Put right, the date is taken without a word.
        ui().Clear();
        date->lineEdit()->selectAll();
        QTest::keyClicks(date->lineEdit(),
                         before.toString(QStringLiteral("dd/MM/")) + QString::number(before.year() + (ZQApp().IsChristianYear ? 0 : 543)));
        QTest::keyClick(date->lineEdit(), Qt::Key_Tab);
        settle();
        EXPECT_FALSE(ui().Messages().contains(refused)) << told();
        closeWindows();
    }
    EXPECT_GT(documents, 30) << "document forms met";
}

ZQ_INSTANTIATE_DB_TEST(EveryFormWindows);
