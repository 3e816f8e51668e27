/*
 * Lists the unsettled documents of one kind that fall due on one day. DoModal drives everything:
 * it takes the mode and date, sets up the columns, reads the rows and shows the dialog only if
 * some were found. m_Mode steers each step, and the column layout of SetupColumns, the cells
 * written by LoadDocuments and the column read by OpenDocument must agree. OpenDocument passes the
 * chosen invoice to the main window through commands and the application's ParamString.
 */
#include "CLIBDlgDocRemind.h"

#include "CBStatusbarProgress.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemDialogHelpers.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

CLIBDlgDocRemind::CLIBDlgDocRemind(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    SetCaptionText(ZQRes("USER_REMIND_CAPTION"));
    resize(800, 400);
    auto* top = new QVBoxLayout(this);
    top->addWidget(RegisterControlT(1021, new QLabel(this)));
    m_List = RegisterControlT(1020, new QTreeWidget(this));
    m_List->setRootIsDecorated(false);
    m_List->setAllColumnsShowFocus(true);
    top->addWidget(m_List, 1);
    top->addWidget(RegisterControlT(1022, new QLabel(ZQRes("DOUBLE_CLICK_GO_DOC"), this)));
    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    buttons->addStretch();
    connect(ZQAddButton(this, this, buttons, 1, QStringLiteral("OK")), &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_List, &QTreeWidget::itemDoubleClicked, this, [this] { OpenDocument(); });
}

void CLIBDlgDocRemind::SetupColumns()
{
    static const char* const heads[] = {"List of Chq in:", "List of Chq out:", "List of Ar Invoice:", "List of Ap Invoice:"};
    // The clamp keeps the index inside the four headings. A mode above 3 is treated as 3
    // throughout: last heading, invoice columns and the default query.
    SetDlgItemText(1021, QString::fromLatin1(heads[std::clamp(m_Mode, 0, 3)]));
    // The double-click hint shows for invoices alone, matching OpenDocument, which ignores
    // cheques.
    ShowControl(1022, m_Mode >= 2);
    QStringList labels;
    QList<int> widths;
    // The order of these labels is the order of the cells in LoadDocuments; a column added or
    // moved here must be added or moved there too.
    if (m_Mode <= 1) {
        labels = {QStringLiteral("ChqNumber"), m_Mode == 0 ? QStringLiteral("Receive") : QStringLiteral("Payment"),
                  QStringLiteral("Bank"), QStringLiteral("DueDate"), QStringLiteral("Description"),
                  m_Mode == 0 ? QStringLiteral("Customer") : QStringLiteral("Ap"), QStringLiteral("Amount")};
        widths = {100, 80, 80, 80, 200, 100, 100};
    } else {
        labels = {QStringLiteral("DocDate"), QStringLiteral("DocNo"), QStringLiteral("DueDate"),
                  m_Mode == 2 ? QStringLiteral("Ar") : QStringLiteral("Ap"), QStringLiteral("Description"),
                  QStringLiteral("Balance")};
        widths = {100, 100, 100, 100, 100, 100};
    }
    m_List->setHeaderLabels(labels);
    for (int i = 0; i < widths.size(); ++i)
        m_List->setColumnWidth(i, widths.at(i));
    // The last column holds the money in both layouts, so its heading is aligned right like the
    // cells below it.
    m_List->headerItem()->setTextAlignment(int(labels.size()) - 1, Qt::AlignRight);
}

int CLIBDlgDocRemind::LoadDocuments()
{
    m_List->clear();
    // The work date is kept in its on-screen form and must be converted to the stored form before
    // it is compared with DueDate.
    QString date = XDateToStore(m_WorkDate.isEmpty() ? XTodayShown() : m_WorkDate);
    QString sql;
    switch (m_Mode) {
    case 0:
        sql = QStringLiteral("SELECT ChqNumber, ReceiveDate AS DocDate, BankCode, DueDate, MyDescription, ArCode AS Partner, "
                             "Amount FROM ZQChqIn WHERE DueDate = ? AND Status = 0");
        break;
    case 1:
        sql = QStringLiteral("SELECT ChqNumber, PaymentDate AS DocDate, BankCode, DueDate, MyDescription, ApCode AS Partner, "
                             "Amount FROM ZQChqOut WHERE DueDate = ? AND Status = 0");
        break;
    case 2:
        sql = QStringLiteral("SELECT DocDate, DocNo, DueDate, ArCode AS Partner, MyDescription, BillBalance FROM ZQARInvoice "
                             "WHERE DueDate = ? AND (BillType = 1 OR BillType = 3) AND BillBalance > 0.0 ORDER BY DocNo");
        break;
    default:
        // COALESCE keeps invoices whose GRIRBillStatus is NULL: in SQL, NULL <> 1 is not true, so
        // without it those rows would drop out of the list.
        sql = QStringLiteral("SELECT DocDate, DocNo, DueDate, ApCode AS Partner, MyDescription, BillBalance FROM ZQAPInvoice "
                             "WHERE DueDate = ? AND (BillType = 1 OR BillType = 3) AND COALESCE(GRIRBillStatus, 0) <> 1 "
                             "AND BillBalance > 0.0 ORDER BY DocNo");
        break;
    }
    // Must be paired with restoreOverrideCursor below, since Qt stacks override cursors; a return
    // added in between would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TRACEERR_OFF;
    CQRowset rs(ZQApp().CompanyDataSource());
    const bool opened = rs.Open(sql, {date});
    TRACEERR_ON;
    int n = 0;
    // A query that does not open leaves n at 0, which DoModal treats like a day with nothing due.
    if (opened) {
        // The progress range is kept at 1 or more, so a record count of 0 does not give the bar an
        // empty range.
        CBStatusbarProgress bar(QStringLiteral("Load Res"), 40, int(std::max(1L, rs.GetRecordCount())), 0, 0);
        bar.SetText(QStringLiteral("%d%% Complete"));
        for (; !rs.IsEOF(); rs.FetchRow(), ++n) {
            // Created with the tree as parent: the tree owns the item, and the clear() at the top
            // of the next load deletes it.
            auto* item = new QTreeWidgetItem(m_List);
            const QString partner = rs.GetFieldValue("Partner");
            // Modes 0 and 2 carry a customer code in Partner, the others a supplier code; the
            // queries give both the same alias so that one loop serves all four.
            const bool customer = m_Mode == 0 || m_Mode == 2;
            const QString name = customer ? GetArName(partner) : GetApName(partner);
            // Dates and amounts read as they do everywhere on screen.
            const auto shown = [&rs](const char* column) { return XShownField(rs, QString::fromLatin1(column)); };
            QStringList cells;
            if (m_Mode <= 1)
                cells = {rs.GetFieldValue("ChqNumber"), shown("DocDate"), rs.GetFieldValue("BankCode"),
                         shown("DueDate"), rs.GetFieldValue("MyDescription"), name, shown("Amount")};
            else
                cells = {shown("DocDate"), rs.GetFieldValue("DocNo"), shown("DueDate"), name,
                         rs.GetFieldValue("MyDescription"), shown("BillBalance")};
            for (int i = 0; i < cells.size(); ++i)
                item->setText(i, cells.at(i));
            item->setTextAlignment(int(cells.size()) - 1, Qt::AlignRight | Qt::AlignVCenter);
            bar.StepIt();
        }
    }
    QApplication::restoreOverrideCursor();
    return n;
}

int CLIBDlgDocRemind::DoModal()
{
    // Properties win over the members when they are set, and must be read first because the
    // columns and the query both depend on the mode.
    if (property("Kind").isValid())
        m_Mode = property("Kind").toInt();
    if (property("WorkDate").isValid())
        m_WorkDate = property("WorkDate").toString();
    SetupColumns();
    // The rows are read before the window is shown, so an empty list returns without the dialog
    // appearing.
    if (LoadDocuments() == 0)
        return IDOK;
    return CMyBaseDialog::DoModal();
}

void CLIBDlgDocRemind::OpenDocument()
{
    if (m_Mode < 2)
        return;
    QList<QTreeWidgetItem*> chosen = m_List->selectedItems();
    QTreeWidgetItem* item = chosen.isEmpty() ? m_List->currentItem() : chosen.first();
    if (!item)
        return;
    // Column 1 is DocNo in the invoice layout; moving that column would send another value as the
    // document number.
    const QString docNo = item->text(1);
    ZQSendMainCommand(m_Mode == 2 ? 20203 : 20076);
    // Set after the first command and before the second, so the number is in place when the last
    // command goes out and is not left open to change by the first.
    ZQApp().ParamString = QStringLiteral("@DocNo=") + ZQQuote(docNo);
    ZQSendMainCommand(33615);
}

ZQ_REGISTER_VIEW(CLIBDlgDocRemind);
