/*
 * Sets up the shared row delegate for the home window's list: homeLook() fills in sizes and
 * offsets, and the constructor passes them to the base class.
 */
#include "home/RNewPotentialUserDelegate.h"

namespace {

RPotentialUserRowDelegate::Look homeLook()
{
    RPotentialUserRowDelegate::Look look;
    look.row = QSize(RNewPotentialUserDelegate::kRowWidth, RNewPotentialUserDelegate::kRowHeight);
    look.hit = QSize(RNewPotentialUserDelegate::kHitWidth, RNewPotentialUserDelegate::kHitHeight);
    look.endTextSize = 10;
    look.endAt = QPoint(120, 12);
    look.endRowPadding = 16;
    look.headFromFile = true;
    look.headAt = QPoint(10, 13);
    look.headSize = 36;
    look.nameSize = 12;
    // Texts start at x 56: the head's offset 10, its size 36 and 10 pixels of space.
    look.nameAt = QPoint(56, 14);
    look.nameGap = 4;
    look.tierTextSize = 10;
    look.tierAt = QPoint(56, 34);
    look.homeIcon = true;
    return look;
}

} // namespace

RNewPotentialUserDelegate::RNewPotentialUserDelegate(QObject* parent)
    : RPotentialUserRowDelegate(homeLook(), parent)
{ }

RNewPotentialUserDelegate::~RNewPotentialUserDelegate() = default;
