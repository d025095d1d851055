// The form the gift page (rGiftScroll) and the advanced gift page
// (rAdvancedGiftScroll) share: the stack of the cell grid and the empty page
// with its "暂无物品" line, and the bottom bar with the count list and the
// send button. The object names are the fields' names.
#pragma once

#include <QString>

class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QPushButton;
class QRect;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class QWidget;
struct GiftBottomBarStyle;
struct GiftPageStack;

struct GiftScrollForm
{
    QStackedWidget* stackedWidget = nullptr;
    QWidget* page_pannel = nullptr;
    QWidget* page_default = nullptr;
    QScrollArea* scrollArea = nullptr;
    QWidget* scrollAreaWidgetContents = nullptr;
    QGridLayout* gridLayoutGift = nullptr;
    QFrame* frame_image = nullptr;
    QLabel* label_text = nullptr;
    QFrame* frame_bottom = nullptr;
    QLabel* label = nullptr;
    QLabel* label_diamond = nullptr;
    QPushButton* pushButton_charge = nullptr;
    QPushButton* pushButton_everCharge = nullptr;
    QPushButton* pushButton_use = nullptr;
    QFrame* frame_send = nullptr;
    QComboBox* comboBoxNum = nullptr;
    QPushButton* pushButton_send = nullptr;
};

// Takes the page stack into the form.
void takeGiftPageStack(GiftScrollForm& form, const GiftPageStack& pages);
// The "暂无物品" line of the empty page, centred at its place in the empty
// frame.
void addGiftEmptyText(GiftScrollForm& form, const QRect& place, const QString& style);
// The bottom bar of the page's look with the count list and the send button
// in it, into the form and under the stack in the page's layout.
void addGiftScrollBar(QWidget* page, QVBoxLayout* layout, GiftScrollForm& form, const GiftBottomBarStyle& style,
    const QString& countStyle, const QString& sendStyle);
