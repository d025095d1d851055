// Small helpers of the live manager's module for badges and texts.
#pragma once

#include <QPixmap>
#include <QString>

// A grey copy: gray = (11 R + 16 G + 5 B) / 32 in each colour byte, alpha kept.
QPixmap toGrayPixmap(const QPixmap& source);
// 0 for an empty text; a decimal integer as it is; a decimal fraction
// truncated toward zero (clamped to the int range); anything else 0.
int stringToInt(const QString& text);
