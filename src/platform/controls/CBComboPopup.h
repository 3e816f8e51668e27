#pragma once
// Pop-up pick lists shown at a point: one or more columns ("caption,field,width"
// joined by "^"; entries with their columns separated by tabs). Run them with
// the UI gateway's DoModal; a click on an entry, or Enter, chooses.

#include <QDialog>
#include <QPoint>
#include <QStringList>

#include "zq_controls_export.h"

class QTreeWidget;

class ZQ_CONTROLS_EXPORT CBComboPopup : public QDialog {
    Q_OBJECT
public:
    CBComboPopup(int x, int y, QWidget* parent = nullptr);
    CBComboPopup(const QPoint& at, QWidget* parent = nullptr);

    void SetOption(const QString& columnSpec, const QStringList& entries);
    int GetCount() const;
    // The chosen entry's position from 0; -1 when none was chosen.
    int GetSelIndex() const { return m_chosen; }
    // The chosen entry's text (its first column); empty when none.
    QString GetSelText() const;
    // Chooses an entry and closes with OK (what a user's Enter does).
    void Choose(int index);
    QTreeWidget* list() const { return m_list; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Build();
    QTreeWidget* m_list = nullptr;
    QStringList m_entries;
    int m_chosen = -1;
};

// The same list, read by its chosen text.
class ZQ_CONTROLS_EXPORT CBMasterSel : public CBComboPopup {
    Q_OBJECT
public:
    explicit CBMasterSel(QWidget* parent = nullptr);
    CBMasterSel(const QPoint& at, QWidget* parent = nullptr) : CBComboPopup(at, parent) {}
};
