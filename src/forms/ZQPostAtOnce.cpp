#include "ZQPostAtOnce.h"

#include "ZQTexts.h"
#include "ZQUi.h"

#include <QStringList>

void ZQTellVoucherLeftOut(QWidget* parent, const QStringList& problems)
{
    QString text = ZQRes(QStringLiteral("POST_GL_NOT_COMPLETE"));
    const QString why = problems.join(QLatin1Char('\n')).trimmed();
    if (!why.isEmpty())
        text += QStringLiteral("\n") + why;
    ZQUi().MessageBox(parent, text, ZQUiCaption(), MB_OK | MB_ICONSTOP);
}
