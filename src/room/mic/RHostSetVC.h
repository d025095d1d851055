// The channel host's settings window "频道设置": name, mic-order durations and
// mode, password, private-chat minimum spend, public-chat lock, reception
// channel and visitors. The form starts from the room record of the
// configured room; most settings go out together on "保存", the password and
// the reception channel at once after their own dialog.
#pragma once

#include "room/mic/RHostSetChannelName.h"
#include "room/mic/RMsgWidget.h"
#include "room/settings/RSaveMsgWidget.h"
#include "widgets/RMonLayer.h"

#include <QPoint>
#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace QtPromise {
template <typename T> class QPromise;
}

class RHostSetVC : public QWidget
{
    Q_OBJECT
public:
    explicit RHostSetVC(QWidget* parent = nullptr);
    ~RHostSetVC() override;

    void initChannelData();
    // A modal "提示" box over the window's mask.
    void showTip(const QString& text);

    // The name's length as the channel server counts it: one for an ASCII
    // character, two for any other.
    static int nameByteLength(const QString& name);

protected:
protected slots:
    void sltSetPwd();
    void sltSetSpeak();
    void sltSetServeChannel();
    void sltSetTouristRoot();
    void receiveData(QString data);
    void sltCloseWidget();
    void sltSaveData();
    void receiveChannelData(int num);
    void receiveMsgData(int num);
    void showMessageAndCloseWidget(bool states);

private:
    void setupUi();
    void showCentred(QWidget* dialog);
    void setSwitch(QLabel* label, bool on);
    QString requestRoomId() const;
    QtPromise::QPromise<void> modifyChannel(const QString& key, const QString& value);

    RHostSetChannelName m_setChannelName;
    RMsgWidget m_msgWidget;
    RSaveMsgWidget m_saveMsgWidget;
    RMonLayer m_monLayer;
    struct Ui
    {
        QFrame* frame = nullptr;
        QLabel* label_AllName = nullptr;
        QLabel* label_hostItem = nullptr;
        QPushButton* pushButton_cancel = nullptr;
        QLineEdit* lineEdit_VCName = nullptr;
        QLineEdit* lineEdit_liveTime = nullptr;
        QLineEdit* lineEdit_pTime = nullptr;
        QRadioButton* radioButton_type1 = nullptr;
        QRadioButton* radioButton_type2 = nullptr;
        QLabel* label_pwd = nullptr;
        QLabel* label_p4 = nullptr;
        QPushButton* pushButton_pwd = nullptr;
        QLineEdit* lineEdit_diaNum = nullptr;
        QLabel* label_type = nullptr;
        QLabel* label_png1 = nullptr;
        QPushButton* pushButton_setSpeak = nullptr;
        QLabel* label_png2 = nullptr;
        QPushButton* pushButton_setNew = nullptr;
        QLabel* label_png3 = nullptr;
        QPushButton* pushButton_setRoot = nullptr;
        QPushButton* pushButton_save = nullptr;
    } ui;
    QString m_roomId;
    bool m_chatLocked = false;
    bool m_receptionChannel = false;
    bool m_visitorsAllowed = false;
};
