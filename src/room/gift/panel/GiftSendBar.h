// The send bar the gift and advanced pages share.
#pragma once

#include <QString>

class QAbstractItemView;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QWidget;

// A combo box's list pops up frameless and translucent, the given width,
// with the skin's white scroll bar; returns that bar's style sheet (empty
// when the skin has none).
QString setUpComboPopup(QAbstractItemView* view, int width);

// Sets the bar up on the page: the recharge-level button opens its page, the
// count list pops up frameless with the skin's scroll bar (the page's scroll
// area takes that bar too), and a label over the count box shows the chosen
// count. Returns the label ("label_count").
QLabel* setUpGiftSendBar(QWidget* page, QPushButton* everCharge, QComboBox* countBox, QScrollArea* area);

// The looks of a page's bottom bar, which differ from page to page.
struct GiftBottomBarStyle
{
    QString frame; // the bar's own style sheet (none when empty)
    QString diamondIcon;
    QString diamond;
    QString charge;
    QString actionName; // "pushButton_use", "pushButton_confirm"
    QString actionText;
    QString action;
    bool actionGrows = false; // at least 64 wide rather than exactly
};

// The bottom bar: the diamond balance with its icon, the recharge and
// recharge-level buttons, a stretch and the page's action button.
struct GiftBottomBar
{
    QFrame* frame = nullptr;
    QHBoxLayout* layout = nullptr;
    QLabel* icon = nullptr;
    QLabel* diamond = nullptr;
    QPushButton* charge = nullptr;
    QPushButton* everCharge = nullptr;
    QPushButton* action = nullptr;
};
GiftBottomBar makeGiftBottomBar(QWidget* page, const GiftBottomBarStyle& style);

// The count list and the send button side by side ("frame_send"), added to
// the bar.
struct GiftSendPair
{
    QFrame* frame = nullptr;
    QComboBox* count = nullptr;
    QPushButton* send = nullptr;
};
GiftSendPair makeGiftSendPair(const GiftBottomBar& bar, const QString& countStyle, const QString& sendStyle);
