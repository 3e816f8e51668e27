/*
 * Prints a batch of saved billing notes through one form file. The field texts become an SQL
 * condition with positional parameters, which selects the notes. Each note is added to m_form as a
 * document with its RowOrder as key, and m_form->Run then calls back with that key to open the
 * header, fill the line table and resolve the field texts. Those callbacks share the rowset behind
 * main(), so the document callback must have placed it on a note before the other two can answer
 * from it. After a run that is not a preview, the documents m_form reports as printed are flagged
 * in ZQPaybill.
 */
#include "CARFrmPrintBillAutoView.h"

#include "CBMergeEdit.h"
#include "CBStatusbarProgress.h"
#include "CExQList.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDialect.h"
#include "ZQFormFields.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemDialogHelpers.h"
#include "ZQMoney.h"
#include "ZQPickerList.h"
#include "ZQReceivablePrint.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QCheckBox>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>
#include <QTreeWidget>

ZQ_REGISTER_VIEW(CARFrmPrintBillAutoView);

namespace {

using PrintBillAutoViewV = CARFrmPrintBillAutoView;
using K = ZQFormFields::FieldKind;
// The last two numbers of an entry are its grid row and column. Rows 0 to 6 are taken here, so the
// constructor puts the buttons on row 7 and the list on row 8; a new row of fields moves both.
// OnCleanData walks this same table, so a field added here is cleared as well.
const std::vector<ZQFormFields::FieldPlace> kPrintBillAutoViewFields = {
    {PrintBillAutoViewV::IDC_FROM_DATE, K::Edit, "FROM_DATE", 0, 0},         {PrintBillAutoViewV::IDC_TO_DATE, K::Edit, "TO_DATE", 0, 2},
    {PrintBillAutoViewV::IDC_FROM_BILL, K::Edit, "BILL_NO_REPORT", 1, 0},    {PrintBillAutoViewV::IDC_TO_BILL, K::Edit, "BILL_NO_END_REPORT", 1, 2},
    {PrintBillAutoViewV::IDC_FROM_CUST, K::Edit, "FROM_CUST", 2, 0},         {PrintBillAutoViewV::IDC_TO_CUST, K::Edit, "TO_CUST", 2, 2},
    {PrintBillAutoViewV::IDC_FROM_SALE, K::Edit, "FROM_SALE", 3, 0},         {PrintBillAutoViewV::IDC_TO_SALE, K::Edit, "TOSALE", 3, 2},
    {PrintBillAutoViewV::IDC_FROM_AREA, K::Edit, "FROM_SALEAREACODE", 4, 0}, {PrintBillAutoViewV::IDC_TO_AREA, K::Edit, "TO_SALEAREACODE", 4, 2},
    {PrintBillAutoViewV::IDC_FROM_CREDIT, K::Edit, "FROM_SALECREDIT", 5, 0}, {PrintBillAutoViewV::IDC_TO_CREDIT, K::Edit, "TO_SALECREDIT", 5, 2},
    {PrintBillAutoViewV::IDC_FORM_FILE, K::Edit, "CHOOSE_FROM", 6, 0},
};

// Line n (from 1) of a text of several lines; empty past its last line.
QString lineOf(const QString& text, int n) { return text.split(QLatin1Char('\n')).value(n - 1).trimmed(); }

double fromText(const QString& text) { return QString(text).remove(QLatin1Char(',')).trimmed().toDouble(); }

} // namespace

CARFrmPrintBillAutoView::CARFrmPrintBillAutoView() : CMyEspeciallyFormView(IDD), m_form(std::make_unique<CZQObForm>())
{
    SetFormTitle(QStringLiteral("500052$พิมพ์ใบวางบิลอัตโนมัติ"));
    SetConfigKey(QStringLiteral("ArPayBillConfig"));
    SetHelpKey(QStringLiteral("ARPayBill_HELP"));
    SetLineTable(QStringLiteral("ZQPaybillSub"));
    SetKeyField(QStringLiteral("DocNo"));
    // It keeps no record of its own: the print command prints the notes of
    // the ranges, and nothing is made, found or removed here.
    for (ZQRecCmd c : {ZQRecCmd::New, ZQRecCmd::Save, ZQRecCmd::Delete, ZQRecCmd::Find, ZQRecCmd::Prev, ZQRecCmd::Next})
        BindRecordCommand(c, {});
    // Wrapped in a lambda so that OnPrintDocNo runs with its default target, the printer.
    BindRecordCommand(ZQRecCmd::Print, [this] { OnPrintDocNo(); });
    CBRunningEdit* none = nullptr;
    QGridLayout* lay = ZQFormFields::LayOut(this, *this, kPrintBillAutoViewFields, none, [this](CBMergeEdit* field, int code) {
        // Handles the lookup of the form file, note number and customer fields. The salesperson,
        // area and credit fields leave without SetNotifyHandled; OnInitialUpdate gives them combo
        // tables instead.
        if (code != FN_LOOKUP)
            return;
        const int id = field->GetDlgCtrlID();
        if (id == IDC_FORM_FILE) {
            field->SetNotifyHandled();
            OnChooseFormFile();
            return;
        }
        // The flag picks both the browse configuration and the column read from the chosen row,
        // and the two must agree: ArPayBillConfig goes with DocNo, ArTransConfig with Code.
        const bool bill = id == IDC_FROM_BILL || id == IDC_TO_BILL;
        if (!bill && id != IDC_FROM_CUST && id != IDC_TO_CUST)
            return;
        field->SetNotifyHandled();
        CExQList list(this);
        list.SetDataFolder(ZQApp().GetDataFolder());
        CQRowset rs(DataSource());
        // When the browse returns false the field keeps the text it had.
        if (!list.Browse2(rs, bill ? QStringLiteral("ArPayBillConfig") : QStringLiteral("ArTransConfig")))
            return;
        field->SetData(rs.GetFieldValue(bill ? QStringLiteral("DocNo") : QStringLiteral("Code")).trimmed());
        field->setFocus();
        field->lineEdit()->selectAll();
    });
    auto* buttons = new QHBoxLayout;
    lay->addLayout(buttons, 7, 0, 1, 4);
    auto* reprint = RegisterControlT(IDC_REPRINT, new QCheckBox(ZQRes("PRINT_DUPLICATE"), this));
    auto* all = RegisterControlT(IDC_SELECT_ALL, new QCheckBox(ZQRes("SELECT_ITEM_ALL"), this));
    buttons->addWidget(reprint);
    buttons->addWidget(all);
    buttons->addStretch();
    connect(ZQAddButton(this, this, buttons, IDC_SHOW, ZQRes("SHOWPARTICULAR")), &QPushButton::clicked, this,
            [this] { OnShowParticular(); });
    connect(ZQAddButton(this, this, buttons, IDC_PRINT, ZQRes("PRINT_DOCNO")), &QPushButton::clicked, this,
            [this] { OnPrintDocNo(); });
    connect(ZQAddButton(this, this, buttons, IDC_CLEAN, ZQRes("CLEAN_DATA")), &QPushButton::clicked, this,
            [this] { OnCleanData(); });
    // Tied to clicked and not to a state change: Qt does not emit clicked for setChecked, so
    // OnCleanData can reset the box without running OnSelectAll.
    connect(all, &QCheckBox::clicked, this, [this] { OnSelectAll(); });
    m_list = RegisterControlT(IDC_LIST, new QTreeWidget(this));
    lay->addWidget(m_list, 8, 0, 1, 4);
    lay->setRowStretch(8, 1);
    lay->setColumnStretch(1, 1);
    lay->setColumnStretch(3, 1);
}

CARFrmPrintBillAutoView::~CARFrmPrintBillAutoView() = default;

// The rowset is made on first use and then kept for the life of the view; users close and reopen
// it instead of replacing it.
CQRowset& CARFrmPrintBillAutoView::main()
{
    if (!m_main)
        m_main = std::make_unique<CQRowset>(DataSource());
    return *m_main;
}

void CARFrmPrintBillAutoView::OnInitialUpdate()
{
    CMyEspeciallyFormView::OnInitialUpdate();
    CQDataSource* ds = &DataSource();
    for (int id : {IDC_FROM_DATE, IDC_TO_DATE})
        GetDlgItemT<CBMergeEdit>(id)->InitialDate(0, 0);
    for (int id : {IDC_FROM_BILL, IDC_TO_BILL, IDC_FROM_CUST, IDC_TO_CUST, IDC_FORM_FILE})
        GetDlgItemT<CBMergeEdit>(id)->InitialLink(0, ds, QString(), QStringLiteral("Code"), QString());
    // The credit ranges offer the same ZQSale codes as the salesperson ranges. They differ in the
    // condition: SaleCode is matched on the note, CreditMenCode on the customer.
    for (int id : {IDC_FROM_SALE, IDC_TO_SALE, IDC_FROM_CREDIT, IDC_TO_CREDIT})
        GetDlgItemT<CBMergeEdit>(id)->InitialComboTable(0, ds, QStringLiteral("SELECT Code, Name FROM ZQSale ORDER BY Code"));
    for (int id : {IDC_FROM_AREA, IDC_TO_AREA})
        GetDlgItemT<CBMergeEdit>(id)->InitialComboTable(0, ds, QStringLiteral("SELECT Code, Name FROM ZQSaleArea ORDER BY Code"));
    // The count, the labels and the column enum of the header have to stay in step: seven columns,
    // ColSel 0 to ColRowOrder 6. The last has an empty label and no width because it is hidden
    // below.
    m_list->setColumnCount(7);
    m_list->setHeaderLabels({QStringLiteral("S"), ZQRes("BILL_DATE"), ZQRes("BILL_NO"), ZQRes("ARCODE"), ZQRes("ARNAME1"),
                             ZQRes("STATEMENT_AMOUNT"), QString()});
    const int widths[] = {35, 100, 80, 90, 240, 100};
    for (int i = 0; i < 6; ++i)
        m_list->header()->resizeSection(i, widths[i]);
    m_list->setColumnHidden(ColRowOrder, true);
    m_list->setRootIsDecorated(false);
    m_list->headerItem()->setTextAlignment(ColSel, Qt::AlignCenter);
    m_list->headerItem()->setTextAlignment(ColAmount, Qt::AlignRight);
}

QString CARFrmPrintBillAutoView::FieldCode(int id) const { return ZQFormFields::FieldCode(*this, id); }

// Lists notes without printing them. The list is emptied first, so a failed or empty query leaves
// no old rows whose ticks could steer a later print. The area and credit ranges are not applied
// here but in BuildPrintCondition, so a note listed and ticked can still drop out of the run.
int CARFrmPrintBillAutoView::OnShowParticular()
{
    m_list->clear();
    QString where;
    QVariantList params;
    const auto range = [&](const char* column, const QString& from, const QString& to) {
        ZQAddFromTo(where, params, QLatin1String(column), from, to);
    };
    range("DocDate", ZQFormFields::StoredDate(*this, IDC_FROM_DATE), ZQFormFields::StoredDate(*this, IDC_TO_DATE));
    range("DocNo", FieldCode(IDC_FROM_BILL), FieldCode(IDC_TO_BILL));
    range("ArCode", FieldCode(IDC_FROM_CUST), FieldCode(IDC_TO_CUST));
    range("SaleCode", FieldCode(IDC_FROM_SALE), FieldCode(IDC_TO_SALE));
    CQRowset rs(DataSource());
    // The fixed test on IsCompleteSave comes first so that the range parts, which start with " AND
    // ", can follow it directly, or be missing altogether when no range is filled.
    if (!rs.Open(QStringLiteral("SELECT RowOrder, DocDate, DocNo, ArCode, TotalAmount FROM ZQPaybill WHERE IsCompleteSave = 1%1"
                                " ORDER BY DocDate, DocNo, ArCode")
                     .arg(where),
                 params)
        || rs.IsEOF())
        return 0;
    const int count = int(rs.GetRecordCount());
    CBStatusbarProgress bar(QStringLiteral("Load Res"), 40, std::max(1, count), 0, 0);
    const int dg = ZQApp().AmountPoint;
    int n = 0;
    // Open already stands on the first row, so the body runs once before the first FetchRow. A
    // plain loop on FetchRow would skip the first note.
    for (bool row = true; row; row = rs.FetchRow()) {
        bar.SetText(QStringLiteral("%d%% Complete"));
        auto* it = new QTreeWidgetItem(m_list);
        ZQSetRowChecked(it, false);
        it->setText(ColDate, XDateToShow(rs.GetFieldValue(QStringLiteral("DocDate")).trimmed()));
        it->setText(ColDocNo, rs.GetFieldValue(QStringLiteral("DocNo")).trimmed());
        it->setText(ColArCode, rs.GetFieldValue(QStringLiteral("ArCode")).trimmed());
        // Reads the customer code back from the row, so ColArCode has to be set before this line.
        it->setText(ColArName, GetArName(it->text(ColArCode)));
        it->setText(ColAmount, MoneyType(rs.GetFieldValueDouble(QStringLiteral("TotalAmount")), dg));
        it->setTextAlignment(ColAmount, Qt::AlignRight);
        it->setText(ColRowOrder, rs.GetFieldValue(QStringLiteral("RowOrder")).trimmed());
        ++n;
        bar.StepIt();
    }
    return n;
}

void CARFrmPrintBillAutoView::OnSelectAll()
{
    const bool on = GetDlgItemT<QCheckBox>(IDC_SELECT_ALL)->isChecked();
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        ZQSetRowChecked(m_list->topLevelItem(i), on);
}

// Clears the form file along with the ranges, and empties the list, which also drops its ticks.
// The next print therefore needs a new range or tick, and a form chosen again.
void CARFrmPrintBillAutoView::OnCleanData()
{
    for (const auto& f : kPrintBillAutoViewFields)
        GetDlgItemT<CBMergeEdit>(f.id)->ClearData();
    GetDlgItemT<QCheckBox>(IDC_REPRINT)->setChecked(false);
    GetDlgItemT<QCheckBox>(IDC_SELECT_ALL)->setChecked(false);
    m_list->clear();
}

bool CARFrmPrintBillAutoView::OnChooseFormFile()
{
    const QString path = ZQUi().GetOpenFileName(this, QStringLiteral("Open File"), ZQApp().GetFomFolder(),
                                                QStringLiteral("Form File (*.wfm);;All Files (*.*)"));
    // A cancelled dialog leaves the form chosen earlier in place.
    if (path.isEmpty())
        return false;
    GetDlgItemT<CBMergeEdit>(IDC_FORM_FILE)->SetData(path);
    return true;
}

// A bare name is looked for in the form folder, while an absolute path, as the open-file dialog
// gives, is used as it stands. Empty text is returned empty; joined to the folder it would become
// the path of the folder itself.
QString CARFrmPrintBillAutoView::FormFilePath() const
{
    const QString name = GetDlgItemT<CBMergeEdit>(IDC_FORM_FILE)->GetData().trimmed();
    if (name.isEmpty() || QFileInfo(name).isAbsolute())
        return name;
    return QDir(ZQApp().GetFomFolder()).filePath(name);
}

// Each part appends its values to params as it appends its placeholders to the text. The
// placeholders are positional, so moving a part means moving its values with it.
QString CARFrmPrintBillAutoView::BuildPrintCondition(QVariantList& params) const
{
    QString where;
    const auto range = [&](const QString& column, const QString& from, const QString& to) {
        ZQAddFromTo(where, params, column, from, to);
    };
    range(QStringLiteral("DocNo"), FieldCode(IDC_FROM_BILL), FieldCode(IDC_TO_BILL));
    range(QStringLiteral("ArCode"), FieldCode(IDC_FROM_CUST), FieldCode(IDC_TO_CUST));
    range(QStringLiteral("SaleCode"), FieldCode(IDC_FROM_SALE), FieldCode(IDC_TO_SALE));
    // The customer's sale area and credit salesperson: the customers of the range.
    const auto ofCustomers = [&](const char* column, int fromId, int toId) {
        // The range is built apart from the main condition, so that an unfilled one adds no
        // subquery at all. A filled one lands behind "WHERE 1 = 1", which gives its leading " AND
        // " something to follow.
        QString inner;
        QVariantList values;
        ZQAddFromTo(inner, values, QLatin1String(column), FieldCode(fromId), FieldCode(toId));
        if (inner.isEmpty())
            return;
        where += QStringLiteral(" AND ArCode IN (SELECT DISTINCT Code FROM ZQAR WHERE 1 = 1%1)").arg(inner);
        // Added right after the subquery's text, which keeps the values in placeholder order ahead
        // of the date range that follows.
        params += values;
    };
    ofCustomers("SaleAreaCode", IDC_FROM_AREA, IDC_TO_AREA);
    ofCustomers("CreditMenCode", IDC_FROM_CREDIT, IDC_TO_CREDIT);
    range(QStringLiteral("DocDate"), ZQFormFields::StoredDate(*this, IDC_FROM_DATE), ZQFormFields::StoredDate(*this, IDC_TO_DATE));
    // Whichever range is filled first brings a leading " AND " of five characters. It is cut here
    // because the caller puts the result straight after WHERE.
    return where.startsWith(QLatin1String(" AND ")) ? where.mid(5) : where;
}

// A failed count gives 0, the same as a note without lines; OnPrintDocNo still gives such a note
// one page. Columns are numbered from 1 in GetFieldValueInt.
int CARFrmPrintBillAutoView::CountBillLines(const QString& docNo)
{
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT COUNT(DocNo) FROM ZQPaybillSub WHERE DocNo = ?"), {docNo}) || rs.IsEOF())
        return 0;
    return rs.GetFieldValueInt(1);
}

// Works in a fixed order: condition, form, query, page counts, run, printed flags. The form has to
// be loaded before pages are counted because its lines per page decide them, and the documents
// have to be added before Run.
int CARFrmPrintBillAutoView::OnPrintDocNo(ZQPrintTarget target)
{
    main().Close();
    QVariantList params;
    QString where = BuildPrintCondition(params);
    // Rows ticked in the list narrow the run to them.
    QStringList ticked;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        if (m_list->topLevelItem(i)->checkState(ColSel) == Qt::Checked)
            ticked << m_list->topLevelItem(i)->text(ColDocNo);
    // Without a range or a tick the query would take in the whole table, so the run stops here.
    // Past this point the condition is sure to get at least one part, which the " AND " of the
    // reprint test below relies on.
    if (where.isEmpty() && ticked.isEmpty()) {
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("PAYBILL_CHOOSE_CONDITION")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return 0;
    }
    // The form object is kept between runs, so what the last run left in it is dropped before
    // loading.
    m_form->DeleteContents();
    if (!m_form->LoadOrReport(FormFilePath()))
        return -1;
    // Ticks are added to the ranges, not put in their place: a note must meet both. Three ticks
    // give "DocNo IN (?,?,?)", and their values go behind those of the ranges, as the list stands
    // last in the text.
    if (!ticked.isEmpty()) {
        QStringList marks;
        for (const QString& no : ticked) {
            marks << QStringLiteral("?");
            params << no;
        }
        where += QStringLiteral("%1DocNo IN (%2)").arg(where.isEmpty() ? QString() : QStringLiteral(" AND "), marks.join(QLatin1Char(',')));
    }
    // COALESCE lets a note whose flag is still null count as not printed. A bare "IsPrintAuto <>
    // 1" is not true for null in SQL and would leave such notes out.
    if (!GetDlgItemT<QCheckBox>(IDC_REPRINT)->isChecked())
        where += QStringLiteral(" AND COALESCE(IsPrintAuto, 0) <> 1");
    CQRowset rs(DataSource());
    // A failed query and an empty result give the same message and return 0.
    if (!rs.Open(QStringLiteral("SELECT RowOrder, DocNo FROM ZQPaybill WHERE %1 ORDER BY DocNo").arg(where), params) || rs.IsEOF()) {
        ZQUi().MessageBox(this, ZQRes("PRINT_NOTHING"), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    m_totalPages = 0;
    // Run reports documents by index and key, while the flag is written by number; this map leads
    // from the one to the other.
    QMap<int, QString> notes; // by RowOrder
    {
        // The inner block ends the life of the progress bar before Run starts.
        CBStatusbarProgress bar(QStringLiteral("Load Res"), 40, std::max(1, int(rs.GetRecordCount())), 0, 0);
        // A form without a table prints each note on one page.
        const int perPage = std::max(1, m_form->GetItemPerPage());
        for (bool row = true; row; row = rs.FetchRow()) {
            bar.SetText(QStringLiteral("%d%% Complete"));
            const int key = rs.GetFieldValueInt(QStringLiteral("RowOrder"));
            const QString docNo = rs.GetFieldValue(QStringLiteral("DocNo")).trimmed();
            const int lines = CountBillLines(docNo);
            // Rounds up to whole pages: 25 lines at 10 a page give 2 + 1 = 3, 20 lines give 2. A
            // note without lines gives 0 and is raised to 1, so its header still prints.
            int pages = std::max(1, lines / perPage + (lines % perPage ? 1 : 0));
            m_form->AddDocProperty(pages, key, lines);
            m_totalPages += pages;
            notes.insert(key, docNo);
            bar.StepIt();
        }
    }
    // Emptied for each run so that ResolveFormVariable reads the company details anew.
    m_company.clear();
    CZQObForm::Callbacks cb;
    cb.document = [this](int key) { return ReOpenMainTable(key) != 0; };
    cb.table = [this](CZQTableItem* item, const QString& table) { return TableData(item, table) != 0; };
    cb.text = [this](const QString& variable, int page) { return ResolveFormVariable(variable, page); };
    const int printed = m_form->Run(target, this, cb);
    // Only the notes of which a page went out count as printed.
    if (target != ZQPrintTarget::Preview)
        for (int index : m_form->PrintedDocs()) {
            // value() gives an empty string for a key that is not in the map, and the test below
            // then skips the update.
            const QString docNo = notes.value(m_form->GetDocKey(index));
            if (!docNo.isEmpty())
                DataSource().Execute(QStringLiteral("UPDATE ZQPaybill SET IsPrintAuto = 1 WHERE DocNo = ?"), {docNo});
        }
    main().Close();
    return printed;
}

// Closes the previous note before opening the next, so a failed lookup cannot leave the old header
// to be printed. All columns are read because a form field may name any of them.
int CARFrmPrintBillAutoView::ReOpenMainTable(int rowOrder)
{
    main().Close();
    return main().Open(QStringLiteral("SELECT * FROM ZQPaybill WHERE RowOrder = ?"), QVariantList{rowOrder}) && !main().IsEOF() ? 1 : 0;
}

// Returns 1 even when it fills nothing, so an unknown table name or a missing header does not
// count as a failure in the callback.
int CARFrmPrintBillAutoView::TableData(CZQTableItem* item, const QString& tableName)
{
    if (item && tableName == QLatin1String("MAIN_DETAIL") && !main().IsEOF())
        ZQFillReceivableLines(item, DataSource(), QStringLiteral("ZQPaybillSub"), main().GetFieldValue(QStringLiteral("DocNo")).trimmed(),
                              ZQLinePrint::BatchNote);
    return 1;
}

// The argument carries the name in and the value out. The note's totals are tried first, so they
// win over a header property of the same name. On 0 the caller falls back to the plain column.
int CARFrmPrintBillAutoView::GetFormData(QString& variable, int)
{
    if (main().IsEOF())
        return 0;
    if (ZQBillingNoteTotal(DataSource(), main().GetFieldValue(QStringLiteral("DocNo")).trimmed(), variable))
        return 1;
    // Copied because ZQHeaderProperty writes its result into the same string that holds the name.
    const QString name = variable;
    return ZQHeaderProperty(main(), name, variable) ? 1 : 0;
}

int CARFrmPrintBillAutoView::GetOwnerVariableData(const QString& name, QString& value)
{
    if (name.compare(QLatin1String("#DOCNO"), Qt::CaseInsensitive) != 0 || main().IsEOF())
        return CMyEspeciallyFormView::GetOwnerVariableData(name, value);
    value = HeaderColumn(QStringLiteral("DocNo"));
    return 1;
}

// Gives empty text for a column the header lacks, which lets ResolveFormVariable try any name a
// form contains.
QString CARFrmPrintBillAutoView::HeaderColumn(const QString& column)
{
    return !main().IsEOF() && main().FieldIndex(column) > 0 ? main().GetFieldValue(column).trimmed() : QString();
}

// Returns a reference so the probe can be replaced. queryKeyboardModifiers asks for the state at
// that moment, whereas keyboardModifiers reflects the last events handled and may lag during a
// long run.
std::function<Qt::KeyboardModifiers()>& CARFrmPrintBillAutoView::HeldKeys()
{
    static std::function<Qt::KeyboardModifiers()> probe = [] { return QGuiApplication::queryKeyboardModifiers(); };
    return probe;
}

// Strips the marks first, then tries the names from top to bottom; the first match returns, so the
// order of the blocks decides which meaning a name gets. A name matched before the end skips the
// "^" and "@" formatting there, though the amounts in words apply "^" themselves.
QString CARFrmPrintBillAutoView::ResolveFormVariable(const QString& variable, int pageIndex)
{
    QString key = variable.trimmed().toUpper();
    // A form being laid out: with Ctrl held every field prints its own name.
    if (HeldKeys() && (HeldKeys()() & Qt::ControlModifier))
        return key;
    const CZQSWinApp& app = ZQApp();
    const int dg = app.AmountPoint;
    double rate = MoneyValue(HeaderColumn(QStringLiteral("ExchangeRate")), 9);
    // A missing, zero or negative rate counts as 1, so "^" then leaves the amount unconverted.
    if (rate <= 0)
        rate = 1;
    const bool symbol = app.IsMultiCurrency != 0 && key.contains(QLatin1Char('@'));
    if (symbol)
        key.remove(QLatin1Char('@'));
    // The mark counts only in first place, tested after "@" has been taken out, so "@^NAME" is
    // read as both marks when several currencies are in use. A lone "^" is left as a name.
    const bool toHome = key.size() > 1 && key.startsWith(QLatin1Char('^'));
    if (toHome)
        key.remove(0, 1);
    if (key.contains(QLatin1Char('$'))) {
        key.remove(QLatin1Char('$'));
        if (!m_form->IsEndPageOfCurDoc())
            return QString();
    }
    // The "#" stays on the name because GetOwnerVariableData compares with it. Its return code is
    // not used: a value it does not fill prints as empty.
    if (key.startsWith(QLatin1Char('#'))) {
        QString value;
        GetOwnerVariableData(key, value);
        return value;
    }
    CQDataSource& ds = DataSource();
    // Compares with the key in its present state, marks removed and in capitals, so the names
    // listed in the calls must be in capitals too.
    const auto is = [&](std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (key == QLatin1String(n))
                return true;
        return false;
    };
    // The voucher of the view's GL source and the bank book of its money lines.
    if (is({"SUM_CREDIT", "SUM_DEBIT"}) && m_glSource != -1) {
        CQRowset rs(ds);
        // A column name cannot be a bound parameter, so one of two fixed names is put into the
        // text. While m_glSource is -1 this block is passed over, and the name goes on to the
        // later lookups.
        if (rs.Open(QStringLiteral("SELECT SUM(%1) FROM ZQTransSub WHERE DocNo = ? AND Source = ?")
                        .arg(key == QLatin1String("SUM_CREDIT") ? QStringLiteral("Credit") : QStringLiteral("Debit")),
                    {HeaderColumn(QStringLiteral("DocNo")), m_glSource}))
            return MoneyType(rs.IsEOF() ? 0.0 : rs.GetFieldValueDouble(1), dg);
    }
    if (key == QLatin1String("BANK_BOOK_NO")) {
        CQRowset rs(ds);
        if (rs.Open(QStringLiteral("SELECT RefNo FROM ZQRecMoney WHERE PaymentType = 3 AND SaveFrom = ? AND DocNo = ?"),
                    {m_saveFrom, HeaderColumn(QStringLiteral("DocNo"))}))
            return rs.IsEOF() ? QString() : rs.GetFieldValue(1).trimmed();
    }
    const auto bookColumn = [&](const char* headerColumn, const char* column) {
        const QString code = HeaderColumn(QLatin1String(headerColumn));
        return code.isEmpty() ? QString()
                              : OLEDBGetTableData(QStringLiteral("ZQGLBook"), QStringLiteral("Code"), QLatin1String(column), code);
    };
    if (is({"DOC_NAME"}))
        return bookColumn("BookCode", "TitleName");
    if (is({"DOC_NAME2"}))
        return bookColumn("GLBookCode", "TitleName");
    if (is({"BOOK_NAME"}))
        return bookColumn("BookCode", "Name");
    if (is({"BOOK_NAME2"}))
        return bookColumn("GLBookCode", "Name");
    // pageIndex counts from 0, so the first page of three prints "1/3". PAGE_2 below names the
    // page to follow, "2" on that same page, and is empty on the last one.
    if (is({"PAGE_1"}))
        return QStringLiteral("%1/%2").arg(pageIndex + 1).arg(m_form->GetCurDocPageCount());
    if (is({"CURPAGE_OF_TOTAL"}))
        return QStringLiteral("%1/%2").arg(m_form->GetCurPage()).arg(m_form->GetCurDocPageCount());
    if (is({"PAGE_2"}))
        return m_form->IsEndPageOfCurDoc() ? QString() : QString::number(pageIndex + 2);
    if (is({"USER_ID"}))
        return app.UserCode;
    if (is({"TODAY"}))
        return QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    if (is({"PRINT_TIME"}))
        return QTime::currentTime().toString(QStringLiteral("HH:mm"));
    // Loaded by the first field that gets this far and reused for the rest of the run, which saves
    // a query for each field.
    if (m_company.isEmpty())
        m_company = ZQCompanyDetails(ds);
    if (QString value; ZQCompanyVariable(m_company, key, value))
        return value;
    // Amounts of the header in words.
    const struct {
        const char* column;
        const char* thai[2];
        const char* english[3];
    } words[] = {
        {"Amount", {"AMOUNT_WORD", "AMOUNTWORD"}, {"AMOUNT_WORD_ENG", "AMOUNTWORD_ENG", "AMOUNTWORD_ENG_2"}},
        {"NetDebtAmount",
         {"NETDEBT_AMOUNT_WORD", "NETDEBTAMOUNTWORD"},
         {"NETDEBT_AMOUNT_WORD_ENG", "NETDEBTAMOUNTWORD_ENG", "NETDEBTAMOUNTWORD_ENG_2"}},
        {"NetAmount", {"NET_AMOUNT_WORD", "NETAMOUNTWORD"}, {"NET_AMOUNT_WORD_ENG", "NETAMOUNTWORD_ENG", "NETAMOUNTWORD_ENG_2"}},
        {"TotalAmount",
         {"TOTALAMOUNT_WORD", "TOTALAMOUNTWORD"},
         {"TOTALAMOUNT_WORD_ENG", "TOTALAMOUNTWORD_ENG", "TOTALAMOUNTWORD_ENG_2"}},
    };
    for (const auto& w : words) {
        // Each row of the table gives the Thai and the English names for one header column; a
        // match on either settles both the amount and the language.
        const bool thai = is({w.thai[0], w.thai[1]});
        if (!thai && !is({w.english[0], w.english[1], w.english[2]}))
            continue;
        // With "^" the amount is converted before it is rounded, so the words match the home
        // amount: 100.50 at a rate of 35.2 is spelt out as 3537.60.
        double v = fromText(HeaderColumn(QLatin1String(w.column)));
        if (toHome)
            v *= rate;
        v = ZQRound(v, dg);
        return thai ? XMoneyWord(v, 1) : app.GetEngWord_Currency(XMoneyEngWord(v, 0), QString());
    }
    const QString arCode = HeaderColumn(QStringLiteral("ArCode"));
    const auto customer = [&](const char* column) {
        return OLEDBGetTableData(QStringLiteral("ZQAR"), QStringLiteral("Code"), QLatin1String(column), arCode);
    };
    if (is({"SALENAME"}))
        return OLEDBGetMasterName(QStringLiteral("ZQSale"), HeaderColumn(QStringLiteral("SaleCode")));
    if (is({"AR_CODE"}))
        return arCode;
    const struct {
        const char* names[2];
        const char* column;
    } customerFields[] = {{{"AR_NAME_1", "AR_NAME"}, "Name1"},        {{"AR_CREDIT_LIMIT", nullptr}, "DebtLimit1"},
                          {{"AR_CREDIT_BAL", nullptr}, "DebtLimitBal"}, {{"AR_LAST_PAY_DATE", nullptr}, "LastPayDate"},
                          {{"AR_NAME_2", nullptr}, "Name2"},         {{"AR_ADDRESS", "AR_BILL_ADDRESS"}, "BillAddress"},
                          {{"AR_WORK_ADDRESS", nullptr}, "WorkAddress"}, {{"AR_TEL", nullptr}, "Telephone"},
                          {{"AR_FAX", nullptr}, "Fax"}};
    // The second name may be null and must be tested first. A null QLatin1String equals an empty
    // string, so a field made of marks alone, such as "$", would otherwise match here.
    for (const auto& c : customerFields)
        if (key == QLatin1String(c.names[0]) || (c.names[1] && key == QLatin1String(c.names[1])))
            return customer(c.column);
    for (int n = 1; n <= 3; ++n) {
        if (key == QStringLiteral("AR_ADDR_%1").arg(n))
            return lineOf(customer("BillAddress"), n);
        if (key == QStringLiteral("REMARK_%1").arg(n))
            return lineOf(HeaderColumn(QStringLiteral("MyDescription")), n);
    }
    if (key.startsWith(QLatin1String("AR_DELIVERY"))) {
        // Other names with this prefix print themselves and do not reach the header lookup.
        if (!is({"AR_DELIVERY_ADDRESS", "AR_DELIVERY_TEL"}))
            return key;
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT Address, Telephone FROM ZQDeliveryAddr WHERE ArCode = ? AND Code = ?"),
                     {arCode, HeaderColumn(QStringLiteral("DeliveryAddr"))})
            || rs.IsEOF())
            return QString();
        // The numbers are the positions in the SELECT, counted from 1: Address, then Telephone.
        return rs.GetFieldValue(key == QLatin1String("AR_DELIVERY_ADDRESS") ? 1 : 2).trimmed();
    }
    // The supplier of the header, for forms shared with the payable side.
    const QString apCode = HeaderColumn(QStringLiteral("ApCode"));
    const auto supplier = [&](const char* column) {
        return OLEDBGetTableData(QStringLiteral("ZQAP"), QStringLiteral("Code"), QLatin1String(column), apCode);
    };
    if (is({"AP_LTD_TAX_NO"}))
        return supplier("TaxNo");
    // The digits after the seven characters of the prefix choose the position in the tax number:
    // "AP_TAX_5" passes 5. A suffix that is not a number passes 0.
    if (key.startsWith(QLatin1String("AP_TAX_")))
        return ZQTaxNumberChar(supplier("TaxNo"), key.mid(7).toInt());
    if (is({"AP_CODE"}))
        return apCode;
    const struct {
        const char* names[2];
        const char* column;
    } supplierFields[] = {{{"AP_NAME_1", "AP_NAME"}, "Name1"}, {{"AP_NAME_2", nullptr}, "Name2"},
                          {{"AP_ADDRESS", "AP_BILL_ADDRESS"}, "Address"}, {{"AP_TEL", nullptr}, "Telephone"},
                          {{"AP_FAX", nullptr}, "Fax"}};
    for (const auto& c : supplierFields)
        if (key == QLatin1String(c.names[0]) || (c.names[1] && key == QLatin1String(c.names[1])))
            return supplier(c.column);
    if (is({"DOCDATE_THAI", "DOCDATE_ENG"})) {
        // Takes the first ten characters, so a time behind the date does no harm. The Thai form
        // uses the Buddhist year: 2024 becomes 2567. A date that cannot be read prints as empty.
        const QDate d = QDate::fromString(HeaderColumn(QStringLiteral("DocDate")).left(10), QStringLiteral("yyyy/MM/dd"));
        if (!d.isValid())
            return QString();
        return key == QLatin1String("DOCDATE_THAI") ? XGetDateWord(d.year() + 543, d.month(), d.day(), 1)
                                                    : XGetDateWord(d.year(), d.month(), d.day(), 0);
    }
    if (is({"MAX_ITEM"}))
        return QString::number(m_form->GetItemPerPage());
    if (is({"CONTACT_CODE"}))
        return HeaderColumn(QStringLiteral("ContactCode"));
    if (is({"CONTACT_NAME"})) {
        // The contact must belong to the note's customer as well as carry the code, so the same
        // code under another customer is not picked up.
        CQRowset rs(ds);
        return rs.Open(QStringLiteral("SELECT Name FROM ZQContactList WHERE Code = ? AND MyType = 0 AND ParentCode = ?"),
                       {HeaderColumn(QStringLiteral("ContactCode")), arCode})
                       && !rs.IsEOF()
                   ? rs.GetFieldValue(1).trimmed()
                   : QString();
    }
    // The note's own header variables.
    QString text = key;
    // text goes in as the name and comes back as the value. When GetFormData does not know the
    // name, the header column is returned as stored, without the conversion or the currency symbol
    // below.
    if (!GetFormData(text, m_form->IsEndPageOfCurDoc() ? 1 : 0))
        return HeaderColumn(key);
    // Reads the formatted text back as a number, applies the rate, rounds to the amount decimals
    // and formats it again.
    if (toHome)
        text = XMoneyFormat(ZQRound(fromText(text) * rate, dg), QStringLiteral("-"), QString(), dg);
    const QString currency = HeaderColumn(QStringLiteral("CurrencyCode"));
    // The symbol needs a currency code on the note, and is added only when the formatted amount is
    // not empty, so no symbol stands alone.
    if (symbol && !currency.isEmpty()) {
        text = XMoneyFormat(fromText(text), QStringLiteral("-"), QString(), dg);
        if (!text.isEmpty())
            text += GetCurrencySumbol(currency);
    }
    return text;
}
