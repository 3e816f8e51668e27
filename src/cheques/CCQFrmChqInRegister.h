#pragma once
// The register of received cheques: the cheques the company received, each with its customer, bank, branch and due date.

#include "CCQFrmChqRegister.h"
#include "zq_cheques_export.h"

class ZQ_CHEQUES_EXPORT CCQFrmCheqIn : public ZQChqRegisterForm {
    Q_OBJECT
public:
    CCQFrmCheqIn();
    static const ZQChqRegisterDecl& Declaration();
};
