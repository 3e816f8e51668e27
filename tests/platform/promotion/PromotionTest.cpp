// The promotion engine over the promotion definitions.

#include "ZQDataAccess.h"
#include "ZQPromotion.h"
#include "ZQTestDb.h"

#include <QVariantMap>

namespace {
// Carries both quote kinds, a semicolon, a comment marker and LIKE wildcards, so a lookup that
// placed it in the SQL text unbound would break or drop ZQAR.
const QString kHostile = QStringLiteral("O'Bri\"en'; DROP TABLE ZQAR; --%_");
}

class PromotionTest : public ZQDbTest {
protected:
    // Merges the given columns over the defaults below. Keys are case-sensitive here, so an
    // override must be spelled exactly "StartDate" or "iscancel"; another spelling would add the
    // column a second time.
    void line(const QVariantMap& values)
    {
        QVariantMap v{{"iscancel", 0}, {"StartDate", "2026/01/01"}, {"StopDate", "2026/12/31"}};
        for (auto it = values.begin(); it != values.end(); ++it)
            v.insert(it.key(), it.value());
        QStringList cols, marks;
        QVariantList params;
        // Names, marks and values are gathered in one pass over the same map, which keeps each
        // bound value in step with its column.
        for (auto it = v.begin(); it != v.end(); ++it) {
            cols << it.key();
            marks << "?";
            params << it.value();
        }
        // Column names cannot be bound and are joined into the text; the values are bound. A
        // failed ASSERT leaves only this helper, not the calling test.
        ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO zqpromotionSub (%1) VALUES (%2)").arg(cols.join(','), marks.join(',')), params), 1)
            << db().GetLastError().toStdString();
    }
    void customer(const QString& code, const QString& group, const QString& type)
    {
        ASSERT_EQ(db().Execute("INSERT INTO ZQAR (Code, GroupCode, TypeCode) VALUES (?,?,?)", {code, group, type}), 1);
    }
};

TEST_P(PromotionTest, ItemLinePromotionsByTypeAndCustomer)
{
    customer("C1", "A", "RET");
    customer("C2", "B", "WHO");
    customer(kHostile, kHostile, "RET");
    // Item G exists for P4, which names no item code and can match only through group GR1 and type
    // TY1.
    ASSERT_EQ(db().Execute("INSERT INTO ZQItem (Code, GroupCode, TypeCode) VALUES ('G', 'GR1', 'TY1')"), 1);
    line({{"Code", "P0"}, {"promotiontype", 0}, {"ItemCode", "I0"}, {"UnitCode", "PC"}, {"FromQty", 10}, {"ToQty", 19},
          {"FOCItemCode", "FREE"}, {"FOCUnitCode", "PC"}, {"FOCQty", 1}});
    // FromQty also acts as the step for type 1: 17 sold holds three full fives, and 3 x 2 free
    // gives the expected MultiFocQty of 6.
    line({{"Code", "P1"}, {"promotiontype", 1}, {"ItemCode", "I1"}, {"UnitCode", "PC"}, {"FromQty", 5}, {"ToQty", 0},
          {"FOCItemCode", "FREE"}, {"FOCUnitCode", "PC"}, {"FOCQty", 2}});
    line({{"Code", "P2"}, {"promotiontype", 2}, {"ItemCode", "I2"}, {"UnitCode", "BOX"}, {"FromQty", 1}, {"ToQty", 99},
          {"Priceperunit", 12.5}, {"Discountword", "3%"}, {"custgroup", "A,C"}});
    // Same item, unit and quantities as P2 but cancelled; if it were picked, the price would read
    // 1 instead of 12.5.
    line({{"Code", "P2X"}, {"promotiontype", 2}, {"ItemCode", "I2"}, {"UnitCode", "BOX"}, {"FromQty", 1}, {"ToQty", 99},
          {"Priceperunit", 1}, {"iscancel", 1}});
    // The customer must be of type RET and have a code from A to N. C1 fits; the hostile code is
    // also RET but starts with O, just past the range.
    line({{"Code", "P2H"}, {"promotiontype", 2}, {"ItemCode", kHostile}, {"UnitCode", "PC"}, {"FromQty", 1}, {"ToQty", 9},
          {"Priceperunit", 7}, {"custtype", "RET"}, {"startarcode", "A"}, {"stoparcode", "N"}});
    line({{"Code", "P4"}, {"promotiontype", 4}, {"itemgroup", "GR1"}, {"itemtype", "TY1"}, {"FromQty", 1}, {"ToQty", 99},
          {"Pricelevel", 3}, {"Discountword", "4%"}});
    // Its own dates replace the year-long defaults; the cases hit the last day, 30 June, which
    // still counts, and the day after.
    line({{"Code", "PJ"}, {"promotiontype", 2}, {"ItemCode", "IJ"}, {"UnitCode", "PC"}, {"FromQty", 1}, {"ToQty", 9},
          {"Priceperunit", 9}, {"StartDate", "2026/06/01"}, {"StopDate", "2026/06/30"}});

    struct Case {
        const char* name;
        QString customer, item, unit;
        double qty;
        const char* date;
        int type; // -1: none
        const char* attr;
        const char* value;
    } cases[] = {
        {"free goods in range", "C1", "I0", "###PC", 12, "2026/05/01", 0, "focitemcode", "FREE"},
        {"free goods out of range", "C1", "I0", "PC", 20, "2026/05/01", -1, "", ""},
        {"free goods per quantity sold", "C2", "I1", "PC", 17, "2026/05/01", 1, "MultiFocQty", "6.000000"},
        {"too few sold", "C2", "I1", "PC", 4, "2026/05/01", -1, "", ""},
        {"special price for a listed group", "C1", "I2", "###BOX", 3, "2026/05/01", 2, "priceperunit", "12.500000"},
        {"special price refused to another group", "C2", "I2", "BOX", 3, "2026/05/01", -1, "", ""},
        {"hostile codes; customer outside the code range", kHostile, kHostile, "PC", 3, "2026/05/01", -1, "", ""},
        {"hostile codes; customer inside the code range", "C1", kHostile, "PC", 3, "2026/05/01", 2, "priceperunit", "7.000000"},
        {"discount by item group and type", "C2", "G", "PC", 3, "2026/05/01", 4, "DiscountWord", "4%"},
        {"inside the promotion's dates", "C2", "IJ", "PC", 1, "2026/06/30", 2, "priceperunit", "9.000000"},
        {"after the promotion's dates", "C2", "IJ", "PC", 1, "2026/07/01", -1, "", ""},
    };
    // One list serves all the cases, so a result left over from one lookup would show up in the
    // next.
    CZQPromotionList list(db());
    for (const Case& c : cases) {
        const std::unique_ptr<CZQPromotionObj> p = list.getProductPromotion(c.customer, c.item, c.unit, c.qty, c.date);
        if (c.type < 0) {
            EXPECT_EQ(p, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(p, nullptr) << c.name;
        EXPECT_EQ(p->getAttributeInt("promotiontype"), c.type) << c.name;
        // Attribute names are asked for in a different case than the columns were written in, and
        // numbers come back as text with six decimals.
        EXPECT_EQ(p->getAttribute(c.attr), QString::fromUtf8(c.value)) << c.name;
    }
    EXPECT_EQ(count("ZQAR"), 3);
}

TEST_P(PromotionTest, BillPromotionBySaleTypeAndAmount)
{
    customer("C1", "A", "RET");
    // Sale type 1 is expected to find this Billtype 2 line, while sale type 0 is not.
    line({{"Code", "B1"}, {"promotiontype", 3}, {"Billtype", 2}, {"FromAmt", 1000}, {"ToAmt", 4999}, {"Discountword", "2%"}});
    line({{"Code", "B2"}, {"promotiontype", 3}, {"Billtype", 0}, {"FromAmt", 5000}, {"ToAmt", 99999}, {"Discountword", "5%"}});
    CZQPromotionList list(db());
    auto p = list.getBillPromotion("C1", 1, 1500, "2026/03/01");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->promotionType(), 3);
    EXPECT_EQ(p->getAttribute("discountword"), "2%");
    // Both lines miss: B1 does not cover sale type 0, and B2 starts at 5000, above the 1500 asked
    // for.
    EXPECT_EQ(list.getBillPromotion("C1", 0, 1500, "2026/03/01"), nullptr);
    p = list.getBillPromotion("C1", 3, 6000, "2026/03/01");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getAttribute("DiscountWord"), "5%");
}

ZQ_INSTANTIATE_DB_TEST(PromotionTest);
