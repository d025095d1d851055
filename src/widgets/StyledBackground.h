// Lets a plain QWidget subclass paint the background its style sheet gives it.
#pragma once

class QWidget;

namespace peltra {

// Draws the style primitive of a plain widget (QStyle::PE_Widget) with an
// option initialised from the widget.
void drawStyledBackground(QWidget* widget);

} // namespace peltra
