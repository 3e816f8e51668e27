#include "ZQPostAtOnce.h"

#include "CGLTLSProcess.h"
#include "ZQPostingUtil.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQVoucherBuilder.h"

bool ZQPostVoucherAtOnce(QWidget* parent, CGLTLSProcess& p, const ZQVoucherAdapter& adapter)
{
    QString error;
    int built = -1;
    const bool ok = ZQRunInTransaction(p.DataSource(), error, [&](CQDataSource&) {
        built = ZQBuildVouchers(p, adapter);
        return built >= 0;
    });
    if (ok && built > 0)
        return true;
    QString text = ZQRes(QStringLiteral("POST_GL_NOT_COMPLETE"));
    const QString why = !p.m_Problems.isEmpty() ? p.m_Problems.join(QLatin1Char('\n')) : error;
    if (!why.trimmed().isEmpty())
        text += QStringLiteral("\n") + why.trimmed();
    ZQUi().MessageBox(parent, text, ZQUiCaption(), MB_OK | MB_ICONSTOP);
    return false;
}
