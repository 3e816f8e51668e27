#pragma once
// The other details of a debit note (CBILLDlgDebitNoteOther, 257) or a sales
// credit note (CBILLDlgCreditNoteOther, 30861): project, allocation,
// salesperson, cause and currency codes, and the amounts that correct the
// earlier invoice, recomputed as the user types. The dialog works on a copy
// of the note's record and writes it back only on OK; after IDOK the note
// recomputes its lines.

#include "CBaseDialog.h"
#include "zq_sales_export.h"

// The fields of a note's other details that the dialogs touch.
struct ZQ_SALES_EXPORT _NOTEOTHER_DATA {
    QString Remark, ProjectCode, AllocateCode, SaleCode, CurrencyCode, BillGroup, DiscountWord, CauseCode;
    int TaxType = 0;
    double ExchangeRate = 0, TaxRate = 0, OldAmount = 0, CorrectAmount = 0, BeforeTaxAmount = 0, TaxAmount = 0,
           TotalAmount = 0;
    double AddedAmount = 0; // the debt added (debit note) or the difference credited (credit note)
    double ItemAmount = 0, DiscountAmount = 0, Unused = 0, ExceptTaxAmount = 0;
};
struct ZQ_SALES_EXPORT _DEBITNOTEOTHER_DATA : _NOTEOTHER_DATA {};
struct ZQ_SALES_EXPORT _CREDITNOTEOTHER_DATA : _NOTEOTHER_DATA {
    QString SaleAreaCode;
};

class ZQ_SALES_EXPORT CBILLDlgNoteOther : public CMyBaseDialog {
    Q_OBJECT
public:
    enum {
        IDC_OK = 1008,
        IDC_TAXRATE = 1040,
        IDC_OLDAMOUNT = 2068,
        IDC_CORRECT = 1401,
        IDC_ITEMAMOUNT = 2142,
        IDC_BEFORETAX = 1346,
        IDC_TAX = 1032,
        IDC_EXEMPT = 1193,
        IDC_ADDED = 1242,
        IDC_DISCOUNT = 1031,
        IDC_TOTAL = 1033,
        IDC_RATE = 1239,
        IDC_CURRENCY = 1228,
        IDC_PROJECT = 1036,
        IDC_ALLOCATE = 1039,
        IDC_SALE = 1038,
        IDC_CAUSE = 1037,
        IDC_SALEAREA = 1041,
        IDC_REMARK = 1099,
        IDC_BILLGROUP = 1111,
    };

    QString m_TaxNo;  // in: the note's tax invoice number
    int m_NoteType = 0; // in: the code of the note's type

    bool OnInitDialog() override;
    void OnOK() override;
    bool IsCreditNote() const { return m_credit; }
    // The working copy the user edits.
    const _NOTEOTHER_DATA& Working() const { return m_work; }

protected:
    CBILLDlgNoteOther(int dialogId, bool credit, _NOTEOTHER_DATA* data, QString* saleArea, QWidget* parent);

    // A field's new value worked into the amounts (the field's id).
    void changed(int id);
    double num(int id) const;
    void setNum(int id, double v);
    _NOTEOTHER_DATA m_work;

private:
    void recomputeFromBillTax(unsigned mode, bool setDiscount, const QString& discountWord);
    void showCorrect();
    bool m_credit;
    _NOTEOTHER_DATA* m_data;
    QString* m_saleArea;
};

class ZQ_SALES_EXPORT CBILLDlgDebitNoteOther : public CBILLDlgNoteOther {
public:
    enum { IDD = 257 };
    CBILLDlgDebitNoteOther(_DEBITNOTEOTHER_DATA* data, QWidget* parent = nullptr)
        : CBILLDlgNoteOther(IDD, false, data, nullptr, parent)
    {
    }
};

class ZQ_SALES_EXPORT CBILLDlgCreditNoteOther : public CBILLDlgNoteOther {
public:
    enum { IDD = 30861 };
    CBILLDlgCreditNoteOther(_CREDITNOTEOTHER_DATA* data, QWidget* parent = nullptr)
        : CBILLDlgNoteOther(IDD, true, data, &data->SaleAreaCode, parent)
    {
    }
};
