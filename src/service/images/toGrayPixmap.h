// Grey copies of badges and heads for users who are away or switched off.
#pragma once

#include <QPixmap>

// A grey copy: gray = (11 R + 16 G + 5 B) / 32 in each colour byte, alpha kept.
QPixmap toGrayPixmap(const QPixmap& source);
