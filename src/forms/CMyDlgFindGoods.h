#pragma once
// Picking many items at once: the user narrows the item master by its
// classification fields, ticks items and confirms. LoadFindConfig (items with
// a supplier record of the supplier typed in the dialog) runs the dialog
// itself and returns true when the user confirmed items; the caller's rowset
// is then open on the chosen ZQItem rows.

#include "CBaseDialog.h"

#include <QList>
#include <QStringList>
#include <QVariantList>

#include "zq_forms_export.h"

class CBMergeEdit;
class CQRowset;
class QLineEdit;
class QCheckBox;
class QTreeWidget;

// Appends " AND ZQItem.<column> = ?" with the value bound, when the value is not empty.
ZQ_FORMS_EXPORT void AppendItemFieldFilter(QString& where, QVariantList& params, const QString& column, const QString& value);
// Appends a condition that ZQItem.<column> holds the value, in any letter case,
// when the value is not empty; quotes, % and _ in it match literally. ilike is
// the engine's case-insensitive LIKE (ZQDialect::ILike).
ZQ_FORMS_EXPORT void AppendItemFieldContains(QString& where, QVariantList& params, const QString& column, const QString& value,
                             const QString& ilike);

class ZQ_FORMS_EXPORT CMyDlgFindGoods : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 32629 };
    explicit CMyDlgFindGoods(QWidget* parent = nullptr);

    bool LoadFindConfig(CQRowset& rs, const QString& key);

    int KeyTyped = 0;
    QList<unsigned> ColumnWidths;
    QList<int> ColumnAligns; // 0 left, 1 right, 2 centre
    QStringList ColumnCaptions;
    QStringList ColumnFields;
    // The column of ColumnFields (its position, -1 none) that shows each item's
    // name as the clerk sees it (ZQMasterName) rather than one stored column.
    int NameColumn = -1;
    CQRowset* ResultRowset = nullptr;
    QString BaseQuery;
    QString SupplierCode;
    int AutoRefresh = 1;

    CBMergeEdit* SupplierField = nullptr;
    CBMergeEdit* GroupField = nullptr;
    CBMergeEdit* TypeField = nullptr;
    CBMergeEdit* FormatField = nullptr;
    CBMergeEdit* CategoryField = nullptr;
    CBMergeEdit* BrandField = nullptr;

    bool OnInitDialog() override;
    void OnOK() override;
    void FillItemList();
    void OnSelectAllItems();
    void OnDeselectAllItems();
    void OnAutoClicked();
    void OnFilterChanged();
    void BrowseSupplier();

    QTreeWidget* List() const { return m_list; }

protected:
    CMyDlgFindGoods(int dialogId, QWidget* parent);
    // The first condition of the where text.
    virtual QString WhereStart(QVariantList& params);
    // The statement of the list from the where text.
    virtual QString ComposeStatement(const QString& where) const;
    virtual void OnFilterKillFocus(int id, bool changed);
    void InsertItemColumns();
    bool RunPicker();
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Build();
    QTreeWidget* m_list = nullptr;
    QCheckBox* m_auto = nullptr;
};
