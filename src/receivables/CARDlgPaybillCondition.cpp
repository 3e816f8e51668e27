/*
 * Turns the ranges a clerk enters and the document kinds ticked into one SELECT over the customer
 * documents still open to billing. Two tables drive it: kGrids describes the range grids and
 * kKinds the document tables, and the constructor, OnInitDialog and BuildQuery walk or search
 * them. BuildQuery writes one SELECT for each ticked kind and joins them with UNION, keeping the
 * bound values in the order of their placeholders. OnOK stores the result in m_query before it
 * closes the dialog.
 */
#include "CARDlgPaybillCondition.h"

#include "CBInputListWnd.h"
#include "CExQList.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQItemDialogHelpers.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQXHelpers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using C = CARDlgPaybillCondition;

// What a condition grid ranges over.
enum class Range { Date, Code, Days };
// The from and to keys label the two columns, and kind is the column style of both. A grid with a
// listSpec picks from listTable, and BuildQuery then reads its cells through GetComboData instead
// of GetData.
struct GridDef {
    int id;
    const char* group;
    const char* from;
    const char* to;
    int kind;
    Range range;
    const char* listSpec = nullptr;
    const char* listTable = nullptr;
};
// BuildQuery asks for these grids by id. An entry added here appears on the screen but narrows
// nothing until a clause is built for it there.
const GridDef kGrids[] = {
    {C::IDC_DOCDATE, "DOCDATE", "GL_FROM_DATE", "TODATE_OF_MONTH", GRID_DATE, Range::Date},
    {C::IDC_DUEDATE, "SETTLE_DATE", "GL_FROM_DATE", "TODATE_OF_MONTH", GRID_DATE, Range::Date},
    {C::IDC_CUSTOMER, "MST_ARMASTER", "FROM_CUSTCODE", "CUST_TO", GRID_PICK, Range::Code},
    {C::IDC_GROUP, "ARGROUP_CODE", "FROM_AR_GROUP", "TO_AR_GROUP", GRID_LIST, Range::Code,
     "Group Code,Code,50^Group Name,Name,150", "ZQARGroup"},
    {C::IDC_SALE, "SALE_ID", "FROM_SALE_CODE", "TO_SALE_CODE", GRID_LIST, Range::Code, "Sale Code,Code,50^Sale Name,Name,150",
     "ZQSale"},
    {C::IDC_AREA, "SALEAREACODE", "FROM_SALE_AREA", "SALEAREACODE_TO", GRID_LIST, Range::Code,
     "Sale Code,Code,50^Sale Name,Name,150", "ZQSaleArea"},
    {C::IDC_CREDITDAY, "CREDIT_PAY_DAY", "FROMDAY", "TODAY", GRID_TEXT, Range::Days},
};

// The kinds of open document, their check boxes, tables and what makes one open to billing.
struct KindDef {
    int box;
    const char* key;
    const char* table;
    // Goes into the WHERE as it stands, with nothing bound. A question mark in it would shift the
    // values of the placeholders behind it.
    const char* fixed;
};
// The position of an entry is the MyType its rows carry, 0 for invoices up to 4 for other debts,
// so reordering changes what the result says. BuildQuery also tests for position 0 as the kind
// that keeps sales area and customer group in its own table.
const KindDef kKinds[] = {
    {C::IDC_INVOICE, "INVOICE", "ZQArInvoice",
     "PosStatus = 0 AND IsCancel = 0 AND IsCompleteSave = 1 AND BillBalance > 0 AND PayBillAmount > 0"},
    {C::IDC_BALANCEFIRST, "BALANCEFIRST", "ZQARInvBalance", "BillBalance > 0 AND PayBillAmount > 0"},
    {C::IDC_CREDITNOTE, "CREDITNOTE", "ZQCreditNote",
     "COALESCE(IsPos, 0) = 0 AND IsCancel = 0 AND IsCompleteSave = 1 AND BillBalance > 0 AND PayBillAmount > 0"
     " AND COALESCE(ReturnStatus, 0) = 0 AND COALESCE(ReturnMoney, 0) = 0"},
    {C::IDC_DEBITNOTE, "DEBITNOTE", "ZQDebitNote1", "IsCancel = 0 AND IsCompleteSave = 1 AND BillBalance > 0 AND PayBillAmount > 0"},
    {C::IDC_OTHER, "OTHER_AR", "ZQAROtherDebt", "IsCancel = 0 AND BillBalance > 0 AND PayBillAmount > 0"},
};

// A clause and the values it binds.
struct Clause {
    // Holds one placeholder for each entry of params, in the same order; empty when the grid
    // narrows nothing.
    QString sql;
    QVariantList params;
    bool isEmpty() const { return sql.isEmpty(); }
};

} // namespace

CARDlgPaybillCondition::CARDlgPaybillCondition(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    setWindowTitle(ZQRes(QStringLiteral("PAYBILL_CONDITION_TITLE")));
    auto* top = new QVBoxLayout(this);
    auto* grids = new QGridLayout;
    top->addLayout(grids);
    int n = 0;
    for (const GridDef& g : kGrids) {
        auto* box = new QGroupBox(ZQRes(g.group), this);
        auto* lay = new QVBoxLayout(box);
        lay->addWidget(RegisterControlT(g.id, new CBInputListWnd(box, g.id)));
        // Two boxes to a row: the fifth grid (n = 4) goes to row 2, column 0, and the seventh
        // stands alone in row 3.
        grids->addWidget(box, n / 2, n % 2);
        ++n;
    }
    auto* kinds = new QGridLayout;
    top->addLayout(kinds);
    n = 0;
    for (const KindDef& k : kKinds) {
        auto* c = RegisterControlT(k.box, new QCheckBox(ZQRes(k.key), this));
        kinds->addWidget(c, 0, n++);
        if (k.box == IDC_CREDITNOTE || k.box == IDC_DEBITNOTE)
            connect(c, &QCheckBox::clicked, this, [this] { OnNoteKindClicked(); });
    }
    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    buttons->addStretch();
    connect(ZQAddButton(this, this, buttons, IDC_OK, ZQRes("IDOK")), &QPushButton::clicked, this, [this] { OnOK(); });
    connect(ZQAddButton(this, this, buttons, 1021, ZQRes("ESC_CANCEL")), &QPushButton::clicked, this, [this] { OnCancel(); });
    resize(720, 560);
}

CBInputListWnd* CARDlgPaybillCondition::Grid(int id) const { return GetDlgItemT<CBInputListWnd>(id); }

bool CARDlgPaybillCondition::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    for (const GridDef& g : kGrids) {
        CBInputListWnd* grid = Grid(g.id);
        grid->SetDataSource(&DataSource());
        for (int c = 0; c < 2; ++c) {
            grid->InsertColumn(c, ZQRes(c == 0 ? g.from : g.to), 80, g.kind);
            if (g.listSpec) {
                grid->AddComboData(c, QString::fromLatin1(g.listSpec));
                grid->AddComboData(c, QStringLiteral("SELECT Code, Name FROM %1").arg(QLatin1String(g.listTable)));
                grid->AddComboData(c, QStringLiteral("Code"));
            }
        }
        grid->InsertShadowColumn(0, QStringLiteral("RowOrder"));
        grid->SetLineColor(0xF2F2E6);
        // The customer grid has no list of its own: a pick in either bound opens the customer
        // browser instead.
        if (g.id == IDC_CUSTOMER)
            grid->SetNotifyHandler([this](CBInputListWnd* w, int code, int col, int row) {
                if (code == GN_PICK && (col == 0 || col == 1))
                    onCustomerLookup(w, col, row);
            });
    }
    for (const KindDef& k : kKinds)
        GetDlgItemT<QCheckBox>(k.box)->setChecked(true);
    // Qt does not emit clicked for setChecked, so the lock has to be set here by hand. Both note
    // kinds start ticked, so the credit days start locked.
    OnNoteKindClicked();
    return true;
}

void CARDlgPaybillCondition::OnNoteKindClicked()
{
    // Notes keep no credit days of their own to range over.
    const bool notes = GetDlgItemT<QCheckBox>(IDC_CREDITNOTE)->isChecked() || GetDlgItemT<QCheckBox>(IDC_DEBITNOTE)->isChecked();
    // Either note kind is enough to lock both columns, and they open again once neither is ticked.
    // BuildQuery does not look at this lock; it goes by whether a table has a CreditDay column.
    for (int c = 0; c < 2; ++c)
        Grid(IDC_CREDITDAY)->SetColStyle(c, notes ? GRID_TEXT_LOCKED : GRID_TEXT);
}

// Writes the code of the chosen customer into the cell that asked for it; when Browse2 returns
// false the cell keeps what it had.
void CARDlgPaybillCondition::onCustomerLookup(CBInputListWnd* grid, int col, int row)
{
    CExQList list(this);
    CQRowset rs(DataSource());
    if (!list.Browse2(rs, QStringLiteral("ArTransConfig"), QString()))
        return;
    const QString code = rs.GetFieldValue(QStringLiteral("Code")).trimmed();
    grid->SetControlData(code);
    grid->SetData(code, col, row);
}

ZQBillingQuery CARDlgPaybillCondition::BuildQuery() const
{
    // A grid's clause over a column: its rows joined by "or", each a range
    // when both bounds are filled, the lower bound alone when only it is.
    const auto clause = [this](const GridDef& g, const QString& column) {
        Clause out;
        const CBInputListWnd* grid = Grid(g.id);
        QStringList parts;
        // An invalid value means no bound: a blank cell, or days that are no whole number. With
        // commas taken out, "1,000" gives 1000, while "7.5" gives no bound.
        const auto value = [&](int c, int r) -> QVariant {
            const QString text = g.listSpec ? grid->GetComboData(c, r).trimmed() : grid->GetData(c, r).trimmed();
            if (text.isEmpty())
                return QVariant();
            if (g.range == Range::Date)
                return XDateToStore(text);
            if (g.range == Range::Days) {
                bool whole = false;
                const int days = QString(text).remove(QLatin1Char(',')).toInt(&whole);
                return whole ? QVariant(days) : QVariant();
            }
            return text;
        };
        for (int r = 0; r < grid->GetRecordCount(); ++r) {
            const QVariant lo = value(0, r), hi = value(1, r);
            // A row with only its upper bound filled is passed over; it does not mean "up to".
            if (!lo.isValid())
                continue;
            if (hi.isValid()) {
                parts << QStringLiteral("%1 BETWEEN ? AND ?").arg(column);
                out.params << lo << hi;
            } else {
                // A lower bound alone asks for equality, not "from here on". On CreditDay, a row 5
                // to 10 and a row with 20 alone give "(CreditDay BETWEEN ? AND ? or CreditDay =
                // ?)" with 5, 10, 20.
                parts << QStringLiteral("%1 = ?").arg(column);
                out.params << lo;
            }
        }
        // The brackets hold the alternatives together behind the AND put in front later. Without
        // them a second row would match documents that fail the kind's fixed conditions.
        if (!parts.isEmpty())
            out.sql = QLatin1Char('(') + parts.join(QStringLiteral(" or ")) + QLatin1Char(')');
        return out;
    };
    const auto grid = [](int id) -> const GridDef& {
        for (const GridDef& g : kGrids)
            if (g.id == id)
                return g;
        return kGrids[0];
    };
    ZQBillingQuery q;
    QStringList selects;
    CQDataSource& ds = const_cast<CARDlgPaybillCondition*>(this)->DataSource();
    for (int kind = 0; kind < int(std::size(kKinds)); ++kind) {
        const KindDef& k = kKinds[kind];
        if (!GetDlgItemT<QCheckBox>(k.box)->isChecked())
            continue;
        const QString table = QLatin1String(k.table);
        // Of the customer master for the kinds that do not keep it themselves.
        const auto ofCustomer = [&](const char* column) {
            // For ZQCreditNote and GroupCode this reads "(SELECT GroupCode FROM ZQAR WHERE
            // ZQAR.Code = ZQCreditNote.ArCode)", which stands where a column name would.
            return kind == 0 ? QLatin1String(column)
                             : QStringLiteral("(SELECT %1 FROM ZQAR WHERE ZQAR.Code = %2.ArCode)").arg(QLatin1String(column), table);
        };
        // UNION needs the same columns in the same order from every kind. It also drops equal
        // rows, and MyType keeps documents of two kinds apart even if all else in them agrees.
        QString sql = QStringLiteral("SELECT ArCode AS Arcode, DocNo, DocDate, DueDate, BillBalance, PayBillAmount, %1 AS MyType,"
                                     " RowOrder, DepartCode, SaleCode FROM %2 WHERE %3")
                          .arg(kind)
                          .arg(table, QLatin1String(k.fixed));
        QVariantList params;
        std::vector<Clause> clauses = {clause(grid(IDC_DOCDATE), QStringLiteral("DocDate")),
                                       clause(grid(IDC_DUEDATE), QStringLiteral("DueDate")),
                                       clause(grid(IDC_CUSTOMER), QStringLiteral("ArCode")),
                                       clause(grid(IDC_SALE), QStringLiteral("SaleCode"))};
        // A kind whose documents keep no credit days is not narrowed by them.
        if (ds.Dialect().ColumnExists(ds, table, QStringLiteral("CreditDay")))
            clauses.push_back(clause(grid(IDC_CREDITDAY), QStringLiteral("CreditDay")));
        clauses.push_back(clause(grid(IDC_AREA), kind == 0 ? QStringLiteral("SaleAreaCode") : ofCustomer("SaleAreaCode")));
        // The group has two names: CustGroupCode on the invoice, GroupCode in the customer master.
        clauses.push_back(clause(grid(IDC_GROUP), kind == 0 ? QStringLiteral("CustGroupCode") : ofCustomer("GroupCode")));
        for (const Clause& c : clauses)
            if (!c.isEmpty()) {
                // Text and values are added together, so that the nth placeholder meets the nth
                // value; a change to the order of clauses must move both.
                sql += QStringLiteral(" AND ") + c.sql;
                params << c.params;
            }
        selects << sql;
        q.params << params;
    }
    // With no kind ticked the query goes back with its text, values and display all empty, rather
    // than as a lone ORDER BY.
    if (selects.isEmpty())
        return q;
    // One customer's documents together, oldest first.
    q.sql = selects.join(QStringLiteral(" UNION ")) + QStringLiteral(" ORDER BY Arcode, DocDate, DocNo");
    // What the clerk reads: the values written in.
    QString shown;
    // Counts the values used so far. Each question mark takes the next one, days as bare digits
    // and the rest through ZQQuote, so "CreditDay = ?" with 30 reads "CreditDay = 30". The
    // statement in q.sql keeps its placeholders.
    int p = 0;
    for (const QChar ch : std::as_const(q.sql)) {
        if (ch == QLatin1Char('?') && p < q.params.size()) {
            const QVariant v = q.params.at(p++);
            shown += v.typeId() == QMetaType::Int ? QString::number(v.toInt()) : ZQQuote(v.toString());
        } else {
            shown += ch;
        }
    }
    q.display = shown;
    return q;
}

void CARDlgPaybillCondition::OnOK()
{
    m_query = BuildQuery();
    EndDialog(IDOK_CODE);
}
