#pragma once
// Records the sales invoice keeps beside its controls.

#include <QString>

// The invoice's other header details as it stores and loads them (the columns
// of the same names); the home-currency net is not stored.
struct ZQInvoiceOtherDetails {
    QString TransportCode, PayBillDate, DeliveryAddr, BillGroup, MyDescription, ProjectCode, AllocateCode,
        PassBillTo, ArCode, RefDocNo, ArName, ArAddress, TimeTransport, SaleAreaCode;
    double HomeAmount = 0;
    void Clear() { *this = ZQInvoiceOtherDetails(); }
};
