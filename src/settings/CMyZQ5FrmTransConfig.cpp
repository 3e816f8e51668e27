/*
 * Supplies the rows of the transaction configuration list from one constant table. FillConfigList
 * walks the groups in table order and adds a heading row followed by the group's key rows, while
 * captionOf turns each key's caption code into the text shown. Adding a form to the list means
 * adding one entry to the table.
 */
#include "CMyZQ5FrmTransConfig.h"

#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQTexts.h"

ZQ_REGISTER_VIEW(CMyZQ5FrmTransConfig);

namespace {
// The caption is only for display; the key is what AddConfigRow receives to identify the
// configuration.
struct KeyRow {
    const char* caption; // menu text key; "!" starts a text key; "=" a fixed caption
    const char* key;
};
// The initializer_list does not own its elements. That works here because the table is at
// namespace scope and its key arrays live as long as it does; a GroupRow copied out of a local
// table would be left pointing at dead entries.
struct GroupRow {
    const char* caption;
    unsigned groupColor, itemColor;
    std::initializer_list<KeyRow> keys;
};

// The order here is the order on the screen. Keys are passed on exactly as spelled, unusual
// spellings included, so a respelled key is a different key. No two neighbouring groups share a
// heading colour, which keeps them apart in the list.
const GroupRow kGroups[] = {
    {"MASTER_LIST", 0xFFDCDC, 0xFFF9F2,
     {{"!DETAILITEMPRODUCT", "ItemTransConfig"}, {"50002", "ArTransConfig"}, {"42001", "ApTransConfig"},
      {"DETAILITEMPRODUCT_SALECODE$รายละเอียดสินค้า(รหัสช่วยขาย)", "ItemTransConfig2"}}},
    {"BUY_SYSTEM", 0xD9ECFF, 0xF4FAFF,
     {{"20002", "POStkRequsetConfig"}, {"20003", "ApprovePurchaseConfig"}, {"20015", "POFrmInquirePriceConfig"},
      {"20004", "POBuyPriceConditionConfig"}, {"20016", "POFrmPOProcessConfig"}, {"20005", "POConfig"},
      {"20025", "CancelPoConfig"}, {"20006", "APDepositConfig"}, {"20021", "APEarnestSpecailConfig"},
      {"20022", "APEarnestSpecailReturnConfig"}, {"20010", "GoodsReceiveConfig"}, {"20011", "InvoiceReceiveConfig"},
      {"20012", "POStkReturnConfig"}, {"20013", "PORefundConfig"}, {"20007", "PurchaseConfig"},
      {"20008", "POCreditNoteConfig"}, {"20009", "InvDebitNote2Config"}, {"40008", "ApWeightConfig"}}},
    {"SALE_SYSTEM", 0xE68C26, 0xE8F9F7,
     {{"30002", "QuotationTransConfig"}, {"30014", "SaleReserveConfig"}, {"30005", "SaleOrderConfig"},
      {"30020", "CancelSoConfig"}, {"30016", "DeliveryOrderConfig"}, {"30006", "ARDepositConfig"},
      {"300601", "ARDepositSpecialConfig"}, {"300602", "ARReturnDepositSpecialConfig"}, {"30007", "BillingTransConfig"},
      {"30008", "InvCreditNoteConfig"}, {"30009", "InvDebitNote1Config"}, {"30015", "PromotionConfig2"}}},
    {"AP_SYSTEM", 0xD9ECFF, 0xF4FAFF,
     {{"40003", "ApInvBalanceConfig"}, {"40004", "ApOtherDebtConfig"}, {"40005", "ApStatementConfig"},
      {"40007", "ApPaymentConfig"}, {"40009", "ApPaymentZeroConfig"}, {"40010", "ApPaymentConfig2"}}},
    {"AR_SYSTEM", 0xFFDCDC, 0xFFF9F2,
     {{"50003", "ArINVBalanceConfig"}, {"50004", "ArOtherDebtConfig"}, {"50005", "ArPayBillConfig"},
      {"50007", "ArReceipt2Config"}, {"50009", "ArReceipt1Config"}, {"50008", "ArReceiptZeroConfig"},
      {"50100", "ArCreditGroupConfig"}, {"500051", "ArPayBillAutoConfig"}, {"110031", "ArPayConditionConfig"}}},
    {"CHECK_SYSTEM", 0xD9ECFF, 0xF4FAFF,
     {{"62001", "CQFrmCheqInConfig"}, {"62004", "CQFrmCheqInDepositConfig"}, {"62005", "CQFrmCheqInPassConfig"},
      {"62006", "CQFrmCheqInCancelConfig"}, {"62012", "CQFrmCheqInReturnConfig"}, {"62013", "CQFrmCheqInDeposit2Config"},
      {"62007", "CQFrmCheqInSaleConfig"}, {"62002", "CQFrmCheqOutConfig"}, {"62008", "CQFrmCheqOutPassConfig"},
      {"62009", "CQFrmCheqOutCancelConfig"}, {"62003", "CQFrmCreditCardConfig"}, {"62010", "CQFrmCreditPassConfig"},
      {"62011", "CQFrmCreditCancelConfig"}}},
    {"BANK_SYSTEM", 0xFFDCDC, 0xFFF9F2,
     {{"70002", "CashOtherIncomeConfig"}, {"70003", "CashOtherExpenseConfig"}, {"70010", "CashOtherExpense2Config"},
      {"70005", "CashDepositConfig"}, {"70006", "CashWihtdrawalConfig"}, {"70007", "BankExpenseConfig"},
      {"70008", "BankIncomeConfig"}, {"70009", "BankTransferConfig"}, {"70004", "BankBookNewConfig"},
      {"740008", "CashFrmBankContactConfig"}}},
    {"ACC_SYSTEM", 0xD9ECFF, 0xF4FAFF,
     {{"100006", "GLPostFormatConfig"}, {"100004", "GLChartOfAccountConfig"}, {"100008", "GLJournalConfig"}}},
    {"STOCK_SYSTEM", 0xE68C26, 0xE8F9F7,
     {{"80011", "ICItemSerialNum"}, {"80003", "ICStkBalnceConfig"}, {"80012", "ICStkIssueReqConfig"},
      {"80014", "ICGoodsRecConfig"}, {"80004", "ICStkIssueConfig"}, {"80005", "ICStkIssueRetConfig"},
      {"80006", "ICFinishGoodConfig"}, {"80013", "ICStkTransReqConfig"}, {"80007", "ICStkTransConfig"},
      {"80009", "ICStkInspectConfig"}, {"80010", "ICStkAdjustConfig"}}},
    {"FS_SYSTEM", 0xFFDCDC, 0xFFF9F2,
     {{"90001", "FAFrmAssetsMasterConfig"}, {"90002", "AssetsRenovateConfig"}, {"90003", "AssetsBuildConfig"}}},
};

// The "$" test comes first, so a caption holding both a key and a text goes whole to ZQCaption,
// whatever it starts with. "!DETAILITEMPRODUCT" loses its mark and is looked up as the text key
// DETAILITEMPRODUCT; "50002" has neither mark and is looked up as a menu text.
QString captionOf(const char* c)
{
    // Captions may hold Thai text and are read as UTF-8; group captions and keys are read as
    // Latin-1 below and must stay plain ASCII.
    const QString s = QString::fromUtf8(c);
    if (s.contains(QLatin1Char('$')))
        return ZQCaption(s);
    if (s.startsWith(QLatin1Char('!')))
        return ZQRes(s.mid(1));
    return ZQApp().GetMenuRes(s);
}
} // namespace

void CMyZQ5FrmTransConfig::FillConfigList()
{
    // One counter runs through headings and keys, so it is the row number in the whole list.
    // MASTER_LIST takes row 0 and its four keys rows 1 to 4, BUY_SYSTEM takes row 5 and its 18
    // keys rows 6 to 23, and SALE_SYSTEM starts at 24. An entry inserted in the table moves all
    // later rows down.
    int index = 0;
    for (const GroupRow& g : kGroups) {
        AddGroupRow(index++, ZQRes(QString::fromLatin1(g.caption)), g.groupColor, g.itemColor);
        for (const KeyRow& k : g.keys)
            AddConfigRow(index++, captionOf(k.caption), QString::fromLatin1(k.key));
    }
}
