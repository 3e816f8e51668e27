/*
 * Lists the withholding tax lines of suppliers filtered by date, code and tax group, and prints
 * the documents ticked in that list through a form file. ShowParticular fills the list and keeps
 * each document number in a hidden column; PrintTicked collects those numbers, loads the form, has
 * LoadLines read the tax lines again in full, then runs the form. While the form runs, its
 * callbacks take table rows straight from m_lines and single fields from FieldValue. LoadLines and
 * the setting of m_perPage must therefore come before the run, because FieldValue uses both to
 * find the line a page starts with.
 */
#include "CTaxPrintView.h"

#include "CBStatusbarProgress.h"
#include "CExQList.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQFrameworkHelpers.h"
#include "ZQMoney.h"
#include "ZQPrintVariables.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTime>
#include <QTreeWidget>

#include <cmath>

ZQ_REGISTER_VIEW(CTaxPrintView);

namespace {
// The shipped forms: the certificate first, then the return attachments.
const char* const kShippedForms[] = {"wtaxcert50.wfm", "wtaxpnd53.wfm", "wtaxpnd3.wfm"};

// One filter field of the grid: the label sits at col, the edit at col + 1 and the pick button,
// when there is one, at col + 2. A pick of 0 means no button; otherwise it is the button's control
// id.
struct Field {
    int id;
    const char* caption;
    int row, col;
    int pick;
};
// The constructor builds the controls from this table and CleanData empties them from it, so a
// filter added here is created and cleared without further code. ShowParticular still has to be
// told to use it.
constexpr Field kFields[] = {
    {CTaxPrintView::IDC_DATE_FROM, "TAXDATE$วันที่ภาษี", 0, 0, 0},
    {CTaxPrintView::IDC_DATE_TO, "TO$ถึง", 0, 3, 0},
    {CTaxPrintView::IDC_AP_FROM, "APCODE$รหัสเจ้าหนี้", 1, 0, CTaxPrintView::IDC_AP_FROM_PICK},
    {CTaxPrintView::IDC_AP_TO, "TO$ถึง", 1, 3, CTaxPrintView::IDC_AP_TO_PICK},
    {CTaxPrintView::IDC_GROUP_FROM, "TAX_GROUP$กลุ่มภาษี", 2, 0, 0},
    {CTaxPrintView::IDC_GROUP_TO, "TO$ถึง", 2, 3, 0},
};

// A tax number as the forms print it: a space, then each character followed by a space.
QString spread(const QString& s)
{
    // "123" becomes " 1 2 3 ", and an empty number gives a single space rather than an empty text.
    QString out = QStringLiteral(" ");
    for (const QChar& c : s)
        out += c + QLatin1Char(' ');
    return out;
}

} // namespace

// Builds the controls in code and registers each under its id, since later methods fetch many of
// them by id. The form object is made here once and reused by each print, which is why PrintTicked
// empties it first.
CTaxPrintView::CTaxPrintView() : CMyBaseFormView(IDD), m_form(std::make_unique<CZQObForm>())
{
    SetFormTitle(QStringLiteral("108000$พิมพ์หนังสือรับรองการหักภาษี ณ ที่จ่าย"));
    auto* lay = new QGridLayout(this);
    for (const Field& f : kFields) {
        // The label takes the field's id plus 20000, so ids added to the table must stay distinct
        // after that shift too.
        lay->addWidget(RegisterControlT(f.id + 20000, new QLabel(QString::fromUtf8(f.caption), this)), f.row, f.col);
        lay->addWidget(RegisterControlT(f.id, new QLineEdit(this)), f.row, f.col + 1);
        if (f.pick) {
            auto* pick = RegisterControlT(f.pick, new QPushButton(QStringLiteral("..."), this));
            lay->addWidget(pick, f.row, f.col + 2);
            // The id is copied into a local so that the lambda holds the number itself and not a
            // reference to the loop's entry.
            const int id = f.id;
            connect(pick, &QPushButton::clicked, this, [this, id] { PickSupplier(id); });
        }
    }
    lay->addWidget(RegisterControlT(21253, new QLabel(QStringLiteral("CHOOSE_FROM$เลือกแบบฟอร์ม"), this)), 3, 0);
    m_formFile = RegisterControlT(IDC_FORM_FILE, new QComboBox(this));
    // Editable, so a file name can be typed as well as chosen; FormFilePath cuts whatever stands
    // here down to a plain name.
    m_formFile->setEditable(true);
    lay->addWidget(m_formFile, 3, 1, 1, 2);
    auto* browse = RegisterControlT(IDC_FORM_BROWSE, new QPushButton(QStringLiteral("..."), this));
    lay->addWidget(browse, 3, 3);
    connect(browse, &QPushButton::clicked, this, [this] { BrowseFormFile(); });
    m_pnd53 = RegisterControlT(IDC_PND53, new QRadioButton(QStringLiteral("PRINT_TAX53$ภ.ง.ด.53"), this));
    auto* pnd3 = RegisterControlT(IDC_PND3, new QRadioButton(QStringLiteral("PRINT_TAX3$ภ.ง.ด.3"), this));
    auto* group = new QButtonGroup(this);
    group->addButton(m_pnd53);
    group->addButton(pnd3);
    // Checked before the toggled signal is connected below, when m_sort does not exist yet. The
    // sort box starts visible, which matches this first choice.
    m_pnd53->setChecked(true);
    lay->addWidget(m_pnd53, 4, 0);
    lay->addWidget(pnd3, 4, 1);
    m_sort = RegisterControlT(IDC_SORT_PAYDATE, new QCheckBox(QStringLiteral("PRINT_SORT_PAYDATE$เรียงตามวันที่จ่าย"), this));
    lay->addWidget(m_sort, 4, 3);
    auto* all = RegisterControlT(IDC_SELECT_ALL, new QCheckBox(QStringLiteral("SELECT_ITEM_ALL$เลือกทั้งหมด"), this));
    lay->addWidget(all, 5, 0);
    auto* show = RegisterControlT(IDC_SHOW, new QPushButton(QStringLiteral("SHOWPARTICULAR$แสดงรายละเอียด"), this));
    auto* print = RegisterControlT(IDC_PRINT, new QPushButton(QStringLiteral("PRINT_DOCNO$พิมพ์เอกสาร"), this));
    auto* clean = RegisterControlT(IDC_CLEAN, new QPushButton(QStringLiteral("CLEAN_DATA$ล้างข้อมูล"), this));
    lay->addWidget(show, 5, 1);
    lay->addWidget(print, 5, 3);
    lay->addWidget(clean, 5, 4);
    m_list = RegisterControlT(IDC_LIST, new QTreeWidget(this));
    lay->addWidget(m_list, 6, 0, 1, 6);
    lay->setRowStretch(6, 1);
    // The pay date order applies to companies alone, so the box is hidden for the other choice.
    // Hiding does not untick it, hence the second test in ShowParticular.
    connect(m_pnd53, &QRadioButton::toggled, this, [this](bool on) { m_sort->setVisible(on); });
    connect(all, &QCheckBox::toggled, this, [this](bool on) { SelectAll(on); });
    connect(show, &QPushButton::clicked, this, [this] { ShowParticular(); });
    connect(print, &QPushButton::clicked, this, [this] { PrintTicked(ZQPrintTarget::Preview); });
    connect(clean, &QPushButton::clicked, this, [this] { CleanData(); });
    BindRecordCommand(ZQRecCmd::Print, [this] { PrintTicked(ZQPrintTarget::Preview); });
}

CTaxPrintView::~CTaxPrintView() = default;

void CTaxPrintView::OnInitialUpdate()
{
    m_list->setColumnCount(8);
    m_list->setHeaderLabels({ZQRes(QStringLiteral("SELECT_S")), ZQRes(QStringLiteral("APINCOME")),
                             ZQRes(QStringLiteral("TAX_PERSON")), ZQRes(QStringLiteral("COMPANYADDRESS")),
                             ZQRes(QStringLiteral("PAYDATEVAT")), ZQRes(QStringLiteral("AMOUNT")), ZQRes(QStringLiteral("DOCNO")),
                             ZQRes(QStringLiteral("TAX_BRANCH_NO"))});
    // One width per logical column. Column 6, the document number, gets none and is hidden below,
    // but it must stay filled: PrintTicked reads the numbers to print from it.
    const int widths[] = {35, 200, 150, 350, 100, 100, 0, 70};
    for (int i = 0; i < 8; ++i)
        m_list->header()->resizeSection(i, widths[i]);
    m_list->setColumnHidden(6, true);
    // The payee's branch, as the return's attachment asks it, shows beside
    // its tax id; it is the last column so that the others keep their places.
    m_list->header()->moveSection(m_list->header()->visualIndex(ColBranch), 3);
    m_list->setRootIsDecorated(false);
    // Emptied first so that a repeated call does not list the forms twice.
    m_formFile->clear();
    for (const char* f : kShippedForms)
        m_formFile->addItem(QString::fromLatin1(f));
    // Form files found in the folder follow the shipped ones, skipping names already listed. The
    // shipped names are listed whether or not the folder holds them.
    const QDir folder(ZQApp().GetFomFolder());
    for (const QString& name : folder.entryList({QStringLiteral("*.wfm"), QStringLiteral("*.wfm1")}, QDir::Files, QDir::Name))
        if (m_formFile->findText(name) < 0)
            m_formFile->addItem(name);
}

// The payee type as the queries compare it with ZQAP.PersonType: 1 for a company, 0 for a person.
// It is read from the radio button at each call, so it follows the screen and not the rows last
// listed.
int CTaxPrintView::PersonType() const { return m_pnd53->isChecked() ? 1 : 0; }

// Shared by the list and the printed lines, so both show the same branch for a payee.
QString CTaxPrintView::PayeeBranch(bool company, const QString& taxNo, const QString& idCardNo, const QString& branchNo)
{
    // Only beside the tax id the return names the payee by: a payee without
    // one is not registered, so no office of it is asked for.
    return ZQPayeeTaxId(company ? 1 : 0, taxNo, idCardNo).isEmpty() ? QString() : ZQTaxBranchDigits(branchNo, false);
}

// Takes its parent, data source and target field as arguments and uses no member of the view. A
// null field returns before the browser opens, and a cancelled choice leaves the field's text as
// it was.
void CTaxPrintView::PickSupplierInto(QWidget* parent, CQDataSource& ds, QLineEdit* field)
{
    CExQList list(parent);
    list.SetDataFolder(ZQApp().GetDataFolder());
    CQRowset rs(ds);
    if (!field || !list.Browse2(rs, QStringLiteral("ApTransConfig")))
        return;
    field->setText(rs.GetFieldValue(QStringLiteral("Code")).trimmed());
    field->setFocus();
    field->selectAll();
}

void CTaxPrintView::PickSupplier(int fieldId) { PickSupplierInto(this, DataSource(), GetDlgItemT<QLineEdit>(fieldId)); }

void CTaxPrintView::SelectAll(bool on)
{
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        m_list->topLevelItem(i)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
}

// Empties the filters, both tick boxes and the list, and goes back to the first form. The choice
// between the two payee types stays as it is.
void CTaxPrintView::CleanData()
{
    for (const Field& f : kFields)
        SetDlgItemText(f.id, QString());
    m_formFile->setCurrentIndex(0);
    GetDlgItemT<QCheckBox>(IDC_SELECT_ALL)->setChecked(false);
    m_sort->setChecked(false);
    m_list->clear();
}

// Runs the filters and returns the number of rows listed, one per tax line and not per document. A
// failed query returns 0 with the list already emptied, so old rows cannot be ticked under new
// filters.
int CTaxPrintView::ShowParticular()
{
    m_list->clear();
    QString where;
    // The payee type is the first parameter because its placeholder comes first in the statement;
    // the range values have to follow in the order their conditions are added.
    QVariantList params{PersonType()};
    auto range = [&](const char* column, const QString& from, const QString& to) {
        ZQAddFromTo(where, params, QStringLiteral("w.") + QLatin1String(column), from, to);
    };
    // Dates are typed as shown on screen, so they are turned into their stored form before they
    // are compared with the column.
    range("DocDate", XDateToStore(GetDlgItemText(IDC_DATE_FROM)), XDateToStore(GetDlgItemText(IDC_DATE_TO)));
    range("ApCode", GetDlgItemText(IDC_AP_FROM).trimmed(), GetDlgItemText(IDC_AP_TO).trimmed());
    range("TaxGroup", GetDlgItemText(IDC_GROUP_FROM).trimmed(), GetDlgItemText(IDC_GROUP_TO).trimmed());
    // The payee type is tested as well because the sort box keeps its tick while hidden; without
    // the test a person list could come out in pay date order with nothing on screen to explain
    // it.
    const QString order = m_sort->isChecked() && PersonType() == 1 ? QStringLiteral("w.PayDate, w.ApCode, w.DocDate")
                                                                   : QStringLiteral("w.ApCode, w.DocDate");
    CQRowset rs(DataSource());
    // The filter text goes in right behind the first placeholder, so it must bring its own space
    // and AND, and may be empty when no range is given. Both arguments are put in by one arg call,
    // which does not search the inserted filter for further place marks.
    if (!rs.Open(QStringLiteral("SELECT a.Name1, a.TaxNo, a.IDCardNo, a.Address, w.PayDate, w.WTaxAmount, w.DocNo, a.TaxBranchNo FROM "
                                "ZQAPWTaxList w JOIN ZQAP a ON a.Code = w.ApCode WHERE a.PersonType = ?%1 ORDER BY %2, "
                                "w.DocNo, w.LineNumber")
                     .arg(where, order),
                 params))
        return 0;
    const bool company = PersonType() == 1;
    // The rows are listed under the status line's progress.
    CBStatusbarProgress bar(QStringLiteral("Load Res"), 40, std::max(1, int(rs.GetRecordCount())));
    bar.SetText(QStringLiteral("%d%% Complete"));
    // Fields are read by number, counted from 1 in the order of the SELECT: 2 is the tax number, 3
    // the id card number, 7 the document number, 8 the branch. Changing the SELECT means
    // renumbering here.
    for (; !rs.IsEOF(); rs.FetchRow(), bar.StepIt()) {
        auto* item = new QTreeWidgetItem(m_list);
        item->setCheckState(0, Qt::Unchecked);
        item->setText(1, rs.GetFieldValue(1).trimmed());
        // Companies are shown with their tax number, persons with their id card number.
        item->setText(2, rs.GetFieldValue(company ? 2 : 3).trimmed());
        item->setText(ColBranch, PayeeBranch(company, rs.GetFieldValue(2), rs.GetFieldValue(3), rs.GetFieldValue(8)));
        item->setText(3, rs.GetFieldValue(4).trimmed());
        item->setText(4, XDateToShow(rs.GetFieldValue(5)));
        item->setText(5, MoneyType(rs.GetFieldValueDouble(6), ZQApp().AmountPoint));
        item->setTextAlignment(5, Qt::AlignRight | Qt::AlignVCenter);
        // Hidden from the user, but the key by which PrintTicked finds the document again.
        item->setText(6, rs.GetFieldValue(7).trimmed());
    }
    return m_list->topLevelItemCount();
}

bool CTaxPrintView::BrowseFormFile()
{
    const QString path = ZQUi().GetOpenFileName(this, QStringLiteral("Open File"), ZQApp().GetFomFolder(),
                                                QStringLiteral("Form File (*.wfm *.wfm1)"));
    if (path.isEmpty())
        return false;
    // Forms print from the form folder only: a file chosen elsewhere is refused.
    const QFileInfo chosen(path);
    // Both folders are compared in canonical form, so links and ".." in a path do not make the
    // same folder look different.
    if (QDir(chosen.absolutePath()).canonicalPath() != QDir(ZQApp().GetFomFolder()).canonicalPath()) {
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("FS_BAD_FILE_NAME")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return false;
    }
    // Only the file name is kept, since FormFilePath puts the form folder in front of it again.
    m_formFile->setCurrentText(chosen.fileName());
    return true;
}

// A typed "/tmp/a.wfm" becomes "a.wfm" in the form folder. An empty box gives an empty path;
// whether the file exists is left to the loading of the form.
QString CTaxPrintView::FormFilePath() const
{
    // Only a file of the form folder (or a shipped form): a path typed is cut to its name.
    const QString name = QFileInfo(m_formFile->currentText().trimmed()).fileName();
    return name.isEmpty() ? QString() : QDir(ZQApp().GetFomFolder()).filePath(name);
}

// Reads the lines of the given documents into m_lines, with the company details and the two
// totals. It returns false only when the query fails; finding no line is still true, so the caller
// also tests for an empty m_lines. docNos must not be empty, as the IN list is built from it.
bool CTaxPrintView::LoadLines(const QStringList& docNos)
{
    // Cleared before anything can fail, so a failed read does not leave the lines or totals of an
    // earlier print behind.
    m_lines.clear();
    m_sumBase = m_sumTax = 0;
    m_company.clear();
    CQDataSource& ds = DataSource();
    m_company = ZQCompanyDetails(ds);
    m_currencySymbols = m_company.value(QStringLiteral("CURRENCYSYMBOL")).toInt() == 1;
    QVariantList params{PersonType()};
    for (const QString& d : docNos)
        params << d;
    CQRowset rs(ds);
    // One placeholder is made per document: two documents give "?,?" and three parameters with the
    // payee type. The list's date and group filters are not repeated, so ticking one line brings
    // in the document's other lines for payees of the chosen type. That type is read again here,
    // so switching the radio button after listing changes what is found.
    if (!rs.Open(QStringLiteral("SELECT w.*, a.Name1 AS ApName1, a.Name2 AS ApName2, a.TaxNo AS ApTaxNo, a.TaxBranchNo AS ApTaxBranchNo, "
                                "a.IDCardNo AS ApIdCardNo, a.Address AS ApAddress, a.Telephone AS ApTel, a.Fax AS ApFax FROM ZQAPWTaxList w JOIN ZQAP a ON a.Code = w.ApCode "
                                "WHERE a.PersonType = ? AND w.DocNo IN (%1) ORDER BY w.ApCode, w.DocDate, w.DocNo, "
                                "w.LineNumber")
                     .arg(QStringList(docNos.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                 params))
        return false;
    const int dec = ZQApp().AmountPoint;
    const bool company = PersonType() == 1;
    // The number printed as NO runs on through all the documents and does not restart with each
    // one.
    for (int n = 1; !rs.IsEOF(); rs.FetchRow(), ++n) {
        Line l;
        // The columns go in first, under upper-case names to match the keys FieldValue looks up.
        // The inserts below replace those of the same name, such as PAYDATE, which changes from
        // its stored to its shown form; moved above this loop they would be overwritten.
        for (int c = 1; c < rs.GetColumnCount(); ++c)
            l.values.insert(rs.GetFieldName(c).toUpper(), rs.GetFieldValue(c).trimmed());
        // Rounded before being added up, so that the totals agree with the printed lines. With two
        // decimals, two bases of 10.004 print as 10.00 each and total 20.00, where the unrounded
        // sum of 20.008 would print 20.01.
        l.base = ZQRound(rs.GetFieldValueDouble(QStringLiteral("BaseOfTax")), dec);
        l.tax = ZQRound(rs.GetFieldValueDouble(QStringLiteral("WTaxAmount")), dec);
        const QString taxNo = rs.GetFieldValue(QStringLiteral("ApTaxNo")).trimmed();
        const QString idCard = rs.GetFieldValue(QStringLiteral("ApIdCardNo")).trimmed();
        const QString name = rs.GetFieldValue(QStringLiteral("ApName1")).trimmed();
        const QString address = rs.GetFieldValue(QStringLiteral("ApAddress")).trimmed();
        const QString payDate = rs.GetFieldValue(QStringLiteral("PayDate")).trimmed();
        int y = 0, m = 0, d = 0;
        // A pay date that cannot be split leaves PAYDATE_THAI empty further down.
        const bool dated = XSeparateDate(payDate, y, m, d);
        l.values.insert(QStringLiteral("NO"), QString::number(n));
        l.values.insert(QStringLiteral("TAXID"), spread(taxNo));
        l.values.insert(QStringLiteral("IDCARDNO"), spread(idCard));
        l.values.insert(QStringLiteral("AP_TAX_ID"), ZQPayeeTaxId(company ? 1 : 0, taxNo, idCard));
        const QString branchNo = rs.GetFieldValue(QStringLiteral("ApTaxBranchNo"));
        l.values.insert(QStringLiteral("PARTNER_BRANCH"), ZQPartnerBranchText(taxNo, branchNo));
        l.values.insert(QStringLiteral("TAXBRANCH"), PayeeBranch(company, taxNo, idCard, branchNo));
        l.values.insert(QStringLiteral("APNAME"), name);
        l.values.insert(QStringLiteral("AP_NAME"), name);
        l.values.insert(QStringLiteral("ADDRESS"), address);
        l.values.insert(QStringLiteral("AP_ADDRESS"), address);
        // Without an address the name stands alone, with no empty second line.
        l.values.insert(QStringLiteral("APNAME_ADDRESS"), address.isEmpty() ? name : name + QLatin1Char('\n') + address);
        l.values.insert(QStringLiteral("AP_LTD_TAX_NO"), taxNo);
        l.values.insert(QStringLiteral("AP_CODE"), rs.GetFieldValue(QStringLiteral("ApCode")).trimmed());
        l.values.insert(QStringLiteral("AP_NAME_1"), name);
        l.values.insert(QStringLiteral("AP_NAME_2"), rs.GetFieldValue(QStringLiteral("ApName2")).trimmed());
        l.values.insert(QStringLiteral("AP_BILL_ADDRESS"), address);
        l.values.insert(QStringLiteral("AP_TEL"), rs.GetFieldValue(QStringLiteral("ApTel")).trimmed());
        l.values.insert(QStringLiteral("AP_FAX"), rs.GetFieldValue(QStringLiteral("ApFax")).trimmed());
        int dy = 0, dm = 0, dd = 0;
        if (XSeparateDate(rs.GetFieldValue(QStringLiteral("DocDate")).trimmed(), dy, dm, dd)) {
            l.values.insert(QStringLiteral("DOCDATE_THAI"), XGetDateWord(dy, dm, dd, 1));
            l.values.insert(QStringLiteral("DOCDATE_ENG"), XGetDateWord(dy, dm, dd, 0));
        }
        l.values.insert(QStringLiteral("PAYDATE"), XDateToShow(payDate));
        l.values.insert(QStringLiteral("PAYDATE_THAI"), dated ? XGetDateWord(y, m, d, 1) : QString());
        l.values.insert(QStringLiteral("DESCRIPTION"), rs.GetFieldValue(QStringLiteral("ShortDesc")).trimmed());
        l.values.insert(QStringLiteral("TAXAMOUNT"), MoneyType(l.tax, dec));
        l.values.insert(QStringLiteral("TAXRATE"), MoneyType(rs.GetFieldValueDouble(QStringLiteral("WTaxRate")), dec));
        l.values.insert(QStringLiteral("BASEOFTAXAMOUNT"), MoneyType(l.base, dec));
        l.values.insert(QStringLiteral("TAXAMOUNT_WORD"), XMoneyWord(l.tax, 1));
        l.values.insert(QStringLiteral("CONDITION"), QStringLiteral("1"));
        l.values.insert(QStringLiteral("RETURN_3"), ZQWithholdingReturnBox(company ? 1 : 0, 3));
        l.values.insert(QStringLiteral("RETURN_53"), ZQWithholdingReturnBox(company ? 1 : 0, 53));
        // The first ten characters of the tax number, one per key, for forms that print them in
        // separate boxes.
        for (int k = 1; k <= 10; ++k)
            l.values.insert(QStringLiteral("AP_TAX_%1").arg(k), ZQTaxNumberChar(taxNo, k));
        m_sumBase += l.base;
        m_sumTax += l.tax;
        m_lines.push_back(l);
    }
    return true;
}

// Returns a reference to the one shared probe, so a caller can replace it and decide what
// FieldValue takes as held. An empty function turns the layout mode off, since FieldValue tests
// for it before calling.
std::function<Qt::KeyboardModifiers()>& CTaxPrintView::HeldKeys()
{
    // Asks the system for the keys held at this moment, rather than those of the last event the
    // program handled.
    static std::function<Qt::KeyboardModifiers()> probe = [] { return QGuiApplication::queryKeyboardModifiers(); };
    return probe;
}

// Gives the text of one form variable on a page, counted from 0. The marks are stripped first,
// then the sources are tried in a fixed order: owner variables, page and user values, company
// values, amounts in words, totals, and last the tax line's own fields. A name known to two
// sources is answered by the earlier one, so the order of the tests matters.
QString CTaxPrintView::FieldValue(const QString& variable, int pageIndex) const
{
    QString key = variable.trimmed().toUpper();
    // A form being laid out: with Ctrl held every field prints its own name.
    if (HeldKeys() && (HeldKeys()() & Qt::ControlModifier))
        return key;
    // "@" asks for the currency symbol after the value (when the company shows
    // symbols), "^" as the first mark for the value in home money by the print
    // row's rate, "$" for a value printed on the document's last page only.
    const bool symbol = m_currencySymbols && key.contains(QLatin1Char('@'));
    if (symbol)
        key.remove(QLatin1Char('@'));
    // A lone "^" is left as it is, as it would leave no name behind.
    const bool toHome = key.size() >= 2 && key.startsWith(QLatin1Char('^'));
    if (toHome)
        key.remove(0, 1);
    // The mark may stand anywhere in the name. On earlier pages the field prints empty; on the
    // last one it is resolved like any other.
    if (key.contains(QLatin1Char('$'))) {
        if (!m_form->IsEndPageOfCurDoc())
            return QString();
        key.remove(QLatin1Char('$'));
    }
    // The print row of a page is the first tax line it prints.
    const size_t at = size_t(std::max(0, pageIndex)) * size_t(m_perPage);
    const Line* row = at < m_lines.size() ? &m_lines[at] : nullptr;
    auto column = [row](const char* name) { return row ? row->values.value(QString::fromLatin1(name)) : QString(); };
    // Answered here in every case; value stays empty unless the call fills it.
    if (key.startsWith(QLatin1Char('#'))) {
        QString value;
        ZQOwnerVariable(key, column("DOCNO"), value);
        return value;
    }
    const int dec = ZQApp().AmountPoint;
    double rate = 1;
    // A missing, zero or negative rate counts as 1, so home money then equals the printed amount
    // instead of becoming nothing.
    if (row && row->values.contains(QStringLiteral("EXCHANGERATE"))) {
        rate = MoneyValue(column("EXCHANGERATE"), 9);
        if (rate <= 0)
            rate = 1;
    }
    if (key == QLatin1String("CURPAGE_OF_TOTAL"))
        return QStringLiteral("%1/%2").arg(m_form->GetCurPage()).arg(m_form->GetTotalPages());
    if (key == QLatin1String("MAX_ITEM"))
        return QString::number(m_lines.size());
    if (key == QLatin1String("USER_ID"))
        return ZQApp().UserCode;
    if (key == QLatin1String("TODAY"))
        return QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    if (key == QLatin1String("PRINT_TIME"))
        return QTime::currentTime().toString(QStringLiteral("HH:mm"));
    if (QString value; ZQCommonPrintVariable(m_company, key, value))
        return value;
    // Voucher, book and customer values: a tax line names no voucher, journal
    // book or customer, so a form asking for them gets them empty.
    for (const char* name : {"SUM_DEBIT", "SUM_CREDIT", "DOC_NAME", "BOOK_NAME", "DOC_NAME2", "BOOK_NAME2", "CONTACT_CODE",
                             "CONTACT_NAME", "AR_ADDRESS", "AR_BILL_ADDRESS", "AR_WORK_ADDRESS", "AR_TEL", "AR_FAX",
                             "AR_DELIVERY_ADDRESS", "AR_DELIVERY_TEL"})
        if (key == QLatin1String(name))
            return QString();
    if (key.startsWith(QLatin1String("AR_ADDR_")) || key.startsWith(QLatin1String("REMARK_")))
        return QString();
    // The bank book a tax line's payment was transferred from.
    if (key == QLatin1String("BANK_BOOK_NO")) {
        if (!row)
            return QString();
        // The cast is needed because this method is const while the data source is handed out by a
        // non-const one. The query runs each time a form prints this field.
        CQRowset rs(const_cast<CTaxPrintView*>(this)->DataSource());
        return rs.Open(QStringLiteral("SELECT RefNo FROM ZQPayMoney WHERE SaveFrom = ? AND DocNo = ? AND PaymentType = 3"),
                       {column("SAVEFROM").toInt(), column("DOCNO")})
                    && !rs.IsEOF()
                   ? rs.GetFieldValue(1).trimmed()
                   : QString();
    }
    // The print row's amounts in words; a tax line keeps its tax in TAXAMOUNT_WORD.
    const struct {
        const char* column;
        QStringList names;
    } words[] = {{"AMOUNT", {"AMOUNT_WORD", "AMOUNTWORD"}},
                 {"NETDEBTAMOUNT", {"NETDEBT_AMOUNT_WORD", "NETDEBTAMOUNTWORD"}},
                 {"NETAMOUNT", {"NET_AMOUNT_WORD", "NETAMOUNTWORD"}},
                 {"TOTALAMOUNT", {"TOTALAMOUNT_WORD", "TOTALAMOUNTWORD"}}};
    for (const auto& w : words) {
        // Names are compared whole, so TAXAMOUNT_WORD does not match AMOUNT_WORD and is left to
        // the tax line. AMOUNT_WORD and AMOUNTWORD give Thai words; AMOUNT_WORD_ENG,
        // AMOUNTWORD_ENG and AMOUNTWORD_ENG_2 give English ones.
        const bool thai = w.names.contains(key);
        const bool english = !thai && (key == w.names[0] + QLatin1String("_ENG") || key == w.names[1] + QLatin1String("_ENG")
                                       || key == w.names[1] + QLatin1String("_ENG_2"));
        if (!thai && !english)
            continue;
        // A tax line without that column prints nothing here, rather than the words for zero.
        if (!row || !row->values.contains(QString::fromLatin1(w.column)))
            return QString();
        double v = MoneyValue(column(w.column), dec);
        if (toHome)
            v *= rate;
        // Rounded after the conversion, so the words match the figure: 100 at a rate of 35.5 is
        // spelled as 3550.
        v = ZQRound(v, dec);
        return thai ? XMoneyWord(v, 1) : ZQApp().GetEngWord_Currency(XMoneyEngWord(v, 0), column("CURRENCYCODE"));
    }
    // The form's own values: the totals of the lines printed.
    auto amount = [&](double v) {
        // Totals are converted by the rate of the page's first line: 1000 at 35.5 prints as 35500.
        if (toHome)
            v = ZQRound(v * rate, dec);
        QString text = XMoneyFormat(v, QStringLiteral("-"), QString(), dec);
        if (symbol && !column("CURRENCYCODE").isEmpty())
            text += GetCurrencySumbol(column("CURRENCYCODE"));
        return text;
    };
    // Both totals cover all the lines of the run, not those of the page, so each page shows the
    // same figure unless the form marks the field with "$".
    if (key == QLatin1String("SUMAMOUNT"))
        return amount(m_sumBase);
    if (key == QLatin1String("SUMTAXAMOUNT"))
        return amount(m_sumTax);
    // The fields of a tax line: the page's first line.
    if (row && row->values.contains(key))
        return row->values.value(key);
    // A character of the supplier's tax number: any place outside 1 to 10 counts as the first.
    if (key.startsWith(QLatin1String("AP_TAX_"))) {
        // The prefix is 7 characters long, so AP_TAX_12 leaves "12". A rest that is no number
        // falls through to the end.
        bool digits = false;
        const int n = key.mid(7).toInt(&digits);
        if (digits)
            return ZQTaxNumberChar(column("AP_LTD_TAX_NO"), n);
    }
    // An unknown variable prints its own name in upper case, which makes a misspelt field visible
    // on paper.
    return key;
}

// Returns 0 when nothing is ticked or no line is read, -1 when the form cannot be loaded, and
// otherwise the result of the run.
int CTaxPrintView::PrintTicked(ZQPrintTarget target)
{
    QStringList docs;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        if (m_list->topLevelItem(i)->checkState(0) == Qt::Checked)
            docs << m_list->topLevelItem(i)->text(6);
    // The list has a row per tax line, so a document with two ticked lines turns up twice; one
    // number is enough to read all its lines.
    docs.removeDuplicates();
    if (docs.isEmpty()) {
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("MSG_WTAX_CHOOSE_ITEMS")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return 0;
    }
    // The form object outlives each print, so the previous layout is removed before the next is
    // loaded.
    m_form->DeleteContents();
    if (!m_form->LoadOrReport(FormFilePath()))
        return -1;
    // The wait cursor covers the reading only and is restored before the result is tested, so no
    // return leaves it on.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool read = LoadLines(docs);
    QGuiApplication::restoreOverrideCursor();
    if (!read || m_lines.empty())
        return 0;
    // A form without a line table still prints one line a page.
    m_perPage = std::max(1, m_form->GetItemPerPage());
    // Rounds up: 7 lines at 3 a page give (7 + 2) / 3 = 3 pages.
    int pages = int((m_lines.size() + size_t(m_perPage) - 1) / size_t(m_perPage));
    m_form->AddDocProperty(pages, 0, int(m_lines.size()));
    CZQObForm::Callbacks cb;
    // All ticked documents print as a single form document whose lines are already read, so there
    // is nothing left to fetch here.
    cb.document = [](int) { return true; };
    // Each line hands over all its values before AddNewRow closes the row. Tables of another name
    // are accepted but get no data.
    cb.table = [this](CZQTableItem* item, const QString& table) {
        if (table.compare(QLatin1String("MAIN_DETAIL"), Qt::CaseInsensitive) != 0)
            return true;
        for (const Line& l : m_lines) {
            for (auto it = l.values.cbegin(); it != l.values.cend(); ++it)
                item->InsertData(it.key(), it.value());
            item->AddNewRow();
        }
        return true;
    };
    cb.text = [this](const QString& variable, int page) {
        // FieldText works on the form's text and calls back for each name it needs, passing the
        // page so that FieldValue can find its first line.
        return m_form->FieldText(variable, [this, page](const QString& name) { return FieldValue(name, page); });
    };
    return m_form->Run(target, this, cb);
}
