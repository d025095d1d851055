/*
 * Builds the live window's widget tree and sets its fixed texts. setupUi stacks three rows in the
 * panel: a title row, a main area with three columns in a splitter, and a bottom bar. Small
 * helpers make the repeated buttons, labels, combo boxes and gaps, and setupUi puts what they
 * return into layouts. Object names tie the parts together, since style rules and automatic slot
 * connection find widgets by them. setupUi ends with a call to retranslateUi, which needs the
 * widgets to exist and can run again later to set the texts anew.
 */
#include "live/panel/RLivePanelForm.h"

#include "live/media/VideoRender.h"
#include "room/audience/rInfoBar.h"
#include "room/audience/rPotentialUserBtnWidget.h"
#include "room/chat/RChatList.h"
#include "room/connectmic/RUserMicListWidget.h"
#include "room/effects/RDynamicEnterWidget.h"
#include "room/gift/rGiftBar.h"
#include "room/pk/RPkLevel.h"
#include "room/settings/rNewUserList.h"
#include "web/BannerWindow.h"
#include "web/rWebLobby.h"
#include "widgets/QMyButton.h"
#include "widgets/RCharmLevel.h"
#include "widgets/RImageLabelGif.h"
#include "widgets/RTitleFollower.h"
#include "widgets/RWidgetListView.h"
#include "widgets/rComboBox.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QSpacerItem>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Equal to Qt's QWIDGETSIZE_MAX, the largest size a widget can have. As a maximum it means no
// limit, so setMaximumSize(kMax, 45) limits the height alone.
constexpr int kMax = 16777215;

// Returns an item that nobody owns yet. The caller has to pass it to a layout's addItem, which
// takes ownership; an item that is not added would leak.
QSpacerItem* spacer(int w, int h, QSizePolicy::Policy hp, QSizePolicy::Policy vp)
{
    return new QSpacerItem(w, h, hp, vp);
}

// A gap of exactly w pixels for a horizontal row. The 20 is only a minimum height for the row and
// does not affect the width.
QSpacerItem* fixedGap(int w)
{
    return spacer(w, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
}

// Makes a square button for the title row that shows its picture through the style sheet. The
// parent owns the button, but the caller still has to put it into a layout. The name must be
// Latin-1, and it is also the name that automatic slot connection looks for.
QPushButton* titleButton(QWidget* parent, const char* name, const QString& style)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedSize(24, 24);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(style);
    return button;
}

// Makes a flat icon button for the bottom bar. Button and icon share the size 25 by 25, so the
// icon fills the button with no frame around it.
QMyButton* barIconButton(QWidget* parent, const char* name, const char* icon)
{
    auto* button = new QMyButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedSize(25, 25);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(QIcon(QString::fromLatin1(icon)));
    button->setIconSize(QSize(25, 25));
    button->setFlat(true);
    return button;
}

// Makes a caption of fixed width for the bottom bar. The width is chosen per caption, so a longer
// translation set in retranslateUi would be cut off, not widen the bar.
QLabel* barLabel(QWidget* parent, const char* name, int width)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFixedSize(width, 25);
    return label;
}

// Makes a device box for the bottom bar whose width may vary between 100 and maxWidth. The height
// is fixed at 26 because the style's corner radius of 13 is half of it, which gives round ends;
// change the two together.
rComboBox* barCombo(QWidget* parent, const char* name, int maxWidth)
{
    auto* combo = new rComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setMinimumSize(100, 26);
    combo->setMaximumSize(maxWidth, 26);
    combo->setCursor(Qt::PointingHandCursor);
    combo->setStyleSheet(
        QStringLiteral("*{font: 12px \"微软雅黑\"; color: #FFFFFF; background: rgba(60, 66, 77, 50%);}"
                       "QComboBox{border-radius: 13px; padding-left: 14px; padding-right: 20px;}"
                       "QComboBox::drop-down{border: none; margin-right: 20px;}"
                       "QComboBox::down-arrow{width: 14px; height: 14px; border-image: url(:/ic_gengduo.png);}"));
    return combo;
}

// Makes a button with an icon and a caption. The caption is set later in retranslateUi, and the
// width is fixed here, so both have to fit each other.
QPushButton* barTextButton(QWidget* parent, const char* name, int width, const char* icon)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedSize(width, 24);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(QIcon(QString::fromLatin1(icon)));
    button->setIconSize(QSize(22, 22));
    button->setStyleSheet(
        QStringLiteral("background: transparent; font: 12px \"微软雅黑\"; color: #FFFFFF; border: none;"));
    return button;
}

// Returns a style for white text in the given pixel size: whiteText(14) gives a 14px font. It has
// no selector, so it applies to the widget it is set on and to that widget's children.
QString whiteText(int px)
{
    return QStringLiteral("color: white; font: %1px \"Microsoft YaHei\";").arg(px);
}

} // namespace

// Creates the widgets in the order they appear on screen, row by row and column by column. It is
// meant to run once on a panel that has no layout yet, because a widget accepts only one. Each
// widget gets a parent here or when it is added to a container, so the panel's destruction frees
// the tree. Code that uses the member pointers must wait until this has run.
void Ui_RLivePanel::setupUi(QWidget* RLivePanel)
{
    // A name the panel already has is kept. The "#RLivePanel" background rule below matches only a
    // panel that carries exactly this name.
    if (RLivePanel->objectName().isEmpty())
        RLivePanel->setObjectName(QStringLiteral("RLivePanel"));
    RLivePanel->resize(1295, 908);
    // The columns need 300 + 600 + 282 pixels and two splitter handles of 5, which is 1192. The
    // minimum of 1295 therefore leaves about 100 pixels that dragging the handles can move around.
    RLivePanel->setMinimumSize(1295, 0);
    QFont font;
    font.setFamily(QStringLiteral("微软雅黑"));
    font.setBold(true);
    font.setWeight(75);
    // Child widgets inherit this font unless they set their own or a style rule names one.
    RLivePanel->setFont(font);
    // A style sheet set on the panel reaches its descendants too, so the pushButton_closeLive rule
    // applies to a descendant of that name whenever it is added.
    RLivePanel->setStyleSheet(QStringLiteral(
        "#RLivePanel{background: #0D0C1A;}"
        "#pushButton_closeLive{color: #FFFFFF; background: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, "
        "stop:0 #8712FF, stop:1 #33B4FF); border-radius: 11px; font: 75 12px \"微软雅黑\";}"));

    // Passing the panel to the constructor installs this as its layout. The title row, the main
    // area and the bottom bar are added to it in that order, with no gaps or margins between them.
    verticalLayout = new QVBoxLayout(RLivePanel);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    // ---- title row ----
    widget_title = new RTitleFollower(RLivePanel);
    widget_title->setObjectName(QStringLiteral("widget_title"));
    // Minimum and maximum height are both 45, so the row keeps its height while its width follows
    // the window.
    widget_title->setMinimumSize(0, 45);
    widget_title->setMaximumSize(kMax, 45);
    widget_title->setStyleSheet(QStringLiteral("#widget_title{background: rgba(255, 255, 255, 0%); "
                                               "border-top-left-radius: 4px; border-top-right-radius: 4px;}"));
    horizontalLayout_4 = new QHBoxLayout(widget_title);
    horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
    horizontalLayout_4->setSpacing(0);
    horizontalLayout_4->setContentsMargins(15, 0, 0, 0);
    label_liveRoomName = new QLabel(widget_title);
    label_liveRoomName->setObjectName(QStringLiteral("label_liveRoomName"));
    label_liveRoomName->setStyleSheet(whiteText(14));
    horizontalLayout_4->addWidget(label_liveRoomName);
    horizontalLayout_4->addItem(fixedGap(8));
    label_cuteIcon = new QLabel(widget_title);
    label_cuteIcon->setObjectName(QStringLiteral("label_cuteIcon"));
    label_cuteIcon->setFixedSize(16, 16);
    label_cuteIcon->setAlignment(Qt::AlignCenter);
    horizontalLayout_4->addWidget(label_cuteIcon);
    horizontalLayout_4->addItem(fixedGap(4));
    label_liveRoomId = new QLabel(widget_title);
    label_liveRoomId->setObjectName(QStringLiteral("label_liveRoomId"));
    label_liveRoomId->setStyleSheet(whiteText(14));
    horizontalLayout_4->addWidget(label_liveRoomId);
    horizontalLayout_4->addItem(fixedGap(12));
    label_location_ico = new QLabel(widget_title);
    label_location_ico->setObjectName(QStringLiteral("label_location_ico"));
    label_location_ico->setPixmap(QPixmap(QStringLiteral(":/newMainPanel/mainpanel/ico_location.png")));
    horizontalLayout_4->addWidget(label_location_ico);
    label_location = new QLabel(widget_title);
    label_location->setObjectName(QStringLiteral("label_location"));
    label_location->setStyleSheet(QStringLiteral("color: rgb(255, 255, 255);"));
    horizontalLayout_4->addWidget(label_location);
    // This stretching gap takes the free width of the row. It keeps the room name, id and location
    // at the left end, and the help text and buttons at the right end.
    horizontalLayout_4->addItem(spacer(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    label_help = new QLabel(widget_title);
    label_help->setObjectName(QStringLiteral("label_help"));
    label_help->setStyleSheet(whiteText(12));
    horizontalLayout_4->addWidget(label_help);
    // Created without a parent because widget_title already has its layout; addLayout below hands
    // it over to the title row.
    horizontalLayout_3 = new QHBoxLayout();
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setSpacing(10);
    // -1 leaves the top and bottom margins unset, which a layout nested in another one counts as
    // 0.
    horizontalLayout_3->setContentsMargins(15, -1, 15, -1);
    pushButton_vip = titleButton(
        widget_title, "pushButton_vip", QStringLiteral("border-image: url(:/Chat/FriendChat/ico_vip_service.png);"));
    pushButton_service = titleButton(
        widget_title, "pushButton_service", QStringLiteral("border-image: url(:/Chat/FriendChat/ico_kf.png);"));
    pushButton_min = titleButton(widget_title, "pushButton_min",
        QStringLiteral(
            "QPushButton{border-image: url(:/panel_min.png);} QPushButton:hover{background: rgb(85, 162, 228);}"));
    pushButton_max = titleButton(widget_title, "pushButton_max",
        QStringLiteral(
            "QPushButton{border-image: url(:/panel_max.png);} QPushButton:hover{background: rgb(85, 162, 228);}"));
    pushButton_close = titleButton(widget_title, "pushButton_close",
        QStringLiteral(
            "QPushButton{border-image: url(:/panel_close.png);} QPushButton:hover{background: rgb(255, 84, 57);}"));
    // The order in this list is the order on screen from left to right. The buttons are already
    // children of widget_title; the layout only places them.
    for (QPushButton* button : { pushButton_vip, pushButton_service, pushButton_min, pushButton_max, pushButton_close })
        horizontalLayout_3->addWidget(button);
    horizontalLayout_4->addLayout(horizontalLayout_3);
    verticalLayout->addWidget(widget_title);

    // ---- main area ----
    widget_main = new QWidget(RLivePanel);
    widget_main->setObjectName(QStringLiteral("widget_main"));
    horizontalLayout = new QHBoxLayout(widget_main);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    // Three splitters are used: splitter_3 holds the columns side by side, splitter divides the
    // left column from top to bottom, and splitter_2 divides the right one.
    splitter_3 = new QSplitter(widget_main);
    splitter_3->setObjectName(QStringLiteral("splitter_3"));
    splitter_3->setOrientation(Qt::Horizontal);
    // The columns resize live while a handle is dragged, so the video and the web pages are laid
    // out again during the drag.
    splitter_3->setOpaqueResize(true);
    splitter_3->setHandleWidth(5);
    // Without this, a column dragged below its minimum width would snap shut and vanish; now the
    // handle stops at the minimum.
    splitter_3->setChildrenCollapsible(false);
    splitter_3->setStyleSheet(QStringLiteral("QSplitter::handle { background-color: #0D0C1A }"));

    // Sets a column's share of the width. The calls below pass 1, 5 and 1, and the columns'
    // minimum and maximum widths still apply: 3500 pixels would split by ratio alone into 500,
    // 2500 and 500, but the side columns stop at 464 and 430.
    auto columnPolicy = [](QWidget* w, int stretch) {
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHorizontalStretch(stretch);
        policy.setVerticalStretch(0);
        w->setSizePolicy(policy);
    };

    // left column
    widget_left = new QWidget(splitter_3);
    widget_left->setObjectName(QStringLiteral("widget_left"));
    columnPolicy(widget_left, 1);
    widget_left->setMinimumSize(300, 0);
    widget_left->setMaximumSize(464, kMax);
    verticalLayout_5 = new QVBoxLayout(widget_left);
    verticalLayout_5->setObjectName(QStringLiteral("verticalLayout_5"));
    verticalLayout_5->setSpacing(0);
    // The outer margin of 9 and inner margin of 2 mirror those of the right column. At the minimum
    // width of 300 they leave 289, which is exactly the minimum width of the host info block.
    verticalLayout_5->setContentsMargins(9, 0, 2, 9);
    splitter = new QSplitter(widget_left);
    splitter->setObjectName(QStringLiteral("splitter"));
    splitter->setOrientation(Qt::Vertical);
    splitter->setHandleWidth(8);
    splitter->setChildrenCollapsible(false);
    splitter->setStyleSheet(QStringLiteral("QSplitter::handle { background-color: #0D0C1A }"));

    widget_liveMasterInfo = new QWidget(splitter);
    widget_liveMasterInfo->setObjectName(QStringLiteral("widget_liveMasterInfo"));
    // The height is fixed at 152, so the splitter handle below this block cannot change it. The
    // live list and the user list share the rest of the column.
    widget_liveMasterInfo->setMinimumSize(289, 152);
    widget_liveMasterInfo->setMaximumSize(kMax, 152);
    widget_liveMasterInfo->setStyleSheet(
        QStringLiteral("#widget_liveMasterInfo{background: #1B1A2C; border-radius: 4px;}"));
    verticalLayout_3 = new QVBoxLayout(widget_liveMasterInfo);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setSpacing(0);
    verticalLayout_3->setContentsMargins(0, 0, 0, 10);
    // widget_3 has no layout, so its two children stand at fixed coordinates. This relies on the
    // box being 289 wide: widget_2 at x 104 with a width of 80 has its centre at 144, the middle
    // of the box.
    widget_3 = new QWidget(widget_liveMasterInfo);
    widget_3->setObjectName(QStringLiteral("widget_3"));
    widget_3->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    widget_3->setMinimumSize(289, 80);
    widget_2 = new QWidget(widget_3);
    widget_2->setObjectName(QStringLiteral("widget_2"));
    widget_2->setGeometry(104, 0, 80, 80);
    widget_2->setMinimumSize(80, 80);
    {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHorizontalStretch(80);
        policy.setVerticalStretch(80);
        widget_2->setSizePolicy(policy);
    }
    verticalLayout_10 = new QVBoxLayout(widget_2);
    verticalLayout_10->setObjectName(QStringLiteral("verticalLayout_10"));
    verticalLayout_10->setSpacing(0);
    // The margins of 3 leave 74 of the 80 pixels for the logo. Its fixed 60 pixels are centred in
    // that space, with 7 to spare on each side.
    verticalLayout_10->setContentsMargins(3, 3, 3, 3);
    label_liveMasterLogo = new RImageLabelGif(widget_2);
    label_liveMasterLogo->setObjectName(QStringLiteral("label_liveMasterLogo"));
    label_liveMasterLogo->setFixedSize(60, 60);
    verticalLayout_10->addWidget(label_liveMasterLogo);
    widget_potentialUser = new rPotentialUserBtnWidget(widget_3);
    widget_potentialUser->setObjectName(QStringLiteral("widget_potentialUser"));
    // The position comes from setGeometry, since no layout manages this widget; setFixedSize then
    // keeps its size from changing.
    widget_potentialUser->setGeometry(183, 23, 87, 33);
    widget_potentialUser->setFixedSize(87, 33);
    // The alignment keeps widget_3 at its own 289 by 80 and centres it when the column is wider.
    // Stretched to the full width instead, its children at fixed coordinates would drift away from
    // the middle.
    verticalLayout_3->addWidget(widget_3, 0, Qt::AlignTop | Qt::AlignHCenter);
    verticalLayout_3->addItem(spacer(17, 0, QSizePolicy::Minimum, QSizePolicy::Fixed));

    horizontalLayout_7 = new QHBoxLayout();
    horizontalLayout_7->setObjectName(QStringLiteral("horizontalLayout_7"));
    horizontalLayout_7->setSpacing(0);
    // This gap and the one at the end of the row both expand, which keeps the badges between them
    // near the middle.
    horizontalLayout_7->addItem(spacer(16, 20, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum));
    widget_level = new RCharmLevel(widget_liveMasterInfo);
    widget_level->setObjectName(QStringLiteral("widget_level"));
    widget_level->setFixedSize(68, 22);
    // RCharmLevel may have installed a layout in its constructor, and Qt refuses a second one on
    // the same widget. horizontalLayout_10 is assigned only when this branch runs, so other code
    // must not count on it.
    if (!widget_level->layout()) {
        horizontalLayout_10 = new QHBoxLayout(widget_level);
        horizontalLayout_10->setObjectName(QStringLiteral("horizontalLayout_10"));
        horizontalLayout_10->setSpacing(0);
        horizontalLayout_10->setContentsMargins(0, 0, 0, 0);
    }
    horizontalLayout_7->addWidget(widget_level);
    horizontalLayout_7->addItem(fixedGap(8));
    widget_pkLevel = new RPkLevel(widget_liveMasterInfo);
    widget_pkLevel->setObjectName(QStringLiteral("widget_pkLevel"));
    widget_pkLevel->setFixedSize(64, 22);
    widget_pkLevel->setCursor(Qt::PointingHandCursor);
    horizontalLayout_7->addWidget(widget_pkLevel);
    // Kept in a member, unlike the other gaps in this method, so the space beside the PK badge can
    // still be reached after setup. horizontalLayout_7 owns it once it is added.
    horizontalSpacer_pkLevel = fixedGap(8);
    horizontalLayout_7->addItem(horizontalSpacer_pkLevel);
    widget_liveGrade = new QWidget(widget_liveMasterInfo);
    widget_liveGrade->setObjectName(QStringLiteral("widget_liveGrade"));
    widget_liveGrade->setFixedSize(23, 22);
    horizontalLayout_7->addWidget(widget_liveGrade);
    horizontalLayout_7->addItem(fixedGap(8));
    pushButton_potentialUser = new QPushButton(widget_liveMasterInfo);
    pushButton_potentialUser->setObjectName(QStringLiteral("pushButton_potentialUser"));
    pushButton_potentialUser->setFixedSize(80, 24);
    pushButton_potentialUser->setCursor(Qt::PointingHandCursor);
    // The reversed direction moves the icon to the right of the caption; it has nothing to do with
    // the language of the text.
    pushButton_potentialUser->setLayoutDirection(Qt::RightToLeft);
    pushButton_potentialUser->setFlat(true);
    // The icon is set through qproperty-icon instead of setIcon. Qt applies such a property once,
    // when the style is first applied to the widget, so changing the style's state later does not
    // set it again.
    pushButton_potentialUser->setStyleSheet(QStringLiteral("QPushButton{color: white; font: 12px; border-radius: 11px; "
                                                           "background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 "
                                                           "rgba(222, 10, 255, 1), stop:1 rgba(255, 21, 245, 1)); "
                                                           "qproperty-icon: url(:/ic_qlyh_icon.png);}"));
    horizontalLayout_7->addWidget(pushButton_potentialUser);
    horizontalLayout_7->addItem(spacer(8, 20, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum));
    verticalLayout_3->addLayout(horizontalLayout_7);
    verticalLayout_3->addItem(spacer(12, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));

    // widget3 and widget_3 are different widgets: this one is the row of fan, noble, guard and
    // daily ranking labels, the other holds the host's head image.
    widget3 = new QWidget(widget_liveMasterInfo);
    widget3->setObjectName(QStringLiteral("widget3"));
    horizontalLayout_12 = new QHBoxLayout(widget3);
    horizontalLayout_12->setObjectName(QStringLiteral("horizontalLayout_12"));
    horizontalLayout_12->setSpacing(0);
    horizontalLayout_12->setContentsMargins(0, 0, 0, 0);
    // As in the badge row above, expanding gaps at both ends keep the labels near the middle.
    horizontalLayout_12->addItem(spacer(16, 20, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum));
    label_fans = new QLabel(widget3);
    label_fans->setObjectName(QStringLiteral("label_fans"));
    label_fans->setFixedSize(28, 22);
    label_fans->setStyleSheet(QStringLiteral("background-image: url(:/newPanle/icon_fs.png);"));
    horizontalLayout_12->addWidget(label_fans);
    horizontalLayout_12->addItem(spacer(10, 20, QSizePolicy::Minimum, QSizePolicy::Minimum));
    label_nobility = new QLabel(widget3);
    label_nobility->setObjectName(QStringLiteral("label_nobility"));
    label_nobility->setFixedSize(22, 22);
    label_nobility->setCursor(Qt::PointingHandCursor);
    label_nobility->setStyleSheet(QStringLiteral("background-image: url(:/gz.png);"));
    horizontalLayout_12->addWidget(label_nobility);
    horizontalLayout_12->addItem(fixedGap(16));
    horizontalLayout_8 = new QHBoxLayout();
    horizontalLayout_8->setObjectName(QStringLiteral("horizontalLayout_8"));
    horizontalLayout_8->setSpacing(0);
    label_guard = new QLabel(widget3);
    label_guard->setObjectName(QStringLiteral("label_guard"));
    label_guard->setFixedSize(24, 24);
    label_guard->setCursor(Qt::PointingHandCursor);
    label_guard->setStyleSheet(QStringLiteral("background-image: url(:/live_ic_love1.png);"));
    horizontalLayout_8->addWidget(label_guard);
    horizontalLayout_12->addLayout(horizontalLayout_8);
    horizontalLayout_12->addItem(fixedGap(16));
    // A spacing of 1 keeps the flame picture close to the ranking label, so the two read as one
    // item.
    horizontalLayout_9 = new QHBoxLayout();
    horizontalLayout_9->setObjectName(QStringLiteral("horizontalLayout_9"));
    horizontalLayout_9->setSpacing(1);
    label_fire = new QLabel(widget3);
    label_fire->setObjectName(QStringLiteral("label_fire"));
    label_fire->setFixedSize(24, 24);
    label_fire->setCursor(Qt::PointingHandCursor);
    label_fire->setPixmap(QPixmap(QStringLiteral(":/fire.png")));
    horizontalLayout_9->addWidget(label_fire);
    label_todayPop = new QLabel(widget3);
    label_todayPop->setObjectName(QStringLiteral("label_todayPop"));
    // Only the height is fixed. The width follows the text, so the label grows with the amount and
    // the background picture stretches along with it.
    label_todayPop->setMinimumSize(0, 20);
    label_todayPop->setMaximumSize(kMax, 20);
    label_todayPop->setCursor(Qt::PointingHandCursor);
    label_todayPop->setIndent(5);
    // The pill ends in a rounded cap: the amount ends before it as it starts
    // after the indent.
    label_todayPop->setStyleSheet(
        QStringLiteral("color: white; font: bold 12px \"Microsoft YaHei\"; border-image: url(:/live_haoke_bg.png); "
                       "padding-right: 10px;"));
    horizontalLayout_9->addWidget(label_todayPop);
    horizontalLayout_12->addLayout(horizontalLayout_9);
    horizontalLayout_12->addItem(spacer(8, 20, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum));
    verticalLayout_3->addWidget(widget3);
    splitter->addWidget(widget_liveMasterInfo);

    // Holds two pages that take turns in the same place: index 0 is the live order list, index 1 a
    // microphone list. The indexes follow from the order of the addWidget calls, so swapping those
    // calls would change what setCurrentIndex shows.
    stackedWidget_liveList = new QStackedWidget(splitter);
    stackedWidget_liveList->setObjectName(QStringLiteral("stackedWidget_liveList"));
    stackedWidget_liveList->setStyleSheet(
        QStringLiteral("#widget_micList_2nd{background: rgba(60, 66, 77, 60%); border-radius: 4px;}"));
    // Created without a parent; addWidget on the stack below makes the stack its parent and owner.
    // The same holds for the second page.
    widget_liveList = new QWidget();
    widget_liveList->setObjectName(QStringLiteral("widget_liveList"));
    widget_liveList->setMinimumSize(288, 158);
    widget_liveList->setStyleSheet(QStringLiteral(
        "#widget_liveList{background: #1B1A2C; border-bottom-left-radius: 4px; border-bottom-right-radius: 4px;}"));
    verticalLayout_2 = new QVBoxLayout(widget_liveList);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    widget_liveListTitle = new QWidget(widget_liveList);
    widget_liveListTitle->setObjectName(QStringLiteral("widget_liveListTitle"));
    widget_liveListTitle->setMinimumSize(288, 0);
    widget_liveListTitle->setStyleSheet(
        QStringLiteral("#widget_liveListTitle{border-top-left-radius: 4px; border-top-right-radius: 4px;}"));
    horizontalLayout_11 = new QHBoxLayout(widget_liveListTitle);
    horizontalLayout_11->setObjectName(QStringLiteral("horizontalLayout_11"));
    horizontalLayout_11->setSpacing(0);
    // The -1 values leave the left, top and right margins to the widget style's defaults, since
    // this layout sits directly on a widget. Only the bottom margin is set here.
    horizontalLayout_11->setContentsMargins(-1, -1, -1, 9);
    horizontalLayout_6 = new QHBoxLayout();
    horizontalLayout_6->setObjectName(QStringLiteral("horizontalLayout_6"));
    horizontalLayout_6->setSpacing(6);
    label_liveListIcon = new QLabel(widget_liveListTitle);
    label_liveListIcon->setObjectName(QStringLiteral("label_liveListIcon"));
    label_liveListIcon->setFixedSize(14, 14);
    label_liveListIcon->setPixmap(QPixmap(QStringLiteral(":/liveList.png")));
    label_liveListIcon->setScaledContents(true);
    horizontalLayout_6->addWidget(label_liveListIcon);
    label_liveList = new QLabel(widget_liveListTitle);
    label_liveList->setObjectName(QStringLiteral("label_liveList"));
    label_liveList->setStyleSheet(whiteText(14));
    horizontalLayout_6->addWidget(label_liveList);
    label_liveListCount = new QLabel(widget_liveListTitle);
    label_liveListCount->setObjectName(QStringLiteral("label_liveListCount"));
    label_liveListCount->setStyleSheet(whiteText(14));
    horizontalLayout_6->addWidget(label_liveListCount);
    // Separates the icon, title and count on the left from the list buttons on the right.
    horizontalLayout_6->addItem(spacer(13, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // Shared by the two outlined buttons. Their height is 18, so the radius of 9 gives round ends.
    const QString outline = QStringLiteral(
        "QPushButton{border: 1px solid #FFFFFF; border-radius: 9px; color: white; font: 11px \"微软雅黑\"; "
        "text-align: center; line-height: 10px;}"
        "QPushButton:hover{border-color: rgb(14, 242, 209); color: rgb(14, 242, 209);}");
    // Creates a button and adds it to horizontalLayout_6 at once, so the order of the calls is the
    // order on screen. It has to be used after the stretching gap is added, or the buttons would
    // land on the left side of the row.
    auto listButton = [&](const char* name, int w, int h) {
        auto* button = new QPushButton(widget_liveListTitle);
        button->setObjectName(QString::fromLatin1(name));
        button->setFixedSize(w, h);
        QFont buttonFont;
        buttonFont.setFamily(QStringLiteral("微软雅黑"));
        button->setFont(buttonFont);
        button->setCursor(Qt::PointingHandCursor);
        horizontalLayout_6->addWidget(button);
        return button;
    };
    pushButton_setMic = listButton("pushButton_setMic", 40, 18);
    pushButton_setMic->setStyleSheet(outline);
    pushButton_setMic->setFlat(false);
    pushButton_unionLiveButton = listButton("pushButton_unionLiveButton", 56, 20);
    // The general rule paints the button pale, and the :enabled rule adds the solid colour. The
    // look therefore follows setEnabled, with no style change needed elsewhere.
    pushButton_unionLiveButton->setStyleSheet(
        QStringLiteral("QPushButton{border-radius: 10px; background: rgba(255, 255, 255, 0.33); font: 75 12px "
                       "\"微软雅黑\"; color: white;}"
                       "QPushButton:enabled{background: #5D3EFF;}"));
    pushButton_addAnchor = listButton("pushButton_addAnchor", 65, 18);
    pushButton_addAnchor->setStyleSheet(outline);
    horizontalLayout_11->addLayout(horizontalLayout_6);
    verticalLayout_2->addWidget(widget_liveListTitle);
    widget_liveOrderList = new RWidgetListView(widget_liveList);
    widget_liveOrderList->setObjectName(QStringLiteral("widget_liveOrderList"));
    // The expanding height lets the list take what the title row leaves over.
    widget_liveOrderList->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    widget_liveOrderList->setMinimumSize(0, 0);
    verticalLayout_2->addWidget(widget_liveOrderList);
    stackedWidget_liveList->addWidget(widget_liveList);
    // A second RUserMicListWidget beside widget_micList in the right column. They are separate
    // objects, so filling or updating one does nothing by itself to the other.
    widget_micList_2nd = new RUserMicListWidget();
    widget_micList_2nd->setObjectName(QStringLiteral("widget_micList_2nd"));
    widget_micList_2nd->setMinimumSize(288, 158);
    stackedWidget_liveList->addWidget(widget_micList_2nd);
    splitter->addWidget(stackedWidget_liveList);

    widget_onLines = new rNewUserList(splitter);
    widget_onLines->setObjectName(QStringLiteral("widget_onLines"));
    {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        // The stretch of 3 stands against the default 0 of the stacked list above, so extra height
        // in the left column goes to the user list first.
        policy.setVerticalStretch(3);
        widget_onLines->setSizePolicy(policy);
    }
    widget_onLines->setMinimumSize(288, 170);
    widget_onLines->setStyleSheet(QStringLiteral("#widget_onLines{background: #1B1A2C; border-radius: 4px;}"));
    // Same guard as for widget_level: a layout the user list made for itself is kept, and
    // verticalLayout_6 is then not assigned here.
    if (!widget_onLines->layout()) {
        verticalLayout_6 = new QVBoxLayout(widget_onLines);
        verticalLayout_6->setObjectName(QStringLiteral("verticalLayout_6"));
        verticalLayout_6->setSpacing(0);
        verticalLayout_6->setContentsMargins(0, 0, 0, 0);
    }
    splitter->addWidget(widget_onLines);
    // The addWidget calls on a splitter set the order of its parts. A widget already in it because
    // of its parent is moved to the end by the call, so the order of the calls counts, not that of
    // the constructors.
    verticalLayout_5->addWidget(splitter);
    splitter_3->addWidget(widget_left);

    // middle column
    widget_mid = new QWidget(splitter_3);
    widget_mid->setObjectName(QStringLiteral("widget_mid"));
    columnPolicy(widget_mid, 5);
    widget_mid->setMinimumSize(600, 0);
    verticalLayout_7 = new QVBoxLayout(widget_mid);
    verticalLayout_7->setObjectName(QStringLiteral("verticalLayout_7"));
    verticalLayout_7->setSpacing(6);
    verticalLayout_7->setContentsMargins(0, 0, 0, 9);
    widget_cameraContainer = new QWidget(widget_mid);
    widget_cameraContainer->setObjectName(QStringLiteral("widget_cameraContainer"));
    widget_cameraContainer->setMinimumSize(400, 0);
    verticalLayout_4 = new QVBoxLayout(widget_cameraContainer);
    verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
    verticalLayout_4->setSpacing(0);
    verticalLayout_4->setContentsMargins(0, 0, 0, 0);
    // The video has a minimum height of 300 and no maximum. The area below it is fixed at 340, so
    // changes in the window's height go to the video.
    widget_camera = new VideoRender(widget_cameraContainer);
    widget_camera->setObjectName(QStringLiteral("widget_camera"));
    widget_camera->setMinimumSize(0, 300);
    widget_camera->setStyleSheet(QStringLiteral("#widget_camera{border-image: url(\":/bg_end@2x.png\");}"));
    verticalLayout_4->addWidget(widget_camera);
    verticalLayout_7->addWidget(widget_cameraContainer);

    widget_publicShowArea = new QWidget(widget_mid);
    widget_publicShowArea->setObjectName(QStringLiteral("widget_publicShowArea"));
    // Fixed at 340 high for the gift chat, the banners and the gift bar together. Making one of
    // them taller takes room from the others.
    widget_publicShowArea->setMinimumSize(400, 340);
    widget_publicShowArea->setMaximumSize(kMax, 340);
    widget_publicShowArea->setStyleSheet(
        QStringLiteral("#widget_publicShowArea{border-radius: 4px; background: #1B1A2C;}"));
    verticalLayout_9 = new QVBoxLayout(widget_publicShowArea);
    verticalLayout_9->setObjectName(QStringLiteral("verticalLayout_9"));
    verticalLayout_9->setSpacing(0);
    verticalLayout_9->setContentsMargins(0, 0, 0, 0);
    frame_public = new QFrame(widget_publicShowArea);
    frame_public->setObjectName(QStringLiteral("frame_public"));
    frame_public->setMinimumSize(0, 50);
    frame_public->setLineWidth(0);
    horizontalLayout_5 = new QHBoxLayout(frame_public);
    horizontalLayout_5->setObjectName(QStringLiteral("horizontalLayout_5"));
    horizontalLayout_5->setSpacing(0);
    horizontalLayout_5->setContentsMargins(0, 0, 0, 0);
    web_public = new rWebLobby(frame_public);
    web_public->setObjectName(QStringLiteral("web_public"));
    {
        // The entry bars slide along the top of the area, above the gift
        // chat's lines and its scroll bar rather than over them; the chat
        // gives that lane up out of its height, so the area keeps its own.
        auto* giftChat = new QVBoxLayout();
        giftChat->setObjectName(QStringLiteral("verticalLayout_giftChat"));
        giftChat->setSpacing(0);
        giftChat->setContentsMargins(0, RDynamicEnterWidget::kPlainBarHeight, 0, 0);
        // The lane above the chat and the chat's minimum height always add up to 280, whatever
        // kPlainBarHeight is. Of the area's 340 pixels, that leaves up to 60 for the gift bar.
        web_public->setMinimumSize(0, 280 - RDynamicEnterWidget::kPlainBarHeight);
        giftChat->addWidget(web_public);
        horizontalLayout_5->addLayout(giftChat);
    }
    widget_banner = new QWidget(frame_public);
    widget_banner->setObjectName(QStringLiteral("widget_banner"));
    // The two banners take 60 + 168 = 228 of the 270 pixels in height, and the wider one takes 120
    // of the 130 in width.
    widget_banner->setFixedSize(130, 270);
    verticalLayout_banner = new QVBoxLayout(widget_banner);
    verticalLayout_banner->setObjectName(QStringLiteral("verticalLayout_banner"));
    verticalLayout_banner->setSpacing(0);
    verticalLayout_banner->setContentsMargins(0, 0, 0, 0);
    widgetSmallBanner = new BannerWindow(widget_banner);
    widgetSmallBanner->setObjectName(QStringLiteral("widgetSmallBanner"));
    widgetSmallBanner->setFixedSize(87, 60);
    verticalLayout_banner->addWidget(widgetSmallBanner, 0, Qt::AlignHCenter);
    webLargeBanner = new rWebLobby(widget_banner);
    webLargeBanner->setObjectName(QStringLiteral("webLargeBanner"));
    webLargeBanner->setFixedSize(120, 168);
    verticalLayout_banner->addWidget(webLargeBanner, 0, Qt::AlignHCenter);
    // The alignment puts the banner column at the bottom of the row, so extra height appears above
    // it.
    horizontalLayout_5->addWidget(widget_banner, 0, Qt::AlignBottom);
    verticalLayout_9->addWidget(frame_public);
    widget_bar = new rGiftBar(widget_publicShowArea);
    widget_bar->setObjectName(QStringLiteral("widget_bar"));
    verticalLayout_9->addWidget(widget_bar);
    verticalLayout_7->addWidget(widget_publicShowArea);
    // Second of the three addWidget calls on splitter_3, which places this column between the left
    // and the right one.
    splitter_3->addWidget(widget_mid);

    // right column
    widget_rightArea = new QWidget(splitter_3);
    widget_rightArea->setObjectName(QStringLiteral("widget_rightArea"));
    columnPolicy(widget_rightArea, 1);
    // After the margins of 2 and 9, the minimum width of 282 leaves 271 pixels, enough for the
    // minimum of 260 that both parts of this column ask for.
    widget_rightArea->setMinimumSize(282, 0);
    widget_rightArea->setMaximumSize(430, kMax);
    verticalLayout_8 = new QVBoxLayout(widget_rightArea);
    verticalLayout_8->setObjectName(QStringLiteral("verticalLayout_8"));
    verticalLayout_8->setSpacing(0);
    verticalLayout_8->setContentsMargins(2, 0, 9, 9);
    splitter_2 = new QSplitter(widget_rightArea);
    splitter_2->setObjectName(QStringLiteral("splitter_2"));
    splitter_2->setOrientation(Qt::Vertical);
    splitter_2->setHandleWidth(5);
    splitter_2->setChildrenCollapsible(false);
    splitter_2->setStyleSheet(QStringLiteral("QSplitter::handle { background-color: #0D0C1A }"));
    widget_micList = new RUserMicListWidget(splitter_2);
    widget_micList->setObjectName(QStringLiteral("widget_micList"));
    {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        // With the chat's stretch of 3, the microphone list gets a quarter of the height, within
        // its limits of 164 and 474. Of 600 pixels the ratio alone would give it 150, so the
        // minimum raises it to 164.
        policy.setVerticalStretch(1);
        widget_micList->setSizePolicy(policy);
    }
    widget_micList->setMinimumSize(260, 164);
    widget_micList->setMaximumSize(kMax, 474);
    splitter_2->addWidget(widget_micList);
    widget_liveRoomChat = new RChatList(splitter_2);
    widget_liveRoomChat->setObjectName(QStringLiteral("widget_liveRoomChat"));
    {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        policy.setVerticalStretch(3);
        widget_liveRoomChat->setSizePolicy(policy);
    }
    // Both minimum heights and the handle add up to 164 + 320 + 5 = 489 pixels, which this column
    // needs at least.
    widget_liveRoomChat->setMinimumSize(260, 320);
    widget_liveRoomChat->setStyleSheet(
        QStringLiteral("#widget_liveRoomChat{background: rgba(60, 66, 77, 60%); border-radius: 4px;}"));
    splitter_2->addWidget(widget_liveRoomChat);
    verticalLayout_8->addWidget(splitter_2);
    splitter_3->addWidget(widget_rightArea);
    horizontalLayout->addWidget(splitter_3);
    verticalLayout->addWidget(widget_main);

    // ---- bottom bar ----
    widget_bottomBar = new QWidget(RLivePanel);
    widget_bottomBar->setObjectName(QStringLiteral("widget_bottomBar"));
    widget_bottomBar->setMinimumSize(150, 45);
    widget_bottomBar->setMaximumSize(kMax, 45);
    // The QLabel and QCheckBox rules reach such widgets inside the bar, so the captions need no
    // style of their own. A style set directly on a child, as on label_setRedPoint, takes
    // precedence over these.
    widget_bottomBar->setStyleSheet(QStringLiteral(
        "#widget_bottomBar{background: #1B1A2C; border-bottom-left-radius: 4px; border-bottom-right-radius: 4px;}"
        "QCheckBox{font: bold 12px \"Microsoft YaHei\"; color: white;}"
        "QCheckBox::indicator{width: 25px; height: 25px;}"
        "QLabel{color: white; font: bold 12px \"Microsoft YaHei\";}"));
    horizontalLayout_2 = new QHBoxLayout(widget_bottomBar);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(4);
    // The right margin of -1 is left to the widget style, as this layout sits directly on the bar.
    horizontalLayout_2->setContentsMargins(16, 0, -1, 0);
    pushButton_system = barIconButton(widget_bottomBar, "pushButton_system", ":/sound.png");
    horizontalLayout_2->addWidget(pushButton_system);
    label_system = barLabel(widget_bottomBar, "label_system", 30);
    label_system->setCursor(Qt::ArrowCursor);
    horizontalLayout_2->addWidget(label_system);
    horizontalLayout_2->addItem(spacer(5, 5, QSizePolicy::Fixed, QSizePolicy::Minimum));
    // Both device boxes may shrink to 100 pixels, which lets the bar fit a narrow window. This one
    // may grow to 300, the microphone box to 320.
    comboBoxSpeak = barCombo(widget_bottomBar, "comboBoxSpeak", 300);
    horizontalLayout_2->addWidget(comboBoxSpeak);
    pushButton_microPhone = barIconButton(widget_bottomBar, "pushButton_microPhone", ":/microphone_closed.png");
    horizontalLayout_2->addWidget(pushButton_microPhone);
    label_microPhone = barLabel(widget_bottomBar, "label_microPhone", 42);
    horizontalLayout_2->addWidget(label_microPhone);
    horizontalLayout_2->addItem(spacer(5, 5, QSizePolicy::Fixed, QSizePolicy::Minimum));
    comboBoxMic = barCombo(widget_bottomBar, "comboBoxMic", 320);
    horizontalLayout_2->addWidget(comboBoxMic);
    pushButton_soundCatch = barIconButton(widget_bottomBar, "pushButton_soundCatch", ":/soundCatch_Closed.png");
    horizontalLayout_2->addWidget(pushButton_soundCatch);
    label_soundCatch = barLabel(widget_bottomBar, "label_soundCatch", 54);
    horizontalLayout_2->addWidget(label_soundCatch);
    // Keeps the sound controls at the left end of the bar and the info bar and its buttons at the
    // right end.
    horizontalLayout_2->addItem(spacer(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // The member with the plain name widget is the info bar. The object name matches it, so
    // renaming one means renaming the other as well.
    widget = new rInfoBar(widget_bottomBar);
    widget->setObjectName(QStringLiteral("widget"));
    horizontalLayout_2->addWidget(widget);
    pushButton_speed = barTextButton(widget_bottomBar, "pushButton_speed", 60, ":/ic_cs.png");
    horizontalLayout_2->addWidget(pushButton_speed);
    pushButton_report = barTextButton(widget_bottomBar, "pushButton_report", 80, ":/zbd_ic_wtfk.png");
    horizontalLayout_2->addWidget(pushButton_report);
    pushButton_roomOptions = new QPushButton(widget_bottomBar);
    pushButton_roomOptions->setObjectName(QStringLiteral("pushButton_roomOptions"));
    // Limits the width to 60 and leaves the height free. The red dot below relies on this width.
    pushButton_roomOptions->setMaximumSize(60, kMax);
    pushButton_roomOptions->setCursor(Qt::PointingHandCursor);
    pushButton_roomOptions->setFlat(false);
    pushButton_roomOptions->setIcon(QIcon(QStringLiteral(":/live_ic_setting.png")));
    pushButton_roomOptions->setIconSize(QSize(22, 22));
    pushButton_roomOptions->setStyleSheet(
        QStringLiteral("color: white; background: transparent; border: none; font: 75 12px \"微软雅黑\";"));
    // The dot is a child of the button and in no layout, so it moves and hides with the button. At
    // x 54 and 6 pixels wide it ends at 60, the right edge of a button at full width. The radius
    // of 3 is half its size and makes it round.
    label_setRedPoint = new QLabel(pushButton_roomOptions);
    label_setRedPoint->setObjectName(QStringLiteral("label_setRedPoint"));
    label_setRedPoint->setGeometry(54, 0, 6, 6);
    label_setRedPoint->setFixedSize(6, 6);
    label_setRedPoint->setStyleSheet(QStringLiteral("background: rgba(255,52,52,100%); border-radius: 3px;"));
    horizontalLayout_2->addWidget(pushButton_roomOptions);
    verticalLayout->addWidget(widget_bottomBar);

    // Has to come after the last widget is created, because retranslateUi uses the member pointers
    // without checking them.
    retranslateUi(RLivePanel);
    // Starts on the live order list, the page that was added to the stack first.
    stackedWidget_liveList->setCurrentIndex(0);
    // Connects slots of the panel named on_<object name>_<signal> to the children that carry those
    // names. It must run last: a child that is created or named later is not connected. Renaming
    // an object above breaks such a connection without a compile error.
    QMetaObject::connectSlotsByName(RLivePanel);
}

// Sets the fixed captions and tooltips. A second call, for instance after a change of language,
// also puts the live values back to their start: the ranking label to 0, the list count to (0),
// and the room name, room id and location to empty. The caller then has to fill those in again.
void Ui_RLivePanel::retranslateUi(QWidget* RLivePanel)
{
    // Looks up the text in the context "RLivePanel" and returns the source text itself when there
    // is no translation. The exact source string is the key, so editing one, even its leading
    // space, loses its translation.
    auto tr = [](const char* text) { return QCoreApplication::translate("RLivePanel", text); };
    RLivePanel->setWindowTitle(tr("直播"));
    pushButton_vip->setToolTip(tr("联系客服"));
    pushButton_service->setToolTip(tr("联系客服"));
    pushButton_min->setToolTip(tr("最小化"));
    pushButton_max->setToolTip(tr("最大化"));
    pushButton_close->setToolTip(tr("关闭"));
    widget_pkLevel->setToolTip(tr("PK大乱斗"));
    pushButton_potentialUser->setText(tr(" 潜力用户"));
    label_todayPop->setText(tr("豪客榜:0"));
    label_liveList->setText(tr("主播麦序"));
    label_liveListCount->setText(tr("(0)"));
    pushButton_setMic->setText(tr("控麦"));
    pushButton_unionLiveButton->setText(tr("排麦"));
    pushButton_addAnchor->setText(tr("添加主播"));
    label_system->setText(tr("音量"));
    label_microPhone->setText(tr("麦克风"));
    label_soundCatch->setText(tr("背景音乐"));
    pushButton_speed->setText(tr("测速"));
    pushButton_report->setText(tr("问题反馈"));
    pushButton_roomOptions->setText(tr("设置"));
    // These buttons show only the pictures from their style sheets, so a caption would be drawn
    // over the picture.
    for (QPushButton* button : { pushButton_vip, pushButton_service, pushButton_min, pushButton_max, pushButton_close })
        button->setText(QString());
    for (QLabel* label : { label_liveRoomName, label_liveRoomId, label_location, label_help, label_fans, label_nobility,
             label_guard, label_liveListIcon, label_setRedPoint })
        label->setText(QString());
}
