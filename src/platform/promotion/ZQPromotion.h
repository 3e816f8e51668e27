#pragma once
// The promotion engine: finds the promotion that applies to an item line or to
// a whole bill from the definitions in zqpromotion / zqpromotionSub, and hands
// it back as an object of named attributes.
//
// Attributes by promotion type:
//   0 free goods by quantity range:  code, focitemcode, focqty, focunitcode
//   1 free goods per quantity sold:  code, focitemcode, MultiFocQty, focqty, focunitcode
//   2 special price or discount:     code, priceperunit, DiscountWord
//   3 bill discount (bills only):    code, DiscountWord
//   4 price level or discount by item group and type: code, pricelevel, DiscountWord
// Every object also has "promotiontype".

#include <QMap>
#include <QString>
#include <memory>

#include "zq_promotion_export.h"

class CQDataSource;

class ZQ_PROMOTION_EXPORT CZQPromotionObj {
public:
    // The attribute's text; empty when it is not set. Names are matched ignoring case.
    QString getAttribute(const QString& name) const;
    int getAttributeInt(const QString& name) const;
    double getAttributeDouble(const QString& name, int digits = -1) const;
    bool hasAttribute(const QString& name) const;
    void setAttribute(const QString& name, const QString& value);
    int promotionType() const { return getAttributeInt(QStringLiteral("promotiontype")); }

private:
    QMap<QString, QString> m_attrs; // keyed by lower-case name
};

class ZQ_PROMOTION_EXPORT CZQPromotionList {
public:
    explicit CZQPromotionList(CQDataSource& ds) : m_ds(ds) {}

    // The promotion of an item line for a customer at a date ("YYYY/MM/DD"),
    // or none. The unit code may carry the prefix "###". Active promotions
    // only; among several the one with the lowest code and line wins, types
    // 2, 0, 1 and 4 in that order of precedence.
    std::unique_ptr<CZQPromotionObj> getProductPromotion(const QString& customerCode, const QString& itemCode,
                                                         const QString& unitCode, double qty, const QString& date);

    // The bill-total promotion (type 3) for a customer, bill type and amount.
    // A line with sale type 0 applies to every bill type; 1 to 4 to bill types 0 to 3.
    std::unique_ptr<CZQPromotionObj> getBillPromotion(const QString& customerCode, int billType, double amount,
                                                      const QString& date);

private:
    struct Customer {
        QString code, group, type;
    };
    Customer readCustomer(const QString& code);
    bool customerQualifies(const Customer& c, const QString& groups, const QString& types, const QString& from,
                           const QString& to) const;
    CQDataSource& m_ds;
};
