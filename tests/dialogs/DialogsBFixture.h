#pragma once
// A company database that the item, lot, serial and tool dialogs read, with the
// running application pointed at it, and small ways to drive the dialogs'
// fields as the user does.

#include "CBMergeEdit.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQTestDb.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QApplication>
#include <QLineEdit>

class DialogsBDb : public ZQDbTest {
protected:
    void SetUp() override
    {
        ZQDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ZQApp().SetCompanyDataSource(&db());
        ZQSetCompanyDataSource(&db());
        ZQApp().QtyPoint = ZQApp().CostPoint = ZQApp().AmountPoint = ZQApp().PricePoint = 2;
        ZQApp().IsLotMode = 1;
    }
    void TearDown() override
    {
        ZQApp().SetCompanyDataSource(nullptr);
        ZQSetCompanyDataSource(nullptr);
        ZQDbTest::TearDown();
    }
    // Creates a small code table that another module owns, when it is not there yet.
    void codeTable(const QString& table, const QString& extra = QString())
    {
        if (!db().Dialect().TableExists(db(), table))
            ASSERT_GE(db().Execute(QStringLiteral("CREATE TABLE %1 (Code TEXT, Name TEXT%2)").arg(table, extra)), 0);
    }
    void exec(const QString& sql, const QVariantList& params = {})
    {
        ASSERT_GE(db().Execute(sql, params), 0) << sql.toStdString() << " " << db().GetLastError().toStdString();
    }
};

// Types a text into a field as the user does: the field counts as changed.
inline void typeInto(CBMergeEdit* field, const QString& text)
{
    field->lineEdit()->setText(text);
    emit field->lineEdit()->textEdited(text);
}

// Types into a field and moves on to the next control, as the user does with Tab.
inline void typeAndLeave(CBMergeEdit* field, const QString& text, QWidget* next)
{
    field->lineEdit()->setFocus();
    QApplication::processEvents();
    typeInto(field, text);
    next->setFocus();
    QApplication::processEvents();
}
