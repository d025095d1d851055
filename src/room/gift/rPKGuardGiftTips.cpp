#include "room/gift/rPKGuardGiftTips.h"
#include "widgets/WindowPolicy.h"

#include "rglobal/RGiftListMgr.h"
#include "service/images/rUserImageInfoManager.h"
#include "widgets/OutsideText.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

rPKGuardGiftTips::rPKGuardGiftTips(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rPKGuardGift"));
    resize(245, 94);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setStyleSheet(QStringLiteral("#frame { border-radius: 6px; background: #F7F7F7; }"));
    layout->addWidget(frame);

    m_image = new QLabel(frame);
    m_image->setObjectName(QStringLiteral("label_image"));
    m_image->setGeometry(16, 28, 38, 38);
    m_image->setScaledContents(true);
    m_image->setAlignment(Qt::AlignCenter);
    m_name = new QLabel(QStringLiteral("名称"), frame);
    m_name->setObjectName(QStringLiteral("label_name"));
    m_name->setGeometry(62, 15, 140, 16);
    m_name->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_name->setStyleSheet(QStringLiteral("font: bold 12px \"微软雅黑\"; color: #1E1E20;"));
    m_text = new QLabel(QStringLiteral("介绍"), frame);
    m_text->setObjectName(QStringLiteral("label_text"));
    m_text->setGeometry(62, 40, 160, 45);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_text->setWordWrap(true);
    m_text->setStyleSheet(QStringLiteral("font: 12px \"微软雅黑\"; color: #000000;"));
    auto* tag = new QLabel(frame);
    tag->setObjectName(QStringLiteral("label"));
    tag->setGeometry(205, 15, 26, 14);
    tag->setPixmap(QPixmap(QStringLiteral(":/gift/gift/gift_tips.png")));

    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    peltra::shapeToWhatItDraws(this);
    qApp->installEventFilter(this);
}

rPKGuardGiftTips::~rPKGuardGiftTips()
{
    qApp->removeEventFilter(this);
}

QString rPKGuardGiftTips::nameText() const
{
    return m_name->text();
}

QString rPKGuardGiftTips::descText() const
{
    return m_text->text();
}

bool rPKGuardGiftTips::hasPicture() const
{
    return !m_image->pixmap(Qt::ReturnByValue).isNull();
}

void rPKGuardGiftTips::showGiftTips(const QString& giftId)
{
    if (giftId.isEmpty()) {
        return;
    }
    m_image->clear();
    m_name->clear();
    m_text->clear();
    RGiftListMgr* gifts = RGiftListMgr::getInstance();
    const RGiftInfo gift = gifts->getGiftInfoById(giftId);
    outsidetext::setPlain(m_name, gift.giftName);
    outsidetext::setPlain(m_text, gift.giftDesc);
    const QString url = gifts->getGiftImageUrlById(giftId);
    const QString path = gifts->getGiftImagePathById(giftId);
    if (!url.isEmpty() && !path.isEmpty()) {
        QPointer<rPKGuardGiftTips> self(this);
        rUserImageInfoManager::getInstance()->requestImageFile(path, url, true).then([self](const QString& local) {
            if (self && !local.isEmpty()) {
                self->m_image->setPixmap(QPixmap(local));
            }
        });
    }
    show();
}

bool rPKGuardGiftTips::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && isVisible()) {
        hide();
    }
    return QWidget::eventFilter(watched, event);
}
