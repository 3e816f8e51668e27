#include "CLIBDlgSelectPrintSerial.h"

#include "CZQSMainFrame.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQDialogOptions.h"
#include "ZQItemDialogHelpers.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

ZQ_REGISTER_VIEW(CLIBDlgSelectPrintSerial);

namespace {
const int kRadioIds[] = {1420, 25176, 25177};
}

CLIBDlgSelectPrintSerial::CLIBDlgSelectPrintSerial(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    SetCaptionText(ZQRes("SELECT_PRINT_CAPTION"));
    auto* top = new QVBoxLayout(this);
    const char* keys[] = {"PRINT_CTRLNO", "PRINT_CASENO", "PRINT_SERIALNO"};
    for (int i = 0; i < 3; ++i) {
        auto* b = RegisterControlT(kRadioIds[i], new QRadioButton(ZQRes(QString::fromLatin1(keys[i])), this));
        top->addWidget(b);
        connect(b, &QRadioButton::clicked, this, [this] { OnSelectPrint(); });
    }
    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    buttons->addStretch();
    auto* ok = ZQAddButton(this, this, buttons, 1020, QStringLiteral("OK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
}

bool CLIBDlgSelectPrintSerial::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    const int current = m_PrintSelect >= 0 && m_PrintSelect < 3 ? m_PrintSelect : 0;
    CheckDlgButton(kRadioIds[current], true);
    return true;
}

void CLIBDlgSelectPrintSerial::OnSelectPrint()
{
    for (int i = 0; i < 3; ++i)
        if (IsDlgButtonChecked(kRadioIds[i]))
            m_PrintSelect = i;
}

int CLIBDlgSelectPrintSerial::CountSerialLines(CQDataSource& ds, const QString& lineTable, const QString& docNo)
{
    static const QStringList tables = {QStringLiteral("ZQArInvoiceSub"), QStringLiteral("ZQAPInvoiceSub"),
                                       QStringLiteral("ZQStkTransfSub")};
    if (!tables.contains(lineTable, Qt::CaseInsensitive) || !ds.Dialect().TableExists(ds, lineTable))
        return 0;
    TRACEERR_OFF;
    CQRowset rs(ds);
    const bool ok = rs.Open(QStringLiteral("SELECT COUNT(*) FROM %1 s JOIN ZQItem i ON i.Code = s.ItemCode "
                                           "WHERE s.DocNo = ? AND s.TransState = 0 AND i.StockType = 2")
                                .arg(lineTable),
                            {docNo});
    TRACEERR_ON;
    return ok && !rs.IsEOF() ? rs.GetFieldValueInt(1) : 0;
}

int CLIBDlgSelectPrintSerial::AskForDocument(CQDataSource& ds, const QString& lineTable, const QString& docNo,
                                             int current, QWidget* parent)
{
    if (ZQDlgOptions().SelectPrintSerial != 1 || CountSerialLines(ds, lineTable, docNo) == 0)
        return current;
    CLIBDlgSelectPrintSerial dlg(parent);
    dlg.m_PrintSelect = current;
    dlg.DoModal();
    return dlg.m_PrintSelect;
}
