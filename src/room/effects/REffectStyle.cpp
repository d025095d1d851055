/*
 * Filters style text with two small checks, one substituting a fallback and the other only
 * reporting.
 */
#include "room/effects/REffectStyle.h"

#include <QColor>

namespace effectstyle {

QString validColour(const QString& colour, const QString& fallback)
{
    return QColor::isValidColor(colour) ? colour : fallback;
}

bool isSafeStyle(const QString& style)
{
    if (style.isEmpty()) {
        return false;
    }
    // A quote would end the attribute and an angle bracket could break the tag.
    for (const QChar c : style) {
        if (c == QLatin1Char('"') || c == QLatin1Char('<') || c == QLatin1Char('>')) {
            return false;
        }
    }
    return true;
}

} // namespace effectstyle
