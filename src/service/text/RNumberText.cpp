/*
 * Groups digits by inserting commas from the right, so that positions further left stay valid.
 */
#include "service/text/RNumberText.h"

QString RNumberText::groupDigits(qlonglong value)
{
    QString digits = QString::number(value);
    const int first = digits.startsWith(QLatin1Char('-')) ? 1 : 0;
    // 1234567 gets commas at 4 and 1; -123 starts at 1, which equals first, and gets none.
    for (int at = digits.size() - 3; at > first; at -= 3) {
        digits.insert(at, QLatin1Char(','));
    }
    return digits;
}
