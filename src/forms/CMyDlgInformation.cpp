/*
 * Shows a customer's details as painted text below a tool bar. OnInitDialog creates the tool bar
 * and reads the record for CustomerCode once into InfoText; paintEvent draws that text without
 * touching the database. CustomerCode therefore has to be set before the dialog is run, and a
 * later change to it does not show by itself.
 */
#include "CMyDlgInformation.h"

#include "CMFCXToolBar.h"
#include "CZQSMainFrame.h"
#include "ZQDataAccess.h"

#include <QAction>
#include <QLabel>
#include <QPainter>
#include <QToolTip>

ZQ_REGISTER_VIEW(CMyDlgInformation);

CMyDlgInformation::CMyDlgInformation(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    SetCaptionText(QStringLiteral("INFO_TITLE$ข้อมูลลูกค้า"));
    resize(360, 240);
    auto* hidden = new QLabel(this);
    hidden->hide();
    RegisterControl(IDC_HIDDEN, hidden);
}

bool CMyDlgInformation::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    ToolBar = new CMFCXToolBar(this);
    ToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The tools are shown for what they will open; none of them does anything yet.
    const char* texts[] = {"INFO_TOOL_SALE$ขาย", "INFO_TOOL_BILL$บิล", "INFO_TOOL_CHQ$เช็ค", "INFO_TOOL_MOVE$เคลื่อนไหว",
                           "INFO_TOOL_AGING$อายุหนี้"};
    for (int i = 0; i < 5; ++i) {
        QAction* a = ToolBar->addAction(ZQCaption(QString::fromUtf8(texts[i])));
        // The five tools carry the numbers 33493 to 33497, in the order of the texts above.
        a->setData(ID_FIRST_TOOL + i);
    }
    ToolBar->setGeometry(0, 0, width(), 25);

    InfoText.clear();
    CQDataSource* ds = ZQCompanyDataSource();
    // Without a connection, or when the customer is not found below, the dialog still opens, with
    // an empty text area.
    if (!ds || !ds->IsConnect())
        return true;
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT * FROM ZQAR WHERE Code = ?"), {CustomerCode}) || rs.IsEOF())
        return true;
    const std::pair<const char*, const char*> lines[] = {
        {"INFO_CODE$รหัส:", "Code"},          {"INFO_NAME$ชื่อ:", "Name1"},
        {"INFO_ADDRESS$ที่อยู่:", "BillAddress"}, {"INFO_TEL$โทร:", "Telephone"},
        {"INFO_CREDIT$วงเงิน:", "DebtLimit1"},   {"INFO_DEBT$ยอดหนี้:", "DebtAmount"},
        {"INFO_CHQ$ยอดเช็ค:", "ChqOnHand"},      {"INFO_CHQ_RETURN$เช็คคืน:", "ChqReturn"},
    };
    for (const auto& [label, column] : lines)
        InfoText += ZQCaption(QString::fromUtf8(label)) + rs.GetFieldValue(QString::fromLatin1(column)) + QStringLiteral("\n\r");
    return true;
}

// Leaves 28 pixels at the top: 25 for the tool bar and a gap of 3. At 360 by 240 the area is 360
// by 212.
QRect CMyDlgInformation::TextArea() const { return rect().adjusted(0, 28, 0, 0); }

void CMyDlgInformation::paintEvent(QPaintEvent*)
{
    // The tool bar is in no layout, so its width is matched to the dialog at each paint. The test
    // is needed because it does not exist before OnInitDialog.
    if (ToolBar)
        ToolBar->setGeometry(0, 0, width(), 25);
    QPainter p(this);
    const QRect area = TextArea();
    p.setFont(QToolTip::font());
    p.setBackgroundMode(Qt::TransparentMode);
    p.fillRect(area, Qt::white);
    QString text = InfoText;
    // InfoText ends its lines with "\n\r"; the line feed alone is enough to break a line in
    // drawText.
    text.remove(QLatin1Char('\r'));
    p.setPen(Qt::black);
    p.drawText(area.adjusted(5, 5, -5, -5), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    // A sunken frame: dark top-left, white bottom-right.
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawLine(area.topLeft(), area.topRight());
    p.drawLine(area.topLeft(), area.bottomLeft());
    // Drawn after the dark lines, so the two corners they share, bottom left and top right, end up
    // white.
    p.setPen(Qt::white);
    p.drawLine(area.bottomLeft(), area.bottomRight());
    p.drawLine(area.topRight(), area.bottomRight());
}
