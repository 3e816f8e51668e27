#pragma once
// What the receivable entry forms (the receipt, the write-off and the billing
// note), and the supplier payment that mirrors them, share: the document's work on the road (ZQReceiptWork over the
// form's own side-record services), the number field numbered from the
// form's transaction configuration, the header fields of a layout table,
// and the pieces that list a customer's open documents.

#include "ZQEntryFormView.h"
#include "ZQFormFields.h"
#include "ZQReceiptWork.h"
#include "ZQTexts.h"

#include <QHash>

#include <initializer_list>
#include <memory>
#include <vector>

#include "zq_receivables_export.h"

class CBInputListWnd;
class CBRunningEdit;

class ZQ_RECEIVABLES_EXPORT CARReceivableFormView : public CMyEspeciallyFormView {
    Q_OBJECT
public:
    const ZQSettlingKind& Kind() const { return m_work->Kind(); }
    CBInputListWnd* Grid() const { return m_grid; }

    // --- the road: the document's own work ---
    bool OnCheckStored(ZQDocRoad& road) override { return m_work->OnCheckStored(road); }
    bool OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& fields) override { return m_work->OnWriteHeader(road, fields); }
    bool OnWriteLines(ZQDocRoad& road) override { return m_work->OnWriteLines(road); }
    bool OnWriteSide(ZQDocRoad& road) override { return m_work->OnWriteSide(road); }
    bool OnApply(ZQDocRoad& road) override { return m_work->OnApply(road); }
    bool OnOwnVoucher(ZQDocRoad& road, ZQVoucherAdapter& adapter) override { return m_work->OnOwnVoucher(road, adapter); }

    void OnBeginNewRecord() override;
    int GetPrepareFormData(QString& keyField, QString& keyValue) override;

    // --- the form's own commands and the record commands' state ---
    // Commands 517 (the route pop-up), 519 (the pop-up of the form's keys)
    // and 33673 (the document movement) sent by the main window reach the
    // form's OnCommand, and so does a right click (as 519).
    bool HandlesViewCommand(quint32 id) const override;
    bool RunViewCommand(quint32 id) override;
    // The form's answer to one of its commands; false for one it does not know.
    virtual bool OnCommand(int id) { return false; }
    // The form's own commands among 517, 519 and 33673.
    virtual bool HasFormCommand(int id) const { return false; }
    void UpdatePrintLog(const QString& from, const QString& to) override;

protected:
    void contextMenuEvent(QContextMenuEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

    CARReceivableFormView(int templateId, const ZQSettlingKind& kind, const char* title, const char* configKey,
                          const char* helpKey);

    // Lays the header fields out (the number field becomes m_number; dateId is
    // the document date's) and builds the grid (m_grid) in the layout's row gridRow.
    QGridLayout* LayOutFields(const std::vector<ZQFormFields::FieldPlace>& fields, int dateId, int gridRow,
                              const std::function<void(CBMergeEdit*, int)>& notify);
    // The number field numbered from the transaction configuration.
    void InitNumber(int button);
    // Empties the header fields but the number and date; the number is
    // cleared, the date becomes the work date, the customer may be chosen.
    void ClearFields(const std::vector<ZQFormFields::FieldPlace>& fields, int dateId, int customerId);

    // The number, date and customer of a stored document shown; its number, empty when it has none.
    QString LoadHeader(CQRowset& rs, int dateId, int customerId, int nameId);
    // The customer typed: its name shown and its salesperson chosen; an
    // unknown code is refused and emptied. The customer's credit days go to
    // creditDays when asked. False when refused.
    bool CheckCustomer(int customerId, int nameId, int saleId, int* creditDays = nullptr);

    bool Refuse(const QString& key, int focusId = 0);
    // The refusal of a document whose cheque has moved on ("CANCEL_UPDATE_CHQ").
    // A supplier payment's cheque that a cancellation of paid cheques took
    // out of use (a customer receipt's, of received cheques) is named with
    // that cancellation: what it paid is owed again on the bills, which a new
    // payment (receipt) pays.
    bool RefuseMovedCheque(const QString& moneyTable, int saveFrom, const QString& chequeTable = QStringLiteral("ZQChqOut"),
                           const QString& key = QStringLiteral("CANCEL_UPDATE_CHQ"));
    // The base the withholding-tax dialog opens with: the first tax line's
    // base, else the total less the VAT of what each row pays, at the share
    // of VAT its document carries (none for a bill without VAT, less where
    // part of it is exempt or zero-rated); a row whose document keeps no
    // such figures counts as including VAT at the company's rate.
    double WithholdingBase(double total);
    // The withholding-tax dialog over that base (F6), in the mode of the
    // document's side; its status line says how the base came from the
    // bills where it is the total less the VAT in it. True on OK.
    bool EditWithholding(double total);
    // While one of the amount fields (the discount and the amount received
    // or paid) holds the focus, the status line names the keys that take
    // the money side: F6 the tax withheld, and the money key given.
    void NameMoneyKeys(std::initializer_list<int> fieldIds, const char* moneyKey);
    // The VAT of the credit bills of services the rows pay (a sale or a
    // purchase whose tax invoice was left to its payment), due now under this
    // document's tax invoice: each bill's VAT in the part of it paid.
    double ServiceVatDue();
    // The document keeps that VAT in its tax invoice (F3), or is refused with
    // the reason: the text of needsKey when it keys none, of differsKey when
    // the one keyed holds other VAT.
    bool ServiceVatKept(const QString& needsKey, const QString& differsKey);
    // The share of VAT in a row's document: its VAT over its net, or -1 when
    // the document keeps no such figures (or is kept in another currency).
    double RowVatShare(int row);
    // The code a field holds: the chosen entry's code of a list, else the text typed.
    QString Code(int id) const;
    // The document settles in the currency of its currency field.
    QString MoneyCurrency() const override { return Code(SettlingCurrencyId); }
    // The numbers of the customer's documents of the table that meet the
    // condition, oldest first.
    QStringList OpenDocuments(const QString& table, const QString& condition, const QString& customer);
    // The numbers of the partner's documents of the table the clerk ticks in
    // the find list of the key among those the condition leaves (a condition
    // of the code, on the table's own columns); every one of them, oldest
    // first, without a key.
    QStringList PickDocuments(const char* pickKey, const QString& table, const QString& condition, const QString& partner);
    // Lines are taken only once the document has a number and a partner:
    // false, after telling which is missing, when it has not.
    bool ReadyForLines(const char* partnerFirstKey);
    // The documents that took lines of the document numbered no: the
    // Document Movement dialog over the query (DocDate, DocNo, InvoiceNo,
    // BillDesc, XAmount), captioned with the text of captionKey and the number.
    void ShowTakers(const QString& query, const char* captionKey, const QString& no);
    // Asks which kind of document to list, in a pop-up of the texts; the
    // index chosen, or -1.
    int AskKind(const QStringList& texts);
    // The entry of the pop-up of the loaders (their text keys) chosen for a
    // document ready for lines; -1 when none is.
    template <typename Loaders>
    int AskLoader(const Loaders& loaders, const char* partnerFirstKey)
    {
        if (!ReadyForLines(partnerFirstKey))
            return -1;
        QStringList texts;
        for (const auto& l : loaders)
            texts << ZQRes(QLatin1String(l.key));
        return AskKind(texts);
    }

    // --- the bill grid every settling form keeps: the visible columns, then
    // the hidden ones each form keeps first (its own follow them) ---
    enum BillColumn { BillDocNo, BillDate, BillDesc, BillBalance, BillPay, BillKind };
    enum BillHidden { BillRowOrder, BillRefNo, BillInvRate, BillNewRate, BillHome1, BillHome2, BillProfit, BillCurrency };
    // Makes the grid's columns and hidden columns (named in order), its line colour and notifications.
    void SetUpBillGrid(const QStringList& hidden, unsigned lineColor, const std::function<void(int, int, int)>& notify);
    // The row's home amounts at the bill's and at the new rate (the pay
    // amount itself without multi-currency or a rate) and the gain: new less
    // old when gainNewLessOld, else old less new.
    void RecalcBillRowHome(int row, bool gainNewLessOld);
    // Credit notes and deposits (and on the payables side deposits of kind 5) lower the document.
    bool ReducesDocument(int billType) const;
    // Whether a row's gain is its new home amount less its old one: as the
    // form reckons its bills, turned round for a row that lowers the
    // document (a credit note given back at a higher rate is a loss where a
    // bill settled so is a gain), so that the rows' gains add up to the
    // difference of the document's home totals and its voucher balances.
    // The supplier's write-off takes every row alike.
    bool RowGainNewLessOld(int row, bool gainNewLessOld) const;
    // Every settling form keeps its currency and its rate in these fields.
    enum { SettlingCurrencyId = 1190, SettlingRateId = 1191 };
    // The rate the document settles a bill of that currency at: its own rate
    // when the bill is in the document's currency, else 0 (the bill keeps the
    // rate it has). Only with multi-currency.
    double SettlingRate(const QString& billCurrency) const;
    // A bill in the document's currency is settled at the document's rate: the
    // row's new rate becomes it (the row's home amounts are left to the caller).
    // Not on a form whose rows keep their bills' rates (m_rowsKeepBillRate).
    void FollowSettlingRate(int row);
    // Every row follows the document's rate again (its currency or rate was
    // changed), its home amounts recomputed; true when any row changed.
    bool FollowSettlingRateAll(bool gainNewLessOld);
    // The bill totals of m_data from the rows with a number; the home total
    // at the new rates and the gain are shown in their fields. The kinds'
    // totals are in the document's currency (the home amounts over its rate),
    // as its total is.
    void SumBillRows(int bathTotalId, int profitId);
    // The document's total in its currency (the home total over the rate) and
    // its net amount (less discount and withholding tax).
    void RecalcHeaderTotal(int bathTotalId, int rateId, int currencyId, int totalId, int discountId, int netId);
    // What a row with a number holds of a line (the line number is the row).
    ZQReceiptLine ReadBillRow(int row) const;
    // Shows a stored line in row: columns 1 to 14 of lines are InvoiceNo,
    // InvoiceDate, MyDescription, InvBalance, PayAmount, BillType, RowOrder,
    // the reference number, the two rates, the two home amounts, the gain and the currency.
    void ShowBillRow(CQRowset& lines, int row);
    // Fills row from an open document (columns DocNo, DocDate, BillBalance,
    // rate, currency of doc), all its balance to be settled.
    void FillBillRow(CQRowset& doc, int row, int billType, const QString& label);

    // After row was filled from a document of the partner: a bill whose
    // partner's notes on it (a customer's credit notes, a supplier's return
    // notes) take off what is owed but stay open until a receipt or payment
    // takes them names them on the status line, what they take off and how
    // to take them (the row proposes the bill's whole balance); a note taken
    // ends what was said. Notes on other rows are not named.
    void TellOpenNotesOfBill(int row, int billType, const QString& docNo, const QString& partner);
    // Empties the visible cells of a row; its hidden columns keep their values.
    void ClearBillRow(int row);
    // The money of a stored document is changed only while its cheques and
    // cards are still in hand: false after telling why when one is not.
    // With cardsOnly, only its card slips are looked at.
    bool MoneyStillOpen(const QString& moneyTable, const QString& chequeTable, int saveFrom, bool cardsOnly = false);
    // Ctrl+Enter from the remark and Page Down: the focus to the grid's first cell.
    void GoToBills();
    // Shift+F5: the stored document confirmed, with the user's confirm right.
    void ConfirmByKey(const QString& docNo);

    // The form's side-record services, as its work uses them.
    ZQDocumentSides FormSides();
    // A form whose document does more on the road than a receipt gives its own work.
    void SetWork(std::unique_ptr<ZQReceiptWork> work) { m_work = std::move(work); }

    CBRunningEdit* m_number = nullptr;
    int m_numberId = 0;
    CBInputListWnd* m_grid = nullptr;
    // A write-off moves no money at a rate of its own: each row is written off
    // at its bill's rate until the clerk gives the row another one in its
    // exchange dialog, whatever rate the document carries.
    bool m_rowsKeepBillRate = false;
    ZQReceiptData m_data;
    std::unique_ptr<ZQReceiptWork> m_work;

private:
    // The base's last reckoning from the bills: the VAT taken off the total
    // (0 when the base came from the tax invoice or held no VAT).
    double m_baseVat = 0;
    // The amount fields' editors and what the status line says while one holds the focus.
    QHash<QObject*, QString> m_keysNamed;
};
