#pragma once
// The ledger-line grid of the other income and other expenses vouchers: the
// clerk keys each line (account, description, department, allocation,
// project, debit, credit) or picks the account from the chart of accounts;
// the grid names the account, refuses a header or unknown account and a
// negative amount, sums the two sides, and gives its lines as the voucher's
// hand-keyed GL lines.

#include "ZQAccountList.h"

#include <QList>
#include <QString>

#include "zq_bank_export.h"

class CBInputListWnd;
class CQDataSource;

class ZQ_BANK_EXPORT ZQVoucherLineGrid {
public:
    enum Col { ColAccount, ColName, ColDesc, ColDepart, ColAllocate, ColProject, ColDebit, ColCredit };

    // Sets up the grid's columns and code lists.
    void Setup(CBInputListWnd* grid, CQDataSource* ds, int digits);
    CBInputListWnd* Grid() const { return m_grid; }
    // The stored lines of a voucher (source, number), or none.
    void Load(const QString& docNo, int source, bool keepRowOrders = true);
    void Clear();
    // Grid notifications: an account cell left is checked, an amount checked, the sums kept.
    // False when a cell was refused (the message shown).
    bool OnNotify(int code, int col, int row);
    double Debit() const { return m_debit; }
    double Credit() const { return m_credit; }
    // The lines with an account, in grid order, as GL lines.
    QList<_ACCOUNT_LIST> Lines() const;

private:
    bool checkAccount(int row);
    void pickAccount(int row);
    void sum();
    double cell(int col, int row) const;
    CBInputListWnd* m_grid = nullptr;
    CQDataSource* m_ds = nullptr;
    int m_digits = 2;
    double m_debit = 0, m_credit = 0;
};
