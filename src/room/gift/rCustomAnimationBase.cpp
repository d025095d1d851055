/*
 * Supplies the default placement for effects: covering the whole queue widget.
 */
#include "room/gift/rCustomAnimationBase.h"

rCustomAnimationBase::rCustomAnimationBase(QWidget* parent)
    : QWidget(parent)
{ }

bool rCustomAnimationBase::isEmbedded()
{
    return true;
}
