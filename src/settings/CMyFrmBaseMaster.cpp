#include "CMyFrmBaseMaster.h"

#include "CBInputListWnd.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQUnitOfWorkRunner.h"

#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QPushButton>

ZQ_REGISTER_VIEW(CMyFrmBaseMaster);

const QStringList& CMyFrmBaseMaster::Tables()
{
    static const QStringList t = QStringLiteral(
        "ZQGeneric ZQApGroup ZQARGroup ZQItemGroup ZQAllocate ZQTransport ZQSaleArea ZQWarehouse ZQProject ZQJob "
        "ZQItemType ZQBank ZQBankBranch ZQBANKSERVICE ZQBANKACCOUNT ZQCreditType ZQChqStatus ZQIssueType ZQApType "
        "ZQCustType ZQDepartment ZQSide ZQItemBrand ZQItemFormat ZQBranch ZQPart ZQItemUnit ZQItemCategory "
        "ZQItemStatus ZQAssetsLocate ZQRoute ZQQuotationStatus ZQInsureType ZQUserGroup ZQCancelReason ZQItemColor "
        "ZQItemSize ZQItemstyle ZQItemPublisher ZQReceiveMaster zqregion").split(QLatin1Char(' '));
    return t;
}

CMyFrmBaseMaster::CMyFrmBaseMaster() : CMyBaseFormView(IDD)
{
    SetUserAuthorization(kCommand);
    setWindowTitle(QStringLiteral("ZQ Master"));
    auto* lay = new QGridLayout(this);
    m_list = RegisterControlT(IDC_TABLES, new QComboBox(this));
    for (const QString& t : Tables())
        m_list->addItem(t);
    m_list->setCurrentIndex(-1);
    lay->addWidget(m_list, 0, 0);
    auto* save = RegisterControlT(IDC_SAVE, new QPushButton(QStringLiteral("F11=Save"), this));
    auto* close = RegisterControlT(IDC_CLOSE, new QPushButton(ZQRes(QStringLiteral("CLOSE")), this));
    lay->addWidget(save, 0, 1);
    lay->addWidget(close, 0, 2);
    m_grid = RegisterControlT(IDC_GRID, new CBInputListWnd(this, IDC_GRID));
    lay->addWidget(m_grid, 1, 0, 1, 3);
    m_grid->InsertColumn(COL_CODE, ZQRes(QStringLiteral("CODE")), 150, GRID_TEXT, QString(), 10);
    m_grid->InsertColumn(COL_NAME, ZQRes(QStringLiteral("NAME")), 450, GRID_TEXT, QString(), 50);
    m_grid->InsertColumn(COL_GROUP, ZQRes(QStringLiteral("SALE_GROUP")), 200, GRID_PICK, QString(), 999);
    m_grid->InsertShadowColumn(0, QStringLiteral("RowOrder"));
    m_grid->InsertShadowColumn(1, QStringLiteral("Loaded"));
    m_grid->SetLineColor(0xFFECEC);
    m_grid->SetNotifyHandler([this](CBInputListWnd*, int code, int, int) {
        if (code == GN_ROW_LEFT || code == GN_CELL_COMMITTED)
            m_modified = true;
    });
    connect(m_list, QOverload<int>::of(&QComboBox::activated), this, [this](int i) { ChooseTable(i); });
    connect(save, &QPushButton::clicked, this, [this] { Save(); });
    connect(close, &QPushButton::clicked, this, [this] { this->close(); });
}

void CMyFrmBaseMaster::ChooseTable(int index)
{
    if (m_modified && !m_table.isEmpty()
        && ZQUi().MessageBox(this, QStringLiteral("Save Changes to [%1]").arg(m_table), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION)
               == IDYES)
        Save();
    m_table.clear();
    if (index >= 0 && index < Tables().size()) {
        m_list->setCurrentIndex(index);
        m_table = Tables().at(index);
        LoadTable();
    }
}

void CMyFrmBaseMaster::LoadTable()
{
    if (m_table.isEmpty())
        return;
    m_grid->DeleteContents();
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT Code, Name, UserGroup, RowOrder FROM %1 ORDER BY Code").arg(m_table)) || rs.IsEOF())
        return;
    setWindowTitle(QStringLiteral("ZQ Master [ Table is %1 %2 Record ]").arg(m_table).arg(rs.GetRecordCount()));
    for (bool more = true; more; more = rs.FetchRow()) {
        const int r = m_grid->GetRecordCount();
        const QString code = rs.GetFieldValue(1), name = rs.GetFieldValue(2), group = rs.GetFieldValue(3);
        m_grid->SetData(code, COL_CODE, r);
        m_grid->SetData(name, COL_NAME, r);
        m_grid->SetData(group, COL_GROUP, r);
        m_grid->SetShadowData(rs.GetFieldValue(4), 0, r);
        m_grid->SetShadowData(code + QLatin1Char('\t') + name + QLatin1Char('\t') + group, 1, r);
        m_grid->AppendRow();
    }
    m_modified = false;
    m_grid->Select(0, 0);
}

bool CMyFrmBaseMaster::Save()
{
    if (m_table.isEmpty())
        return false;
    // The code may hold none of these; the user-group cell joins groups with ",".
    static const QString kBad = QStringLiteral("~?,/%$#@!");
    int badRow = -1;
    for (int r = 0; r < m_grid->GetRecordCount(); ++r)
        for (const QChar c : m_grid->GetData(COL_CODE, r))
            if (kBad.contains(c))
                badRow = r;
    if (badRow >= 0) {
        AfxMessageBox(QStringLiteral("Data at row [%1] Can not contain following charectors \"~?,/%$#@!\" ").arg(badRow));
        return false;
    }
    const bool stamp = CQConnectionConfig::GetValue(QStringLiteral("enableDTS")).trimmed() == QLatin1String("1");
    const QString user = ZQApp().UserCode.left(10);
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss:00"));
    CQDataSource& ds = DataSource();
    const bool ok = ZQRunUnitOfWorkOrTell(this, ds, [&] {
        for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
            const QString row = m_grid->GetShadowData(0, r).trimmed();
            const QString code = m_grid->GetData(COL_CODE, r).trimmed(), name = m_grid->GetData(COL_NAME, r),
                          group = m_grid->GetData(COL_GROUP, r);
            if (row.isEmpty()) {
                if (code.isEmpty() || name.trimmed().isEmpty())
                    continue;
                const QString sql = stamp ? QStringLiteral("INSERT INTO %1 (Code, Name, UserGroup, isexport, CreatorCode, CreateDateTime) "
                                                           "VALUES (?, ?, ?, 0, ?, ?)")
                                          : QStringLiteral("INSERT INTO %1 (Code, Name, UserGroup) VALUES (?, ?, ?)");
                QVariantList p{code, name, group};
                if (stamp)
                    p << user << now;
                if (ds.Execute(sql.arg(m_table), p) != 1)
                    return false;
            } else if (code.isEmpty()) {
                if (ds.Execute(QStringLiteral("DELETE FROM %1 WHERE RowOrder = ?").arg(m_table), {row.toLongLong()}) < 0)
                    return false;
            } else {
                const bool changed = m_grid->GetShadowData(1, r) != code + QLatin1Char('\t') + name + QLatin1Char('\t') + group;
                const QString sql = stamp && changed
                                        ? QStringLiteral("UPDATE %1 SET Code = ?, Name = ?, UserGroup = ?, isexport = 0, "
                                                         "LastEditorCode = ?, LastEditDateT = ? WHERE RowOrder = ?")
                                        : QStringLiteral("UPDATE %1 SET Code = ?, Name = ?, UserGroup = ? WHERE RowOrder = ?");
                QVariantList p{code, name, group};
                if (stamp && changed)
                    p << user << now;
                p << row.toLongLong();
                if (ds.Execute(sql.arg(m_table), p) < 0)
                    return false;
            }
        }
        return true;
    });
    if (!ok)
        return false;
    AfxMessageBox(QStringLiteral("Complete"));
    m_grid->DeleteContents();
    m_list->setCurrentIndex(-1);
    m_modified = false;
    m_table.clear();
    return true;
}
