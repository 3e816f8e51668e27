#pragma once
// Driving a form as a user does, for the tests of any entry form: keys typed
// into a header field and the field left, an entry of a list field chosen,
// keys typed into a grid cell and Enter pressed.

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CExQList.h"
#include "ZQUi.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace ZQFormDriver {

inline void Send(QWidget* target, int key, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

inline int KeyOf(const QChar& c) { return c.isLetterOrNumber() ? int(c.toUpper().unicode()) : int(Qt::Key_unknown); }

// Types into a header field and leaves it.
inline void TypeField(CBMergeEdit* field, const QString& text)
{
    ASSERT_TRUE(field && field->lineEdit());
    QLineEdit* edit = field->lineEdit();
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(edit, &in);
    edit->selectAll();
    Send(edit, Qt::Key_Delete, QString());
    for (const QChar& c : text)
        Send(edit, KeyOf(c), QString(c));
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(edit, &out);
}

// Chooses an entry of a list field.
inline void Choose(CBMergeEdit* field, int index)
{
    ASSERT_TRUE(field && field->comboBox());
    field->comboBox()->setCurrentIndex(index);
    emit field->comboBox()->activated(index);
}

// Types into a grid cell key by key and presses Enter.
inline void TypeCell(CBInputListWnd* g, int col, int row, const QString& text)
{
    g->setFocus();
    g->Select(col, row);
    for (const QChar& c : text)
        Send(g->ActiveEditor() ? g->ActiveEditor() : static_cast<QWidget*>(g), KeyOf(c), QString(c));
    Send(g->ActiveEditor() ? g->ActiveEditor() : static_cast<QWidget*>(g), Qt::Key_Return, QStringLiteral("\r"));
}

// Ticks (or clears) a check-box cell with the space bar.
inline void Tick(CBInputListWnd* g, int col, int row)
{
    g->setFocus();
    g->Select(col, row);
    Send(g, Qt::Key_Space, QStringLiteral(" "));
}

// Chooses in a find list the row whose first cell is pick (the first row
// when pick is empty) and confirms it; the first cells of the rows listed go
// to offered when given. IDCANCEL when the dialog is no such list.
inline int PickListRow(QDialog* d, const QString& pick, QStringList* offered = nullptr)
{
    auto* list = qobject_cast<CExQListDlg*>(d);
    EXPECT_NE(list, nullptr);
    if (!list)
        return IDCANCEL;
    bool found = false;
    const auto choose = [&](QStringList* shown) {
        for (int r = 0; r < list->Table()->rowCount(); ++r) {
            const QString first = list->Table()->item(r, 0)->text();
            if (shown)
                *shown << first;
            if (first == pick || (pick.isEmpty() && r == 0)) {
                list->Table()->setCurrentCell(r, 0);
                found = true;
            }
        }
    };
    choose(offered);
    // A list shows its first page of rows: one further down is searched for
    // by its text, as the clerk types it into the search box, rather than
    // confirming another row in its place.
    if (!found && !pick.isEmpty()) {
        list->SearchEdit()->setText(pick);
        choose(nullptr);
        if (!found)
            list->SearchEdit()->clear();
    }
    list->OkButton()->click();
    return IDOK;
}

// Ticks the rows of a multiple-choice list that show one of the codes in any
// cell and confirms the list; IDCANCEL when the dialog is no such list.
inline int TickListRows(QDialog* d, const QStringList& codes)
{
    auto* dlg = qobject_cast<CExQListDlg*>(d);
    EXPECT_NE(dlg, nullptr);
    if (!dlg)
        return IDCANCEL;
    QTableWidget* t = dlg->Table();
    for (int r = 0; r < t->rowCount(); ++r)
        for (int c = 0; c < t->columnCount(); ++c)
            if (t->item(r, c) && codes.contains(t->item(r, c)->text()))
                t->item(r, 0)->setCheckState(Qt::Checked);
    dlg->accept();
    return IDOK;
}

} // namespace ZQFormDriver
