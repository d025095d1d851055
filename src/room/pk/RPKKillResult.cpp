/*
 * Shows the outcome of a PK in two phases: toSetType fills the labels, hides them and starts the
 * result animation, and when m_showTimer fires, sltTimerShowMain brings the figures up.
 * startAutoClose runs a one-second count that ends in finishResult, as does the dialog losing
 * activation. finishResult, closeResult and dismiss are the ways out; they set m_finished before
 * closing, so that the deactivation closing may cause does not end the same showing twice.
 * setResultData stores a result without drawing it, and refreshResult draws what is stored. The
 * rest of the room hears of the end through RLiveMgr's signals.
 */
#include "room/pk/RPKKillResult.h"

#include "live/manager/RLiveMgr.h"
#include "room/pk/RPkAvatar.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/Arrival.h"
#include "widgets/PlacedLabel.h"
#include "widgets/WidgetFlash.h"
#include "widgets/WindowOverlay.h"

#include <QDebug>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The look of each result: its animation, the seat frames' colour and the
// seat tags' picture.
struct ResultLook
{
    const char* animation;
    const char* colour;
    const char* tag;
};

// The row index is the result type handed to toSetType, 0 to 4, so the order must stay as it is.
// The last two rows have their own animations but share the colour and tag picture of rows 0 and
// 2.
const ResultLook kLooks[] = {
    { "dc_pk_sl", "202, 17, 7", "live_jiesuan_winner_zg_bg.png" },
    { "dc_pk_pj", "48, 233, 149", "live_jiesuan_draw_zg_bg.png" },
    { "dc_pk_sb", "110, 192, 255", "live_jiesuan_fail_zg_bg.png" },
    { "pkzsslctc", "202, 17, 7", "live_jiesuan_winner_zg_bg.png" },
    { "pkzssbstc", "110, 192, 255", "live_jiesuan_fail_zg_bg.png" },
};

// Turns formatPkValue's pair into label text: {"1.2", 1} gives "PK值：1.2万" with fullWidth and
// "PK值:1.2万" without. Units above 2 have no word here and give an empty string.
QString unitText(const QPair<QString, int>& value, bool fullWidth)
{
    const QString colon = fullWidth ? QStringLiteral("：") : QStringLiteral(":");
    switch (value.second) {
    case 0:
        return QStringLiteral("PK值%1%2").arg(colon, value.first);
    case 1:
        return QStringLiteral("PK值%1%2万").arg(colon, value.first);
    case 2:
        return QStringLiteral("PK值%1%2亿").arg(colon, value.first);
    default:
        return QString();
    }
}

} // namespace

RPKKillResult::RPKKillResult(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("RPKKillResult"));
    setWindowTitle(QStringLiteral("PK结果"));
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    resize(525, 530);
    // It comes by itself at the end of a PK and goes by itself (its count):
    // drawn inside the main window the host is in, above the room. Once the
    // host has pressed on it, a press elsewhere ends it, as turning to
    // another window does.
    peltra::arrive(this, peltra::ArrivalKind::Passing);
    peltra::activatedOfItsOwn(this);
    setStyleSheet(QStringLiteral("QLabel{font-family:'微软雅黑';color:white;}"
                                 "#label_name{font-size:18px;}"
                                 "#label_score{font-size:14px;}"
                                 "#label_title{border-image:url(:/live_jiesuan_title_bg.png);font-size:14px;}"
                                 "#label_firstDefault{border-image:url(:/2th_3th.png);}"
                                 "#label_first{border-image:url(:/live_border_jiesuan_mvp.png);}"
                                 "#label_firstName,#label_secondName,#label_thirdName{font-size:12px;}"
                                 "#label_firstNum,#label_secondNum,#label_thirdNum{font-size:10px;}"));
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* background = new QWidget(this);
    background->setObjectName(QStringLiteral("widget_bg"));
    layout->addWidget(background);
    m_flash = new WidgetFlash(background);
    m_flash->setObjectName(QStringLiteral("widget_flash"));
    m_flash->setGeometry(0, 0, 525, 530);
    m_info = new QWidget(background);
    m_info->setObjectName(QStringLiteral("widget_info"));
    m_info->setGeometry(0, 0, 525, 490);
    QWidget* info = m_info;
    m_name = peltra::placedLabel(info, "label_name", QRect(172, 213, 180, 18), QStringLiteral("昵称最多显示十个字吧"));
    m_name->setTextFormat(Qt::PlainText);
    m_name->setAlignment(Qt::AlignCenter);
    m_score = peltra::placedLabel(info, "label_score", QRect(172, 239, 180, 14), QStringLiteral("PK值：8888"));
    m_score->setAlignment(Qt::AlignCenter);
    peltra::placedLabel(info, "label_title", QRect(165, 280, 194, 26), QStringLiteral("我方贡献前三"))
        ->setAlignment(Qt::AlignCenter);
    // Later siblings are drawn over earlier ones, so this order puts the default picture at the
    // bottom, the head image on it and the border on top.
    peltra::placedLabel(info, "label_firstDefault", QRect(231, 316, 60, 60));
    m_seatLogo[0] = peltra::placedLabel(info, "label_firstLogo", QRect(234, 319, 54, 54));
    peltra::placedLabel(info, "label_first", QRect(218, 303, 86, 86));
    m_seatName[0] = peltra::placedLabel(info, "label_firstName", QRect(231, 393, 60, 12), QStringLiteral("昵称五个字"));
    m_seatNum[0] = peltra::placedLabel(info, "label_firstNum", QRect(231, 407, 60, 10), QStringLiteral("PK值:6888"));
    static const char* const seats[] = { "second", "third" };
    static const int xs[] = { 164, 314 };
    // The labels of a side seat share the middle line x + 22: the 44-wide frame starts at x, the
    // 54-wide tag at x - 5 and the 60-wide name at x - 8. Frames and tags exist for these two
    // seats alone, hence their index k - 1 where logos, names and numbers use k.
    for (int k = 1; k < 3; ++k) {
        const QString seat = QLatin1String(seats[k - 1]);
        const int x = xs[k - 1];
        m_seatFrame[k - 1] = peltra::placedLabel(info, "", QRect(x, 324, 44, 44));
        m_seatFrame[k - 1]->setObjectName(QStringLiteral("label_%1Default").arg(seat));
        m_seatFrame[k - 1]->setPixmap(QPixmap(QStringLiteral(":/2th_3th.png")));
        m_seatFrame[k - 1]->setScaledContents(true);
        m_seatLogo[k] = peltra::placedLabel(info, "", QRect(x + 2, 326, 40, 40));
        m_seatLogo[k]->setObjectName(QStringLiteral("label_%1Logo").arg(seat));
        m_seatTag[k - 1] = peltra::placedLabel(info, "", QRect(x - 5, 356, 54, 20), QStringLiteral("最强助攻"));
        m_seatTag[k - 1]->setObjectName(QStringLiteral("label_%1Desc").arg(seat));
        m_seatTag[k - 1]->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
        m_seatName[k] = peltra::placedLabel(info, "", QRect(x - 8, 380, 60, 12), QStringLiteral("昵称五个字"));
        m_seatName[k]->setObjectName(QStringLiteral("label_%1Name").arg(seat));
        m_seatNum[k] = peltra::placedLabel(info, "", QRect(x - 8, 394, 60, 10), QStringLiteral("PK值:1000"));
        m_seatNum[k]->setObjectName(QStringLiteral("label_%1Num").arg(seat));
    }
    for (int k = 0; k < 3; ++k) {
        m_seatLogo[k]->setAlignment(Qt::AlignCenter);
        m_seatName[k]->setTextFormat(Qt::PlainText);
        m_seatName[k]->setAlignment(Qt::AlignCenter);
        m_seatNum[k]->setAlignment(Qt::AlignCenter);
    }
    applyLook(0);
    m_countdownTimer.setParent(this);
    m_countdownTimer.setInterval(1000);
    connect(&m_countdownTimer, &QTimer::timeout, this, &RPKKillResult::sltRunTimer);
    m_showTimer.setSingleShot(true);
    connect(&m_showTimer, &QTimer::timeout, this, &RPKKillResult::sltTimerShowMain);
    installEventFilter(this);
}

// look indexes kLooks unchecked and must be 0 to 4; toSetType maps unknown types to 0 first.
void RPKKillResult::applyLook(int look)
{
    const QString colour = QLatin1String(kLooks[look].colour);
    const QString tag = QLatin1String(kLooks[look].tag);
    static const char* const seats[] = { "second", "third" };
    for (int k = 0; k < 2; ++k) {
        const QString seat = QLatin1String(seats[k]);
        m_seatFrame[k]->setStyleSheet(
            QStringLiteral("#label_%1Default { border: 2px solid rgb(%2); border-radius: 22px; }").arg(seat, colour));
        m_seatTag[k]->setStyleSheet(QStringLiteral("#label_%1Desc { border-image: url(:/%2); font-size: 11px; "
                                                   "font-family: 微软雅黑; color: rgb(255, 255, 255); }")
                                        .arg(seat, tag));
    }
}

int RPKKillResult::showMainDelayMs = 500;

// Values of up to four digits stay as they are, with unit 0. Longer ones are split into groups of
// four from the right; the first dot is the decimal point and the number of groups after it is the
// unit. 12345 becomes "1.2345", is cut to "1.23" and ends as {"1.2", 1}; 123456789 becomes
// "1.2345.6789" and ends as {"1.2", 2}.
QPair<QString, int> RPKKillResult::formatPkValue(qint64 value)
{
    QString text = QString::number(value);
    if (text.size() <= 4)
        return { text, 0 };
    const int unit = (text.size() - 5) / 4 + 1;
    int n = text.size();
    do {
        n -= 4;
        text.insert(n, QLatin1Char('.'));
    } while (n > 4);
    const int dot = text.indexOf(QLatin1Char('.'));
    text = text.left(dot + 3);
    // Only the first dot counts as the decimal point.
    const QString number = text.left(dot + 1) + text.mid(dot + 1).remove(QLatin1Char('.'));
    // 'g' counts significant digits, so dot + 1 keeps one decimal and drops trailing zeros:
    // "1234.56" gives "1234.6", "1.00" gives "1", and "9.99" rounds up to "10".
    return { QString::number(number.toDouble(), 'g', dot + 1), unit };
}

// Redraws the whole dialog for one result. An unknown type is logged and drawn with look 0 and an
// empty animation name, while resultType still returns the number passed in.
void RPKKillResult::toSetType(int type, const QList<stFightUserInfo>& contributors, int value)
{
    int look = type;
    if (type < 0 || type > 4) {
        qInfo() << "RPKKillResult::toSetType unknown type" << type;
        look = 0;
    }
    m_type = type;
    const QString animation = (type >= 0 && type <= 4) ? QLatin1String(kLooks[type].animation) : QString();
    m_flash->playLocalFlash(animation, QStringLiteral("%1/flash/%2").arg(QStringLiteral("ui/"), animation), 0.7f, 1);
    applyLook(look);
    // The live anchor's own nickname, when the user cache knows it.
    const QSharedPointer<rUserInfo> anchor
        = rUserInfoManager::getInstance()->getUserInfo(RLiveMgr::getInstance()->getLiveAnchorId());
    m_name->setText(
        QFontMetrics(m_name->font()).elidedText(anchor ? anchor->getNickName() : QString(), Qt::ElideRight, 180));
    const QString score = unitText(formatPkValue(value), true);
    if (!score.isEmpty())
        m_score->setText(score);
    for (int k = 0; k < 3; ++k) {
        // A short list leaves default-built entries for the remaining seats; entries past the
        // third are ignored.
        const stFightUserInfo seat = k < contributors.size() ? contributors.at(k) : stFightUserInfo();
        const int size = m_seatLogo[k]->width();
        // An empty path clears the picture, so a reused dialog does not keep an old head. An
        // existing local file is drawn straight away, and a path that does not exist goes to
        // loadInto, which works from the user id.
        if (seat.headPath.isEmpty())
            m_seatLogo[k]->setPixmap(QPixmap());
        else if (QFileInfo::exists(seat.headPath))
            m_seatLogo[k]->setPixmap(pkavatar::roundPicture(seat.headPath, size));
        else
            pkavatar::loadInto(m_seatLogo[k], seat.userId, size);
        // A seat without a name shows the placeholder and hides its number; the show() below
        // undoes that when a later result fills the seat.
        if (seat.userName.isEmpty()) {
            m_seatName[k]->setText(QStringLiteral("虚位以待"));
            m_seatNum[k]->hide();
            continue;
        }
        m_seatNum[k]->show();
        m_seatName[k]->setText(QFontMetrics(m_seatName[k]->font()).elidedText(seat.userName, Qt::ElideRight, 60));
        m_seatNum[k]->setText(unitText(formatPkValue(seat.score), false));
    }
    // The result animation plays alone for a moment.
    m_info->hide();
    // Starting a running timer begins the wait anew, so a second toSetType gives its animation the
    // full delay too.
    m_showTimer.start(showMainDelayMs);
    if (parentWidget()) {
        peltra::centreInWindow(this);
    }
}

void RPKKillResult::setResultData(int type, const QList<stFightUserInfo>& contributors, int value)
{
    m_storedType = type;
    m_storedContributors = contributors;
    m_storedValue = value;
}

// Without an earlier setResultData the stored type is -1 and toSetType takes its unknown-type
// path.
void RPKKillResult::refreshResult()
{
    toSetType(m_storedType, m_storedContributors, m_storedValue);
}

void RPKKillResult::sltTimerShowMain()
{
    m_info->show();
}

// Five ticks bring the count from 5 to 0 and the sixth finishes, about six seconds after the
// start. Calling it again starts over.
void RPKKillResult::startAutoClose()
{
    m_finished = false;
    m_countdown = 5;
    m_countdownTimer.start();
}

bool RPKKillResult::showUnlessMinimized()
{
    // Inside its window, it is minimised with it.
    show();
    return true;
}

void RPKKillResult::sltRunTimer()
{
    // A dialog found hidden at a tick is finished there, so its closing signals go out without
    // waiting for the count.
    if ((m_countdown < 6 && !isVisible()) || m_countdown <= 0) {
        finishResult();
        return;
    }
    --m_countdown;
}

bool RPKKillResult::eventFilter(QObject* watched, QEvent* event)
{
    // Clicking anywhere else ends the result at once.
    if (watched == this && event->type() == QEvent::WindowDeactivate)
        finishResult();
    return QDialog::eventFilter(watched, event);
}

void RPKKillResult::showEvent(QShowEvent* event)
{
    m_finished = false;
    QDialog::showEvent(event);
}

// The common end for the count and for deactivation. With m_stopForPunishment set, the dialog's
// own signal goes out in place of the three RLiveMgr signals.
void RPKKillResult::finishResult()
{
    // Once per showing: a late deactivation must not close a newer PK.
    if (m_finished)
        return;
    // Set before close(), since closing can deactivate the window and lead back here through
    // eventFilter.
    m_finished = true;
    qInfo() << "RPKKillResult::finishResult" << m_type << m_stopForPunishment;
    m_countdownTimer.stop();
    m_flash->stopFlash();
    close();
    if (m_stopForPunishment) {
        emit sigPKResultStopForPunishment();
        return;
    }
    RLiveMgr* mgr = RLiveMgr::getInstance();
    emit mgr->sigClosepkAllWidget();
    emit mgr->sigReleasePkIcon();
    emit mgr->sigSetPanelStatusInClosePk();
}

void RPKKillResult::dismiss()
{
    // Marked finished first, so a deactivation during close() announces nothing. m_showTimer is
    // stopped below so that the figures do not come up afterwards.
    m_finished = true;
    m_countdownTimer.stop();
    m_showTimer.stop();
    m_flash->stopFlash();
    close();
}

// Ends the dialog at a caller's request and sends the three RLiveMgr signals whatever
// m_stopForPunishment says.
void RPKKillResult::closeResult()
{
    m_finished = true;
    m_countdownTimer.stop();
    m_flash->stopFlash();
    close();
    RLiveMgr* mgr = RLiveMgr::getInstance();
    emit mgr->sigClosepkAllWidget();
    emit mgr->sigReleasePkIcon();
    emit mgr->sigSetPanelStatusInClosePk();
}

QString RPKKillResult::nameText() const
{
    return m_name->text();
}

QString RPKKillResult::scoreText() const
{
    return m_score->text();
}

// k must be 0 to 2 and is not checked; a vacant seat gives the placeholder text.
QString RPKKillResult::seatName(int k) const
{
    return m_seatName[k]->text();
}
