#pragma once
// A read-only list of the rows of one query chosen by the caller: typically the
// later documents that used the document on the form. The caller sets the
// query, caption suffix, header text and columns, then runs DoModal.
// Each opening keeps the query it ran in "sql.txt" under the temp folder.

#include "CBaseDialog.h"

#include <QList>

#include "zq_forms_export.h"

class QLabel;
class QTreeWidget;

class ZQ_FORMS_EXPORT _MDF_COLUMN {
public:
    _MDF_COLUMN() = default;
    _MDF_COLUMN(const QString& caption, const QString& sourceField, int width, int format)
        : Caption(caption), SourceField(sourceField), Width(width), Format(format) {}
    ~_MDF_COLUMN() = default;

    QString Caption;
    QString SourceField;
    int Width = 0;
    int Format = 0; // 0 left, 1 right
};

class ZQ_FORMS_EXPORT CMyDlgDocMovement : public CBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 32145 };
    explicit CMyDlgDocMovement(QWidget* parent = nullptr);
    ~CMyDlgDocMovement() override;

    void SetCaptionSuffix(const QString& text) { CaptionSuffix = text; }
    void SetQuery(const QString& text) { MovementQuery = text; }
    void SetHeaderText(const QString& text) { HeaderText = text; }
    void AddColumn(const QString& caption, const QString& field, int width, int format);

    bool OnInitDialog() override;

    // The file that keeps the last query shown.
    static QString TraceFilePath();

    QString HeaderText;
    QString MovementQuery;
    QString CaptionSuffix;
    QList<_MDF_COLUMN*> Columns;

    QTreeWidget* List() const { return m_list; }

private:
    QTreeWidget* m_list = nullptr;
};
