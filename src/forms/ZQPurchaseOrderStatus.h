#pragma once
// The receiving status of purchase orders, recounted from the lines that took them.

#include <QString>
#include <QStringList>

#include "zq_forms_export.h"

class CQDataSource;

// The PoStatus of each listed purchase order from what receipts and purchases
// took of it (base units): 2 all received, 3 a part, 0 nothing; a cancelled
// order (4) stays so. Its BillStatus and line quantities are the purchase-order
// rule's (ZQRemainQty.h). False when a statement failed.
ZQ_FORMS_EXPORT bool ZQRecountPurchaseOrderStatus(CQDataSource& ds, QStringList docNos, int qtyPoint = 2);
