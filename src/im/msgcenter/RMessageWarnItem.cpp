/*
 * Shows one friend request and carries the answer to the server. The work is asynchronous and
 * comes back through signals that all entries hear, so each slot first compares the user id with
 * m_userId. setData asks for the requester's info; its arrival sets the nickname and starts the
 * picture's download, whose end sets the picture. A button sends the answer, and only its success
 * signal switches the entry to the outcome.
 */
#include "im/msgcenter/RMessageWarnItem.h"
#include "widgets/WindowPolicy.h"

#include "live/manager/RLiveMgr.h"
#include "rutility/rrUtility.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/FramelessShell.h"
#include "widgets/rSignalsMgr.h"

#include <QDebug>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QtPromise>

namespace {

// Used for the label and for the picture drawn into it, so the two stay the same size.
constexpr int kAvatarSide = 52;

} // namespace

RMessageWarnItem::RMessageWarnItem(QWidget* parent)
    : QWidget(parent)
{
    buildForm();
    peltra::shapeToWhatItDraws(this);
    connect(m_agree, &QPushButton::clicked, this, &RMessageWarnItem::sltAgreeFirMessage);
    connect(m_refuse, &QPushButton::clicked, this, &RMessageWarnItem::sltRefustMessage);
    rSignalsMgr* hub = rSignalsMgr::getInstance();
    // These connections must stand before setData runs, as the name, the picture and the outcome
    // of an answer arrive only through them.
    connect(hub, &rSignalsMgr::sigFirToChangeWidget, this, &RMessageWarnItem::sltFirToChangeWidget);
    connect(rUserImageInfoManager::getInstance(), &rUserImageInfoManager::sigDownLoadImageFinsh, this,
        &RMessageWarnItem::sltToSetUserLogo);
    connect(hub, &rSignalsMgr::sigRequestUserInfoFinsh, this, &RMessageWarnItem::sltRequestUserInfoFinsh);
}

RMessageWarnItem::~RMessageWarnItem() = default;

void RMessageWarnItem::buildForm()
{
    setObjectName(QStringLiteral("RMessageWarnItem"));
    resize(463, 92);
    setFixedHeight(92);
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->setContentsMargins(10, 0, 10, 0);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFixedSize(424, 92);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    grid->addWidget(frame, 0, 0);

    auto* row = new QHBoxLayout(frame);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(4);
    row->setContentsMargins(16, 0, 16, 0);
    m_labelLogo = new QLabel(frame);
    m_labelLogo->setObjectName(QStringLiteral("label_logo"));
    m_labelLogo->setFixedSize(kAvatarSide, kAvatarSide);
    row->addWidget(m_labelLogo);

    auto* names = new QWidget(frame);
    names->setObjectName(QStringLiteral("widget"));
    names->setFixedSize(190, 92);
    // A nickname is shown as it is, never as markup.
    m_labelUserName = FramelessShell::label({ QStringLiteral("label_userName"), QRect(10, 21, 181, 21) }, names);
    m_labelUserName->setTextFormat(Qt::PlainText);
    m_labelTxt = FramelessShell::label(
        { QStringLiteral("label_txt"), QRect(10, 51, 101, 16), {}, QStringLiteral("想加你为好友") }, names);
    row->addWidget(names);
    row->addItem(new QSpacerItem(13, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    // The outcome and the two buttons share the end of the row. A layout gives hidden widgets no
    // room, so whichever setData or showResult shows moves into the free place.
    m_labelResult = FramelessShell::label(
        { QStringLiteral("label_result"), QRect(0, 0, 40, 20), {}, QStringLiteral("已同意"), true }, frame);
    row->addWidget(m_labelResult);
    m_refuse = FramelessShell::button(
        { QStringLiteral("pushButton_refuse"), QRect(0, 0, 56, 28), {}, QStringLiteral("拒绝"), true }, frame);
    row->addWidget(m_refuse);
    m_agree = FramelessShell::button(
        { QStringLiteral("pushButton_agree"), QRect(0, 0, 56, 28), {}, QStringLiteral("同意"), true }, frame);
    row->addWidget(m_agree);

    setStyleSheet(QStringLiteral(
        "#frame { background: rgba(27, 26, 44, 0.9); border-radius: 4px; }"
        "#label_logo { padding-left: 0px; }"
        "#label_userName { font-size: 14px; font-family: \"微软雅黑\"; color: #FFFFFF; }"
        "#label_txt { font-size: 12px; font-family: \"微软雅黑\"; color: rgba(156, 158, 208, 1); }"
        "#label_result { font-size: 12px; font-family: \"微软雅黑\"; color: #FFFFFF; padding-left: 0px; }"
        "#pushButton_refuse { border-radius: 14px; font-size: 12px; font-family: \"微软雅黑\"; color: #FFFFFF;"
        " border: 1px solid rgba(156, 158, 208, 0.4); }"
        "#pushButton_refuse:hover { background: #727B8E; }"
        "#pushButton_agree { border-radius: 14px; font-size: 12px; font-family: \"微软雅黑\"; color: #FFFFFF;"
        " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 rgba(204, 56, 255, 1),"
        " stop:1 rgba(22, 147, 255, 1)); }"
        "#pushButton_agree:hover { background: rgba(22, 147, 255, 1); }"));
}

// m_userId is set before the request goes out, because the slots drop signals for other ids. The
// callback copies the id and does not touch the entry, which may be deleted before the answer
// comes. If the request fails, no signal is sent and the nickname and picture stay as they are.
void RMessageWarnItem::setData(const MessageInfo& row)
{
    m_userId = row.senderId;
    const QString senderId = row.senderId;
    rUserInfoManager::getInstance()
        ->requestUserOptList(senderId, true)
        .then([senderId] { emit rSignalsMgr::getInstance()->sigRequestUserInfoFinsh(senderId); })
        .fail([] {});
    // The open case shows the buttons again explicitly, since an earlier showResult on the same
    // entry would have hidden them.
    switch (row.status) {
    case 0:
        m_refuse->show();
        m_agree->show();
        m_labelResult->hide();
        break;
    case 1:
    case 3:
        showResult(QStringLiteral("已同意"));
        break;
    case 2:
        showResult(QStringLiteral("已拒绝"));
        break;
    case 4:
        showResult(QStringLiteral("已过期"));
        break;
    default:
        break;
    }
}

// Hiding the buttons along with showing the outcome keeps a settled request from being answered
// again from this entry.
void RMessageWarnItem::showResult(const QString& text)
{
    m_labelResult->setText(text);
    m_refuse->hide();
    m_agree->hide();
    m_labelResult->show();
}

// Changes nothing in the entry directly. Once the server has accepted, sigFirToChangeWidget comes
// back to this entry as well as to others of the same requester; if the call fails, the buttons
// stay and the user can try again. The id is copied because the entry may be gone by then.
void RMessageWarnItem::sltAgreeFirMessage()
{
    const QString id = m_userId;
    RLiveMgr* live = RLiveMgr::getInstance();
    live->confirmAddFriend(id, true)
        .then([id] {
            qInfo().noquote() << QStringLiteral("同意好友申请：") + id;
            emit rSignalsMgr::getInstance()->sigFirToChangeWidget(id, true);
            emit RLiveMgr::getInstance()->sigToSendFriText(id);
        })
        .fail([] {});
}

// Takes the same path as agreeing, with false as the answer, but does not emit sigToSendFriText.
void RMessageWarnItem::sltRefustMessage()
{
    const QString id = m_userId;
    RLiveMgr::getInstance()
        ->confirmAddFriend(id, false)
        .then([id] {
            qInfo().noquote() << QStringLiteral("拒绝好友申请：") + id;
            emit rSignalsMgr::getInstance()->sigFirToChangeWidget(id, false);
        })
        .fail([] {});
}

void RMessageWarnItem::sltFirToChangeWidget(QString userId, bool status)
{
    if (userId != m_userId) {
        return;
    }
    showResult(status ? QStringLiteral("已同意") : QStringLiteral("已拒绝"));
}

// The signal carries only the id, so the info is read from the manager, and without it the entry
// stays as it is. Info of this user that was requested elsewhere arrives here too and simply
// refreshes the name.
void RMessageWarnItem::sltRequestUserInfoFinsh(QString userid)
{
    if (userid != m_userId) {
        return;
    }
    const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(userid);
    if (!user) {
        return;
    }
    m_labelUserName->setText(user->getNickName());
    // Returns no picture here: the result is awaited in sltToSetUserLogo.
    rUserImageInfoManager::getInstance()->downLoadImageBySignals(userid, LoadHeadImage, true);
}

// The download signal serves all users and image types, so both are checked. A path that fails the
// size check leaves the current picture in place.
void RMessageWarnItem::sltToSetUserLogo(QString userId, QString imagePath, E_LoadImageType pType)
{
    if (userId != m_userId || pType != LoadHeadImage || !rrUtility::checkImageSize(imagePath, QSize(256, 256))) {
        return;
    }
    // A path that passes the check but has no file behind it shows the default picture.
    const QPixmap picture(QFileInfo::exists(imagePath) ? imagePath : QStringLiteral(":/default.jpg"));
    m_labelLogo->setPixmap(
        generatePixmap(picture, QRect(0, 0, kAvatarSide, kAvatarSide), kAvatarSide, false, 0, QColor(Qt::white)));
}
