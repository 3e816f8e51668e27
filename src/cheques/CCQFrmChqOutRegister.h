#pragma once
// The register of paid cheques: the cheques the company wrote, each drawn on
// one of its bank books. Its print fills the bank's cheque leaves: the form
// chosen, a range of documents and one of cheque numbers.

#include "CCQFrmChqRegister.h"
#include "zq_cheques_export.h"

class ZQ_CHEQUES_EXPORT CCQFrmCheqOut : public ZQChqRegisterForm {
    Q_OBJECT
public:
    CCQFrmCheqOut();
    static const ZQChqRegisterDecl& Declaration();
    // The cheque print dialog (CLIBDlgSelectForm), then the cheques of both ranges.
    void OnPrintForm() override;
};
