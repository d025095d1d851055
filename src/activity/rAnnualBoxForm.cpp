/*
 * Builds the pieces an annual box popup is put together from: pages, cards, labels, buttons, a
 * scrolling winner list and the decorated head. The functions keep no state between calls, and the
 * widgets they make belong to the Qt parent tree, so callers hold the returned pointers only to
 * change things later. makeUserList and addWinners work as a pair: the first returns the rows
 * layout that the second appends to.
 */
#include "activity/rAnnualBoxForm.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRect>
#include <QScrollArea>
#include <QSize>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace annualbox {

QWidget* addPage(QStackedWidget* pages, const char* name)
{
    auto* page = new QWidget(pages);
    page->setObjectName(QLatin1String(name));
    pages->addWidget(page);
    return page;
}

QFrame* card(QWidget* parent, const char* name, const QRect& geometry, const QString& style)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    // A default QRect is invalid, so passing one leaves the placing of the frame to a layout.
    if (geometry.isValid())
        frame->setGeometry(geometry);
    // The selector is the object name set above, so background and border stay on this frame and
    // do not spread to its children. arg() works on the first literal alone, before the pieces are
    // joined, so a % sign in the caller's style stays untouched.
    frame->setStyleSheet(QStringLiteral("#%1 {").arg(QLatin1String(name)) + style + QStringLiteral("}"));
    return frame;
}

QLabel* title(const QString& text, QWidget* parent, const char* name, int y, const QString& style)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    // Centring spans 304 pixels, the popup's full width, so the text is in the middle only if the
    // parent starts at the popup's left edge.
    label->setGeometry(0, y, 304, 28);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setStyleSheet(style);
    return label;
}

QLabel* notice(const QString& text, QWidget* parent, const QRect& geometry, const QString& style)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("label_2"));
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(style);
    return label;
}

QPushButton* button(const QString& text, QWidget* parent, const char* name, const QRect& geometry)
{
    auto* result = new QPushButton(text, parent);
    result->setObjectName(QLatin1String(name));
    result->setGeometry(geometry);
    result->setCursor(Qt::PointingHandCursor);
    // The radius of 16 is half of a 32-pixel button height, which gives fully round ends; keep the
    // two in step when changing the geometry.
    result->setStyleSheet(QStringLiteral(
        "QPushButton { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #FFD578, stop:1 #FFA704);"
        " border: none; border-radius: 16px; color: #BA2912; font-size: 14px; padding-top: -2px; }"));
    return result;
}

UserList makeUserList(QWidget* parent, const QSize& contents)
{
    UserList list;
    list.area = new QScrollArea(parent);
    list.area->setObjectName(QStringLiteral("scrollArea"));
    list.area->setWidgetResizable(true);
    list.area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.area->setStyleSheet(QStringLiteral(
        "QScrollArea { border: none; background: transparent; }"
        "QScrollBar:vertical { width: 4px; background: transparent; margin: 0; }"
        "QScrollBar::handle:vertical { background: rgba(255, 160, 98, 40%); border-radius: 2px; min-height: 40px; }"
        "QScrollBar::handle:vertical:hover { background: rgba(255, 160, 98, 60%); }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; border: none; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }"));
    auto* content = new QWidget();
    content->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    // Only a starting size: the area is set to resize its widget, so the content later follows the
    // viewport and grows with its rows.
    content->setGeometry(QRect(QPoint(0, 0), contents));
    content->setStyleSheet(QStringLiteral("#scrollAreaWidgetContents { background: transparent; }"));
    list.rows = new QVBoxLayout(content);
    list.rows->setObjectName(QStringLiteral("verticalLayout_user"));
    list.rows->setSpacing(0);
    list.rows->setContentsMargins(0, 0, 0, 0);
    // Keeps a short list at the top instead of spreading its rows over the whole height.
    list.rows->setAlignment(Qt::AlignTop);
    // The content was made without a parent; the scroll area takes ownership here. Its layout has
    // to be in place before this call, or the content may not become visible.
    list.area->setWidget(content);
    list.area->viewport()->setAutoFillBackground(false);
    return list;
}

Head makeHead(QWidget* parent, int closeX, QWidget* popup)
{
    Head head;
    head.band = new QLabel(parent);
    head.band->setObjectName(QStringLiteral("label"));
    head.band->setGeometry(0, 70, 304, 65);
    head.band->setPixmap(QPixmap(QStringLiteral(":/Activity/Activity/annual_result_bg1.png")));
    head.band->setScaledContents(true);
    head.box = new QLabel(parent);
    head.box->setObjectName(QStringLiteral("label_box"));
    head.box->setGeometry(0, 0, 304, 120);
    head.box->setAlignment(Qt::AlignCenter);
    // A starting picture, so the head is complete before the real kind is known; a later showPrize
    // call replaces it.
    showPrize(head.box, 1);
    // Created last so that it lies on top: the gift label covers the full width down to y 120, and
    // the button sits at y 85 to 108 within it.
    head.close = new QPushButton(parent);
    head.close->setObjectName(QStringLiteral("pushButton_close"));
    head.close->setGeometry(closeX, 85, 24, 24);
    head.close->setCursor(Qt::PointingHandCursor);
    head.close->setStyleSheet(QStringLiteral(
        "border-image: url(:/Activity/Activity/annual_result_close.png);\nbackground:rgba(0, 0, 0, 2%);"));
    QObject::connect(head.close, &QPushButton::clicked, popup, &QWidget::close);
    return head;
}

void showPrize(QLabel* box, int kind)
{
    // The kind goes straight into the resource name, so kind 2 loads annual_gift_2.png. A kind
    // without a picture gives a null pixmap and an empty label.
    box->setPixmap(QPixmap(QStringLiteral(":/Activity/Activity/annual_gift_%1.png").arg(kind)));
}

void addWinners(QVBoxLayout* rows, const QList<AnnualBoxResultInfo>& winners, QWidget* popup)
{
    for (int i = 0; i < winners.size(); ++i) {
        // Places count from 1 in list order, so the first winner gets 1. The row starts as a child
        // of the popup, and addWidget then moves it to the widget that holds the layout.
        auto* row = new rAnnualBoxResultUser(i + 1, popup);
        row->setUserInfo(winners.at(i));
        rows->addWidget(row);
    }
}

} // namespace annualbox
