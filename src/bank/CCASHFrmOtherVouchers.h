/*
 * Declares the two concrete vouchers, each a set of control ids plus a descriptor that its
 * constructor hands to the shared base form.
 */
#pragma once
// The other income voucher (source 19) and the other expenses voucher (source 20).

#include "CCASHFrmOtherVoucher.h"
#include "zq_bank_export.h"

class ZQ_BANK_EXPORT CCASHFrmOtherIncome : public CCASHFrmOtherVoucher {
    Q_OBJECT
public:
    enum {
        IDD = 31004,
        IDC_DOCNO = 1339, IDC_DOCDATE = 1076, IDC_DOCGROUP = 1083, IDC_GLBOOK = 1341, IDC_DEPART = 1343,
        IDC_ALLOCATE = 1344, IDC_PROJECT = 1345, IDC_ARCODE = 1078, IDC_ARNAME = 1088, IDC_DESCRIPTION = 1081,
        IDC_TOTAL = 1346, IDC_SUM_DEBIT = 1347, IDC_SUM_CREDIT = 1348, IDC_GRID = 7015,
    };
    // Static because the constructor calls it before the base form exists. It hides the base's
    // Kind(), which returns the form's own copy.
    static const ZQOtherVoucherKind& Kind();
    CCASHFrmOtherIncome() : CCASHFrmOtherVoucher(Kind()) {}
};

class ZQ_BANK_EXPORT CCASHFrmOtherExpense : public CCASHFrmOtherVoucher {
    Q_OBJECT
public:
    // The credit sum has the lower id here, the reverse of income, so the descriptor goes by name
    // and not by number.
    enum {
        IDD = 31008,
        IDC_DOCNO = 1358, IDC_DOCDATE = 1360, IDC_DOCGROUP = 1362, IDC_GLBOOK = 1363, IDC_REFDOC = 1379,
        IDC_DEPART = 1365, IDC_ALLOCATE = 1367, IDC_PROJECT = 1369, IDC_APCODE = 1371, IDC_APNAME = 1373,
        IDC_DESCRIPTION = 1374, IDC_TOTAL = 1375, IDC_SUM_CREDIT = 1376, IDC_SUM_DEBIT = 1377, IDC_GRID = 7016,
    };
    static const ZQOtherVoucherKind& Kind();
    CCASHFrmOtherExpense() : CCASHFrmOtherVoucher(Kind()) {}
};
