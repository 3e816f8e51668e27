#pragma once
// "Software Configurations": the list of configuration keys on the left and
// the Find, Form and Document pages of the chosen key on the right. A save
// writes all three pages in one unit of work.

#include <QList>

#include "CBaseFormView.h"
#include "zq_settings_export.h"

class QTableWidget;
class QTabWidget;
class CMyDlgTransFind;
class CMyDlgTransForm;
class CMyDlgTransDocGroup;

class ZQ_SETTINGS_EXPORT CMyFrmTransConfig2 : public CMyBaseFormView {
    Q_OBJECT
public:
    explicit CMyFrmTransConfig2(QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    // Adds the key list's rows; this view has none of its own.
    virtual void FillConfigList() {}

    bool AddConfigRow(int index, const QString& caption, const QString& key);
    void AddGroupRow(int index, const QString& caption, unsigned groupColor, unsigned itemColor);

    // A click on row `row` of the key list.
    void OnClickRow(int row);
    // "F11=Save": true when the three pages were written.
    bool OnSave();
    void OnClear();

    QString CurrentKey() const { return m_key; }
    QTableWidget* List() const { return m_list; }
    CMyDlgTransFind* FindPage() const { return m_find; }
    CMyDlgTransForm* FormPage() const { return m_form; }
    CMyDlgTransDocGroup* DocPage() const { return m_doc; }

protected:
    bool HasUnsavedChanges() const override { return IsEdited() && !m_key.isEmpty(); }
    bool SaveUnsavedChanges() override { return OnSave(); }

private:
    QTableWidget* m_list = nullptr;
    QTabWidget* m_tabs = nullptr;
    CMyDlgTransFind* m_find = nullptr;
    CMyDlgTransForm* m_form = nullptr;
    CMyDlgTransDocGroup* m_doc = nullptr;
    QList<unsigned> m_colors;
    unsigned m_itemColor = 0xFFFFFF;
    QString m_key;
};
