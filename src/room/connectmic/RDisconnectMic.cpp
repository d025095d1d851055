/*
 * Asks one of several confirmation questions in a reusable window and, on agreement, runs the
 * action that belongs to it. The constructor builds the fixed form once; showConfirm() then
 * records a mode, sets the texts and, for a room switch, keeps the target's ids.
 * sltDisconnectMic() reads that stored state later, when the user agrees, so showConfirm() has to
 * come before each show. The cancel and close buttons just close the window and touch neither the
 * mic nor the room.
 */
#include "room/connectmic/RDisconnectMic.h"

#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/connectmic/RAnchorMicRow.h"
#include "room/settings/RRoomPassword.h"
#include "widgets/FramelessShell.h"

#include <QLabel>
#include <QPushButton>
#include <QtPromise>

RDisconnectMic::RDisconnectMic(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RDisConnectMicWidget"));
    setWindowTitle(QStringLiteral("提示"));
    setFixedSize(300, 164);
    // A QWidget subclass does not paint its style sheet background by itself; without this
    // attribute the dark fill would be missing.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral(
        "#RDisConnectMicWidget{background:#0D0C1A;}"
        "#label{background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 rgba(97,18,255,0.15),"
        "stop:1 rgba(230,8,234,0.15));}"
        "#pushButton_close{border-image:url(:/panel_close.png);}"
        "#pushButton_close:hover{background:rgba(0,38,96,0.13);}"
        "#label_micName,#label_content{font:14px \"微软雅黑\";color:#FFFFFF;}"
        "#pushButton_cancel{background:rgba(13,12,26,1);color:#FFFFFF;border-radius:14px;"
        "border:1px solid rgba(93,62,255,1);font:bold 12px \"Microsoft YaHei\";}"
        "#pushButton_cancel:hover{background:rgba(51,180,255,1);}"
        "#pushButton_save{background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 rgba(135,18,255,1),"
        "stop:1 rgba(51,180,255,1));border-radius:14px;font:bold 12px \"Microsoft YaHei\";color:#FFFFFF;}"
        "#pushButton_save:hover{background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #388BFF,stop:1 #37DAFF);}"));
    auto* shell = new FramelessShell(this, Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    // The strip covers rows 1 to 35, ending with the last row of the 36-pixel title band.
    shell->dragBy(QRect(0, 1, QWIDGETSIZE_MAX, 35));

    auto* band = new QLabel(this);
    band->setObjectName(QStringLiteral("label"));
    band->setGeometry(0, 0, 300, 36);
    auto* close = new QPushButton(this);
    close->setObjectName(QStringLiteral("pushButton_close"));
    close->setGeometry(270, 6, 24, 24);
    // The limit cuts the height set just above, so the button ends up 24 by 22.
    close->setMaximumSize(24, 22);
    close->setToolTip(QStringLiteral("关闭"));
    close->setCursor(Qt::PointingHandCursor);
    auto* name = new QLabel(QStringLiteral("提示"), this);
    name->setObjectName(QStringLiteral("label_micName"));
    name->setGeometry(20, 10, 28, 16);
    m_content = new QLabel(QStringLiteral("是否确认断开连麦"), this);
    m_content->setObjectName(QStringLiteral("label_content"));
    m_content->setGeometry(0, 72, 300, 16);
    m_content->setAlignment(Qt::AlignCenter);
    m_cancel = new QPushButton(QStringLiteral("取消"), this);
    m_cancel->setObjectName(QStringLiteral("pushButton_cancel"));
    m_cancel->setGeometry(120, 122, 80, 28);
    m_cancel->setCursor(Qt::PointingHandCursor);
    m_save = new QPushButton(QStringLiteral("确定"), this);
    m_save->setObjectName(QStringLiteral("pushButton_save"));
    m_save->setGeometry(206, 122, 80, 28);
    m_save->setCursor(Qt::PointingHandCursor);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(m_save, &QPushButton::clicked, this, &RDisconnectMic::sltDisconnectMic);
    // It has no parent, so Qt will not delete it with this window; the destructor has to.
    m_password = new RRoomPassword(nullptr);
    connect(m_password, &RRoomPassword::sigInputRoomPassword, this, &RDisconnectMic::sltInputRoomPassword);
}

RDisconnectMic::~RDisconnectMic()
{
    delete m_password;
}

// The typed password is kept on the shared live manager, not in this window.
void RDisconnectMic::sltInputRoomPassword(QString roomPassword)
{
    RLiveMgr::getInstance()->m_roomPassword = roomPassword;
}

// Captions are rewritten on each call because the same window serves several questions. The ids
// are stored in mode 2 alone, the one mode in which sltDisconnectMic() reads them. A mode other
// than 1, 2 or 3 is recorded but leaves the previous texts standing.
void RDisconnectMic::showConfirm(
    int mode, const QString& anchorId, const QString& roomId, const QString& unionId, const QString& fourthId)
{
    m_mode = mode;
    if (mode == 1 || mode == 3) {
        m_content->setText(QStringLiteral("是否确认断开连麦"));
        m_cancel->setText(QStringLiteral("取消"));
        m_save->setText(QStringLiteral("确定"));
    } else if (mode == 2) {
        const QString self = RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
        // The warning about losing the connect-mic appears when the recorded connect-mic user is
        // the logged-in user; otherwise the text speaks just of leaving the current room.
        m_content->setText(RLiveMgr::getInstance()->m_connectMicUserId == self
                ? QStringLiteral("当前正在连麦，若进入新的房间，会断开连麦哦")
                : QStringLiteral("将会退出当前房间，进入新的房间哦"));
        m_cancel->setText(QStringLiteral("再等等"));
        m_save->setText(QStringLiteral("好的"));
        // Qt applies a changed modality at the next show, so it is set here, before the caller
        // shows the window.
        setWindowModality(Qt::ApplicationModal);
        m_anchorId = anchorId;
        m_roomId = roomId;
        m_unionId = unionId;
        m_fourthId = fourthId;
    }
}

// The leading :: selects the free function of the same name. Without it the method would call
// itself without end.
void RDisconnectMic::leaveMicAndCloseRoom()
{
    ::leaveMicAndCloseRoom();
}

// Dispatches on the mode left by showConfirm(). With no known mode, such as the initial 0, nothing
// happens and the window stays open.
void RDisconnectMic::sltDisconnectMic()
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    if (m_mode == 1) {
        mgr->disconnectMic(mgr->m_connectMicUserId, mgr->m_connectMicPosition, false, true);
        close();
    } else if (m_mode == 3) {
        leaveMicAndCloseRoom();
        close();
    } else if (m_mode == 2) {
        // The switch goes on without the window, which lives as long as its panel.
        AnchorRoomSwitch how;
        how.passwordDialog = m_password;
        const QString anchorId = m_anchorId;
        const QString storedRoom = m_roomId;
        const QString storedUnion = m_unionId;
        // The ids are captured by value and this is not captured, so a later showConfirm() cannot
        // change what the callback compares.
        how.afterLeave = [anchorId, storedRoom, storedUnion](const QString& roomId, const QString& unionId) {
            RLiveMgr* live = RLiveMgr::getInstance();
            // The list item is updated when either id differs from the stored one. With room 10
            // and union 5 stored, a call with 11 and 5 emits the update, while 10 and 5 skips it.
            if (roomId != storedRoom || unionId != storedUnion) {
                emit live->sigUpdateAnchorMicListItem(anchorId, roomId, unionId);
            }
            emit live->sigClearSearchAnchorList();
        };
        switchToAnchorRoom(anchorId, how);
        close();
    }
}
