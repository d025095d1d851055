// What the viewer menu's tiles and the side lists' entries share: the gift
// icon, the fitting of a long row onto a second line and the three looks of
// an item (normal, selected, gift withdrawn).
#pragma once

#include <QString>

class QBoxLayout;
class QLabel;
class QWidget;

namespace prankitem {

// The gift's picture, 44 x 44: the local file when it exists, else the
// download of its address; a picture that cannot be had leaves the label empty.
void loadGiftIcon(QLabel* icon, const QString& giftId);

// Moves icon, count and price (or only the price) onto the second row when
// the text leaves too little room on the first one; the row then needs at
// least 77 pixels. `room` is the first row's width for the text and the rest.
void fitRow(QWidget* row, int room, QLabel* text, QLabel* icon, QLabel* number, QLabel* price, QBoxLayout* second);

// The hidden warning mark of a withdrawn gift ("label_warning").
QLabel* warningLabel(QWidget* parent);

enum class Look { Normal, Selected, Withdrawn };
QString styleSheet(const QString& objectName, Look look);

} // namespace prankitem
