#include "CLIBDlgOrderPointRemind.h"

#include "CBStatusbarProgress.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQItemDialogHelpers.h"
#include "ZQMoney.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QDateTime>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTextStream>
#include <QTreeWidget>
#include <QVBoxLayout>

CLIBDlgOrderPointRemind::CLIBDlgOrderPointRemind(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    SetCaptionText(ZQRes("USER_REMIND_CAPTION"));
    resize(1000, 500);
    auto* top = new QVBoxLayout(this);
    top->addWidget(RegisterControlT(1021, new QLabel(this)));
    m_List = RegisterControlT(1020, new QTreeWidget(this));
    m_List->setRootIsDecorated(false);
    m_List->setAllColumnsShowFocus(true);
    top->addWidget(m_List, 1);
    top->addWidget(RegisterControlT(1022, new QLabel(this)));
    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    buttons->addStretch();
    connect(ZQAddButton(this, this, buttons, 1, QStringLiteral("OK")), &QPushButton::clicked, this, [this] { OnOK(); });
    m_ExportFile = ZQUserFilePath(QStringLiteral("ItemPurchaseOrderPoint.txt"));
}

QString CLIBDlgOrderPointRemind::OrderPointFilter()
{
    return QStringLiteral("OrderPoint > 0.0 AND (StockQty + RemainInQty) <= (OrderPoint + RemainOutQty + ReserveQty) "
                          "AND StockType <> 1 AND ActiveStatus = 1");
}

bool CLIBDlgOrderPointRemind::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    setWindowTitle(QStringLiteral("%1 : %2").arg(ZQRes(QStringLiteral("SHOWITEM_AS")), ZQRes(QStringLiteral("REORDER_POINT_CALC2"))));
    const std::tuple<QString, int, Qt::Alignment> cols[] = {
        {QStringLiteral("S"), 0, Qt::AlignCenter},
        {ZQRes(QStringLiteral("PRODUCTCODE")), 80, Qt::AlignLeft},
        {ZQRes(QStringLiteral("ITEMNAME")), 200, Qt::AlignLeft},
        {ZQRes(QStringLiteral("UNITTYPE")), 80, Qt::AlignLeft},
        {ZQRes(QStringLiteral("ROP")), 70, Qt::AlignRight},
        {ZQRes(QStringLiteral("POINT_MAX")), 70, Qt::AlignRight},
        {ZQRes(QStringLiteral("QTY")), 70, Qt::AlignRight},
        {ZQRes(QStringLiteral("REMAIN_RECEIVE")), 70, Qt::AlignRight},
        {ZQRes(QStringLiteral("SEND_REMAIN")), 70, Qt::AlignRight},
        {ZQRes(QStringLiteral("ITEM_ARREAR")), 70, Qt::AlignRight},
        {ZQRes(QStringLiteral("QTY_PURCHASE_LOW")), 100, Qt::AlignRight}};
    QStringList labels;
    for (const auto& c : cols)
        labels << std::get<0>(c);
    m_List->setHeaderLabels(labels);
    for (int i = 0; i < 11; ++i) {
        m_List->setColumnWidth(i, std::max(std::get<1>(cols[i]), 20));
        m_List->headerItem()->setTextAlignment(i, std::get<2>(cols[i]));
    }
    SetDlgItemText(1021, QStringLiteral("%1 : %2").arg(ZQRes(QStringLiteral("FORMULA")), ZQRes(QStringLiteral("REORDER_POINT_CALC"))));
    SetDlgItemText(1022, m_ExportFile);
    LoadOrderPointItems();
    return true;
}

void CLIBDlgOrderPointRemind::LoadOrderPointItems()
{
    const int qd = ZQApp().QtyPoint, pd = ZQApp().PricePoint;
    QFile file(m_ExportFile);
    const bool fileOpen = file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
    QTextStream out(&file);
    if (fileOpen)
        out << QStringLiteral("%1 %2 %3 %4 %5\n")
                   .arg(ZQRes(QStringLiteral("SHOW_ITEM")), ZQRes(QStringLiteral("TO")), ZQRes(QStringLiteral("ROP")),
                        ZQRes(QStringLiteral("AT_DAY")),
                        QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss:00")));
    m_List->clear();
    CQDataSource& ds = ZQApp().CompanyDataSource();
    TRACEERR_OFF;
    CQRowset rs(ds);
    const bool opened = rs.Open(QStringLiteral("SELECT Code, Name1, UnitType, DefStkUnitCode, OrderPoint, StockMax, StockQty, "
                                               "RemainInQty, ReserveQty, RemainOutQty FROM ZQItem WHERE ")
                                + OrderPointFilter() + QStringLiteral(" ORDER BY Code"));
    TRACEERR_ON;
    int added = 0;
    if (opened) {
        CBStatusbarProgress bar(QStringLiteral("Load Res"), 40, int(std::max(1L, rs.GetRecordCount())), 0, 0);
        bar.SetText(QStringLiteral("%d%% Complete"));
        auto money = [pd](double v) { return XMoneyFormat(v, QStringLiteral("-"), QString(), pd); };
        for (; !rs.IsEOF(); rs.FetchRow()) {
            const QString code = rs.GetFieldValue("Code"), unit = rs.GetFieldValue("DefStkUnitCode").trimmed();
            double stock = rs.GetFieldValueDouble(QStringLiteral("StockQty"), qd);
            double remainIn = rs.GetFieldValueDouble(QStringLiteral("RemainInQty"), qd);
            double remainOut = rs.GetFieldValueDouble(QStringLiteral("RemainOutQty"), qd);
            double reserve = rs.GetFieldValueDouble(QStringLiteral("ReserveQty"), qd);
            const double orderPoint = rs.GetFieldValueDouble(QStringLiteral("OrderPoint"), qd);
            const double stockMax = rs.GetFieldValueDouble(QStringLiteral("StockMax"), qd);
            if (rs.GetFieldValueInt(QStringLiteral("UnitType")) == 1) {
                // Quantities of an item of several units are shown in its stock unit.
                double rate1 = 1.0, rate2 = 1.0;
                TRACEERR_OFF;
                CQRowset p(ds);
                if (p.Open(QStringLiteral("SELECT Rate1, Rate2 FROM ZQStkPacking WHERE ItemCode = ? AND UnitCode = ?"),
                           {code, unit})
                    && !p.IsEOF()) {
                    rate1 = p.GetFieldValueDouble(QStringLiteral("Rate1"));
                    rate2 = p.GetFieldValueDouble(QStringLiteral("Rate2"));
                }
                TRACEERR_ON;
                if (rate1 != 0.0)
                    for (double* q : {&stock, &remainIn, &remainOut, &reserve}) {
                        *q = *q * rate2 / rate1;
                        XRound(*q, qd);
                    }
            }
            const double shortfall = stockMax - stock - remainIn + remainOut + reserve;
            auto* item = new QTreeWidgetItem(m_List);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, Qt::Unchecked);
            item->setText(1, code);
            item->setText(2, ZQMasterName(ZQNameKind::Item, rs));
            item->setText(3, unit.isEmpty() ? QString() : unit + QLatin1Char('/') + OLEDBGetMasterName(QStringLiteral("ZQItemUnit"), unit));
            const double numbers[] = {orderPoint, stockMax, stock, remainIn, remainOut, reserve, shortfall};
            for (int i = 0; i < 7; ++i) {
                item->setText(4 + i, money(numbers[i]));
                item->setTextAlignment(4 + i, Qt::AlignRight | Qt::AlignVCenter);
            }
            ++added;
            if (fileOpen)
                out << code << '\t' << rs.GetFieldValue("Name1") << '\n';
            bar.StepIt();
        }
    }
    out.flush();
    file.close();
    if (added == 0)
        QFile::remove(m_ExportFile);
}

ZQ_REGISTER_VIEW(CLIBDlgOrderPointRemind);
