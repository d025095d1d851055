/*
 * Draws a small progress bar and fills it from the server for the user picked in the gift service.
 * Hub signals show, hide or refresh it, and a newly selected user is stored and refreshed through
 * setSendUser(). m_shown records whether the bar was asked for, which can differ from isVisible()
 * while a parent panel is hidden.
 */
#include "activity/rSnowProgress.h"
#include "widgets/WindowPolicy.h"

#include "live/manager/RLiveMgr.h"
#include "rnetwork/RProtoBufMessage.h"
#include "room/gift/rGiftManager.h"
#include "rutility/RRPromiseError.h"
#include "service/requests/HongBaoRainCmd.h"
#include "service/requests/getResponseErrorText.h"
#include "widgets/rSignalsMgr.h"

#include <QDebug>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QtPromise>

rSnowProgress::rSnowProgress(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rSnowProgress"));
    resize(369, 46);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    peltra::shapeToWhatItDraws(this);

    m_board = new QLabel(this);
    m_board->setObjectName(QStringLiteral("boardLab"));
    m_board->setGeometry(0, 0, 369, 46);
    m_board->setStyleSheet(QStringLiteral("border-image: url(:/snow/snowRain/jdd_bxll.png);"));

    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("textLab"));
    m_text->setGeometry(16, 15, 228, 18);
    // Mirrors the label's default left alignment, so the text ends at x = 16 + 228 = 244, next to
    // the ice picture at 260.
    m_text->setLayoutDirection(Qt::RightToLeft);
    m_text->setStyleSheet(QStringLiteral("color:white;font-size:12px;line-height:16px;"));
    m_text->setText(QStringLiteral("主播收集活动礼物即可累计【下雪啦】进度"));

    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setGeometry(275, 17, 84, 12);
    m_progressBar->setOrientation(Qt::Horizontal);
    m_progressBar->setTextVisible(true);
    m_progressBar->setFormat(QStringLiteral("%v/%m"));
    // Starting numbers that read 50000/80000 until the first reply replaces them. The maximum is
    // set first because the default of 100 would reject the value.
    m_progressBar->setMaximum(80000);
    m_progressBar->setValue(50000);
    m_progressBar->setStyleSheet(QStringLiteral(
        "QProgressBar{border:none;border-radius:5px;background-color:rgb(9,114,195);color:white;font-size:10px;}"
        "QProgressBar::chunk{border-radius:5px;background-color:rgb(239,133,194);}"));

    // Created after the bar and therefore stacked above it, covering its left end from x = 275 to
    // 286.
    m_icePic = new QLabel(this);
    m_icePic->setObjectName(QStringLiteral("icePicLab"));
    m_icePic->setGeometry(260, 10, 26, 26);
    m_icePic->setStyleSheet(QStringLiteral("border-image: url(:/snow/snowRain/ic_bx.png);"));

    // Keeps the numbers at the right, clear of the picture over the bar's left end.
    m_progressBar->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    rSignalsMgr* hub = rSignalsMgr::getInstance();
    connect(hub, &rSignalsMgr::sigHideSnowProgress, this, [this] { hideProgress(); });
    connect(hub, &rSignalsMgr::sigShowSnowProgress, this, [this] { requestProgress(); });
    connect(hub, &rSignalsMgr::sigUpdateSnowProgress, this, [this] { updateProgress(); });
    connect(rGiftManager::getInstance(), &rGiftManager::sigSelectedSendUser, this,
        [this](const QString& userId) { setSendUser(userId); });
}

rSnowProgress::~rSnowProgress() = default;

// Does not wait for the reply: the bar appears with its previous numbers and changes when the
// answer arrives. After an error or a reply without a message those numbers remain.
void rSnowProgress::requestProgress()
{
    QPointer<rSnowProgress> self(this);
    HongBaoRainCmd_getUserHongbaoTaskDetail(m_sendUserId)
        .then([self](const RRServerResponse& response) {
            if (!self) {
                return;
            }
            if (response.state != 1) {
                throw RRPromiseError(getResponseErrorText(response), response.state);
            }
            if (!response.message) {
                qInfo() << "snow task progress: the reply carries no message";
                return;
            }
            qint64 score = 0;
            qint64 nextLimit = 0;
            response.message->getInt64(QStringLiteral("score"), score, 0);
            response.message->getInt64(QStringLiteral("nextLimit"), nextLimit, 0);
            // The limit goes first: a bar ignores a value above its old maximum.
            self->m_progressBar->setMaximum(static_cast<int>(nextLimit));
            // A score of 1200 with a limit of 5000 reads 1200/5000. A limit of 0 equals the bar's
            // minimum, which Qt shows as a busy indicator.
            self->m_progressBar->setValue(static_cast<int>(score));
        })
        .fail([](const RRPromiseError& error) { emit RLiveMgr::getInstance()->sigShowToast(error.getText()); });
    m_shown = true;
    show();
}

void rSnowProgress::hideProgress()
{
    m_shown = false;
    hide();
}

void rSnowProgress::updateProgress()
{
    // isVisible() is also false while a parent is hidden, so updates cause no requests then.
    if (isVisible()) {
        requestProgress();
    }
}

void rSnowProgress::setSendUser(const QString& userId)
{
    m_sendUserId = userId;
    // Tests the flag and not the visibility, so a bar inside a hidden panel is already up to date
    // for the new user when the panel reappears.
    if (m_shown) {
        requestProgress();
    }
}

// Leaves m_shown alone: being hidden along with a parent panel does not count as hideProgress().
void rSnowProgress::hideEvent(QHideEvent* event)
{
    Q_UNUSED(event);
}
