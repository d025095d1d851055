// Style and colour values sent by the server, checked before they go into a
// style sheet or a rich-text style attribute.
#pragma once

#include <QString>

namespace effectstyle {

// A colour QColor understands ("#RRGGBB", "#RGB", "red", ...), else fallback.
QString validColour(const QString& colour, const QString& fallback = QString());

// Style declarations that stay inside a style="..." attribute: not empty and
// without '"', '<' or '>'.
bool isSafeStyle(const QString& style);

} // namespace effectstyle
