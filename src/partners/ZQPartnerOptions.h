#pragma once
// The company options the master cards follow, with the values a company
// starts with.

#include "zq_partners_export.h"

struct ZQ_PARTNERS_EXPORT ZQPartnerOptions {
    // Codes are typed by the user; when off, codes come from the numbering and
    // the code field of a new card starts disabled.
    bool manualNumbering = true;
    // A juristic person needs a tax rate; a natural person's is set to 0; the
    // customer's open credit stays read-only.
    bool taxAndAmount = false;

    static ZQPartnerOptions& Get()
    {
        static ZQPartnerOptions o;
        return o;
    }
};
