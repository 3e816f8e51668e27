/*
 * Lists the withholding tax lines of payable documents in a tree and prints that tree on a form
 * file. RunSelection turns the range fields into query conditions, fills the rows and adds up the
 * sums; PrintRegister then reads those rows and sums back without going to the tax lines again, so
 * a print shows the last selection run and not ranges edited since. The form engine calls back
 * during the run: one callback feeds the table rows, another resolves single fields through
 * FieldValue.
 */
#include "CGLFrmPrintForm.h"

#include "CTaxPrintView.h"
#include "ZQSql.h"

#include "CExQList.h"
#include "CZQObForm.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQFrameworkHelpers.h"
#include "ZQMoney.h"
#include "ZQPrintVariables.h"
#include "ZQTexts.h"
#include "ZQXHelpers.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <cmath>

ZQ_REGISTER_VIEW(CGLFrmPrintForm);

namespace {
// The return form of a supplier's person type (as the supplier master keeps
// it): 1 a juristic person (PND 53), 0 a natural person (PND 3).
QString returnGroup(int personType)
{
    return personType == 1 ? QString::fromUtf8("ภ.ง.ด.53") : QString::fromUtf8("ภ.ง.ด.3");
}

const char* const kShippedForm = "wtaxregister.wfm";


struct Field {
    int id;
    const char* caption;
    int row, col;
    int pick; // its pick button, 0 none
};
// Columns 0 and 3 hold the captions of the from and to halves. The constructor puts the edit one
// column to the right and a pick button two to the right, so a new field needs those cells free as
// well.
constexpr Field kFields[] = {
    {CGLFrmPrintForm::IDC_AP_FROM, "APCODE", 0, 0, CGLFrmPrintForm::IDC_AP_FROM_PICK},
    {CGLFrmPrintForm::IDC_AP_TO, "TO", 0, 3, CGLFrmPrintForm::IDC_AP_TO_PICK},
    {CGLFrmPrintForm::IDC_DATE_FROM, "DATE", 1, 0, 0},
    {CGLFrmPrintForm::IDC_DATE_TO, "TO", 1, 3, 0},
    {CGLFrmPrintForm::IDC_GROUP_FROM, "TAX_GROUP", 2, 0, 0},
    {CGLFrmPrintForm::IDC_GROUP_TO, "TO", 2, 3, 0},
};
struct Column {
    const char* caption;
    int width;
    Qt::Alignment align;
};
// The order is the cell order of RunSelection, and PrintRegister reads the cells by the same
// numbers (5 is the amount). A column moved here must be moved in both.
const Column kColumns[] = {
    {"NO", 70, Qt::AlignHCenter}, {"DOCNO", 80, Qt::AlignLeft},    {"DATE", 80, Qt::AlignLeft},
    {"APCODE", 85, Qt::AlignLeft}, {"DETAIL", 185, Qt::AlignLeft}, {"AMOUNT", 100, Qt::AlignRight},
    {"TYPE", 80, Qt::AlignRight},
};
} // namespace

CGLFrmPrintForm::CGLFrmPrintForm() : CMyBaseFormView(IDD), m_form(std::make_unique<CZQObForm>())
{
    SetFormTitle(QStringLiteral("106900"));
    SetUserAuthorization(COMMAND);
    auto* lay = new QGridLayout(this);
    for (const Field& f : kFields) {
        lay->addWidget(new QLabel(ZQRes(QString::fromLatin1(f.caption)), this), f.row, f.col);
        lay->addWidget(RegisterControlT(f.id, new QLineEdit(this)), f.row, f.col + 1);
        if (f.pick) {
            auto* pick = RegisterControlT(f.pick, new QPushButton(QStringLiteral("..."), this));
            lay->addWidget(pick, f.row, f.col + 2);
            // The id is copied into the closure because the click comes long after this loop has
            // ended.
            const int id = f.id;
            connect(pick, &QPushButton::clicked, this, [this, id] { PickSupplier(id); });
        }
    }
    lay->addWidget(new QLabel(ZQRes(QStringLiteral("FORM_FILE")), this), 3, 0);
    m_formFile = RegisterControlT(IDC_FORM_FILE, new QComboBox(this));
    m_formFile->setEditable(true);
    lay->addWidget(m_formFile, 3, 1, 1, 2);
    auto* process = RegisterControlT(IDC_PROCESS, new QPushButton(QStringLiteral("PROCESS"), this));
    auto* print = RegisterControlT(IDC_PRINT, new QPushButton(QStringLiteral("PRINT_FROM"), this));
    lay->addWidget(process, 3, 3);
    lay->addWidget(print, 3, 4);
    m_list = RegisterControlT(IDC_LIST, new QTreeWidget(this));
    lay->addWidget(m_list, 4, 0, 1, 6);
    lay->setRowStretch(4, 1);
    connect(process, &QPushButton::clicked, this, [this] { RunSelection(); });
    connect(print, &QPushButton::clicked, this, [this] { PrintRegister(int(ZQPrintTarget::Preview)); });
    BindRecordCommand(ZQRecCmd::Print, [this] { PrintRegister(int(ZQPrintTarget::Preview)); });
}

// Defined here and not in the header, where CZQObForm is merely declared: the unique_ptr needs the
// complete type to delete the form.
CGLFrmPrintForm::~CGLFrmPrintForm() = default;

void CGLFrmPrintForm::OnInitialUpdate()
{
    QStringList headers;
    for (const Column& c : kColumns)
        headers << ZQRes(QString::fromLatin1(c.caption));
    headers << QStringLiteral("Flag") << QString() << QString(); // hidden: the payee's name and tax id
    m_list->setColumnCount(headers.size());
    m_list->setHeaderLabels(headers);
    for (int i = 0; i < int(std::size(kColumns)); ++i)
        m_list->header()->resizeSection(i, kColumns[i].width);
    // Cells 7 to 9 carry data for printing that the user doesn't see: 7 the person type as a
    // number, 8 the name, 9 the tax id.
    for (int c = 7; c < headers.size(); ++c)
        m_list->setColumnHidden(c, true);
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The form files of the form folder, the shipped register first.
    m_formFile->clear();
    // The shipped name is added without looking in the folder, so the box always has a first
    // entry; the loop below then leaves that name out to avoid listing it twice.
    m_formFile->addItem(QString::fromLatin1(kShippedForm));
    const QDir folder(ZQApp().GetFomFolder());
    for (const QString& name : folder.entryList({QStringLiteral("*.wfm")}, QDir::Files, QDir::Name))
        if (name != QLatin1String(kShippedForm))
            m_formFile->addItem(name);
}

void CGLFrmPrintForm::PickSupplier(int fieldId)
{
    CTaxPrintView::PickSupplierInto(this, DataSource(), GetDlgItemT<QLineEdit>(fieldId));
}

// Starts from an empty list and zero sums, so a query that fails to open returns 0 and leaves
// nothing of the previous selection behind to be printed.
int CGLFrmPrintForm::RunSelection()
{
    m_list->clear();
    m_sum3 = m_sum53 = m_sum = 0;
    QString where;
    QVariantList params;
    // Each call adds its conditions to the shared where text and the matching values to params, so
    // the two stay in step. The text lands directly behind the closing bracket in the statement
    // below and has to bring its own AND.
    auto range = [&](const char* column, const QString& from, const QString& to) {
        ZQAddFromTo(where, params, QStringLiteral("w.") + QLatin1String(column), from, to);
    };
    range("ApCode", GetDlgItemText(IDC_AP_FROM).trimmed(), GetDlgItemText(IDC_AP_TO).trimmed());
    // Dates go through the stored form first, since they are compared with DocDate as the table
    // keeps it.
    range("DocDate", XDateToStore(GetDlgItemText(IDC_DATE_FROM)), XDateToStore(GetDlgItemText(IDC_DATE_TO)));
    range("TaxGroup", GetDlgItemText(IDC_GROUP_FROM).trimmed(), GetDlgItemText(IDC_GROUP_TO).trimmed());
    CQRowset rs(DataSource());
    // The person type is limited to 0 and 1 so that each listed line belongs to one of the two
    // return groups. The inner join also drops tax lines whose supplier code isn't in ZQAP.
    if (!rs.Open(QStringLiteral("SELECT w.DocNo, w.DocDate, w.ApCode, w.ShortDesc, w.WTaxAmount, a.PersonType, "
                                "a.Name1, a.TaxNo, a.IDCardNo FROM ZQAPWTaxList w JOIN ZQAP a ON a.Code = w.ApCode "
                                "WHERE (a.PersonType = 0 OR a.PersonType = 1)%1 ORDER BY w.DocDate, w.ApCode, w.DocNo")
                     .arg(where),
                 params))
        return 0;
    int n = 0;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        // Field numbers count from 1 in the order of the SELECT: 5 is WTaxAmount, 6 PersonType. A
        // column inserted into the statement shifts every number after it.
        const double amount = rs.GetFieldValueDouble(5, 2);
        const int personType = rs.GetFieldValueInt(6);
        auto* item = new QTreeWidgetItem(m_list);
        const QStringList cells{QString::number(++n),           rs.GetFieldValue(1).trimmed(),
                                XDateToShow(rs.GetFieldValue(2)), rs.GetFieldValue(3).trimmed(),
                                rs.GetFieldValue(4),            MoneyType(amount, 2),
                                returnGroup(personType),        QString::number(personType),
                                rs.GetFieldValue(7).trimmed(),
                                ZQPayeeTaxId(personType, rs.GetFieldValue(8), rs.GetFieldValue(9))};
        for (int c = 0; c < cells.size(); ++c) {
            item->setText(c, cells[c]);
            if (c < int(std::size(kColumns)))
                item->setTextAlignment(c, kColumns[c].align | Qt::AlignVCenter);
        }
        (personType == 1 ? m_sum53 : m_sum3) += amount;
        // The overall sum stays equal to the two group sums together. A line of 30.00 for type 1
        // and one of 12.50 for type 0 give 30.00 in m_sum53, 12.50 in m_sum3 and 42.50 here.
        m_sum += amount;
    }
    return n;
}

QString CGLFrmPrintForm::FormFilePath() const
{
    // Only a file of the form folder: a path typed into the field is cut to its name.
    const QString name = QFileInfo(m_formFile->currentText().trimmed()).fileName();
    // Blanks, or a path ending in a slash, leave no file name; the result is then empty and not
    // the path of the folder itself.
    return name.isEmpty() ? QString() : QDir(ZQApp().GetFomFolder()).filePath(name);
}

// Works only in the course of a print run: the last-page test asks the loaded form, and the
// company's particulars are those PrintRegister read at its start. Names are compared in upper
// case, so the form may write them in any case.
QString CGLFrmPrintForm::FieldValue(const QString& variable) const
{
    const QString key = variable.toUpper();
    const int dec = ZQApp().AmountPoint;
    const bool last = m_form->IsEndPageOfCurDoc();
    QString value;
    // Names starting with # are settled here whatever the outcome: one that ZQOwnerVariable
    // doesn't fill prints blank and never falls through to the names below.
    if (key.startsWith(QLatin1Char('#'))) {
        ZQOwnerVariable(key, QString(), value);
        return value;
    }
    if (key == QLatin1String("TODAY"))
        return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    // The sums print on the last page only; earlier pages leave them blank.
    if (key == QLatin1String("SUMWTAX3"))
        return last ? MoneyType(m_sum3, dec) : QString();
    if (key == QLatin1String("SUMWTAX53"))
        return last ? MoneyType(m_sum53, dec) : QString();
    if (key == QLatin1String("SUMWTAX"))
        return last ? MoneyType(m_sum, dec) : QString();
    // The company's particulars, the user and the time; a name the register
    // does not know prints as it is written, as on a form of the user's own.
    return ZQCommonPrintVariable(m_company, key, value) ? value : variable;
}

int CGLFrmPrintForm::PrintRegister(int target)
{
    // Read anew for each run, before the form asks for any field, so a change to the company's
    // details shows on the next print.
    m_company = ZQCompanyDetails(DataSource());
    m_form->DeleteContents();
    if (!m_form->LoadOrReport(FormFilePath()))
        return -1;
    const int rows = m_list->topLevelItemCount();
    // At least 1, because the page count below divides by it.
    const int perPage = qMax(1, m_form->GetItemPerPage());
    // The cast keeps the fraction for rounding up: 45 rows at 20 to a page are 2.25, so 3 pages,
    // where whole-number division would give 2. An empty list gives 0 pages.
    int pages = int(std::ceil(double(rows) / perPage));
    m_form->AddDocProperty(pages, 0, rows);
    CZQObForm::Callbacks cb;
    cb.document = [](int) { return true; };
    // Hands over the whole list in one call. A row's values are all inserted before AddNewRow
    // closes it.
    cb.table = [this](CZQTableItem* item, const QString&) {
        for (int r = 0; r < m_list->topLevelItemCount(); ++r) {
            const QTreeWidgetItem* row = m_list->topLevelItem(r);
            const bool company = row->text(7).toInt() == 1;
            item->InsertData(QStringLiteral("NO"), r + 1); // the lines counted from 1 on paper
            item->InsertData(QStringLiteral("DOCDATE"), row->text(2));
            // The amount goes into the column of its own group and again into WTAX, so a form can
            // show two group columns, a single one, or both. The other group's column gets no
            // value for this row.
            item->InsertData(company ? QStringLiteral("WTAX53") : QStringLiteral("WTAX3"), row->text(5));
            item->InsertData(QStringLiteral("TAXTYPE"), returnGroup(company ? 1 : 0));
            item->InsertData(QStringLiteral("WTAX"), row->text(5));
            item->InsertData(QStringLiteral("DOCNO"), row->text(1));
            item->InsertData(QStringLiteral("APCODE"), row->text(3));
            item->InsertData(QStringLiteral("DETAIL"), row->text(4));
            item->InsertData(QStringLiteral("APNAME"), row->text(8));
            item->InsertData(QStringLiteral("TAXID"), row->text(9));
            item->AddNewRow();
        }
        return true;
    };
    cb.text = [this](const QString& variable, int) {
        return m_form->FieldText(variable, [this](const QString& name) { return FieldValue(name); });
    };
    return m_form->Run(ZQPrintTarget(target), this, cb);
}
