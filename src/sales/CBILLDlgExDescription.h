#pragma once
// The other header details of a sales invoice (transport, billing date,
// delivery address, document group, description, project and allocation,
// bill-to customer, the customer's order reference, the name and address
// printed on the bill, delivery time, sale area, weights) and the dialog that
// edits them. The invoice copies its customer into ArCode before it opens the
// dialog; on OK the record holds the new values, on Cancel it is untouched.

#include "CBaseDialog.h"

#include <QString>

#include "zq_sales_export.h"

class CQRowset;
class ZQDataHost;

struct ZQ_SALES_EXPORT _HEADEROTHER_DATA {
    QString TransportCode;  // TransportCode
    QString PayBillDate;    // PayBillDate: the date the bill is to be handed over
    double HomeAmount = 0;      // net amount in home currency (not stored)
    QString DeliveryAddr;   // DeliveryAddr: delivery address code
    QString BillGroup;      // BillGroup
    QString MyDescription;  // MyDescription
    QString ProjectCode;    // ProjectCode
    QString AllocateCode;   // AllocateCode
    QString PassBillTo;     // PassBillTo: customer the bill goes to
    QString ArCode;         // the document's customer; filters the delivery addresses
    QString RefDocNo;       // RefDocNo: the customer's purchase-order number
    QString ArName;         // ArName: name printed on the bill
    QString ArAddress;      // ArAddress: address printed on the bill
    QString TimeTransport;  // TimeTransport
    QString SaleAreaCode;   // SaleAreaCode
    double TotalWeight = 0;     // goods and containers
    double GoodsWeight = 0;
    double Containers = 0;

    // Empties the 14 texts and sets the four amounts to 0.
    void Clear();
    // Takes the stored columns of an invoice row; the amounts are not stored
    // and the customer is the form's own, so those stay as they are.
    void LoadFrom(const CQRowset& rs);
    // Adds the stored columns to the field list of the invoice row being saved.
    void AddFieldsForSave(ZQDataHost& fields) const;
};

class CBMergeEdit;

class ZQ_SALES_EXPORT CBILLDlgExDescription : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 215 };
    enum {
        IDC_OK = 1008,
        IDC_TIME = 1145,
        IDC_TRANSPORT = 1264,
        IDC_DELIVERY = 1265,
        IDC_PROJECT = 1036,
        IDC_ALLOCATE = 1039,
        IDC_SALEAREA = 1037,
        IDC_PAYBILLDATE = 1196,
        IDC_PASSBILLTO = 1197,
        IDC_HOMEAMOUNT = 1195,
        IDC_TOTALWEIGHT = 1198,
        IDC_GOODSWEIGHT = 1200,
        IDC_CONTAINERS = 1199,
        IDC_BILLGROUP = 1111,
        IDC_DESCRIPTION = 1099,
        IDC_REFPONO = 1056,
        IDC_BILLNAME = 1028,
        IDC_BILLADDRESS = 1079,
    };
    CBILLDlgExDescription(_HEADEROTHER_DATA* data, QWidget* parent = nullptr);

    bool OnInitDialog() override;
    void OnOK() override;

private:
    void deliveryFilter();
    void lookupPassBillTo();
    _HEADEROTHER_DATA* m_data;
};
