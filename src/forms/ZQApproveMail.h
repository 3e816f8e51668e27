#pragma once
// Approval notices by e-mail: after a form has saved documents that wait for
// an approval it calls SendApproveMail with one line per document. The notice
// goes to the ZQMailConfig rows flagged for that kind, through the company's
// SMTP server (ZQConfigurations: MailSMTP, MailPOP3, MailFrom). The outcome is
// shown to the user; nothing is sent, and nothing shown, when nobody is flagged.

#include <QString>

#include "zq_forms_export.h"

class CQDataSource;

enum ZQApproveKind : int {
    ZQ_APPROVE_PURCHASE_REQUEST = 0, // POApprove
    ZQ_APPROVE_QUOTATION = 1,        // QuoApprove
    ZQ_APPROVE_SALE_ORDER = 2,       // SOApprove
};

// On the company data source.
ZQ_FORMS_EXPORT void SendApproveMail(const QString& text, int kind);
// On the given data source; smtpPort is the server's port (25 but in tests).
ZQ_FORMS_EXPORT void SendApproveMail(CQDataSource& ds, const QString& text, int kind, int smtpPort = 25);
