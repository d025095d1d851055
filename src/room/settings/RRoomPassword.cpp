#include "room/settings/RRoomPassword.h"

#include "live/manager/RLiveMgr.h"
#include "rutility/RRPromiseError.h"
#include "service/requests/RoomCmd.h"
#include "service/requests/getResponseErrorText.h"
#include "widgets/MyMessageBox.h"

#include <QCloseEvent>
#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const char* const kTitle = "提示";

void showBox(QWidget* parent, const QString& text)
{
    MyMessageBox::showMessage(parent, QString::fromUtf8(kTitle), text, true);
}

} // namespace

RRoomPassword::RRoomPassword(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("RRoomPassword"));
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(304, 220);
    setWindowTitle(QStringLiteral("房间已上锁"));

    auto* background = new QWidget(this);
    background->setObjectName(QStringLiteral("widget_bg"));
    background->setGeometry(2, 2, 300, 216);
    m_title = new QLabel(QStringLiteral("房间已上锁"), background);
    m_title->setObjectName(QStringLiteral("label_titlename"));
    m_title->setGeometry(20, 11, 74, 14);
    auto* close = new QPushButton(background);
    close->setObjectName(QStringLiteral("pushButton_close"));
    close->setGeometry(270, 6, 24, 24);
    m_password = new QLineEdit(background);
    m_password->setObjectName(QStringLiteral("lineEdit_pwd"));
    m_password->setGeometry(41, 78, 219, 46);
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setMaxLength(6);
    m_password->setAlignment(Qt::AlignCenter);
    m_password->setPlaceholderText(QStringLiteral("请输入4至6位数字密码"));
    auto* cancel = new QPushButton(QStringLiteral("取消"), background);
    cancel->setObjectName(QStringLiteral("pushButton_cancel"));
    cancel->setGeometry(120, 170, 80, 28);
    m_ok = new QPushButton(QStringLiteral("确定"), background);
    m_ok->setObjectName(QStringLiteral("pushButton_ok"));
    m_ok->setGeometry(206, 170, 80, 28);
    for (QPushButton* button : { close, cancel, m_ok }) {
        button->setFlat(true);
        button->setAutoDefault(false);
    }

    connect(m_password, &QLineEdit::returnPressed, this, &RRoomPassword::sltPasswordReturnPressed);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
    connect(m_ok, &QPushButton::clicked, this, &RRoomPassword::sltPushButtonOK);
}

void RRoomPassword::setRoomId(const QString& roomId, bool enterMode)
{
    m_roomId = roomId;
    m_enterMode = enterMode;
    m_enterRoomResult = stEnterRoom();
    m_password->clear();
    m_password->clearFocus();
    m_ok->setEnabled(true);
}

void RRoomPassword::closeEvent(QCloseEvent* event)
{
    // The result set by the server steps survives the close: exec() returns it.
    m_password->clear();
    m_password->clearFocus();
    m_ok->setEnabled(true);
    hide();
    event->accept();
}

void RRoomPassword::sltPasswordReturnPressed()
{
    sltPushButtonOK();
}

void RRoomPassword::sltPushButtonOK()
{
    const QString password = m_password->text();
    bool digits = password.size() >= 4 && password.size() <= 6;
    for (const QChar c : password) {
        digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    }
    if (!digits) {
        showBox(this, password.isEmpty() ? QStringLiteral("请输入4至6位数字密码") : QStringLiteral("密码错误"));
        m_password->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_ok->setEnabled(false);
    if (m_enterMode) {
        enterWithPassword(password);
    } else {
        checkPassword(password);
    }
}

void RRoomPassword::checkPassword(const QString& password)
{
    qInfo() << "checkPwd begin" << m_roomId;
    RLiveMgr::checkPwd(m_roomId, password)
        .then([this, password](const RRServerResponse& response) {
            if (response.state != 1) {
                qInfo() << "checkPwd fail" << response.state;
                setResult(0);
                throw RRPromiseError(getResponseErrorText(response), response.state);
            }
            qInfo() << "checkPwd succeed";
            emit sigInputRoomPassword(password);
            setResult(1);
        })
        .fail([this](const RRPromiseError& error) {
            qInfo() << "checkPwd fail1" << error.getText() << error.getCode();
            setResult(0);
            QString text = error.getText();
            if (text.isEmpty()) {
                text = error.getCode() == 3039 ? QStringLiteral("你被管理员踢出房间，不能进入")
                                               : QStringLiteral("密码错误");
            }
            showBox(this, text);
        })
        .fail([this](const QString& text) {
            qInfo() << "checkPwd fail2" << text;
            setResult(0);
            showBox(this, QStringLiteral("密码错误"));
        })
        .finally([this] {
            m_ok->setEnabled(true);
            if (result() != 0) {
                close();
                return;
            }
            showBox(this, QStringLiteral("密码错误"));
            m_password->setFocus(Qt::OtherFocusReason);
        });
}

void RRoomPassword::enterWithPassword(const QString& password)
{
    qInfo() << "checkPwd enterRoom begin" << m_roomId;
    const QString roomId = m_roomId;
    RoomCmd_enter(roomId, RLiveMgr::getInstance()->getVideoParamLevel(true, false), password)
        .then([this, roomId, password](const RRServerResponse& response) {
            if (response.state == 3022 || response.state == 3073) {
                qInfo() << "checkPwd enterRoom fail" << response.state;
                setResult(0);
                throw RRPromiseError(getResponseErrorText(response), response.state);
            }
            if (response.state != 1) {
                qInfo() << "checkPwd enterRoom fail" << response.state;
                MyMessageBox::showMessage(nullptr, QString::fromUtf8(kTitle), getResponseErrorText(response), false);
                setResult(-1);
                throw RRPromiseError(getResponseErrorText(response), response.state);
            }
            if (!response.message) {
                throw QStringLiteral("ProtoMessage is null, state = %1").arg(response.state);
            }
            qInfo() << "checkPwd enterRoom succeed";
            emit sigInputRoomPassword(password);
            setResult(1);
            const RProtoMsgPtr& msg = response.message;
            qint32 status = 0;
            QString videoUrl;
            stEnterRoom record;
            record.roomId = roomId;
            msg->getInt32(QStringLiteral("status"), status, 0);
            msg->getString(QStringLiteral("videoUrl"), videoUrl);
            if (msg->hasField(QStringLiteral("bindUnionLiveRoomId"))) {
                msg->getString(QStringLiteral("bindUnionLiveRoomId"), record.roomId);
            }
            msg->getString(QStringLiteral("unionId"), record.unionId);
            if (status == 200 && record.unionId.isEmpty()) {
                record.videoUrl = videoUrl;
            }
            m_enterRoomResult = record;
        })
        .fail([this](const RRPromiseError& error) {
            qInfo() << "checkPwd enterRoom fail1" << error.getText() << error.getCode();
            if (result() > 0) {
                setResult(0);
            }
        })
        .fail([this](const QString& text) {
            qInfo() << "checkPwd enterRoom fail2" << text;
            if (result() > 0) {
                setResult(0);
            }
        })
        .finally([this] {
            m_ok->setEnabled(true);
            if (result() > 0) {
                close();
            } else {
                m_password->setFocus(Qt::OtherFocusReason);
            }
        });
}
