#pragma once
// The company options the item card follows, with the values a company
// starts with.

#include "zq_items_export.h"

struct ZQ_ITEMS_EXPORT ZQItemOptions {
    // Sale prices are kept per unit in the price list: the price page is
    // editable and saved, and an item without a price line is asked about.
    bool priceList = true;
    // Cost figures may be shown (average cost, stock value, standard cost,
    // last buy price, lot cost).
    bool costFigures = true;
    // The alternate layout of the card (fewer default warehouses required).
    bool altLayout = false;
    // The first tax type (0 excluded, 1 included) and sale type (0 cash, 1
    // credit, 2 cash) of a new price line.
    int defaultTaxType = 0;
    int defaultSaleType = 0;
    // The cost type a new item starts with.
    int defaultCostType = 0;

    static ZQItemOptions& Get()
    {
        static ZQItemOptions o;
        return o;
    }
};
