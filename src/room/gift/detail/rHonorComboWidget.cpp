/*
 * Builds a small popup that shows how far a gift's combo has got for the current anchor. Opening
 * it stores the gift id, asks for the progress, shows the window and starts loading the skin, so
 * the replies fill in a window that is already visible. The progress reply and the skin's style
 * file may arrive in either order. Both end in updateProgressStyle, and the last status and
 * percentage are kept so that the later arrival can paint the bar again.
 */
#include "room/gift/detail/rHonorComboWidget.h"
#include "widgets/WindowPolicy.h"

#include "live/manager/RLiveMgr.h"
#include "rglobal/RGiftListMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RProtoBufMessage.h"
#include "room/gift/luckybag/RLuckyBagSkin.h"
#include "rutility/RRPromiseError.h"
#include "service/requests/BagCmd.h"
#include "service/requests/getResponseErrorText.h"
#include "widgets/rSignalsMgr.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <cmath>

namespace {

const QString kComboStyleFile = QStringLiteral("comboStyle");

} // namespace

// Milliseconds between the two progress queries that follow a sent gift. It is static, so a change
// applies to every instance, but not to timers already running.
int rHonorComboWidget::s_refreshDelayMs = 5000;

rHonorComboWidget::rHonorComboWidget(QWidget* parent)
    : rLuckyBagBase(parent)
{
    setObjectName(QStringLiteral("rHonorComboWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(359, 56);
    auto* layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_bg = new QWidget(this);
    m_bg->setObjectName(QStringLiteral("widget_bg"));
    m_bg->setStyleSheet(QStringLiteral("#widget_bg{image: url(:/2022Annual/2022Annual/honorComboBg.png);}"));
    layout->addWidget(m_bg);

    const QString font = QStringLiteral("font-family:\"微软雅黑\";");
    m_label = new QLabel(QStringLiteral("达到6连击数后可额外开启隐藏礼物特效，并为当前直播间更换1小时昙花背景"), m_bg);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setGeometry(110, 8, 230, 25);
    m_label->setFixedHeight(25);
    m_label->setMaximumWidth(230);
    m_label->setStyleSheet(QStringLiteral("color:#FFFFFF;font-size:9px;") + font);
    m_label->setWordWrap(true);
    m_progress = new QLabel(QStringLiteral("20%"), m_bg);
    m_progress->setObjectName(QStringLiteral("label_progress"));
    m_progress->setGeometry(104, 36, 230, 14);
    m_progress->setMinimumWidth(229);
    m_progress->setFixedHeight(14);
    // The stops at 0.5 and 0.5001 lie so close together that the gradient turns into a sharp edge,
    // which is how a plain label looks like a half-filled bar. This sheet stays until a skin
    // supplies its own template.
    m_progress->setStyleSheet(QStringLiteral(
        "color:#462B0F;font-size:9px;font-family:\"微软雅黑\";background-color: qlineargradient(spread:pad, x1:0, "
        "y1:0, x2:1, y2:0, stop:0 #FEFEB3, stop:0.5 #FBCC3A, stop:0.5001 #4F1CAD, stop:1 #4F1CAD);"
        "border-radius:7px;border:1px solid rgba(255,255,255,0.5);"));
    m_progress->setAlignment(Qt::AlignCenter);
    m_mask = new QWidget(m_bg);
    m_mask->setObjectName(QStringLiteral("widget_mask"));
    m_mask->setGeometry(75, 2, 284, 52);
    m_mask->setStyleSheet(QStringLiteral("#widget_mask{image: url(:/2022Annual/2022Annual/honorComboMask.png);}"));
    m_icon = new QLabel(m_bg);
    m_icon->setObjectName(QStringLiteral("label_icon"));
    m_icon->setGeometry(30, 9, 38, 38);
    m_icon->setFixedSize(38, 38);
    // The lock, its text and the detail button are children of m_mask, so updateProgressStyle
    // shows or hides all of them by switching the mask alone.
    m_lock = new QWidget(m_mask);
    m_lock->setObjectName(QStringLiteral("widget_3"));
    m_lock->setGeometry(60, 10, 24, 24);
    m_lock->setStyleSheet(QStringLiteral("#widget_3{image: url(:/2022Annual/2022Annual/honorComboLock.png);}"));
    m_lockText = new QLabel(QStringLiteral("主播通过完成小小心愿单可解锁"), m_mask);
    m_lockText->setObjectName(QStringLiteral("label_2"));
    m_lockText->setGeometry(84, 15, 150, 14);
    m_detail = new QPushButton(QStringLiteral("查看详情"), m_mask);
    m_detail->setObjectName(QStringLiteral("pushButton_detail"));
    m_detail->setGeometry(230, 37, 32, 11);
    QFont linkFont(QStringLiteral("微软雅黑"));
    linkFont.setPointSize(5);
    linkFont.setUnderline(true);
    m_detail->setFont(linkFont);
    m_detail->setStyleSheet(QStringLiteral("border:0;color:#9AFCFF;"));
    m_detail->setCursor(Qt::PointingHandCursor);

    setWindowFlags(Qt::Dialog | Qt::SubWindow | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    peltra::shapeToWhatItDraws(this);
    // Connects on_pushButton_detail_clicked through the object name pushButton_detail. The name
    // has to be set before this call, and renaming either side alone breaks the click.
    QMetaObject::connectSlotsByName(this);

    const QPointer<rHonorComboWidget> self(this);
    connect(
        rSignalsMgr::getInstance(), &rSignalsMgr::sigSendGiftDetail, this, [this](QString, QString, QString giftId) {
            // m_giftId is empty until the first openLuckyBag, so without the empty check an empty
            // id in the signal would match it and start a query for no gift.
            if (giftId.isEmpty() || giftId != m_giftId) {
                return;
            }
            loadProgress(m_giftId);
            // The second query reads m_giftId when the timer fires, so it asks for the gift open
            // at that moment. Passing this as context drops the call if the popup is destroyed
            // first.
            QTimer::singleShot(s_refreshDelayMs, this, [this] { loadProgress(m_giftId); });
        });
    // The keys are file names inside a skin folder, the values the widgets that draw them.
    // loadComboStyle walks this map, so a further skin image only needs an entry here and a widget
    // with an object name.
    m_styleWidgets.insert(QStringLiteral("comboBg.png"), m_bg);
    m_styleWidgets.insert(QStringLiteral("comboLock.png"), m_lock);
    m_styleWidgets.insert(QStringLiteral("comboMask.png"), m_mask);
}

rHonorComboWidget::~rHonorComboWidget() = default;

// Answers from the list that loadGiftList last stored, so it is false for every id until the first
// successful reply.
bool rHonorComboWidget::hasGift(const QString& giftId)
{
    return m_giftIds.contains(giftId);
}

void rHonorComboWidget::refresh()
{
    loadGiftList();
}

void rHonorComboWidget::loadGiftList()
{
    const QPointer<rHonorComboWidget> self(this);
    BagCmd_getHighSweetGiftList()
        .then([self](const RRServerResponse& response) {
            requireSuccess(response);
            if (self && response.message) {
                // The reply replaces the whole list. After a failed request the earlier list stays
                // in use.
                self->m_giftIds = response.message->getRepeatedString(QStringLiteral("giftId"));
            }
        })
        .fail([](const RRPromiseError& error) {
            emit RLiveMgr::getInstance()->sigPopupNotify(error.getText());
            qInfo().noquote() << error.getText() << "rHonorComboWidget::loadGiftList";
        })
        .fail([] { emit RLiveMgr::getInstance()->sigPopupNotify(QStringLiteral("获取荣耀连击礼物列表错误")); });
}

void rHonorComboWidget::loadProgress(const QString& giftId)
{
    const QPointer<rHonorComboWidget> self(this);
    BagCmd_getHighSweetByGiftId(giftId, RLiveMgr::getInstance()->getLiveAnchorId())
        .then([self](const RRServerResponse& response) {
            requireSuccess(response);
            if (!self || !response.message) {
                return;
            }
            qint32 status = 0;
            qint64 count = 0;
            qint64 complete = 0;
            double percentage = 0;
            QString url;
            response.message->getInt32(QStringLiteral("status"), status, 0);
            response.message->getInt64(QStringLiteral("highSweetCount"), count, 0);
            response.message->getInt64(QStringLiteral("comboComplete"), complete, 0);
            response.message->getDouble(QStringLiteral("percentage"), percentage, 0);
            response.message->getString(QStringLiteral("activityUrl"), url, QString());
            // Only the part that follows the configured web server address; the detail button's
            // slot joins the two.
            self->m_activityUrl = url;
            self->updateProgressStyle(status, percentage);
            self->m_status = status;
            self->m_percentage = percentage;
            // The text comes from the two counts and the bar from the percentage field, so neither
            // is calculated from the other here.
            self->m_progress->setText(QStringLiteral("%1/%2").arg(count).arg(complete));
        })
        .fail([](const RRPromiseError& error) {
            emit RLiveMgr::getInstance()->sigPopupNotify(error.getText());
            qInfo().noquote() << error.getText() << "rHonorComboWidget::loadProgress";
        })
        .fail([] {
            const QString text = QStringLiteral("获取礼物荣耀连击错误");
            emit RLiveMgr::getInstance()->sigPopupNotify(text);
            qInfo().noquote() << text << "rHonorComboWidget::loadProgress";
        });
}

// Status 0 means locked: the mask is shown and the bar is empty whatever the percentage says. With
// any other status the percentage becomes a share, so 40 gives 0.4.
void rHonorComboWidget::updateProgressStyle(int status, double percentage)
{
    double ratio = 0;
    if (status == 0) {
        m_mask->show();
    } else {
        m_mask->hide();
        ratio = percentage / 100;
    }
    // A share the server cannot mean (not a number, below nothing) is an empty bar.
    if (!std::isfinite(ratio) || ratio < 0) {
        ratio = 0;
    }
    QString color = QStringLiteral("white");
    const int textWidth = m_progress->fontMetrics().horizontalAdvance(QStringLiteral("00%"));
    const int width = m_progress->width();
    // The text is centred, so its right edge lies at (width + textWidth) / 2. Once the fill passes
    // that point the skin's colour replaces white. With a width of 230 and a sample 20 wide the
    // limit is 125: a ratio of 0.5 fills 115 and stays white, 0.6 fills 138 and switches.
    if (int(width * ratio) > (width + textWidth) / 2) {
        color = m_colorProgress;
    }
    // Leaves room for the second stop, which is 0.001 further on. A full bar gives 0.998 and
    // 0.999, so both stay below 1 and in rising order.
    if (ratio >= 1) {
        ratio = 0.998;
    }
    if (!m_progressStyle.isEmpty()) {
        // The template's markers are filled from the lowest number up: the ratio, the ratio plus
        // 0.001, then the text colour. A ratio of 0.4 gives 0.4 and 0.401.
        m_progress->setStyleSheet(m_progressStyle.arg(ratio, 0, 'g', 6).arg(ratio + 0.001, 0, 'g', 6).arg(color));
    }
}

void rHonorComboWidget::openLuckyBag(const QString& giftId)
{
    m_giftId = giftId;
    loadProgress(giftId);
    show();
    const QPixmap picture(RGiftListMgr::getInstance()->getGiftImagePathById(giftId));
    if (!picture.isNull()) {
        m_icon->setPixmap(picture.scaled(m_icon->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    loadComboStyle(giftId);
}

void rHonorComboWidget::loadComboStyle(const QString& giftId)
{
    // The family key names a folder: only letters and digits make one.
    const QString key = RLuckyBagSkin::groupOf(giftId);
    if (key.isEmpty()) {
        qInfo() << "rHonorComboWidget::loadComboStyle no skin for the gift id" << giftId;
        return;
    }
    m_styleKey = key;
    m_styleDir = RLuckyBagSkin::localFolder(key);
    const QPointer<rHonorComboWidget> self(this);
    for (auto it = m_styleWidgets.constBegin(); it != m_styleWidgets.constEnd(); ++it) {
        QWidget* widget = it.value();
        const QString path = RLuckyBagSkin::localFile(key, it.key());
        // The selector is the object name, which keeps the image off child widgets. Both values go
        // into one arg call, so a percent sign with a digit in the path is not taken for a marker.
        const QString style = QStringLiteral("#%1{image: url(%2);}").arg(widget->objectName(), path);
        // The raw widget pointer is a child of the popup, so checking self before using it covers
        // both.
        RLuckyBagSkin::fetch(key, it.key()).then([self, widget, style](bool present) {
            if (self && present) {
                widget->setStyleSheet(style);
            }
        });
    }
    // A copy, because opening another gift changes m_styleDir while this fetch is still running.
    const QString folder = m_styleDir;
    RLuckyBagSkin::fetch(key, kComboStyleFile).then([self, folder](bool present) {
        if (self && present) {
            self->applyComboStyle(folder, kComboStyleFile);
        }
    });
}

void rHonorComboWidget::applyComboStyle(const QString& folder, const QString& fileName)
{
    QFile file(folder + fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        return;
    }
    // Reads at most 65536 bytes. Content that does not parse gives an empty object, and a missing
    // key reads as an empty string.
    const QJsonObject style = QJsonDocument::fromJson(file.read(64 * 1024)).object();
    m_thisStyle = style.value(QStringLiteral("thisStyle")).toString();
    m_progressStyle = style.value(QStringLiteral("progressStyle")).toString();
    m_colorProgress = style.value(QStringLiteral("colorProgress")).toString();
    m_label->setText(style.value(QStringLiteral("textContent")).toString());
    m_lockText->setText(style.value(QStringLiteral("textLockState")).toString());
    // Paints again with the stored values, since the progress reply may have come before the
    // template. If no reply has come yet, the initial status 0 shows the mask.
    updateProgressStyle(m_status, m_percentage);
    if (!m_thisStyle.isEmpty()) {
        setStyleSheet(m_thisStyle);
    }
}

void rHonorComboWidget::on_pushButton_detail_clicked()
{
    const QString url = RGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer")) + m_activityUrl;
    // Tests the joined string, so a configured server address is enough to open the browser.
    if (!url.isEmpty()) {
        emit RLiveMgr::getInstance()->sigOpenBrowser(url, false, false);
    }
}
