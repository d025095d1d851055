// The wealth-level badge's colours: the capsule's style sheet for the badge
// widgets and the painter form for delegates that paint whole rows.
#pragma once

#include <QString>

class QPainter;

// The style sheet of the badge capsule ("widget_container") of a level; empty
// below level 1. Levels above 170 take the colours of 170.
QString funLevelStyleSheet(int level);

// Paints the badge at (x, y) and advances x past it; y is only read. Nothing
// is drawn and x is unchanged for a level of 0 or below.
void drawFunLevelBadge(QPainter* painter, int& x, int& y, int level, bool coloured);
