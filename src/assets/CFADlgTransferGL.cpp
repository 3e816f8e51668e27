/*
 * Turns stored depreciation into one ledger voucher, by way of a grid of debit and credit rows
 * that the clerk sees before saving. Two paths fill that grid: OnProcess computes groups from the
 * typed selection, and OnPickVoucher loads the rows of a voucher already written. m_picked tells
 * which path filled it and decides how OnSave writes. Either path has to come before OnSave, which
 * reads the amounts back from the grid and matches its rows by position to m_groups or
 * m_pickedRows, so the grid's order and those vectors must stay in step.
 */
#include "CFADlgTransferGL.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CExQList.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQAssetsSchedule.h"
#include "ZQDataAccess.h"
#include "ZQDialogOptions.h"
#include "ZQMoney.h"
#include "ZQPeriodGuard.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQVoucherBuilder.h"
#include "ZQXHelpers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

ZQ_REGISTER_VIEW(CFADlgTransferGL);

namespace {

// The kind picks the widget in the constructor. Running, Memo, Text and Check have a widget class
// of their own; the others fall to the switch's default and become a CBMergeEdit, which
// OnInitDialog then sets up by control id, not by kind.
enum Kind { Running, Date, Book, Link, Type, Depart, Text, Memo, Check };
// The dialog's fields: control, kind, caption ("KEY$Thai"), row, column.
struct FieldDef {
    int id;
    Kind kind;
    const char* caption;
    // The cell of the label. The widget goes one column to the right, so captions stand in columns
    // 0 and 2 only; a check box carries its own caption and spans both cells.
    int row, col;
};
const FieldDef kFields[] = {
    {CFADlgTransferGL::IDC_DOCNO, Running, "DOCNO$เลขที่เอกสาร", 0, 0},
    {CFADlgTransferGL::IDC_DATE, Date, "DOCDATE$วันที่เอกสาร", 0, 2},
    {CFADlgTransferGL::IDC_BOOK, Book, "BOOKCODE$สมุดรายวัน", 1, 0},
    {CFADlgTransferGL::IDC_DESCRIPTION, Memo, "DESCRIPTION$คำอธิบาย", 1, 2},
    {CFADlgTransferGL::IDC_FROM_CODE, Link, "ASSETS_CODE$รหัสสินทรัพย์", 2, 0},
    {CFADlgTransferGL::IDC_TO_CODE, Link, "TO$ถึง", 2, 2},
    {CFADlgTransferGL::IDC_FROM_TYPE, Type, "FROM_TYPE_ASSETS$จากประเภทสินทรัพย์", 3, 0},
    {CFADlgTransferGL::IDC_TO_TYPE, Type, "TO$ถึง", 3, 2},
    {CFADlgTransferGL::IDC_FROM_DEPART, Depart, "FROM_DEPART_CODE$จากแผนก", 4, 0},
    {CFADlgTransferGL::IDC_TO_DEPART, Depart, "TO$ถึง", 4, 2},
    {CFADlgTransferGL::IDC_FIRST_PERIOD, Text, "PERIOD_AT$งวดที่", 5, 0},
    {CFADlgTransferGL::IDC_LAST_PERIOD, Text, "TO$ถึง", 5, 2},
    {CFADlgTransferGL::IDC_YEAR, Text, "FIXED_YEAR$ปี", 6, 0},
    {CFADlgTransferGL::IDC_SEPARATE, Check, "SEPARATE_DEPARTMENT$แยกตามแผนก", 6, 2},
};

void tell(QWidget* w, const QString& text, int icon = MB_ICONEXCLAMATION)
{
    ZQUi().MessageBox(w, text, ZQUiCaption(), MB_OK | icon);
}

} // namespace

// Only creates and places the widgets. Their tables, lookups and grid columns are set up in
// OnInitDialog, so the fields hold no usable choices before that has run.
CFADlgTransferGL::CFADlgTransferGL(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    SetCaptionText(QStringLiteral("90007$โอนค่าเสื่อมราคาเข้าบัญชีแยกประเภท"));
    auto* lay = new QGridLayout(this);
    // Labels are numbered from 3000 in the order of kFields, the check box taking no number, so
    // the 13 labels get 3000 to 3012. That stays clear of the IDC_ values, the highest of which is
    // 2125.
    int label = 3000;
    for (const FieldDef& f : kFields) {
        if (f.kind == Check) {
            auto* box = RegisterControlT(f.id, new QCheckBox(QString::fromUtf8(f.caption), this));
            connect(box, &QCheckBox::toggled, this, [this](bool on) { m_separate = on; });
            lay->addWidget(box, f.row, f.col, 1, 2);
            continue;
        }
        lay->addWidget(RegisterControlT(label++, new QLabel(QString::fromUtf8(f.caption), this)), f.row, f.col);
        QWidget* w = nullptr;
        switch (f.kind) {
        case Running: w = m_docNo = new CBRunningEdit(this); break;
        case Memo: {
            // Three lines are room enough for a voucher's description; the
            // grid below takes the height the dialog has.
            auto* memo = new QPlainTextEdit(this);
            memo->setFixedHeight(memo->fontMetrics().lineSpacing() * 3 + 2 * memo->frameWidth() + 8);
            w = memo;
            break;
        }
        case Text: w = new QLineEdit(this); break;
        default: w = new CBMergeEdit(this, f.id); break;
        }
        lay->addWidget(RegisterControl(f.id, w), f.row, f.col + 1);
    }
    auto* pick = RegisterControlT(IDC_PICK, new QPushButton(QStringLiteral("..."), this));
    pick->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    lay->addWidget(pick, 0, 4, Qt::AlignLeft);
    m_grid = new CBInputListWnd(this, IDC_GRID);
    RegisterControl(IDC_GRID, m_grid);
    // The fields use rows 0 to 6 and the grid comes straight below them. A further row of fields
    // in kFields means moving the grid, its stretch and the bottom row down as well.
    lay->addWidget(m_grid, 7, 0, 1, 5);
    lay->setRowStretch(7, 1);
    m_progress = RegisterControlT(IDC_PROGRESS, new QProgressBar(this));
    lay->addWidget(m_progress, 8, 0, 1, 2);
    auto* process = RegisterControlT(IDC_PROCESS, new QPushButton(QStringLiteral("PROCESS$ประมวลผล"), this));
    auto* save = RegisterControlT(IDC_SAVE, new QPushButton(QStringLiteral("SAVE$บันทึก"), this));
    auto* close = RegisterControlT(IDC_CLOSE, new QPushButton(QStringLiteral("CANCEL$ยกเลิก"), this));
    // The buttons at their own width, at the right, as on the other dialogs.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {process, save, close})
        buttons->addWidget(b);
    lay->addLayout(buttons, 8, 2, 1, 3);
    connect(process, &QPushButton::clicked, this, [this] { OnProcess(); });
    connect(save, &QPushButton::clicked, this, [this] { OnSave(); });
    connect(pick, &QPushButton::clicked, this, [this] { OnPickVoucher(); });
    connect(close, &QPushButton::clicked, this, [this] { OnCancel(); });
    resize(760, 560);
}

// Meant for the controls created as CBMergeEdit. The number, description, periods and year are
// other widget classes and are read through m_docNo or GetDlgItemText.
CBMergeEdit* CFADlgTransferGL::Field(int id) const { return GetDlgItemT<CBMergeEdit>(id); }

bool CFADlgTransferGL::OnInitDialog()
{
    CZQSWinApp& app = ZQApp();
    CQDataSource& ds = app.CompanyDataSource();
    const ZQTransDocConfig cfg = ZQReadTransDocConfig(ds, QStringLiteral("GLJournalConfig"));
    m_docNo->OnInit(this, IDC_DOCNO_BUTTON);
    m_docNo->SetOption(&ds, QStringLiteral("ZQTrans"), cfg.docFormat, cfg.docGroups, QStringLiteral("DocNo"));
    connect(m_docNo, &CBRunningEdit::editingFinished, this, [this] { m_docNo->SetDuplicate(1); });
    // The voucher is dated on the work date (today when none is set).
    const QString work = XDateToStore(ZQDlgOptions().WorkDate);
    const QDate workDate = work.isEmpty() ? QDate::currentDate() : ZQAssetsDate(work);
    Field(IDC_DATE)->InitialDate(1);
    Field(IDC_DATE)->SetDate(workDate);
    Field(IDC_BOOK)->InitialComboTable(1, &ds, QStringLiteral("SELECT Code, Name FROM ZQGLBook ORDER BY Code"));
    for (int id : {IDC_FROM_TYPE, IDC_TO_TYPE})
        Field(id)->InitialComboTable(1, &ds, QStringLiteral("SELECT Code, Name FROM ZQAssetsType ORDER BY Code"));
    for (int id : {IDC_FROM_DEPART, IDC_TO_DEPART})
        Field(id)->InitialComboTable(1, &ds, QStringLiteral("SELECT Code, Name FROM ZQDepartment ORDER BY Code"));
    for (int id : {IDC_FROM_CODE, IDC_TO_CODE}) {
        Field(id)->InitialLink(1, nullptr, QString(), QStringLiteral("Code"), QString());
        // Acts on the lookup notification alone. What is typed is handed to the browse list; when
        // nothing is chosen the field keeps its text, and the focus comes back to it either way.
        // The id is captured by value because the loop variable is gone when the handler runs.
        Field(id)->SetNotifyHandler([this, id](CBMergeEdit* f, int n) {
            if (n != FN_LOOKUP)
                return false;
            CQRowset rs(ZQApp().CompanyDataSource());
            CExQList list(this);
            list.SetDataFolder(ZQApp().GetDataFolder());
            if (list.Browse2(rs, QStringLiteral("FAFrmAssetsMasterConfig"), f->GetData().trimmed()) && !rs.IsEOF())
                f->SetData(rs.GetFieldValue("Code"));
            GotoDlgCtrl(id);
            return true;
        });
    }
    // The order must follow enum Col, because the grid is filled and read back through ColAccount
    // to ColCredit as column indexes.
    const struct {
        const char* key;
        int width;
    } cols[] = {{"ACCOUNTCODE", 100}, {"ACCOUNTNAME", 150}, {"DEBIT", 120}, {"CREDIT", 120}};
    m_grid->SetDataSource(&ds);
    for (int c = 0; c < 4; ++c)
        m_grid->InsertColumn(c, ZQRes(QString::fromLatin1(cols[c].key)), cols[c].width, GRID_TEXT_LOCKED);
    // The credit column takes the rest of the grid's width.
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // OnSave pairs rows with groups and with picked lines by position. If a row could be removed,
    // the amounts after it would be booked to the wrong accounts.
    m_grid->SetAllowRowDelete(false);
    m_grid->SetLineColor(0xFFECEC);
    EnableControl(IDC_SAVE, false);
    // A work date that no open period covers is told once, over the dialog
    // on screen; the dialog opens all the same.
    ZQTellWorkDateClosed(this, ds, ZQAssetsDateText(workDate));
    return true;
}

// Gives an empty name for an empty code, a failed query or an account not on the chart, so a row
// is still shown without one. The 1 and 2 passed on are the positions of Name1 and Name2 in the
// SELECT, counted from 1.
QString CFADlgTransferGL::AccountName(const QString& code) const
{
    CQRowset rs(ZQApp().CompanyDataSource());
    if (code.isEmpty() || !rs.Open(QStringLiteral("SELECT Name1, Name2 FROM ZQChartOfAccount WHERE Code = ?"), {code}) || rs.IsEOF())
        return QString();
    return ZQMasterName(ZQNameKind::Account, rs, 1, 2);
}

// Stops at the first field that is missing, with the focus on it. The upper type, the asset codes,
// departments and periods are taken as typed without a check, so they may reach the caller empty.
// OnProcess and OnSave both pass through here.
bool CFADlgTransferGL::Selection(ZQTransferSelection& sel)
{
    auto stop = [this](const char* key, int focus) {
        tell(this, ZQRes(QString::fromLatin1(key)));
        GotoDlgCtrl(focus);
        return false;
    };
    if (m_docNo->GetData().trimmed().isEmpty())
        return stop("INSERT_DOCNO", IDC_DOCNO);
    if (Field(IDC_BOOK)->GetComboData(0).trimmed().isEmpty())
        return stop("INSERT_BOOKNO", IDC_BOOK);
    sel.fromType = Field(IDC_FROM_TYPE)->GetComboData(0).trimmed();
    sel.toType = Field(IDC_TO_TYPE)->GetComboData(0).trimmed();
    sel.year = GetDlgItemText(IDC_YEAR).trimmed();
    // A picked voucher brings its own lines: no type or year is needed.
    if (!m_picked && sel.fromType.isEmpty())
        return stop("ASSETS_NO_TYPE", IDC_FROM_TYPE);
    if (!m_picked && sel.Year() <= 0)
        return stop("ASSETS_NO_YEAR", IDC_YEAR);
    sel.fromCode = Field(IDC_FROM_CODE)->GetData().trimmed();
    sel.toCode = Field(IDC_TO_CODE)->GetData().trimmed();
    sel.fromDepart = Field(IDC_FROM_DEPART)->GetComboData(0).trimmed();
    sel.toDepart = Field(IDC_TO_DEPART)->GetComboData(0).trimmed();
    sel.firstPeriod = GetDlgItemText(IDC_FIRST_PERIOD).trimmed();
    sel.lastPeriod = GetDlgItemText(IDC_LAST_PERIOD).trimmed();
    sel.separateDepart = m_separate;
    return true;
}

// Group k always fills rows 2k (debit) and 2k + 1 (credit), the same amount on both: group 3 is
// shown in rows 6 and 7. OnSave counts on this layout when it takes the amounts back.
void CFADlgTransferGL::ShowGroups()
{
    const int digits = ZQApp().AmountPoint;
    m_grid->DeleteContents();
    for (const ZQTransferGroup& g : m_groups) {
        const QString amount = MoneyType(g.amount, digits);
        for (int side = 0; side < 2; ++side) {
            const QString account = side == 0 ? g.drAccount : g.crAccount;
            const int r = m_grid->AppendRow();
            m_grid->SetData(account, ColAccount, r);
            m_grid->SetData(AccountName(account), ColName, r);
            m_grid->SetData(side == 0 ? amount : QString(), ColDebit, r);
            m_grid->SetData(side == 1 ? amount : QString(), ColCredit, r);
        }
    }
    m_grid->Redraw();
}

// One grid row for each voucher line, in the order given, which OnSave needs to find the matching
// entry of m_pickedRows. A zero side is left blank, not shown as an amount.
void CFADlgTransferGL::ShowRows(const std::vector<ZQTransferRow>& rows)
{
    const int digits = ZQApp().AmountPoint;
    m_grid->DeleteContents();
    for (const ZQTransferRow& row : rows) {
        const int r = m_grid->AppendRow();
        m_grid->SetData(row.account, ColAccount, r);
        m_grid->SetData(AccountName(row.account), ColName, r);
        m_grid->SetData(row.debit != 0 ? MoneyType(row.debit, digits) : QString(), ColDebit, r);
        m_grid->SetData(row.credit != 0 ? MoneyType(row.credit, digits) : QString(), ColCredit, r);
    }
    m_grid->Redraw();
}

// Parses the amounts from the displayed text with the digits they were formatted with. The grid
// has no department column, so depart stays unset, and lineNumber is just the row index from 0;
// OnSave puts the stored values back for a picked voucher.
std::vector<ZQTransferRow> CFADlgTransferGL::GridRows() const
{
    const int digits = ZQApp().AmountPoint;
    std::vector<ZQTransferRow> rows;
    for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
        ZQTransferRow row;
        row.account = m_grid->GetData(ColAccount, r).trimmed();
        row.debit = MoneyValue(m_grid->GetData(ColDebit, r), digits);
        row.credit = MoneyValue(m_grid->GetData(ColCredit, r), digits);
        row.lineNumber = r;
        rows.push_back(row);
    }
    return rows;
}

// Undoes the state OnPickVoucher sets: the locked controls open again and Save waits for a new
// Process. The date and description fields keep what they show.
void CFADlgTransferGL::DropPick()
{
    m_picked = false;
    m_pickedRows.clear();
    m_groups.clear();
    m_grid->DeleteContents();
    m_grid->Redraw();
    for (int id : {int(IDC_DOCNO), int(IDC_DOCNO_BUTTON), int(IDC_BOOK), int(IDC_PROCESS)})
        EnableControl(id, true);
    EnableControl(IDC_SAVE, false);
}

bool CFADlgTransferGL::OnProcess()
{
    ZQTransferSelection sel;
    if (!Selection(sel))
        return false;
    QString error;
    // Filled locally first, so that a failed computation leaves the former groups and the grid as
    // they were.
    std::vector<ZQTransferGroup> groups;
    if (!ZQTransferGroups(ZQApp().CompanyDataSource(), sel, ZQApp().AmountPoint, groups, error)) {
        tell(this, ZQRes(QStringLiteral("ASSETS_TRANSFER_FAILED")) + QStringLiteral("\n") + error, MB_ICONSTOP);
        return false;
    }
    m_groups = groups;
    // Kept beside the groups because the clerk may change the fields after Process. OnSave hands
    // over this selection, not the one typed last, so that the periods match the amounts shown.
    m_shown = sel;
    ShowGroups();
    EnableControl(IDC_SAVE, !m_groups.empty());
    // Grouped by department, a type whose accounts keep no department would
    // lose its departments on the voucher without a word: say so.
    QStringList lost;
    if (sel.ByDepartment() && ZQTransferDepartmentsLost(ZQApp().CompanyDataSource(), m_groups, lost, error) && !lost.isEmpty())
        tell(this, ZQRes(QStringLiteral("ASSETS_DEPART_NOT_KEPT")).arg(lost.join(QStringLiteral(", "))), MB_ICONINFORMATION);
    return !m_groups.empty();
}

bool CFADlgTransferGL::OnPickVoucher()
{
    CQRowset rs(ZQApp().CompanyDataSource());
    CExQList list(this);
    list.SetDataFolder(ZQApp().GetDataFolder());
    list.SetExFilter(QStringLiteral("Source = -2 AND IsConfirm = 0"));
    if (!list.Browse2(rs, QStringLiteral("GLJournalConfig")) || rs.IsEOF())
        return false;
    const QString docNo = rs.GetFieldValue("DocNo").trimmed(), book = rs.GetFieldValue("BookCode").trimmed();
    // Loaded into locals before any field is touched; a voucher that cannot be read leaves the
    // dialog unchanged.
    ZQTransferVoucher stored;
    std::vector<ZQTransferRow> rows;
    QString error;
    if (!ZQLoadTransferVoucher(ZQApp().CompanyDataSource(), docNo, book, stored, rows, error)) {
        tell(this, ZQRes(QStringLiteral("ASSETS_TRANSFER_FAILED")) + QStringLiteral("\n") + error, MB_ICONSTOP);
        return false;
    }
    Field(IDC_BOOK)->SetComboData(book);
    m_docNo->SetData(docNo);
    Field(IDC_DATE)->SetDate(ZQAssetsDate(stored.docDate));
    SetDlgItemText(IDC_DESCRIPTION, stored.description);
    // From here Selection asks for no type or year, and OnSave takes the path that rewrites the
    // voucher. The groups of an earlier Process are cleared since they no longer describe the
    // grid.
    m_picked = true;
    m_pickedRows = rows;
    m_groups.clear();
    ShowRows(rows);
    // Told at once where a run changed the periods it carries: saved again it is refused.
    if (!ZQTransferInStep(ZQApp().CompanyDataSource(), docNo, book, error) && error.isEmpty())
        tell(this, ZQRes(QStringLiteral("ASSETS_PICKED_OUT_OF_STEP")).arg(QStringLiteral("%1 (%2)").arg(docNo, book)), MB_ICONINFORMATION);
    // The voucher keeps its number and book; its lines are written again as shown.
    for (int id : {int(IDC_DOCNO), int(IDC_DOCNO_BUTTON), int(IDC_BOOK), int(IDC_PROCESS)})
        EnableControl(id, false);
    EnableControl(IDC_SAVE, true);
    return true;
}

// Each check returns before anything is written. Only the status Saved closes the dialog; after
// the others the message is shown and the grid stays for another try.
bool CFADlgTransferGL::OnSave()
{
    CZQSWinApp& app = ZQApp();
    CQDataSource& ds = app.CompanyDataSource();
    const QString date = ZQAssetsDateText(Field(IDC_DATE)->GetDate());
    if (IsPeriodClosed(ds, date, false)) {
        GotoDlgCtrl(IDC_DATE);
        return false;
    }
    ZQTransferSelection sel;
    if (!Selection(sel))
        return false;
    // The disabled Save button does not cover this case alone, as OnOK also leads here.
    if (!m_picked && m_groups.empty()) {
        tell(this, ZQRes(QStringLiteral("ASSETS_NO_GROUPS")));
        return false;
    }
    const QString docNo = m_docNo->GetData().trimmed();
    // A transfer voucher of the number is replaced only when the clerk says so.
    CQRowset rs(ds);
    if (rs.Open(QStringLiteral("SELECT Source FROM ZQTrans WHERE DocNo = ? ORDER BY Source"), {docNo}) && !rs.IsEOF()) {
        // Several vouchers can carry the number, so every row is looked at: with sources -2 and 0
        // found, the one that is not a transfer is enough to refuse.
        bool other = false;
        for (; !rs.IsEOF(); rs.FetchRow())
            other = other || rs.GetFieldValueInt(1) != kAssetsVoucherSource;
        if (other) {
            tell(this, ZQRes(QStringLiteral("ASSETS_NUMBER_OTHER_SOURCE")));
            GotoDlgCtrl(IDC_DOCNO);
            return false;
        }
        // A picked voucher finds its own number here, so saving it again asks too, with a text of
        // its own.
        if (ZQUi().MessageBox(this, ZQRes(QString::fromLatin1(m_picked ? "HAVE_DUPLICATE2" : "HAVE_DUPLICATE")), ZQUiCaption(),
                              MB_YESNO | MB_ICONQUESTION)
            != IDYES) {
            // Refusing to replace a picked voucher gives up the pick first; that enables the
            // number field again before it is cleared and given the focus.
            if (m_picked)
                DropPick();
            m_docNo->ClearData();
            GotoDlgCtrl(IDC_DOCNO);
            return false;
        }
    }
    rs.Close();
    // The lines are written as the grid shows them, and only when each debit
    // row and the credit row after it agree.
    std::vector<ZQTransferRow> shown = GridRows();
    if (!ZQTransferRowsBalance(shown, app.AmountPoint)) {
        tell(this, ZQRes(QStringLiteral("CANNOT_SAVE_NORIGHT_DEBITCREDIT")));
        return false;
    }
    const ZQTransferVoucher v{docNo, date, Field(IDC_BOOK)->GetComboData(0).trimmed(),
                              GetDlgItemText(IDC_DESCRIPTION)};
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    const bool confirm = ZQConfirmVouchersAsWritten(ds);
    ZQTransferOutcome r;
    if (m_picked) {
        // The grid carries neither department nor stored line number, so both are put back by
        // position from the lines as loaded.
        for (size_t i = 0; i < shown.size() && i < m_pickedRows.size(); ++i) {
            shown[i].depart = m_pickedRows[i].depart;
            shown[i].lineNumber = m_pickedRows[i].lineNumber;
        }
        r = ZQResaveTransfer(ds, v, shown, confirm, app.AmountPoint);
    } else {
        // Each group books the amount its debit row shows.
        std::vector<ZQTransferGroup> groups = m_groups;
        // Group 2 takes the debit of row 4. Its credit in row 5 needs no reading, because the
        // balance check above has already passed the pair.
        for (size_t k = 0; k < groups.size() && 2 * k < shown.size(); ++k)
            groups[k].amount = shown[2 * k].debit;
        r = ZQSaveTransfer(ds, m_shown, groups, v, confirm, app.AmountPoint);
    }
    m_progress->setValue(1);
    switch (r.status) {
    case ZQTransferStatus::Saved:
        tell(this, ZQRes(QStringLiteral("PROCESS_COMPLETE")), MB_ICONINFORMATION);
        EndDialog(IDOK_CODE);
        return true;
    case ZQTransferStatus::NoGroups: tell(this, ZQRes(QStringLiteral("ASSETS_NO_GROUPS"))); break;
    case ZQTransferStatus::NoAccount: tell(this, ZQRes(QStringLiteral("ASSETS_TYPE_NO_ACCOUNT")).arg(r.detail)); break;
    case ZQTransferStatus::OtherSource: tell(this, ZQRes(QStringLiteral("ASSETS_NUMBER_OTHER_SOURCE"))); break;
    case ZQTransferStatus::Closed: tell(this, ZQRes(QStringLiteral("DATE_CLOSE_PERIOD"))); break;
    case ZQTransferStatus::Gone: tell(this, ZQRes(QStringLiteral("ASSETS_PICKED_GONE"))); break;
    case ZQTransferStatus::Transferred: tell(this, ZQRes(QStringLiteral("ASSETS_ALREADY_TRANSFERRED")).arg(r.detail)); break;
    case ZQTransferStatus::OutOfStep: tell(this, ZQRes(QStringLiteral("ASSETS_PICKED_OUT_OF_STEP")).arg(r.detail)); break;
    case ZQTransferStatus::BatchKept:
        tell(this, ZQRes(QStringLiteral("CANNOT_SAVE_NORIGHT_DEBITCREDIT")) + QStringLiteral("\n")
                       + ZQRes(QStringLiteral("GLPOST_BATCH_KEPT")).arg(r.detail));
        break;
    case ZQTransferStatus::Failed:
        tell(this, ZQRes(QStringLiteral("ASSETS_TRANSFER_FAILED")) + QStringLiteral("\n") + r.detail, MB_ICONSTOP);
        break;
    }
    return false;
}
