#pragma once
// The stored columns of a note's lines that its save writes and its loading
// reads back, by hidden grid column: one table for both, so they stay alike.

#include "ZQNoteForm.h"

namespace ZQNoteColumns {

// Goods line columns kept as they are in hidden columns, by shadow.
inline constexpr struct {
    int shadow;
    const char* column;
} kLineTexts[] = {
    {ZQNoteForm::ShDesc, "MyDescription"}, {ZQNoteForm::ShProject, "ProjectCode"},  {ZQNoteForm::ShAllocate, "AllocateCode"}, {ZQNoteForm::ShOppUnit, "OppositeUnit"},
    {ZQNoteForm::ShBarCode, "BarCode"},    {ZQNoteForm::ShCategory, "CategoryCode"}, {ZQNoteForm::ShGroup, "GroupCode"},      {ZQNoteForm::ShBrand, "BrandCode"},
    {ZQNoteForm::ShTypeCode, "TypeCode"},  {ZQNoteForm::ShFormat, "FormatCode"},     {ZQNoteForm::ShColor, "ColorCode"},      {ZQNoteForm::ShSize, "SizeCode"},
    {ZQNoteForm::ShStyle, "StyleCode"},    {ZQNoteForm::ShLotNumber, "LotNumber"},
};

// Invoice line amounts kept in hidden columns, by shadow.
inline constexpr struct {
    int shadow;
    const char* column;
} kInvoiceAmounts[] = {
    {ZQNoteForm::IvExchange, "InvExchangeRate"}, {ZQNoteForm::IvNewExchange, "NewExchangeRate"}, {ZQNoteForm::IvHome1, "HomeAmount1"},
    {ZQNoteForm::IvHome2, "HomeAmount2"},        {ZQNoteForm::IvProfit, "ExchangeProfit"},        {ZQNoteForm::IvItemAmount, "SumOfItemAmount"},
    {ZQNoteForm::IvDiscount, "DiscountAmount"},  {ZQNoteForm::IvZeroTax, "ZeroTaxAmount"},        {ZQNoteForm::IvExceptTax, "ExceptTaxAmount"},
};

} // namespace ZQNoteColumns
