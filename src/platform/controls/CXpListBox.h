#pragma once
// A list box whose entries carry a text, an item value, a background colour
// and a heading flag (headings are drawn bold and cannot be chosen).

#include <QListWidget>

#include "zq_controls_export.h"

class ZQ_CONTROLS_EXPORT CXpListBox : public QListWidget {
    Q_OBJECT
public:
    explicit CXpListBox(QWidget* parent = nullptr);

    // Adds an entry at the end; returns its index. Colours are Windows
    // colour values (0x00BBGGRR).
    int AddItem(const QString& text, quint32 itemData = 0, unsigned colorRef = 0xFFFFFF, bool heading = false);
    int InsertItem(int index, const QString& text, quint32 itemData = 0, unsigned colorRef = 0xFFFFFF,
                   bool heading = false);
    void DeleteString(int index);
    void ResetContent() { clear(); }
    int GetCount() const { return count(); }
    int GetCurSel() const { return currentRow(); }
    void SetCurSel(int index) { setCurrentRow(index); }
    QString GetText(int index) const;
    void SetText(int index, const QString& text);
    quint32 GetItemData(int index) const;
    bool IsHeading(int index) const;
};
