/*
 * Stands in for a real entry form so that a test can watch and steer the base view's load, save,
 * delete, cancel, post and print hooks. The hooks note themselves in calls, and the test compares
 * that list with the order it expects. Save, delete and cancel run their statements first and pass
 * through finish() last, so a chosen failure comes with work already done that has to be undone.
 * Callbacks such as beforeSave and onPosting let a test act at one moment of the sequence. The two
 * tables of the DDL strings must exist before a record is loaded or saved.
 */
#pragma once
// A small entry form over a test table, driven as a user would: it has a number,
// a date, an amount and a remark field, writes a header and one line, and records
// every operation the framework calls, in order.

#include "CMyBaseDBFormView.h"
#include "ZQFrameworkHelpers.h"
#include "ZQTestRights.h"

#include <QLineEdit>
#include <functional>

// The constructor and OnClearData each walk this full list, and OnLoadData and OnSaveData name the
// ids singly, so a new field has to be added in all four places.
enum { IDC_DOCNO = 1001, IDC_DOCDATE = 1002, IDC_AMOUNT = 1003, IDC_REMARK = 1004 };

// There is no key or unique constraint, so the table itself does not refuse a second row with the
// same DocNo.
inline const char* kTestDocDdl =
    "CREATE TABLE TestDoc (DocNo TEXT, DocDate TEXT, Amount DOUBLE PRECISION, Remark TEXT,"
    " IsCancel INTEGER DEFAULT 0, IsPostGL INTEGER DEFAULT 0, RecurName TEXT)";
inline const char* kTestDocSubDdl = "CREATE TABLE TestDocSub (DocNo TEXT, LineNumber INTEGER, Amount DOUBLE PRECISION)";

class FrameworkTestForm : public CMyBaseDBFormView {
    Q_OBJECT
public:
    // How OnSaveData / OnDeleteData / OnCancelDocument end after writing.
    enum class End { Succeed, ReturnFalse, FailedStatement, FailSaveMessage };

    // The same number is written out for the base constructor and for AddUserLogBook, so the three
    // have to change together.
    enum { kCommand = 9001 };
    FrameworkTestForm() : CMyBaseDBFormView(9001)
    {
        SetUserAuthorization(kCommand);
        SetMainTable(QStringLiteral("TestDoc"));
        SetKeyField(QStringLiteral("DocNo"));
        SetLineTable(QStringLiteral("TestDocSub"));
        for (int id : {IDC_DOCNO, IDC_DOCDATE, IDC_AMOUNT, IDC_REMARK})
            RegisterControl(id, new QLineEdit(this));
    }

    void Set(int id, const QString& text) { SetDlgItemText(id, text); }
    QString Get(int id) const { return GetDlgItemText(id); }

    // Members are initialised before the constructor body runs, so this object already exists when
    // SetUserAuthorization(kCommand) is called there.
    ZQTestFormRights rights{kCommand};
    QStringList calls;
    End saveEnd = End::Succeed, deleteEnd = End::Succeed, cancelEnd = End::Succeed;
    int confirmSave = 1, confirmDelete = 1;
    // Runs at the start of OnSaveData with the attempt number (1, 2, ...).
    std::function<void(int)> beforeSave;
    // Runs inside Posting_GL (after the commit).
    std::function<void()> onPosting;
    std::function<void(int)> onRetry;
    // Never reset here, so beforeSave gets 2 for a second separate save just as it does for a
    // second try of the first.
    int saveCount = 0;
    QString loadedKey;

    void OnClearData() override
    {
        calls << QStringLiteral("OnClearData");
        for (int id : {IDC_DOCNO, IDC_DOCDATE, IDC_AMOUNT, IDC_REMARK})
            SetDlgItemText(id, QString());
    }
    void OnClearPrimary() override { calls << QStringLiteral("OnClearPrimary"); }
    void OnBeginNewRecord() override { calls << QStringLiteral("OnBeginNewRecord"); }
    void OnLoadData(CQRowset& rs) override
    {
        loadedKey = rs.GetFieldValue("DocNo");
        // A recalled record is told apart in the list by its suffix, as in "OnLoadData(D1)
        // recall".
        calls << QStringLiteral("OnLoadData(%1)").arg(loadedKey) + (IsRecallMode() ? QStringLiteral(" recall") : QString());
        Set(IDC_DOCNO, loadedKey);
        Set(IDC_DOCDATE, rs.GetFieldValue("DocDate"));
        Set(IDC_AMOUNT, rs.GetFieldValue("Amount"));
        Set(IDC_REMARK, rs.GetFieldValue("Remark"));
    }
    int ConfirmSaveData() override
    {
        calls << QStringLiteral("ConfirmSaveData");
        return confirmSave;
    }
    int ConfirmDeleteData() override
    {
        calls << QStringLiteral("ConfirmDeleteData");
        return confirmDelete;
    }
    void OnSaveRetry(int attempt) override
    {
        calls << QStringLiteral("OnSaveRetry(%1)").arg(attempt);
        if (onRetry)
            onRetry(attempt);
    }
    bool OnSaveData() override
    {
        ++saveCount;
        calls << QStringLiteral("OnSaveData");
        if (beforeSave)
            beforeSave(saveCount);
        const QString docNo = Get(IDC_DOCNO);
        // Only the lines are deleted; the header row stays, because UpdateDB below needs a row to
        // change.
        if (!IsNewRecord()) {
            // The earlier document is taken back first, in the same unit of work.
            DataSource().Execute(QStringLiteral("DELETE FROM TestDocSub WHERE DocNo = ?"), {CurrentKey()});
        }
        ClearFieldDataTemp();
        AddFieldForSave(QStringLiteral("DocNo"), docNo);
        AddFieldForSave(QStringLiteral("DocDate"), Get(IDC_DOCDATE), ZQFIELD_DATE);
        AddFieldForSave(QStringLiteral("Amount"), Get(IDC_AMOUNT), ZQFIELD_NUMBERTEXT);
        AddFieldForSave(QStringLiteral("Remark"), Get(IDC_REMARK));
        // The row is found by CurrentKey() while docNo from the edit field is written into it, so
        // the number may change in an edit. An update that matches no row counts as a failed save.
        const bool header = IsNewRecord() ? InsertDB(QStringLiteral("TestDoc")) != 0
                                          : UpdateDB(QStringLiteral("TestDoc"), QStringLiteral("DocNo = ?"), {CurrentKey()}) >= 1;
        if (!header)
            return false;
        // Header and line are built from the same field list, so the header's fields must be gone
        // before the line's are added.
        ClearFieldDataTemp();
        AddFieldForSave(QStringLiteral("DocNo"), docNo);
        AddFieldForSave(QStringLiteral("LineNumber"), 0);
        AddFieldForSave(QStringLiteral("Amount"), Get(IDC_AMOUNT), ZQFIELD_NUMBERTEXT);
        if (!InsertDB(QStringLiteral("TestDocSub")))
            return false;
        AddUserLogBook(QStringLiteral("SAVE_TEST"), 0, IsNewRecord() ? LOGBOOK_NEW : LOGBOOK_EDIT, 9001,
                       Get(IDC_DOCDATE), docNo, 1);
        return finish(saveEnd);
    }
    bool OnDeleteData() override
    {
        calls << QStringLiteral("OnDeleteData");
        DataSource().Execute(QStringLiteral("DELETE FROM TestDocSub WHERE DocNo = ?"), {CurrentKey()});
        DataSource().Execute(QStringLiteral("DELETE FROM TestDoc WHERE DocNo = ?"), {CurrentKey()});
        // The direct call also puts "OnClearData" into calls right after "OnDeleteData", even when
        // deleteEnd then makes the delete fail.
        OnClearData();
        return finish(deleteEnd);
    }
    // Works on the number passed in, not on CurrentKey(), and removes the lines only; the header
    // row is left in place.
    bool OnCancelDocument(const QString& docNo) override
    {
        calls << QStringLiteral("OnCancelDocument(%1)").arg(docNo);
        DataSource().Execute(QStringLiteral("DELETE FROM TestDocSub WHERE DocNo = ?"), {docNo});
        return finish(cancelEnd);
    }
    int Posting_GL() override
    {
        calls << QStringLiteral("Posting_GL");
        if (onPosting)
            onPosting();
        return 1;
    }
    void UpdatePrintLog(const QString& from, const QString& to) override
    {
        calls << QStringLiteral("UpdatePrintLog(%1,%2)").arg(from, to);
    }
    int GetPrepareFormData(QString& keyField, QString& keyValue) override
    {
        calls << QStringLiteral("GetPrepareFormData");
        return CMyBaseDBFormView::GetPrepareFormData(keyField, keyValue);
    }
    void OnPrintForm() override
    {
        calls << QStringLiteral("OnPrintForm");
        CMyBaseDBFormView::OnPrintForm();
    }
    // The argument carries the name in and the value out, so the name is recorded before it is
    // overwritten. The answer is the document number whatever was asked for.
    int GetFormData(QString& variable, int) override
    {
        calls << QStringLiteral("GetFormData(%1)").arg(variable);
        variable = Get(IDC_DOCNO);
        return 1;
    }

private:
    // Only ReturnFalse reports failure through the return value. The other two failing ends return
    // true, so a test can see whether the framework notices a failed statement or a FailSave() by
    // itself.
    bool finish(End end)
    {
        switch (end) {
        case End::ReturnFalse:
            return false;
        case End::FailedStatement:
            DataSource().Execute(QStringLiteral("INSERT INTO NoSuchTable (X) VALUES (1)"));
            return true; // the form does not notice; the unit does
        case End::FailSaveMessage:
            FailSave(QStringLiteral("The line total does not match"));
            return true;
        case End::Succeed:
            break;
        }
        return true;
    }
};
