#pragma once
// The other details of one line of a sales document: department, project and
// allocation codes, the item's attributes, the reference number, the line
// comment and the line's amounts, and by kind of document the delivery
// charge, the customer's order number, the quotation status, the quantity
// before a note and the note's effect on stock. The form sets the members
// from its grid line, calls DoModal and on IDOK reads them back; on Cancel
// the members keep what the form put in.
//
// CBILLDlgLineOther (340) serves the sales invoice and the dispatch order;
// the sales order, quotation and note forms use the dialogs built on it, and
// so does the purchase order's line (BuyingLine: the reference number and
// the comment, no customer order number or delivery charge).

#include "CBaseDialog.h"
#include "zq_sales_export.h"

class ZQ_SALES_EXPORT CBILLDlgLineOther : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 340 };
    enum Kind { InvoiceLine, SaleOrderLine, QuotationLine, CreditNoteLine, DebitNoteLine, BuyingLine };
    enum {
        IDC_OK = 1020,
        IDC_REFNO = 1173,
        IDC_DEPART = 1035,
        IDC_PROJECT = 1036,
        IDC_ALLOCATE = 1039,
        IDC_COLOR = 1012,
        IDC_SIZE = 1275,
        IDC_STYLE = 1196,
        IDC_TYPE = 1032,
        IDC_FORMAT = 1033,
        IDC_CATEGORY = 1011,
        IDC_GROUP = 1006,
        IDC_BRAND = 1009,
        IDC_REFPONO = 1147,
        IDC_COMMENT = 1273,
        IDC_NOTE_COMMENT = 1138,
        IDC_QUOTATION_STATUS = 1037,
        IDC_OLDQTY = 1018,
        IDC_NETAMOUNT = 1017,
        IDC_HOMEAMOUNT = 1195,
        IDC_DELIVERYCHARGE = 1264,
        IDC_RESULTSTOCK = 1037,
    };
    explicit CBILLDlgLineOther(QWidget* parent = nullptr) : CBILLDlgLineOther(InvoiceLine, IDD, parent) {}

    QString m_ItemCode; // in: the window title
    QString m_RefNo;
    QString m_DepartCode, m_ProjectCode, m_AllocateCode;
    QString m_ColorCode, m_SizeCode, m_StyleCode, m_TypeCode, m_FormatCode, m_CategoryCode, m_GroupCode, m_BrandCode;
    QString m_RefPONo;
    QString m_Comment;
    QString m_QuotationStatus;
    double m_OldQty = 0;
    double m_NetAmount = 0;
    double m_HomeAmount = 0;
    double m_DeliveryCharge = 0;
    int m_ResultStock = 0; // credit note: 0 quantity and cost, 1 nothing; debit note: 0, 1 cost only, 2 nothing

    Kind LineKind() const { return m_kind; }
    bool OnInitDialog() override;
    void OnOK() override;

protected:
    CBILLDlgLineOther(Kind kind, int dialogId, QWidget* parent);

private:
    bool has(int what) const;
    int commentId() const;
    Kind m_kind;
};

// Dialog 187: a line of a sales order or a reservation.
class ZQ_SALES_EXPORT CBILLDlgSaleOrderLineOther : public CBILLDlgLineOther {
public:
    enum { IDD = 187 };
    explicit CBILLDlgSaleOrderLineOther(QWidget* parent = nullptr) : CBILLDlgLineOther(SaleOrderLine, IDD, parent) {}
};

// Dialog 189: a line of a quotation, with its quotation status.
class ZQ_SALES_EXPORT CBILLDlgQuotationLineOther : public CBILLDlgLineOther {
public:
    enum { IDD = 189 };
    explicit CBILLDlgQuotationLineOther(QWidget* parent = nullptr) : CBILLDlgLineOther(QuotationLine, IDD, parent) {}
};

// Dialog 351: a line of a sales credit note, with its effect on stock.
class ZQ_SALES_EXPORT CBILLDlgCreditNoteLineOther : public CBILLDlgLineOther {
public:
    enum { IDD = 351 };
    explicit CBILLDlgCreditNoteLineOther(QWidget* parent = nullptr) : CBILLDlgLineOther(CreditNoteLine, IDD, parent) {}
};

// Dialog 549: a line of a debit note, with its effect on stock.
class ZQ_SALES_EXPORT CBILLDlgDebitNoteLineOther : public CBILLDlgLineOther {
public:
    enum { IDD = 549 };
    explicit CBILLDlgDebitNoteLineOther(QWidget* parent = nullptr) : CBILLDlgLineOther(DebitNoteLine, IDD, parent) {}
};
