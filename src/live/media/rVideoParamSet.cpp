#include "live/media/rVideoParamSet.h"

#include "live/media/LiveSettingsShell.h"

#include "live/manager/RLiveMgr.h"
#include "live/media/VideoResolutionPresets.h"
#include "live/media/rrARTCController.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/SkinStyle.h"

#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>

rVideoParamSet::rVideoParamSet(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rVideoParamSet"));
    setWindowTitle(QStringLiteral("画质设置"));
    resize(370, 357);
    setWindowFlags(windowFlags() | Qt::Window | Qt::FramelessWindowHint);
    QFont font(QStringLiteral("Microsoft YaHei"), 10);
    font.setBold(true);
    setFont(font);
    setStyleSheet(QStringLiteral(
        "#rVideoParamSet{background:#0D0C1A;} QLabel{color:white;}"
        "QComboBox{color:white;padding-left:10px;border-radius:16px;background:rgba(27,26,44,1);border:none;}"
        "QComboBox::drop-down{border:none;width:30px;}"
        "QComboBox::down-arrow{image:url(:/ic_xiala_big.png);}"
        "QSpinBox{color:white;padding-left:10px;border-radius:16px;background:rgba(27,26,44,1);border:none;}"
        "QSpinBox::up-button{subcontrol-origin:border;subcontrol-position:top right;width:24px;border:none;}"
        "QSpinBox::down-button{subcontrol-origin:border;subcontrol-position:bottom right;width:24px;border:none;}"
        "QSpinBox::up-arrow{image:url(:/ico_up_small.png);}"
        "QSpinBox::down-arrow{image:url(:/ico_down_small.png);}"));

    const LiveSettingsShell shell = LiveSettingsShell::build(this, QStringLiteral("画质设置"), kTitleBarHeight);
    shell.container->setStyleSheet(QStringLiteral("#widget_container{border-radius:4px;background:#0D0C1A;}"));
    shell.band->setGeometry(0, 0, 561, 48);
    shell.band->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 rgba(97, 18, "
                                             "255, 0.15), stop:1 rgba(230, 8, 234, 0.15));"));
    shell.name->setGeometry(20, 16, 80, 16);
    shell.name->setStyleSheet(QStringLiteral("font: 16px \"PingFangSC-Semibold\"; color: white;"));
    QPushButton* hideButton = shell.hideButton;
    hideButton->setStyleSheet(QStringLiteral("QPushButton{border-image:url(:/panel_close.png);border:none;}"
                                             "QPushButton:hover{background:rgb(255, 84, 57);}"));
    QWidget* body = shell.body;
    body->setStyleSheet(QStringLiteral("#widget{background:#0D0C1A;}"));

    LiveSettingsShell::label(QStringLiteral("开播类型："), QStringLiteral("label_ratio"), body, QRect(36, 39, 70, 20));
    m_type
        = LiveSettingsShell::label(QStringLiteral("直播"), QStringLiteral("label_type"), body, QRect(115, 32, 222, 32));
    m_type->setCursor(Qt::PointingHandCursor);
    m_type->setStyleSheet(QStringLiteral("padding-left:10px;border-radius:16px;background:rgba(27, 26, 44, 1);"));
    LiveSettingsShell::label(
        QStringLiteral("画质参数："), QStringLiteral("label_resolution"), body, QRect(36, 86, 70, 20));
    m_resolution = new QComboBox(body);
    m_resolution->setObjectName(QStringLiteral("comboBox_resolution"));
    m_resolution->setGeometry(115, 79, 222, 32);
    LiveSettingsShell::label(QStringLiteral("帧率："), QStringLiteral("label_fps"), body, QRect(36, 133, 70, 20));
    m_fps = new QSpinBox(body);
    m_fps->setObjectName(QStringLiteral("spinBox_fps"));
    m_fps->setGeometry(115, 126, 222, 32);
    LiveSettingsShell::label(QStringLiteral("码率："), QStringLiteral("label_Bitrate"), body, QRect(36, 180, 70, 20));
    m_bitrate = new QSpinBox(body);
    m_bitrate->setObjectName(QStringLiteral("spinBox_Bitrate"));
    m_bitrate->setGeometry(115, 173, 222, 32);
    m_bitrate->setSingleStep(100);

    auto* cancel = new QPushButton(QStringLiteral("取消"), body);
    cancel->setObjectName(QStringLiteral("pushButton_cancel"));
    cancel->setGeometry(37, 230, 136, 40);
    cancel->setCursor(Qt::PointingHandCursor);
    cancel->setStyleSheet(QStringLiteral(
        "QPushButton{color:white;background:rgba(13, 12, 26, 1);border-radius:20px;border:1px solid rgba(93, 62, "
        "255, 1);font:bold 16px;}QPushButton:hover{background:rgba(51, 180, 255, 1);}"));
    m_save = new QPushButton(QStringLiteral("保存"), body);
    m_save->setObjectName(QStringLiteral("pushButton_save"));
    m_save->setGeometry(197, 229, 136, 40);
    m_save->setCursor(Qt::PointingHandCursor);
    m_save->setStyleSheet(QStringLiteral(
        "QPushButton{color:white;font:bold 16px;border:none;border-radius:20px;background:qlineargradient(x1:0, "
        "y1:0, x2:1, y2:0, stop:0 rgba(135, 18, 255, 1), stop:1 rgba(51, 180, 255, 1));}"
        "QPushButton:hover{background:qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #388BFF, stop:1 #37DAFF);}"));
    m_tips = LiveSettingsShell::label(QStringLiteral("画质参数720P，建议帧率15，码率1500"),
        QStringLiteral("label_tips"), body, QRect(0, 284, 370, 16));
    m_tips->setAlignment(Qt::AlignCenter);
    m_tips->setStyleSheet(QStringLiteral("font-size:10px;color:rgba(142, 142, 147, 1);"));

    connect(hideButton, &QPushButton::clicked, this, &QWidget::close);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    auto* view = new QListView();
    m_resolution->setView(view);
    peltra::appendSkinStyleSheet(view->verticalScrollBar(), QStringLiteral("blackScrollbar.qss"));
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_fps->setRange(rrARTCController::kMinFps, rrARTCController::kMaxFps);
    m_fps->setValue(15);
    m_bitrate->setRange(rrARTCController::kMinBitrate, rrARTCController::kMaxBitrate);
    m_bitrate->setValue(600);
    connect(m_resolution, qOverload<int>(&QComboBox::activated), this, &rVideoParamSet::sltResolutionActivated);
    connect(m_save, &QPushButton::clicked, this, &rVideoParamSet::applyParams);
    hide();
}

rVideoParamSet::~rVideoParamSet() = default;

void rVideoParamSet::showParams()
{
    refreshParams();
    show();
    raise();
    activateWindow();
}

void rVideoParamSet::refreshParams()
{
    const auto* config = rrARTCController::getInstance()->getVideoEncoderConfig();
    updateTips(config->width, config->height);
    m_fps->setValue(config->frameRate);
    m_bitrate->setValue(config->bitrate);
    m_resolution->clear();
    const int liveType = RLiveMgr::getInstance()->m_liveType;
    if (liveType == 0) {
        m_type->setText(QStringLiteral("美女直播"));
    } else if (liveType == 1) {
        m_type->setText(QStringLiteral("游戏直播"));
    } else {
        return;
    }
    const bool whitelisted = rUserInfoManager::getInstance()->isSuperHighDefinitionWhiteList();
    VideoResolutionPresets::fillBox(m_resolution, liveType, whitelisted);
    for (int i = 0; i < m_resolution->count(); ++i) {
        const QSize size = VideoResolutionPresets::sizeOfKey(VideoResolutionPresets::keyOfEntry(m_resolution, i));
        if (size == QSize(config->width, config->height)) {
            m_resolution->setCurrentIndex(i);
        }
    }
}

void rVideoParamSet::updateTips(int width, int height)
{
    const auto config = rrARTCController::getInstance()->makeVideoEncoderConfig(width, height);
    m_tips->setText(QStringLiteral("画质参数%1*%2，建议帧率%3，码率%4")
                        .arg(width)
                        .arg(height)
                        .arg(config.frameRate)
                        .arg(config.bitrate));
}

void rVideoParamSet::sltResolutionActivated(int index)
{
    const int key = VideoResolutionPresets::keyOfEntry(m_resolution, index);
    if (key < 0)
        return;
    const QSize size = VideoResolutionPresets::sizeOfKey(key);
    const auto config = rrARTCController::getInstance()->makeVideoEncoderConfig(size.width(), size.height());
    m_fps->setValue(config.frameRate);
    m_bitrate->setValue(config.bitrate);
    updateTips(size.width(), size.height());
}

void rVideoParamSet::applyParams()
{
    // An empty box has nothing to apply.
    if (m_resolution->count() == 0)
        return;
    const int key = VideoResolutionPresets::keyOfEntry(m_resolution, m_resolution->currentIndex());
    if (key < 0)
        return;
    const QSize size = VideoResolutionPresets::sizeOfKey(key);
    rrARTCController* controller = rrARTCController::getInstance();
    controller->setResolution(size.width(), size.height());
    controller->setFPS(m_fps->value());
    controller->setBitrate(m_bitrate->value());
    close();
}

void rVideoParamSet::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && event->pos().y() > 0 && event->pos().y() < kTitleBarHeight) {
        m_bDragging = true;
        m_dragOffset = event->globalPos() - frameGeometry().topLeft();
    }
    QWidget::mousePressEvent(event);
}

void rVideoParamSet::mouseMoveEvent(QMouseEvent* event)
{
    if ((event->buttons() & Qt::LeftButton) && m_bDragging)
        move(event->globalPos() - m_dragOffset);
    QWidget::mouseMoveEvent(event);
}

void rVideoParamSet::mouseReleaseEvent(QMouseEvent* event)
{
    m_bDragging = false;
    QWidget::mouseReleaseEvent(event);
}
