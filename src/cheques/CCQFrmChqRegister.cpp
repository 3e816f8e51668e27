/*
 * Runs a cheque or card register from a declaration: the field list drives how controls are built,
 * loaded, cleared, locked and saved, so the same code serves each register. A loaded row fills the
 * fields first, then the list of documents behind it, and is locked last if a status document has
 * moved it. Saving passes ConfirmSaveData, which talks to the user, and then OnSaveData, which
 * locks the row and tests again before writing. Around a write the partner is read before and
 * after, so that both partners' figures can be recounted. m_rowOrder links all of this: 0 means a
 * row not stored yet, and a positive value is the key of the row on show.
 */
#include "CCQFrmChqRegister.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CExQList.h"
#include "CZQSWinApp.h"
#include "ZQBankFormShared.h"
#include "ZQChequeFigures.h"
#include "ZQDataAccess.h"
#include "ZQItemLookups.h"
#include "ZQPostingUtil.h"
#include "ZQItemDialogHelpers.h"
#include "ZQMoney.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QDateTime>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

QString latin(const char* s) { return QString::fromLatin1(s); }

// The source grid's columns: caption key and width.
const struct {
    // The order must match the ColType to ColDescription positions that loadSources writes to.
    const char* key;
    int width;
} kSourceColumns[] = {{"TRANS_TYPE", 70}, {"DOCNO", 60}, {"DATE", 55}, {"AMOUNT", 55}, {"DESCRIPTION", 160}};

// Accurate to the second. OnSaveData takes it once and uses the same text both to stamp a new row
// and to find that row again.
QString nowStamp() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")); }

} // namespace

// Gives the registers one common layout and lets them differ in labels, columns, the field beside
// the book and one optional field. A field without a column is display only, and loading, locking
// and saving all skip it. The column number is that of the label, with the control one to its
// right, so 0 and 2 are the usable values.
QList<ZQChqRegisterField> ZQChqRegisterFields(const ZQChqRegisterLabels& l, const ZQChqRegisterField& besideBook,
                                              const ZQChqRegisterField& extra)
{
    using F = ZQChqRegisterField;
    using R = ZQChqRegisterForm;
    QList<F> fields = {
        {R::IDC_DOCNO, F::DocNo, "DOCNO", "DocNo", nullptr, 0, 0},
        {R::IDC_DATE, F::Date, l.date, l.dateColumn, nullptr, 0, 2},
        {R::IDC_PARTNER, F::Partner, l.partner, l.partnerColumn, nullptr, 1, 0},
        {R::IDC_PARTNER_NAME, F::Show, nullptr, nullptr, nullptr, 1, 2},
        {R::IDC_DUEDATE, F::DueDate, "SETTLE_DATE", "DueDate", nullptr, 2, 0},
        {R::IDC_NUMBER, F::Text, l.number, l.numberColumn, nullptr, 2, 2},
        {R::IDC_BANK, F::Code, "BANK_CODE", "BankCode", "ZQBank", 3, 0},
        {R::IDC_BRANCH, F::Code, "BANK_BRANCH", "BankBranchCode", "ZQBankBranch", 3, 2},
        {R::IDC_BOOK, F::Book, l.book, "BookNo", nullptr, 4, 0},
        {besideBook.id, besideBook.kind, besideBook.label, besideBook.column, besideBook.table, 4, 2},
        {R::IDC_DEPART, F::Code, "DEPART_CODE", "DepartCode", "ZQDepartment", 5, 0},
        {R::IDC_STATUS, F::Status, l.status, "Status", nullptr, 5, 2},
    };
    // The optional field pushes the rest down. Without it, currency and rate share row 6, the
    // amount is on row 7, the info on 8 and the memo on 9. With it, the extra field and currency
    // share row 6, the rate takes row 7, the amount 8, the info 9 and the memo 10.
    int row = 6;
    if (extra.id != 0)
        fields << F{extra.id, extra.kind, extra.label, extra.column, extra.table, row, 0};
    fields << F{R::IDC_CURRENCY, F::Currency, "CURRENCY_CODE", "CurrencyCode", "ZQCurrency", row, extra.id != 0 ? 2 : 0};
    if (extra.id == 0)
        fields << F{R::IDC_RATE, F::Rate, "EXCHANGE_RATE", "ExchangeRate", nullptr, row, 2};
    else
        fields << F{R::IDC_RATE, F::Rate, "EXCHANGE_RATE", "ExchangeRate", nullptr, ++row, 0};
    ++row;
    fields << F{R::IDC_AMOUNT, F::Amount, "CQ_CURRENCY_AMOUNT", "Amount", nullptr, row, 0};
    fields << F{R::IDC_HOME_AMOUNT, F::Show, "CQ_BATH_AMOUNT", nullptr, nullptr, row, 2};
    ++row;
    fields << F{R::IDC_INFO, F::Show, "CQ_UPDATEINFO", nullptr, nullptr, row, 0};
    fields << F{R::IDC_DESCRIPTION, F::Memo, "DESCRIPTION", "MyDescription", nullptr, row + 1, 0};
    return fields;
}

// Kept as one list that callers may hold by reference, since it is static. The number in each
// entry is the SaveFrom stored in the money lines, and -1 is the journal voucher, whose caption is
// shown as plain "GL".
const QList<ZQChqMoneyKind>& ZQChqReceiptMoneyKinds()
{
    static const QList<ZQChqMoneyKind> kinds = {{0, "DEP_CONDIT", 20202}, {1, "SALE_GOOD_SERVICE", 20203}, {2, "RECEIPT_PAY", 33148},
                                                {3, "INCOME_OTHER", 33291}, {-1, "GL", 33447}};
    return kinds;
}

// Hands a document to another form through the application's ParamString, then sends two commands
// to the main window. True means the commands were sent, not that the document was found.
bool ZQOpenDocumentByCommand(unsigned command, const QString& docNo, const QString& book)
{
    CZQSWinApp& app = ZQApp();
    if (command == 0 || docNo.trimmed().isEmpty() || !app.IsMenuEnable(command, QStringLiteral("IsMake"))) {
        // Nothing is handed to whatever form opens next.
        app.ParamString.clear();
        return false;
    }
    // The number becomes part of a condition text, so quotes in it are escaped. For number 12 in
    // book JV the result is DocNo = '12' AND BookCode = 'JV' AND Source = 0.
    app.ParamString = QStringLiteral("DocNo = '%1'").arg(ZQEscape(docNo.trimmed()));
    if (!book.isEmpty())
        app.ParamString += QStringLiteral(" AND BookCode = '%1' AND Source = 0").arg(ZQEscape(book));
    // The text must be complete before this command goes out, since the form that opens takes its
    // document from it.
    ZQSendMainCommand(command);
    // The form, opened or brought to the front, shows the document the text names.
    ZQSendMainCommand(1353);
    return true;
}

// Finds which journal book a voucher number belongs to when the money line does not say.
QString ZQChqJournalBook(CQDataSource& db, const QString& docNo, const QString& chqNumber, const QString& bankCode,
                         const QString& docDate)
{
    CQRowset rs(&db);
    // The ordering ranks the candidates instead of filtering them. A voucher holding this cheque
    // number, with the same bank or none, comes first, then one of the same date, then the lowest
    // book code. If books A and B both have the number and only B holds the cheque, B is taken
    // even when the date fits A. With no match on cheque or date, a book is still returned as long
    // as the number exists.
    if (!rs.Open(QStringLiteral("SELECT t.BookCode FROM ZQTrans t WHERE t.DocNo = ? AND t.Source = 0 ORDER BY "
                                "CASE WHEN EXISTS (SELECT 1 FROM ZQGLChq c WHERE c.DocNo = t.DocNo AND c.BookCode = t.BookCode "
                                "AND c.Source = 0 AND c.Chqno = ? AND COALESCE(c.BankCode, '') IN ('', ?)) THEN 0 ELSE 1 END, "
                                "CASE WHEN t.DocDate = ? THEN 0 ELSE 1 END, t.BookCode LIMIT 1"),
                 {docNo.trimmed(), chqNumber.trimmed(), bankCode.trimmed(), docDate.trimmed()})
        || rs.IsEOF())
        return QString();
    return rs.GetFieldValue(1).trimmed();
}

ZQChqRegisterForm::ZQChqRegisterForm(const ZQChqRegisterDecl& decl) : CMyBaseDBFormView(decl.templateId), m_decl(decl)
{
    SetFormTitle(QString::fromUtf8(decl.title));
    SetConfigKey(latin(decl.configKey));
    SetHelpKey(latin(decl.helpKey));
    SetUserAuthorization(unsigned(decl.command));
    SetMainTable(ZQChqRegisterTable(decl.reg));
    // The key is the row and not the document number, because one document can have several
    // cheques in the register.
    SetKeyField(QStringLiteral("RowOrder"));
    ZQRegisterChequeEffects();
    build();
}

ZQChqRegisterForm::~ZQChqRegisterForm()
{
    // A field losing the focus while the form goes away tells nobody.
    for (const ZQChqRegisterField& f : m_decl.fields)
        if (auto* e = GetDlgItemT<CBMergeEdit>(f.id))
            e->SetNotifyHandler({});
}

// Creates the controls in declaration order and places the source grid below the lowest field row,
// whichever layout the declaration has.
void ZQChqRegisterForm::build()
{
    using F = ZQChqRegisterField;
    auto* lay = new QGridLayout(this);
    int lastRow = 0;
    for (const F& f : m_decl.fields) {
        QWidget* w = nullptr;
        if (f.kind == F::DocNo) {
            m_docNo = new CBRunningEdit(this);
            RegisterControl(f.id, m_docNo->Edit());
            w = m_docNo;
        } else if (f.kind == F::Memo || f.kind == F::Show) {
            w = ZQBankMakeField(this, *this, f.id, f.kind == F::Memo ? ZQBankField::Memo : ZQBankField::Show);
        } else {
            w = ZQBankMakeField(this, *this, f.id, ZQBankField::Edit);
            auto* e = static_cast<CBMergeEdit*>(w);
            // The handler needs its own copy of the id, because it runs long after the loop
            // variable has gone.
            const int id = f.id;
            e->SetNotifyHandler([this, id](CBMergeEdit* edit, int code) {
                onField(id, code, edit);
                return false;
            });
        }
        if (f.label)
            lay->addWidget(new QLabel(ZQRes(f.label), this), f.row, f.col);
        // A memo spans the three columns to the right of its label; other fields take one.
        lay->addWidget(w, f.row, f.col + 1, 1, f.kind == F::Memo ? 3 : 1);
        lastRow = std::max(lastRow, f.row);
    }
    m_sources = RegisterControlT(m_decl.gridId, new CBInputListWnd(this, m_decl.gridId));
    for (int c = 0; c < int(std::size(kSourceColumns)); ++c)
        m_sources->InsertColumn(c, ZQRes(kSourceColumns[c].key), kSourceColumns[c].width, GRID_TEXT_LOCKED);
    // OpenSource works from these two hidden columns. The visible type is translated text and
    // cannot serve as a key.
    m_sources->InsertShadowColumn(0, QStringLiteral("SaveFrom"));
    m_sources->InsertShadowColumn(1, QStringLiteral("BookCode")); // of a journal voucher's line
    m_sources->ModifyStyle(0, GRID_NO_APPEND);
    m_sources->SetLineColor(0xF2F2E6); // RGB(230, 242, 242)
    m_sources->SetNotifyHandler([this](CBInputListWnd*, int code, int, int row) {
        if (code == GN_ROW_COMMAND)
            OpenSource(row);
    });
    lay->addWidget(m_sources, lastRow + 1, 0, 1, 4);
    lay->setRowStretch(lastRow + 1, 1);
    lay->setColumnStretch(1, 1);
    lay->setColumnStretch(3, 1);
}

void ZQChqRegisterForm::OnInitialUpdate()
{
    using F = ZQChqRegisterField;
    CMyBaseDBFormView::OnInitialUpdate();
    CQDataSource* ds = &DataSource();
    m_sources->SetDataSource(ds);
    ZQBankInitNumber(*this, *m_docNo, 1789, ZQChqRegisterTable(m_decl.reg));
    for (const F& f : m_decl.fields) {
        // Only fields backed by a CBMergeEdit have an input mode to set, so the others are passed
        // over.
        auto* e = GetDlgItemT<CBMergeEdit>(f.id);
        if (!e)
            continue;
        switch (f.kind) {
        case F::Date:
        case F::DueDate: e->InitialDate(0); break;
        case F::Partner: e->InitialLink(0, nullptr, QString(), QStringLiteral("Code"), QString()); break;
        case F::Code:
        case F::Currency:
            e->InitialComboTable(0, ds, QStringLiteral("SELECT Code, Name FROM %1 ORDER BY Code").arg(latin(f.table)));
            break;
        case F::Book:
            e->InitialComboTable(0, ds, QStringLiteral("SELECT BookNo, Name FROM ZQBankBook WHERE BookNo IS NOT NULL ORDER BY BookNo"),
                                 QStringLiteral("BookNo,BookNo,50^Name/Description,Name,200"));
            break;
        case F::Status: {
            QStringList texts;
            // The texts must go in by status number, because Status returns the position chosen in
            // this list and that position is what gets stored.
            for (const char* k : m_decl.statusKeys)
                texts << ZQRes(k);
            e->InitialCombo(0, texts, ZQRes(f.label) + QStringLiteral(",X,150"));
            break;
        }
        case F::Rate: e->InitialNumber(0, 9); break;
        case F::Amount: e->InitialNumber(0, ZQApp().AmountPoint); break;
        default: break;
        }
    }
    // With a single currency these two fields stay closed, and UpdateHomeAmount then counts the
    // rate as 1.
    const bool multi = ZQApp().IsMultiCurrency == 1;
    EnableControl(IDC_CURRENCY, multi);
    EnableControl(IDC_RATE, multi);
    // Clearing comes first: the new record step proposes a document number, and clearing
    // afterwards would wipe it.
    OnClearData();
    OnBeginNewRecord();
}

QString ZQChqRegisterForm::Text(int id) const { return ZQBankFieldCode(*this, id); }

// The status is the combo's position. A combo with nothing chosen gives a negative index, which is
// read as 0, the first status.
int ZQChqRegisterForm::Status() const
{
    auto* e = GetDlgItemT<CBMergeEdit>(IDC_STATUS);
    return e ? std::max(0, e->GetComboIndex()) : 0;
}

// --- record state --------------------------------------------------------------------------------

void ZQChqRegisterForm::OnBeginNewRecord()
{
    CMyBaseDBFormView::OnBeginNewRecord();
    ZQBankProposeNumber(*this, m_docNo);
    GotoDlgCtrl(IDC_PARTNER);
}

// Returns the form to an unsaved row: fields empty, date at the work date, status at 0, and the
// state kept beside the fields reset, so that nothing of the last row can reach the next save.
void ZQChqRegisterForm::OnClearData()
{
    for (const ZQChqRegisterField& f : m_decl.fields) {
        if (f.kind == ZQChqRegisterField::DocNo)
            continue;
        if (auto* e = GetDlgItemT<CBMergeEdit>(f.id))
            e->ClearData();
        else
            SetDlgItemText(f.id, QString());
    }
    if (m_docNo)
        m_docNo->ClearData();
    if (auto* d = GetDlgItemT<CBMergeEdit>(IDC_DATE))
        d->SetDate(ZQBankWorkDate());
    if (auto* s = GetDlgItemT<CBMergeEdit>(IDC_STATUS))
        s->SetComboData(0);
    if (m_sources)
        m_sources->DeleteContents();
    // Zero is what later makes OnSaveData insert instead of update.
    m_rowOrder = 0;
    // 4 marks a row entered in the register itself. Deleting depends on it, and saving a row with
    // another value asks the user first.
    m_saveFrom = 4;
    m_loadedStatus = 0;
    // Opens again whatever a previously loaded, moved row had locked, and drops its remembered
    // texts.
    keepMovedRow(false);
    m_statusDocNo.clear();
    m_statusDate.clear();
    m_loadedNumber.clear();
    m_confirmCode.clear();
    m_confirmDate.clear();
    m_creator.clear();
    m_created.clear();
    m_editor.clear();
    m_edited.clear();
    GotoDlgCtrl(IDC_DOCNO);
}

// The order matters. The fields are filled first, then the stored state, and only then the parts
// worked out from both: partner name, info line, home amount, source list and lock.
void ZQChqRegisterForm::OnLoadData(CQRowset& rs)
{
    using F = ZQChqRegisterField;
    auto value = [&rs](const char* column) { return rs.GetFieldValue(QString::fromLatin1(column)).trimmed(); };
    for (const F& f : m_decl.fields) {
        if (!f.column)
            continue;
        // This can be null for kinds that are not a CBMergeEdit; the number and the default branch
        // below do not use it.
        auto* e = GetDlgItemT<CBMergeEdit>(f.id);
        switch (f.kind) {
        case F::DocNo: m_docNo->SetData(value(f.column)); break;
        case F::Code:
        case F::Currency:
        case F::Book: e->SetComboData(value(f.column)); break;
        case F::Status: e->SetComboData(rs.GetFieldValueInt(latin(f.column))); break;
        case F::Rate: e->SetData(rs.GetFieldValueDouble(latin(f.column), 9)); break;
        case F::Amount: e->SetData(rs.GetFieldValueDouble(latin(f.column), ZQApp().AmountPoint)); break;
        case F::Date:
        case F::DueDate: e->SetDate(value(f.column)); break;
        default: SetDlgItemText(f.id, value(f.column)); break;
        }
    }
    m_docNo->SetDuplicate(0);
    m_rowOrder = rs.GetFieldValueInt(QStringLiteral("RowOrder"));
    m_saveFrom = rs.GetFieldValueInt(QStringLiteral("SaveFrom"));
    m_statusDocNo = value("StatusDocNo");
    m_statusDate = value("StatusDate");
    m_loadedNumber = value(m_decl.numberColumn);
    m_confirmCode = value("ConfirmCode");
    m_confirmDate = value("ConfirmDateTime");
    m_creator = value("CreatorCode");
    m_created = value("CreateDateTime");
    m_editor = value("LastEditorCode");
    m_edited = value("LastEditDateT");
    // Passing false shows the name without complaint, so a row whose partner is missing from the
    // master table can be loaded and keeps its code.
    showPartnerName(false);
    SetDlgItemText(IDC_INFO, StatusInfoText());
    UpdateHomeAmount();
    loadSources();
    // Read back through the combo, so that the later comparison with Status sets two values
    // obtained the same way against each other.
    m_loadedStatus = Status();
    // Comes after every field is filled, because it remembers their texts, and lockedChanged would
    // take a later fill for an edit.
    keepMovedRow(MovedByStatusDocuments(m_rowOrder));
    GotoDlgCtrl(IDC_DOCNO);
}

// The fields a user may still change after a status document has moved the row: the remark and the
// extended status. keepMovedRow leaves them open and saveMovedRow writes just these, so both stay
// in step through this one test.
bool ZQChqRegisterForm::keptOpen(const ZQChqRegisterField& f) const
{
    return f.kind == ZQChqRegisterField::Memo || (f.column && QLatin1String(f.column) == QLatin1String("ExtendStatus"));
}

// Locks or opens the stored fields and, when locking, remembers what each one shows. With moved
// false, currency and rate are opened only under multi-currency, so the setting made at start-up
// survives.
void ZQChqRegisterForm::keepMovedRow(bool moved)
{
    m_moved = moved;
    m_lockedTexts.clear();
    const bool multi = ZQApp().IsMultiCurrency == 1;
    for (const ZQChqRegisterField& f : m_decl.fields) {
        if (!f.column || keptOpen(f))
            continue;
        const bool own = !moved && (multi || (f.id != IDC_CURRENCY && f.id != IDC_RATE));
        EnableControl(f.id, own);
        if (moved)
            m_lockedTexts.insert(f.id, GetDlgItemText(f.id));
    }
}

// Compares the locked fields with the texts remembered at load, since code such as a field handler
// can still alter a disabled control. For a row that is not moved the map is empty and the answer
// is false.
bool ZQChqRegisterForm::lockedChanged() const
{
    for (auto it = m_lockedTexts.cbegin(); it != m_lockedTexts.cend(); ++it)
        if (GetDlgItemText(it.key()) != it.value())
            return true;
    return false;
}


// The remark and the extended status of a row the status documents moved,
// with its history; what the documents wrote stays theirs.
bool ZQChqRegisterForm::saveMovedRow()
{
    // Drops fields collected earlier, so the update carries only the columns added here.
    ClearFieldDataTemp();
    for (const ZQChqRegisterField& f : m_decl.fields)
        if (f.column && keptOpen(f))
            AddFieldForSave(latin(f.column), f.kind == ZQChqRegisterField::Memo ? GetDlgItemText(f.id) : Text(f.id));
    AddFieldForSave(QStringLiteral("LastEditorCode"), ZQApp().UserCode.left(10));
    AddFieldForSave(QStringLiteral("LastEditDateT"), nowStamp());
    // Exactly one row must have been changed. If the row is gone, the count is 0, the log is not
    // written and the save fails.
    return UpdateDB(ZQChqRegisterTable(m_decl.reg), QStringLiteral("RowOrder = ?"), {m_rowOrder}) == 1
        && ZQWriteChqStatusLog(DataSource(), m_decl.reg, m_rowOrder);
}

// A cheque typed into its register (brought forward) is on its partner's
// cheques on hand while it is open (received: on hand or handed to the bank;
// paid: issued), as a document's cheque is: the partners of the row before
// and after the save (or the delete) are recounted by the rule of the
// registers, so that the figure is the register's whatever it was before.
bool ZQChqRegisterForm::rowPartner(QString& partner)
{
    // Reads the partner from the stored row, not from the screen, so the same call gives the old
    // partner before a write and the new one after it. A card register or an unsaved row succeeds
    // with an empty partner; false is kept for a query that failed.
    partner.clear();
    if (m_decl.reg == ZQChqRegister::Card || m_rowOrder <= 0)
        return true;
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT %1 FROM %2 WHERE RowOrder = ?")
                     .arg(m_decl.reg == ZQChqRegister::Received ? QStringLiteral("ArCode") : QStringLiteral("ApCode"),
                          ZQChqRegisterTable(m_decl.reg)),
                 QVariantList{m_rowOrder}))
        return false;
    if (!rs.IsEOF())
        partner = rs.GetFieldValue(1).trimmed();
    return true;
}

// Changing a cheque from C1 to C2 recounts both, and keeping C1 recounts it once. After an insert
// only the new partner is there, and after a delete the row is gone, so only the one passed in
// remains.
bool ZQChqRegisterForm::recountPartners(const QString& before)
{
    if (m_decl.reg == ZQChqRegister::Card)
        return true;
    QString after;
    if (!rowPartner(after))
        return false;
    QStringList partners;
    for (const QString& p : {before, after})
        if (!p.isEmpty() && !partners.contains(p))
            partners << p;
    const bool received = m_decl.reg == ZQChqRegister::Received;
    // The partner rows are locked before they are counted, so two saves touching the same partner
    // cannot overwrite each other's figure. With no partner at all there is nothing to do, which
    // is a success.
    return partners.isEmpty()
        || (ZQLockRows(DataSource(), received ? QStringLiteral("ZQAR") : QStringLiteral("ZQAP"), QStringLiteral("Code"), partners)
            && ZQChequeFigures::RecountPartners(DataSource(), received ? 0 : 1, partners));
}

// Builds the line telling which document gave the status, with the wording and spacing taken from
// the entry for that status. It is empty when the number or date is missing or the status has no
// entry.
QString ZQChqRegisterForm::StatusInfoText() const
{
    const int status = Status();
    if (m_statusDocNo.isEmpty() || m_statusDate.isEmpty() || status >= m_decl.infos.size())
        return QString();
    const ZQChqRegisterDecl::Info& i = m_decl.infos[status];
    const QString w = ZQRes(i.key), a = ZQRes("AS_DATE"), d = XDateToShow(m_statusDate);
    // The two numbers are counts of spaces. Received status 0 has 2 and 4: the text, two spaces,
    // the document number, four spaces, the date word, then the date.
    const QString gap1(i.afterKey, QLatin1Char(' ')), gap2(i.afterNumber, QLatin1Char(' '));
    // Received status 2 takes this branch with 1 and 2: the text, one space, the date word, two
    // spaces, the document number and the date.
    if (i.dateWordFirst)
        return w + gap1 + a + gap2 + m_statusDocNo + QLatin1Char(' ') + d;
    return w + gap1 + m_statusDocNo + gap2 + a + QLatin1Char(' ') + d;
}

// Shows the amount times the rate without storing it. An amount of 100 at rate 35.125 shows
// 3512.50 at two decimals; with one currency, or a blank rate, it shows 100.00.
void ZQChqRegisterForm::UpdateHomeAmount()
{
    const double amount = MoneyValue(GetDlgItemText(IDC_AMOUNT), 5);
    const QString rateText = GetDlgItemText(IDC_RATE).trimmed();
    // Cards read the rate at 5 decimals, cheques at 9.
    double rate = MoneyValue(rateText, m_decl.reg == ZQChqRegister::Card ? 5 : 9);
    if (ZQApp().IsMultiCurrency != 1 || rateText.isEmpty())
        rate = 1;
    double home = amount * rate;
    // Rounding is left to the end, so the decimals of the rate count in full in the product.
    SetDlgItemText(IDC_HOME_AMOUNT, FormatMoneyText(XRound(home, ZQApp().AmountPoint), ZQApp().AmountPoint));
}

// --- field notifications ---------------------------------------------------------------------------

void ZQChqRegisterForm::onField(int id, int code, CBMergeEdit* e)
{
    // All edit fields report here by id. The caller's lambda returns false whatever happens, so a
    // case that has dealt with an event itself must say so through the control.
    switch (id) {
    case IDC_PARTNER:
        if (code == FN_LOOKUP) {
            CExQList list(this);
            list.SetDataFolder(ZQApp().GetDataFolder());
            CQRowset rs(DataSource());
            if (list.Browse2(rs, latin(m_decl.partnerConfig), QString()) && !rs.IsEOF()) {
                e->SetData(rs.GetFieldValue(QStringLiteral("Code")).trimmed());
                e->setFocus();
                showPartnerName(false);
            }
            // Set even when the user chose nothing, since the lookup was dealt with either way.
            e->SetNotifyHandled();
        } else if (code == FN_KILLFOCUS && (e->IsChanged() || m_decl.reg != ZQChqRegister::Received)) {
            // Received cheques are checked on leaving the field only if the code was changed; the
            // other registers check each time the focus goes.
            showPartnerName(true);
        }
        break;
    case IDC_CURRENCY:
        // Choosing a currency only brings in its rate. The home amount is worked out again when
        // the field is left.
        if (code == FN_SELCHANGE || code == FN_KILLFOCUS)
            loadRate(code == FN_KILLFOCUS);
        break;
    case IDC_BOOK:
        // Choosing a cheque's book names the bank and branch it is drawn on.
        if (code == FN_SELCHANGE && m_decl.reg != ZQChqRegister::Card) {
            CQRowset rs(DataSource());
            if (rs.Open(QStringLiteral("SELECT BankCode, BranchCode FROM ZQBankBook WHERE BookNo = ?"), {Text(IDC_BOOK)})
                && !rs.IsEOF()) {
                GetDlgItemT<CBMergeEdit>(IDC_BANK)->SetComboData(rs.GetFieldValue(1).trimmed());
                GetDlgItemT<CBMergeEdit>(IDC_BRANCH)->SetComboData(rs.GetFieldValue(2).trimmed());
            }
        }
        break;
    case IDC_AMOUNT:
    case IDC_RATE:
        if (code == FN_KILLFOCUS || code == FN_CHANGE)
            UpdateHomeAmount();
        break;
    case IDC_NUMBER:
    case IDC_BANK:
    case IDC_BRANCH:
        // A cheque is one number at one bank and branch: a typed copy of another is emptied at once.
        if (code == FN_KILLFOCUS && e->IsChanged() && m_decl.duplicateKey && m_decl.reg == ZQChqRegister::Received) {
            const QString number = Text(IDC_NUMBER);
            if (number.isEmpty() || (m_rowOrder > 0 && number == m_loadedNumber))
                break;
            // The number is compared together with bank and branch, so any of the three fields can
            // bring this check about. The row's own key is excluded, so a stored cheque does not
            // count itself.
            CQRowset rs(DataSource());
            if (rs.Open(QStringLiteral("SELECT COUNT(*) FROM ZQChqIn WHERE ChqNumber = ? AND BankCode = ? AND BankBranchCode = ? "
                                       "AND RowOrder <> ?"),
                        {number, Text(IDC_BANK), Text(IDC_BRANCH), m_rowOrder})
                && rs.GetFieldValueInt(1) > 0) {
                tell(latin(m_decl.duplicateKey));
                SetDlgItemText(IDC_NUMBER, QString());
            }
        }
        break;
    case IDC_DUEDATE:
    case IDC_DATE:
        // A paid cheque cannot be dated before it was paid out.
        if (code == FN_KILLFOCUS && m_decl.reg == ZQChqRegister::Paid) {
            const QString paid = ZQBankStoredDate(GetDlgItemT<CBMergeEdit>(IDC_DATE));
            const QString due = ZQBankStoredDate(GetDlgItemT<CBMergeEdit>(IDC_DUEDATE));
            // The dates are compared as texts, which relies on the stored form sorting in date
            // order. A blank on either side passes, and equal dates are allowed.
            if (!paid.isEmpty() && !due.isEmpty() && paid > due) {
                tell(QStringLiteral("MSG_CHQOUT_DUEDATE_ERR"), IDC_DUEDATE);
                // The due date is the one emptied, whichever of the two fields was just left.
                GetDlgItemT<CBMergeEdit>(IDC_DUEDATE)->ClearData();
            }
        }
        break;
    default: break;
    }
}

void ZQChqRegisterForm::showPartnerName(bool tellMissing)
{
    // Emptied before the search, so the name of the previous partner never stands beside a new
    // code.
    SetDlgItemText(IDC_PARTNER_NAME, QString());
    const QString code = Text(IDC_PARTNER);
    CQRowset rs(DataSource());
    if (rs.Open(QStringLiteral("SELECT Name1, Name2 FROM %1 WHERE Code = ?").arg(latin(m_decl.partnerTable)), {code})
        && !rs.IsEOF()) {
        SetDlgItemText(IDC_PARTNER_NAME, ZQMasterName(ZQNameKindOf(latin(m_decl.partnerTable)), rs, 1, 2));
        return;
    }
    // Only a code the user typed is reported and removed. The message comes first, then the field
    // is cleared.
    if (tellMissing && !code.isEmpty()) {
        tell(latin(m_decl.partnerMissing), IDC_PARTNER);
        SetDlgItemText(IDC_PARTNER, QString());
    }
}

// Fills the rate from the currency table. A code that is not found leaves the rate already in the
// field.
void ZQChqRegisterForm::loadRate(bool recompute)
{
    CQRowset rs(DataSource());
    if (rs.Open(QStringLiteral("SELECT ExchangeRate FROM ZQCurrency WHERE Code = ?"), {Text(IDC_CURRENCY)}) && !rs.IsEOF())
        GetDlgItemT<CBMergeEdit>(IDC_RATE)->SetData(rs.GetFieldValueDouble(1, 9));
    if (recompute)
        UpdateHomeAmount();
}

void ZQChqRegisterForm::keyPressEvent(QKeyEvent* e)
{
    // F5 has no work on a register.
    if (e->key() == Qt::Key_F5)
        return;
    CMyBaseDBFormView::keyPressEvent(e);
}

// --- the source documents --------------------------------------------------------------------------

void ZQChqRegisterForm::loadSources()
{
    // Fills the list with one union of the money lines that mention the cheque and the status
    // document lines that point at this row.
    m_sources->DeleteContents();
    const QString number = Text(IDC_NUMBER);
    QStringList selects;
    QVariantList params;
    // The money lines carrying the cheque: a received cheque by its bank and
    // branch and customer, a paid one by its book and bank, a card charge by its document.
    QString moneyWhere;
    // The first two values belong to the fixed start of the condition, PaymentType and RefNo; each
    // branch below then appends its own in the order of its placeholders.
    QVariantList moneyParams{m_decl.moneyPaymentType, number};
    switch (m_decl.reg) {
    case ZQChqRegister::Received:
        moneyWhere = QStringLiteral("BankCode = ? AND BankBranchCode = ? AND ArCode = ?");
        moneyParams << Text(IDC_BANK) << Text(IDC_BRANCH) << Text(IDC_PARTNER);
        break;
    case ZQChqRegister::Paid:
        moneyWhere = QStringLiteral("BookNo = ? AND BankCode = ?");
        moneyParams << Text(IDC_BOOK) << Text(IDC_BANK);
        break;
    case ZQChqRegister::Card:
        moneyWhere = QStringLiteral("DocNo = ?");
        moneyParams << m_docNo->GetData().trimmed();
        break;
    }
    selects << QStringLiteral("SELECT SaveFrom AS Kind, DocNo, DocDate, PayAmount AS Amount, MyDescription FROM %1 "
                            "WHERE PaymentType = ? AND RefNo = ? AND %2")
                 .arg(latin(m_decl.moneyTable), moneyWhere);
    params << moneyParams;
    // The status documents that moved this very row.
    if (m_rowOrder > 0) {
        // These parts match by the row's key, not by number and bank, so another cheque with the
        // same number does not appear. An unsaved row has no key and no such lines.
        for (const ZQChqMoveKind& k : m_decl.moveKinds) {
            // The stored key may hold thousands separators, so '1,234' is compared as '1234'. A
            // missing rate counts as 1: an amount of 200 shows as 200, and at rate 35 as 7000.
            selects << QStringLiteral("SELECT %1 AS Kind, DocNo, DocDate, %2 * COALESCE(ExchangeRate, 1) AS Amount, '' AS MyDescription "
                                    "FROM %3 WHERE REPLACE(%4, ',', '') = ?")
                         .arg(k.kind)
                         .arg(ZQChqAmountColumn(m_decl.reg), latin(k.lineTable), ZQChqRowColumn(m_decl.reg));
            params << QString::number(m_rowOrder);
        }
    }
    CQRowset rs(DataSource());
    // A blank number would match money lines that have no reference at all, so nothing is
    // searched. The list is in date order first, then kind, then number.
    if (number.isEmpty() || !rs.Open(selects.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 3, 1, 2"), params))
        return;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const int kind = rs.GetFieldValueInt(1);
        QString caption;
        // One kind column serves both lists, so the numbers in moneyKinds and moveKinds must not
        // overlap; on a clash the second loop would replace the caption.
        for (const ZQChqMoneyKind& m : m_decl.moneyKinds)
            if (m.saveFrom == kind)
                caption = kind == -1 ? QStringLiteral("GL") : ZQRes(m.caption);
        for (const ZQChqMoveKind& m : m_decl.moveKinds)
            if (m.kind == kind)
                caption = ZQRes(m.caption);
        const int at = m_sources->GetRecordCount();
        m_sources->SetData(caption, ColType, at);
        m_sources->SetData(rs.GetFieldValue(2).trimmed(), ColDocNo, at);
        m_sources->SetData(XDateToShow(rs.GetFieldValue(3).trimmed()), ColDate, at);
        m_sources->SetData(FormatMoneyText(rs.GetFieldValueDouble(4), ZQApp().AmountPoint), ColAmount, at);
        m_sources->SetData(rs.GetFieldValue(5), ColDescription, at);
        m_sources->SetShadowData(QString::number(kind), 0, at);
        // Only journal vouchers need the book to be found again; other rows leave the hidden cell
        // empty and are opened by number alone.
        if (kind == -1)
            m_sources->SetShadowData(ZQChqJournalBook(DataSource(), rs.GetFieldValue(2), number, Text(IDC_BANK),
                                                      rs.GetFieldValue(3)),
                                     1, at);
        m_sources->AppendRow();
    }
    m_sources->Redraw();
}

bool ZQChqRegisterForm::OpenSource(int row)
{
    if (row < 0 || row >= m_sources->GetRecordCount())
        return false;
    const QString kind = m_sources->GetShadowData(0, row).trimmed();
    const QString docNo = m_sources->GetData(ColDocNo, row).trimmed();
    if (kind.isEmpty() || docNo.isEmpty())
        return false;
    // Only money documents are opened from this list. A row written by a status document matches
    // no entry here and falls through to false.
    for (const ZQChqMoneyKind& m : m_decl.moneyKinds)
        if (QString::number(m.saveFrom) == kind)
            return ZQOpenDocumentByCommand(unsigned(m.command), docNo, m_sources->GetShadowData(1, row).trimmed());
    return false;
}

// --- checks, save and delete -------------------------------------------------------------------------

bool ZQChqRegisterForm::tell(const QString& key, int focusId)
{
    // The return value is always false, so a check can show its message and refuse in one
    // statement; in ConfirmSaveData that false becomes the 0 that stops the save.
    ZQUi().MessageBox(this, ZQRes(key), ZQUiCaption(), MB_OK | MB_ICONSTOP);
    if (focusId)
        GotoDlgCtrl(focusId);
    return false;
}

bool ZQChqRegisterForm::ask(const char* key)
{
    return ZQUi().MessageBox(this, ZQRes(key), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// Looks for money lines that carry this cheque, using the values on the form. Cheques are matched
// by number, bank and branch, a card charge by number and document.
bool ZQChqRegisterForm::UsedByMoneyLines() const
{
    QString where = QStringLiteral("PaymentType = ? AND RefNo = ? AND BankCode = ?");
    QVariantList params{m_decl.moneyPaymentType, Text(IDC_NUMBER), Text(IDC_BANK)};
    if (m_decl.reg == ZQChqRegister::Card) {
        where = QStringLiteral("PaymentType = ? AND RefNo = ? AND DocNo = ?");
        params = {m_decl.moneyPaymentType, Text(IDC_NUMBER), m_docNo->GetData().trimmed()};
    } else {
        where += QStringLiteral(" AND BankBranchCode = ?");
        params << Text(IDC_BRANCH);
    }
    CQRowset rs(DataSource());
    return rs.Open(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(latin(m_decl.moneyTable), where), params)
        && rs.GetFieldValueInt(1) > 0;
}

// Adds up the lines of each status document kind of this register that point at the row. Counts of
// 0, 1 and 0 give 1, and the row is taken as moved. A row not stored yet cannot have been moved.
bool ZQChqRegisterForm::MovedByStatusDocuments(int rowOrder) const
{
    if (rowOrder <= 0)
        return false;
    QStringList selects;
    QVariantList params;
    for (const ZQChqStatusKind& k : ZQChqStatusKinds()) {
        if (k.reg != m_decl.reg)
            continue;
        selects << QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE REPLACE(%2, ',', '') = ?")
                     .arg(latin(k.lineTable), ZQChqRowColumn(k.reg));
        params << QString::number(rowOrder);
    }
    CQRowset rs(DataSource());
    // A check that cannot be read counts as used: the row is left alone.
    if (!rs.Open(QStringLiteral("SELECT SUM(n) FROM (%1) t").arg(selects.join(QStringLiteral(" UNION ALL "))), params) || rs.IsEOF())
        return true;
    return rs.GetFieldValueInt(1) > 0;
}

// Returns 1 to go on and 0 to stop. The test for a moved row comes first because it decides
// between a short save and a full one; the questions about references follow, then the required
// fields.
int ZQChqRegisterForm::ConfirmSaveData()
{
    const bool moved = MovedByStatusDocuments(m_rowOrder);
    // Needs all three: the row is moved, it was already locked when loaded, and no locked field
    // differs. The remaining checks are skipped because only the open fields will be written.
    if (moved && m_moved && !lockedChanged())
        return 1;
    // Reached when a status document took the row after it was loaded, or when a locked field no
    // longer shows its loaded text.
    if (moved) {
        tell(QStringLiteral("CHQ_REGISTER_MOVED"));
        return 0;
    }
    // Answering no gives up the edit altogether: the form is cleared, not just left unsaved.
    if (UsedByMoneyLines() && !ask("CANNOT_UPDATE_REFERENCE")) {
        OnClearData();
        return 0;
    }
    if (m_saveFrom != 4 && !m_docNo->GetData().trimmed().isEmpty() && !ask("CANNOT_UPDATE_REFERENCE_OTHER")) {
        OnClearData();
        return 0;
    }
    if (m_docNo->GetData().trimmed().isEmpty())
        return tell(QStringLiteral("CANNOT_SAVE_NODOCNO"), IDC_DOCNO);
    if (Text(IDC_DATE).isEmpty())
        return tell(latin(m_decl.noDateKey), IDC_DATE);
    if (Text(IDC_PARTNER).isEmpty())
        return tell(latin(m_decl.noPartnerKey), IDC_PARTNER);
    if (Text(IDC_DUEDATE).isEmpty())
        return tell(QStringLiteral("CANNOT_SAVE_NO_DUEDATE"), IDC_DUEDATE);
    if (Text(IDC_NUMBER).isEmpty())
        return tell(latin(m_decl.noNumberKey));
    if (Text(IDC_BANK).isEmpty())
        return tell(QStringLiteral("CANNOT_SAVE_NO_BANKID"), IDC_BANK);
    if (Text(IDC_BRANCH).isEmpty())
        return tell(QStringLiteral("CANNOT_SAVE_NO_BRANCEID"), IDC_BRANCH);
    // A received cheque on hand, status 0, may be saved without a book, but from status 1 on it
    // needs one. A paid cheque needs one at any status.
    if (Text(IDC_BOOK).isEmpty()
        && (m_decl.bookRule == ZQChqRegisterDecl::BookAlways || (m_decl.bookRule == ZQChqRegisterDecl::BookUnlessOnHand && Status() != 0)))
        return tell(QStringLiteral("CANNOT_SAVE_NO_BOOKBANK"), IDC_BOOK);
    if (Text(IDC_AMOUNT).isEmpty())
        return tell(QStringLiteral("CANNOT_SAVE_NO_AMOUNT"), IDC_AMOUNT);
    // Asked for new rows only, since a stored row would find itself in this count.
    if (m_decl.duplicateKey && m_rowOrder <= 0) {
        CQRowset rs(DataSource());
        if (rs.Open(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE BankCode = ? AND BankBranchCode = ? AND ChqNumber = ?")
                        .arg(ZQChqRegisterTable(m_decl.reg)),
                    {Text(IDC_BANK), Text(IDC_BRANCH), Text(IDC_NUMBER)})
            && rs.GetFieldValueInt(1) > 0)
            return tell(latin(m_decl.duplicateKey), IDC_DOCNO);
    }
    // A status that moves money is given by its status document, which moves the money with it.
    if (Status() != m_loadedStatus && !ZQChqStatusOfOwn(m_decl.reg, Status()))
        return tell(QStringLiteral("CHQ_STATUS_BY_DOCUMENT"), IDC_STATUS);
    return 1;
}

// Writes the row in a fixed order: lock, test again for a status document, remember the old
// partner, insert or update, recount the partners, write the status log. A false from any step
// makes the save fail.
bool ZQChqRegisterForm::OnSaveData()
{
    using F = ZQChqRegisterField;
    CQDataSource& ds = DataSource();
    const QString table = ZQChqRegisterTable(m_decl.reg);
    // Checked again under the unit's lock: a status document saved meanwhile makes the row the engine's.
    if (m_rowOrder > 0 && !ZQLockRows(ds, table, QStringLiteral("RowOrder"), {QString::number(m_rowOrder)}))
        return false;
    if (MovedByStatusDocuments(m_rowOrder)) {
        // The short save is allowed only if the fields were already locked while the user worked.
        // Otherwise they were open to edits, and the row is refused.
        if (m_moved)
            return saveMovedRow();
        FailSave(ZQRes("CHQ_REGISTER_MOVED"));
        return false;
    }
    // Has to be read before the update. Afterwards the stored row names only the new partner, and
    // the old one's figure could not be recounted.
    QString before;
    if (!rowPartner(before))
        return false;
    ClearFieldDataTemp();
    for (const F& f : m_decl.fields) {
        if (!f.column)
            continue;
        const QString column = latin(f.column);
        auto* e = GetDlgItemT<CBMergeEdit>(f.id);
        switch (f.kind) {
        case F::DocNo: AddFieldForSave(column, m_docNo->GetData().trimmed()); break;
        case F::Date:
        case F::DueDate: AddFieldForSave(column, ZQBankStoredDate(e)); break;
        case F::Status: AddFieldForSave(column, Status()); break;
        case F::Rate: {
            // A blank, zero or negative rate is stored as 1, so the stored amount times the stored
            // rate still gives a usable figure.
            const double rate = MoneyValue(GetDlgItemText(f.id), 9);
            AddFieldForSave(column, rate > 0 ? rate : 1.0, 9);
            break;
        }
        case F::Amount: AddFieldForSave(column, MoneyValue(GetDlgItemText(f.id), ZQApp().AmountPoint), ZQApp().AmountPoint); break;
        case F::Memo: AddFieldForSave(column, GetDlgItemText(f.id)); break;
        default: AddFieldForSave(column, Text(f.id)); break;
        }
    }
    // The next five columns have no field on the form. They are written back from what was loaded,
    // or from the defaults set when the form was cleared.
    AddFieldForSave(QStringLiteral("SaveFrom"), m_saveFrom);
    AddFieldForSave(QStringLiteral("StatusDocNo"), m_statusDocNo);
    AddFieldForSave(QStringLiteral("StatusDate"), m_statusDate);
    AddFieldForSave(QStringLiteral("ConfirmCode"), m_confirmCode);
    AddFieldForSave(QStringLiteral("ConfirmDateTime"), m_confirmDate);
    const QString user = ZQApp().UserCode.left(10), now = nowStamp();
    if (m_rowOrder <= 0) {
        // A prepared payment starts with the whole amount still to be used.
        if (m_decl.reg == ZQChqRegister::Paid && Status() == ZQChqOut::Prepared)
            AddFieldForSave(QStringLiteral("Balance"), MoneyValue(GetDlgItemText(IDC_AMOUNT), ZQApp().AmountPoint),
                            ZQApp().AmountPoint);
        AddFieldForSave(QStringLiteral("CreatorCode"), user);
        AddFieldForSave(QStringLiteral("CreateDateTime"), now);
        AddFieldForSave(QStringLiteral("LastEditorCode"), m_editor);
        AddFieldForSave(QStringLiteral("LastEditDateT"), m_edited);
        if (InsertDB(table) != 1)
            return false;
        // Finds the key of the row just inserted by document, cheque number and time stamp, taking
        // the highest. MAX returns a row even when nothing matches, which is why a value of 0 or
        // less is tested too.
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT MAX(RowOrder) FROM %1 WHERE DocNo = ? AND %2 = ? AND CreateDateTime = ?")
                         .arg(table, latin(m_decl.numberColumn)),
                     {m_docNo->GetData().trimmed(), Text(IDC_NUMBER), now})
            || rs.IsEOF() || rs.GetFieldValueInt(1) <= 0)
            return false;
        // The log and the recount below need this key, and it makes the next save of the same form
        // an update.
        m_rowOrder = rs.GetFieldValueInt(1);
    } else {
        // The creator columns are left out of an update, so they keep their first values.
        AddFieldForSave(QStringLiteral("LastEditorCode"), user);
        AddFieldForSave(QStringLiteral("LastEditDateT"), now);
        if (UpdateDB(table, QStringLiteral("RowOrder = ?"), {m_rowOrder}) != 1)
            return false;
    }
    // Runs after the write, because the recount reads the partner from the stored row. For a new
    // cheque the remembered partner is empty, so only the new one is counted.
    return recountPartners(before) && ZQWriteChqStatusLog(ds, m_decl.reg, m_rowOrder);
}

int ZQChqRegisterForm::ConfirmDeleteData()
{
    auto refuse = [this](const char* reason) {
        ZQUi().MessageBox(this, ZQRes("MSG_CANNOT_DELETE") + ZQRes(reason), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return 0;
    };
    // A row that was never stored has nothing to delete.
    if (m_docNo->GetData().trimmed().isEmpty() || m_rowOrder <= 0)
        return refuse("MSG_EMPTY_DOCNO");
    // A row that documents refer to is kept, and so, by the next test, is one that another
    // document created. The user is asked only when none of these apply.
    if (MovedByStatusDocuments(m_rowOrder) || UsedByMoneyLines())
        return refuse("MSG_REFERANCE");
    if (m_saveFrom != 4)
        return refuse("CHQREG_FROM_OTHER");
    return ask("DELETE_MSG") ? 1 : 0;
}

bool ZQChqRegisterForm::OnDeleteData()
{
    CQDataSource& ds = DataSource();
    const QString table = ZQChqRegisterTable(m_decl.reg);
    // The lock comes before the second test, so a status document cannot take the row between the
    // test and the delete.
    if (!ZQLockRows(ds, table, QStringLiteral("RowOrder"), {QString::number(m_rowOrder)}))
        return false;
    if (MovedByStatusDocuments(m_rowOrder)) {
        FailSave(ZQRes("MSG_CANNOT_DELETE") + ZQRes("MSG_REFERANCE"));
        return false;
    }
    // The row loaded, never the other cheques of its document.
    QString before;
    // The order of the chain matters: the partner is read while the row still exists, then the row
    // goes, then the partner is recounted without it. The condition on SaveFrom repeats the
    // earlier rule inside the statement, so a row of another origin deletes nothing, the count is
    // not 1 and the delete fails.
    return rowPartner(before)
        && ds.Execute(QStringLiteral("DELETE FROM %1 WHERE RowOrder = ? AND SaveFrom = 4").arg(table), {m_rowOrder}) == 1
        && recountPartners(before);
}

// A cheque typed into its register alone is brought forward: it counts on
// its partner's cheques on hand, but no voucher puts its face on the
// cheques' account, while its clearing or cancellation takes it off that
// account as any cheque's. The status line says so, for the opening
// balances to bring it there.
QString ZQChqRegisterForm::SavedStatusText() const
{
    const QString saved = CMyBaseDBFormView::SavedStatusText();
    // Card charges, and rows whose SaveFrom is not 4, keep the ordinary text.
    if (m_decl.reg == ZQChqRegister::Card || m_saveFrom != 4)
        return saved;
    return saved + QStringLiteral("  ") + ZQRes(QStringLiteral("CHQ_REGISTER_BROUGHT_FORWARD"));
}

// Counts one more print for each row in the range, both ends included, and starts from 0 where no
// count is stored. The limits arrive as text and are compared as numbers, so 9 comes before 10.
void ZQChqRegisterForm::UpdatePrintLog(const QString& from, const QString& to)
{
    // The printed documents are register rows, keyed by RowOrder.
    DataSource().Execute(QStringLiteral("UPDATE %1 SET PrintCount = COALESCE(PrintCount, 0) + 1 WHERE RowOrder >= ? AND RowOrder <= ?")
                             .arg(ZQChqRegisterTable(m_decl.reg)),
                         {from.toInt(), to.toInt()});
}
