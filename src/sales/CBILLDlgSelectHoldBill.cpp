/*
 * Lists held bills and lets the user choose one of his own. Clicks, the search field, F5 and F9
 * change only the selection members or m_ShowAll and refill the list; OnOK then asks the database
 * whether the chosen bill is the user's before it closes.
 */
#include "CBILLDlgSelectHoldBill.h"

#include "CBILLDlgCommon.h"
#include "CBILLDlgHeldBills.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQGridDialogShared.h"
#include "ZQMasterFields.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

CBILLDlgSelectHoldBill::CBILLDlgSelectHoldBill(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    setWindowTitle(ZQRes(QStringLiteral("HOLDBILL_SELECT")));
    resize(560, 420);
    auto* top = new QVBoxLayout(this);
    m_search = RegisterControlT(IDC_SEARCH, new QLineEdit(this));
    top->addWidget(m_search);
    m_list = ZQSalesCheckList(this, IDC_LIST, {});
    ZQHeldBillColumns(m_list, 0);
    top->addWidget(m_list, 1);
    top->addWidget(RegisterControlT(IDC_HINT, new QLabel(ZQRes(QStringLiteral("HOLDBILL_KEYS")), this)));
    top->addLayout(ZQDialogButtons(*this, IDC_OK, 2));

    // A cleared search shows the user's own bills again.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.trimmed().isEmpty())
            m_ShowAll = 0;
        FillList();
    });
    connect(m_list, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* row, int) { ChooseRow(row, false); });
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* row, int) { ChooseRow(row, true); });
    ZQAddDialogKey(this, Qt::Key_F5, [this] {
        m_ShowAll = 1;
        FillList();
    });
    ZQAddDialogKey(this, Qt::Key_F9, [this] {
        m_ShowAll = 0;
        FillList();
    });
}

bool CBILLDlgSelectHoldBill::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    FillList();
    return true;
}

void CBILLDlgSelectHoldBill::FillList()
{
    const QString text = m_search->text().trimmed();
    // An empty user code asks for every user's bills, so m_ShowAll decides whose code is passed,
    // and the typed text goes along in either case.
    ZQFillHeldBills(DataSource(), m_list, m_ShowAll ? QString() : ZQApp().UserCode, text);
}

// A single click only remembers the row's two numbers for a later OK. A double click also runs
// OnOK, but not for a row that lacks either number.
void CBILLDlgSelectHoldBill::ChooseRow(QTreeWidgetItem* row, bool run)
{
    if (!row)
        return;
    m_HoldBillNo = row->text(COL_HOLDNO);
    m_DocNo = row->text(COL_DOCNO);
    if (run && !m_HoldBillNo.isEmpty() && !m_DocNo.isEmpty())
        OnOK();
}

void CBILLDlgSelectHoldBill::OnOK()
{
    // The list may show bills of other users, so ownership is tested here and not by what is
    // listed: the row must carry the user's code, the document number and the hold number
    // together.
    CQRowset rs(DataSource());
    rs.Open(QStringLiteral("SELECT DocNo FROM ZQRecurTemp WHERE MyType = 0 AND CreatorCode = ? AND DocNo = ? AND RecurName = ?"),
            {ZQApp().UserCode, m_DocNo, m_HoldBillNo});
    if (!rs.IsEOF()) {
        EndDialog(IDOK_CODE);
        return;
    }
    AfxMessageBox(ZQRes(QStringLiteral("HOLDBILL_NOT_OWN"))
                      .arg(ZQRes(QStringLiteral("CANNOT_LOADITEM")), m_HoldBillNo, ZQRes(QStringLiteral("NOT_HOLD"))),
                  MB_ICONEXCLAMATION);
}
