/*
 * Paints a widget's style-sheet background; call it from the widget's paintEvent(), since it opens
 * a QPainter on the widget.
 */
#include "widgets/StyledBackground.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

namespace peltra {

void drawStyledBackground(QWidget* widget)
{
    QStyleOption option;
    option.initFrom(widget);
    QPainter painter(widget);
    widget->style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, widget);
}

} // namespace peltra
