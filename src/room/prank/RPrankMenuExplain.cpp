/*
 * Builds a help window of fixed width and fixed content entirely in its constructor; nothing in it
 * changes afterwards except its scroll position and visibility. A top band, a frame and a logo are
 * placed by absolute coordinates so that they read as one panel, and the frame holds a scroll area
 * with a column of questions, answers and pictures. The small helpers make the rows and give each
 * an object name, and the window's single style sheet finds most of its targets by those names.
 * The order of creation matters, because later siblings are stacked above earlier ones.
 */
#include "room/prank/RPrankMenuExplain.h"

#include "widgets/FramelessShell.h"
#include "widgets/SkinStyle.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QStyle>
#include <QVBoxLayout>
#include <QVariant>

namespace {

// Only the height is fixed, so the column sets the width. Font and colour come from the window's
// sheet, so the name must be one of those listed there, label_item1 to label_item5.
QLabel* question(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFixedHeight(22);
    return label;
}

// The label cannot grow with its text: the size has to be chosen for the wording. The calls below
// use a height of 33 for text that wraps to two lines and 17 for a single line, so a longer text
// needs a larger size as well.
QLabel* answer(const QString& name, const QString& text, const QSize& size, bool wrap, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFixedSize(size);
    label->setWordWrap(wrap);
    return label;
}

// The border-image stretches the picture to the whole label, so the size passed in decides the
// proportions, not the picture file.
QLabel* explainPicture(const QString& name, const QString& path, const QSize& size, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFixedSize(size);
    label->setStyleSheet(QStringLiteral("border-image: url(%1);").arg(path));
    return label;
}

// The item has no owner until a layout takes it through addItem(), so each call must go to exactly
// one layout.
QSpacerItem* gap()
{
    return new QSpacerItem(20, 4, QSizePolicy::Minimum, QSizePolicy::Fixed);
}

} // namespace

RPrankMenuExplain::RPrankMenuExplain(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RprankExplain"));
    setWindowTitle(QStringLiteral("整蛊菜单介绍"));
    resize(486, 631);
    // The height is only a starting value, but the width is pinned because the top band, frame and
    // logo sit at fixed coordinates and would not follow a resize.
    setFixedWidth(486);
    setStyleSheet(QStringLiteral(
        "#frame { background: rgba(104, 30, 255, 1); border-bottom-left-radius: 32px; "
        "border-bottom-right-radius: 32px; }\n"
        "#widget_top { background: rgba(104, 30, 255, 1); border-top-left-radius: 16px; "
        "border-top-right-radius: 16px; }\n"
        "#scrollArea, #scrollAreaWidget { border: none; background: rgba(104, 30, 255, 1); }\n"
        "#widget_center { background: rgba(104, 30, 255, 1); border-radius: 24px; border: 3px solid #FCD500; }\n"
        "#label_item1, #label_item2, #label_item3, #label_item4, #label_item5 { font: 16px \"微软雅黑\"; "
        "color: white; }\n"
        "#label_txt1, #label_txt2, #label_txt3, #label_txt4, #label_txt5, #label_txt6 { font: 12px \"微软雅黑\"; "
        "color: rgba(255, 255, 255, 50%); }"));
    auto* shell = new FramelessShell(
        this, Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint, FramelessShell::Translucent);
    // Dragged by the title band only.
    shell->dragBy(QRect(0, 21, 486, 114));

    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("widget_top"));
    // A plain QWidget paints nothing of its own; this asks for the background from the style
    // sheet.
    top->setAttribute(Qt::WA_StyledBackground);
    top->setGeometry(0, 40, 486, 62);
    auto* buttons = new QWidget(top);
    buttons->setObjectName(QStringLiteral("widget_button"));
    buttons->setGeometry(0, 20, 486, 32);
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    buttonRow->setSpacing(12);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    // The expanding spacer takes all spare width, 486 - 60 - 12 = 414 pixels, and so pushes the
    // button flush against the right edge, where its missing right border and square corners
    // belong.
    buttonRow->addItem(new QSpacerItem(383, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* back = new QPushButton(QStringLiteral("返回"), buttons);
    back->setObjectName(QStringLiteral("pushButton_close"));
    back->setToolTip(QStringLiteral("关闭"));
    back->setFixedSize(60, 22);
    back->setCursor(Qt::PointingHandCursor);
    back->setStyleSheet(QStringLiteral("QPushButton { font: 14px; color: black; background: #FCCF00; "
                                       "border: 1px solid black; "
                                       "border-right: none; border-top-left-radius: 11px; "
                                       "border-bottom-left-radius: 11px; }"));
    buttonRow->addWidget(back);
    // close() merely hides the window as long as WA_DeleteOnClose is not set. That attribute must
    // stay off, since the menu widget holds this window as a plain member and reopens the same
    // object.
    connect(back, &QPushButton::clicked, this, &QWidget::close);

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    // The band above ends at 40 + 62 = 102 and the frame starts at 100, so the two overlap by two
    // pixels and leave no seam.
    frame->setGeometry(0, 100, 488, 477);
    auto* grid = new QGridLayout(frame);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 20);
    auto* sides = new QHBoxLayout;
    sides->setObjectName(QStringLiteral("horizontalLayout"));
    sides->setSpacing(0);
    sides->setContentsMargins(0, 5, 0, 0);
    grid->addLayout(sides, 0, 0);
    sides->addItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    auto* center = new QWidget(frame);
    center->setObjectName(QStringLiteral("widget_center"));
    center->setAttribute(Qt::WA_StyledBackground);
    center->setMinimumSize(466, 451);
    // With the 10 pixel spacers on both sides this gives 10 + 466 + 10 = 486, the window's width.
    center->setMaximumWidth(466);
    sides->addWidget(center);
    sides->addItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    auto* centerColumn = new QVBoxLayout(center);
    centerColumn->setObjectName(QStringLiteral("verticalLayout_2"));
    centerColumn->setSpacing(0);
    centerColumn->setContentsMargins(10, 10, 0, 12);
    auto* scroll = new QScrollArea(center);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setFixedWidth(446);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lets the content grow to the height its rows need, while its own fixed width still holds.
    scroll->setWidgetResizable(true);
    centerColumn->addWidget(scroll);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("scrollAreaWidget"));
    // The widest row is the picture pair, 132 + 281 = 413, which leaves 33 pixels for the layout
    // margins and the vertical bar. Horizontal scrolling is off, so anything wider would be cut.
    content->setFixedWidth(446);
    content->setMinimumHeight(441);
    auto* rows = new QVBoxLayout(content);
    rows->setObjectName(QStringLiteral("verticalLayout"));
    // The scroll area takes ownership of the content here. The layout has to be installed on it
    // before this call, or the content would not show.
    scroll->setWidget(content);

    rows->addWidget(question(QStringLiteral("label_item1"), QStringLiteral("什么是整蛊玩法？"), content));
    rows->addWidget(answer(QStringLiteral("label_txt1"),
        QStringLiteral(
            "每个主播有自己的整蛊菜单，用户可以选择整蛊项目并打赏整蛊礼物后，主播在限时内未有守护者打赏拯救礼物，"
            "将进入整蛊惩罚时间。"),
        QSize(408, 33), true, content));
    rows->addItem(gap());
    rows->addWidget(question(QStringLiteral("label_item2"), QStringLiteral("第一次不会玩整蛊怎么办？"), content));
    rows->addWidget(answer(QStringLiteral("label_txt2"), QStringLiteral("可以跟主播或主持人聊聊，让他们带你玩转整蛊吧"),
        QSize(406, 17), false, content));
    rows->addItem(gap());
    rows->addWidget(question(QStringLiteral("label_item3"), QStringLiteral("在哪里可以找到整蛊或拯救礼物？"), content));
    rows->addWidget(answer(QStringLiteral("label_txt3"),
        QStringLiteral("房间最下面有《礼物》按钮，整蛊分类下的礼物分为整蛊和拯救，蓝色和紫色是对立面哦"),
        QSize(408, 33), true, content));
    auto* images = new QHBoxLayout;
    images->setObjectName(QStringLiteral("horizontalLayout_3"));
    images->setSpacing(0);
    images->addWidget(explainPicture(
        QStringLiteral("label_image1"), QStringLiteral(":/Activity/newPrankMenu/zglw.png"), QSize(132, 167), content));
    images->addWidget(explainPicture(QStringLiteral("label_image1_2"),
        QStringLiteral(":/Activity/newPrankMenu/zglw_2.png"), QSize(281, 167), content));
    rows->addLayout(images);
    rows->addItem(gap());
    rows->addWidget(
        question(QStringLiteral("label_item4"), QStringLiteral("为什么我打赏了整蛊礼物，主播没反应？"), content));
    rows->addWidget(answer(QStringLiteral("label_txt4"), QStringLiteral("别慌，这个主播有点小调皮，扣公屏找主播聊聊吧"),
        QSize(406, 17), false, content));
    rows->addItem(gap());
    rows->addWidget(question(QStringLiteral("label_item5"), QStringLiteral("去哪里看主播的整蛊菜单？"), content));
    rows->addWidget(answer(QStringLiteral("label_txt5"),
        QStringLiteral("1、自己主动点，每个房间屏幕左侧有个炸弹，每个主播的整蛊菜单都不一样哦，选择你想整蛊的项目，"
                       "打赏礼物后主播可以看见"),
        QSize(408, 33), true, content));
    rows->addWidget(explainPicture(
        QStringLiteral("label_image2"), QStringLiteral(":/Activity/newPrankMenu/zgcd.png"), QSize(295, 129), content));
    // A second answer to the fifth question, which is why there are six answer names for five
    // questions.
    rows->addWidget(answer(
        QStringLiteral("label_txt6"), QStringLiteral("2、扣公屏，主播也会给你发菜单"), QSize(408, 17), true, content));
    rows->addWidget(explainPicture(QStringLiteral("label_image3"),
        QStringLiteral(":/Activity/newPrankMenu/zb_zgcd.png"), QSize(295, 129), content));
    rows->addItem(gap());

    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("label_logo"));
    logo->setGeometry(112, 22, 242, 91);
    logo->setStyleSheet(QStringLiteral("border-image: url(:/Prank/Prank/ic_note_title.png);"));
    // The logo is created last and lies over the band and the frame, so mouse events are let
    // through to what is beneath.
    logo->setAttribute(Qt::WA_TransparentForMouseEvents);

    bool read = false;
    const QString sheet = peltra::readSkinStyleSheet(QStringLiteral("whiteScrollbar.qss"), &read);
    if (read) {
        QScrollBar* bar = scroll->verticalScrollBar();
        bar->setStyleSheet(sheet);
        // Selectors on a dynamic property are matched when the widget is polished, so the bar is
        // polished again after the value is set. If the sheet could not be read, the bar keeps its
        // default look.
        bar->setProperty("single", 2);
        bar->style()->unpolish(bar);
        bar->style()->polish(bar);
    }
}

RPrankMenuExplain::~RPrankMenuExplain() = default;
