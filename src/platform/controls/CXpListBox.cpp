/*
 * Keeps each entry's value and heading flag in the list item itself, under two private data roles,
 * so they move and vanish with the entry. Reading a row that does not exist gives an empty text, 0
 * or false.
 */
#include "CXpListBox.h"

#include "ZQXHelpers.h"

#include <QColor>

namespace {
constexpr int kDataRole = Qt::UserRole + 1;
constexpr int kHeadingRole = Qt::UserRole + 2;
} // namespace

CXpListBox::CXpListBox(QWidget* parent) : QListWidget(parent) { setSelectionMode(QAbstractItemView::SingleSelection); }

int CXpListBox::AddItem(const QString& text, quint32 itemData, unsigned colorRef, bool heading)
{
    return InsertItem(count(), text, itemData, colorRef, heading);
}

int CXpListBox::InsertItem(int index, const QString& text, quint32 itemData, unsigned colorRef, bool heading)
{
    // An index outside 0 to count() means append: with 3 entries, both -1 and 9 insert at 3, which
    // is also the index returned.
    if (index < 0 || index > count())
        index = count();
    auto* item = new QListWidgetItem(text);
    item->setData(kDataRole, itemData);
    item->setData(kHeadingRole, heading);
    item->setBackground(XColorFromRef(colorRef));
    if (heading) {
        QFont f = item->font();
        f.setBold(true);
        item->setFont(f);
        // Only the selectable flag is taken away, so a heading stays enabled and is not drawn
        // greyed.
        item->setFlags(item->flags() & ~Qt::ItemIsSelectable);
    }
    insertItem(index, item);
    return index;
}

// takeItem hands ownership to the caller, hence the delete; for a row that does not exist it gives
// null, and deleting null does nothing.
void CXpListBox::DeleteString(int index) { delete takeItem(index); }

QString CXpListBox::GetText(int index) const
{
    const QListWidgetItem* i = item(index);
    return i ? i->text() : QString();
}

void CXpListBox::SetText(int index, const QString& text)
{
    if (QListWidgetItem* i = item(index))
        i->setText(text);
}

quint32 CXpListBox::GetItemData(int index) const
{
    const QListWidgetItem* i = item(index);
    return i ? i->data(kDataRole).toUInt() : 0;
}

bool CXpListBox::IsHeading(int index) const
{
    const QListWidgetItem* i = item(index);
    return i && i->data(kHeadingRole).toBool();
}
