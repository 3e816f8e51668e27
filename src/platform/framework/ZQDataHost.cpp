/*
 * Resolves the data source at each call: the set one, the company's, the application's.
 */
#include "ZQDataHost.h"

#include "CZQSWinApp.h"
#include "ZQDataAccess.h"

CQDataSource& ZQDataHost::DataSource() const
{
    if (m_ds)
        return *m_ds;
    if (CQDataSource* c = ZQCompanyDataSource())
        return *c;
    return ZQApp().CompanyDataSource();
}
