/*
 * Shows a list of configuration keys and hands the clicked key to three pages, which load, clear
 * and save their own settings for it. Rows come from an override of FillConfigList through
 * AddConfigRow and AddGroupRow, and take their colour from m_itemColor. A click stores the key in
 * m_key, on which loading, saving and the enabled state of the Save command all depend. Group rows
 * have an empty key, so clicking one clears the pages instead of loading them.
 */
#include "CMyFrmTransConfig2.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "CMyDlgTransDocGroup.h"
#include "CMyDlgTransFind.h"
#include "CMyDlgTransForm.h"
#include "CZQSMainFrame.h"
#include "ZQConfigTemplateLoad.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQUnitOfWorkRunner.h"

ZQ_REGISTER_VIEW(CMyFrmTransConfig2);

namespace {
// The lowest byte is red and the third is blue, the reverse of the usual RRGGBB notation: 0xC0FFFF
// gives red 255, green 255 and blue 192, a light yellow.
QColor fromColorRef(unsigned c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }
} // namespace

CMyFrmTransConfig2::CMyFrmTransConfig2(QWidget* parent) : CMyBaseFormView(31778, parent)
{
    SetUserAuthorization(33469);
    setWindowTitle(ZQRes(QStringLiteral("TRANSCFG2_TITLE")));
    m_find = new CMyDlgTransFind(this);
    m_form = new CMyDlgTransForm(this);
    m_doc = new CMyDlgTransDocGroup(this);

    auto* top = new QHBoxLayout(this);
    m_list = RegisterControlT(1004, new QTableWidget(0, 2, this));
    m_list->setHorizontalHeaderLabels({ZQRes(QStringLiteral("TRCFG_COL_KEY")), ZQRes(QStringLiteral("TRCFG_COL_NAME"))});
    m_list->setColumnWidth(0, 200);
    m_list->setColumnWidth(1, 200);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setShowGrid(true);
    m_list->verticalHeader()->hide();
    m_list->setFixedWidth(420);
    connect(m_list, &QTableWidget::cellClicked, this, [this](int row, int) { OnClickRow(row); });
    top->addWidget(m_list);

    auto* right = new QVBoxLayout;
    m_tabs = RegisterControlT(1002, new QTabWidget(this));
    // Drops any window flags a page brings along, so that it is shown inside the tab and not as a
    // window of its own.
    for (QWidget* page : {static_cast<QWidget*>(m_find), static_cast<QWidget*>(m_form), static_cast<QWidget*>(m_doc)})
        page->setWindowFlags(Qt::Widget);
    m_tabs->addTab(m_find, ZQRes(QStringLiteral("TRANSCFG_TAB_FIND")));
    m_tabs->addTab(m_form, ZQRes(QStringLiteral("TRANSCFG_TAB_FORM")));
    m_tabs->addTab(m_doc, ZQRes(QStringLiteral("TRANSCFG_TAB_DOCUMENT")));
    right->addWidget(m_tabs, 1);
    auto* buttons = new QHBoxLayout;
    auto* tmpl = RegisterControlT(1010, new QPushButton(ZQRes(QStringLiteral("TRANSCFG_TEMPLATE")), this));
    auto* clear = RegisterControlT(1006, new QPushButton(ZQRes(QStringLiteral("CLEAR")), this));
    auto* save = RegisterControlT(1007, new QPushButton(ZQRes(QStringLiteral("SAVE_F11_BUTTON")), this));
    auto* close = RegisterControlT(1009, new QPushButton(ZQRes(QStringLiteral("CLOSE")), this));
    for (QPushButton* b : {tmpl, clear, save, close}) {
        b->setFixedSize(100, 30);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    right->addLayout(buttons);
    top->addLayout(right, 1);
    connect(tmpl, &QPushButton::clicked, this, [this] { ZQLoadTemplatesFromView(this, m_list, DataSource()); });
    connect(clear, &QPushButton::clicked, this, [this] { OnClear(); });
    connect(save, &QPushButton::clicked, this, [this] { OnSave(); });
    connect(close, &QPushButton::clicked, this, [this] { ExecuteRecordCommand(ZQRecCmd::Close); });
    // The record bar's save and Ctrl+S, for a key chosen by a clerk who may
    // change and add configurations; the button and F11 tell him why not.
    BindRecordCommand(ZQRecCmd::Save, [this] { OnSave(); }, [this] {
        return !m_key.isEmpty() && HasRight(QStringLiteral("IsEdit")) && HasRight(QStringLiteral("IsInsert"));
    });
    // Only the pages are watched, not the whole view, so that work in the key list does not mark
    // the configuration as edited.
    for (QWidget* page : {static_cast<QWidget*>(m_find), static_cast<QWidget*>(m_form), static_cast<QWidget*>(m_doc)})
        WatchUserEdits(page);
    auto* f11 = new QShortcut(QKeySequence(Qt::Key_F11), this);
    // The shortcut fires only while the focus is in this view or one of its children, so F11 in
    // another open view does not start a save here.
    f11->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f11, &QShortcut::activated, this, [this] { OnSave(); });
}

// List and colours are emptied together because AddConfigRow adds to both. Running this again
// therefore rebuilds the list without doubling its rows.
void CMyFrmTransConfig2::OnInitialUpdate()
{
    m_list->setRowCount(0);
    m_colors.clear();
    FillConfigList();
}

// The index may run from 0 to the row count, where the row count itself appends. Any other index
// returns false and leaves the list as it was.
bool CMyFrmTransConfig2::AddConfigRow(int index, const QString& caption, const QString& key)
{
    if (index < 0 || index > m_list->rowCount())
        return false;
    m_list->insertRow(index);
    // Rows with a key are indented by two spaces under their group heading: caption "Sales" with a
    // key is shown as "  Sales", without one as "Sales". The key column stays unindented, since
    // OnClickRow reads the key back from it.
    const QString text = key.isEmpty() ? caption : QStringLiteral("  ") + caption;
    auto* c0 = new QTableWidgetItem(text);
    auto* c1 = new QTableWidgetItem(key);
    for (QTableWidgetItem* it : {c0, c1}) {
        it->setBackground(fromColorRef(m_itemColor));
        it->setForeground(Qt::black);
    }
    m_list->setItem(index, 0, c0);
    m_list->setItem(index, 1, c1);
    m_colors.append(m_itemColor);
    return true;
}

// AddConfigRow has no colour argument, so the colour is passed through m_itemColor. It is left at
// itemColor on purpose of the rows that follow: later AddConfigRow calls use it until the next
// group row.
void CMyFrmTransConfig2::AddGroupRow(int index, const QString& caption, unsigned groupColor, unsigned itemColor)
{
    m_itemColor = groupColor;
    AddConfigRow(index, caption, QString());
    m_itemColor = itemColor;
}

void CMyFrmTransConfig2::OnClickRow(int row)
{
    if (row < 0 || row >= m_list->rowCount())
        return;
    m_list->selectRow(row);
    QTableWidgetItem* it = m_list->item(row, 1);
    m_key = it ? it->text() : QString();
    // Must come after m_key is set, because the condition bound to the Save command reads it. A
    // group row's empty key thus disables Save.
    RecordStateChanged();
    if (m_key.isEmpty()) {
        OnClear();
        return;
    }
    // The pages get their data source before LoadConfig, which reads through it. The edited mark
    // is dropped after the last load, so that filling the pages does not count as a change by the
    // user.
    m_find->SetDataSource(&DataSource());
    m_form->SetDataSource(&DataSource());
    m_doc->SetDataSource(&DataSource());
    m_find->LoadConfig(m_key);
    m_form->LoadConfig(m_key);
    m_doc->LoadConfig(m_key);
    SetEdited(false);
}

// Empties the pages but leaves m_key and the selected row alone. It serves the Clear button, a
// click on a group row and the end of a successful save.
void CMyFrmTransConfig2::OnClear()
{
    m_find->ClearConfig();
    m_form->ClearConfig();
    m_doc->ClearConfig();
    SetEdited(false);
}

// The button and F11 come here directly, without the condition bound to the Save command, so
// rights and key are checked again. All refusals happen before the unit of work starts, and the
// pages then keep what was typed.
bool CMyFrmTransConfig2::OnSave()
{
    if (!HasRight(QStringLiteral("IsEdit"))) {
        AfxMessageBox(ZQRes(QStringLiteral("TRCFG_NO_EDIT_RIGHT")));
        return false;
    }
    if (!HasRight(QStringLiteral("IsInsert"))) {
        AfxMessageBox(ZQRes(QStringLiteral("TRCFG_NO_INSERT_RIGHT")));
        return false;
    }
    if (m_key.isEmpty() || !m_find->IsConfigValid()) {
        AfxMessageBox(ZQRes(QStringLiteral("TRCFG_CANT_SAVE")));
        return false;
    }
    m_find->SetDataSource(&DataSource());
    m_form->SetDataSource(&DataSource());
    m_doc->SetDataSource(&DataSource());
    // the find settings run in every user's find list: refuse what the schema does not hold
    QString error;
    if (!m_find->CheckFragments(&error)) {
        AfxMessageBox(ZQRes(QStringLiteral("TRCFG_FIND_REFUSED")) + QStringLiteral("\n\n") + error);
        return false;
    }
    // A copy, so that all three pages are written under the same key whatever happens to m_key
    // during the run.
    const QString key = m_key;
    // The && chain stops at the first page that fails, and its false fails the unit of work as a
    // whole. The pages are cleared only after success.
    const bool ok = ZQRunUnitOfWorkOrTell(this, DataSource(), [&] {
        return m_find->SaveConfig(key) && m_form->SaveConfig(key) && m_doc->SaveConfig(key);
    });
    if (!ok)
        return false;
    AfxMessageBox(ZQRes(QStringLiteral("TRCFG_SAVE_COMPLETE")));
    OnClear();
    return true;
}
