// The user's side of a connect-mic in another anchor's room: that anchor
// accepted the user's application or invites the user; the user agrees
// (choosing a camera for a video connect-mic) or refuses.
#pragma once

#include <QPair>
#include <QString>
#include <QVector>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class rGiftComboBox;

class RConnectMicBroadCast : public QWidget
{
    Q_OBJECT
public:
    // The cameras the RTC controller lists, as (device name, device id) pairs.
    using CameraList = QVector<QPair<QString, QString>>;
    // The media floor registers how cameras are listed; without it a video
    // request offers no camera.
    static void setCameraSource(std::function<CameraList()> source);

    explicit RConnectMicBroadCast(QWidget* parent = nullptr);

    // Refills the widget for one request; the caller shows it.
    void showRequest(const QString& anchorId, int connType, const QString& nickName, bool bInvite);

    // The device id of the camera chosen for the own connect-mic stream; empty
    // for a voice connect-mic or when none was chosen.
    QString connectMicCameraId() const { return m_cameraId; }
    int connectType() const { return m_connType; }

public slots:
    // Refuses (only while shown) and closes.
    void sltCloseByRefuse();
    // Closes without a request.
    void sltCloseAlone();

protected slots:
    void sltCameraChanged(QString text);
    void sltConnectMic();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyCameraChoice();
    QString currentCameraId() const;

    QLabel* m_contentInfo = nullptr;
    QLabel* m_cameraLabel = nullptr;
    rGiftComboBox* m_camera = nullptr;
    QString m_chosenCameraText;
    QString m_cameraId;
    bool m_filling = false;
    QString m_anchorId;
    int m_connType = 2;
    bool m_invited = false;
};
