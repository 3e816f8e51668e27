#include "CPOFrmAdjGRStatus.h"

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
#include "ZQRemainQty.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQUnitOfWorkRunner.h"
#include "ZQXHelpers.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

ZQ_REGISTER_VIEW(CPOFrmAdjGRStatus);

namespace {
using F = CPOFrmAdjGRStatus;

QString res(const char* key) { return ZQRes(QString::fromLatin1(key)); }

const struct {
    const char* caption; // a text key, or the literal mark of the check column
    int width;
} kColumns[F::ColCount] = {{"S", 25},           {"DOCNO", 100},        {"DOCDATE", 80},        {"APCODE", 100},
                           {"MST_APMASTER", 200}, {"REFERANCE_NO", 100}, {"REFERANCE_DATE", 80}};
} // namespace

CPOFrmAdjGRStatus::CPOFrmAdjGRStatus() : CMyBaseFormView(IDD)
{
    SetUserAuthorization(kCommand);
    auto* lay = new QGridLayout(this);
    lay->setContentsMargins(10, 10, 10, 10);
    int row = ZQFormFields::AddRangeRows(this, *this, lay,
                                         {{IDC_FROM_DATE, IDC_TO_DATE, res("FROM_DATE1")},
                                          {IDC_FROM_DOCNO, IDC_TO_DOCNO, res("FROM_PRODUCT_RECEIPT")},
                                          {IDC_FROM_SUPPLIER, IDC_TO_SUPPLIER, res("FROM_CODEAP")},
                                          {IDC_FROM_DEPART, IDC_TO_DEPART, res("FROM_DEPART_CODE")}},
                                         res("TO"), [this](int id) { lookup(id); });
    auto* process = RegisterControlT(IDC_PROCESS, new QPushButton(res("PROCESS"), this));
    auto* adjust = RegisterControlT(IDC_ADJUST, new QPushButton(res("ADJUST"), this));
    auto* all = RegisterControlT(IDC_SELECT_ALL, new QRadioButton(res("SELECT_ALL"), this));
    auto* none = RegisterControlT(IDC_DESELECT_ALL, new QRadioButton(res("DESELECT_ALL"), this));
    lay->addWidget(process, row, 1);
    lay->addWidget(adjust, row, 2);
    lay->addWidget(all, row, 3);
    lay->addWidget(none, row, 4);
    connect(process, &QPushButton::clicked, this, [this] { FillReceiptList(); });
    connect(adjust, &QPushButton::clicked, this, [this] { AdjustBillStatus(); });
    connect(all, &QRadioButton::clicked, this, [this] { CheckAll(true); });
    connect(none, &QRadioButton::clicked, this, [this] { CheckAll(false); });

    m_list = ZQFormFields::MakeRowList(this, *this, IDC_LIST, ColCount, [this](int r) { OpenReceipt(r); });
    lay->addWidget(m_list, ++row, 0, 1, 6);
    lay->setRowStretch(row, 1);
    lay->setColumnStretch(5, 1);
}

CBMergeEdit* CPOFrmAdjGRStatus::Field(int id) const { return GetDlgItemT<CBMergeEdit>(id); }

void CPOFrmAdjGRStatus::OnInitialUpdate()
{
    CMyBaseFormView::OnInitialUpdate();
    setWindowTitle(ZQApp().GetMenuRes(QStringLiteral("20020")));
    for (int id : {IDC_FROM_DATE, IDC_TO_DATE})
        Field(id)->InitialDate(0, 2);
    for (int id : {IDC_FROM_DOCNO, IDC_TO_DOCNO, IDC_FROM_SUPPLIER, IDC_TO_SUPPLIER})
        Field(id)->InitialLink(0, &DataSource(), QString(), QStringLiteral("Code"), QString());
    for (int id : {IDC_FROM_DEPART, IDC_TO_DEPART})
        Field(id)->InitialComboTable(0, &DataSource(), QStringLiteral("SELECT Code, Name FROM ZQDepartment ORDER BY Code"));
    QStringList headers;
    for (const auto& c : kColumns)
        headers << (c.caption[1] ? res(c.caption) : QString::fromLatin1(c.caption));
    m_list->setHorizontalHeaderLabels(headers);
    for (int c = 0; c < ColCount; ++c)
        m_list->setColumnWidth(c, kColumns[c].width);
    clearCriteria();
}

void CPOFrmAdjGRStatus::clearCriteria()
{
    for (int id : {IDC_FROM_DATE, IDC_TO_DATE, IDC_FROM_DOCNO, IDC_TO_DOCNO, IDC_FROM_SUPPLIER, IDC_TO_SUPPLIER,
                   IDC_FROM_DEPART, IDC_TO_DEPART})
        Field(id)->ClearData();
}

void CPOFrmAdjGRStatus::lookup(int id)
{
    CBMergeEdit* f = Field(id);
    CExQList list(this);
    QString key = QStringLiteral("ApTransConfig"), value = QStringLiteral("Code");
    if (id == IDC_FROM_DOCNO || id == IDC_TO_DOCNO) {
        // Only receipts not yet billed are offered here.
        key = QStringLiteral("PurchaseConfig");
        value = QStringLiteral("DocNo");
        list.SetExFilter(QStringLiteral(" GRIRBillStatus = 1 AND GRBillStatus = 0 "));
    } else if (id != IDC_FROM_SUPPLIER && id != IDC_TO_SUPPLIER) {
        return;
    }
    CQRowset rs(DataSource());
    if (list.Browse2(rs, key, QString()) && !rs.IsEOF()) {
        f->SetData(rs.GetFieldValue(value).trimmed());
        f->setFocus();
    }
}

void CPOFrmAdjGRStatus::FillReceiptList()
{
    QString where = QStringLiteral(" WHERE GRIRBillStatus = 1 AND IsCompleteSave = 1");
    QVariantList params;
    const auto range = [&](const char* column, const QString& from, const QString& to, bool isDate) {
        ZQFormFields::AddRange(where, params, QString::fromLatin1(column), from, to, isDate);
    };
    range("DocDate", Field(IDC_FROM_DATE)->GetData(), Field(IDC_TO_DATE)->GetData(), true);
    range("DocNo", Field(IDC_FROM_DOCNO)->GetData(), Field(IDC_TO_DOCNO)->GetData(), false);
    range("ApCode", Field(IDC_FROM_SUPPLIER)->GetData(), Field(IDC_TO_SUPPLIER)->GetData(), false);
    range("DepartCode", Field(IDC_FROM_DEPART)->GetComboData(), Field(IDC_TO_DEPART)->GetComboData(), false);
    m_list->setRowCount(0);
    CQDataSource& ds = DataSource();
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT DocDate, DocNo, ApCode FROM ZQApInvoice") + where
                     + QStringLiteral(" ORDER BY DocDate, DocNo, ApCode"),
                 params))
        return;
    auto add = [this](const QStringList& cells) {
        const int r = m_list->rowCount();
        m_list->insertRow(r);
        for (int c = 0; c < ColCount; ++c)
            m_list->setItem(r, c, new QTableWidgetItem(cells.value(c)));
        m_list->item(r, ColCheck)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        m_list->item(r, ColCheck)->setCheckState(Qt::Unchecked);
    };
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const QString no = rs.GetFieldValue("DocNo").trimmed(), supplier = rs.GetFieldValue("ApCode").trimmed();
        const QStringList receipt{QString(), no, XDateToShow(rs.GetFieldValue("DocDate")), supplier, GetApName(supplier)};
        // One row per debt set-up the receipt's live lines name; further ones under it.
        CQRowset refs(ds);
        bool first = true;
        if (refs.Open(QStringLiteral("SELECT DISTINCT s.IRRefNo, h.DocDate FROM ZQApInvoiceSub s LEFT JOIN ZQApInvoice h"
                                     " ON h.DocNo = s.IRRefNo WHERE s.DocNo = ? AND s.TransState = 0 AND s.IsCancel = 0"
                                     " ORDER BY s.IRRefNo"),
                      {no}))
            for (; !refs.IsEOF(); refs.FetchRow(), first = false) {
                const QString date = refs.GetFieldValue(2);
                const QStringList ref{refs.GetFieldValue(1).trimmed(), date.isEmpty() ? QString() : XDateToShow(date)};
                add(first ? receipt + ref : QStringList{QString(), QString(), QString(), QString(), QString()} + ref);
            }
        if (first)
            add(receipt);
    }
}

void CPOFrmAdjGRStatus::SetRowCheck(int row, bool checked)
{
    if (QTableWidgetItem* item = m_list->item(row, ColCheck))
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void CPOFrmAdjGRStatus::CheckAll(bool checked)
{
    for (int r = 0; r < m_list->rowCount(); ++r)
        SetRowCheck(r, checked);
}

int CPOFrmAdjGRStatus::AdjustBillStatus()
{
    if (m_list->rowCount() == 0) {
        ZQUi().MessageBox(this, res("NO_LIST"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return -1;
    }
    if (ZQUi().MessageBox(this, res("ADJUST_GR_CONFIRM"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return -1;
    QStringList receipts;
    for (int r = 0; r < m_list->rowCount(); ++r)
        if (m_list->item(r, ColCheck)->checkState() == Qt::Checked && !m_list->item(r, ColDocNo)->text().isEmpty())
            receipts << m_list->item(r, ColDocNo)->text();
    if (receipts.isEmpty()) {
        ZQUi().MessageBox(this, res("NOT_ADJUST"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return -1;
    }
    CQDataSource& ds = DataSource();
    // All ticked receipts are counted again in one unit of work, under their lines' lock.
    CBStatusbarProgress bar(QStringLiteral("Update data (GR)"), 40, int(receipts.size()));
    const bool ok = ZQRunUnitOfWorkOrTell(this, ds, [&]() {
        return ZQRecountRemain(ds, ZQRemainRuleOf(ZQOrderRemainKind::GoodsReceipt), receipts, ZQApp().QtyPoint);
    });
    bar.SetPos(int(receipts.size()));
    if (!ok)
        return -1;
    int billed = 0;
    for (const QString& no : std::as_const(receipts)) {
        CQRowset rs(ds);
        if (rs.Open(QStringLiteral("SELECT COALESCE(GRBillStatus, 0) FROM ZQApInvoice WHERE DocNo = ?"), {no}) && !rs.IsEOF())
            billed += rs.GetFieldValueInt(1) == 1;
    }
    ZQUi().MessageBox(this, QStringLiteral("%1 %2 %3").arg(res("TOTAL_ADJUST")).arg(billed).arg(res("LIST")), ZQUiCaption(),
                      MB_OK | MB_ICONINFORMATION);
    m_list->setRowCount(0);
    clearCriteria();
    return billed;
}

void CPOFrmAdjGRStatus::OpenReceipt(int row)
{
    const QTableWidgetItem* item = row >= 0 ? m_list->item(row, ColDocNo) : nullptr;
    if (!item || item->text().isEmpty())
        return;
    // The receipt form takes the filter as it opens, then shows that receipt.
    ZQApp().ParamString = QStringLiteral("DOCNO='%1'").arg(ZQEscape(item->text()));
    ZQSendMainCommand(kReceiptCommand);
    ZQSendMainCommand(1353);
}
