/*
 * Builds a modal password prompt and settles it through one of two server requests. OK or Return
 * validates the text, then hands it to the check request or the enter request, depending on the
 * mode given to setRoomId. Both paths report through QDialog's result(): a positive value makes
 * the last promise step close the dialog, while a refusal leaves it open with the focus back in
 * the box. The holder arms the dialog with setRoomId before each use and reads the entry record
 * once it has closed.
 */
#include "room/settings/RRoomPassword.h"

#include <memory>

#include "live/manager/RLiveMgr.h"
#include "rutility/RRPromiseError.h"
#include "service/requests/RoomCmd.h"
#include "service/requests/getResponseErrorText.h"
#include "widgets/FramelessShell.h"
#include "widgets/MyMessageBox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QColor>
#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace {

// The selectors match the object names set in the constructor, so renaming a widget without its
// rule here silently drops its look. Two radii follow from fixed sizes: 23 is half the height of
// the 46 px password box and 14 half that of the 28 px buttons, which gives fully rounded ends.
const char* const kPasswordStyle
    = "#RRoomPassword,#widget_bg{font-family:\"PingFang SC\";}"
      "#widget_title{border-top-left-radius:2px;border-top-right-radius:2px;"
      "background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #6112FF,stop:1 #E608EA);}"
      "#label_titlename{color:#FFFFFF;font-size:14px;font-weight:500;}"
      "#pushButton_close{border-image:url(:/panel_close.png);border:none;}"
      "#pushButton_close:hover{background:rgb(255,84,57);}"
      "#widget_body{background:#0D0C1A;border-bottom-left-radius:2px;border-bottom-right-radius:2px;}"
      "#lineEdit_pwd{background:#1B1A2C;border:none;border-radius:23px;color:#FFFFFF;font-size:14px;}"
      "#pushButton_cancel{background:transparent;border:1px solid #5D3EFF;border-radius:14px;color:#FFFFFF;"
      "font-size:12px;}"
      "#pushButton_ok{border-radius:14px;color:#FFFFFF;font-size:12px;"
      "background:qlineargradient(x1:0,y1:0,x2:1,y2:1,stop:0 #8712FF,stop:1 #33B4FF);}";

void showBox(QWidget* parent, const QString& text)
{
    MyMessageBox::showMessage(parent, MyMessageBox::kTipTitle, text, true);
}

} // namespace

RRoomPassword::RRoomPassword(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("RRoomPassword"));
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(304, 220);
    setWindowTitle(QStringLiteral("房间已上锁"));
    auto* shell = new FramelessShell(this, Qt::Dialog, FramelessShell::Translucent);
    QWidget* background = shell->addFrame({ QStringLiteral("widget_bg") }, QMargins(2, 2, 2, 2),
        QStringLiteral("horizontalLayout"), FramelessShell::Panel::Widget);
    shell->addShadow(5, QColor(0, 0, 0, 160));
    // The title strip drags the dialog.
    const FramelessShell::Column column = shell->addColumn({ QStringLiteral("widget_title") }, 36,
        { QStringLiteral("widget_body") }, background, QStringLiteral("verticalLayout"));
    column.strip->setAttribute(Qt::WA_StyledBackground);
    column.body->setAttribute(Qt::WA_StyledBackground);
    m_title = shell->addTitle(
        { QStringLiteral("label_titlename"), QRect(20, 11, 74, 14), {}, QStringLiteral("房间已上锁"), true },
        column.strip);
    QPushButton* close = shell->addCloseButton(
        { QStringLiteral("pushButton_close"), QRect(270, 6, 24, 24), {}, {}, true }, column.strip);
    shell->setEscape(FramelessShell::Escape::Closes);
    m_password = new QLineEdit(column.body);
    m_password->setObjectName(QStringLiteral("lineEdit_pwd"));
    m_password->setGeometry(41, 42, 219, 46);
    m_password->setFixedSize(219, 46);
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setMaxLength(6);
    m_password->setAlignment(Qt::AlignCenter);
    m_password->setPlaceholderText(QStringLiteral("请输入4至6位数字密码"));
    m_password->clearFocus();
    auto* cancel = FramelessShell::button(
        { QStringLiteral("pushButton_cancel"), QRect(120, 134, 80, 28), {}, QStringLiteral("取消"), true },
        column.body);
    m_ok = FramelessShell::button(
        { QStringLiteral("pushButton_ok"), QRect(206, 134, 80, 28), {}, QStringLiteral("确定"), true }, column.body);
    // Buttons in a QDialog are auto-default, so Return in the password box would also click one of
    // them, possibly the close button. Switching that off leaves returnPressed as the only effect
    // of the key.
    for (QPushButton* button : { close, cancel, m_ok }) {
        button->setFlat(true);
        button->setAutoDefault(false);
    }
    setStyleSheet(QString::fromUtf8(kPasswordStyle));

    connect(m_password, &QLineEdit::returnPressed, this, &RRoomPassword::sltPasswordReturnPressed);
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
    connect(m_ok, &QPushButton::clicked, this, &RRoomPassword::sltPushButtonOK);
}

// The entry record is emptied so that a failed second use cannot hand back the room of the first.
// QDialog's own result() is not touched here; exec() sets it to 0 when it starts.
void RRoomPassword::setRoomId(const QString& roomId, bool enterMode)
{
    m_roomId = roomId;
    m_enterMode = enterMode;
    m_enterRoomResult = stEnterRoom();
    m_password->clear();
    m_password->clearFocus();
    m_ok->setEnabled(true);
}

// QDialog::closeEvent is deliberately not called: it runs reject(), which would overwrite the
// result with 0. hide() is what ends a running exec() loop, and the typed password is wiped so
// that it does not stay in the hidden dialog.
void RRoomPassword::closeEvent(QCloseEvent* event)
{
    // The result set by the server steps survives the close: exec() returns it.
    m_password->clear();
    m_password->clearFocus();
    m_ok->setEnabled(true);
    hide();
    event->accept();
}

QWidget* RRoomPassword::ownerWindow() const
{
    if (parentWidget()) {
        return parentWidget()->window();
    }
    // The dialog may itself be the active window, and centring it on itself would move nothing,
    // hence the test against this.
    QWidget* active = QApplication::activeWindow();
    if (active && active != this && active->isVisible()) {
        return active;
    }
    const RLiveMgr* mgr = RLiveMgr::getInstance();
    for (QWidget* main : { mgr->m_livePanel, mgr->m_mainPanel }) {
        if (main && main->isVisible() && !main->isMinimized()) {
            return main;
        }
    }
    return nullptr;
}

// Spontaneous show events come from the window system, for example on a restore from minimised.
// Skipping them keeps the place the user dragged the dialog to.
void RRoomPassword::showEvent(QShowEvent* event)
{
    // Each opening centres it on the window it opens over, as that window is
    // now (before it is mapped: the place goes with the map request).
    if (!event->spontaneous()) {
        FramelessShell::centre(this, ownerWindow());
    }
    QDialog::showEvent(event);
}

void RRoomPassword::sltPasswordReturnPressed()
{
    sltPushButtonOK();
}

void RRoomPassword::sltPushButtonOK()
{
    const QString password = m_password->text();
    // Only 4 to 6 ASCII digits go to the server: "0123" passes, while "123" fails on length and
    // "12a4" on its third character. Comparing with '0' and '9' also refuses digits of other
    // scripts, which QChar::isDigit() would accept.
    bool digits = password.size() >= 4 && password.size() <= 6;
    for (const QChar c : password) {
        digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    }
    if (!digits) {
        showBox(this, password.isEmpty() ? QStringLiteral("请输入4至6位数字密码") : QStringLiteral("密码错误"));
        m_password->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Disabled while a request runs; the finally step of either path enables it again, as do a
    // close and setRoomId.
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
    // The text of the refusal's box, so that the closing "密码错误" does not
    // say the same thing twice.
    auto told = std::make_shared<QString>();
    RLiveMgr::checkPwd(m_roomId, password)
        .then(this,
            [this, password](const RRServerResponse& response) {
                // State 1 is the one success. Any other state is thrown as an RRPromiseError and
                // so reaches the first fail handler, while errors thrown as a QString reach the
                // second. Both set the result to 0, which the finally step reads as "stay open".
                if (response.state != 1) {
                    qInfo() << "checkPwd fail" << response.state;
                    setResult(0);
                    throw RRPromiseError(getResponseErrorText(response), response.state);
                }
                qInfo() << "checkPwd succeed";
                emit sigInputRoomPassword(password);
                setResult(1);
            })
        .fail(this,
            [this, told](const RRPromiseError& error) {
                qInfo() << "checkPwd fail1" << error.getText() << error.getCode();
                setResult(0);
                QString text = error.getText();
                if (text.isEmpty()) {
                    // The server's own text wins; these are fallbacks for an empty one. Code 3039
                    // without text shows the removal message here, and the finally step then adds
                    // "密码错误", because the two texts differ.
                    text = error.getCode() == 3039 ? QStringLiteral("你被管理员踢出房间，不能进入")
                                                   : QStringLiteral("密码错误");
                }
                *told = text;
                showBox(this, text);
            })
        .fail(this,
            [this, told](const QString& text) {
                qInfo() << "checkPwd fail2" << text;
                setResult(0);
                *told = QStringLiteral("密码错误");
                showBox(this, *told);
            })
        .finally(this, [this, told] {
            m_ok->setEnabled(true);
            if (result() != 0) {
                close();
                return;
            }
            // A refusal for another reason is followed by "密码错误"; one that
            // said "密码错误" already is not said again.
            if (*told != QStringLiteral("密码错误")) {
                showBox(this, QStringLiteral("密码错误"));
            }
            m_password->setFocus(Qt::OtherFocusReason);
        });
}

void RRoomPassword::enterWithPassword(const QString& password)
{
    qInfo() << "checkPwd enterRoom begin" << m_roomId;
    // The reply arrives later, when setRoomId may have changed m_roomId, so the handlers work with
    // a copy of the room that was asked for.
    const QString roomId = m_roomId;
    RoomCmd_enter(roomId, RLiveMgr::getInstance()->getVideoParamLevel(true, false), password)
        .then(this,
            [this, roomId, password](const RRServerResponse& response) {
                // These two states end with result 0 and show no box here, unlike the other
                // refusals below, which show one and end with -1.
                if (response.state == 3022 || response.state == 3073) {
                    qInfo() << "checkPwd enterRoom fail" << response.state;
                    setResult(0);
                    throw RRPromiseError(getResponseErrorText(response), response.state);
                }
                if (response.state != 1) {
                    qInfo() << "checkPwd enterRoom fail" << response.state;
                    MyMessageBox::showMessage(nullptr, MyMessageBox::kTipTitle, getResponseErrorText(response), false);
                    // The value -1 lets the holder tell this refusal from 0. It is not positive,
                    // so the finally step still keeps the dialog open for another try.
                    setResult(-1);
                    throw RRPromiseError(getResponseErrorText(response), response.state);
                }
                if (!response.message) {
                    throw QStringLiteral("ProtoMessage is null, state = %1").arg(response.state);
                }
                qInfo() << "checkPwd enterRoom succeed";
                // A directly connected slot runs before the result and the record are set, so
                // enterRoomResult() is still empty inside it.
                emit sigInputRoomPassword(password);
                setResult(1);
                const RProtoMsgPtr& msg = response.message;
                qint32 status = 0;
                QString videoUrl;
                stEnterRoom record;
                record.roomId = roomId;
                msg->getInt32(QStringLiteral("status"), status, 0);
                msg->getString(QStringLiteral("videoUrl"), videoUrl);
                // The requested room is the default; a bound union room in the reply replaces it,
                // so record.roomId can differ from the id passed to setRoomId.
                if (msg->hasField(QStringLiteral("bindUnionLiveRoomId"))) {
                    msg->getString(QStringLiteral("bindUnionLiveRoomId"), record.roomId);
                }
                msg->getString(QStringLiteral("unionId"), record.unionId);
                // The URL is kept only for status 200 without a union: status 200 with an empty
                // unionId stores it, while status 200 with unionId "77" leaves record.videoUrl
                // unset.
                if (status == 200 && record.unionId.isEmpty()) {
                    record.videoUrl = videoUrl;
                }
                m_enterRoomResult = record;
            })
        .fail(this,
            [this](const RRPromiseError& error) {
                qInfo() << "checkPwd enterRoom fail1" << error.getText() << error.getCode();
                // Only a positive result is lowered, because that would make the finally step
                // close the dialog after a failure. A -1 set above has to survive.
                if (result() > 0) {
                    setResult(0);
                }
            })
        .fail(this,
            [this](const QString& text) {
                qInfo() << "checkPwd enterRoom fail2" << text;
                if (result() > 0) {
                    setResult(0);
                }
            })
        .finally(this, [this] {
            m_ok->setEnabled(true);
            if (result() > 0) {
                close();
            } else {
                m_password->setFocus(Qt::OtherFocusReason);
            }
        });
}
