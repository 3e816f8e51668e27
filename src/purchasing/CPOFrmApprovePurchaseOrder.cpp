#include "CPOFrmApprovePurchaseOrder.h"

#include "CBMergeEdit.h"
#include "CBStatusbarProgress.h"
#include "CExQList.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQFormFields.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemDialogHelpers.h"
#include "ZQMoney.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQUnitOfWorkRunner.h"
#include "ZQXHelpers.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

ZQ_REGISTER_VIEW(CPOFrmApprovePurchaseOrder);

namespace {
using F = CPOFrmApprovePurchaseOrder;

QString res(const char* key) { return ZQRes(QString::fromLatin1(key)); }

struct ColumnInfo {
    const char* caption; // a text key, or the literal mark of the check column
    int width;
    bool right;
};
const ColumnInfo kColumns[F::ColCount] = {
    {"S", 30, false},          {"DOCNO_PO", 90, false},  {"DATE_PURCHASE", 70, false}, {"MST_APMASTER", 190, false},
    {"DEPART", 100, false},    {"TAXAMOUNT", 80, true},  {"TOTAL_NET", 80, true},      {"FAX", 0, true},
};
const unsigned kOddRowColour = 0xE6F2F2;
} // namespace

CPOFrmApprovePurchaseOrder::CPOFrmApprovePurchaseOrder() : CMyBaseFormView(IDD)
{
    setWindowTitle(res("20019"));
    SetUserAuthorization(kCommand);
    auto* lay = new QGridLayout(this);
    lay->setContentsMargins(10, 10, 10, 10);
    int row = ZQFormFields::AddRangeRows(this, *this, lay,
                                         {{IDC_FROM_DOCNO, IDC_TO_DOCNO, res("FORM_PONO")},
                                          {IDC_FROM_DATE, IDC_TO_DATE, res("FROM_DATE1")},
                                          {IDC_FROM_SUPPLIER, IDC_TO_SUPPLIER, res("FROM_CODEAP")},
                                          {IDC_FROM_DEPART, IDC_TO_DEPART, res("DEPART_CODE")}},
                                         res("TO"), [this](int id) { lookup(id); });
    const std::pair<int, const char*> buttons[] = {
        {IDC_LOAD, "!F5_PROCESS_CONDIT"}, {IDC_APPROVE, "!F11_ITEM_APPROVE"}, {IDC_APPROVE_FAX, "!APPROVE_SENDFAX"}};
    int col = 1;
    for (const auto& [id, key] : buttons)
        lay->addWidget(RegisterControl(id, new QPushButton(res(key), this)), row, col++);
    connect(GetDlgItemT<QPushButton>(IDC_LOAD), &QPushButton::clicked, this, [this] { FillOrderList(); });
    for (int id : {IDC_APPROVE, IDC_APPROVE_FAX})
        connect(GetDlgItemT<QPushButton>(id), &QPushButton::clicked, this, [this] { ApproveTickedOrders(); });

    m_list = ZQFormFields::MakeRowList(this, *this, IDC_LIST, ColCount, [this](int r) { OpenOrder(r); });
    lay->addWidget(m_list, ++row, 0, 1, 5);
    lay->setRowStretch(row, 1);
    lay->setColumnStretch(4, 1);
}

CBMergeEdit* CPOFrmApprovePurchaseOrder::Field(int id) const { return GetDlgItemT<CBMergeEdit>(id); }

void CPOFrmApprovePurchaseOrder::OnInitialUpdate()
{
    CMyBaseFormView::OnInitialUpdate();
    setWindowTitle(res("20019"));
    for (int id : {IDC_FROM_DATE, IDC_TO_DATE})
        Field(id)->InitialDate(0, 2);
    for (int id : {IDC_FROM_DOCNO, IDC_TO_DOCNO, IDC_FROM_SUPPLIER, IDC_TO_SUPPLIER})
        Field(id)->InitialLink(0, &DataSource(), QString(), QStringLiteral("Code"), QString());
    for (int id : {IDC_FROM_DEPART, IDC_TO_DEPART})
        Field(id)->InitialComboTable(0, &DataSource(), QStringLiteral("SELECT Code, Name FROM ZQDepartment ORDER BY Code"));
    QStringList headers;
    for (const ColumnInfo& c : kColumns)
        headers << (c.caption[1] ? res(c.caption) : QString::fromLatin1(c.caption));
    m_list->setHorizontalHeaderLabels(headers);
    for (int c = 0; c < ColCount; ++c) {
        m_list->setColumnWidth(c, kColumns[c].width);
        m_list->setColumnHidden(c, kColumns[c].width == 0);
    }
    ClearCriteria();
}

void CPOFrmApprovePurchaseOrder::ClearCriteria()
{
    for (int id : {IDC_FROM_DOCNO, IDC_TO_DOCNO, IDC_FROM_DATE, IDC_TO_DATE, IDC_FROM_SUPPLIER, IDC_TO_SUPPLIER})
        Field(id)->ClearData();
    m_list->setRowCount(0);
    GotoDlgCtrl(IDC_FROM_DOCNO);
}

void CPOFrmApprovePurchaseOrder::lookup(int id)
{
    CBMergeEdit* f = Field(id);
    CExQList list(this);
    QString key = QStringLiteral("ApTransConfig"), value = QStringLiteral("Code");
    if (id == IDC_FROM_DOCNO || id == IDC_TO_DOCNO) {
        key = QStringLiteral("POConfig");
        value = QStringLiteral("DocNo");
        QString filter = QStringLiteral(" ZQPurchaseOrder.IsConfirm = 0 AND ZQPurchaseOrder.IsCancel = 0 ");
        // What the user typed is the start of the number, taken literally.
        const QString typed = f->GetData().trimmed();
        if (!typed.isEmpty())
            filter += QStringLiteral(" AND ZQPurchaseOrder.DocNo LIKE %1%2")
                          .arg(ZQQuote(ZQLikeStartsWith(typed)), QLatin1String(kZQLikeEscape));
        list.SetExFilter(filter);
    } else if (id != IDC_FROM_SUPPLIER && id != IDC_TO_SUPPLIER) {
        return;
    }
    CQRowset rs(DataSource());
    if (list.Browse2(rs, key, QString()) && !rs.IsEOF()) {
        f->SetData(rs.GetFieldValue(value).trimmed());
        f->setFocus();
    }
}

void CPOFrmApprovePurchaseOrder::FillOrderList()
{
    QString where = QStringLiteral(" WHERE IsConfirm = 0 AND IsCancel = 0");
    QVariantList params;
    const auto range = [&](const QString& column, const QString& from, const QString& to, bool isDate) {
        ZQFormFields::AddRange(where, params, column, from, to, isDate);
    };
    range(QStringLiteral("DocNo"), Field(IDC_FROM_DOCNO)->GetData(), Field(IDC_TO_DOCNO)->GetData(), false);
    range(QStringLiteral("DocDate"), Field(IDC_FROM_DATE)->GetData(), Field(IDC_TO_DATE)->GetData(), true);
    range(QStringLiteral("ApCode"), Field(IDC_FROM_SUPPLIER)->GetData(), Field(IDC_TO_SUPPLIER)->GetData(), false);
    range(QStringLiteral("DepartCode"), Field(IDC_FROM_DEPART)->GetComboData(), Field(IDC_TO_DEPART)->GetComboData(), false);

    m_list->setRowCount(0);
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT DocNo, DocDate, ApCode, DepartCode, TaxAmount, TotalAmount FROM ZQPurchaseOrder")
                     + where + QStringLiteral(" ORDER BY DocNo, ApCode"),
                 params)
        || rs.IsEOF())
        return;
    const int n = int(rs.GetRecordCount()), digits = ZQApp().AmountPoint;
    CBStatusbarProgress bar(QStringLiteral("Load Res"), 40, n);
    for (int r = 0; r < n; ++r, rs.FetchRow()) {
        bar.SetText(QStringLiteral("%1% Complete").arg(r * 100 / n));
        m_list->insertRow(r);
        const QString depart = rs.GetFieldValue(QStringLiteral("DepartCode")).trimmed();
        const QString cells[ColCount] = {
            QString(),
            rs.GetFieldValue(QStringLiteral("DocNo")).trimmed(),
            XDateToShow(rs.GetFieldValue(QStringLiteral("DocDate"))),
            GetApName(rs.GetFieldValue(QStringLiteral("ApCode")).trimmed()),
            depart.isEmpty() ? QString() : OLEDBGetMasterName(QStringLiteral("ZQDepartment"), depart),
            MoneyType(rs.GetFieldValueDouble(QStringLiteral("TaxAmount")), digits),
            MoneyType(rs.GetFieldValueDouble(QStringLiteral("TotalAmount")), digits),
            QString(),
        };
        const QColor back = r % 2 ? XColorFromRef(kOddRowColour) : QColor(Qt::white);
        for (int c = 0; c < ColCount; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(kColumns[c].right ? int(Qt::AlignRight | Qt::AlignVCenter) : int(Qt::AlignLeft | Qt::AlignVCenter));
            item->setBackground(back);
            m_list->setItem(r, c, item);
        }
        m_list->item(r, ColCheck)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        m_list->item(r, ColCheck)->setCheckState(Qt::Unchecked);
        bar.StepIt();
    }
}

void CPOFrmApprovePurchaseOrder::SetRowCheck(int row, bool checked)
{
    if (QTableWidgetItem* item = m_list->item(row, ColCheck))
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

int CPOFrmApprovePurchaseOrder::ApproveTickedOrders()
{
    QStringList orders;
    for (int r = 0; r < m_list->rowCount(); ++r)
        if (m_list->item(r, ColCheck) && m_list->item(r, ColCheck)->checkState() == Qt::Checked)
            orders << m_list->item(r, ColDocNo)->text();
    if (orders.isEmpty()) {
        ZQUi().MessageBox(this, res("NOT_PARTICULAR"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return 0;
    }
    // Approving is confirming: the menu right alone does not give it.
    CZQSWinApp& app = ZQApp();
    if (!app.IsAdministrator() && app.ZQOption[8] != 1) {
        ShowNoRight();
        return 0;
    }
    CQDataSource& ds = DataSource();
    const bool ok = ZQRunUnitOfWorkOrTell(this, ds, [&]() {
        for (const QString& no : std::as_const(orders))
            if (ds.Execute(QStringLiteral("UPDATE ZQPurchaseOrder SET IsConfirm = 1 WHERE DocNo = ? AND IsConfirm = 0"
                                          " AND IsCancel = 0"),
                           {no})
                < 0)
                return false;
        return true;
    });
    if (!ok)
        return 0;
    ZQUi().MessageBox(this, res("APPROVE_ORDERPO_OK"), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
    ClearCriteria();
    return int(orders.size());
}

void CPOFrmApprovePurchaseOrder::OpenOrder(int row)
{
    const QTableWidgetItem* item = row >= 0 ? m_list->item(row, ColDocNo) : nullptr;
    if (!item || item->text().isEmpty())
        return;
    // The order form takes the filter as it opens, then shows that order.
    ZQApp().ParamString = QStringLiteral("DOCNO='%1'").arg(ZQEscape(item->text()));
    ZQSendMainCommand(kOrderCommand);
    ZQSendMainCommand(1353);
}

void CPOFrmApprovePurchaseOrder::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_PageUp: GotoDlgCtrl(IDC_FROM_DOCNO); return;
    case Qt::Key_PageDown:
    case Qt::Key_F7: return;
    case Qt::Key_F5: FillOrderList(); return;
    case Qt::Key_F11: ApproveTickedOrders(); return;
    default: break;
    }
    CMyBaseFormView::keyPressEvent(e);
}
