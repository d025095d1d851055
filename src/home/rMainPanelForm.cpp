/*
 * Builds the fixed-width home window by hand: setupUi creates the widget tree, its geometry, style
 * sheets and object names, and retranslateUi then fills in the visible texts. The frame stacks a
 * 147-pixel header over a tab area, whose stacked widget holds the contacts, potential-user and
 * messages pages in that index order. The helpers in the unnamed namespace give each widget the
 * object name that the style sheets select it by, so a renamed widget silently loses its look. The
 * pointers kept in the form are not owning: once the pages are added to the stack, the widgets
 * belong to the window through their parents. No signals are connected here; rMainPanel does that
 * after setupUi has returned, so state set during the build does not reach its slots.
 */
#include "home/rMainPanelForm.h"

#include "im/friends/IMFriendListWidget.h"
#include "widgets/QMyButton.h"
#include "widgets/QMyLabel.h"
#include "widgets/RImageLabelGif.h"
#include "widgets/rComboBox.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Non-ASCII bytes, so the name has to be read back with fromUtf8; fromLatin1, which is enough for
// object names, would turn it into another font name.
const char* const kFamily = "微软雅黑";

// Works for widget classes that can be constructed from a parent alone. The name must be Latin-1
// and must match its "#name" selectors exactly, including case.
template <typename W> W* named(QWidget* parent, const char* name)
{
    auto* widget = new W(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Makes a square icon button with a transparent background. An empty hover colour leaves out the
// hover rule, as for the slogan pencil. The size becomes a fixed size, so a caller that wants the
// layout to shrink the button has to relax the limits afterwards.
QPushButton* headerButton(QWidget* parent, const char* name, const QString& image, const QString& hover, int size)
{
    auto* button = named<QPushButton>(parent, name);
    button->setFixedSize(size, size);
    button->setCursor(Qt::PointingHandCursor);
    // A click leaves the keyboard focus where it was, so pressing a header button does not take
    // the keys from the window or from a field being edited. The button cannot be reached with Tab
    // either.
    button->setFocusPolicy(Qt::NoFocus);
    QString style
        = QStringLiteral("QPushButton{border:none;border-radius:2px;image:url(%1);background:transparent;}").arg(image);
    // The hover rule is appended after the image has been filled in and gets its own arg call, so
    // a colour such as "rgba(255, 255, 255, 15%)" is never scanned for place markers.
    if (!hover.isEmpty()) {
        style += QStringLiteral("QPushButton:hover{background:%1;}").arg(hover);
    }
    button->setStyleSheet(style);
    return button;
}

// Sets only name and place. The red fill comes from the style sheet of widget_data, which lists
// the dots by object name; its 3-pixel radius is half of the 6-pixel side and makes the square a
// circle. A dot whose name is not in that list stays without a fill.
QLabel* redPoint(QWidget* parent, const char* name, int x, int y)
{
    auto* point = named<QLabel>(parent, name);
    point->setGeometry(x, y, 6, 6);
    return point;
}

// A 325 x 56 row of the messages page; the button lies over the labels.
MessageRowForm messageRow(QWidget* page, const QString& key, int itemWidth)
{
    // A plain set of pointers returned by value: the widgets belong to the page and the row, so
    // copies of the struct refer to the same widgets.
    MessageRowForm row;
    // Builds the object names from the key: "sysMsg" gives widget_sysMsg, label_sysMsgItem,
    // label_sysMsgIcon, label_sysMsgContent and label_sysMsgIconPoint. The hover rules of the
    // messages page and the dot rules of widget_data rely on these spellings.
    const auto name = [&key](const char* prefix, const char* suffix) {
        return QString::fromLatin1(prefix) + key + QString::fromLatin1(suffix);
    };
    row.row = new QWidget(page);
    row.row->setObjectName(name("widget_", ""));
    row.row->setFixedSize(325, 56);
    row.row->setAttribute(Qt::WA_StyledBackground, true);
    // Has Qt repaint the row as the pointer enters or leaves it, so that the ":hover" backgrounds
    // in the sheet of the messages page appear and vanish in time.
    row.row->setAttribute(Qt::WA_Hover, true);
    row.item = new QLabel(row.row);
    row.item->setObjectName(name("label_", "Item"));
    // The width is chosen by the caller to fit the title: at 12 pixels a character, four Chinese
    // characters need about 48 and five about 60, hence 48 and 71. A longer title is cut off,
    // because no layout manages the inside of a row.
    row.item->setGeometry(66, 11, itemWidth, 17);
    row.item->setStyleSheet(
        QStringLiteral("font-family:\"微软雅黑\";font-size:12px;color:#FFFFFF;background:transparent;"));
    row.icon = new QLabel(row.row);
    row.icon->setObjectName(name("label_", "Icon"));
    row.icon->setGeometry(20, 11, 32, 32);
    row.content = new QLabel(row.row);
    row.content->setObjectName(name("label_", "Content"));
    row.content->setGeometry(66, 31, 250, 14);
    row.content->setStyleSheet(
        QStringLiteral("font-family:\"微软雅黑\";font-size:10px;color:rgba(255,255,255,0.6);background:transparent;"));
    row.point = new QLabel(row.row);
    row.point->setObjectName(name("label_", "IconPoint"));
    // Lies inside the upper right corner of the icon: the icon covers x 20 to 52 and y 11 to 43,
    // the dot x 44 to 50 and y 12 to 18. It is created after the icon, and later siblings are
    // painted on top.
    row.point->setGeometry(44, 12, 6, 6);
    // Created last so that it is topmost among the siblings and receives the clicks and double
    // clicks of the entire row. Anything added after it, or raised above it, takes the mouse in
    // its own area. Its object name is left to the caller, since not all of them follow the key.
    row.button = new QMyButton(row.row);
    row.button->setGeometry(0, 0, 325, 56);
    row.button->setCursor(Qt::PointingHandCursor);
    row.button->setFocusPolicy(Qt::NoFocus);
    row.button->setFlat(true);
    return row;
}

void setRowIcon(const MessageRowForm& row, const QString& image)
{
    // A border-image is stretched over the whole 32 x 32 label, whatever size the picture has. The
    // call replaces the entire style sheet of the icon, so other rules set on it before would be
    // lost.
    row.icon->setStyleSheet(QStringLiteral("border-image:url(%1);").arg(image));
}

} // namespace

// Call it once, before any other member of the form is used, since it is what gives the pointers
// their values. The window must not have a layout yet: Qt refuses to install a second one.
void Ui_rLiveMainPanel::setupUi(QWidget* window)
{
    // A name given earlier is kept: rMainPanel has already named itself, so this is only a
    // fallback. The translation context in retranslateUi is a fixed string and does not depend on
    // it.
    if (window->objectName().isEmpty()) {
        window->setObjectName(QStringLiteral("rLiveMainPanel"));
    }
    window->resize(325, 752);
    // Equal minimum and maximum widths pin the width to 325, which the many fixed widths below
    // count on; only the height can vary, from 450 to 950. rMainPanel reads width() and height()
    // right after setupUi to centre its toast and place the window, so the resize to 325 x 752 has
    // to happen here.
    window->setMinimumSize(325, 450);
    window->setMaximumSize(325, 950);
    QFont windowFont(QString::fromUtf8(kFamily));
    window->setFont(windowFont);

    gridLayout = new QGridLayout(window);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);

    frame = named<QFrame>(window, "frame");
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    // The window itself is translucent, so the round corners seen on the desktop are those of this
    // frame. A child with an opaque background that reaches a corner has to repeat the 8-pixel
    // radius, or it paints the corner square again; the pages and the bottom bar do so.
    frame->setStyleSheet(QStringLiteral("#frame{background-color:#0D0C1A;border-radius:8px;border:none;}"));
    verticalLayout = new QVBoxLayout(frame);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->addWidget(frame, 0, 0);

    // Header: background picture, the button row and the profile.
    widget_bg = named<QWidget>(frame, "widget_bg");
    // The header keeps its height while the tab area takes the rest: at the starting height of 752
    // that is 752 - 147 = 605 pixels.
    widget_bg->setFixedSize(325, 147);
    widget_bg->setAttribute(Qt::WA_StyledBackground, true);
    widget_bg->setStyleSheet(QStringLiteral("#widget_bg{border-image:url(:/mainpanel/mainpanel/bg.png);}"));
    verticalLayout->addWidget(widget_bg);

    widget_button = named<QWidget>(widget_bg, "widget_button");
    widget_button->setGeometry(0, 10, 325, 24);
    horizontalLayout = new QHBoxLayout(widget_button);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(10);
    horizontalLayout->setContentsMargins(0, 0, 10, 0);
    // The stretch comes first and pushes the buttons to the right. With the right margin of 10,
    // the close button covers x 297 to 315 of the 325-pixel row.
    horizontalLayout->addStretch();
    pushButton_createFans = headerButton(widget_button, "pushButton_createFans",
        QStringLiteral(":/newMainPanel/mainpanel/ic_bj.png"), QStringLiteral("rgba(255, 255, 255, 15%)"), 24);
    // Undoes the lower bound of the fixed size from headerButton, leaving 24 as the upper bound
    // only, so the layout may make this button smaller than 24 x 24.
    pushButton_createFans->setMinimumSize(0, 0);
    pushButton_createFans->setMaximumSize(24, 24);
    pushButton_changePwd = headerButton(widget_button, "pushButton_changePwd",
        QStringLiteral(":/mainpanel/mainpanel/ico_zkt_24_sz.png"), QStringLiteral("rgba(255, 255, 255, 15%)"), 18);
    pushButton_min = headerButton(widget_button, "pushButton_min",
        QStringLiteral(":/mainpanel/mainpanel/zuixiaohua.png"), QStringLiteral("rgb(85, 162, 228)"), 18);
    pushButton_close = headerButton(widget_button, "pushButton_close",
        QStringLiteral(":/mainpanel/mainpanel/close.png"), QStringLiteral("rgb(255, 84, 57)"), 18);
    horizontalLayout->addWidget(pushButton_createFans);
    horizontalLayout->addWidget(pushButton_changePwd);
    horizontalLayout->addWidget(pushButton_min);
    horizontalLayout->addWidget(pushButton_close);

    widget_userInfo = named<QWidget>(widget_bg, "widget_userInfo");
    // Placed by hand directly under the button row, which covers y 10 to 34. It ends at 34 + 108 =
    // 142, 5 pixels above the bottom of the header, so the three heights have to be changed
    // together.
    widget_userInfo->setGeometry(0, 34, 325, 108);
    widget_userInfo->setStyleSheet(QStringLiteral(
        "#label_nickName{font-size:14px;color:#FFFFFF;}"
        "#label_slogan{font-size:12px;color:rgba(255, 255, 255, 60%);border:1px solid rgba(255,255,255,0);}"
        "QLineEdit{font-family:\"微软雅黑\";}"));
    label_logo = named<RImageLabelGif>(widget_userInfo, "label_logo");
    label_logo->setGeometry(20, 10, 64, 64);
    label_nickName = named<QLabel>(widget_userInfo, "label_nickName");
    label_nickName->setGeometry(98, 7, 170, 18);
    // A nickname is text entered by a user; without this, QLabel would guess the format and could
    // show a name containing tags as markup.
    label_nickName->setTextFormat(Qt::PlainText);
    pushButton_fans = named<QPushButton>(widget_userInfo, "pushButton_fans");
    pushButton_fans->setGeometry(278, 8, 32, 14);
    pushButton_fans->setCursor(Qt::PointingHandCursor);
    pushButton_fans->setFocusPolicy(Qt::NoFocus);
    // The radius of 7 is half of the button's height of 14, which gives it round ends; a change of
    // the height needs a new radius.
    pushButton_fans->setStyleSheet(
        QStringLiteral("QPushButton{background:rgba(255, 56, 199, 20%);border:none;border-radius:7px;font-size:10px;"
                       "color:rgba(255, 255, 255, 40%);}QPushButton:hover{color:rgba(255, 255, 255, 80%);}"
                       "QPushButton:disabled{color:rgba(255, 255, 255, 20%);}"));
    widget_slogan = named<QWidget>(widget_userInfo, "widget_slogan");
    widget_slogan->setGeometry(94, 30, 211, 18);
    // The trailing stretch takes the unused width, so the pencil stays 4 pixels behind the end of
    // the slogan instead of moving to the right edge. With 12 for the pencil and 4 for the gap,
    // 211 - 16 = 195 pixels remain for the text.
    horizontalLayout_4 = new QHBoxLayout(widget_slogan);
    horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
    horizontalLayout_4->setSpacing(0);
    horizontalLayout_4->setContentsMargins(0, 0, 0, 0);
    label_slogan = named<QMyLabel>(widget_slogan, "label_slogan");
    label_slogan->setTextFormat(Qt::PlainText);
    label_slogan->setCursor(Qt::PointingHandCursor);
    pushButton_slogan = headerButton(
        widget_slogan, "pushButton_slogan", QStringLiteral(":/mainpanel/mainpanel/bianjji.png"), QString(), 12);
    horizontalLayout_4->addWidget(label_slogan);
    horizontalLayout_4->addSpacing(4);
    horizontalLayout_4->addWidget(pushButton_slogan);
    horizontalLayout_4->addStretch();
    pushButton_left = named<QPushButton>(widget_userInfo, "pushButton_left");
    pushButton_left->setGeometry(278, 58, 12, 12);
    pushButton_right = named<QPushButton>(widget_userInfo, "pushButton_right");
    pushButton_right->setGeometry(296, 58, 12, 12);
    scrollArea_medal = named<QScrollArea>(widget_userInfo, "scrollArea_medal");
    scrollArea_medal->setGeometry(98, 52, 176, 26);
    scrollArea_medal->setFrameShape(QFrame::NoFrame);
    // With both scroll bars off, there is no bar to reach content wider than 176 pixels. The area
    // ends at x 274, just before the two small buttons at 278 and 296 on the same line.
    scrollArea_medal->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea_medal->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea_medal->setStyleSheet(QStringLiteral("background:transparent;"));

    // Tab bar and pages.
    widget_data = named<QWidget>(frame, "widget_data");
    widget_data->setAttribute(Qt::WA_StyledBackground, true);
    // Style sheets cascade to descendants, so the rules for the pages and dots take effect once
    // the pages are put into the stack below. A new unread dot needs its object name added to this
    // list to be visible.
    widget_data->setStyleSheet(QStringLiteral(
        "#widget_data{background:transparent;border-bottom-left-radius:8px;border-bottom-right-radius:8px;}"
        "#page_fri, #page_msg, #page_PotentialUser{background-color:#0D0C1A;border-bottom-left-radius:8px;"
        "border-bottom-right-radius:8px;}"
        "#label_friPoint, #label_msgPoint, #label_friMsgIconPoint, #label_sysMsgIconPoint, #label_nobleMsgIconPoint, "
        "#label_subscribeIconPoint, #label_LiveAssistantIconPoint, #label_potentialIconPoint{"
        "background-color: rgba(255, 52, 52, 100%);border-radius: 3px;}"));
    verticalLayout->addWidget(widget_data);
    verticalLayout_3 = new QVBoxLayout(widget_data);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setSpacing(0);
    verticalLayout_3->setContentsMargins(0, 0, 0, 0);

    widget_listButton = named<QWidget>(widget_data, "widget_listButton");
    widget_listButton->setFixedSize(325, 40);
    widget_listButton->setAttribute(Qt::WA_StyledBackground, true);
    widget_listButton->setStyleSheet(
        QStringLiteral("#widget_listButton{background:qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, "
                       "stop:0 rgba(97, 18, 255, 15%), stop:1 rgba(230, 8, 234, 15%));}"
                       "QRadioButton::indicator{width:0px;height:0px;}"
                       "QRadioButton{color:rgba(255,255,255,70%);font-size:14px;font-family:\"微软雅黑\";}"
                       "QRadioButton:checked, QRadioButton:hover{color:#FFFFFF;}"));
    horizontalLayout_2 = new QHBoxLayout(widget_listButton);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(0);
    horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
    horizontalLayout_2->addStretch();
    widget_center = named<QWidget>(widget_listButton, "widget_center");
    // The tabs are placed by hand in a 270-pixel block between two equal stretches, which keeps
    // the group centred; x positions of tabs, marks and dots are relative to this block, not to
    // the window.
    widget_center->setFixedSize(270, 40);
    horizontalLayout_2->addWidget(widget_center);
    horizontalLayout_2->addStretch();
    // Radio buttons with the same parent exclude each other, so these three form one group just by
    // sitting in widget_center. Choosing a tab emits toggled twice, once for the tab that is left
    // and once for the new one, which is why the slots in rMainPanel return early for false.
    const auto tab = [this](const char* name, int x, int w) {
        auto* button = named<QRadioButton>(widget_center, name);
        button->setGeometry(x, 10, w, 18);
        button->setCursor(Qt::PointingHandCursor);
        button->setFocusPolicy(Qt::NoFocus);
        return button;
    };
    radioButton_fri = tab("radioButton_fri", 0, 50);
    // Checked before rMainPanel connects toggled, so its slot does not run for the initial tab.
    // The highlighted mark and the current page therefore have to be set to match in this
    // function.
    radioButton_fri->setChecked(true);
    radioButton_PotentialUser = tab("radioButton_PotentialUser", 105, 70);
    radioButton_msg = tab("radioButton_msg", 220, 41);
    // A 10 x 2 mark at the very bottom of the 40-pixel bar (38 + 2), centred under its tab: the
    // contacts tab covers x 0 to 50 with its middle at 25, so the mark starts at 20. It is fully
    // transparent until its tab is selected.
    const auto indicator = [this](const char* name, int x) {
        auto* label = named<QLabel>(widget_center, name);
        label->setGeometry(x, 38, 10, 2);
        label->setStyleSheet(QStringLiteral("background:rgba(14,242,209,0);"));
        return label;
    };
    label_fri = indicator("label_fri", 20);
    // The same gradient that selectTab in rMainPanel gives the chosen mark later. If the two
    // differ, the first tab changes its look after the first switch of tabs.
    label_fri->setStyleSheet(QStringLiteral("QLabel { background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, "
                                            "y2:0, stop:0 #6112FF, stop:1 #E608EA); }"));
    label_PotentialUser = indicator("label_PotentialUser", 135);
    label_msg = indicator("label_msg", 235);
    // Created after the tabs and therefore painted above them, within the right end of each: the
    // contacts tab ends at 50 and its dot at 44 + 6 = 50. Both dots are visible until code outside
    // this function hides them.
    label_friPoint = redPoint(widget_center, "label_friPoint", 44, 10);
    label_msgPoint = redPoint(widget_center, "label_msgPoint", 254, 10);
    verticalLayout_3->addWidget(widget_listButton);

    widget_effect = named<QWidget>(widget_data, "widget_effect");
    widget_effect->setFixedSize(325, 10);
    widget_effect->setAttribute(Qt::WA_StyledBackground, true);
    widget_effect->setStyleSheet(QStringLiteral("#widget_effect{border-image:url(:/mainpanel/mainpanel/effect.png);}"));
    verticalLayout_3->addWidget(widget_effect);

    // Begins 50 pixels down the tab area, below the bar of 40 and the strip of 10. At the starting
    // height, each page is 605 - 50 = 555 pixels high.
    stackedWidget = named<QStackedWidget>(widget_data, "stackedWidget");
    verticalLayout_3->addWidget(stackedWidget);

    // Contacts page. The band above the start button leaves room for the
    // official broadcast strip the window lays over it.
    page_fri = named<QWidget>(nullptr, "page_fri");
    page_fri->setAttribute(Qt::WA_StyledBackground, true);
    verticalLayout_2 = new QVBoxLayout(page_fri);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    // rMainPanel places the strip at y 50 of the tab area with a height of 32, so it ends at 82.
    // The stack starts at 50, and the margin of 40 puts the start button at 90, leaving a gap of
    // 8. The button ends at 132, a position the cloak switch in rMainPanel relies on.
    verticalLayout_2->setContentsMargins(0, 40, 0, 0);
    widget_playLiveButton = named<QWidget>(page_fri, "widget_playLiveButton");
    widget_playLiveButton->setFixedSize(325, 42);
    pushButton_playLive = named<QRadioButton>(widget_playLiveButton, "pushButton_playLive");
    pushButton_playLive->setGeometry(20, 0, 285, 42);
    // A radio button is used for its indicator, which the style sheet turns into the icon beside
    // the text. Not being checkable, it acts as a push button: each click emits clicked and no
    // checked state remains.
    pushButton_playLive->setCheckable(false);
    pushButton_playLive->setCursor(Qt::PointingHandCursor);
    pushButton_playLive->setFocusPolicy(Qt::NoFocus);
    pushButton_playLive->setStyleSheet(
        QStringLiteral("QRadioButton{background:qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 #CC38FF, "
                       "stop:1 #1693FF);border-radius:21px;color:#FFFFFF;font-size:16px;padding-left:90px;}"
                       "QRadioButton:hover{background:qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, "
                       "stop:0 #D65CFF, stop:1 #3DA6FF);}"
                       "QRadioButton::indicator{width:24px;height:24px;image:url(:/mainpanel/mainpanel/kaibo.png);}"));
    verticalLayout_2->addWidget(widget_playLiveButton);
    verticalLayout_2->addSpacing(12);
    widget_message = named<IMFriendListWidget>(page_fri, "widget_message");
    widget_message->setStyleSheet(QStringLiteral("#widget_message{background:transparent;border:none;}"));
    // The only item with a stretch factor, so the list gets all height the fixed parts leave: at
    // the starting height 555 - 40 - 42 - 12 - 1 - 47 = 413 pixels, and the whole gain or loss
    // when the window is resized.
    verticalLayout_2->addWidget(widget_message, 1);
    widget_hline = named<QWidget>(page_fri, "widget_hline");
    widget_hline->setFixedHeight(1);
    widget_hline->setAttribute(Qt::WA_StyledBackground, true);
    widget_hline->setStyleSheet(QStringLiteral("#widget_hline{background:rgba(255, 255, 255, 0.06);}"));
    verticalLayout_2->addWidget(widget_hline);
    widget_buttonGroup = named<QWidget>(page_fri, "widget_buttonGroup");
    widget_buttonGroup->setFixedHeight(47);
    horizontalLayout_5 = new QHBoxLayout(widget_buttonGroup);
    horizontalLayout_5->setObjectName(QStringLiteral("horizontalLayout_5"));
    horizontalLayout_5->setSpacing(0);
    horizontalLayout_5->setContentsMargins(0, 0, 0, 0);
    // Shared by both bottom buttons: %1 takes the rule for the outer corner, %2 the icon. They are
    // filled by one arg call with two arguments, which replaces both in a single pass. The percent
    // signs in "80%)" and "15%)" are not markers, since no digit follows them.
    const QString barButton = QStringLiteral(
        "QRadioButton{background:#1B1A2C;color:rgba(255,255,255,80%);font-size:14px;padding-left:42px;%1}"
        "QRadioButton:hover{background:rgba(255, 255, 255, 15%);color:#FFFFFF;}"
        "QRadioButton::indicator{width:20px;height:20px;image:url(%2);}");
    radioButton_addFri = named<QRadioButton>(widget_buttonGroup, "radioButton_addFri");
    radioButton_addFri->setCheckable(false);
    radioButton_addFri->setFixedHeight(47);
    radioButton_addFri->setCursor(Qt::PointingHandCursor);
    radioButton_addFri->setFocusPolicy(Qt::NoFocus);
    radioButton_addFri->setStyleSheet(barButton.arg(
        QStringLiteral("border-bottom-left-radius:8px;"), QStringLiteral(":/mainpanel/mainpanel/ic_add.png")));
    widget_vline = named<QWidget>(widget_buttonGroup, "widget_vline");
    widget_vline->setFixedSize(1, 25);
    widget_vline->setAttribute(Qt::WA_StyledBackground, true);
    widget_vline->setStyleSheet(QStringLiteral("#widget_vline{background:rgba(255, 255, 255, 0.1);}"));
    radioButton_conMic = named<QRadioButton>(widget_buttonGroup, "radioButton_conMic");
    radioButton_conMic->setCheckable(false);
    radioButton_conMic->setFixedHeight(47);
    radioButton_conMic->setCursor(Qt::PointingHandCursor);
    radioButton_conMic->setFocusPolicy(Qt::NoFocus);
    radioButton_conMic->setStyleSheet(barButton.arg(
        QStringLiteral("border-bottom-right-radius:8px;"), QStringLiteral(":/mainpanel/mainpanel/icon_mic.png")));
    // The bar has the same colour as its buttons, so that the 11 pixels above and below the
    // 25-pixel divider do not show as gaps: (47 - 25) / 2 = 11.
    widget_buttonGroup->setAttribute(Qt::WA_StyledBackground, true);
    widget_buttonGroup->setStyleSheet(QStringLiteral("#widget_buttonGroup{background:#1B1A2C;"
                                                     "border-bottom-left-radius:8px;border-bottom-right-radius:8px;}"));
    // Equal stretch factors split what the 1-pixel divider leaves: (325 - 1) / 2 = 162 pixels for
    // each button.
    horizontalLayout_5->addWidget(radioButton_addFri, 1);
    horizontalLayout_5->addWidget(widget_vline, 0, Qt::AlignVCenter);
    horizontalLayout_5->addWidget(radioButton_conMic, 1);
    verticalLayout_2->addWidget(widget_buttonGroup);
    stackedWidget->addWidget(page_fri);

    // Potential-user page.
    page_PotentialUser = named<QWidget>(nullptr, "page_PotentialUser");
    page_PotentialUser->setAttribute(Qt::WA_StyledBackground, true);
    page_PotentialUser->setStyleSheet(QStringLiteral(
        "QComboBox{font-family:\"微软雅黑\";font-size:12px;color:rgba(255,255,255,0.8);background:transparent;"
        "border:none;padding-left:2px;}"
        "QComboBox::drop-down{border:none;width:16px;}"
        "QComboBox::down-arrow{image:url(:/ic_gengduo.png);width:16px;height:16px;}"
        "QComboBox QAbstractItemView{outline:none;background:rgba(255,255,255,0.1);border:none;}"
        "QComboBox QAbstractItemView::item{height:23px;color:rgba(193,195,201,0.8);"
        "background:rgba(255,255,255,0.1);}"
        "QComboBox QAbstractItemView::item:selected{color:rgba(14,242,209,0.8);}"
        "#listView{background:transparent;border:none;border-bottom-left-radius:8px;"
        "border-bottom-right-radius:8px;}"));
    verticalLayout_5 = new QVBoxLayout(page_PotentialUser);
    verticalLayout_5->setObjectName(QStringLiteral("verticalLayout_5"));
    verticalLayout_5->setSpacing(10);
    // Every page starts below the official broadcast strip, which lies over
    // the top of the stack (as the contacts page does).
    verticalLayout_5->setContentsMargins(0, 40, 0, 0);
    widget_pbutton = named<QWidget>(page_PotentialUser, "widget_pbutton");
    widget_pbutton->setFixedSize(325, 24);
    widget_pbutton->setStyleSheet(
        QStringLiteral("QRadioButton::indicator{width:0px;height:0px;}"
                       "QRadioButton{color:#FFFFFF;font-size:12px;font-family:\"微软雅黑\";border-radius:12px;}"
                       "QRadioButton:checked{color:rgba(255, 56, 199, 1);background:rgba(255, 56, 199, 0.2);}"));
    // Made before the day buttons so that it lies behind them, and exactly as wide as the three
    // together: 3 x 70 = 210, from x 20 to 230. A change of the button width or count needs this
    // width changed too.
    label_button = named<QLabel>(widget_pbutton, "label_button");
    label_button->setGeometry(20, 0, 210, 24);
    // These buttons share widget_pbutton as parent and so form an exclusive group of their own,
    // independent of the tab bar. None is checked here; sltToggledPotentialUser checks the first
    // one when the page is chosen.
    const auto dayButton = [this](const char* name, int x) {
        auto* button = named<QRadioButton>(widget_pbutton, name);
        button->setGeometry(x, 0, 70, 24);
        button->setCursor(Qt::PointingHandCursor);
        button->setFocusPolicy(Qt::NoFocus);
        return button;
    };
    radioButton_today = dayButton("radioButton_today", 20);
    radioButton_threeDaysAgo = dayButton("radioButton_threeDaysAgo", 90);
    radioButton_sevenDaysAgo = dayButton("radioButton_sevenDaysAgo", 160);
    comboBox = named<rComboBox>(widget_pbutton, "comboBox");
    comboBox->setGeometry(268, 0, 52, 23);
    comboBox->setCursor(Qt::PointingHandCursor);
    comboBox->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    // Two empty entries reserve the indexes 0 and 1, whose texts retranslateUi sets. setItemText
    // does not create entries, so without them the box would stay empty.
    comboBox->addItem(QString());
    comboBox->addItem(QString());
    verticalLayout_5->addWidget(widget_pbutton);

    widget_list = named<QWidget>(page_PotentialUser, "widget_list");
    // The list and the placeholder for an empty list share this layout. When one is hidden, the
    // other gets the full height; when both are visible, they divide it. Neither is hidden here.
    verticalLayout_6 = new QVBoxLayout(widget_list);
    verticalLayout_6->setObjectName(QStringLiteral("verticalLayout_6"));
    verticalLayout_6->setSpacing(0);
    verticalLayout_6->setContentsMargins(0, 0, 0, 0);
    listView = named<QListView>(widget_list, "listView");
    listView->setFixedWidth(325);
    listView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listView->setFrameShape(QFrame::NoFrame);
    listView->viewport()->setAutoFillBackground(false);
    verticalLayout_6->addWidget(listView);
    widget_noStyle = named<QWidget>(widget_list, "widget_noStyle");
    widget_noStyle->setFixedWidth(325);
    gridLayout_3 = new QGridLayout(widget_noStyle);
    gridLayout_3->setObjectName(QStringLiteral("gridLayout_3"));
    gridLayout_3->setSpacing(0);
    gridLayout_3->setContentsMargins(0, 0, 0, 0);
    // A 3 x 3 grid around the placeholder: the expanding spacers left and right centre it
    // horizontally, the fixed spacer keeps it 100 pixels below the top, and the lower one absorbs
    // the remaining height. It thus stays in place when the window grows.
    gridLayout_3->addItem(new QSpacerItem(20, 100, QSizePolicy::Minimum, QSizePolicy::Fixed), 0, 1);
    gridLayout_3->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
    widget_noStyleMain = named<QWidget>(widget_noStyle, "widget_noStyleMain");
    widget_noStyleMain->setFixedSize(200, 153);
    gridLayout_3->addWidget(widget_noStyleMain, 1, 1);
    gridLayout_3->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
    gridLayout_3->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 1);
    label_noStyleImage = named<QLabel>(widget_noStyleMain, "label_noStyleImage");
    label_noStyleImage->setGeometry(20, 0, 160, 117);
    label_noStyleImage->setStyleSheet(QStringLiteral("border-image:url(:/PotentialUser/ic_qst_06.png);"));
    label_noStlyleText = named<QLabel>(widget_noStyleMain, "label_noStlyleText");
    label_noStlyleText->setGeometry(0, 130, 200, 20);
    label_noStlyleText->setAlignment(Qt::AlignCenter);
    label_noStlyleText->setStyleSheet(
        QStringLiteral("font-family:\"微软雅黑\";font-size:14px;font-weight:800;color:rgba(255, 255, 255, 50%);"));
    verticalLayout_6->addWidget(widget_noStyle);
    verticalLayout_5->addWidget(widget_list, 1);
    stackedWidget->addWidget(page_PotentialUser);

    // Messages page.
    page_msg = named<QWidget>(nullptr, "page_msg");
    page_msg->setAttribute(Qt::WA_StyledBackground, true);
    // The hover rules name each row by its object name. For the live assistant and subscription
    // rows, the margin of 4 above and below lies outside the painted background, so their
    // highlight is 56 - 8 = 48 pixels high while the other rows light up over the full 56.
    page_msg->setStyleSheet(QStringLiteral(
        "QWidget#widget_potential:hover, QWidget#widget_healtyScore:hover, QWidget#widget_friMsg:hover, "
        "QWidget#widget_sysMsg:hover, QWidget#widget_nobleMsg:hover{background:#2B364D;border-radius:8px;}"
        "QWidget#widget_LiveAssistant:hover, QWidget#widget_subscribe:hover{background:#2B364D;border-radius:8px;"
        "margin:4px 0px 4px 0px;}"
        "QMyButton{background:transparent;border:none;}"));
    verticalLayout_4 = new QVBoxLayout(page_msg);
    verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
    verticalLayout_4->setSpacing(18);
    verticalLayout_4->setContentsMargins(0, 40, 0, 0);
    potential = messageRow(page_msg, QStringLiteral("potential"), 71);
    potential.button->setObjectName(QStringLiteral("pushButton_potential"));
    setRowIcon(potential, QStringLiteral(":/potentialIcon.png"));
    healtyScore = messageRow(page_msg, QStringLiteral("healtyScore"), 71);
    healtyScore.button->setObjectName(QStringLiteral("pushButton_healtyScore"));
    // The health row shows no unread mark; its dot is also the one row dot that the style sheet of
    // widget_data does not list.
    healtyScore.point->hide();
    setRowIcon(healtyScore, QStringLiteral(":/mainpanel/mainpanel/ic_health.png"));
    friMsg = messageRow(page_msg, QStringLiteral("friMsg"), 48);
    friMsg.button->setObjectName(QStringLiteral("pushButton_friMsg"));
    setRowIcon(friMsg, QStringLiteral(":/mainpanel/mainpanel/friMsg.png"));
    // The key starts with a capital letter, unlike the others, because it becomes part of the
    // object names and the selectors are case-sensitive.
    liveAssistant = messageRow(page_msg, QStringLiteral("LiveAssistant"), 48);
    liveAssistant.button->setObjectName(QStringLiteral("pushButton_LiveAssistant"));
    setRowIcon(liveAssistant, QStringLiteral(":/mainpanel/mainpanel/icon_zbzs.png"));
    sysMsg = messageRow(page_msg, QStringLiteral("sysMsg"), 48);
    sysMsg.button->setObjectName(QStringLiteral("pushButton_sysMsg"));
    setRowIcon(sysMsg, QStringLiteral(":/mainpanel/mainpanel/ic_xtxx.png"));
    nobleMsg = messageRow(page_msg, QStringLiteral("nobleMsg"), 48);
    nobleMsg.button->setObjectName(QStringLiteral("pushButton_nobleMsg"));
    setRowIcon(nobleMsg, QStringLiteral(":/mainpanel/mainpanel/xxts_ic_gztq.png"));
    subscribe = messageRow(page_msg, QStringLiteral("subscribe"), 48);
    // Departs from the pattern of the other buttons, whose names end in the row's key, so a lookup
    // by a name built from the key would not find this one.
    subscribe.button->setObjectName(QStringLiteral("pushButton_subscribeService"));
    setRowIcon(subscribe, QStringLiteral(":/mainpanel/mainpanel/subscribe.png"));
    // The preview of a subscription carries a link: it lies over the button.
    subscribe.content->raise();
    // Text set on this label is interpreted as markup, so plain message text has to be escaped
    // before it is inserted. LinksAccessibleByMouse makes its links clickable, which works only
    // because the label was raised above the row's button.
    subscribe.content->setTextFormat(Qt::RichText);
    subscribe.content->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // Keeps message text that looks like markup literal in these previews. The subscription row is
    // left out on purpose, as this loop would undo its rich text format.
    for (const MessageRowForm* row : { &potential, &healtyScore, &friMsg, &liveAssistant, &sysMsg, &nobleMsg }) {
        row->content->setTextFormat(Qt::PlainText);
    }
    // The order of this list is the order on the page. With all seven rows shown at the starting
    // height, they need 40 + 7 x 56 + 6 x 18 = 540 of the 555 pixels; the stretch below takes the
    // other 15 and keeps the rows at the top.
    for (const MessageRowForm* row :
        { &potential, &healtyScore, &friMsg, &liveAssistant, &sysMsg, &nobleMsg, &subscribe }) {
        verticalLayout_4->addWidget(row->row);
    }
    verticalLayout_4->addStretch();
    stackedWidget->addWidget(page_msg);

    // Has to come after the whole build, because it dereferences widgets of all three pages and
    // both entries of the combo box.
    retranslateUi(window);
    // Index 0 is the contacts page, matching the tab checked and highlighted above. Pages are
    // selected by pointer elsewhere, but this line depends on the order of the addWidget calls.
    stackedWidget->setCurrentIndex(0);
}

// Sets only texts and tooltips, so it may be called again after a change of language without
// rebuilding any widget.
void Ui_rLiveMainPanel::retranslateUi(QWidget* window)
{
    // Looks the text up under a fixed context, so translation files must use "rLiveMainPanel".
    // Without a matching translation the source text is returned and shown as it stands.
    const auto tr = [](const char* text) { return QCoreApplication::translate("rLiveMainPanel", text); };
    window->setWindowTitle(tr("Peltra"));
    pushButton_changePwd->setToolTip(tr("修改密码"));
    pushButton_min->setToolTip(tr("最小化"));
    // rMainPanel replaces this tooltip after setupUi with one about the tray. Another call of
    // retranslateUi would bring this text back, so the replacement would have to be repeated.
    pushButton_close->setToolTip(tr("关闭"));
    pushButton_fans->setText(tr("粉丝"));
    pushButton_slogan->setToolTip(tr("编辑个性签名"));
    radioButton_fri->setText(tr("联系人"));
    radioButton_fri->setToolTip(tr("联系人"));
    radioButton_PotentialUser->setText(tr("潜力用户"));
    radioButton_PotentialUser->setToolTip(tr("潜力用户"));
    radioButton_msg->setText(tr("消息"));
    radioButton_msg->setToolTip(tr("消息"));
    pushButton_playLive->setText(tr("立即开播"));
    pushButton_playLive->setToolTip(tr("立即开播"));
    radioButton_addFri->setText(tr("加好友"));
    radioButton_addFri->setToolTip(tr("加好友"));
    radioButton_conMic->setText(tr("连麦"));
    radioButton_conMic->setToolTip(tr("连麦"));
    // The leading spaces are layout: a radio button aligns its text to the left, and with the
    // indicator at zero width they move the text towards the middle of the 70-pixel button. A
    // translation has to bring its own padding.
    radioButton_today->setText(tr("    今日"));
    radioButton_threeDaysAgo->setText(tr("   前三日"));
    radioButton_sevenDaysAgo->setText(tr("   前七日"));
    // Entry 0 is descending order and entry 1 ascending. The first entry added becomes the current
    // one, so the box starts on descending; swapping the texts would change that default.
    comboBox->setItemText(0, tr("倒序"));
    comboBox->setItemText(1, tr("正序"));
    label_noStlyleText->setText(tr("暂时还没有萌新上榜，请期待~"));
    // These titles sit in labels of fixed width: 71 pixels for the first two, 48 for the other
    // five. A longer translation is clipped unless the width passed to messageRow grows with it.
    potential.item->setText(tr("潜力信息库"));
    healtyScore.item->setText(tr("主播健康分"));
    friMsg.item->setText(tr("好友验证"));
    liveAssistant.item->setText(tr("直播助手"));
    sysMsg.item->setText(tr("系统消息"));
    nobleMsg.item->setText(tr("贵族特权"));
    subscribe.item->setText(tr("订阅消息"));
}
