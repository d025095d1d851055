/*
 * Plays queued banners one at a time, either as background picture, flash, avatar and scrolling
 * text or as a framed scrolling line. The head of m_bannerQueue keeps its turn until m_timer calls
 * sltStopAnimation. play resets the view, has the pictures named in imageUrls requested if there
 * are some, and then showFirst lays out and fills the widgets and starts the timer. resetView
 * raises m_viewSerial and aborts running downloads, so a pending start or picture of an earlier
 * banner does not reach the current one.
 */
#include "room/chat/RScrollAnimation.h"

#include "kestra/FlashView.h"
#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RHttpComm.h"
#include "room/chat/RMarqueeLabel.h"
#include "room/settings/stEnterRoom.h"
#include "rutility/rrUtility.h"
#include "service/images/rUserImageInfoManager.h"

#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QtPromise>

RScrollAnimation::RScrollAnimation(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RScrollAnimation"));
    setWindowTitle(QStringLiteral("RScrollAnimation"));
    resize(400, 100);
    m_flash = new kestra::FlashView(this);
    m_flash->setObjectName(QStringLiteral("widgetFlash"));
    m_flash->setGeometry(-12, -30, 360, 100);
    m_labelText = new RMarqueeLabel(this);
    m_labelText->setObjectName(QStringLiteral("labelText"));
    m_labelText->setGeometry(110, 30, 230, 20);
    m_labelText->setFont(QFont(QStringLiteral("微软雅黑")));
    m_labelText->setStyleSheet(QStringLiteral("#labelText\n{\n\tfont-family:微软雅黑;\n}"));
    m_labelImage = new QLabel(this);
    m_labelImage->setObjectName(QStringLiteral("labelImage"));
    m_labelImage->setGeometry(0, 2, 350, 76);
    m_labelImage->setScaledContents(true);
    m_labelImage->setAlignment(Qt::AlignCenter);
    m_labelLogo = new QLabel(this);
    m_labelLogo->setObjectName(QStringLiteral("labelLogo"));
    m_labelLogo->setGeometry(40, 20, 40, 40);
    m_labelLogo->setScaledContents(true);
    m_frameStyle = new QFrame(this);
    m_frameStyle->setObjectName(QStringLiteral("frameStyle"));
    m_frameStyle->setGeometry(30, 30, 311, 32);
    m_frameStyle->setFrameShape(QFrame::StyledPanel);
    m_frameStyle->setFrameShadow(QFrame::Raised);
    m_frameStyle->setLineWidth(0);
    m_frameStyle->setStyleSheet(QStringLiteral(
        "#frameStyle {\nbackground-color: qlineargradient(spread : pad, x1 : 0, y1 : 0, x2 : 1, y2 : 0, stop : 0 "
        "#0DA7FF, stop:1 #2BD9FF);\nborder-radius: 16px;\nborder:2px solid rgba(255,250,11,1);\n}\nQLabel\n{\n"
        "font-size: 14px;\ncolor: #FFFFFF;\n}"));
    auto* layout = new QHBoxLayout(m_frameStyle);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(6);
    layout->setContentsMargins(12, 0, 0, 0);
    m_labelHorn = new QLabel(m_frameStyle);
    m_labelHorn->setObjectName(QStringLiteral("labelHorn"));
    m_labelHorn->setFixedSize(16, 16);
    m_labelHorn->setPixmap(QPixmap(QStringLiteral(":/live_ic_guanbo.png")));
    m_labelHorn->setScaledContents(true);
    layout->addWidget(m_labelHorn);
    m_labelStyleText = new RMarqueeLabel(m_frameStyle);
    m_labelStyleText->setObjectName(QStringLiteral("labelStyleText"));
    m_labelStyleText->setMinimumSize(0, 18);
    m_labelStyleText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(m_labelStyleText);
    // raise brings a widget to the front, so the last call ends on top: from back to front
    // picture, flash, text, logo, frame. applyLayout later swaps text and flash where a banner
    // needs it.
    m_labelImage->raise();
    m_flash->raise();
    m_labelText->raise();
    m_labelLogo->raise();
    m_frameStyle->raise();
    // RMarqueeLabel starts ticking in its constructor; both labels are stopped here until a banner
    // sets their text.
    m_labelText->clearText();
    m_labelStyleText->clearText();

    m_timer.setSingleShot(true);
    m_timer.setInterval(10000);
    connect(&m_timer, &QTimer::timeout, this, &RScrollAnimation::sltStopAnimation);
    resetView();
}

RScrollAnimation::~RScrollAnimation()
{
    // Sent while the object is still whole: abort finishes an open reply at once, and the handler
    // connected in download can still run and schedule the reply's deletion.
    emit sigAbortRequest();
}

void RScrollAnimation::addBanner(const ScrollBannerInfo& info)
{
    // A banner that joins a non-empty queue waits its turn, also while the first one is still held
    // up by its picture requests and the timer has not started.
    const bool wasEmpty = m_bannerQueue.isEmpty();
    m_bannerQueue.append(info);
    qInfo().noquote() << "添加横幅:" << info.text;
    if (wasEmpty)
        play();
}

void RScrollAnimation::clearAll()
{
    m_timer.stop();
    m_bannerQueue.clear();
    resetView();
}

void RScrollAnimation::sltStopAnimation()
{
    m_timer.stop();
    if (!m_bannerQueue.isEmpty()) {
        qInfo().noquote() << "停止横幅:" << m_bannerQueue.first().text;
        m_bannerQueue.removeFirst();
    }
    play();
}

void RScrollAnimation::resetView()
{
    // A handler left over from an earlier play compares this number and gives up. Without it,
    // clearing the queue and adding a new banner right away would let the old handler call
    // showFirst for the new banner as well.
    ++m_viewSerial;
    m_prefetching = false;
    emit sigAbortRequest();
    m_labelImage->clear();
    m_labelLogo->clear();
    m_labelText->clearText();
    m_labelStyleText->clearText();
    m_frameStyle->hide();
    m_flash->reload(std::string(), std::string(), 1.0f);
    hide();
}

void RScrollAnimation::play()
{
    resetView();
    if (m_bannerQueue.isEmpty())
        return;
    const QStringList urls = m_bannerQueue.first().imageUrls;
    if (urls.isEmpty()) {
        showFirst();
        return;
    }
    // Pictures the text refers to go into the image cache first; the
    // downloads themselves are not awaited. The banner shows from the event
    // loop once the requests are out, and only if it is still the one to show.
    m_prefetching = true;
    const quint64 serial = m_viewSerial;
    QPointer<RScrollAnimation> self(this);
    QtPromise::resolve(urls).then([self, serial](const QStringList& pictures) {
        if (!self || self->m_viewSerial != serial || self->m_bannerQueue.isEmpty())
            return;
        for (const QString& url : pictures)
            rUserImageInfoManager::getInstance()->requestTempImage(url);
        self->m_prefetching = false;
        self->showFirst();
    });
}

// Needs a non-empty queue and a view fresh from resetView: parts this banner does not use are not
// cleared here, and the marquees begin at their start offset because resetView put them there.
void RScrollAnimation::showFirst()
{
    const ScrollBannerInfo info = m_bannerQueue.first();
    show();
    // Must come before the picture code, which uses the m_avatarWidth and m_avatarHeight set
    // there.
    applyLayout(info);
    RMarqueeLabel* timing = nullptr;
    if (info.isStyleFrame) {
        m_frameStyle->show();
        m_labelStyleText->setText(info.text);
        timing = m_labelStyleText;
    } else {
        m_frameStyle->hide();
        // Type 1 names a local picture and type 2 one to download; other types leave the logo
        // empty. A local picture that fails the check is only logged, and the banner goes on.
        if (info.avatarType == 1) {
            if (!rrUtility::checkImageSize(info.avatar, QSize(128, 128)))
                qInfo().noquote() << "滚动横幅头像图片不存在" << info.avatar;
            m_labelLogo->setPixmap(generatePixmap(
                QPixmap(info.avatar), QRect(0, 0, m_avatarWidth, m_avatarHeight), m_avatarWidth, false, 0, Qt::white));
        } else if (info.avatarType == 2) {
            downloadAvatar(QUrl(info.avatar));
        }
        if (!info.bgImageUrl.isEmpty())
            download(QUrl(info.bgImageUrl.trimmed()), m_labelImage, false);
        if (!info.flashName.isEmpty() && !info.flashUrl.isEmpty()) {
            QPointer<RScrollAnimation> self(this);
            const std::string name = info.flashName.toStdString();
            m_flash->reload(
                name, info.flashPath.toStdString(), info.flashUrl.toStdString(),
                [self, name](bool ready) {
                    if (ready && self)
                        self->m_flash->play(name, 0);
                },
                float(info.flashScale));
        }
        m_labelText->setText(info.text);
        qInfo().noquote() << "播放横幅:" << info.text;
        timing = m_labelText;
    }
    // The turn lasts one full pass of the text, not the 10000 ms set in the constructor: 240
    // pixels of text give (240 + 60) * 30 = 9000 ms.
    m_timer.start(timing->scrollDuration(RMarqueeLabel::kStartOffset));
}

void RScrollAnimation::download(const QUrl& url, QLabel* target, bool asAvatar)
{
    QNetworkRequest request(url);
    RHttpComm::getInstance()->setHttpHeaderUserAgent(request);
    QNetworkReply* reply = RHttpComm::getInstance()->getNetworkManager()->get(request);
    // Ties the reply to the banner's turn: both resetView and the destructor send this signal.
    connect(this, &RScrollAnimation::sigAbortRequest, reply, &QNetworkReply::abort);
    QPointer<QLabel> label(target);
    connect(reply, &QNetworkReply::finished, this, [this, reply, label, asAvatar] {
        // An aborted request (the banner was cleared) is closed: nothing to read.
        const QByteArray data = reply->isOpen() ? reply->readAll() : QByteArray();
        // Scheduled before the checks, so the early return frees the reply too. It has to be
        // deleteLater, because the reply's own signal is still being delivered.
        reply->deleteLater();
        if (data.isEmpty() || !label || reply->error() != QNetworkReply::NoError)
            return;
        QPixmap pixmap;
        pixmap.loadFromData(data);
        // The size fields still belong to the banner that asked, since a change of banner aborts
        // the request.
        if (asAvatar)
            pixmap = generatePixmap(
                pixmap, QRect(0, 0, m_avatarWidth, m_avatarHeight), m_avatarWidth, false, 0, Qt::white);
        label->setPixmap(pixmap);
    });
}

void RScrollAnimation::downloadAvatar(QUrl url)
{
    // An address without a scheme is taken as a path on the image server. The two strings are
    // joined as they are, so a slash between them has to come from one of them.
    if (url.scheme().isEmpty())
        url = QUrl(RGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer")) + url.toString());
    download(url, m_labelLogo, true);
}

// Places the widgets for one banner. A rectangle that is not valid, such as a default QRect, falls
// back to a fixed one, so no position carries over from the banner before.
void RScrollAnimation::applyLayout(const ScrollBannerInfo& info)
{
    // With both a background picture and a flash the text goes under the flash, except for texts
    // that contain this phrase; in the other cases it lies above the flash.
    if (!info.bgImageUrl.isEmpty() && !info.flashName.isEmpty() && !info.text.contains(QStringLiteral("无双帝王套")))
        m_labelText->stackUnder(m_flash);
    else
        m_flash->stackUnder(m_labelText);
    m_labelImage->setGeometry(info.bgRect.isValid() ? info.bgRect : QRect(0, 22, 350, 76));
    m_flash->setGeometry(info.flashRect.isValid() ? info.flashRect : QRect(0, -20, 340, 120));
    const int textWidth = (!info.flashName.isEmpty() && info.bgImageUrl.isEmpty()) ? 160 : 200;
    m_labelText->setGeometry(info.textRect.isValid() ? info.textRect : QRect(110, 52, textWidth, 20));
    if (info.avatarRect.isValid()) {
        m_avatarWidth = info.avatarRect.width();
        m_avatarHeight = info.avatarRect.height();
        m_labelLogo->setGeometry(info.avatarRect);
    } else {
        m_avatarWidth = 40;
        m_avatarHeight = 40;
        m_labelLogo->setGeometry(40, 40, 40, 40);
    }
    // The mask limits painting and clicks alike, so a text or logo rectangle outside the picture
    // and the flash is cut off. It is built from the geometries set above and therefore comes
    // last.
    if (info.isStyleFrame)
        setMask(QRegion(m_frameStyle->geometry()));
    else
        setMask(QRegion(m_labelImage->geometry()).united(m_flash->geometry()));
}

void RScrollAnimation::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_bannerQueue.isEmpty())
        return;
    // This is a reference into the queue, so the room id is copied into entry before the signal
    // goes out and its receivers get a chance to change the queue.
    const ScrollBannerInfo& info = m_bannerQueue.first();
    RLiveMgr* manager = RLiveMgr::getInstance();
    if (!manager->m_isInRoom || info.roomId.isEmpty())
        return;
    stEnterRoom entry;
    entry.roomId = info.roomId;
    entry.bConfirmSwitch = true;
    emit manager->sigEnterRoomByPanel(entry);
}
