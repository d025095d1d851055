/*
 * Fills and times the window that ends a PK. fillResult sets the banner and the three podium
 * places, and startAutoClose then starts a one-second timer that drives sltRunTimer. The timer
 * running out, the window being found hidden and the window losing activation all lead to
 * closeResult, which tells the rest of the program through RLiveMgr that the PK is over. m_closed
 * makes that happen once, and it is cleared by startAutoClose and again by each Show event.
 */
#include "room/pk/RpkResultWidget.h"

#include "live/manager/RLiveMgr.h"
#include "room/pk/RPKKillResult.h"
#include "rutility/rrUtility.h"
#include "widgets/Arrival.h"
#include "widgets/PlacedLabel.h"
#include "widgets/RFunLevelIcon.h"
#include "widgets/WindowOverlay.h"

#include <QDebug>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QTimer>

namespace {

// The place's picture: the cached file when there is one (checked, and used
// even when the check fails), the default picture when it is missing.
QPixmap placePicture(const QString& path, int size, const char* missingText)
{
    // An empty path means there is nobody to picture, so the result is a null pixmap, which
    // empties the label. The default picture is for a path whose file is missing.
    if (path.isEmpty())
        return QPixmap();
    QPixmap source;
    if (QFileInfo::exists(path)) {
        if (!rrUtility::checkImageSize(path, QSize(128, 128)))
            qInfo() << QString::fromUtf8(missingText) << path;
        source.load(path);
    } else {
        source.load(QStringLiteral(":/default.jpg"));
    }
    // A file that exists but cannot be decoded ends up here and leaves the place without a
    // picture.
    if (source.isNull())
        return QPixmap();
    return generatePixmap(source, QRect(0, 0, size, size), size, false, 0, Qt::white);
}

} // namespace

RpkResultWidget::RpkResultWidget(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("RpkResultWidget"));
    setWindowTitle(QStringLiteral("pk结算窗口"));
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::FramelessWindowHint);
    setFixedSize(440, 397);
    // It comes by itself at the end of a PK and goes by itself (its count):
    // drawn inside the main window the host is in, above the room. Once the
    // host has pressed on it, a press elsewhere ends it, as turning to
    // another window does.
    peltra::arrive(this, peltra::ArrivalKind::Passing);
    peltra::activatedOfItsOwn(this);
    setStyleSheet(QStringLiteral("#label_bg{border-image:url(:/shengli_bg.png);}"
                                 "#widget_first,#widget_second,#widget_third{background:#FFFFFF;border-radius:6px;}"
                                 "#label_firstNum,#label_secondNum,#label_thirdNum{font-family:微软雅黑;"
                                 "font-size:12px;color:#474747;}"
                                 "#label_firstName,#label_secondName,#label_thirdName{font-family:微软雅黑;"
                                 "font-size:14px;color:#474747;}"));
    m_bg = peltra::placedLabel(this, "label_bg", QRect(0, 120, 440, 277));
    m_icon = peltra::styledLabel(
        this, "label_icon", QRect(100, 0, 240, 240), QStringLiteral("background-image: url(:/shengli_danchuang.png);"));
    // In these arrays, as in m_logo, m_name, m_num and m_medal, index 0 is the first place, 1 the
    // second and 2 the third. On screen the first stands in the middle (x 154), the second to its
    // left (16) and the third to its right (296).
    static const char* const cards[3] = { "widget_first", "widget_second", "widget_third" };
    static const char* const medals[3] = { "widget_firstmedal", "widget_secondmedal", "widget_thirdmedal" };
    static const char* const names[3] = { "label_firstName", "label_secondName", "label_thirdName" };
    static const char* const nums[3] = { "label_firstNum", "label_secondNum", "label_thirdNum" };
    static const int cardX[3] = { 154, 16, 296 };
    static const char* const placeholders[3][2] = { { "超酷万人对象", "战斗力：980w" },
        { "超酷万人对象的…", "战斗力：9.5w" }, { "超酷万人对象", "战斗力：6.5w" } };
    for (int k = 0; k < 3; ++k) {
        auto* card = new QWidget(this);
        card->setObjectName(QLatin1String(cards[k]));
        card->setGeometry(cardX[k], 250, 128, 123);
        m_medal[k] = new RFunLevelIcon(card);
        m_medal[k]->setObjectName(QLatin1String(medals[k]));
        m_medal[k]->move(46, 75);
        m_medal[k]->setMinimumSize(36, 14);
        m_name[k] = peltra::placedLabel(card, names[k], QRect(8, 52, 112, 14));
        m_name[k]->setAlignment(Qt::AlignCenter);
        m_name[k]->setTextFormat(Qt::PlainText);
        m_name[k]->setText(QString::fromUtf8(placeholders[k][0]));
        m_num[k] = peltra::placedLabel(card, nums[k], QRect(3, 95, 121, 16));
        m_num[k]->setAlignment(Qt::AlignCenter);
        m_num[k]->setText(QString::fromUtf8(placeholders[k][1]));
    }
    peltra::styledLabel(this, "label_first", QRect(178, 205, 80, 80),
        QStringLiteral("border-image: url(:/shafa_danchuang_bottom_suweiyidai.png);"));
    peltra::styledLabel(
        this, "label_third", QRect(329, 220, 60, 60), QStringLiteral("border-image: url(:/2th_3th.png);"));
    peltra::styledLabel(
        this, "label_second", QRect(50, 220, 60, 60), QStringLiteral("border-image: url(:/2th_3th.png);"));
    peltra::styledLabel(this, "label2", QRect(68, 266, 24, 32), QStringLiteral("background-image: url(:/2th.png);"));
    peltra::styledLabel(
        this, "label1", QRect(180, 255, 76, 41), QStringLiteral("border-image: url(:/shafa_danchuang_top.png);"));
    peltra::styledLabel(this, "label3", QRect(347, 266, 24, 32), QStringLiteral("background-image: url(:/3th.png);"));
    // The pictures are made after the labels they sit on, so they lie above them. Their sizes, 60
    // for the first place and 54 for the others, have to match the sizes used in fillResult.
    m_logo[1] = peltra::placedLabel(this, "label_secondLogo", QRect(53, 223, 54, 54));
    m_logo[2] = peltra::placedLabel(this, "label_thirdLogo", QRect(332, 223, 54, 54));
    m_logo[0] = peltra::placedLabel(this, "label_firstLogo", QRect(188, 216, 60, 60));

    // The timer has a parent and a shared pointer. The pointer is a member, so it goes first and
    // deletes the timer, which takes itself off the parent's list of children before the parent
    // deletes those.
    m_timer.reset(new QTimer(this));
    m_timer->setInterval(1000);
    connect(m_timer.data(), &QTimer::timeout, this, &RpkResultWidget::sltRunTimer);
    // The dialog filters its own events, which is how eventFilter comes to see its Show and
    // WindowDeactivate.
    installEventFilter(this);
}

RpkResultWidget::~RpkResultWidget() = default;

// formatPkValue returns the number as text together with a unit index: 0 for none, 1 for 万, 2 for
// 亿. The pair ("9.5", 1) thus becomes "战斗力: 9.5万".
QString RpkResultWidget::powerText(qint64 score)
{
    const QPair<QString, int> value = RPKKillResult::formatPkValue(score);
    switch (value.second) {
    case 0:
        return QStringLiteral("战斗力: %1").arg(value.first);
    case 1:
        return QStringLiteral("战斗力: %1万").arg(value.first);
    case 2:
        return QStringLiteral("战斗力: %1亿").arg(value.first);
    default:
        return QString();
    }
}

// Expects the contributors in podium order, the biggest first, since the list is not sorted here;
// entries after the third are not shown. A type outside 0 to 2 keeps the banner and background as
// they are.
void RpkResultWidget::fillResult(int type, const QList<stFightUserInfo>& contributors)
{
    static const char* const banners[3][2] = {
        { "border-image: url(:/shengli_danchuang.png);", "border-image: url(:/shengli_bg.png);" },
        { "border-image: url(:/pinju_danchuang.png);", "border-image: url(:/pinju_bg.png);" },
        { "border-image: url(:/shibai_danchuang.png);", "border-image: url(:/shibai_bg.png);" },
    };
    if (type >= 0 && type <= 2) {
        m_icon->setStyleSheet(QLatin1String(banners[type][0]));
        m_bg->setStyleSheet(QLatin1String(banners[type][1]));
    }
    static const int sizes[3] = { 60, 54, 54 };
    static const char* const missing[3] = { "第一名图片不存在", "第二名图片不存在", "第三名图片不存在" };
    for (int k = 0; k < 3; ++k) {
        // A list shorter than three is filled up with default records, whose empty name selects
        // the vacant text below.
        const stFightUserInfo place = k < contributors.size() ? contributors.at(k) : stFightUserInfo();
        m_logo[k]->setPixmap(placePicture(place.headPath, sizes[k], missing[k]));
        if (place.userName.isEmpty()) {
            m_name[k]->setText(QStringLiteral("虚位以待"));
            m_medal[k]->hide();
            m_num[k]->hide();
            continue;
        }
        // Undoes the hiding done for a vacant place, in case the window is filled a second time.
        m_medal[k]->show();
        m_num[k]->show();
        // Cut to 100 pixels, which leaves some room inside the 112 pixel label.
        m_name[k]->setText(QFontMetrics(m_name[k]->font()).elidedText(place.userName, Qt::ElideRight, 100));
        m_medal[k]->setLevel(place.funLevel);
        const QString power = powerText(place.score);
        if (!power.isEmpty())
            m_num[k]->setText(power);
    }
    if (parentWidget())
        peltra::centreInWindow(this);
}

// Counts from 4, and the tick that finds 0 is the one that closes: four ticks take the count from
// 4 to 0 and the fifth closes, about five seconds after the start.
void RpkResultWidget::startAutoClose()
{
    m_closed = false;
    m_countdown = 4;
    m_timer->start(1000);
}

void RpkResultWidget::sltRunTimer()
{
    // A hidden window is closed at the next tick without waiting for the count, so that the PK
    // still gets its ending. The count is below 5 once startAutoClose has run; at the initial 5, a
    // hidden window is only counted down.
    if ((m_countdown < 5 && !isVisible()) || m_countdown == 0) {
        closeResult();
        return;
    }
    --m_countdown;
}

void RpkResultWidget::closeResult()
{
    // Once per showing, like the result dialog: a late deactivation must not
    // end a newer PK.
    if (m_closed)
        return;
    // Set before the signals and close(), because closing can itself deactivate the window and
    // come back here through eventFilter.
    m_closed = true;
    m_timer->stop();
    RLiveMgr* mgr = RLiveMgr::getInstance();
    emit mgr->sigClosepkAllWidget();
    emit mgr->sigReleasePkIcon();
    close();
    emit mgr->sigSetPanelStatusInClosePk();
}

// Watches without consuming: the event still goes on to QDialog. Show clears m_closed so that a
// window shown again can end its PK too.
bool RpkResultWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::WindowDeactivate)
        closeResult();
    else if (watched == this && event->type() == QEvent::Show)
        m_closed = false;
    return QDialog::eventFilter(watched, event);
}
