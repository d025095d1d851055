/*
 * Shows queued room entries one at a time as a plain bar, a noble entry or a stream show, either
 * sliding in from the right or standing in place. toSetValue takes the queue's head, showCarType
 * turns it into four flags, and one of three methods fills the matching panel; the tick then moves
 * the widget. A show ends through sltStopMove, or through sltStopCar when the car banner has
 * finished the same user's car. endCurrentShow drops the head and calls toSetValue again. The
 * widget registers with entrybanners, as the car banner does, so that the two can take their
 * turns.
 */
#include "room/effects/RDynamicEnterWidget.h"

#include "room/effects/RDynamicCarWidget.h"
#include "room/effects/REffectStyle.h"
#include "rutility/rrUtility.h"
#include "widgets/OutsideText.h"
#include "widgets/RFunLevelIcon.h"
#include "widgets/RImageLabel.h"
#include "widgets/WidgetFlash.h"
#include "widgets/rSignalsMgr.h"

#include <QDebug>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMutexLocker>
#include <QPropertyAnimation>
#include <QRegularExpression>

namespace {

using entrybanners::kMaxLevel;
using entrybanners::kMoveMs;
using entrybanners::kRetryMs;
using entrybanners::kShowMs;
constexpr int kNobleNameWidth = 85;
// An upper limit; showPlainEntry gives less when the badges leave less room.
constexpr int kPlainNameWidth = 40;
// Between the wealth-level badge and the nickname on the plain bar.
constexpr int kBadgeGap = 5;

// The plain entry bar's look by wealth level.
const entrybanners::LevelSkin kBarSkins[] = {
    { 10, "image: url(:/zuojia_no_bg_11_10.png);", "" },
    { 20, "image: url(:/zuojia_no_bg_11_20.png);", "" },
    { 30, "image: url(:/zuojia_no_bg_21_30.png);", "" },
    { 40, "image: url(:/zuojia_no_bg_31_40.png);", "" },
    { 55, "", "cfrcgg01" },
    { 70, "", "cfrcjw01" },
    { 110, "", "cfhfgw2" },
    { 120, "", "cfhfdw1" },
    { 130, "", "cfdjrcxd01" },
    { 150, "", "cfdjrcxz01" },
    { 160, "", "hf_chdj160_chang_enter01" },
    { 170, "", "hf_chdj170_chang_enter01" },
};

// Ties a noble id to the title shown and the animation played. An empty flash means that the title
// appears without an animation.
struct NobleLook
{
    int id;
    const char* title;
    const char* flash;
};

// Searched from the top and the first match wins, so ids must be unique but need no order. An id
// not listed gives an empty title and no animation.
const NobleLook kNobleLooks[] = {
    { 1, "青铜贵族", "pzqtgzrchf" },
    { 2, "白银贵族", "pzbygzrchf" },
    { 3, "黄金贵族", "pzhjgzrchf" },
    { 4, "铂金贵族", "pzbjgzrchf" },
    { 5, "钻石贵族", "pzzsgzrchf" },
    { 6, "九五至尊", "jwrchf" },
    { 90, "超新星Ⅰ", "app_146xgz_jc01" },
    { 100, "归旅者", "" },
    { 110, "超新星Ⅱ", "app_146xgz_jc02" },
    { 120, "超新星Ⅲ", "app_146xgz_jc03" },
};

// The text cut to the width in the font the label paints with: its style
// sheet's font, which a label not yet shown has only once it is polished.
QString elided(QLabel* label, const QString& text, int width)
{
    label->ensurePolished();
    return QFontMetrics(label->font()).elidedText(text, Qt::ElideRight, width, Qt::TextShowMnemonic);
}

} // namespace

RDynamicEnterWidget::RDynamicEnterWidget(QWidget* parent)
    : QWidget(parent)
    , m_moveTicker(kMoveMs, this, [this] { moveStep(); })
{
    if (objectName().isEmpty()) {
        setObjectName(QStringLiteral("RDynamicEnterWidget"));
    }
    setWindowTitle(QStringLiteral("RDynamicEnterWidget"));
    resize(325, 209);
    setStyleSheet(QStringLiteral("#label_name { font-size: 10px; font-family: 微软雅黑; color: #FFE384; }\n"
                                 "#label_come { font-size: 10px; font-family: 微软雅黑; color: #FFFFFF; }\n"
                                 "#label_logo { border-radius: 20px; }\n"
                                 "#label_nobility, #label_come_2 { font-size: 12px; font-family: 微软雅黑; "
                                 "color: #FFFFFF; }\n"
                                 "#label_name_2 { font-size: 12px; font-family: 微软雅黑; color: #FFFF00; }"));
    setAttribute(Qt::WA_TransparentForMouseEvents);

    // Holds the plain bar. Noble entries and stream shows use m_nobilityBg below instead, and each
    // show method hides the panel it does not use.
    m_widgetBg = new QWidget(this);
    m_widgetBg->setObjectName(QStringLiteral("widget_bg"));
    m_widgetBg->setGeometry(0, 0, 275, 36);
    m_widgetBg->setStyleSheet(QStringLiteral("#widget_bg\n{\n\tbackground-color: transparent;\n}"));
    m_flashInfo = new WidgetFlash(m_widgetBg);
    m_flashInfo->setObjectName(QStringLiteral("webEngineView_flashInfo"));
    m_flashInfo->setGeometry(0, 10, 217, 26);
    m_widgetInfo = new QWidget(m_widgetBg);
    m_widgetInfo->setObjectName(QStringLiteral("widget_info"));
    m_widgetInfo->setGeometry(0, 10, 217, 26);
    m_widgetFans = new QLabel(m_widgetInfo);
    m_widgetFans->setObjectName(QStringLiteral("widget_fans"));
    m_widgetFans->setGeometry(4, 4, 46, 18);
    m_widgetFans->setFixedSize(46, 18);
    m_widgetFans->setAlignment(Qt::AlignCenter);
    m_widgetFans->setStyleSheet(QStringLiteral("background: rgba(93, 62, 255, 0.8); border-radius: 9px; "
                                               "color: white; font-size: 9px;"));
    m_funLevel = new RFunLevelIcon(m_widgetInfo);
    m_funLevel->setObjectName(QStringLiteral("widget_funlevel"));
    m_funLevel->setGeometry(51, 3, 42, 20);
    m_funLevel->setFixedSize(42, 20);
    m_labelName = new QLabel(QStringLiteral("昵称"), m_widgetInfo);
    m_labelName->setObjectName(QStringLiteral("label_name"));
    m_labelName->setGeometry(98, 6, 40, 14);
    m_labelName->setFixedSize(40, 14);
    m_labelCome = new QLabel(QStringLiteral("进入了直播间"), m_widgetInfo);
    m_labelCome->setObjectName(QStringLiteral("label_come"));
    m_labelCome->setGeometry(138, 6, 60, 14);
    m_labelCome->setFixedSize(60, 14);

    m_nobilityBg = new QWidget(this);
    m_nobilityBg->setObjectName(QStringLiteral("widget_nobility_bg"));
    m_nobilityBg->setGeometry(0, 72, 325, 135);
    m_flashNobility = new WidgetFlash(m_nobilityBg);
    m_flashNobility->setObjectName(QStringLiteral("webEngineView_nobility"));
    m_flashNobility->setGeometry(0, 0, 325, 135);
    m_widgetNobility = new QWidget(m_nobilityBg);
    m_widgetNobility->setObjectName(QStringLiteral("widget_nobility"));
    m_widgetNobility->setGeometry(0, 26, 325, 135);
    m_labelLogo = new RImageLabel(m_widgetNobility);
    m_labelLogo->setObjectName(QStringLiteral("label_logo"));
    m_labelLogo->setGeometry(29, 44, 36, 36);
    m_frame = new QFrame(m_widgetNobility);
    m_frame->setObjectName(QStringLiteral("frame"));
    m_frame->setGeometry(90, 49, 200, 31);
    auto* row = new QHBoxLayout(m_frame);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    m_labelNobility = new QLabel(QStringLiteral("青铜贵族"), m_frame);
    m_labelNobility->setObjectName(QStringLiteral("label_nobility"));
    m_labelNobility->setAlignment(Qt::AlignCenter);
    m_labelName2 = new QLabel(QStringLiteral("昵称昵称昵称昵"), m_frame);
    m_labelName2->setObjectName(QStringLiteral("label_name_2"));
    m_labelCome2 = new QLabel(QStringLiteral("进来了"), m_frame);
    m_labelCome2->setObjectName(QStringLiteral("label_come_2"));
    row->addWidget(m_labelNobility);
    row->addWidget(m_labelName2);
    row->addWidget(m_labelCome2);
    // Takes up the spare width, so that the title, name and text stand together at the left.
    row->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // A child of the banner itself, not of either panel, so toSetValue sets its visibility
    // separately.
    m_labelCar = new QLabel(this);
    m_labelCar->setObjectName(QStringLiteral("label_car"));
    m_labelCar->setGeometry(185, 0, 90, 36);
    m_labelCar->setScaledContents(true);

    m_leftHead = new RImageLabel(this);
    m_leftHead->setGeometry(16, 137, 32, 32);
    // Both heads lie beneath the noble panel, so the animation's frame is drawn over them.
    m_leftHead->stackUnder(m_nobilityBg);
    m_rightHead = new RImageLabel(this);
    m_rightHead->setGeometry(54, 137, 32, 32);
    m_rightHead->stackUnder(m_nobilityBg);

    entrybanners::prepareShowTimers(this, m_endTimer, m_retryTimer, kShowMs, kRetryMs);
    // One delay belongs to one entry; toSetValue starts it again when a record asks for it.
    m_delayTimer.setSingleShot(true);
    connect(&m_delayTimer, &QTimer::timeout, this, &RDynamicEnterWidget::sltDelayShowTimeout);
    // Sent by the car banner when a car that ends its show has played out.
    connect(rSignalsMgr::getInstance(), &rSignalsMgr::sigStopCar, this, &RDynamicEnterWidget::sltStopCar);
    resetDisplay();
    // Registered last, once the parts exist and have been reset.
    entrybanners::setEnterBanner(this);
}

RDynamicEnterWidget::~RDynamicEnterWidget()
{
    // The tick stops before the widgets that moveStep moves are taken down.
    m_moveTicker.stop();
    entrybanners::forgetEnterBanner(this);
}

entrybanners::QueueView RDynamicEnterWidget::queueView() const
{
    return m_queue.view();
}

void RDynamicEnterWidget::addUserInfo(const stUserEnterInfo& info)
{
    entrybanners::logEntry("RDynamicEnterWidget::addUserInfo", info);
    // The lock covers both the append and the start of the show, so toSetValue is entered with it
    // held.
    QMutexLocker own(&m_queue.ownMutex());
    // When append returns false the record simply waits; endCurrentShow reaches it after the ones
    // before it.
    if (m_queue.append(info)) {
        toSetValue();
    }
}

// Both players are stopped and both panels hidden. The car picture and the two heads lie outside
// the panels, so they have to be emptied one by one.
void RDynamicEnterWidget::resetDisplay()
{
    m_flashInfo->stopFlash();
    m_flashNobility->stopFlash();
    m_labelCar->setPixmap(QPixmap());
    m_labelLogo->setPixmap(QPixmap());
    m_widgetInfo->hide();
    m_widgetBg->hide();
    m_nobilityBg->hide();
    m_leftHead->clear();
    m_rightHead->clear();
}

void RDynamicEnterWidget::toSetValue()
{
    resetDisplay();
    stUserEnterInfo head;
    int count = 0;
    const entrybanners::NextHead next = entrybanners::takeNextHead(m_queue.entries(), false, head, count);
    if (next == entrybanners::NextHead::None) {
        return;
    }
    // The head stays queued and sltStopMoveRetry asks again later, so the order of entries is
    // kept.
    if (next == entrybanners::NextHead::Wait) {
        resetDisplay();
        emit sigEndTimerStartRetry();
        return;
    }
    entrybanners::setPace(count, m_endTimer, m_speed, 10);
    entrybanners::logEntry("RDynamicEnterWidget::toSetValue", head, count);
    // Sets the flags that the picture size, the choice of panel and the start position below
    // depend on.
    showCarType(head);

    if (head.fansClubName.isEmpty()) {
        m_widgetFans->hide();
        // Without a fan badge the rest moves 47 px left: 51 to 4, 98 to 51 and 138 to 91. The
        // level badge must be placed before showPlainEntry, which works out the name's position
        // from it.
        m_funLevel->move(4, m_funLevel->y());
        m_labelName->move(51, m_labelName->y());
        m_labelCome->move(91, m_labelCome->y());
    } else {
        m_widgetFans->setText(head.fansClubName);
        m_widgetFans->setToolTip(QString::number(head.guardType));
        m_widgetFans->show();
        m_funLevel->move(51, m_funLevel->y());
        m_labelName->move(98, m_labelName->y());
        m_labelCome->move(138, m_labelCome->y());
    }

    m_labelCar->setVisible(!head.carResource.isEmpty());
    // Set before the picture is scaled, since the label's size is the box it must fit.
    m_labelCar->resize(m_bShowNoble ? QSize(130, 130) : QSize(90, 36));
    if (!head.carResource.isEmpty()) {
        const QPixmap car(head.carResource);
        // Keeps the proportions: a 200 by 100 picture becomes 72 by 36 on a plain bar and 130 by
        // 65 on a noble entry. A file that can't be read leaves the label empty.
        m_labelCar->setPixmap(
            car.isNull() ? QPixmap() : car.scaled(m_labelCar->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        // Otherwise the label would stretch the fitted picture to its full size and spoil the
        // proportions.
        m_labelCar->setScaledContents(false);
    }

    // Asked first, because showCarType also sets the plain flag for stream shows.
    if (m_bStreamShow) {
        showStreamShow(head);
    } else if (m_bShowNoble) {
        showNobleEntry(head);
    } else {
        showPlainEntry(head);
    }

    if (m_bShowPlain || m_bShowNoble) {
        if (m_bInPlace) {
            move(0, -20);
        } else {
            // The slide begins at the parent's right edge, so the banner is out of sight until the
            // first steps bring it in.
            m_slideX = parentWidget() ? parentWidget()->width() : 0;
            move(m_slideX, m_bShowNoble ? -20 : 0);
        }
        // The start position is set before the tick starts, because moveStep goes on from
        // m_slideX.
        m_pos = pos();
        m_moveTicker.start();
    }
    emit sigEndTimerStart();
    if (head.delayTime > 0) {
        // Hides just the head and text; the animation behind them plays on. The end timer has been
        // signalled already, so the delay counts as part of the show time.
        m_widgetNobility->hide();
        m_delayTimer.start(head.delayTime);
    }
}

// A stream show goes before showType, and streamShowFlash before newStreamShowFlash: the first
// slides in, the second stands in place. Otherwise 0 is a sliding plain bar, 1 a sliding noble
// entry and 2 a noble entry in place. For an unknown type the stream flag is cleared and the other
// three keep their last values.
void RDynamicEnterWidget::showCarType(stUserEnterInfo info)
{
    if (!info.streamShowFlash.isEmpty()) {
        m_bStreamShow = true;
        m_bShowPlain = true;
        m_bShowNoble = false;
        m_bInPlace = false;
    } else if (!info.newStreamShowFlash.isEmpty()) {
        m_bStreamShow = true;
        m_bShowPlain = true;
        m_bShowNoble = false;
        m_bInPlace = true;
    } else {
        m_bStreamShow = false;
        switch (info.showType) {
        case 0:
            m_bShowPlain = true;
            m_bShowNoble = false;
            m_bInPlace = false;
            break;
        case 1:
            m_bShowPlain = false;
            m_bShowNoble = true;
            m_bInPlace = false;
            break;
        case 2:
            m_bShowPlain = false;
            m_bShowNoble = true;
            m_bInPlace = true;
            break;
        default:
            qInfo() << "RDynamicEnterWidget::showCarType error" << info.showType;
            break;
        }
    }
}

void RDynamicEnterWidget::showNobleEntry(const stUserEnterInfo& info)
{
    m_widgetInfo->hide();
    m_widgetBg->hide();
    m_nobilityBg->show();
    // The fixed size is set on each show because the plain bar uses a smaller one, and the same
    // widget serves both.
    setFixedSize(325, 209);
    showHeadImage(info.headPath);
    QString title;
    QString flash;
    for (const NobleLook& look : kNobleLooks) {
        if (look.id == info.nobleId) {
            title = QString::fromUtf8(look.title);
            flash = QString::fromLatin1(look.flash);
            break;
        }
    }
    outsidetext::setPlain(m_labelNobility, title);
    // The text panel moves up to y 18 to fit the animation.
    if (!flash.isEmpty()) {
        m_flashNobility->playFlash(flash, 0.5f, 0);
        m_widgetNobility->move(0, 18);
    }
    // Cut to 85 px so that the title before the name and the text after it keep their room in the
    // row.
    outsidetext::setPlain(m_labelName2, elided(m_labelName2, info.nickName, kNobleNameWidth));
    m_labelCome2->setText(QStringLiteral("驾临"));
}

void RDynamicEnterWidget::showPlainEntry(const stUserEnterInfo& info)
{
    m_widgetInfo->show();
    m_widgetBg->show();
    m_nobilityBg->hide();
    setFixedSize(kPlainBarWidth, kPlainBarHeight);
    const int level = qMin(info.funLevel, kMaxLevel);
    // Comes before the badge's geometry is read below, since the level can change its width.
    m_funLevel->setLevel(level);
    // The badge widens with the name of its level ("富一代10" takes 66 px, not
    // 42): the nickname starts beside it and gets the room left there, with
    // "进入了直播间" still inside the bar.
    const int nameX = m_funLevel->geometry().right() + 1 + kBadgeGap;
    // With a fan badge and a 66 px level badge at x 51, the name starts at 122 and gets 217 - 60 -
    // 122 = 35 px. Without the fan badge it starts at 75, has 82 px free and is held to 40. A
    // badge that leaves no room gives 0, not a negative width.
    const int nameWidth = qBound(0, m_widgetInfo->width() - m_labelCome->width() - nameX, kPlainNameWidth);
    m_labelName->setFixedWidth(nameWidth);
    m_labelName->move(nameX, m_labelName->y());
    const QString name = elided(m_labelName, info.nickName, nameWidth);
    m_labelName->setText(name);
    int width = QFontMetrics(m_labelName->font()).horizontalAdvance(name);
    if (width < 0 || width > nameWidth) {
        width = nameWidth;
    }
    // The text follows the name as drawn, so a short name leaves no gap. In the 35 px case it ends
    // at 122 + 35 + 60 = 217, exactly the bar's width.
    m_labelCome->move(m_labelName->x() + width, m_labelCome->y());
    entrybanners::applyLevelSkin(kBarSkins, int(std::size(kBarSkins)), level, m_widgetInfo, m_flashInfo);
}

// Fills the noble panel for a stream show. With both head addresses present it shows the pair and
// plays streamShowFlash; otherwise it shows the entrant's head, and newStreamShowFlash, if given,
// replaces the other animation. The text panel's height follows the case: 16 for a pair, -7 for
// the newer animation and 26 for the rest.
void RDynamicEnterWidget::showStreamShow(stUserEnterInfo info)
{
    m_widgetInfo->hide();
    m_widgetBg->hide();
    m_nobilityBg->show();
    setFixedSize(325, 209);
    QString flash = info.streamShowFlash;
    bool newer = false;
    int offsetY = 26;
    if (!info.streamLeftUserHeadUrl.isEmpty() && !info.streamRightUserHeadUrl.isEmpty()) {
        m_leftHead->loadImage(info.streamLeftUserHeadUrl, info.userId);
        m_rightHead->loadImage(info.streamRightUserHeadUrl, info.userId);
        offsetY = 16;
    } else {
        if (!info.newStreamShowFlash.isEmpty()) {
            flash = info.newStreamShowFlash;
            newer = true;
        }
        showHeadImage(info.headPath);
    }
    // applyEnterText fills this label only for a text in three parts, so a title from an earlier
    // entry has to go first.
    m_labelNobility->clear();
    if (!flash.isEmpty()) {
        if (newer) {
            offsetY = -7;
        }
        m_flashNobility->playFlash(flash, 0.5f, newer ? 1 : 0);
    }
    // A false result means that the text or style could not be used, so the nickname and the
    // standard words appear.
    if (!applyEnterText(info.enterText, info.enterTextStyle, info.nickName)) {
        outsidetext::setPlain(m_labelName2, elided(m_labelName2, info.nickName, kNobleNameWidth));
        m_labelCome2->setText(QStringLiteral("进来了"));
    }
    // Moved at the end, once the choice of heads and animation has settled the height.
    m_widgetNobility->move(0, offsetY);
}

// Splits the text at square brackets and puts the parts into the row's labels, with the middle one
// styled. A false return asks the caller to set the default texts; it comes before the labels are
// given any text.
bool RDynamicEnterWidget::applyEnterText(const QString& text, const QString& style, const QString& nickName)
{
    if (text.isEmpty() || style.isEmpty()) {
        return false;
    }
    // The style goes inside a style="..." attribute: one that could close it
    // is not used, and the default texts show instead.
    if (!effectstyle::isSafeStyle(style)) {
        qInfo() << "进场文字样式无效" << style;
        return false;
    }
    // "欢迎[昵称]来了" gives three parts. What stands between the brackets is a placeholder: the
    // entrant's nickname is shown there instead.
    const QStringList parts = text.split(QRegularExpression(QStringLiteral("[\\[\\]]")));
    // Filled with one two-value arg call, so a percent sign with a digit in the style is not taken
    // for the name's place.
    const QString span = QStringLiteral("<span style=\"font-size:12px; %1;\">%2</span>");
    if (parts.size() == 3) {
        m_labelNobility->setText(parts.at(0));
        m_labelName2->setTextFormat(Qt::RichText);
        // Cut before it is escaped, so the width is measured on the characters seen and no entity
        // is split.
        m_labelName2->setText(span.arg(style, outsidetext::escaped(elided(m_labelName2, nickName, kNobleNameWidth))));
        m_labelCome2->setText(parts.at(2));
        return true;
    }
    // With a single bracket, as in "贵宾]来了", the first part itself is styled and the nickname is
    // not used. No bracket at all, or more than two, ends in the false return below.
    if (parts.size() == 2) {
        m_labelName2->setText(
            span.arg(style, outsidetext::escaped(elided(m_labelName2, parts.at(0), kNobleNameWidth))));
        m_labelCome2->setText(parts.at(1));
        return true;
    }
    return false;
}

void RDynamicEnterWidget::showHeadImage(const QString& path)
{
    // No path means no picture; the default one is used when a path is given but the file is
    // missing.
    if (path.isEmpty()) {
        m_labelLogo->setPixmap(QPixmap());
        return;
    }
    QString file = path;
    if (!QFileInfo::exists(path)) {
        file = QStringLiteral(":/default.jpg");
    } else if (!rrUtility::checkImageSize(path, QSize(128, 128))) {
        qInfo() << "头像图片图片不存在" << path;
    }
    m_labelLogo->setPixmap(rrUtility::generatePixmap(QPixmap(file), QSize(36, 36), 36));
}

void RDynamicEnterWidget::moveStep()
{
    // Set again on each tick, so the banner returns to its place if something else has moved it.
    if (m_bInPlace) {
        move(0, -20);
        m_pos = pos();
        return;
    }
    // Moves first and steps afterwards. At x 12 with a speed of 10, one tick draws the bar at 12,
    // the next at 2, where the step to -8 snaps it to 0. There it stays, as m_slideX is put back
    // to 0.
    move(m_slideX, m_bShowNoble ? -20 : 0);
    m_slideX -= m_speed;
    if (m_slideX < 0) {
        if (m_slideX < -1) {
            move(0, y());
        }
        m_slideX = 0;
    }
    m_pos = pos();
}

void RDynamicEnterWidget::endCurrentShow()
{
    emit sigEndTimerStop();
    // Stopped before the next head is taken, because toSetValue starts the tick again if there is
    // something to move.
    m_moveTicker.stop();
    QMutexLocker own(&m_queue.ownMutex());
    // Without the drop, toSetValue would take the same record again. The lock keeps the two steps
    // together.
    m_queue.dropHead();
    toSetValue();
}

void RDynamicEnterWidget::stopShow()
{
    // The timers stop before the queue is emptied, and toSetValue then finds no head and leaves
    // the banner hidden.
    m_retryTimer.stop();
    m_moveTicker.stop();
    m_endTimer.stop();
    m_queue.clear();
    toSetValue();
}

void RDynamicEnterWidget::sltStopMove()
{
    endCurrentShow();
}

void RDynamicEnterWidget::sltStopMoveRetry()
{
    emit sigEndTimerStopRetry();
    // The head is not dropped here; it is asked about again and either shown or made to wait once
    // more.
    toSetValue();
}

void RDynamicEnterWidget::sltStopCar(const QString& userId)
{
    QString head;
    // Ends the show only if the head is the user whose car has finished; for another user the
    // banner carries on. The id is read before endCurrentShow removes the record.
    if (m_queue.headUserId(head) && head == userId) {
        endCurrentShow();
    }
}

// Fades in the head and text that toSetValue hid for the delay, over one second.
void RDynamicEnterWidget::sltDelayShowTimeout()
{
    auto* effect = new QGraphicsOpacityEffect(m_widgetNobility);
    // The effect owns the animation, and the widget will own the effect. Setting a new effect
    // deletes the one before it, along with an animation still running on it.
    auto* animation = new QPropertyAnimation(effect, "opacity");
    animation->setDuration(1000);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setLoopCount(1);
    m_widgetNobility->setGraphicsEffect(effect);
    m_widgetNobility->show();
    // Starting applies opacity 0 at once, before the panel is painted, so the text doesn't flash
    // up. The animation deletes itself at the end, while the effect stays at full opacity.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}
