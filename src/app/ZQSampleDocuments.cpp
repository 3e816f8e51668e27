#include "ZQSampleDocuments.h"

#include "CAPFrmApPayment1View.h"
#include "CARFrmZQReceipt1View.h"
#include "CARFrmZqpaybill1View.h"
#include "CBILLFrmBilling.h"
#include "CBILLFrmInvCreditNote.h"
#include "CBILLFrmSaleOrder.h"
#include "CBILLFrmSubmitPrice.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CCASHFrmBankMovement.h"
#include "CDlgUserLogin.h"
#include "CExQList.h"
#include "CGLFrmJournal.h"
#include "CICStockDocForm.h"
#include "CLIBDlgReceiveCash.h"
#include "CLIBDlgReceiveChq.h"
#include "CLIBDlgReceiveMoney.h"
#include "CLIBDlgLotDescription.h"
#include "CLIBDlgSerialNumber.h"
#include "CMainApp.h"
#include "CMainFrame.h"
#include "CZQSMainFrame.h"
#include "CPOFrmPurchase.h"
#include "ZQBuyingFormView.h"
#include "ZQDataAccess.h"
#include "ZQLocalDb.h"
#include "ZQNoteForm.h"
#include "ZQPassword.h"
#include "ZQRecordCommands.h"
#include "ZQRegistry.h"
#include "ZQStockEngine.h"
#include "ZQUi.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QElapsedTimer>
#include <QProcess>
#include <QTabWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <cstdio>
#include <functional>
#include <memory>

// The key a shortcut of the window answers is offered to the shortcuts
// first, as the window system does with a key pressed.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text, bool autorep, ushort count);

namespace {

const char* kVersion = "6";
const char* kCompany = "Sample";
const char* kAdmin = "ADMIN";
// The number field of the stock documents and the button beside it that draws it.
const int kStockDocNo = 1023, kStockDocNoButton = 1013;

// The clerk's hands on the main window: menu items chosen, keys pressed
// where the focus is, the record bar's items pressed; the program's questions
// answered through the scripted gateway. The first thing that goes wrong is
// kept, and the documents after it are not begun.
class Clerk {
public:
    Clerk(CMainFrame* frame, CQDataSource& db, ZQScriptedUi& ui) : m_frame(frame), m_db(db), m_ui(ui) {}

    bool Failed() const { return !m_error.isEmpty(); }
    QString Error() const { return m_error; }

    void Fail(const QString& what)
    {
        if (!m_error.isEmpty())
            return;
        QStringList told;
        for (const ZQScriptedUi::Shown& s : m_ui.Log())
            told << s.kind + QStringLiteral(": ") + s.text;
        m_error = QStringLiteral("%1: %2").arg(m_document, what);
        if (!told.isEmpty())
            m_error += QStringLiteral(" (the program said: %1)").arg(told.join(QStringLiteral("; ")));
    }

    static void Settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
        }
        // A dialog that closed leaves no active window on a screen of no
        // desktop, where a desktop gives the activation back to the main
        // window: do as the desktop does.
        if (!QApplication::activeWindow() && !QApplication::activeModalWidget())
            for (QWidget* w : QApplication::topLevelWidgets())
                if (qobject_cast<CMainFrame*>(w) && w->isVisible()) {
                    w->activateWindow();
                    QApplication::processEvents();
                    break;
                }
    }

    static void Press(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = QString())
    {
        if (!target)
            return;
        if (qt_sendShortcutOverrideEvent(target, 0, key, modifiers, text, false, 1))
            return;
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(target, &release);
    }
    static int KeyOf(QChar c)
    {
        if (c.isLetter() && c.unicode() < 0x80)
            return int(c.toUpper().unicode());
        return c.unicode() < 0x80 ? int(c.unicode()) : int(Qt::Key_unknown);
    }
    // Keys typed one by one, each to whatever has the focus then.
    static void Type(QWidget* start, const QString& text)
    {
        for (const QChar c : text)
            Press(QApplication::focusWidget() ? QApplication::focusWidget() : start, KeyOf(c), Qt::NoModifier, QString(c));
    }

    // The form of a document type, opened from its menu item.
    CBaseFormView* Open(quint32 command, const QString& document)
    {
        if (Failed())
            return nullptr;
        m_document = document;
        m_ui.Clear();
        QAction* a = m_frame->MenuAction(command);
        if (!a || !a->isEnabled()) {
            Fail(QStringLiteral("no menu item %1").arg(command));
            return nullptr;
        }
        a->trigger();
        Settle();
        auto* child = qobject_cast<CZQSChildFrame*>(m_frame->MdiArea()->currentSubWindow());
        auto* view = child ? qobject_cast<CBaseFormView*>(child->GetActiveView()) : nullptr;
        if (!view)
            Fail(QStringLiteral("the menu item %1 opened no form").arg(command));
        return view;
    }

    void Bar(ZQRecCmd cmd)
    {
        QAction* a = m_frame->RecordAction(ZQRecordCommandId(cmd));
        if (!a || !a->isEnabled()) {
            Fail(QStringLiteral("the record bar's item %1 is greyed").arg(int(cmd)));
            return;
        }
        a->trigger();
        Settle();
    }
    // A key pressed on the form, wherever its focus is.
    void Key(CBaseFormView* f, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        if (!f->isAncestorOf(QApplication::focusWidget()))
            f->setFocus();
        Press(QApplication::focusWidget() ? QApplication::focusWidget() : f, key, modifiers);
        Settle();
    }

    // Types over a field: what it held selected and removed, the text typed,
    // Tab to leave it. A list field is chosen from by the start of its entry.
    void TypeInto(CBaseFormView* f, int id, const QString& text)
    {
        if (Failed())
            return;
        QWidget* control = f->GetDlgItem(id);
        if (!control || !control->isEnabled()) {
            Fail(QStringLiteral("field %1 cannot be typed into").arg(id));
            return;
        }
        f->GotoDlgCtrl(id);
        Settle();
        QWidget* focus = QApplication::focusWidget();
        if (!focus) {
            Fail(QStringLiteral("field %1 takes no focus").arg(id));
            return;
        }
        auto* list = qobject_cast<QComboBox*>(focus);
        if (list && !list->isEditable()) {
            const int at = list->findText(text, Qt::MatchStartsWith);
            if (at < 0) {
                Fail(QStringLiteral("field %1 offers no %2").arg(id).arg(text));
                return;
            }
            list->setCurrentIndex(at);
            emit list->activated(at);
        } else {
            Press(focus, Qt::Key_End);
            Press(focus, Qt::Key_Home, Qt::ShiftModifier);
            Press(focus, Qt::Key_Delete);
            Type(focus, text);
        }
        Press(QApplication::focusWidget() ? QApplication::focusWidget() : focus, Qt::Key_Tab, Qt::NoModifier,
              QStringLiteral("\t"));
        Settle();
    }

    // Types into a grid cell: the first key opens the cell's editor, the rest
    // go to it, Enter ends the cell.
    static void KeyCell(CBInputListWnd* g, int col, int row, const QString& text)
    {
        g->setFocus();
        g->Select(col, row);
        Settle();
        for (const QChar c : text)
            Press(g->ActiveEditor() ? g->ActiveEditor() : static_cast<QWidget*>(g), KeyOf(c), Qt::NoModifier, QString(c));
        Press(g->ActiveEditor() ? g->ActiveEditor() : static_cast<QWidget*>(g), Qt::Key_Return, Qt::NoModifier,
              QStringLiteral("\r"));
        Settle();
    }
    void TypeCell(CBInputListWnd* g, int col, int row, const QString& text)
    {
        if (Failed())
            return;
        if (!g) {
            Fail(QStringLiteral("no lines"));
            return;
        }
        KeyCell(g, col, row, text);
    }

    // The serial numbers of a line, typed into the serial-number dialog.
    void AnswerSerials(const QStringList& serials)
    {
        m_ui.AnswerModal([serials](QDialog* d) {
            auto* dlg = qobject_cast<CLIBDlgSerialNumber*>(d);
            if (!dlg || !dlg->m_SerialGrid)
                return int(IDCANCEL);
            dlg->show();
            QApplication::processEvents();
            for (int i = 0; i < serials.size(); ++i)
                KeyCell(dlg->m_SerialGrid, 0, i, serials[i]);
            dlg->OnOK();
            dlg->hide();
            return dlg->Result();
        });
    }

    // The lot a goods line brings in, typed into the lot dialog.
    void AnswerLot(const QString& lot)
    {
        m_ui.AnswerModal([lot](QDialog* d) {
            auto* dlg = qobject_cast<CLIBDlgLotDescription*>(d);
            if (!dlg || !dlg->m_LotNumberEdit)
                return int(IDCANCEL);
            dlg->show();
            QApplication::processEvents();
            dlg->m_LotNumberEdit->setFocus();
            Type(dlg->m_LotNumberEdit, lot);
            Press(QApplication::focusWidget() ? QApplication::focusWidget() : dlg->m_LotNumberEdit, Qt::Key_Tab,
                  Qt::NoModifier, QStringLiteral("\t"));
            dlg->OnOK();
            dlg->hide();
            return dlg->Result();
        });
    }

    void Click(CBaseFormView* f, int id)
    {
        if (Failed())
            return;
        auto* b = f->GetDlgItemT<QAbstractButton>(id);
        if (!b || !b->isEnabled()) {
            Fail(QStringLiteral("button %1 cannot be pressed").arg(id));
            return;
        }
        b->click();
        Settle();
    }

    // What a field shows (a number field: its number).
    static QString Shown(CBaseFormView* f, int id)
    {
        if (auto* r = f->GetDlgItemT<CBRunningEdit>(id))
            return r->GetData().trimmed();
        return f->GetDlgItemText(id).trimmed();
    }

    // The number of a new document, drawn with the number's button for the
    // first document group of its type; proposed at once where the type has no
    // groups or no button.
    QString Number(CBaseFormView* f, int id, int buttonId = 0)
    {
        if (Failed())
            return QString();
        CBRunningEdit* running = f->GetDlgItemT<CBRunningEdit>(id);
        if (!running)
            for (CBRunningEdit* e : f->findChildren<CBRunningEdit*>())
                if (e->Edit() == f->GetDlgItem(id))
                    running = e;
        QAbstractButton* button = buttonId ? f->GetDlgItemT<QAbstractButton>(buttonId) : nullptr;
        if (!button && running)
            button = running->Button();
        const bool groups = running && !running->DocGroups().isEmpty();
        QString no = Shown(f, id);
        if (!no.isEmpty() && (!groups || !running->GetDocGroup().isEmpty() || !button || !button->isVisible()))
            return no;
        if (!button || !button->isVisible()) {
            Fail(QStringLiteral("no number and no button to draw one"));
            return QString();
        }
        if (groups)
            m_ui.AnswerModal([](QDialog* d) {
                auto* list = d->findChild<QListWidget*>(QStringLiteral("groups"));
                if (list && list->count() > 0)
                    list->setCurrentRow(0);
                return int(IDOK);
            });
        button->click();
        Settle();
        no = Shown(f, id);
        if (no.isEmpty())
            Fail(QStringLiteral("the number's button drew no number"));
        return no;
    }

    // The money of a receipt or a payment, all of it in cash.
    void AnswerCash(double amount)
    {
        m_ui.AnswerModal([amount](QDialog* d) {
            auto* dlg = qobject_cast<CLIBDlgReceiveMoney*>(d);
            if (!dlg || !dlg->CashPage)
                return int(IDCANCEL);
            dlg->show();
            QApplication::processEvents();
            CBMergeEdit* cash = dlg->CashPage->Field(CLIBDlgReceiveCash::IdCash);
            if (!cash || !cash->lineEdit())
                return int(IDCANCEL);
            QLineEdit* edit = cash->lineEdit();
            edit->setFocus();
            QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
            QApplication::sendEvent(edit, &in);
            edit->selectAll();
            Press(edit, Qt::Key_Delete);
            for (const QChar c : QString::number(amount, 'f', 2))
                Press(edit, KeyOf(c), Qt::NoModifier, QString(c));
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(edit, &out);
            if (auto* ok = dlg->GetDlgItemT<QPushButton>(1008))
                ok->click();
            dlg->hide();
            return dlg->Result();
        });
    }

    // Types over a field of a dialog and moves on to the next control.
    static void Fill(CBMergeEdit* field, const QString& text, QWidget* next)
    {
        if (!field || !field->lineEdit())
            return;
        QLineEdit* edit = field->lineEdit();
        edit->setFocus();
        QApplication::processEvents();
        edit->selectAll();
        Press(edit, Qt::Key_Delete);
        for (const QChar c : text)
            Press(edit, KeyOf(c), Qt::NoModifier, QString(c));
        if (next)
            next->setFocus();
        QApplication::processEvents();
    }

    // The money of a payment, all of it by a cheque of one of the company's bank books.
    void AnswerCheque(const QString& book, const QString& number, const QDate& due, double amount)
    {
        m_ui.AnswerModal([=](QDialog* d) {
            auto* dlg = qobject_cast<CLIBDlgReceiveMoney*>(d);
            if (!dlg || !dlg->CashPage || !dlg->ChequePage)
                return int(IDCANCEL);
            dlg->show();
            QApplication::processEvents();
            auto* ok = dlg->GetDlgItemT<QPushButton>(1008);
            Fill(dlg->CashPage->Field(CLIBDlgReceiveCash::IdCash), QStringLiteral("0"), ok);
            if (auto* tabs = dlg->GetDlgItemT<QTabWidget>(1079))
                tabs->setCurrentWidget(dlg->ChequePage);
            QApplication::processEvents();
            CLIBDlgReceiveChq* chq = dlg->ChequePage;
            auto* update = chq->GetDlgItemT<QPushButton>(1987);
            const QString date = QStringLiteral("%1/%2/%3")
                                     .arg(due.day(), 2, 10, QLatin1Char('0'))
                                     .arg(due.month(), 2, 10, QLatin1Char('0'))
                                     .arg(due.year() + 543);
            Fill(chq->Field(CLIBDlgReceiveChq::IdBank), book, update);
            Fill(chq->Field(CLIBDlgReceiveChq::IdNumber), number, update);
            Fill(chq->Field(CLIBDlgReceiveChq::IdDueDate), date, update);
            Fill(chq->Field(CLIBDlgReceiveChq::IdAmount), QString::number(amount, 'f', 2), update);
            if (update)
                update->click();
            if (ok)
                ok->click();
            dlg->hide();
            return dlg->Result();
        });
    }

    // Saves through the record bar and checks the document is stored.
    void Save(const QString& table, const QString& no)
    {
        if (Failed())
            return;
        Bar(ZQRecCmd::Save);
        if (!Failed() && Count(table, QStringLiteral("DocNo = ?"), {no}) != 1)
            Fail(QStringLiteral("%1 was not saved").arg(no));
    }
    // Closes the form; a question about unsaved changes is answered No.
    void Close()
    {
        QAction* a = m_frame->RecordAction(ZQRecordCommandId(ZQRecCmd::Close));
        if (a && a->isEnabled()) {
            m_ui.Answer(IDNO);
            a->trigger();
            Settle();
        }
        m_ui.Clear();
        // The stock each document moved is costed, as the stock service does.
        ZQConsumeStockQueue(m_db);
    }

    long Count(const QString& table, const QString& where, const QVariantList& params = {})
    {
        CQRowset rs(m_db);
        if (!rs.Open(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where), params))
            return -1;
        return rs.GetFieldValueInt(1);
    }
    double Amount(const QString& sql, const QVariantList& params)
    {
        CQRowset rs(m_db);
        return rs.Open(sql, params) && !rs.IsEOF() ? rs.GetFieldValueDouble(1) : 0.0;
    }

private:
    CMainFrame* m_frame;
    CQDataSource& m_db;
    ZQScriptedUi& m_ui;
    QString m_error, m_document;
};

struct Line {
    QString item;
    QString qty;
    QString price; // empty: the price the form proposes
    QString lot = {}; // a lot item's lot, given with the line's lot key
};

// A journal voucher of two lines.
QString journal(Clerk& c, const QString& text, const QString& debit, const QString& credit, const QString& amount)
{
    using J = CGLFrmJournal;
    auto* f = qobject_cast<J*>(c.Open(33447, QStringLiteral("journal voucher")));
    if (!f)
        return QString();
    const QString no = c.Number(f, J::IDC_DOCNO, J::IDC_DOCNO_BUTTON);
    c.TypeInto(f, J::IDC_DESCRIPTION, text);
    c.TypeCell(f->Grid(), 0, 0, debit);
    c.TypeCell(f->Grid(), f->DebitCol(), 0, amount);
    c.TypeCell(f->Grid(), 0, 1, credit);
    c.TypeCell(f->Grid(), f->CreditCol(), 1, amount);
    c.Save(QStringLiteral("ZQTrans"), no);
    c.Close();
    return no;
}

// Money into or out of a bank book: the book, the account on the other side, the amount.
QString bankMovement(Clerk& c, quint32 command, const QString& document, const QString& table, const QString& book,
                     const QString& account, const QString& amount, const QString& text)
{
    using M = CCASHFrmBankMovement;
    auto* f = qobject_cast<M*>(c.Open(command, document));
    if (!f)
        return QString();
    const QString no = c.Number(f, f->NumberId());
    c.TypeInto(f, M::IDC_BOOK, book);
    c.TypeInto(f, M::IDC_ACCOUNT, account);
    c.TypeInto(f, f->AmountId(), amount);
    c.TypeInto(f, f->DescriptionId(), text);
    c.TypeInto(f, f->GLBookId(), QStringLiteral("GL"));
    c.Save(table, no);
    c.Close();
    return no;
}

// A purchase on credit from a supplier, with the number of the supplier's
// tax invoice, under which its input VAT is claimed.
QString purchase(Clerk& c, const QString& supplier, const QString& taxInvoice, const QList<Line>& lines)
{
    using B = ZQBuyingFormView;
    auto* f = c.Open(CPOFrmPurchase::kCommand, QStringLiteral("purchase"));
    if (!f)
        return QString();
    const QString no = c.Number(f, B::IDC_DOCNO);
    c.TypeInto(f, B::IDC_SUPPLIER, supplier);
    c.TypeInto(f, CPOFrmPurchase::IDC_TAXNO, taxInvoice);
    CBInputListWnd* g = f->GetDlgItemT<CBInputListWnd>(B::IDC_GRID);
    for (int row = 0; row < lines.size(); ++row) {
        c.TypeCell(g, B::ColItem, row, lines[row].item);
        c.TypeCell(g, B::ColQty, row, lines[row].qty);
        if (!lines[row].price.isEmpty())
            c.TypeCell(g, B::ColPrice, row, lines[row].price);
        if (!lines[row].lot.isEmpty() && !c.Failed()) {
            c.AnswerLot(lines[row].lot);
            c.Key(f, Qt::Key_F9, Qt::ShiftModifier);
        }
    }
    c.Save(QStringLiteral("ZQAPInvoice"), no);
    c.Close();
    return no;
}

// A sales document to a customer: the invoice, the sales order, the quotation.
QString sale(Clerk& c, quint32 command, const QString& document, const QString& table, int qtyCol, const QString& customer,
             const QList<Line>& lines)
{
    auto* f = c.Open(command, document);
    if (!f)
        return QString();
    const QString no = c.Number(f, CBILLFrmBilling::IDC_DOCNO);
    c.TypeInto(f, CBILLFrmBilling::IDC_ARCODE, customer);
    CBInputListWnd* g = f->GetDlgItemT<CBInputListWnd>(CBILLFrmBilling::IDC_GRID);
    for (int row = 0; row < lines.size(); ++row) {
        c.TypeCell(g, CBILLFrmBilling::ColItem, row, lines[row].item);
        c.TypeCell(g, qtyCol, row, lines[row].qty);
    }
    c.Save(table, no);
    c.Close();
    return no;
}

// A receipt from a customer, or a payment to a supplier, of one document, its
// money answered as given (in cash when none is); a billing note (no amount)
// takes no money.
QString settle(Clerk& c, quint32 command, const QString& document, const QString& table, int numberId, int partyId,
               const QString& party, const QString& bill, double amount, const std::function<void()>& money = {})
{
    auto* f = c.Open(command, document);
    if (!f)
        return QString();
    const QString no = c.Number(f, numberId);
    c.TypeInto(f, partyId, party);
    auto* g = f->GetDlgItemT<CBInputListWnd>(CARFrmZQReceipt1View::IDC_GRID);
    c.TypeCell(g, 0, 0, bill);
    if (!c.Failed() && (!g || g->GetData(0, 0).trimmed() != bill))
        c.Fail(QStringLiteral("the bill %1 is not offered").arg(bill));
    if (!c.Failed() && amount > 0) {
        if (money)
            money();
        else
            c.AnswerCash(amount);
        c.Key(f, Qt::Key_F7);
    }
    c.Save(table, no);
    c.Close();
    return no;
}

// Goods of an invoice taken back: the customer, the item, the invoice, the quantity.
QString creditNote(Clerk& c, const QString& customer, const QString& invoice, const QString& item, const QString& qty)
{
    using N = ZQNoteForm;
    auto* f = qobject_cast<N*>(c.Open(CBILLFrmInvCreditNote::kCommand, QStringLiteral("credit note")));
    if (!f)
        return QString();
    const QString no = c.Number(f, N::IDC_DOCNO);
    c.TypeInto(f, N::IDC_ARCODE, customer);
    c.TypeCell(f->Grid(), N::ColItem, 0, item);
    c.TypeCell(f->Grid(), N::ColInvoice, 0, invoice);
    c.TypeCell(f->Grid(), N::ColQty, 0, qty);
    c.Save(QStringLiteral("ZQCreditNote"), no);
    c.Close();
    return no;
}

// Stock the company had on the day it began, at its cost; a serial item's
// units with their numbers (Ctrl+F9 on the line).
QString openingStock(Clerk& c, const QString& item, const QString& qty, const QString& cost, const QStringList& serials)
{
    auto* f = qobject_cast<CICStockDocForm*>(c.Open(33318, QStringLiteral("opening stock")));
    if (!f)
        return QString();
    const QString no = c.Number(f, kStockDocNo, kStockDocNoButton);
    c.TypeCell(f->Grid(), 0, 0, item);
    c.TypeCell(f->Grid(), 5, 0, qty);
    c.TypeCell(f->Grid(), 6, 0, cost);
    if (!c.Failed() && !serials.isEmpty()) {
        c.AnswerSerials(serials);
        f->Grid()->setFocus();
        f->Grid()->Select(0, 0);
        c.Key(f, Qt::Key_F9, Qt::ControlModifier);
    }
    c.Save(QStringLiteral("ZQStkBalance"), no);
    c.Close();
    return no;
}

// A stock document: its header's places, then its lines.
QString stockDocument(Clerk& c, quint32 command, const QString& document, const QString& table, int qtyCol, int costCol,
                      const QList<std::pair<int, QString>>& fields, int placesButton, const QList<Line>& lines)
{
    auto* f = qobject_cast<CICStockDocForm*>(c.Open(command, document));
    if (!f)
        return QString();
    const QString no = c.Number(f, kStockDocNo, kStockDocNoButton);
    for (const auto& [id, text] : fields)
        c.TypeInto(f, id, text);
    for (int row = 0; row < lines.size(); ++row) {
        c.TypeCell(f->Grid(), 0, row, lines[row].item);
        c.TypeCell(f->Grid(), qtyCol, row, lines[row].qty);
        if (costCol >= 0 && !lines[row].price.isEmpty())
            c.TypeCell(f->Grid(), costCol, row, lines[row].price);
    }
    if (placesButton)
        c.Click(f, placesButton);
    c.Save(table, no);
    c.Close();
    return no;
}

} // namespace

QString ZQSampleDocumentsVersion() { return QString::fromLatin1(kVersion); }

bool ZQSaveSampleDocuments(CMainFrame* frame, CQDataSource& company, QString* error)
{
    ZQScriptedUi* ui = dynamic_cast<ZQScriptedUi*>(&ZQUi());
    std::unique_ptr<ZQScriptedUi> own;
    if (!ui) {
        own = std::make_unique<ZQScriptedUi>();
        ui = own.get();
    }
    Clerk c(frame, company, *ui);
    // The owner's capital comes in as cash, and most of it goes to the bank.
    journal(c, QStringLiteral("รับชำระค่าหุ้นเป็นเงินสด"), QStringLiteral("1110"), QStringLiteral("3100"), QStringLiteral("300000"));
    bankMovement(c, 33285, QStringLiteral("cash deposit"), QStringLiteral("ZQCashBankIn"), QStringLiteral("101-1-11111-1"),
                 QStringLiteral("1110"), QStringLiteral("200000"), QStringLiteral("นำเงินสดฝากธนาคาร"));
    // Two phones on hand from the start, each with its serial number.
    openingStock(c, QStringLiteral("N-0001"), QStringLiteral("2"), QStringLiteral("4500"),
                 {QStringLiteral("Z1-0000001"), QStringLiteral("Z1-0000002")});
    // Goods bought on credit from the two suppliers.
    const QString water = purchase(c, QStringLiteral("V0001"), QStringLiteral("SW-0318"), {{QStringLiteral("A-0001"), QStringLiteral("240"), QStringLiteral("6")}});
    const QString coffee = purchase(c, QStringLiteral("V0002"), QStringLiteral("CF-2401"),
             {{QStringLiteral("A-0002"), QStringLiteral("120"), QStringLiteral("11.50")},
              {QStringLiteral("L-0001"), QStringLiteral("20"), QStringLiteral("180"), QStringLiteral("LOT-0001")}});
    // Sold on credit: a wholesale customer, a shop with a delivery.
    const QString invoice = sale(c, CBILLFrmBilling::kCommand, QStringLiteral("sales invoice"), QStringLiteral("ZQArInvoice"),
                                 CBILLFrmBilling::ColQty, QStringLiteral("C0001"),
                                 {{QStringLiteral("A-0001"), QStringLiteral("48"), {}}, {QStringLiteral("A-0002"), QStringLiteral("24"), {}}});
    const QString shop = sale(c, CBILLFrmBilling::kCommand, QStringLiteral("sales invoice"), QStringLiteral("ZQArInvoice"),
                              CBILLFrmBilling::ColQty, QStringLiteral("C0002"), {{QStringLiteral("A-0001"), QStringLiteral("12"), {}}, {QStringLiteral("S-0001"), QStringLiteral("1"), {}}});
    // The shop's invoice billed, the wholesaler's received, and the first purchase paid, in cash.
    if (!c.Failed())
        settle(c, 33144, QStringLiteral("billing note"), QStringLiteral("ZQPaybill"), CARFrmZqpaybill1View::IDC_DOCNO,
               CARFrmZqpaybill1View::IDC_ARCODE, QStringLiteral("C0002"), shop, 0);
    if (!c.Failed())
        settle(c, 33148, QStringLiteral("receipt"), QStringLiteral("ZQReceipt1"), CARFrmZQReceipt1View::IDC_DOCNO,
               CARFrmZQReceipt1View::IDC_ARCODE, QStringLiteral("C0001"), invoice,
               c.Amount(QStringLiteral("SELECT TotalAmount FROM ZQArInvoice WHERE DocNo = ?"), {invoice}));
    if (!c.Failed())
        settle(c, 33092, QStringLiteral("payment"), QStringLiteral("ZQPayment"), CAPFrmApPayment1View::IDC_DOCNO,
               CAPFrmApPayment1View::IDC_APCODE, QStringLiteral("V0001"), water,
               c.Amount(QStringLiteral("SELECT TotalAmount FROM ZQAPInvoice WHERE DocNo = ?"), {water}));
    // The second purchase paid by a cheque of the current account, due in two weeks.
    if (!c.Failed()) {
        const double due = c.Amount(QStringLiteral("SELECT TotalAmount FROM ZQAPInvoice WHERE DocNo = ?"), {coffee});
        settle(c, 33092, QStringLiteral("payment by cheque"), QStringLiteral("ZQPayment"), CAPFrmApPayment1View::IDC_DOCNO,
               CAPFrmApPayment1View::IDC_APCODE, QStringLiteral("V0002"), coffee, due, [&c, due] {
                   c.AnswerCheque(QStringLiteral("102-3-22222-2"), QStringLiteral("0000101"), QDate::currentDate().addDays(14), due);
               });
    }
    // Stock to the branch warehouse, and some taken for the office's own use.
    stockDocument(c, 33322, QStringLiteral("stock transfer"), QStringLiteral("ZQStkTransfer"), 7,
                  -1, {{1025, QStringLiteral("WH01")}, {1026, QStringLiteral("S01")}, {1027, QStringLiteral("WH02")}, {1028, QStringLiteral("S01")}},
                  2013, {{QStringLiteral("A-0001"), QStringLiteral("24"), {}}});
    stockDocument(c, 33319, QStringLiteral("stock issue"), QStringLiteral("ZQStkIssue"), 5, -1, {}, 0,
                  {{QStringLiteral("A-0002"), QStringLiteral("2"), {}}});
    // A can found on the shelf beyond the books, and one bottle of the shop's invoice returned.
    stockDocument(c, 33325, QStringLiteral("stock adjustment"), QStringLiteral("ZQStkAdjust"), 5, 6, {}, 0,
                  {{QStringLiteral("A-0002"), QStringLiteral("1"), QStringLiteral("11.50")}});
    if (!c.Failed())
        creditNote(c, QStringLiteral("C0002"), shop, QStringLiteral("A-0001"), QStringLiteral("1"));
    // The month's rent from the cash, and the bank's charge.
    journal(c, QStringLiteral("ค่าเช่าสำนักงานประจำเดือน"), QStringLiteral("5200"), QStringLiteral("1110"), QStringLiteral("15000"));
    bankMovement(c, 33287, QStringLiteral("bank charge"), QStringLiteral("ZQBankExpense"), QStringLiteral("101-1-11111-1"),
                 QStringLiteral("5500"), QStringLiteral("50"), QStringLiteral("ค่าธรรมเนียมโอนเงิน"));
    // What is still to come: a quotation and an order.
    sale(c, CBILLFrmSubmitPrice::kCommand, QStringLiteral("quotation"), QStringLiteral("ZQQuotation"), CBILLFrmSubmitPrice::ColQty,
         QStringLiteral("C0001"), {{QStringLiteral("A-0002"), QStringLiteral("48"), {}}});
    sale(c, CBILLFrmSaleOrder::kCommand, QStringLiteral("sales order"), QStringLiteral("ZQSaleOrder"), CBILLFrmSaleOrder::ColQty,
         QStringLiteral("C0002"), {{QStringLiteral("A-0001"), QStringLiteral("24"), {}}});
    if (c.Failed() && error)
        *error = c.Error();
    return !c.Failed();
}

int ZQRunSampleDocuments(const QString& sampleFile)
{
    // A world of its own: registry, data folder and companies list, so that
    // nothing of the user's changes.
    QTemporaryDir dir;
    if (!dir.isValid() || sampleFile.isEmpty() || !QFileInfo::exists(sampleFile)) {
        fprintf(stderr, "No sample database to save the documents in\n");
        return 2;
    }
    ZQRegUseFile(dir.filePath(QStringLiteral("registry.ini")));
    ZQSetDataFolder(dir.path());
    CQConnectionConfig::SetFile(dir.filePath(QStringLiteral("connection.cfg")));
    ZQScriptedUi ui;
    QString error;
    int rc = 1;
    {
        CMainApp app;
        app.ServiceCheckDelayMs = 0;
        // A password of this run alone, in a users' database gone at its end:
        // hashed once rather than made slow to guess (a fifth of a second,
        // with its check at the log-on).
        const QString password = ZQGeneratePassword();
        bool ok = app.OpenLocalDatabase(dir.filePath(QStringLiteral("zqdata.db")), &error)
                  && ZQAddCompany(app.UsersDatabase(), {QFileInfo(sampleFile).absoluteFilePath(), QString(),
                                                        QString::fromLatin1(kCompany), QString::fromLatin1(kZQProviderSQLite)})
                  && app.UsersDatabase().Execute(QStringLiteral("INSERT INTO ZQUSER (Code, Name, UserNo, PasswordHash, IsAdmin, "
                                                                "DEBTPASSWORD) VALUES (?, 'Administrator', 0, ?, 1, '')"),
                                                 {QString::fromLatin1(kAdmin), ZQPasswordHash(password, 1)})
                         == 1;
        if (ok && app.CreateMainFrame()) {
            app.InitDocTemplates();
            ui.AnswerModal([password](QDialog* d) {
                auto* dlg = qobject_cast<CDlgUserLogin*>(d);
                if (!dlg)
                    return int(IDCANCEL);
                dlg->SetDlgItemText(CDlgUserLogin::IDC_COMPANY, QString::fromLatin1(kCompany));
                dlg->SetDlgItemText(CDlgUserLogin::IDC_USER, QString::fromLatin1(kAdmin));
                dlg->SetDlgItemText(CDlgUserLogin::IDC_PASSWORD, password);
                dlg->OnConnect();
                if (dlg->Result() != IDOK)
                    dlg->EndDialog(IDCANCEL);
                return dlg->Result();
            });
            ui.AnswerModal(IDOK); // the work date: today
            CMainFrame* frame = app.Frame();
            if (app.IsConnect() == 1 && frame) {
                frame->resize(1366, 768);
                frame->show();
                // On no screen nobody sees the window: its painting after
                // each key, half the documents' time, is left out, while its
                // fields take the focus and the keys as on a screen.
                frame->setUpdatesEnabled(false);
                frame->activateWindow();
                Clerk::Settle();
                ok = ZQSaveSampleDocuments(frame, app.CompanyDataSource(), &error);
                rc = ok ? 0 : 1;
            } else {
                error = QStringLiteral("cannot log on to the sample database");
            }
            if (frame)
                for (QMdiSubWindow* w : frame->MdiArea()->subWindowList())
                    if (auto* child = qobject_cast<CZQSChildFrame*>(w))
                        if (auto* form = qobject_cast<CBaseFormView*>(child->GetActiveView()))
                            form->SetEdited(false);
            app.CompanyDataSource().Disconnect();
        } else if (error.isEmpty()) {
            error = app.UsersDatabase().GetLastError();
        }
    }
    ZQSetDataFolder(QString());
    if (rc != 0)
        fprintf(stderr, "%s\n", qPrintable(error));
    return rc;
}

bool ZQMakeSampleDocumentsInProgram(const QString& program, const QString& sampleFile, QString* error,
                                    const std::function<void()>& whileWaiting)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(program, {QStringLiteral("--sample-documents"), sampleFile});
    bool finished = p.waitForStarted(30000);
    if (finished && whileWaiting) {
        QElapsedTimer waited;
        waited.start();
        while (!(finished = p.waitForFinished(100)) && p.state() != QProcess::NotRunning && waited.elapsed() < 15 * 60 * 1000)
            whileWaiting();
        finished = finished || p.state() == QProcess::NotRunning;
    } else if (finished) {
        finished = p.waitForFinished(15 * 60 * 1000);
    }
    if (!finished) {
        if (error)
            *error = QStringLiteral("the sample documents: %1").arg(p.errorString());
        p.kill();
        return false;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (error)
            *error = QStringLiteral("the sample documents: %1").arg(QString::fromLocal8Bit(p.readAllStandardError()).trimmed());
        return false;
    }
    return true;
}
