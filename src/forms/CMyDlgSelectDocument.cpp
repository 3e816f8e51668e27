#include "CMyDlgSelectDocument.h"

#include "CBStatusbarProgress.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemDialogHelpers.h"
#include "ZQMoney.h"
#include "ZQPickerList.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQXHelpers.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

ZQ_REGISTER_VIEW(CMyDlgSelectDocument);

namespace {

// One group of rows of the union: one document table of one kind.
struct DocGroup {
    int kind;
    const char* table;
    const char* descKey;
    const char* condition;          // on the document table "d"
    const char* balance = "d.BillBalance";
    bool plainCurrency = false;     // billing notes carry no currency
};

const DocGroup kPayable[] = {
    {0, "ZQApInvoice", "NO_PURCHASE", "d.BillBalance > 0 AND d.IsCancel = 0 AND d.IsCompleteSave = 1 AND d.GRIRBillStatus = 0"},
    {0, "ZQApInvoice", "INVOICE_IR", "d.BillBalance > 0 AND d.IsCancel = 0 AND d.IsCompleteSave = 1 AND d.GRIRBillStatus = 2"},
    {1, "ZQAPINVBALANCE", "APINVBALANCE", "d.BillBalance > 0"},
    {2, "ZQStkRefund", "CREDITNOTE",
     "d.BillBalance > 0 AND d.IsCancel = 0 AND d.ReturnMoney = 0 AND d.ReturnStatus = 0 AND d.StatementState = 0"},
    {3, "ZQDebitNote2", "DEBITNOTE", "d.BillBalance > 0 AND d.IsCancel = 0 AND d.StatementState = 0"},
    {4, "ZQAPOtherDebt", "OTHER_AP", "d.BillBalance > 0 AND d.IsCancel = 0 AND d.StatementState = 0"},
    {7, "ZQStatement", "STATEMENT", "d.BillStatus <> 1", "d.TotalAmount", true},
    {8, "ZQAPDepositSpecial", "EARNEST_AP", "d.BillBalance > 0 AND d.IsCancel = 0"},
};

const DocGroup kReceivable[] = {
    {0, "ZQArInvoice", "INVOICE", "d.BillBalance > 0 AND d.IsCancel = 0 AND d.IsCompleteSave = 1 AND d.PayBillStatus = 0"},
    {1, "ZQARINVBALANCE", "INVOICE_YEAR", "d.BillBalance > 0 AND d.PayBillStatus = 0"},
    {2, "ZQCreditNote", "CREDITNOTE",
     "d.BillBalance > 0 AND d.IsCancel = 0 AND d.ReturnMoney = 0 AND d.ReturnStatus = 0 AND d.PayBillStatus = 0"},
    {3, "ZQDebitNote1", "DEBITNOTE", "d.BillBalance > 0 AND d.IsCancel = 0 AND d.PayBillStatus = 0"},
    {4, "ZQAROtherDebt", "OTHER_AR", "d.BillBalance > 0 AND d.IsCancel = 0 AND d.PayBillStatus = 0"},
    {7, "ZQPaybill", "PAYBILL", "d.BillStatus <> 1", "d.TotalAmount", true},
    {8, "ZQARDepositSpecial", "EARNEST_AR", "d.BillBalance > 0 AND d.IsCancel = 0"},
};

const DocGroup kBilling[] = {
    {0, "ZQArInvoice", "INVOICE", "d.BillBalance > 0 AND d.IsCancel = 0 AND d.IsCompleteSave = 1"},
    {1, "ZQARINVBALANCE", "INVOICE_YEAR", "d.BillBalance > 0"},
    {2, "ZQCreditNote", "CREDITNOTE", "d.BillBalance > 0 AND d.IsCancel = 0 AND d.ReturnMoney = 0 AND d.ReturnStatus = 0"},
    {3, "ZQDebitNote1", "DEBITNOTE", "d.BillBalance > 0 AND d.IsCancel = 0"},
    {4, "ZQAROtherDebt", "OTHER_AR", "d.BillBalance > 0 AND d.IsCancel = 0"},
};

bool knownKind(int kind) { return (kind >= 0 && kind <= 4) || kind == 7 || kind == 8; }

} // namespace

CMyDlgSelectDocument::CMyDlgSelectDocument(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    SetCaptionText(ZQRes("SELECT_DOCUMENT_CAPTION"));
    resize(760, 420);
    auto* top = new QVBoxLayout(this);
    m_list = RegisterControlT(1334, ZQMakeReportList(this, true));
    top->addWidget(m_list);
    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    m_selectAll = RegisterControlT(1281, new QCheckBox(ZQRes(QStringLiteral("SELECT_ALL_ITEMS")), this));
    buttons->addWidget(m_selectAll);
    buttons->addStretch();
    auto* ok = ZQAddButton(this, this, buttons, 1020, QStringLiteral("F11_OK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(ZQAddButton(this, this, buttons, 1021, QStringLiteral("ESC_CANCEL")), &QPushButton::clicked, this,
            [this] { OnCancelList(); });
    connect(m_selectAll, &QCheckBox::clicked, this, [this] { OnSelectAll(); });
}

bool CMyDlgSelectDocument::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    if (ListMode == 1)
        setWindowTitle(ZQRes(QStringLiteral("LIST_PAY")));
    else if ((ListMode >= 2 && ListMode <= 5) || ListMode == 99)
        setWindowTitle(ZQRes(QStringLiteral("LIST_RECEIVE")));
    const bool parent = ListMode == 99;
    ZQAddListColumn(m_list, QStringLiteral("S"), 25, 2);
    ZQAddListColumn(m_list, ZQRes(QStringLiteral("DOCNO")), 100, 0);
    ZQAddListColumn(m_list, ZQRes(QStringLiteral("DOCDATE")), 80, 0);
    ZQAddListColumn(m_list, ZQRes(QStringLiteral("COMMENT_DESC")), 150, 0);
    ZQAddListColumn(m_list, ZQRes(QStringLiteral("BILL_INVBALANCE")), 100, 1);
    ZQAddListColumn(m_list, QStringLiteral("BillType"), 0, 2);
    ZQAddListColumn(m_list, ZQRes(QStringLiteral("ARCODE")), parent ? 100 : 0, 0);
    ZQAddListColumn(m_list, ZQRes(QStringLiteral("ARNAME")), parent ? 150 : 0, 0);
    LoadDocuments();
    return true;
}

QString CMyDlgSelectDocument::BuildQuery(QVariantList& params) const
{
    params.clear();
    const DocGroup* groups = nullptr;
    int count = 0;
    switch (ListMode) {
    case 1: groups = kPayable; count = 8; break;
    case 3: groups = kPayable; count = 6; break;
    case 2: groups = kReceivable; count = 7; break;
    case 4: groups = kBilling; count = 5; break;
    case 5:
    case 99: groups = kReceivable; count = 6; break;
    default: return QString();
    }
    // The documents the caller already holds, per kind.
    QHash<int, QStringList> excluded;
    for (const QString& entry : DocumentList) {
        // The kind follows the last comma: a number may hold commas of its own.
        const int comma = entry.lastIndexOf(QLatin1Char(','));
        if (comma <= 0)
            continue;
        const QChar last = entry.at(entry.size() - 1);
        if (!last.isDigit())
            continue;
        const int kind = last.digitValue();
        if (knownKind(kind))
            excluded[kind].append(entry.left(comma));
    }
    const bool parent = ListMode == 99;
    const bool temporary = ListMode == 5 || parent;
    QStringList selects;
    for (int g = 0; g < count; ++g) {
        const DocGroup& grp = groups[g];
        const bool billingNote = grp.kind == 7;
        QString balance = QString::fromLatin1(temporary && billingNote ? "d.BillTemporary" : grp.balance);
        QString sql = QStringLiteral("SELECT ");
        if (parent)
            sql += QStringLiteral("d.ArCode AS ArCode, ");
        sql += QStringLiteral("%1 AS MyType, d.DocNo AS DocNo, d.DocDate AS DocDate, %2 AS MyDesc, %3 AS BillBalance, ")
                   .arg(grp.kind)
                   .arg(ZQQuote(ZQRes(QString::fromLatin1(grp.descKey))), balance);
        if (ListMode == 4)
            sql += QStringLiteral("d.PayBillAmount AS PayBillAmount, ");
        sql += grp.plainCurrency ? QStringLiteral("'' AS CurrencyCode, 1.0 AS ExchangeRate, ")
                                 : QStringLiteral("d.CurrencyCode AS CurrencyCode, d.ExchangeRate AS ExchangeRate, ");
        sql += QStringLiteral("d.RowOrder AS RowOrder FROM %1 d").arg(QString::fromLatin1(grp.table));
        if (parent)
            sql += QStringLiteral(" JOIN zqar c ON d.arcode = c.code WHERE c.parentcode = ?");
        else
            sql += groups == kPayable ? QStringLiteral(" WHERE d.ApCode = ?") : QStringLiteral(" WHERE d.ArCode = ?");
        params << PartnerCode;
        sql += QStringLiteral(" AND ") + QString::fromLatin1(grp.condition);
        if (temporary)
            sql += QStringLiteral(" AND d.BillTemporary > 0");
        if (ListMode == 4 && BillingFlag != 1)
            sql += QStringLiteral(" AND d.PayBillAmount > 0");
        const QStringList numbers = excluded.value(grp.kind);
        if (!numbers.isEmpty()) {
            QStringList marks;
            for (const QString& n : numbers) {
                marks << QStringLiteral("?");
                params << n;
            }
            sql += QStringLiteral(" AND d.DocNo NOT IN (%1)").arg(marks.join(QLatin1Char(',')));
        }
        selects << sql;
    }
    QString sql = selects.join(QStringLiteral(" UNION ALL "));
    sql += parent ? QStringLiteral(" ORDER BY ArCode, DocDate, DocNo") : QStringLiteral(" ORDER BY DocDate DESC, DocNo");
    return sql;
}

void CMyDlgSelectDocument::LoadDocuments()
{
    m_list->clear();
    QVariantList params;
    const QString sql = BuildQuery(params);
    if (sql.isEmpty())
        return;
    CQRowset rs(DataSource());
    if (!rs.Open(sql, params) || rs.IsEOF())
        return;
    const long total = rs.GetRecordCount();
    CBStatusbarProgress bar(QStringLiteral("Load Res"), 40, int(total), 0, 0);
    const bool parent = ListMode == 99;
    bar.SetText(QStringLiteral("%d%% Complete"));
    const int digits = ZQApp().AmountPoint;
    do {
        bar.StepIt();
        QString amount = rs.GetFieldValueDoubleSTR(QStringLiteral("BillBalance"), digits);
        if (Takes && !Takes(rs.GetFieldValueInt(QStringLiteral("MyType")), rs.GetFieldValue(QStringLiteral("DocNo")).trimmed()))
            continue;
        if (Offer) {
            const std::optional<double> offered =
                Offer(rs.GetFieldValueInt(QStringLiteral("MyType")), rs.GetFieldValue(QStringLiteral("DocNo")).trimmed());
            if (!offered || ZQRound(*offered, digits) <= 0)
                continue;
            amount = MoneyType(*offered, digits);
        }
        QStringList texts{QString(), rs.GetFieldValue(QStringLiteral("DocNo")), XStoredDateShown(rs.GetFieldValue(QStringLiteral("DocDate"))),
                          rs.GetFieldValue(QStringLiteral("MyDesc")), amount, rs.GetFieldValue(QStringLiteral("MyType"))};
        if (parent) {
            const QString code = rs.GetFieldValue(QStringLiteral("ArCode"));
            texts << code << GetArName(code);
        }
        ZQAddListRow(m_list, texts, true);
    } while (rs.FetchRow());
    ZQStripeRows(m_list, QColor(242, 242, 230));
}

void CMyDlgSelectDocument::OnSelectAll()
{
    SelectAll = m_selectAll->isChecked() ? 1 : 0;
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    for (int r = 0; r < m_list->topLevelItemCount(); ++r) {
        QTreeWidgetItem* item = m_list->topLevelItem(r);
        if (!SelectAll)
            ZQSetRowChecked(item, false);
        else if (selected.isEmpty() || selected.contains(item))
            ZQSetRowChecked(item, true);
    }
}

void CMyDlgSelectDocument::OnOK()
{
    DocumentList.clear();
    for (int r = 0; r < m_list->topLevelItemCount(); ++r) {
        QTreeWidgetItem* item = m_list->topLevelItem(r);
        if (ZQIsRowChecked(item))
            DocumentList << item->text(1) + QLatin1Char(',') + item->text(5);
    }
    EndDialog(IDOK_CODE);
}

void CMyDlgSelectDocument::OnCancelList()
{
    // The caller copies the empty list back and loads nothing.
    DocumentList.clear();
    EndDialog(IDOK_CODE);
}

void CMyDlgSelectDocument::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F11) {
        OnOK();
        return;
    }
    CMyBaseDialog::keyPressEvent(e);
}
