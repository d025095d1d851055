// Tolerant number parsing of texts that servers and tables hand out as numbers.
#pragma once

#include <QString>

// 0 for an empty text; a decimal integer as it is; a decimal fraction
// truncated toward zero (clamped to the int range); anything else 0.
int stringToInt(const QString& text);
