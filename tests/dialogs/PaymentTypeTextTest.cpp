// The names the printed invoice and receipt give a money line's payment type:
// the program's own types by their texts, a type of the company's own by its
// name and the line's description.

#include "DialogsBFixture.h"
#include "ZQPaymentTypes.h"

namespace {

class PaymentTypeText : public DialogsBDb {};

TEST_P(PaymentTypeText, EachTypeIsNamedAndACompanysOwnTypeByItsNameAndDescription)
{
    // Before the company keeps types of its own, one of them has no name.
    EXPECT_EQ(ZQPaymentTypeText(db(), 99, QStringLiteral("QR"), QString()), QString());
    EXPECT_EQ(ZQPaymentTypeText(db(), 99, QStringLiteral("QR"), QStringLiteral("table 4")), QStringLiteral("/table 4"));
    codeTable(QStringLiteral("ZQPaymentType"));
    exec(QStringLiteral("INSERT INTO ZQPaymentType (Code, Name) VALUES ('QR', ?)"), {QStringLiteral("คิวอาร์โค้ด ")});
    const struct {
        int type;
        const char *code, *description;
        QString expected;
    } cases[] = {
        {0, "", "", ZQRes(QStringLiteral("CASH"))},
        {1, "AP77", "", ZQRes(QStringLiteral("CREDITCARD")) + QLatin1Char(' ')},
        {2, "", "", ZQRes(QStringLiteral("MST_CHQIN"))},
        {3, "", "", ZQRes(QStringLiteral("SUMBANKAMOUNT"))},
        {6, "", "", ZQRes(QStringLiteral("REDUCE_OVER"))},
        {8, "", "", ZQRes(QStringLiteral("PAY_OTHER"))},
        {4, "", "petty cash", QString()},
        {5, "", "", QString()},
        {7, "", "", QString()},
        {99, "QR", "", QStringLiteral("คิวอาร์โค้ด")},
        {99, " QR ", " table 4 ", QStringLiteral("คิวอาร์โค้ด/table 4")},
        {99, "QR", "ขายเงินสด", QStringLiteral("คิวอาร์โค้ด")}, // says only "cash sale"
        {99, "NONE", "", QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZQPaymentTypeText(db(), c.type, QString::fromUtf8(c.code), QString::fromUtf8(c.description)), c.expected)
            << c.type << " '" << c.code << "' '" << c.description << "'";
}

} // namespace

ZQ_INSTANTIATE_DB_TEST(PaymentTypeText);
