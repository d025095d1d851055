/*
 * Builds the popup's fixed widget tree once, in the constructor, and leaves it shown at size zero.
 * No rows are made here: the caller reaches the list's contents widget and the notice through the
 * accessors, fills the one and chooses which of the two is seen. A filter that the popup installs
 * on itself ends the mouse presses that reach it.
 */
#include "room/settings/RRoomSearchResult.h"
#include "widgets/WindowPolicy.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

RRoomSearchResult::RRoomSearchResult(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RRoomSearchResult"));
    setStyleSheet(QStringLiteral("#widget_bg{background:#0D0C1A;border-radius:8px;}"
                                 "#scrollArea_searchResult,#scrollAreaWidgetContents{background:transparent;}"
                                 "#label_noFindContent{font:75 12px \"微软雅黑\";color:rgba(255, 255, 255, 0.5);}"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* arrowArea = new QWidget(this);
    arrowArea->setObjectName(QStringLiteral("widget_sanjiaoarea"));
    arrowArea->setFixedHeight(7);
    auto* arrowLayout = new QHBoxLayout(arrowArea);
    arrowLayout->setSpacing(0);
    arrowLayout->setContentsMargins(0, 0, 0, 0);
    arrowLayout->addSpacing(28);
    auto* arrow = new QLabel(arrowArea);
    arrow->setObjectName(QStringLiteral("label_sanjiao"));
    arrow->setFixedSize(17, 7);
    arrow->setPixmap(QPixmap(QStringLiteral(":/Audience/Audience/sanjiao_search.png")));
    arrowLayout->addWidget(arrow);
    arrowLayout->addStretch();
    layout->addWidget(arrowArea);

    auto* background = new QWidget(this);
    background->setObjectName(QStringLiteral("widget_bg"));
    background->setAttribute(Qt::WA_StyledBackground);
    auto* bgLayout = new QVBoxLayout(background);
    bgLayout->setSpacing(0);
    // At the open height of 303 the arrow strip takes 7 and these margins 28, which leaves 268 for
    // the list: seven rows of 38 (266) fit without scrolling.
    bgLayout->setContentsMargins(0, 14, 0, 14);
    m_scrollArea = new QScrollArea(background);
    m_scrollArea->setObjectName(QStringLiteral("scrollArea_searchResult"));
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setFocusPolicy(Qt::NoFocus);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setWidgetResizable(true);
    m_contents = new QWidget();
    m_contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    m_scrollArea->setWidget(m_contents);
    bgLayout->addWidget(m_scrollArea);
    layout->addWidget(background);

    m_noFind = new QWidget(background);
    m_noFind->setObjectName(QStringLiteral("widget_noFind"));
    // Placed by hand and not in bgLayout, so the notice lies over the scroll area instead of
    // taking space below it.
    m_noFind->setGeometry(0, 60, 270, 150);
    auto* noFindLayout = new QVBoxLayout(m_noFind);
    auto* picture = new QLabel(m_noFind);
    picture->setObjectName(QStringLiteral("label_noFindIcon"));
    picture->setPixmap(QPixmap(QStringLiteral(":/PotentialUser/ic_qst_06.png")));
    picture->setAlignment(Qt::AlignCenter);
    auto* text = new QLabel(QStringLiteral("无本地搜索结果，请确认输入的内容"), m_noFind);
    text->setObjectName(QStringLiteral("label_noFindContent"));
    text->setFixedSize(192, 18);
    text->setAlignment(Qt::AlignCenter);
    noFindLayout->addWidget(picture);
    noFindLayout->addWidget(text, 0, Qt::AlignHCenter | Qt::AlignTop);

    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    peltra::shapeToWhatItDraws(this);
    installEventFilter(this);
    // setWindowFlags hides a widget, so show() has to come after it.
    show();
    // Zero width is what isOpen() reads as closed. The size is fixed, so opening has to set a new
    // fixed size; a plain resize() would stay at zero.
    setFixedSize(0, 0);
}

bool RRoomSearchResult::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true ends the press here. Presses that child widgets ignore climb to this point
    // too and go no further up.
    if (watched == this && event->type() == QEvent::MouseButtonPress)
        return true;
    return QWidget::eventFilter(watched, event);
}
