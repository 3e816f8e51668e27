#pragma once
// The register of card charges: the card payments the company took, each cashed into a bank book.

#include "CCQFrmChqRegister.h"

class CCQFrmCreditCard : public ZQChqRegisterForm {
    Q_OBJECT
public:
    CCQFrmCreditCard();
    static const ZQChqRegisterDecl& Declaration();
};
