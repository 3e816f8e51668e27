#pragma once
// A company database for the small sales dialogs, on the master cards'
// fixture: the salesperson U1 logged on, texts in English, two decimals, the
// company in several currencies, tax fields editable, and a scripted gateway
// that answers every question and fails the test on one nobody expected.

#include "ZQBooksCheck.h"
#include "CBILLDlgCommon.h"
#include "CExQList.h"
#include "PartnersFixture.h"
#include "ZQControlHost.h"
#include "ZQDialogOptions.h"
#include "ZQXHelpers.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

#include <ostream>

#include "ZQTestPrint.h"

class SalesDlgTest : public PartnersTest {
protected:
    void SetUp() override
    {
        PartnersTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ZQSetCompanyDataSource(&db());
        // English texts, also when this test is the first to make the application object.
        ZQApp().ResMode = 1;
        ZQTexts::Instance().SetResMode(1);
        ZQApp().UserCode = QStringLiteral("U1");
        ZQApp().IsMultiCurrency = 1;
        m_christianYear = XIsChristianYear();
        XSetChristianYear(1);
        ZQDlgOptions().IsUserEditTax = 1;
        ZQSalesDlgOpts() = ZQSalesDlgOptions();
    }
    void TearDown() override
    {
        // The books agree with each other after every test.
        if (!IsSkipped() && !HasFatalFailure())
            ZQExpectBooksReconciled(db());
        ZQSetCompanyDataSource(nullptr);
        ZQDlgOptions() = ZQDialogOptions();
        ZQSalesDlgOpts() = ZQSalesDlgOptions();
        ZQApp().IsMultiCurrency = 0;
        XSetChristianYear(m_christianYear);
        PartnersTest::TearDown();
    }

    // A code-table row (Code, Name).
    void code(const char* table, const char* c, const char* name = nullptr)
    {
        put(QString::fromLatin1(table), {{"Code", QString::fromUtf8(c)}, {"Name", QString::fromUtf8(name ? name : c)}});
    }

    // A field edit of a dialog by id.
    static CBMergeEdit* field(ZQControlHost& host, int id) { return host.GetDlgItemT<CBMergeEdit>(id); }
    // Shows a dialog so that it takes the keyboard focus.
    static void showForTyping(QWidget* w)
    {
        w->show();
        QApplication::setActiveWindow(w);
        QApplication::processEvents();
    }
    // Types into a field edit as a user does and leaves it for the next control
    // (the dialog is shown); other controls take the text as it stands.
    static void typeAndLeave(ZQControlHost& host, int id, const QString& text)
    {
        CBMergeEdit* f = field(host, id);
        if (!f || f->FieldKind() == CBMergeEdit::ComboTable || f->FieldKind() == CBMergeEdit::Combo) {
            host.SetDlgItemText(id, text);
            return;
        }
        f->lineEdit()->setFocus();
        QApplication::processEvents();
        f->lineEdit()->setText(text);
        emit f->lineEdit()->textEdited(text);
        ZQControlHost::MoveFocusOn(f->lineEdit());
        QApplication::processEvents();
    }
    // Chooses a list entry by code as a user does (the owner is told).
    static void choose(ZQControlHost& host, int id, const QString& code)
    {
        QComboBox* box = field(host, id)->comboBox();
        const int i = box->findData(code);
        ASSERT_GE(i, 0) << code.toStdString();
        box->setCurrentIndex(i);
        emit box->activated(i);
    }
    // The texts of one column of a list view.
    static QStringList column(QTreeWidget* list, int c)
    {
        QStringList out;
        for (int r = 0; r < list->topLevelItemCount(); ++r)
            out << list->topLevelItem(r)->text(c);
        return out;
    }

private:
    int m_christianYear = 0;
};

// A find list of a configuration key over a table, with the columns given.
inline void ZQTestFindList(CQDataSource& ds, const QString& key, const QString& table, const QStringList& columns)
{
    ds.Execute(QStringLiteral("INSERT INTO ZQSysTRFormat (TransKey, MainTable, JoinTable, SortBy, TransTitle) VALUES (?, ?, ?, ?, ?)"),
               {key, table, table, table + QStringLiteral(".") + columns.value(0), key});
    for (int i = 0; i < columns.size(); ++i)
        ds.Execute(QStringLiteral("INSERT INTO ZQSysTRFind (TransKey, FieldName, ColText, ColWidth, LineNumber) VALUES (?, ?, ?, 100, ?)"),
                   {key, table + QStringLiteral(".") + columns[i], columns[i], i});
}
// Answers the next single-row look-up list by choosing the row whose first
// column holds the text.
inline void ZQTestPickRow(ZQScriptedUi& ui, const QString& first)
{
    ui.AnswerModal([first](QDialog* d) {
        auto* list = qobject_cast<CExQListDlg*>(d);
        EXPECT_NE(list, nullptr);
        if (!list)
            return int(IDCANCEL);
        for (int r = 0; r < list->Table()->rowCount(); ++r)
            if (list->Table()->item(r, 0)->text() == first)
                list->Table()->setCurrentCell(r, 0);
        list->OkButton()->click();
        return d->result() == QDialog::Accepted ? int(IDOK) : int(IDCANCEL);
    });
}
