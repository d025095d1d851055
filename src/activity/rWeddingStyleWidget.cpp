#include "activity/rWeddingStyleWidget.h"

#include "live/manager/RLiveMgr.h"
#include "widgets/RImageLabel.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

const char kWeddingLabelStyle[] = "font-family:Microsoft YaHei;font-size:7px;";

} // namespace

rWeddingStyleWidget::rWeddingStyleWidget(QWidget* parent)
    : QWidget(parent)
    , m_timer(new peltra::SecondTick(this))
{
    setObjectName(QStringLiteral("rWeddingStyleWidget"));
    resize(112, 48);
    auto* background = new QWidget(this);
    background->setObjectName(QStringLiteral("widget_bg"));
    background->setGeometry(0, 0, 112, 48);
    background->setAttribute(Qt::WA_StyledBackground);
    background->setStyleSheet(QStringLiteral("#widget_bg{\n\n\timage: url(:/Activity/Activity/wedding.png);\n}"));

    m_anchorIcon = new RImageLabel(background);
    m_anchorIcon->setObjectName(QStringLiteral("widget_ico1"));
    m_anchorIcon->setGeometry(14, 12, 20, 20);
    m_anchorIcon->setStyleSheet(QStringLiteral("border:1px solid white;\nborder-radius:10px;"));
    m_userIcon = new RImageLabel(background);
    m_userIcon->setObjectName(QStringLiteral("widget_ico2"));
    m_userIcon->setGeometry(31, 12, 20, 20);
    m_userIcon->setStyleSheet(QStringLiteral("border:1px solid white;\nborder-radius:10px;"));
    auto* heart = new QWidget(background);
    heart->setObjectName(QStringLiteral("widget_4"));
    heart->setGeometry(28, 17, 10, 10);
    heart->setAttribute(Qt::WA_StyledBackground);
    heart->setStyleSheet(QStringLiteral("image: url(:/Activity/Activity/wedding2.png);"));

    m_name = new QLabel(QStringLiteral("5字主播… &5字用户昵…"), background);
    m_name->setObjectName(QStringLiteral("label_name"));
    m_name->setGeometry(16, 34, 79, 9);
    m_name->setTextFormat(Qt::PlainText);
    m_name->setStyleSheet(QStringLiteral("color:#9A2D21;\n") + QLatin1String(kWeddingLabelStyle));
    m_look = new QPushButton(QStringLiteral("前去观礼"), background);
    m_look->setObjectName(QStringLiteral("pushButton_look"));
    m_look->setGeometry(57, 16, 38, 16);
    m_look->setStyleSheet(
        QStringLiteral("border:0;\nimage: "
                       "url(:/Activity/Activity/wedding1.png);\ncolor:#CF1700;\nfont-size:7px;\nfont-family:Microsoft "
                       "YaHei;"));
    m_time = new QLabel(QStringLiteral("倒数300S"), background);
    m_time->setObjectName(QStringLiteral("label_time"));
    m_time->setGeometry(60, 6, 32, 9);
    m_time->setStyleSheet(QLatin1String(kWeddingLabelStyle) + QStringLiteral("\ncolor:#B02B00;"));
    heart->raise();

    connect(m_timer, &peltra::SecondTick::tick, this, &rWeddingStyleWidget::countdownStep);
    QMetaObject::connectSlotsByName(this);
}

rWeddingStyleWidget::~rWeddingStyleWidget() = default;

void rWeddingStyleWidget::setWeddingInfo(const QString& userId, const QString& anchorId, const QString& userHeadUrl,
    const QString& anchorHeadUrl, int countDown, const QString& roomId, QString userName, QString anchorName)
{
    m_userIcon->loadImage(userHeadUrl, userId);
    m_anchorIcon->loadImage(anchorHeadUrl, anchorId);
    m_remainingMs = countDown;
    m_roomId = roomId;
    m_name->setText(QStringLiteral("%2&%1").arg(userName, anchorName));
    m_time->setText(QStringLiteral("倒数%1s").arg(m_remainingMs / 1000));
    m_timer->start();
    show();
}

void rWeddingStyleWidget::stop()
{
    m_timer->stop();
    hide();
}

void rWeddingStyleWidget::countdownStep()
{
    if (m_remainingMs < 1) {
        m_timer->stop();
        m_time->setText(QStringLiteral("进行中"));
        return;
    }
    m_time->setText(QStringLiteral("倒数%1s").arg(m_remainingMs / 1000));
    m_remainingMs -= 1000;
}

void rWeddingStyleWidget::on_pushButton_look_clicked()
{
    if (m_roomId.isEmpty()) {
        return;
    }
    stEnterRoom entry;
    entry.roomId = m_roomId;
    entry.bConfirmSwitch = true;
    emit RLiveMgr::getInstance()->sigEnterRoomByPanel(entry);
}
