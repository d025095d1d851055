/*
 * Fixes the sizes and offsets of the live room's rows once, in a Look handed to the shared row
 * delegate, which does the painting and click handling.
 */
#include "home/RPotentialUserDelegate.h"

namespace {

RPotentialUserRowDelegate::Look roomLook()
{
    RPotentialUserRowDelegate::Look look;
    look.row = QSize(RPotentialUserDelegate::kRowWidth, RPotentialUserDelegate::kRowHeight);
    // The whole 470 by 88 row takes the click.
    look.hit = look.row;
    look.endTextSize = 14;
    look.endAt = QPoint(177, 10);
    look.endRowPadding = 15;
    look.headAt = QPoint(20, 14);
    look.headSize = 60;
    look.nameSize = 14;
    look.nameAt = QPoint(95, 20);
    look.nameGap = 7;
    look.tierTextSize = 12;
    look.tierAt = QPoint(95, 45);
    return look;
}

} // namespace

RPotentialUserDelegate::RPotentialUserDelegate(QObject* parent)
    : RPotentialUserRowDelegate(roomLook(), parent)
{ }

RPotentialUserDelegate::~RPotentialUserDelegate() = default;
