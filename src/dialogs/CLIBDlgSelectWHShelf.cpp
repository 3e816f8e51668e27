#include "CLIBDlgSelectWHShelf.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemDialogHelpers.h"
#include "ZQMoney.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
CQDataSource& company() { return ZQApp().CompanyDataSource(); }

QString codeAndName(const QString& table, const QString& code)
{
    if (code.trimmed().isEmpty())
        return QString();
    return code + QLatin1Char('/') + OLEDBGetMasterName(table, code);
}
} // namespace

CLIBDlgSelectWHShelf::CLIBDlgSelectWHShelf(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    resize(640, 420);
    auto* top = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    top->addLayout(form);
    for (const auto& [id, key] : {std::pair<int, const char*>{1011, "ITEMCODE"}, {1722, "ITEMNAME"}, {1198, "UINTCODE"}}) {
        auto* e = RegisterControlT(id, new QLineEdit(this));
        e->setReadOnly(true);
        form->addRow(ZQRes(QString::fromLatin1(key)), e);
    }
    m_StockGrid = RegisterControlT(1, new CBInputListWnd(this, 1));
    top->addWidget(m_StockGrid, 1);
    top->addWidget(RegisterControlT(1049, new QLabel(this)));
    auto* box = RegisterControlT(1050, new QGroupBox(ZQRes(QStringLiteral("SELECT_WH_SHELF")), this));
    auto* boxForm = new QFormLayout(box);
    m_WHEdit = RegisterControlT(1012, new CBMergeEdit(box, 1012));
    m_ShelfEdit = RegisterControlT(2040, new CBMergeEdit(box, 2040));
    boxForm->addRow(ZQRes(QStringLiteral("WAREHOUSE_ITEM")), m_WHEdit);
    boxForm->addRow(ZQRes(QStringLiteral("SHELF")), m_ShelfEdit);
    top->addWidget(box);
    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    buttons->addStretch();
    connect(ZQAddButton(this, this, buttons, 1008, QStringLiteral("F11_OK")), &QPushButton::clicked, this,
            [this] { OnOK(); });
    connect(ZQAddButton(this, this, buttons, 2, QStringLiteral("ESC_CANCEL")), &QPushButton::clicked, this,
            [this] { OnCancel(); });
    m_StockLocationMode = ZQApp().StockLocationMode;
}

bool CLIBDlgSelectWHShelf::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    setWindowTitle(ZQRes(QStringLiteral("WAREHOUSE_ITEM")));
    CQDataSource& ds = company();
    m_WHEdit->InitialComboTable(1055, &ds, QStringLiteral("SELECT Code, Name FROM ZQWarehouse ORDER BY Code"),
                                QStringLiteral("WH Code,Code,70^WH Name,Name,150"));
    m_ShelfEdit->InitialComboTable(1056, &ds, QStringLiteral("SELECT Code, Name FROM ZQShelf ORDER BY Code"),
                                   QStringLiteral("Shelf Code,Code,70^Shelf Name,Name,150"));
    m_ShelfEdit->SetComboData(m_ShelfCode);
    SetDlgItemText(1011, m_ItemCode);
    SetDlgItemText(1722, GetItemName(m_ItemCode));
    SetDlgItemText(1198, codeAndName(QStringLiteral("ZQItemUnit"), m_UnitCode));

    const int qd = ZQApp().QtyPoint;
    m_StockGrid->InsertColumn(0, ZQRes(QStringLiteral("WHCODE")), 80, GRID_TEXT_LOCKED);
    m_StockGrid->InsertColumn(1, ZQRes(QStringLiteral("WHNAME")), 150, GRID_TEXT_LOCKED);
    m_StockGrid->InsertColumn(2, ZQRes(QStringLiteral("SHELF")), 80, GRID_TEXT_LOCKED);
    m_StockGrid->InsertColumn(3, ZQRes(QStringLiteral("UINTCODE")), 90, GRID_TEXT_LOCKED);
    m_StockGrid->InsertColumn(4, ZQRes(QStringLiteral("QTY")), 90, GRID_NUMBER, QString(), qd);
    m_StockGrid->InsertShadowColumn(0, QStringLiteral("RowOrder"));
    m_StockGrid->InsertShadowColumn(1, QStringLiteral("OldQty"));
    m_StockGrid->InsertShadowColumn(2, QStringLiteral("ShelfCode"));
    m_StockGrid->SetLineColor(16772332);
    m_StockGrid->ModifyStyle(0, GRID_NO_APPEND);

    QString sql = QStringLiteral("SELECT WHCode, ShelfCode, UnitCode, Qty FROM ZQStkWarehouse WHERE ItemCode = ? AND UnitCode = ?");
    QVariantList params{m_ItemCode, m_UnitCode};
    if (m_StockLocationMode == 2) {
        sql += QStringLiteral(" AND Qty >= ?");
        params << m_Qty;
    }
    sql += QStringLiteral(" ORDER BY WHCode");
    TRACEERR_OFF;
    CQRowset rs(ds);
    const bool opened = rs.Open(sql, params);
    TRACEERR_ON;
    if (opened && !rs.IsEOF()) {
        SetDlgItemText(1049, QStringLiteral("%1 %2 %3").arg(ZQRes(QStringLiteral("WAREHOUSE_ITEM")), m_WHCode,
                                                             ZQRes(QStringLiteral("NOT_ITEM_WH"))));
        for (; !rs.IsEOF(); rs.FetchRow()) {
            const int row = m_StockGrid->GetRecordCount();
            const QString wh = rs.GetFieldValue("WHCode"), shelf = rs.GetFieldValue("ShelfCode");
            const double qty = rs.GetFieldValueDouble(QStringLiteral("Qty"), qd);
            m_StockGrid->SetData(wh, 0, row);
            m_StockGrid->SetData(OLEDBGetMasterName(QStringLiteral("ZQWarehouse"), wh), 1, row);
            m_StockGrid->SetData(codeAndName(QStringLiteral("ZQShelf"), shelf), 2, row);
            m_StockGrid->SetData(codeAndName(QStringLiteral("ZQItemUnit"), rs.GetFieldValue("UnitCode")), 3, row);
            m_StockGrid->SetData(XMoneyFormat(qty, QStringLiteral("-"), QString(), qd), 4, row);
            m_StockGrid->SetShadowData(MoneyType(qty, qd), 1, row);
            m_StockGrid->SetShadowData(shelf, 2, row);
            m_StockGrid->AppendRow();
        }
    } else {
        SetDlgItemText(1049, ZQRes(QStringLiteral("NOT_ITEM_ALLWH")));
    }
    return true;
}

void CLIBDlgSelectWHShelf::OnOK()
{
    m_WHCode.clear();
    m_IsValid = 0;
    if (m_StockGrid->GetRecordCount() == 0) {
        EndDialog(IDOK);
        return;
    }
    m_WHCode = m_WHEdit->GetComboData();
    m_ShelfCode = m_ShelfEdit->GetComboData();
    if (m_WHCode.isEmpty()) {
        if (AfxMessageBox(ZQRes(QStringLiteral("SPECIFY_WHCODE")), MB_YESNO | MB_ICONQUESTION) == IDYES)
            EndDialog(IDOK);
        return;
    }
    if (m_ShelfCode.isEmpty()) {
        AfxMessageBox(ZQRes(QStringLiteral("SPECIFY_SHELFCODE")), MB_ICONWARNING);
        m_ShelfEdit->setFocus();
        return;
    }
    TRACEERR_OFF;
    CQRowset rs(company());
    const bool holds = rs.Open(QStringLiteral("SELECT Qty FROM ZQStkWarehouse WHERE ItemCode = ? AND WHCode = ? AND "
                                              "ShelfCode = ? AND UnitCode = ? AND Qty >= ?"),
                               {m_ItemCode, m_WHCode, m_ShelfCode, m_UnitCode, m_Qty})
                       && !rs.IsEOF();
    TRACEERR_ON;
    if (!holds) {
        AfxMessageBox(ZQRes(QStringLiteral("SPECIFY_WHSHELF_WRONG")), MB_ICONWARNING);
        return;
    }
    m_IsValid = 1;
    EndDialog(IDOK);
}

void CLIBDlgSelectWHShelf::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F11) {
        OnOK();
        return;
    }
    CMyBaseDialog::keyPressEvent(e);
}

ZQ_REGISTER_VIEW(CLIBDlgSelectWHShelf);
