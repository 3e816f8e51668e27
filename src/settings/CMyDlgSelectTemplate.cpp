/*
 * Lets the user pick a sample database, tick configuration keys and choose which kinds of settings
 * to take. The caller fills m_Entries, and m_Path if it has one, before the dialog initialises;
 * OnInitDialog turns the entries into table rows. The three flags follow their check boxes as
 * these change, while m_Path and m_Keys are collected in OnOK. The key travels in the third table
 * column, so the rows themselves carry everything OnOK needs.
 */
#include "CMyDlgSelectTemplate.h"

#include "CZQSWinApp.h"
#include "ZQSampleData.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>

CMyDlgSelectTemplate::CMyDlgSelectTemplate(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(ZQRes(QStringLiteral("TPL_SELECT_SAMPLE")), this), 0, 0);
    grid->addWidget(RegisterControlT(IDC_PATH, new QLineEdit(this)), 0, 1, 1, 3);
    auto* browse = RegisterControlT(IDC_BROWSE, new QPushButton(QStringLiteral("..."), this));
    browse->setFixedWidth(32);
    grid->addWidget(browse, 0, 4);
    m_list = RegisterControlT(IDC_LIST, new QTableWidget(0, 3, this));
    m_list->setHorizontalHeaderLabels({QStringLiteral("S"), ZQRes(QStringLiteral("LIST_DAY")), ZQRes(QStringLiteral("TPL_CONFIG_NAME"))});
    m_list->setColumnWidth(0, 25);
    m_list->setColumnWidth(1, 180);
    m_list->setColumnWidth(2, 170);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // This stops text editing only; the ticks in the first column still work because their items
    // carry ItemIsUserCheckable.
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->verticalHeader()->hide();
    grid->addWidget(m_list, 1, 0, 1, 5);
    auto* find = RegisterControlT(IDC_FIND, new QCheckBox(ZQRes(QStringLiteral("TPL_FIND_FORMAT")), this));
    auto* form = RegisterControlT(IDC_FORM, new QCheckBox(ZQRes(QStringLiteral("TPL_FORM_EXAMPLES")), this));
    auto* doc = RegisterControlT(IDC_DOC, new QCheckBox(ZQRes(QStringLiteral("TPL_DOC_FORMAT")), this));
    auto* all = RegisterControlT(IDC_ALL, new QCheckBox(ZQRes(QStringLiteral("SELECT_ALL_ITEMS")), this));
    grid->addWidget(find, 2, 0);
    grid->addWidget(form, 2, 1);
    grid->addWidget(doc, 2, 2);
    grid->addWidget(all, 2, 3);
    auto* ok = RegisterControlT(IDC_OK, new QPushButton(ZQRes(QStringLiteral("OK")), this));
    auto* cancel = RegisterControlT(IDC_CANCEL, new QPushButton(ZQRes(QStringLiteral("CANCEL")), this));
    grid->addWidget(ok, 3, 3);
    grid->addWidget(cancel, 3, 4);
    // toggled fires for changes made by code as well as by the user, so the flags stay in step
    // with the boxes at any time and OnOK needn't read the controls.
    connect(find, &QCheckBox::toggled, this, [this](bool on) { m_Find = on; });
    connect(form, &QCheckBox::toggled, this, [this](bool on) { m_Form = on; });
    connect(doc, &QCheckBox::toggled, this, [this](bool on) { m_Doc = on; });
    // clicked fires for the user's action and not when code sets the box, so a change made by code
    // doesn't rewrite the ticks in the list.
    connect(all, &QCheckBox::clicked, this, [this](bool on) { OnSelectAll(on); });
    connect(browse, &QPushButton::clicked, this, [this] { OnBrowse(); });
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    auto* f11 = new QShortcut(QKeySequence(Qt::Key_F11), this);
    connect(f11, &QShortcut::activated, this, [this] { OnOK(); });
    resize(460, 480);
}

bool CMyDlgSelectTemplate::OnInitDialog()
{
    setWindowTitle(ZQRes(QStringLiteral("TPL_SELECT_TITLE")));
    // A path set by the caller wins; the example data in the data folder is just the fallback.
    if (m_Path.isEmpty())
        m_Path = ZQExampleDataPath(ZQApp().GetDataFolder());
    SetDlgItemText(IDC_PATH, m_Path);
    CheckDlgButton(IDC_FIND, m_Find);
    CheckDlgButton(IDC_FORM, m_Form);
    CheckDlgButton(IDC_DOC, m_Doc);
    // Starting from an empty table keeps a second initialisation from listing the entries twice.
    m_list->setRowCount(0);
    int n = 0;
    for (const QString& e : m_Entries) {
        // The first tab splits the entry: "Shop\tK1" gives caption "Shop" and key "K1". An entry
        // with no tab, or with nothing after it, has no key and is skipped.
        const int tab = e.indexOf(QLatin1Char('\t'));
        const QString caption = tab < 0 ? e : e.left(tab);
        const QString key = tab < 0 ? QString() : e.mid(tab + 1);
        if (key.isEmpty())
            continue;
        // Rows are appended one by one and n grows only for rows really added, so the visible
        // numbers run 1, 2, 3 without gaps even when entries were skipped.
        const int r = m_list->rowCount();
        m_list->insertRow(r);
        auto* check = new QTableWidgetItem;
        check->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        check->setCheckState(Qt::Unchecked);
        m_list->setItem(r, 0, check);
        m_list->setItem(r, 1, new QTableWidgetItem(QStringLiteral("%1) %2").arg(++n).arg(caption.trimmed())));
        m_list->setItem(r, 2, new QTableWidgetItem(key));
    }
    return true;
}

void CMyDlgSelectTemplate::SetRowChecked(int row, bool checked)
{
    // item() gives null for a row outside the table, so such a row is ignored.
    if (QTableWidgetItem* it = m_list->item(row, 0))
        it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// Ticking honours the highlighted rows, clearing doesn't. With five rows of which two are
// highlighted, ticking the box checks those two, and clearing it unchecks all five. With nothing
// highlighted, ticking checks every row.
void CMyDlgSelectTemplate::OnSelectAll(bool checked)
{
    QList<int> rows;
    for (const QModelIndex& i : m_list->selectionModel()->selectedRows())
        rows << i.row();
    if (!checked || rows.isEmpty()) {
        rows.clear();
        for (int r = 0; r < m_list->rowCount(); ++r)
            rows << r;
    }
    for (int r : rows)
        SetRowChecked(r, checked);
}

void CMyDlgSelectTemplate::OnBrowse()
{
    const QString path = XGetOpenFileName(this, ZQRes(QStringLiteral("TPL_SELECT_TITLE")), QStringLiteral("Sample database (*.db)"),
                                          QStringLiteral("db"));
    // An empty result means no file was chosen, so the path already in the field stays.
    if (!path.isEmpty())
        SetDlgItemText(IDC_PATH, path);
}

// Refuses to close without a path or without at least one kind of setting; the dialog then stays
// open with its ticks intact. No ticked row is accepted and leaves m_Keys empty, so the caller has
// to cope with an empty list.
void CMyDlgSelectTemplate::OnOK()
{
    m_Path = GetDlgItemText(IDC_PATH).trimmed();
    if (m_Path.isEmpty()) {
        AfxMessageBox(ZQRes(QStringLiteral("TPL_NO_SAMPLE")));
        return;
    }
    if (!m_Find && !m_Form && !m_Doc) {
        AfxMessageBox(ZQRes(QStringLiteral("TPL_NO_TYPE")));
        return;
    }
    // Emptied first so that keys from an earlier OK on the same object don't pile up.
    m_Keys.clear();
    for (int r = 0; r < m_list->rowCount(); ++r)
        if (m_list->item(r, 0)->checkState() == Qt::Checked)
            m_Keys << m_list->item(r, 2)->text();
    CMyBaseDialog::OnOK();
}
