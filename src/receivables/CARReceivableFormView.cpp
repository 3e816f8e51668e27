#include "CARReceivableFormView.h"

#include "CBComboPopup.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "ZQDataAccess.h"
#include "ZQDialogOptions.h"
#include "ZQMoney.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QCursor>
#include <QDate>
#include <QGridLayout>
#include <QLineEdit>

CARReceivableFormView::CARReceivableFormView(int templateId, const ZQSettlingKind& kind, const char* title,
                                             const char* configKey, const char* helpKey)
    : CMyEspeciallyFormView(templateId)
{
    SetFormTitle(QString::fromUtf8(title));
    SetConfigKey(QLatin1String(configKey));
    SetHelpKey(QLatin1String(helpKey));
    SetUserAuthorization(kind.command);
    SetMainTable(QLatin1String(kind.header));
    SetKeyField(QStringLiteral("DocNo"));
    SetLineTable(QLatin1String(kind.lines));
    // The services the work uses are the form's own; the road refreshes their context.
    m_work = std::make_unique<ZQReceiptWork>(
        kind, m_data, ZQDocumentSides{&SideContext(), &TaxLines, &WTaxLines, &MoneyLines, &Deposits, &Serials, &Lots, &GLLines, &GLProcess});
}

QGridLayout* CARReceivableFormView::LayOutFields(const std::vector<ZQFormFields::FieldPlace>& fields, int gridRow,
                                                 const std::function<void(CBMergeEdit*, int)>& notify)
{
    int numberId = 0;
    for (const ZQFormFields::FieldPlace& f : fields)
        if (f.kind == ZQFormFields::FieldKind::Number)
            numberId = f.id;
    SetDocument(Kind().Declaration().Number(numberId));
    QGridLayout* lay = ZQFormFields::LayOut(this, *this, fields, m_number, notify);
    m_grid = RegisterControlT(2, new CBInputListWnd(this, 2));
    lay->addWidget(m_grid, gridRow, 0, 1, 4);
    lay->addWidget(DocStatusLabel(), 0, 4);
    lay->setRowStretch(gridRow, 1);
    lay->setColumnStretch(1, 1);
    lay->setColumnStretch(3, 1);
    return lay;
}

void CARReceivableFormView::InitNumber(int button)
{
    LoadTransactionConfig(ConfigKey());
    QStringList groups;
    for (const ZQDocGroup& g : TransConfig().docGroups)
        groups << g.code;
    m_number->OnInit(this, button);
    m_number->SetRunningDate(XTodayShown());
    m_number->SetOption(&DataSource(), QLatin1String(Kind().header), TransConfig().docFormat, groups, QStringLiteral("DocNo"));
}

void CARReceivableFormView::ClearFields(const std::vector<ZQFormFields::FieldPlace>& fields, int dateId, int customerId)
{
    for (const ZQFormFields::FieldPlace& f : fields) {
        if (f.kind == ZQFormFields::FieldKind::Number || f.id == dateId)
            continue;
        if (auto* e = GetDlgItemT<CBMergeEdit>(f.id))
            e->ClearData();
        else
            SetDlgItemText(f.id, QString());
    }
    if (m_number)
        m_number->ClearData();
    if (auto* d = GetDlgItemT<CBMergeEdit>(dateId)) {
        const QString work = XDateToStore(ZQDlgOptions().WorkDate);
        d->SetDate(work.isEmpty() ? QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")) : work);
    }
    m_data = ZQReceiptData();
    if (auto* e = GetDlgItem(customerId))
        e->setEnabled(true);
    if (m_grid)
        m_grid->DeleteContents();
}

void CARReceivableFormView::OnBeginNewRecord()
{
    CMyEspeciallyFormView::OnBeginNewRecord();
    if (m_number && !TransConfig().docFormat.isEmpty())
        m_number->RunningAgain(QString());
    if (m_number)
        m_number->Edit()->setFocus();
}

QString CARReceivableFormView::LoadHeader(CQRowset& rs, int dateId, int customerId, int nameId)
{
    const QString no = rs.GetFieldValue("DocNo").trimmed();
    if (no.isEmpty())
        return no;
    m_number->SetData(no);
    m_number->SetDuplicate(0);
    GetDlgItemT<CBMergeEdit>(dateId)->SetDate(rs.GetFieldValue("DocDate"));
    const QString customer = rs.GetFieldValue(QLatin1String(Kind().partnerColumn)).trimmed();
    SetDlgItemText(customerId, customer);
    SetDlgItemText(nameId, OLEDBGetTableData(QLatin1String(Kind().partnerTable), QStringLiteral("Code"), QStringLiteral("Name1"), customer));
    return no;
}

bool CARReceivableFormView::CheckCustomer(int customerId, int nameId, int saleId, int* creditDays)
{
    const QString ar = GetDlgItemText(customerId).trimmed();
    SetDlgItemText(nameId, QString());
    if (ar.isEmpty())
        return true;
    CQRowset rs(DataSource());
    // A supplier has no salesperson; its credit days are its own.
    const bool customers = Kind().customers();
    if (!rs.Open(customers ? QStringLiteral("SELECT Name1, Name2, SaleCode, BillCredit FROM ZQAR WHERE Code = ?")
                           : QStringLiteral("SELECT Name1, Name2, '', CreditDay FROM ZQAP WHERE Code = ?"),
                 {ar})
        || rs.IsEOF()) {
        SetDlgItemText(customerId, QString());
        if (auto* sale = GetDlgItemT<CBMergeEdit>(saleId))
            sale->SetComboData(QString());
        return Refuse(customers ? QStringLiteral("ARCODE_NOT_DEFAULT") : QStringLiteral("APCODE_NOT_DEFAULT"), customerId);
    }
    SetDlgItemText(nameId, rs.GetFieldValue(ZQTexts::Instance().ResMode() == 1 ? 2 : 1));
    if (auto* sale = GetDlgItemT<CBMergeEdit>(saleId))
        sale->SetComboData(rs.GetFieldValue(3).trimmed());
    if (creditDays)
        *creditDays = rs.GetFieldValueInt(4);
    return true;
}

bool CARReceivableFormView::Refuse(const QString& key, int focusId)
{
    return ZQFormFields::Refuse(this, *this, ZQRes(key), focusId);
}

QString CARReceivableFormView::Code(int id) const
{
    auto* e = GetDlgItemT<CBMergeEdit>(id);
    if (e && (e->FieldKind() == CBMergeEdit::ComboTable || e->FieldKind() == CBMergeEdit::Combo))
        return e->GetComboData().trimmed();
    return GetDlgItemText(id).trimmed();
}

QStringList CARReceivableFormView::OpenDocuments(const QString& table, const QString& condition, const QString& customer)
{
    QStringList numbers;
    CQRowset rs(DataSource());
    if (!ZQIsIdentifier(table)
        || !rs.Open(QStringLiteral("SELECT DocNo FROM %1 WHERE %3 = ? AND %2 ORDER BY DocDate, DocNo")
                        .arg(table, condition, QLatin1String(Kind().partnerColumn)),
                    {customer}))
        return numbers;
    for (; !rs.IsEOF(); rs.FetchRow())
        numbers << rs.GetFieldValue(1).trimmed();
    return numbers;
}

int CARReceivableFormView::AskKind(const QStringList& texts)
{
    CBComboPopup popup(QCursor::pos() - QPoint(150, 17 * (int(texts.size()) + 1)), this);
    popup.SetOption(QStringLiteral("Menu,X,150"), texts);
    if (ZQUi().DoModal(&popup) != IDOK || popup.GetSelIndex() < 0 || popup.GetSelIndex() >= texts.size())
        return -1;
    return popup.GetSelIndex();
}

int CARReceivableFormView::GetPrepareFormData(QString& keyField, QString& keyValue)
{
    keyField = QLatin1String(Kind().header) + QStringLiteral(".DocNo");
    keyValue = m_number->GetData().trimmed();
    return 1;
}

void CARReceivableFormView::UpdatePrintLog(const QString& from, const QString& to)
{
    IncPrintCount(from, to, QLatin1String(Kind().header));
}
