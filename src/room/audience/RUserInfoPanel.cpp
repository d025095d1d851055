#include "room/audience/RUserInfoPanel.h"

#include "service/images/RCachePath.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

RUserInfoPanel::RUserInfoPanel(const QString& userId, QWidget* parent)
    : QWidget(parent)
    , m_userId(userId)
{
    setObjectName(QStringLiteral("RUserInfoPanel"));
    setWindowTitle(QStringLiteral("资料"));
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint);
    resize(374, 523);
    setMinimumSize(374, 454);
    setMaximumWidth(374);

    auto* main = new QWidget(this);
    main->setObjectName(QStringLiteral("widget_main"));
    main->setGeometry(2, 60, 370, 410);
    main->setStyleSheet(QStringLiteral("#widget_main { border-radius: 6px; background: rgba(27, 26, 44, 1); }"));
    m_labelNickName = new QLabel(main);
    m_labelNickName->setObjectName(QStringLiteral("label_userNickName"));
    m_labelNickName->setGeometry(0, 68, 370, 24);
    m_labelNickName->setAlignment(Qt::AlignCenter);
    m_labelId = new QLabel(main);
    m_labelId->setObjectName(QStringLiteral("label_id"));
    m_labelId->setGeometry(0, 100, 370, 12);
    m_labelId->setAlignment(Qt::AlignCenter);
    m_labelSlogan = new QLabel(main);
    m_labelSlogan->setObjectName(QStringLiteral("label_slogan"));
    m_labelSlogan->setGeometry(32, 130, 306, 61);
    m_labelSlogan->setAlignment(Qt::AlignCenter);
    m_labelSlogan->setWordWrap(true);
    m_labelLogo = new QLabel(this);
    m_labelLogo->setObjectName(QStringLiteral("label_logo"));
    m_labelLogo->setGeometry(145, 25, 82, 82);
    m_labelLogo->setScaledContents(true);
    m_buttonClose = new QPushButton(this);
    m_buttonClose->setObjectName(QStringLiteral("pushButton_close"));
    m_buttonClose->setGeometry(340, 70, 22, 22);
    m_buttonClose->setToolTip(QStringLiteral("关闭"));
    m_buttonClose->setCursor(Qt::PointingHandCursor);
    connect(m_buttonClose, &QPushButton::clicked, this, &QWidget::close);

    connect(rUserImageInfoManager::getInstance(), &rUserImageInfoManager::sigDownLoadImageFinsh, this,
        [this](const QString& id, const QString& path, E_LoadImageType type) {
            if (id == m_userId && type == LoadHeadImage) {
                showAvatar(path);
            }
        });
    showUser(userId);
}

void RUserInfoPanel::showUser(const QString& userId)
{
    const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(userId);
    if (!user) {
        return;
    }
    rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
    const QString head = images->getImagePath(userId, LoadHeadImage);
    if (RCachePath::isReadableImage(head)) {
        showAvatar(head);
    } else {
        images->downLoadImageBySignals(userId, LoadHeadImage, true);
    }
    m_labelNickName->setText(user->getNickName());
    m_labelId->setText(user->m_cuteId.isEmpty() ? userId : user->m_cuteId);
    m_labelSlogan->setText(user->m_strSlogan);
}

void RUserInfoPanel::showAvatar(const QString& path)
{
    m_labelLogo->setPixmap(QPixmap(path));
}

void RUserInfoPanel::closeEvent(QCloseEvent* event)
{
    emit sigClose(m_userId);
    QWidget::closeEvent(event);
}
