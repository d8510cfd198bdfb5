/*
 * Whole-percent text; the product is taken in qint64 so position * 100 cannot overflow int.
 */
#include "platform/PercentText.h"

QString percentText(int position, int maximum)
{
    const qint64 percent = maximum > 0 ? qint64(position) * 100 / maximum : 0;
    return QString::number(percent) + u'%';
}
