#include "room/pk/RPKKillResult.h"

#include "live/manager/RLiveMgr.h"
#include "room/pk/RPkAvatar.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/WidgetFlash.h"

#include <QDebug>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>

namespace {

struct ResultLook
{
    const char* animation;
    const char* colour;
    const char* title;
};

const ResultLook kLooks[] = {
    { "dc_pk_sl", "202, 17, 7", "胜利" },
    { "dc_pk_pj", "48, 233, 149", "平局" },
    { "dc_pk_sb", "110, 192, 255", "失败" },
    { "pkzsslctc", "202, 17, 7", "斩杀胜利" },
    { "pkzssbstc", "110, 192, 255", "被斩杀" },
};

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
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RPKKillResult"));
    setWindowTitle(QStringLiteral("RPKKillResult"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(320, 300);
    setStyleSheet(QStringLiteral("QWidget{font-family:'微软雅黑';color:white;}"
                                 "#widget_info{background-color:rgba(13,12,26,0.9);border-radius:8px;}"
                                 "#label_result{font-size:24px;font-weight:bold;}"
                                 "#label_name,#label_score{font-size:13px;}"
                                 "QLabel[seatName=true]{font-size:11px;}"
                                 "QLabel[seatNum=true]{font-size:11px;color:#FFC247;}"));
    m_flash = new WidgetFlash(this);
    m_flash->setObjectName(QStringLiteral("widget_flash"));
    m_flash->setGeometry(0, 0, 320, 300);
    auto* info = new QWidget(this);
    m_info = info;
    info->setObjectName(QStringLiteral("widget_info"));
    info->setGeometry(20, 40, 280, 240);
    m_title = new QLabel(info);
    m_title->setObjectName(QStringLiteral("label_result"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setGeometry(0, 10, 280, 34);
    m_name = new QLabel(info);
    m_name->setObjectName(QStringLiteral("label_name"));
    m_name->setTextFormat(Qt::PlainText);
    m_name->setAlignment(Qt::AlignCenter);
    m_name->setGeometry(50, 46, 180, 18);
    m_score = new QLabel(info);
    m_score->setObjectName(QStringLiteral("label_score"));
    m_score->setAlignment(Qt::AlignCenter);
    m_score->setGeometry(0, 64, 280, 18);
    static const char* const prefixes[] = { "first", "second", "third" };
    static const int xs[] = { 100, 14, 186 };
    for (int k = 0; k < 3; ++k) {
        const QString prefix = QLatin1String(prefixes[k]);
        const int size = k == 0 ? 54 : 40;
        const int top = k == 0 ? 84 : 98;
        m_seatLogo[k] = new QLabel(info);
        m_seatLogo[k]->setObjectName(QStringLiteral("label_%1Logo").arg(prefix));
        m_seatLogo[k]->setGeometry(xs[k] + (80 - size) / 2, top, size, size);
        m_seatName[k] = new QLabel(info);
        m_seatName[k]->setObjectName(QStringLiteral("label_%1Name").arg(prefix));
        m_seatName[k]->setProperty("seatName", true);
        m_seatName[k]->setTextFormat(Qt::PlainText);
        m_seatName[k]->setAlignment(Qt::AlignCenter);
        m_seatName[k]->setGeometry(xs[k], 160, 80, 18);
        m_seatNum[k] = new QLabel(info);
        m_seatNum[k]->setObjectName(QStringLiteral("label_%1Num").arg(prefix));
        m_seatNum[k]->setProperty("seatNum", true);
        m_seatNum[k]->setAlignment(Qt::AlignCenter);
        m_seatNum[k]->setGeometry(xs[k], 180, 80, 18);
    }
    m_countdownTimer.setParent(this);
    m_countdownTimer.setInterval(1000);
    connect(&m_countdownTimer, &QTimer::timeout, this, &RPKKillResult::sltRunTimer);
    m_showTimer.setSingleShot(true);
    connect(&m_showTimer, &QTimer::timeout, this, &RPKKillResult::sltTimerShowMain);
    installEventFilter(this);
}

int RPKKillResult::showMainDelayMs = 500;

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
    return { QString::number(number.toDouble(), 'g', dot + 1), unit };
}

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
    m_title->setText(QString::fromUtf8(kLooks[look].title));
    m_title->setStyleSheet(QStringLiteral("color:rgb(%1);").arg(QLatin1String(kLooks[look].colour)));
    for (int k = 0; k < 3; ++k) {
        m_seatLogo[k]->setStyleSheet(QStringLiteral("border:2px solid rgb(%1);border-radius:%2px;")
                                         .arg(QLatin1String(kLooks[look].colour))
                                         .arg(m_seatLogo[k]->width() / 2));
    }
    // The live anchor's own nickname, when the user cache knows it.
    const QSharedPointer<rUserInfo> anchor
        = rUserInfoManager::getInstance()->getUserInfo(RLiveMgr::getInstance()->getLiveAnchorId());
    m_name->setText(
        QFontMetrics(m_name->font()).elidedText(anchor ? anchor->getNickName() : QString(), Qt::ElideRight, 180));
    const QString score = unitText(formatPkValue(value), true);
    if (!score.isEmpty())
        m_score->setText(score);
    for (int k = 0; k < 3; ++k) {
        const stFightUserInfo seat = k < contributors.size() ? contributors.at(k) : stFightUserInfo();
        const int size = m_seatLogo[k]->width();
        if (seat.headPath.isEmpty())
            m_seatLogo[k]->setPixmap(QPixmap());
        else if (QFileInfo::exists(seat.headPath))
            m_seatLogo[k]->setPixmap(pkavatar::roundPicture(seat.headPath, size));
        else
            pkavatar::loadInto(m_seatLogo[k], seat.userId, size);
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
    m_showTimer.start(showMainDelayMs);
    if (QWidget* parent = parentWidget()) {
        move(parent->mapToGlobal(
            QPoint(qMax(0, (parent->width() - width()) / 2), qMax(0, (parent->height() - height()) / 2))));
    }
}

void RPKKillResult::setResultData(int type, const QList<stFightUserInfo>& contributors, int value)
{
    m_storedType = type;
    m_storedContributors = contributors;
    m_storedValue = value;
}

void RPKKillResult::refreshResult()
{
    toSetType(m_storedType, m_storedContributors, m_storedValue);
}

void RPKKillResult::sltTimerShowMain()
{
    m_info->show();
}

void RPKKillResult::startAutoClose()
{
    m_finished = false;
    m_countdown = 5;
    m_countdownTimer.start();
}

bool RPKKillResult::showUnlessMinimized()
{
    QWidget* parent = parentWidget();
    if (parent && parent->window()->isMinimized())
        return false;
    show();
    raise();
    return true;
}

void RPKKillResult::sltRunTimer()
{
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
    return QWidget::eventFilter(watched, event);
}

void RPKKillResult::showEvent(QShowEvent* event)
{
    m_finished = false;
    QWidget::showEvent(event);
}

void RPKKillResult::finishResult()
{
    // Once per showing: a late deactivation must not close a newer PK.
    if (m_finished)
        return;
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

QString RPKKillResult::seatName(int k) const
{
    return m_seatName[k]->text();
}
