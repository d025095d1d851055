/*
 * Runs a small countdown badge with a panel or a text tip that folds out. Two messages feed it:
 * setDragonInfo brings the scores and avatars, updateDragonScore brings the ranking, and both set
 * m_remainMs and start the same timer. onClicked opens or folds the details, choosing tip or panel
 * by isTopOne. sltTimeOut then drives everything that depends on time: the clock text, the
 * automatic folding and the closing of the badge. The number formatting is also used by the result
 * window.
 */
#include "activity/rDragonTitle.h"
#include "widgets/WindowPolicy.h"

#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rutility/rrUtility.h"
#include "service/images/rUserImageInfoManager.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

const QString kUnfold = QStringLiteral("border-image:url(:/Activity/Activity/icon_zk_2.png);");
const QString kFold = QStringLiteral("border-image:url(:/Activity/Activity/icon_sq.png);");
const QString kTitleLabelStyle = QStringLiteral("font-size: 9px;\ncolor: #FFFFFF;\nbackground-color: rgb(138, 22, "
                                                "22);\nborder: 1px solid #FFB126;\nborder-radius: 9px;");
const QString kAvatarStyle = QStringLiteral("border-radius: 10px;\nborder: 1px solid qlineargradient(spread:pad, x1:0, "
                                            "y1:0, x2:1, y2:1, stop:0 #FAAD2B, stop:1 #FFDC3C);");

// Leaves full addresses alone and puts H5WebServer in front of the rest, so passing the result
// through again changes nothing once it starts with http.
QString withH5Server(const QString& url)
{
    if (url.startsWith(QLatin1String("http"))) {
        return url;
    }
    return RGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer")) + url;
}

} // namespace

// Negative values count as 0. From 10000 up the value is divided by 10000 and marked w, from
// 100000000 up it is divided by 100000000 and marked e, both with two decimals. With trimZeros,
// 1500000 goes from "150.00w" to "150w" and 120000000 from "1.20e" to "1.2e"; without it the
// decimals stay.
QString formatDragonValue(qint64 value, bool trimZeros)
{
    if (value < 0) {
        value = 0;
    }
    QString text;
    if (value >= 100000000) {
        text = QString::number(static_cast<double>(value) / 100000000.0, 'f', 2) + QLatin1Char('e');
    } else if (value >= 10000) {
        text = QString::number(static_cast<double>(value) / 10000.0, 'f', 2) + QLatin1Char('w');
    } else {
        text = QString::number(value);
    }
    if (!trimZeros) {
        return text;
    }
    // The unit letter is taken off first, because the zeros to trim stand before it; it is put
    // back at the end.
    QString suffix;
    if (text.endsWith(QLatin1Char('e')) || text.endsWith(QLatin1Char('w'))) {
        suffix = text.right(1);
        text.chop(1);
    }
    // Only zeros after a decimal point may go. Without this test a plain "100" would shrink to
    // "1".
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0'))) {
            text.chop(1);
        }
        if (text.endsWith(QLatin1Char('.'))) {
            text.chop(1);
        }
    }
    if (text.isEmpty()) {
        text = QStringLiteral("0");
    }
    return text + suffix;
}

// Each part is the whole count of its unit minus what the larger unit already covers. For 3725000
// ms that is 1 hour, 62 - 60 = 2 minutes and 3725 - 3720 = 5 seconds, giving "01:02:05". Leftover
// milliseconds are dropped, and hours above 99 simply take more digits.
QString formatCountdown(qint64 ms)
{
    const qint64 hours = ms / 3600000;
    const qint64 minutes = ms / 60000 - hours * 60;
    const qint64 seconds = ms / 1000 - (ms / 60000) * 60;
    return QStringLiteral("%1:%2:%3")
        .arg(hours, 2, 10, QLatin1Char('0'))
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(seconds, 2, 10, QLatin1Char('0'));
}

rTextFram::rTextFram(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rTextFram"));
    setWindowTitle(QStringLiteral("提示"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    peltra::shapeToWhatItDraws(this);
    resize(190, 58);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setGeometry(0, 0, 190, 58);
    m_label->setStyleSheet(QStringLiteral("background-color: rgba(0, 0, 0, 0.85);\nborder-radius: 6px;\nfont-size: "
                                          "9px;\nfont-family: 微软雅黑;\nfont-weight: 400;\ncolor: #FFFFFF;"));
    m_label->setWordWrap(true);
    m_label->setMargin(8);
    // The tip text set by onClicked colours parts of itself with font tags, which need rich text.
    m_label->setTextFormat(Qt::RichText);
    hide();
}

void rTextFram::setText(const QString& text)
{
    m_label->setText(text);
    show();
}

rDragonTitle::rDragonTitle(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rDragonTitle"));
    setWindowTitle(QStringLiteral("Form"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    peltra::shapeToWhatItDraws(this);
    resize(110, 114);

    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("widget"));
    m_panel->setGeometry(2, 27, 106, 87);
    m_panel->setAttribute(Qt::WA_StyledBackground);
    m_panel->setStyleSheet(QStringLiteral(
        "#widget{background-color: rgb(56, 19, 1);\nborder: 2px solid qlineargradient(spread:pad, x1:0, y1:0, x2:1, "
        "y2:1, stop:0 #FAAD2B, stop:1 #FFDC3C);\nborder-radius: 6px;}"));
    m_label1 = new QLabel(QStringLiteral("距下一级奖励差999w"), m_panel);
    m_label1->setObjectName(QStringLiteral("label1"));
    m_label1->setGeometry(0, 18, 106, 16);
    m_label1->setAlignment(Qt::AlignCenter);
    m_label1->setStyleSheet(QStringLiteral("font-size: 9px;\ncolor: #F5D471;\nbackground: transparent;"));
    m_label2 = new QLabel(QStringLiteral("神龙值999.9W"), m_panel);
    m_label2->setObjectName(QStringLiteral("label2"));
    m_label2->setGeometry(18, 36, 82, 18);
    m_label2->setAlignment(Qt::AlignCenter);
    m_label2->setStyleSheet(kTitleLabelStyle);
    m_pic1 = new QLabel(m_panel);
    m_pic1->setObjectName(QStringLiteral("label_pic1"));
    m_pic1->setGeometry(5, 35, 20, 20);
    m_pic1->setStyleSheet(kAvatarStyle);
    m_label3 = new QLabel(QStringLiteral("神龙值999.9W"), m_panel);
    m_label3->setObjectName(QStringLiteral("label3"));
    m_label3->setGeometry(18, 60, 82, 18);
    m_label3->setAlignment(Qt::AlignCenter);
    m_label3->setStyleSheet(kTitleLabelStyle);
    m_pic2 = new QLabel(m_panel);
    m_pic2->setObjectName(QStringLiteral("label_pic2"));
    m_pic2->setGeometry(5, 59, 20, 20);
    m_pic2->setStyleSheet(kAvatarStyle);
    // A transparent button laid over the labels and avatars. Being created after them it is on
    // top, so a press on those rows opens the page.
    m_panelJump = new QPushButton(m_panel);
    m_panelJump->setObjectName(QStringLiteral("pushButtonJump"));
    m_panelJump->setGeometry(2, 20, 104, 66);
    m_panelJump->setCursor(Qt::PointingHandCursor);
    m_panelJump->setStyleSheet(QStringLiteral("background-color: rgba(0, 0, 0, 0);\nborder: none;"));

    m_titlePic = new QLabel(this);
    m_titlePic->setObjectName(QStringLiteral("label_title_pic"));
    m_titlePic->setGeometry(0, 0, 112, 42);
    m_titlePic->setStyleSheet(QStringLiteral("border-image: url(:/Activity/Activity/fc_jzsld.png);"));
    m_time = new QLabel(QStringLiteral("00:00:00"), this);
    m_time->setObjectName(QStringLiteral("label_time"));
    // Wide and tall enough for "00:00:00" at this size.
    m_time->setGeometry(17, 25, 58, 13);
    m_time->setStyleSheet(
        QStringLiteral("font-size: 12px;\nfont-weight: 600;\ncolor: #F5D471;\nbackground: transparent;"));
    m_toggle = new QPushButton(this);
    m_toggle->setObjectName(QStringLiteral("pushButton"));
    m_toggle->setGeometry(76, 24, 14, 14);
    m_toggle->setCursor(Qt::PointingHandCursor);
    m_toggle->setStyleSheet(QStringLiteral("border-image: url(:/Activity/Activity/icon_sq.png);"));

    // Starts without a parent; onClicked later moves it into this widget's parent, since a child
    // of this 110 by 114 widget would be clipped to it.
    m_textFrame = new rTextFram(nullptr);
    m_jumpButton = new QPushButton(this);
    m_jumpButton->setObjectName(QStringLiteral("jumpButton"));
    m_jumpButton->setCursor(Qt::PointingHandCursor);
    m_jumpButton->hide();

    connect(m_toggle, &QPushButton::released, this, &rDragonTitle::onClicked);
    connect(m_panelJump, &QPushButton::released, this, &rDragonTitle::jumpH5);
    connect(m_jumpButton, &QPushButton::released, this, &rDragonTitle::jumpH5);
    connect(&m_timer, &peltra::SecondTick::tick, this, &rDragonTitle::sltTimeOut);
}

rDragonTitle::~rDragonTitle()
{
    if (m_timer.isActive()) {
        m_timer.stop();
    }
    // The tip is never a child of this widget, so it would not be destroyed along with it.
    delete m_textFrame.data();
}

// The user messages are read between the plain fields, so a message lacking one of them still
// updates the fields read before that point. The countdown and the folded view start only when
// both are there.
void rDragonTitle::setDragonInfo(RProtoMsgPtr msg)
{
    if (!msg) {
        return;
    }
    msg->getInt32(QStringLiteral("remainSecond"), m_info.remainSecond, 0);
    msg->getInt64(QStringLiteral("differ"), m_info.differ, 0);
    msg->getInt64(QStringLiteral("subScore"), m_info.subScore, 0);
    msg->getString(QStringLiteral("url"), m_info.url);
    const RProtoMsgPtr subUser = msg->getMutableMessage(QStringLiteral("subUserInfo"));
    if (!subUser) {
        return;
    }
    subUser->getString(QStringLiteral("avatar"), m_info.subUserAvatar);
    const RProtoMsgPtr user = msg->getMutableMessage(QStringLiteral("userInfo"));
    if (!user) {
        return;
    }
    user->getString(QStringLiteral("avatar"), m_info.userAvatar);
    msg->getInt64(QStringLiteral("score"), m_info.score, 0);

    m_remainMs = qint64(m_info.remainSecond) * 1000;
    m_timer.start();
    m_time->setText(formatCountdown(m_remainMs));
    showFolded();
}

// Switches the badge to its ranking look, folded, and starts a new countdown. isTopOne, stored
// here, also decides what onClicked opens. The badge closes after ten ticks through m_closeMs, or
// earlier if the remaining time runs out first.
void rDragonTitle::updateDragonScore(RProtoMsgPtr msg)
{
    if (!msg) {
        return;
    }
    msg->getInt32(QStringLiteral("remainSecond"), m_info.topRemainSecond, 0);
    msg->getInt64(QStringLiteral("differ"), m_info.topDiffer, 0);
    msg->getBool(QStringLiteral("isTopOne"), m_info.isTopOne, true);
    msg->getString(QStringLiteral("url"), m_info.url);

    // The transparent button ends at x 74, just short of the toggle at 76, so both can be pressed.
    // It is raised because the title picture and time would otherwise take the mouse.
    m_jumpButton->setGeometry(0, 10, 74, 32);
    m_jumpButton->setStyleSheet(QStringLiteral("background-color: rgba(0, 0, 0, 0);\nborder: none;"));
    m_jumpButton->setVisible(true);
    m_jumpButton->raise();
    m_closeMs = 10000;

    m_remainMs = qint64(m_info.topRemainSecond) * 1000;
    m_timer.start();
    m_time->setText(formatCountdown(m_remainMs));
    if (m_info.isTopOne) {
        m_titlePic->setStyleSheet(QStringLiteral("border-image: url(:/Activity/Activity/dragon_one.png);"));
        m_toggle->setVisible(true);
        m_toggle->setStyleSheet(QStringLiteral("border-image:url(:/Activity/Activity/icon_zk_2.png);"));
        m_time->move(17, 25);
    } else {
        m_titlePic->setStyleSheet(QStringLiteral("border-image: url(:/Activity/Activity/dragon_fail.png);"));
        m_toggle->hide();
        // At x 31 the 58 pixel wide time reaches 89 and would run over the toggle at 76, so this
        // position goes with the hidden toggle.
        m_time->move(31, 25);
    }
    m_panel->hide();
    m_expanded = false;
    show();
}

void rDragonTitle::showFolded()
{
    m_toggle->setStyleSheet(kUnfold);
    m_panel->hide();
    m_expanded = false;
    show();
}

// m_expanded still holds the old state in the branches and is flipped once at the end. Opening
// also sets a countdown, three ticks for the tip and five for the panel, after which sltTimeOut
// folds it and resets m_expanded itself.
void rDragonTitle::onClicked()
{
    if (m_info.isTopOne) {
        if (!m_textFrame) {
            m_textFrame = new rTextFram(nullptr);
        }
        if (!m_expanded) {
            m_textMs = 3000;
            m_toggle->setStyleSheet(QStringLiteral("border-image:url(:/Activity/Activity/icon_sq.png);"));
            // Reparenting hides a widget and resets its position, so it has to come before the
            // move and before setText, which shows the tip. With a parent, the coordinates are
            // relative to that parent.
            if (parentWidget() && m_textFrame->parentWidget() != parentWidget()) {
                m_textFrame->setParent(parentWidget());
            }
            m_textFrame->move(820, 182);
            m_textFrame->setText(QStringLiteral("房间主播在当前时段神龙召唤暂时排名第一，")
                + QStringLiteral("<font color = #FFD000 >比第二名领先") + formatDragonValue(m_info.topDiffer, true)
                + QStringLiteral("，</font>")
                + QStringLiteral("正在<font color = #FFD000 >置顶推荐中</font>（第一名期间可获得推荐位置顶）"));
            m_textFrame->raise();
        } else {
            m_toggle->setStyleSheet(kUnfold);
            m_textFrame->hide();
        }
    } else if (!m_expanded) {
        m_toggle->setStyleSheet(kFold);
        // A difference of zero or less means no further level is left, and the text says so
        // instead of showing a number.
        m_label1->setText(m_info.differ > 0 ? QStringLiteral("距下一级奖励差") + formatDragonValue(m_info.differ, true)
                                            : QStringLiteral("恭喜已完成最高等级"));
        m_label2->setText(QStringLiteral("神龙值") + formatDragonValue(m_info.score, true));
        m_label3->setText(QStringLiteral("贡献值") + formatDragonValue(m_info.subScore, true));
        requestAvatar(m_info.userAvatar, m_pic1);
        requestAvatar(m_info.subUserAvatar, m_pic2);
        m_panel->show();
        m_panelMs = 5000;
    } else {
        m_toggle->setStyleSheet(kUnfold);
        m_panel->hide();
    }
    m_expanded = !m_expanded;
}

// The callback may run after this widget or the label is gone, hence the two guarded pointers. If
// the image check yields a null pixmap, the label keeps its current picture.
void rDragonTitle::requestAvatar(const QString& url, QLabel* target)
{
    QPointer<rDragonTitle> self(this);
    QPointer<QLabel> label(target);
    rUserImageInfoManager::getInstance()->requestTempImage(url).then([self, label](const QString& path) {
        if (!self || !label) {
            return;
        }
        const QPixmap checked = rrUtility::checkImageSize(path, QSize(256, 256), false);
        if (checked.isNull()) {
            return;
        }
        label->setPixmap(rrUtility::generatePixmap(QPixmap(path), QSize(20, 20), 10));
    });
}

// Each tick takes 1000 ms off every running countdown. A remaining time of 3 seconds shows 2, then
// 1, and closes on the third tick. That case returns at once, so the folding below is not reached.
// A countdown at 0 is idle and is skipped.
void rDragonTitle::sltTimeOut()
{
    m_remainMs -= 1000;
    if (m_remainMs <= 0) {
        m_remainMs = 0;
        if (m_timer.isActive()) {
            m_timer.stop();
        }
        close();
        return;
    }
    m_time->setText(formatCountdown(m_remainMs));
    if (m_panelMs > 0) {
        m_panelMs -= 1000;
        if (m_panelMs <= 0) {
            m_toggle->setStyleSheet(kUnfold);
            m_panel->hide();
            m_expanded = false;
            m_panelMs = 0;
        }
    }
    // Closing here does not stop the timer, so the tip's own countdown below can still finish and
    // hide it; the tip is a separate widget and does not vanish with the badge.
    if (m_closeMs > 0) {
        m_closeMs -= 1000;
        if (m_closeMs <= 0) {
            m_closeMs = 0;
            close();
        }
    }
    if (m_textMs > 0) {
        m_textMs -= 1000;
        if (m_textMs <= 0) {
            m_toggle->setStyleSheet(kUnfold);
            if (m_textFrame) {
                m_textFrame->hide();
            }
            m_expanded = false;
            m_textMs = 0;
        }
    }
}

// Used by both transparent buttons. The completed address is stored back in m_info.url, where the
// next message may replace it.
void rDragonTitle::jumpH5()
{
    m_info.url = withH5Server(m_info.url);
    if (!m_info.url.isEmpty()) {
        emit RLiveMgr::getInstance()->sigOpenBrowser(m_info.url, false, false);
    }
}
