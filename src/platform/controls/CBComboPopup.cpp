#include "CBComboPopup.h"

#include "ZQComboQuery.h"
#include "ZQTexts.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

CBComboPopup::CBComboPopup(int x, int y, QWidget* parent) : CBComboPopup(QPoint(x, y), parent) {}

CBComboPopup::CBComboPopup(const QPoint& at, QWidget* parent) : QDialog(parent)
{
    Build();
    move(at);
}

CBMasterSel::CBMasterSel(QWidget* parent) : CBComboPopup(QApplication::focusWidget()
                                                              ? QApplication::focusWidget()->mapToGlobal(QPoint(0, 0))
                                                              : QPoint(0, 0),
                                                          parent)
{
}

void CBComboPopup::Build()
{
    setWindowFlags(windowFlags() | Qt::Tool);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(1, 1, 1, 1);
    m_list = new QTreeWidget(this);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    lay->addWidget(m_list);
    // A pick list is chosen from as a menu is: a click on an entry takes it,
    // as Enter on the entry the keys moved to does.
    connect(m_list, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { Choose(m_list->indexOfTopLevelItem(item)); });
    connect(m_list, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { Choose(m_list->indexOfTopLevelItem(item)); });
    resize(300, 260);
}

void CBComboPopup::SetOption(const QString& columnSpec, const QStringList& entries)
{
    const std::vector<ZQComboColumn> cols = ZQParseComboSpec(columnSpec);
    QStringList captions;
    for (const ZQComboColumn& c : cols)
        captions << ZQTexts::Instance().Caption(c.caption); // "Menu", "Code / Name": their texts where the tables have them
    if (captions.isEmpty())
        captions << QString();
    m_list->setColumnCount(int(captions.size()));
    m_list->setHeaderLabels(captions);
    m_list->clear();
    m_entries = entries;
    for (const QString& e : entries)
        m_list->addTopLevelItem(new QTreeWidgetItem(e.split(QLatin1Char('\t'))));
    if (!entries.isEmpty())
        m_list->setCurrentItem(m_list->topLevelItem(0));
    // Each column is as wide as it is asked to be, or as its caption and
    // entries need, and the list as wide as its columns within the screen
    // (the last column takes what the list's width leaves): a long name
    // reads whole.
    int width = 0;
    for (int i = 0; i < int(cols.size()); ++i) {
        m_list->resizeColumnToContents(i);
        const int w = std::max(cols[size_t(i)].width, m_list->columnWidth(i));
        m_list->setColumnWidth(i, w);
        width += w;
    }
    if (width <= 0)
        return;
    resize(std::max(width + 30, 150), height());
    if (const QScreen* screen = this->screen())
        resize(std::min(this->width(), screen->availableGeometry().width() - 16), height());
}

void CBComboPopup::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Shown where it was asked to be, moved back inside the screen where a
    // wide list would run off its edge.
    if (const QScreen* screen = this->screen()) {
        const QRect room = screen->availableGeometry(), frame = frameGeometry();
        const int dx = std::min(0, room.right() - frame.right()) + std::max(0, room.left() - frame.left());
        const int dy = std::min(0, room.bottom() - frame.bottom()) + std::max(0, room.top() - frame.top());
        if (dx != 0 || dy != 0)
            move(pos() + QPoint(dx, dy));
    }
}

int CBComboPopup::GetCount() const { return int(m_entries.size()); }

QString CBComboPopup::GetSelText() const
{
    return m_chosen >= 0 && m_chosen < m_entries.size() ? m_entries.at(m_chosen).section(QLatin1Char('\t'), 0, 0)
                                                        : QString();
}

void CBComboPopup::Choose(int index)
{
    if (index < 0 || index >= m_entries.size())
        return;
    m_chosen = index;
    accept();
}
