// The pieces both gala box popups (rAnnualBoxAward and rAnnualBoxResult) are
// built from: their orange buttons, the winners' list that scrolls, the head
// over the card (prize band, prize picture, close button) and the winners'
// rows.
#pragma once

#include "activity/rAnnualBoxResult.h"

#include <QList>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;
class QRect;
class QScrollArea;
class QSize;
class QStackedWidget;
class QVBoxLayout;
class QWidget;

namespace annualbox {

// A page of the popup's stack, named, added to the stack.
QWidget* addPage(QStackedWidget* pages, const char* name);
// A card of a page: a frame styled by its name ("#name { style }").
QFrame* card(QWidget* parent, const char* name, const QRect& geometry, const QString& style);
// A line of text at its place: the big red title over a card, or a page's
// centred notice ("label_2").
QLabel* title(const QString& text, QWidget* parent, const char* name, int y, const QString& style);
QLabel* notice(const QString& text, QWidget* parent, const QRect& geometry, const QString& style);

// An orange button of the popups ("好的", "发送感谢").
QPushButton* button(const QString& text, QWidget* parent, const char* name, const QRect& geometry);

// The winners' list: "scrollArea", without a horizontal bar and see-through,
// holding "scrollAreaWidgetContents" of the given size, whose rows go into
// "verticalLayout_user", aligned to the top. Placing the area is the
// caller's.
struct UserList
{
    QScrollArea* area = nullptr;
    QVBoxLayout* rows = nullptr;
};
UserList makeUserList(QWidget* parent, const QSize& contents);

// The head over the card, in this order on the parent: the prize band
// ("label"), the prize picture ("label_box", the first prize's until one is
// shown) and "pushButton_close" at x, which closes the popup.
struct Head
{
    QLabel* band = nullptr;
    QLabel* box = nullptr;
    QPushButton* close = nullptr;
};
Head makeHead(QWidget* parent, int closeX, QWidget* popup);

// The prize picture of a kind in the head's picture; another kind shows a
// null picture.
void showPrize(QLabel* box, int kind);

// One row per winner, numbered from 1 in their order, appended to rows.
void addWinners(QVBoxLayout* rows, const QList<AnnualBoxResultInfo>& winners, QWidget* popup);

} // namespace annualbox
