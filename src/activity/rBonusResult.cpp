/*
 * Shows who grabbed a red packet and what they got, in one of two looks. The look is chosen in the
 * constructor: each builder makes its own form but fills the same members, so the code that fills
 * in a result is shared. setResult turns the message into a plain BonusResultInfo,
 * updateResultView writes the head of the dialog and the rows, and the dialog is shown afterwards.
 * The rows follow the same pattern, with one class for both looks and a thin subclass that picks
 * the second.
 */
#include "activity/rBonusResult.h"

#include "activity/RRedPacketShared.h"
#include "widgets/Arrival.h"
#include "widgets/FramelessShell.h"
#include "widgets/GIFLabel.h"

#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Set on the dialogs and on the rows, so a row has the font whatever it is placed in.
const QString kFamilyStyle = QStringLiteral("QWidget\n{\n\tfont-family:微软雅黑;\n}");

// The second rule finds the list's contents by object name, so it must match the name given in
// userList; otherwise the contents lose their transparent background. The handle's minimum height
// of 40 keeps it easy to grab in a long list.
const QString kScrollStyle = QStringLiteral(
    "QScrollArea { border: none; background: transparent; }"
    "QWidget#scrollAreaWidgetContents { background: transparent; }"
    "QScrollBar:vertical { width: 4px; background: transparent; padding-top: 10px; margin: 0px; }"
    "QScrollBar::handle:vertical { background: rgba(255, 160, 98, 40%); border-radius: 2px; min-height: 40px; }"
    "QScrollBar::handle:vertical:hover { background: rgba(255, 160, 98, 60%); }"
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0px; border: none; }"
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }");

// Names, greetings and times come from users and the server: shown as text.
using redpacket::headLabel;
using redpacket::plainLabel;

// Only builds the button. Each builder returns it, and setupFrame connects it to the dialog's
// close.
QPushButton* closeButton(QWidget* parent, const QRect& geometry, const QString& style)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QStringLiteral("pushButton_close"));
    button->setGeometry(geometry);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(style);
    return button;
}

// The list area with its column of rows.
QVBoxLayout* userList(QWidget* parent, const QRect& geometry, int spacing, int bottomMargin)
{
    auto* area = new QScrollArea(parent);
    area->setObjectName(QStringLiteral("scrollArea"));
    area->setGeometry(geometry);
    area->setStyleSheet(kScrollStyle);
    area->setFrameShape(QFrame::NoFrame);
    area->setLineWidth(0);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The contents take the width of the area and grow in height with their rows, and the area
    // scrolls once they are higher than it.
    area->setWidgetResizable(true);
    // Created without a parent; setWidget below gives it to the scroll area, which then owns it.
    auto* contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    contents->setGeometry(0, 0, geometry.width(), geometry.height());
    auto* column = new QVBoxLayout(contents);
    column->setObjectName(QStringLiteral("verticalLayout_user"));
    column->setSpacing(spacing);
    column->setContentsMargins(0, 0, 0, bottomMargin);
    // A short list stays at the top instead of spreading its rows over the whole area.
    column->setAlignment(Qt::AlignTop);
    // Called after the column is installed: contents whose layout is added only later would not
    // become visible.
    area->setWidget(contents);
    // The column is all the caller needs: rows are added to it, and its parentWidget gives the
    // contents.
    return column;
}

// The diamonds of a row: a stretch, the diamond and the number.
QLabel* diamondRow(
    QWidget* parent, const QRect& geometry, const QSize& iconSize, const QString& icon, const QString& numberColour)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setGeometry(geometry);
    auto* row = new QHBoxLayout(frame);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(4);
    row->setContentsMargins(0, 0, 0, 0);
    // The stretch pushes the diamond and the number to the right edge, so numbers of different
    // lengths line up on the right.
    row->addStretch(1);
    auto* diamond = new QLabel(frame);
    diamond->setObjectName(QStringLiteral("label_2"));
    diamond->setFixedSize(iconSize);
    diamond->setPixmap(QPixmap(icon));
    diamond->setScaledContents(true);
    row->addWidget(diamond, 0, Qt::AlignVCenter);
    // The number starts empty and is returned, so that setUserInfo can fill it. The colour goes
    // into the style's single %1.
    auto* number = plainLabel(frame, "label_diamond", QRect(),
        QStringLiteral("QLabel\n{\n\tfont-family: 微软雅黑;\n\tfont-size:14px;\n\tcolor: %1;\n\tpadding-top:-2px;\n\t"
                       "font-weight: bold;\n}")
            .arg(numberColour));
    row->addWidget(number, 0, Qt::AlignVCenter);
    return number;
}

// The frame both dialogs share: frameless and translucent, dragged from
// anywhere that lets presses through while the left button alone is held,
// closed by its close button. A result comes by itself and waits for that
// button: among the results of the main window the host is in.
void setupFrame(QWidget* dialog, QPushButton* close)
{
    // Takes the dialog's present window flags as the base for its own.
    auto* shell = new FramelessShell(dialog, dialog->windowFlags(), FramelessShell::Translucent);
    shell->setDragLeftButtonOnly(true);
    shell->dragBy(dialog);
    QObject::connect(close, &QPushButton::clicked, dialog, &QWidget::close);
    peltra::arrive(dialog);
}

// The rows of the users who grabbed, in the dialog's look, then the line with
// the number of the others who did.
void addUserRows(
    QWidget* dialog, BonusResultLook look, QVBoxLayout* users, QLabel* others, const BonusResultInfo& result)
{
    // Rows are appended in the order of the message, without sorting.
    for (const BonusResultUserInfo& user : result.userList) {
        // The dialog is only the first parent; adding the row to the column moves it into the
        // scroll area's contents.
        rBonusResultUser* row
            = look == BonusResultLook::First ? new rBonusResultUser(dialog) : new rBonusResultItemTigger(dialog);
        row->setUserInfo(user);
        users->addWidget(row);
    }
    // userNum is its own field of the message and not the length of userList. With 3 the line
    // reads "还有3位小伙伴领取了奖励"; with 0 or less it is hidden.
    if (result.userNum < 1) {
        others->hide();
    } else {
        others->setText(QStringLiteral("还有%1位小伙伴领取了奖励").arg(result.userNum));
        others->show();
    }
    // Adding the label again takes it from where it was and puts it behind the rows. In the first
    // look it already stood in the column, ahead of them; in the second it is moved here from the
    // dialog into the list.
    users->addWidget(others);
}

} // namespace

namespace bonusresult {

// The message must not be null, as it is used unchecked; setResult tests it before calling.
BonusResultInfo read(const RProtoMsgPtr& message)
{
    BonusResultInfo info;
    message->getInt32(QStringLiteral("type"), info.type, 0);
    message->getInt32(QStringLiteral("totalNum"), info.totalNum, 0);
    message->getInt32(QStringLiteral("totalValue"), info.totalValue, 0);
    message->getInt32(QStringLiteral("num"), info.num, 0);
    message->getInt32(QStringLiteral("value"), info.value, 0);
    message->getInt32(QStringLiteral("time"), info.time, 0);
    message->getInt32(QStringLiteral("userNum"), info.userNum, 0);
    message->getString(QStringLiteral("sender"), info.sender, QString());
    message->getString(QStringLiteral("headUrl"), info.headUrl, QString());
    message->getString(QStringLiteral("moral"), info.moral, QString());
    for (const RProtoMsgPtr& entry : message->getMutableRepeatedPtrField(QStringLiteral("userList"))) {
        // Null entries are left out, so userList can be shorter than the field in the message.
        if (!entry) {
            continue;
        }
        BonusResultUserInfo user;
        entry->getString(QStringLiteral("userId"), user.userId, QString());
        entry->getString(QStringLiteral("name"), user.name, QString());
        entry->getString(QStringLiteral("headUrl"), user.headUrl, QString());
        entry->getString(QStringLiteral("createTime"), user.createTime, QString());
        entry->getInt32(QStringLiteral("value"), user.value, 0);
        info.userList.append(user);
    }
    return info;
}

QString summary(const BonusResultInfo& info)
{
    // This part is the same for every type and ends in a comma; a type other than 1 or 2 adds
    // nothing after it.
    QString line = QStringLiteral("%1个红包共价值%2钻石,").arg(info.totalNum).arg(info.totalValue);
    // Type 1 gives the minutes until the packets were gone: 10 packets worth 100 with a time of 3
    // read "10个红包共价值100钻石,3分钟被抢光". Type 2 gives the progress instead: num 4 and value 30 end the
    // line with "已抢4个红包共价值30钻石".
    if (info.type == 1) {
        line += QStringLiteral("%1分钟被抢光").arg(info.time);
    } else if (info.type == 2) {
        line += QStringLiteral("已抢%1个红包共价值%2钻石").arg(info.num).arg(info.value);
    }
    return line;
}

} // namespace bonusresult

// ---- rows ----

rBonusResultUser::rBonusResultUser(QWidget* parent)
    : rBonusResultUser(BonusResultLook::First, parent)
{ }

// Both branches set m_logo, m_name, m_time and m_diamond, which setUserInfo uses without a check;
// a further look would have to set them too.
rBonusResultUser::rBonusResultUser(BonusResultLook look, QWidget* parent)
    : QWidget(parent)
{
    setStyleSheet(kFamilyStyle);
    if (look == BonusResultLook::First) {
        setObjectName(QStringLiteral("rBonusResultUser"));
        // The parts have fixed coordinates, so the row's size is fixed as well and the column
        // cannot squeeze or stretch it.
        setFixedSize(267, 59);
        m_logo = headLabel(this, "label_logo", QRect(9, 13, 33, 33));
        m_name = plainLabel(
            this, "label_name", QRect(52, 14, 150, 20), QStringLiteral("font-size: 12px;\ncolor: #464444;"));
        m_name->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_time
            = plainLabel(this, "label_time", QRect(52, 34, 90, 14), QStringLiteral("font-size: 9px;\ncolor: #A86F3C;"));
        auto* caption
            = plainLabel(this, "label", QRect(211, 14, 50, 14), QStringLiteral("font-size: 11px;\ncolor: #D05151;"));
        caption->setText(QStringLiteral("奖励价值"));
        m_diamond = diamondRow(this, QRect(150, 29, 105, 20), QSize(14, 13), QStringLiteral(":/ic_zuangshi.png"),
            QStringLiteral("#FF0000"));
        // Ends the first look here; what follows builds the second.
        return;
    }
    setObjectName(QStringLiteral("rBonusResultItemTigger"));
    setFixedSize(278, 48);
    // The row's background comes first and lies below the rest.
    plainLabel(
        this, "label", QRect(0, 0, 278, 48), QStringLiteral("image: url(:/Activity/Activity/bonus/itemBg.png);"));
    m_logo = headLabel(this, "label_logo", QRect(22, 8, 33, 33));
    m_name = plainLabel(this, "label_name", QRect(60, 8, 150, 20), QStringLiteral("font-size: 12px;\ncolor: white;"));
    m_name->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_time = plainLabel(this, "label_time", QRect(60, 26, 90, 14), QStringLiteral("font-size: 9px;\ncolor: #ffffff;"));
    m_diamond = diamondRow(this, QRect(157, 8, 91, 32), QSize(13, 12), QStringLiteral(":/gift/gift/ic_diamond.png"),
        QStringLiteral("#FAF696"));
    // The ring round the head, made last so that it lies on top. It is 35 wide at (21, 7) against
    // the head's 33 at (22, 8), which leaves exactly its border of 1 on every side.
    plainLabel(this, "label_3", QRect(21, 7, 35, 35), QStringLiteral("border:1px solid #FFE07B;\nborder-radius:17;"));
}

void rBonusResultUser::setUserInfo(BonusResultUserInfo info)
{
    // Both looks have a head label of 33 by 33, so one number serves them; a look with another
    // size would need its own.
    redpacket::loadHead(m_logo, info.headUrl, 33);
    m_name->setText(info.name);
    m_time->setText(info.createTime);
    m_diamond->setText(QString::number(info.value));
}

rBonusResultItemTigger::rBonusResultItemTigger(QWidget* parent)
    : rBonusResultUser(BonusResultLook::Tigger, parent)
{ }

// ---- the dialog ----

rBonusResult::rBonusResult(QWidget* parent)
    : rBonusResult(BonusResultLook::First, parent)
{ }

rBonusResult::rBonusResult(BonusResultLook look, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
{
    // Set before the form is built, while the builders give the labels styles of their own.
    setStyleSheet(kFamilyStyle);
    // The form is built first because setupFrame needs its close button. Just one of the two
    // builders runs.
    setupFrame(this, look == BonusResultLook::First ? buildFirst() : buildTigger());
}

rBonusResult::~rBonusResult() = default;

QPushButton* rBonusResult::buildFirst()
{
    setObjectName(QStringLiteral("rBonusResult"));
    setWindowTitle(QStringLiteral("红包奖励"));
    resize(314, 491);
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setLineWidth(0);
    // The frame fills the window through the layout, and the parts below are placed within it by
    // fixed coordinates.
    outer->addWidget(frame);

    auto* background = plainLabel(frame, "label", QRect(0, 0, 314, 443), QString());
    background->setPixmap(QPixmap(QStringLiteral(":/Activity/Activity/bonus_result_bg1.png")));
    // The foot covers y 348 to 443 and the list reaches down to 398, so they overlap by 50 pixels.
    // Raised at the end of this method, the foot lets the rows scroll away beneath it.
    auto* foot = plainLabel(frame, "label_2", QRect(0, 348, 314, 95), QString());
    foot->setPixmap(QPixmap(QStringLiteral(":/Activity/Activity/bonus_result_bg2.png")));
    m_logo = headLabel(frame, "label_logo", QRect(23, 12, 56, 56));
    m_name
        = plainLabel(frame, "label_name", QRect(87, 11, 200, 20), QStringLiteral("font-size: 14px;\ncolor: #E14F08;"));
    m_name->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_text = plainLabel(frame, "label_text", QRect(87, 38, 200, 22),
        QStringLiteral("font-size: 16px;\ncolor: #FF0026;\nfont-weight: 600;"));
    auto* close = closeButton(frame, QRect(145, 465, 24, 24),
        QStringLiteral("border-image: url(:/Activity/Activity/pk_box_close.png);\nbackground:rgba(0, 0, 0, 2%);"));
    auto* rule
        = plainLabel(frame, "label_3", QRect(87, 55, 200, 14), QStringLiteral("font-size: 14px;\ncolor: #FF8400;"));
    rule->setText(QStringLiteral("---------------------------------------"));
    rule->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_tips
        = plainLabel(frame, "label_tips", QRect(23, 71, 270, 30), QStringLiteral("font-size: 11px;\ncolor: #E84F04;"));
    m_tips->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_tips->setWordWrap(true);
    m_users = userList(frame, QRect(24, 108, 265, 290), 0, 0);
    // The number line and the spacer belong inside the scrolled contents, so that they move along
    // with the rows.
    QWidget* contents = m_users->parentWidget();
    m_num = plainLabel(
        contents, "label_num", QRect(), QStringLiteral("background:white;\ncolor: #AA5328;\nfont-size: 12px;"));
    m_num->setFixedHeight(20);
    m_num->setAlignment(Qt::AlignCenter);
    // An empty strip of 30 pixels that ends the list, so its last line can be scrolled further up
    // from the foot.
    m_space = plainLabel(contents, "label_space", QRect(), QString());
    m_space->setFixedHeight(30);
    // Only a first place: once a result arrives, both are added again behind its rows.
    m_users->addWidget(m_num);
    m_users->addWidget(m_space);
    // The list was created after the foot and would otherwise lie over it. The close button is
    // raised next and ends up topmost.
    foot->raise();
    close->raise();
    return close;
}

QPushButton* rBonusResult::buildTigger()
{
    setObjectName(QStringLiteral("rBonusResultTigger"));
    setWindowTitle(QStringLiteral("红包结果"));
    resize(324, 520);
    // This look has no inner frame: its parts are children of the dialog itself, with the
    // background created first.
    plainLabel(this, "label", QRect(0, 0, 324, 489), QStringLiteral("image: url(:/Activity/Activity/bonus/bg3.png);"));
    // The rows stand 4 pixels apart with 8 below the last one. This form makes no m_space, which
    // is why updateResultView tests for it.
    m_users = userList(this, QRect(22, 226, 281, 203), 4, 8);
    // The ring round the sender's head: 52 less a border of 2 on each side leaves 48, the size of
    // m_logo, which is created later at (47, 77) and so lies inside and on top.
    headLabel(
        this, "label_logo_1", QRect(45, 75, 52, 52), QStringLiteral("border-radius:26px;\nborder: 2px solid #FC5B40;"));
    // High enough for two lines, because updateResultView breaks the text after the name in this
    // look.
    m_name = plainLabel(this, "label_name", QRect(118, 81, 145, 36),
        QStringLiteral("font-size: 12px;\ncolor: #ED4015;\nfont-family:Microsoft YaHei;"));
    m_name->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_text = plainLabel(this, "label_text", QRect(37, 125, 251, 22),
        QStringLiteral("font-size: 16px;\n\ncolor: #FF0B0B;\nfont-weight: bold;"));
    m_text->setAlignment(Qt::AlignCenter);
    m_tips = plainLabel(this, "label_tips", QRect(66, 153, 202, 33),
        QStringLiteral("font-size: 11px;\ncolor: #FE491D;\nfont-family:Microsoft YaHei;"));
    m_tips->setAlignment(Qt::AlignCenter);
    m_tips->setWordWrap(true);
    auto* close = closeButton(
        this, QRect(150, 487, 24, 24), QStringLiteral("image: url(:/Activity/Activity/bonus/close.png);\nborder:0;"));
    m_logo = headLabel(this, "label_logo", QRect(47, 77, 48, 48), QStringLiteral("border-radius:24px;"));
    const QString countStyle = QStringLiteral("color: #ffffff;\nfont-size: 12px;\nfont-family:Microsoft YaHei; ");
    // These coordinates hold until a result comes; addUserRows then moves the label into the
    // list's column.
    m_num = plainLabel(this, "label_num", QRect(22, 432, 281, 20), countStyle);
    m_num->setFixedHeight(20);
    m_num->setAlignment(Qt::AlignCenter);
    // The heading over the diamond numbers. The first look has the same words in each row instead.
    auto* column = plainLabel(this, "label_num_2", QRect(229, 202, 46, 20), countStyle);
    column->setFixedHeight(20);
    column->setText(QStringLiteral("奖励价值"));
    return close;
}

void rBonusResult::setResult(RProtoMsgPtr message)
{
    // Without a message the dialog stays as it is and is not shown.
    if (!message) {
        return;
    }
    m_result = bonusresult::read(message);
    // Filled in before show, so the window does not appear empty.
    updateResultView();
    show();
}

void rBonusResult::updateResultView()
{
    const bool first = m_look == BonusResultLook::First;
    // The number belongs to the head label of each look: 56 for the label of 56 in the first, 24
    // for the label of 48 in the second. Change it together with the label.
    redpacket::loadHead(m_logo, m_result.headUrl, first ? 56 : 24);
    // Only the name is cut, to 130 pixels; the suffix is added afterwards and so stays whole.
    const QString sender = QFontMetrics(m_name->font()).elidedText(m_result.sender, Qt::ElideRight, 130);
    m_name->setText((first ? QStringLiteral("%1发出的红包") : QStringLiteral("%1\n发出的红包")).arg(sender));
    m_text->setText(m_result.moral);
    m_tips->setText(bonusresult::summary(m_result));
    // The rows and the number line go in first, because the spacer below has to follow them.
    addUserItems();
    if (m_space) {
        // Adding it again moves it from its first place to the end of the column, behind the
        // number line.
        m_users->addWidget(m_space);
    }
    m_users->addStretch(0);
}

void rBonusResult::addUserItems()
{
    addUserRows(this, m_look, m_users, m_num, m_result);
}

rBonusResultTigger::rBonusResultTigger(QWidget* parent)
    : rBonusResult(BonusResultLook::Tigger, parent)
{ }
