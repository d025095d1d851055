// The send bar the gift and advanced pages share.
#pragma once

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QWidget;

// Sets the bar up on the page: the recharge-level button opens its page, the
// count list pops up frameless with the skin's scroll bar (the page's scroll
// area takes that bar too), and a label over the count box shows the chosen
// count. Returns the label ("label_count").
QLabel* setUpGiftSendBar(QWidget* page, QPushButton* everCharge, QComboBox* countBox, QScrollArea* area);
