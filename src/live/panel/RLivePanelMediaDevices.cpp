// The live window's devices and volumes: the speaker, microphone and camera
// choosers filled from the RTC engine, the three volume popups of the bottom
// bar and the volumes restored from the user's settings.
#include "live/panel/RLivePanel.h"

#include "live/manager/RLiveMgr.h"
#include "live/media/rrARTCController.h"
#include "rnetwork/RGlobalConfig.h"
#include "rutility/RUtilityLib.h"
#include "widgets/QMyButton.h"
#include "widgets/rComboBox.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

QString savedVolume(const QString& key, const QString& fallback)
{
    const QString group = RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
    return RLiveMgr::getInstance()->m_settings.getValue(group, key, fallback);
}

// The camera chosen last is kept with the video parameters, so that it is
// picked again after a restart.
const char kVideoGroup[] = "VideoParams";
const char kCameraKey[] = "CameraId";

QString storedCamera()
{
    return RLiveMgr::getInstance()->m_settings.getValue(
        QLatin1String(kVideoGroup), QLatin1String(kCameraKey), QString());
}

void storeCamera(const QString& id)
{
    RLiveMgr::getInstance()->m_settings.setValue(QLatin1String(kVideoGroup), QLatin1String(kCameraKey), id);
}

void setVolumeIcon(QPushButton* button, int value, const char* closed, const char* open)
{
    button->setIcon(QIcon(QString::fromLatin1(value == 0 ? closed : open)));
    button->setIconSize(QSize(25, 25));
}

// Fills a device chooser and selects the device in use (by its name; the
// last item of that name wins).
void fillDevices(QComboBox* combo, const QVector<QPair<QString, QString>>& devices, const QString& inUse)
{
    combo->clear();
    for (const auto& device : devices) {
        combo->addItem(device.first, device.second);
        if (device.first == inUse)
            combo->setCurrentIndex(combo->count() - 1);
    }
}

} // namespace

void RLivePanel::initVoiceSettings()
{
    getSpeakerList();
    connect(ui.comboBoxSpeak, QOverload<int>::of(&QComboBox::activated), this, &RLivePanel::sltSwitchSpeak);
    connect(ui.comboBoxSpeak, &rComboBox::sigPopup, this, &RLivePanel::getSpeakerList);
    getMicList();
    connect(ui.comboBoxMic, QOverload<int>::of(&QComboBox::activated), this, &RLivePanel::sltSwitchMic);
    connect(ui.comboBoxMic, &rComboBox::sigPopup, this, &RLivePanel::getMicList);

    // The speaker's volume is applied at once; the microphone's and the
    // background sound's only when they are changed.
    m_savedSoundVolume = savedVolume(QStringLiteral("VoiceValue"), QStringLiteral("100")).toInt();
    m_soundSlider.setParent(this);
    m_soundSlider.hide();
    m_soundSlider.setIconType(RSliderWidget::Speaker);
    connect(&m_soundSlider, &RSliderWidget::sigValueChanged, this, &RLivePanel::sltSoundVoiceValue);
    connect(ui.pushButton_system, &QMyButton::WidgetShow, this, [this] { showVolumePopup(0); });
    m_soundSlider.setValue(m_savedSoundVolume);

    m_savedMicVolume = savedVolume(QStringLiteral("MicValue"), QStringLiteral("50")).toInt();
    m_micSlider.setParent(this);
    m_micSlider.hide();
    m_micSlider.setLastValue(m_savedMicVolume);
    m_micSlider.setIconType(RSliderWidget::Microphone);
    connect(&m_micSlider, &RSliderWidget::sigValueChanged, this, &RLivePanel::sltMicroPhoneVoiceValue);
    connect(ui.pushButton_microPhone, &QMyButton::WidgetShow, this, [this] { showVolumePopup(1); });

    m_savedBgmVolume = savedVolume(QStringLiteral("BgValue"), QStringLiteral("50")).toInt();
    m_bgmSlider.setParent(this);
    m_bgmSlider.hide();
    m_bgmSlider.setLastValue(m_savedBgmVolume);
    m_bgmSlider.setIconType(RSliderWidget::SoundCapture);
    connect(&m_bgmSlider, &RSliderWidget::sigValueChanged, this, &RLivePanel::sltBGMVoiceValue);
    connect(ui.pushButton_soundCatch, &QMyButton::WidgetShow, this, [this] { showVolumePopup(2); });
}

// 0 speaker, 1 microphone, 2 background sound. The microphone's and the
// background sound's popups need their button enabled and no ban by the
// room's administrator.
void RLivePanel::showVolumePopup(int which)
{
    QPushButton* buttons[] = { ui.pushButton_system, ui.pushButton_microPhone, ui.pushButton_soundCatch };
    RSliderWidget* sliders[] = { &m_soundSlider, &m_micSlider, &m_bgmSlider };
    if (which < 0 || which > 2)
        return;
    QPushButton* button = buttons[which];
    RSliderWidget* slider = sliders[which];
    if (which > 0) {
        if (!button->isEnabled())
            return;
        if (m_micClosedByRoom) {
            emit RLiveMgr::getInstance()->sigShowToast(QStringLiteral("管理员已禁麦"));
            return;
        }
    }
    slider->move(inRoom(button->x() - 4, roomRect().height() - slider->height() + 10));
    slider->show();
    slider->raise();
}

void RLivePanel::sltSoundVoiceValue(int value)
{
    setVolumeIcon(ui.pushButton_system, value, ":/sound_closed.png", ":/sound.png");
    rrARTCController::getInstance()->adjustPlaybackSignalVolume(value);
    ChangeDaRizuVolume(value);
}

void RLivePanel::sltMicroPhoneVoiceValue(int value)
{
    setVolumeIcon(ui.pushButton_microPhone, value, ":/microphone_closed.png", ":/microphone.png");
    rrARTCController::getInstance()->adjustRecordingSignalVolume(value);
}

void RLivePanel::sltBGMVoiceValue(int value)
{
    setVolumeIcon(ui.pushButton_soundCatch, value, ":/soundCatch_Closed.png", ":/soundCatch.png");
    rrARTCController::getInstance()->adjustLoopbackRecordingSignalVolume(value);
}

void RLivePanel::getCameraList()
{
    if (!m_cameraCombo)
        return;
    // Filling the list chooses nothing by itself: the placeholder stays
    // current until the user picks a camera.
    {
        const QSignalBlocker blocker(m_cameraCombo);
        m_cameraCombo->clear();
        if (m_openLiveButton)
            m_openLiveButton->setEnabled(false);
        const auto devices = rrARTCController::getInstance()->enumerateVideoDevices();
        m_cameraCombo->addItem(QStringLiteral("请选择摄像头"));
        for (const auto& device : devices)
            m_cameraCombo->addItem(device.first, device.second);
    }
    // The camera of the last live (of this run, else the one kept from an
    // earlier run), while it is still there, is picked again as the user
    // picked it: the preview opens and the start is allowed.
    if (m_chosenCameraId.isEmpty())
        m_chosenCameraId = storedCamera();
    if (m_chosenCameraId.isEmpty())
        return;
    const int chosen = m_cameraCombo->findData(m_chosenCameraId);
    if (chosen > 0)
        m_cameraCombo->setCurrentIndex(chosen);
}

void RLivePanel::getMicList()
{
    rrARTCController* rtc = rrARTCController::getInstance();
    const auto devices = rtc->enumerateRecordingDevices();
    const QSignalBlocker blocker(ui.comboBoxMic);
    if (devices.isEmpty()) {
        ui.comboBoxMic->clear();
        return;
    }
    fillDevices(ui.comboBoxMic, devices, rtc->getRecordingDevice());
}

void RLivePanel::getSpeakerList()
{
    rrARTCController* rtc = rrARTCController::getInstance();
    const auto devices = rtc->enumeratePlaybackDevices();
    const QSignalBlocker blocker(ui.comboBoxSpeak);
    if (devices.isEmpty()) {
        ui.comboBoxSpeak->clear();
        return;
    }
    fillDevices(ui.comboBoxSpeak, devices, rtc->getPlaybackDevice());
}

void RLivePanel::sltSwitchCam(int index)
{
    closeCamera();
    if (index <= 0) {
        m_chosenCameraId.clear();
        storeCamera(QString());
        if (m_openLiveButton)
            m_openLiveButton->setEnabled(false);
        return;
    }
    if (m_openLiveButton)
        m_openLiveButton->setEnabled(true);
    const QVariant data = m_cameraCombo ? m_cameraCombo->itemData(index) : QVariant();
    if (data.isValid()) {
        m_chosenCameraId = data.toString();
        storeCamera(m_chosenCameraId);
        rrARTCController::getInstance()->setLocalCamera(data.toString(), true);
        openCamera();
    }
}

void RLivePanel::sltSwitchMic(int index)
{
    const QVariant data = ui.comboBoxMic->itemData(index);
    if (data.isValid())
        rrARTCController::getInstance()->setRecordingDevice(data.toString());
}

void RLivePanel::sltSwitchSpeak(int index)
{
    const QVariant data = ui.comboBoxSpeak->itemData(index);
    if (data.isValid())
        rrARTCController::getInstance()->setPlaybackDevice(data.toString());
}
