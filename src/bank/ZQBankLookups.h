#pragma once
// The pick lists of the bank and cash forms: the bank books, the posting
// accounts whose code begins with what was typed, and the lists of a
// configuration key (suppliers, customers, advance requests). A key whose
// settings name no table of their own lists the table given instead, so that
// a company without those settings still gets its list.

#include <QString>
#include <QStringList>

#include "zq_bank_export.h"

class CQDataSource;
class CQRowset;
class QWidget;

// The bank books: number, name (captioned by nameKey), bank and balance. True
// when the user picked one; bookNo then holds its number.
ZQ_BANK_EXPORT bool ZQPickBankBook(QWidget* parent, CQDataSource& ds, const QString& nameKey, QString& bookNo);

// The posting accounts whose code begins with the text typed (the text bound,
// never pasted into the statement). True when one was picked; code and name
// (as the clerk sees it, ZQMasterName) then hold it.
ZQ_BANK_EXPORT bool ZQPickPostingAccount(QWidget* parent, const QString& typed, QString& code, QString& name);

// One column of the list used when the key has no settings of its own.
struct ZQ_BANK_EXPORT ZQBankListColumn {
    const char* column;
    const char* captionKey;
    int width;
};

// The list of a configuration key over its settings, or over the table with
// the columns given under the title of titleKey; filter is a condition of the calling code. True when a
// row was picked; rs then stands on it.
ZQ_BANK_EXPORT bool ZQPickListed(QWidget* parent, CQRowset& rs, const QString& configKey, const QString& table, const char* titleKey,
                  const QList<ZQBankListColumn>& columns, const QString& filter = QString());

// The supplier (or customer) list of "ApTransConfig" ("ArTransConfig"): the
// picked code, empty when none.
ZQ_BANK_EXPORT QString ZQPickPartner(QWidget* parent, CQDataSource& ds, bool supplier);
