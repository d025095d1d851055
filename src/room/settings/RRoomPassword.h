// The locked-room dialog: asks for the room's numeric password and proves it
// against the server. In check mode OK sends "RoomCmd.checkPwd"; in enter mode
// it sends "RoomCmd.enter", so the server checks the password and admits the
// user in one step, and the entry record is kept for the holder.
#pragma once

#include "room/settings/stEnterRoom.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class RRoomPassword : public QDialog
{
    Q_OBJECT
public:
    explicit RRoomPassword(QWidget* parent = nullptr);

    // Arms the dialog for one use: the room, the mode, an empty box and result.
    void setRoomId(const QString& roomId, bool enterMode);
    stEnterRoom enterRoomResult() const { return m_enterRoomResult; }

signals:
    void sigInputRoomPassword(QString roomPassword);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

protected slots:
    void sltPasswordReturnPressed();
    void sltPushButtonOK();

private:
    void checkPassword(const QString& password);
    void enterWithPassword(const QString& password);
    // The window it opens over: the one the host is in, else the live window,
    // else the home window.
    QWidget* ownerWindow() const;

    QLabel* m_title = nullptr;
    QLineEdit* m_password = nullptr;
    QPushButton* m_ok = nullptr;
    QString m_roomId;
    bool m_enterMode = false;
    stEnterRoom m_enterRoomResult;
};
