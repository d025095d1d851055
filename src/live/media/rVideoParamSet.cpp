/*
 * Builds the live picture-quality window and moves its values between the controls and
 * rrARTCController. The constructor lays out the widgets with placeholder values; showParams then
 * loads the controller's current encoder configuration through refreshParams before the window
 * appears. Picking a resolution only rewrites the controls and the hint line with the suggested
 * values for that size. The choice is handed on in applyParams, through
 * VideoResolutionPresets::applyToCamera. Entries of the resolution box are read as preset keys,
 * and a key is turned into a size when one is needed.
 */
#include "live/media/rVideoParamSet.h"

#include "live/manager/RLiveMgr.h"
#include "live/media/VideoResolutionPresets.h"
#include "live/media/rrARTCController.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/FramelessShell.h"
#include "widgets/Present.h"
#include "widgets/SkinStyle.h"

#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>

rVideoParamSet::rVideoParamSet(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rVideoParamSet"));
    setWindowTitle(QStringLiteral("画质设置"));
    resize(370, 357);
    auto* shell = new FramelessShell(this, windowFlags() | Qt::Window);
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

    shell->addFrame({ QStringLiteral("widget_container"), {},
                        QStringLiteral("#widget_container{border-radius:4px;background:#0D0C1A;}") },
        QMargins(), QStringLiteral("verticalLayout_2"), FramelessShell::Panel::Widget);
    // Dragged by the title bar.
    const FramelessShell::Column column = shell->addColumn({ QStringLiteral("widget_liveOptionTitle") },
        kTitleBarHeight, { QStringLiteral("widget"), {}, QStringLiteral("#widget{background:#0D0C1A;}") }, nullptr,
        QStringLiteral("verticalLayout_3"));
    FramelessShell::label({ QStringLiteral("label"), QRect(0, 0, 561, 48),
                              QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 rgba(97, 18, "
                                             "255, 0.15), stop:1 rgba(230, 8, 234, 0.15));") },
        column.strip);
    shell->addTitle(
        { QStringLiteral("label_Name"), QRect(20, 16, 80, 16),
            QStringLiteral("font: 16px \"PingFangSC-Semibold\"; color: white;"), QStringLiteral("画质设置") },
        column.strip);
    shell->addCloseButton({ QStringLiteral("pushButton_hide"), QRect(333, 12, 24, 24),
                              QStringLiteral("QPushButton{border-image:url(:/panel_close.png);border:none;}"
                                             "QPushButton:hover{background:rgb(255, 84, 57);}") },
        column.strip);
    // Children of body are placed relative to it, not to the window. The four fields are 47 pixels
    // apart (y = 32, 79, 126, 173) and each caption starts 7 pixels below the top of its field, so
    // a new row has to shift everything under it by 47.
    QWidget* body = column.body;

    FramelessShell::label(
        { QStringLiteral("label_ratio"), QRect(36, 39, 70, 20), {}, QStringLiteral("开播类型：") }, body);
    // A label rather than an input: the live type is shown here but cannot be changed, and
    // refreshParams replaces the text for the types it knows.
    m_type = FramelessShell::label(
        { QStringLiteral("label_type"), QRect(115, 32, 222, 32), {}, QStringLiteral("直播") }, body);
    m_type->setCursor(Qt::PointingHandCursor);
    m_type->setStyleSheet(QStringLiteral("padding-left:10px;border-radius:16px;background:rgba(27, 26, 44, 1);"));
    FramelessShell::label(
        { QStringLiteral("label_resolution"), QRect(36, 86, 70, 20), {}, QStringLiteral("画质参数：") }, body);
    m_resolution = new QComboBox(body);
    m_resolution->setObjectName(QStringLiteral("comboBox_resolution"));
    m_resolution->setGeometry(115, 79, 222, 32);
    FramelessShell::label({ QStringLiteral("label_fps"), QRect(36, 133, 70, 20), {}, QStringLiteral("帧率：") }, body);
    m_fps = new QSpinBox(body);
    m_fps->setObjectName(QStringLiteral("spinBox_fps"));
    m_fps->setGeometry(115, 126, 222, 32);
    FramelessShell::label(
        { QStringLiteral("label_Bitrate"), QRect(36, 180, 70, 20), {}, QStringLiteral("码率：") }, body);
    m_bitrate = new QSpinBox(body);
    m_bitrate->setObjectName(QStringLiteral("spinBox_Bitrate"));
    m_bitrate->setGeometry(115, 173, 222, 32);
    // One click moves the rate by 100, for example from 600 to 700; typed values in between are
    // still accepted.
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
    m_tips = FramelessShell::label({ QStringLiteral("label_tips"), QRect(0, 284, 370, 16), {},
                                       QStringLiteral("画质参数720P，建议帧率15，码率1500") },
        body);
    m_tips->setAlignment(Qt::AlignCenter);
    m_tips->setStyleSheet(QStringLiteral("font-size:10px;color:rgba(142, 142, 147, 1);"));

    // Closing does not undo the edits in the controls; the next showParams overwrites them.
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    // Created without a parent because setView gives the box ownership of it.
    auto* view = new QListView();
    m_resolution->setView(view);
    peltra::appendSkinStyleSheet(view->verticalScrollBar(), QStringLiteral("blackScrollbar.qss"));
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_fps->setRange(rrARTCController::kMinFps, rrARTCController::kMaxFps);
    m_fps->setValue(15);
    // The range has to be set before the value: a QSpinBox starts with 0 to 99 and clamps what it
    // is given, so 600 would otherwise become 99.
    m_bitrate->setRange(rrARTCController::kMinBitrate, rrARTCController::kMaxBitrate);
    m_bitrate->setValue(600);
    // The activated signal follows a choice by the user, not a setCurrentIndex call. With
    // currentIndexChanged, the preselection in refreshParams would replace the stored frame rate
    // and bit rate by the suggested ones.
    connect(m_resolution, qOverload<int>(&QComboBox::activated), this, &rVideoParamSet::sltResolutionActivated);
    connect(m_save, &QPushButton::clicked, this, &rVideoParamSet::applyParams);
    hide();
}

rVideoParamSet::~rVideoParamSet() = default;

void rVideoParamSet::showParams()
{
    refreshParams();
    peltra::present(this);
}

void rVideoParamSet::refreshParams()
{
    const auto* config = rrARTCController::getInstance()->getVideoEncoderConfig();
    updateTips(config->width, config->height);
    m_fps->setValue(config->frameRate);
    // The spin box clamps to its range, so a stored bit rate of 0 is displayed as 500, and
    // applyParams would pass on 500.
    m_bitrate->setValue(config->bitrate);
    // Emptied before the type is checked, so that entries of an earlier live type do not survive
    // the early return below; applyParams then finds an empty box and does nothing.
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
    // Preselects the entry whose size equals the current width and height. Without a match the
    // selection stays as fillBox left it, and with several matches the last one wins because the
    // loop runs on.
    for (int i = 0; i < m_resolution->count(); ++i) {
        const QSize size = VideoResolutionPresets::sizeOfKey(VideoResolutionPresets::keyOfEntry(m_resolution, i));
        if (size == QSize(config->width, config->height)) {
            m_resolution->setCurrentIndex(i);
        }
    }
}

void rVideoParamSet::updateTips(int width, int height)
{
    // The hint shows what makeVideoEncoderConfig suggests for this size, which can differ from the
    // values currently in the spin boxes.
    const auto config = rrARTCController::getInstance()->makeVideoEncoderConfig(width, height);
    m_tips->setText(QStringLiteral("画质参数%1*%2，建议帧率%3，码率%4")
                        .arg(width)
                        .arg(height)
                        .arg(config.frameRate)
                        .arg(config.bitrate));
}

// Replaces any frame rate and bit rate the user typed before, so a custom rate has to be entered
// after the resolution is chosen. A negative key leaves the controls and the hint as they are.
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
    // On failure the window stays open with the entered values, so the user can try again or
    // cancel.
    if (!VideoResolutionPresets::applyToCamera(m_resolution, m_fps->value(), m_bitrate->value()))
        return;
    close();
}
