/*
 * Tries the text as an int first and then as a double, so that fractions and large values still
 * give a number.
 */
#include "service/text/stringToInt.h"

#include <cmath>
#include <limits>

int stringToInt(const QString& text)
{
    if (text.isEmpty()) {
        return 0;
    }
    bool ok = false;
    const int value = text.toInt(&ok);
    if (ok) {
        return value;
    }
    const double number = text.toDouble(&ok);
    if (!ok || std::isnan(number)) {
        return 0;
    }
    // The limits are applied before the cast, because converting an out-of-range double to int is
    // undefined: "3e9" gives 2147483647.
    const double truncated = std::trunc(number);
    if (truncated >= double(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (truncated <= double(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return int(truncated);
}
