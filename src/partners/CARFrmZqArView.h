#pragma once
// The customer card (ZQAR): code, names, billing address (in parts through
// the address dialog), parent customer, person type, status, birthday and
// age, map and picture, with eight pages: details, collectors, credit,
// contacts, delivery places, billing schedule, route and barcodes, and the
// customer's item price sheet.

#include "ZQArPriceRow.h"
#include "ZQPartnerFormView.h"

#include <QStringList>

#include "zq_partners_export.h"

class CARPageMasterBarcode;
class CARPageMasterBilling;
class CARPageMasterCollector;
class CARPageMasterCredit;
class CARPageMasterDelivery;
class CARPageMasterDetail;
class CARPageMasterRoute;
class CZQContactPage;

class ZQ_PARTNERS_EXPORT CARFrmZqArView : public CZQPartnerFormView {
    Q_OBJECT
public:
    enum { IDD = 401, kCommand = 33141, IDC_CODE = 1003, IDC_NAME1 = 1046, IDC_NAME2 = 1002, IDC_BILLADDRESS = 1050,
           IDC_PARENT = 1086, IDC_PARENTNAME = 1136, IDC_PERSONTYPE = 1087, IDC_CUSTSTATUS = 1143, IDC_BIRTHDAY = 1144,
           IDC_AGE = 1074, IDC_PICNAME = 1110, IDC_MAP = 1219, IDC_SETADDRESS = 1328, IDC_TAB = 1076 };
    enum { PAGE_DETAIL, PAGE_COLLECTOR, PAGE_CREDIT, PAGE_CONTACT, PAGE_DELIVERY, PAGE_BILLING, PAGE_ROUTE, PAGE_BARCODE };
    static constexpr int kContactType = 0;
    static const char* const kBillColumns[14];

    CARFrmZqArView();

    CARPageMasterDetail* DetailPage() const { return m_detail; }
    CARPageMasterCollector* CollectorPage() const { return m_collector; }
    CARPageMasterCredit* CreditPage() const { return m_credit; }
    CZQContactPage* ContactPage() const { return m_contact; }
    CARPageMasterDelivery* DeliveryPage() const { return m_delivery; }
    CARPageMasterBilling* BillingPage() const { return m_billing; }
    CARPageMasterRoute* RoutePage() const { return m_route; }
    CARPageMasterBarcode* BarcodePage() const { return m_barcode; }
    ZQArPriceRows& PriceSheet() { return m_prices; }

    // The find list of the card: the customers of the find settings with the
    // stamp line of the chosen one and its picture.
    int FindList(CQRowset& rs, const QString& extraFilter) override;
    // The framework's commands this card serves: 517 the customer's history,
    // 519 the popup of the card's commands (the price sheet). False for others.
    enum { ID_HISTORY = 517, ID_POPUP = 519 };
    bool OnCommand(quint32 id);
    // The main window hands these two commands to the card first.
    bool HandlesViewCommand(quint32 id) const override;
    bool RunViewCommand(quint32 id) override;
    // The popup of the card's commands at the mouse; true when one was run.
    bool PopupCommands();

    void OnLoadData(CQRowset& rs) override;
    void OnClearData() override;
    int ConfirmSaveData() override;
    bool OnSaveData() override;
    bool OnDeleteData() override;

    // The user's commands.
    bool EditBillAddress();
    bool EditMap();
    bool EditPriceSheet();
    bool BrowseParent();
    void ShowHistory();
    void RefreshAge();
    // The age for a birthday text ("" none or above 120), in the year given.
    static QString AgeOf(const QString& birthday, int currentYear);

    QStringList m_bill = QStringList(14, QString());
    int m_billIsDefault = 0, m_billIsSubdist = 0, m_billIsDistrict = 0;
    int m_mapX = -1, m_mapY = -1;
    QString m_mapCode;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    // The right mouse button opens the popup of the card's commands (519).
    void contextMenuEvent(QContextMenuEvent* e) override;
    // Enter or Down arrow on the age goes on to the first page.
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    CARPageMasterDetail* m_detail;
    CARPageMasterCollector* m_collector;
    CARPageMasterCredit* m_credit;
    CZQContactPage* m_contact;
    CARPageMasterDelivery* m_delivery;
    CARPageMasterBilling* m_billing;
    CARPageMasterRoute* m_route;
    CARPageMasterBarcode* m_barcode;
    ZQArPriceRows m_prices;
};
