/*
 * Turns a barcode typed into a single field into an item code, with Enter leading straight to
 * OnOK. The dialog ends with OK whether or not an item was found, so the caller has to test
 * m_ItemCode.
 */
#include "CICDlgBarcode.h"

#include "CZQSMainFrame.h"

#include "ZQDataAccess.h"
#include "ZQItemDialogHelpers.h"
#include "ZQTexts.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

ZQ_REGISTER_VIEW(CICDlgBarcode);

CICDlgBarcode::CICDlgBarcode(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    setWindowTitle(ZQRes(QStringLiteral("BARCODE")));
    auto* top = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    top->addLayout(form);
    m_edit = RegisterControlT(IDC_BARCODE, new QLineEdit(this));
    form->addRow(ZQRes(QStringLiteral("BARCODE")), m_edit);
    connect(m_edit, &QLineEdit::returnPressed, this, [this] { OnOK(); });
}

void CICDlgBarcode::OnOK()
{
    m_ItemCode.clear();
    const QString barcode = m_edit->text().trimmed();
    if (!barcode.isEmpty()) {
        CQRowset rs(DataSource());
        // When several rows share the barcode, the one with the lowest RowOrder wins.
        if (rs.Open(QStringLiteral("SELECT ItemCode FROM ZQBarCodeMaster WHERE BarCode = ? ORDER BY RowOrder LIMIT 1"), {barcode})
            && !rs.IsEOF())
            m_ItemCode = rs.GetFieldValue(1).trimmed();
    }
    EndDialog(IDOK_CODE);
}
