#pragma once
// The hidden costs spread onto the goods lines of a purchase or goods
// receipt, followed through an edit of that document. A spreading line names
// its goods line by the document's number, the line's number and its item;
// an edit writes the lines again, numbered by where they now stand, so a line
// whose rows above were taken off gets another number. Each spreading line is
// matched to the row that now holds its goods line (the row loaded from that
// line, with the same item): the row's line takes the shares as its hidden
// cost, and the spreading lines are made to name it where it now stands. A
// spreading line whose goods line was taken off, or given another item, has
// no goods to stay with: the edit is refused until that spreading is changed.

#include <QHash>
#include <QString>
#include <functional>
#include <vector>

#include "zq_purchasing_export.h"

class CQDataSource;

class ZQ_PURCHASING_EXPORT ZQSpreadShares {
public:
    // The stored line (its number, -1 for a row not loaded from one) and the
    // item a grid row holds now.
    struct RowLine {
        int storedLine;
        QString item;
    };
    // Matches the spreading lines naming the stored document to the rows
    // (0 .. rows - 1). False when a statement failed or a spreading line's
    // goods line is gone; refusal then says which line and spreading.
    bool Match(CQDataSource& ds, const QString& storedNo, int rows, const std::function<RowLine(int)>& rowLine, QString& refusal);
    // The hidden cost the row's goods line carries.
    double ShareOf(int row) const { return m_shares.value(row); }
    // After the lines of the document (its number kept: an edit keeps it)
    // were written: each matched spreading line names its goods line's
    // number and row order now.
    bool Follow(CQDataSource& ds, const QString& docNo) const;
    void Clear();

private:
    struct Named {
        qint64 rowOrder; // the spreading line
        int row;         // the goods line it names now
    };
    std::vector<Named> m_named;
    QHash<int, double> m_shares;
};
