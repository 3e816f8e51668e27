#pragma once
// The billing note: the open documents of one customer (invoices,
// brought-forward balances, credit notes, debit notes, other receivables)
// presented for payment, each for the amount billed; built alike, the
// billing note a supplier hands in (CAPFrmApStatement1View). Saving runs the
// note's work on the document road (ZQReceiptWork with the billing note's
// kind): what each document has left to bill is recounted from every note
// line that bills it, and no document is billed for more than it has left.
// A note a receipt settled, or a temporary receipt took part of, is neither
// changed nor deleted.

#include "CARReceivableFormView.h"

#include <vector>

#include "zq_receivables_export.h"

class CBMergeEdit;
class CZQTableItem;

class ZQ_RECEIVABLES_EXPORT CARFrmZqpaybill1View : public CARReceivableFormView {
    Q_OBJECT
public:
    enum {
        IDD = 179,
        IDC_DOCNO = 1199, IDC_DOCDATE = 1200, IDC_ARCODE = 1027, IDC_ARNAME = 1028, IDC_CREDITDAY = 1041,
        IDC_DUEDATE = 1043, IDC_SALECODE = 1038, IDC_DEPART = 1139, IDC_REMARK = 1099, IDC_BILLGROUP = 1111,
        IDC_SUMINVOICE = 1204, IDC_SUMDEBIT = 1205, IDC_SUMCREDIT = 1206, IDC_TOTAL = 1033, IDC_GRID = 2,
    };
    enum { ColDocNo, ColDate, ColDueDate, ColDesc, ColBalance, ColPay, ColKind };
    enum { HidRowOrder, HidLimit };
    enum { CMD_ROUTE_MENU = 517, CMD_KEYS_MENU = 519, CMD_DOC_MOVEMENT = 33673 };

    CARFrmZqpaybill1View();

    // Fills a row from the document number typed in it; 1 when filled.
    int FillLineFromDocNo(int row);
    // Appends what the clerk picks of the partner's documents of the pop-up's
    // entry (the kinds in order) not billed yet and not on the note; the
    // invoices of the point of sale too when allInvoices (Shift held).
    int LoadOpenDocuments(int entry, bool allInvoices = false);
    // Appends the documents ticked in the Select Document dialog (F8), each
    // held to the rules of the lists; the number added.
    int LoadSelectedDocuments();
    void CheckLineAmount(int row);
    void UpdateTotals();
    bool OnCustomerLeft();
    bool OnKey(int key, Qt::KeyboardModifiers modifiers);
    bool OnCommand(int id) override;
    bool HasFormCommand(int id) const override
    {
        return id == CMD_DOC_MOVEMENT || id == CMD_ROUTE_MENU || (id == CMD_KEYS_MENU && m_setup.selectMode);
    }
    // The receipts and temporary receipts that took lines of the note (F12,
    // command 33673 and the route menu); a supplier's note lists its payments.
    virtual void ShowDocMovement();

    // --- printing: the stored note on which the print driver stands ---
    int GetFormData(QString& variable, int lastPage) override;
    int TableData(CZQTableItem* item, const QString& tableName) override;
    long GetMaxDataFromMainTable(int table, CQRowset& rs) override;
    void UpdatePrintLog(const QString& from, const QString& to) override;

    void OnClearData() override;
    void OnLoadData(CQRowset& rs) override;
    int ConfirmSaveData() override;
    int ConfirmDeleteData() override;
    void DocumentValues(ZQDocValues& values) override;

protected:
    // What tells a customer's billing note from a supplier's.
    struct Loader {
        const char* key;       // the entry's text, also the description of the rows it adds
        int billType;
        const char* condition; // beside what makes a document of the kind billable; null: nothing more
        const char* pickKey = nullptr; // the find list the clerk picks from; null: every billable one
    };
    struct Setup {
        const ZQSettlingKind* kind;
        int templateId;
        const char* title;
        const char* configKey;
        const char* helpKey;
        const std::vector<ZQFormFields::FieldPlace>* fields;
        std::vector<Loader> loaders;  // the entries of the pop-up of kinds, in order
        const char* kindKeys[5];      // the description of a typed document, by bill type
        const char* partnerFirstKey;  // the partner is chosen before the lines
        const char* partnerMissingKey;
        const char* confirmedEditKey; // a confirmed note is not changed; null: the road decides
        int selectMode;               // the Select Document dialog's list of the partner's documents; 0: none
    };
    explicit CARFrmZqpaybill1View(const Setup& setup);
    void OnInitialUpdate() override;
    void keyPressEvent(QKeyEvent* e) override;
    // A settled note, or one a temporary receipt took part of, is neither
    // changed nor removed; a confirmed one is not removed (nor changed where
    // the side says so).
    bool RefusesStored(ZQRecCmd cmd) const override
    {
        if (m_billStatus != 0 || m_takenByTemporary)
            return true;
        return m_confirmed && (cmd == ZQRecCmd::Delete || m_setup.confirmedEditKey);
    }

private:
    // Fills a row from an open document of its kind's table; false when it has
    // none. sourceRow: a customer's row keeps the document's RowOrder (picked
    // through the Select Document dialog).
    bool fillFromDocument(int row, int billType, const QString& docNo, const Loader* loader, bool allInvoices = false,
                          bool sourceRow = false);
    bool onGrid(int code, int col, int row);
    void showLoaderMenu();
    void showMenu(const QString& text, const std::function<void()>& action);
    void setDueDate();
    void readScreen();
    // What makes a document of the kind billable: left to pay and left to bill.
    QString billableCondition(int billType) const;
    // The condition a document of the kind meets to come onto the note by a
    // loader's entry (or by its number, loader null; the point of sale's
    // invoices too with allInvoices): the one rule of the lists, the Select
    // Document dialog and a line typed.
    QString takeCondition(int billType, const Loader* loader, bool allInvoices) const;
    // The partner's documents of the kind the note may still bill something
    // of (ZQNoteRoomsOfPartner), as a list condition.
    QString roomCondition(int billType) const;

    const Setup m_setup;
    // The last document found whose whole balance other notes ask for (found: one was).
    ZQNoteRoom m_fullyAsked;
    int m_confirmed = 0, m_billStatus = 0, m_picking = 0;
    bool m_takenByTemporary = false;
};
