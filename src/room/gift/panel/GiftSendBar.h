// What the pages of the gift panel (gift, advanced gift, stamp) share: the
// grid of cells and its paging, the bottom bar and the send bar.
#pragma once

#include <QSize>
#include <QString>
#include <QtPromise>

#include <functional>

class QAbstractButton;
class QAbstractItemView;
class QButtonGroup;
class QGridLayout;
class QStackedWidget;
class QVBoxLayout;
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

// Names and sizes the page and gives it its column layout ("verticalLayout",
// no spacing, no margins) that the grid or stack and the bottom bar go in.
QVBoxLayout* makeGiftPageLayout(QWidget* page, const QString& name, const QSize& size);

// The scrolling grid the page's cells go in, four to a row: "scrollArea"
// holding "scrollAreaWidgetContents" (width x 255) laid out by "gridLayoutGift".
// The scroll bar's groove takes the given background.
struct GiftCellGrid
{
    QScrollArea* area = nullptr;
    QWidget* contents = nullptr;
    QGridLayout* grid = nullptr;
};
GiftCellGrid makeGiftCellGrid(QWidget* parent, int width, const QString& scrollBarBackground);

// The gift pages' stack ("stackedWidget"), added to the page's layout: the
// cell grid ("page_pannel") and, for a page without cells, "page_default"
// with the centred "frame_image" of the given size that the page fills.
struct GiftPageStack
{
    QStackedWidget* stack = nullptr;
    QWidget* cellsPage = nullptr;
    QWidget* emptyPage = nullptr;
    QFrame* emptyFrame = nullptr;
    GiftCellGrid grid;
};
GiftPageStack makeGiftPageStack(
    QWidget* page, QVBoxLayout* layout, int width, const QString& scrollBarBackground, const QSize& emptyFrameSize);

// Puts the cell at the grid's next place, four to a row, into the group, and
// counts it.
void placeGiftCell(QGridLayout* grid, QButtonGroup& group, QAbstractButton* cell, int& count);

// Leaves only the cell at index checked (none for an index out of range),
// hands it to selected, and scrolls the grid back to its top.
void selectGiftCell(
    QButtonGroup& group, int index, QScrollArea* area, const std::function<void(QAbstractButton*)>& selected);

// The bottom bar's balance follows the wallet, and its recharge button opens
// the recharge window.
void connectGiftBalance(QWidget* page, QLabel* diamond, QPushButton* charge);
// The recharge-level button shows the user's level, hidden at level 0.
void showEverChargeLevel(QPushButton* everCharge);

// One send from a page: the send button stays disabled while any send of the
// page is in flight (inFlight counts them), so one click never sends twice;
// a gift sent starts its cooldown. Nothing runs once the page is gone.
void runGiftSend(QWidget* page, int& inFlight, QPushButton* send, const QString& giftId, bool hasInterval,
    const QtPromise::QPromise<void>& sending);
// The cooldown a sent gift starts: the free gift's, or the gift's own send
// interval when it has one.
void startGiftCooldown(const QString& giftId, bool hasInterval);
// Whether the selected cell's gift may go now: not while its send interval
// runs. hasInterval tells whether the gift has an interval to start.
bool giftCooldownAllows(const QAbstractButton* cell, bool& hasInterval);
