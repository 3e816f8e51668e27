#include "CBComboPopup.h"

#include "ZQComboQuery.h"
#include "ZQTexts.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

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
    int width = 0;
    for (const ZQComboColumn& c : cols) {
        captions << ZQTexts::Instance().Caption(c.caption); // "Menu", "Code / Name": their texts where the tables have them
        width += c.width;
    }
    if (captions.isEmpty())
        captions << QString();
    m_list->setColumnCount(int(captions.size()));
    m_list->setHeaderLabels(captions);
    for (int i = 0; i < int(cols.size()); ++i)
        m_list->setColumnWidth(i, cols[size_t(i)].width);
    m_list->clear();
    m_entries = entries;
    for (const QString& e : entries)
        m_list->addTopLevelItem(new QTreeWidgetItem(e.split(QLatin1Char('\t'))));
    if (!entries.isEmpty())
        m_list->setCurrentItem(m_list->topLevelItem(0));
    if (width > 0)
        resize(std::max(width + 30, 150), height());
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
