// The home window's header: avatar and head frame, nickname, fans button,
// slogan editing, the badge row, and the header's buttons.
#include "home/RHomeHooks.h"
#include "home/rMainPanel.h"
#include "service/ConfigValue.h"
#include "widgets/OutsideText.h"

#include "activity/ShowRoomEntry.h"
#include "live/manager/RLiveMgr.h"
#include "live/manager/RLiveMgrPage.h"
#include "membership/rCreateFans.h"
#include "rglobal/RImageFrameInfoListMgr.h"
#include "rglobal/RMedalMgr.h"
#include "rglobal/RSystemConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RHttpComm.h"
#include "rutility/RRPromiseError.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/FlowLayout.h"
#include "widgets/MyMessageBox.h"
#include "widgets/QMyLabel.h"
#include "widgets/RAsynLabel.h"
#include "widgets/RAsynLabelManager.h"
#include "widgets/RCharmLevel.h"
#include "widgets/RFunLevelIcon.h"
#include "widgets/RFunLevelIconDynamic.h"
#include "widgets/RImageLabelGif.h"
#include "widgets/RPlatformLevelIcon.h"
#include "widgets/WidgetFlash.h"
#include "widgets/rSignalsMgr.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QUrl>
#include <QtPromise>

namespace {

// Pixel measures of the badge row. badgeRowCount wraps with the width and spacing, and the height
// functions grow the header by the row height for each row.
constexpr int kBadgeRowWidth = 220;
constexpr int kBadgeRowHeight = 23;
constexpr int kBadgeSpacing = 4;
constexpr int kSloganWidth = 200;

using peltra::ownUserId;

// A level without a name, such as 7, gives an empty string, which leaves the badge without a
// tooltip.
QString nobleName(int level)
{
    switch (level) {
    case 1:
        return QStringLiteral("青铜贵族");
    case 2:
        return QStringLiteral("白银贵族");
    case 3:
        return QStringLiteral("黄金贵族");
    case 4:
        return QStringLiteral("铂金贵族");
    case 5:
        return QStringLiteral("钻石贵族");
    case 6:
        return QStringLiteral("九五至尊");
    case 100:
        return QStringLiteral("超新星贵族");
    default:
        return QString();
    }
}

// A fixed-size label showing the picture scaled, when it loads.
QLabel* pictureBadge(QWidget* parent, const QString& path, int w, int h)
{
    auto* label = new QLabel(parent);
    label->setFixedSize(w, h);
    label->setScaledContents(true);
    QPixmap picture;
    // If loading fails, the label stays blank but keeps its fixed size, so the badge still takes
    // up its place in the row.
    if (picture.load(path)) {
        label->setPixmap(picture);
    }
    return label;
}

} // namespace

// Creates the header's own widgets, connects the signals, and only then fills everything in
// through updateUserInfo, which needs the head frame widgets and the badge layout to exist.
void rMainPanel::initProfile()
{
    m_headFrameFlash = new WidgetFlash(this);
    m_headFrameFlash->setObjectName(QStringLiteral("m_headFrameFlash"));
    // With this attribute close() deletes the widget, so code that means to use it again must hide
    // it instead.
    m_headFrameFlash->setAttribute(Qt::WA_DeleteOnClose);
    m_headFrameFlash->hide();
    m_headFrameLabel = new RAsynLabel(this);
    m_headFrameLabel->setObjectName(QStringLiteral("m_headFrameLabel"));
    m_headFrameLabel->setScaledContents(true);
    // The frame lies over the avatar; without this it would take the mouse events meant for the
    // widget underneath.
    m_headFrameLabel->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The editor is a member object placed under a form widget. It is destroyed with the panel's
    // members, before the base class deletes the child widgets, and so leaves its parent in time;
    // deleting widget_userInfo earlier would break this.
    m_sloganEdit.setParent(m_ui.widget_userInfo);
    m_sloganEdit.setObjectName(QStringLiteral("m_sloganEdit"));
    m_sloganEdit.setStyleSheet(QStringLiteral("background:rgba(216,216,216,0); \t\tborder-radius:1px; \t\tborder:1px "
                                              "solid rgba(255,255,255,0.5); \t\tfont-size:12px; \t\tcolor:rgba(255, "
                                              "255, 255, 0.6);"));
    m_sloganEdit.setPlaceholderText(QStringLiteral("输入个性签名"));
    m_sloganEdit.setMaxLength(40);
    m_sloganEdit.hide();
    m_ui.label_slogan->setHoverBorder(1);

    m_badgeLayout = new FlowLayout(0, -1, 0);
    m_badgeLayout->setContentsMargins(0, 0, 0, 0);
    m_badgeLayout->setSpacing(kBadgeSpacing);
    m_badgeLayout->setAlignment(Qt::AlignTop);
    m_badgeBox = new QWidget(m_ui.widget_userInfo);
    m_badgeBox->setObjectName(QStringLiteral("m_badgeBox"));
    // setLayout hands ownership of the layout to the box; m_badgeLayout is only a pointer to it
    // from here on.
    m_badgeBox->setLayout(m_badgeLayout);
    m_badgeBox->setGeometry(97, 52, kBadgeRowWidth, 26);

    // A negative x of -100 puts both buttons outside the left edge without hiding them.
    m_ui.pushButton_left->move(-100, 0);
    m_ui.pushButton_right->move(-100, 0);

    connect(rUserImageInfoManager::getInstance(), &rUserImageInfoManager::sigDownLoadImageFinsh, this,
        &rMainPanel::sltToSetUserLogo);
    // The signal carries the id of whichever user changed; updateUserInfo drops all but the
    // signed-in user.
    connect(rUserInfoManager::getInstance(), &rUserInfoManager::sigUserInfoDataChanged, this,
        [this](const QString& userId) { updateUserInfo(userId); });
    connect(m_ui.label_slogan, &QMyLabel::Mypressed, this, &rMainPanel::sltEditorSlogan);
    connect(m_ui.pushButton_slogan, &QPushButton::clicked, this, &rMainPanel::sltEditorSlogan);
    rSignalsMgr* hub = rSignalsMgr::getInstance();
    connect(hub, &rSignalsMgr::sigChangeSlogan, this, &rMainPanel::sltChangeSlogan);
    connect(hub, &rSignalsMgr::sigRequestChangeSloganFinsh, this, &rMainPanel::sltRequestChangeSloganFinsh);

    const QString userId = ownUserId();
    RLiveMgr::getInstance()->getAnchorFightInfo(userId).fail([] {});
    updateUserInfo(userId);
}

// Cuts the text to 200 pixels in the label's own font. The result is for display only; the full
// slogan stays in m_slogan and the tooltip.
QString rMainPanel::elidedSlogan(const QString& text) const
{
    return m_ui.label_slogan->fontMetrics().elidedText(text, Qt::ElideRight, kSloganWidth);
}

// Refreshes the whole header from the cached user record and rebuilds the badges from nothing. It
// does nothing for another user's id or when no record is cached yet, in which case a later
// sigUserInfoDataChanged fills the header.
void rMainPanel::updateUserInfo(const QString& userId)
{
    if (userId != ownUserId()) {
        return;
    }
    const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(userId);
    if (!user) {
        return;
    }
    m_ui.label_logo->loadUserLogo(user->m_strThirdIconUrl, userId);
    updateHeadFrame(userId);
    outsidetext::setElided(m_ui.label_nickName, user->getNickName());

    m_slogan = user->m_strSlogan;
    if (!m_slogan.isEmpty()) {
        m_ui.label_slogan->setText(elidedSlogan(m_slogan));
        m_ui.label_slogan->setToolTip(m_slogan);
    } else {
        // Only the label shows this prompt; m_slogan stays empty, so the editor does not open with
        // the prompt as its text.
        m_ui.label_slogan->setText(QStringLiteral("单击此处输入个性签名"));
        m_ui.label_slogan->setToolTip(QString());
    }
    m_ui.pushButton_fans->setToolTip(QStringLiteral("粉丝数: %1").arg(user->m_nFriends));

    // Old badges must go first, or every refresh would append a second set. The order of the
    // blocks below is the order of the badges in the row.
    clearBadges();
    if (user->m_nNobilityLevel > 0) {
        QLabel* noble = pictureBadge(
            m_badgeBox, QStringLiteral(":/Noble/noble/noble_32x_icon%1.png").arg(user->m_nNobilityLevel), 26, 26);
        noble->setToolTip(nobleName(user->m_nNobilityLevel));
        addBadge(noble, 26);
    }
    if (user->getVipLevel() > 0) {
        const QString vipPath = QStringLiteral(":/mainpanel/mainpanel/live_ic_vip_gold.png");
        if (!QFileInfo::exists(vipPath)) {
            qInfo().noquote() << QStringLiteral("'VIP'图片不存在");
        }
        QLabel* vip = pictureBadge(m_badgeBox, vipPath, 28, 14);
        vip->setToolTip(QStringLiteral("尊贵vip"));
        addBadge(vip, 28);
    }
    if (user->m_nFunLevel > 0) {
        const int level = user->m_nFunLevel;
        // Level 50 still gets the plain icon, 51 the dynamic one. The dynamic icon is created once
        // and reused over refreshes, while the plain one is made anew each time.
        if (level > 50) {
            if (!m_funLevelDynamic) {
                m_funLevelDynamic = new RFunLevelIconDynamic(m_badgeBox);
            }
            m_funLevelDynamic->setLevel(level);
            m_funLevelDynamic->setSmallMode();
            m_funLevelDynamic->setToolTip(RFunLevelIcon::toolTipText(level, true));
            m_funLevelDynamic->show();
            addBadge(m_funLevelDynamic, 20);
        } else {
            auto* wealth = new RFunLevelIcon(m_badgeBox);
            wealth->setLevel(level);
            wealth->setSmallMode();
            wealth->setToolTip(RFunLevelIcon::toolTipText(level, true));
            addBadge(wealth, 20);
        }
    }
    if (user->m_nCharmNum > 0) {
        auto* charm = new RCharmLevel(m_badgeBox);
        charm->setLevel(user->m_nCharmNum);
        charm->setIconSize(20, 20);
        charm->setToolTip(RCharmLevel::toolTipText(user->m_nCharmNum, true));
        addBadge(charm, 20);
    }
    if (user->m_nAnchorLevel > 0) {
        // The path is relative, so it resolves against the working directory: level 5 gives
        // "ui//levels/liveLevel/44px/5.png", where the doubled slash does no harm. A missing
        // picture is logged and leaves a blank 20-pixel badge.
        const QString path
            = QStringLiteral("%1/levels/liveLevel/44px/%2.png").arg(QStringLiteral("ui/")).arg(user->m_nAnchorLevel);
        if (!QFileInfo::exists(path)) {
            qInfo().noquote() << QStringLiteral("'主播等级'图片不存在") << path;
        }
        QLabel* anchor = pictureBadge(m_badgeBox, path, 20, 20);
        anchor->setToolTip(QStringLiteral("主播等级%1级").arg(user->m_nAnchorLevel));
        addBadge(anchor, 20);
    }
    if (user->m_nLevel > 0) {
        auto* platform = new RPlatformLevelIcon(m_badgeBox);
        platform->setLevel(user->m_nLevel);
        platform->setIconSize(20, 20);
        platform->setToolTip(QStringLiteral("平台等级%1级").arg(user->m_nLevel)
            + QStringLiteral("，升级到下个段位还需要%1点经验")
                  .arg(rUserInfoManager::getInstance()->getMyLevelInfo().userLevelNextPoint));
        addBadge(platform, 20);
    }
    // Medals of type 1 come before those of type 4. layoutBadgeRows has to run last, as it
    // measures the complete set.
    addMedalBadges(userId, 1);
    addMedalBadges(userId, 4);
    layoutBadgeRows();
}

// Takes the badges out of the layout and deletes them, except the dynamic level icon, which
// m_funLevelDynamic still points to. The others are hidden at once because deleteLater keeps them
// alive until control returns to the event loop.
void rMainPanel::clearBadges()
{
    for (QWidget* badge : qAsConst(m_badges)) {
        m_badgeLayout->removeWidget(badge);
        if (badge != m_funLevelDynamic) {
            badge->hide();
            badge->deleteLater();
        }
    }
    m_badges.clear();
    m_badgeWidth = 0;
}

// Every badge must be added through here: clearBadges and layoutBadgeRows work from m_badges, not
// from the layout. m_badgeWidth sums the given widths without the spacing between them.
void rMainPanel::addBadge(QWidget* badge, int width)
{
    m_badgeLayout->addWidget(badge);
    m_badges.append(badge);
    m_badgeWidth += width;
}

void rMainPanel::addMedalBadges(const QString& userId, int type)
{
    const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(userId);
    if (!user) {
        return;
    }
    for (const rrMedalInfo& medal : user->m_MedalContent.medals) {
        // A medal with an empty showUserId is shown for anyone; otherwise it must name this user.
        if (medal.type != type || !(medal.showUserId.isEmpty() || medal.showUserId == userId)) {
            continue;
        }
        // The width comes from the medal's size text. Type 4 medals of zero or negative width are
        // skipped, while type 1 medals are kept with the width clamped to 0.
        const int width = stringToInt(medal.size);
        if (type == 4 && width <= 0) {
            qInfo().noquote() << QStringLiteral("活动勋章%1图片因为宽度(%2)无效而被忽略").arg(medal.id, medal.size)
                              << medal.image;
            continue;
        }
        auto* label = new RAsynLabel(m_badgeBox);
        label->setFixedSize(qMax(0, width), 18);
        label->setScaled(true);
        label->setToolTip(RMedalMgr::getInstance()->getMedalNameById(medal.id));
        const bool present = QFileInfo::exists(medal.image);
        if (present) {
            label->setPixmap(QPixmap(medal.image));
        } else if (type == 1) {
            qInfo().noquote() << QStringLiteral("1、标记 勋章%1图片不存在").arg(medal.id) << medal.image;
        } else {
            qInfo().noquote() << QStringLiteral("活动勋章%1图片不存在").arg(medal.id) << medal.image;
        }
        addBadge(label, qMax(0, width));
        // The badge is already in the row with its final size, so a picture that arrives later
        // fills it without a new layout.
        if (!present && !QFileInfo::exists(medal.image)) {
            downloadMedal(label, medal.url, medal.image);
        }
    }
}

// Fetches a missing medal picture, stores it at the path addMedalBadges checks, and announces it
// through the shared label manager. Once stored, later refreshes load it from disk.
void rMainPanel::downloadMedal(RAsynLabel* label, const QString& url, const QString& path)
{
    RAsynLabelManager* labels = RLiveMgr::getInstance()->asynLabelManager();
    // UniqueConnection keeps a label from being connected to the manager twice.
    connect(labels, &RAsynLabelManager::sigSetPixmap, label, &RAsynLabel::sltSetPixmap, Qt::UniqueConnection);
    // The picture is written whole or not at all, into a folder made for it;
    // only a picture on disk is announced to the badge.
    RHttpComm::getInstance()
        ->get(QUrl(url))
        .then([path, label = QPointer<QLabel>(label)](const QByteArray& bytes) {
            // QSaveFile does not create folders, so the target folder must exist before open.
            QDir().mkpath(QFileInfo(path).absolutePath());
            QSaveFile file(path);
            // The tests run left to right and stop at the first failure. An empty reply is refused
            // before the file is opened; otherwise an empty file would pass the existence check
            // and the picture would not be fetched again. Returning without commit discards the
            // partial data.
            if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()
                || !file.commit()) {
                qInfo().noquote() << QStringLiteral("勋章图片保存失败") << path;
                return;
            }
            // A refresh may have deleted the badge during the download. The file is kept all the
            // same, and only the announcement is skipped.
            if (label) {
                emit RLiveMgr::getInstance()->asynLabelManager()->sigSetPixmap(label.data(), path);
            }
        })
        .fail([url] { qInfo().noquote() << QStringLiteral("勋章图片下载失败") << url; });
}

// Counts rows by filling each from left to right; no badges still count as one row. Eight badges
// of 26 take 30 each with spacing, so seven leave 10 of the 220 pixels free and the eighth opens
// row 2.
int rMainPanel::badgeRowCount(const QVector<int>& widths)
{
    int rows = 1;
    int free = kBadgeRowWidth;
    for (int width : widths) {
        // A badge wider than a whole row can't fit anywhere, so counting stops there and the
        // badges after it are not counted.
        if (width > kBadgeRowWidth) {
            break;
        }
        if (free < width) {
            ++rows;
            free = kBadgeRowWidth;
        }
        free -= width + kBadgeSpacing;
    }
    return rows;
}

// Up to one row gives the base height of 118; two rows give 2 * 23 + 92 = 138 and three give 161.
int rMainPanel::headerHeightForRows(int rows)
{
    return rows <= 1 ? 118 : rows * kBadgeRowHeight + 92;
}

// Stays 34 below headerHeightForRows for any row count: 84 against 118, then 104 against 138 for
// two rows. Change both together.
int rMainPanel::userInfoHeightForRows(int rows)
{
    return rows <= 1 ? 84 : rows * kBadgeRowHeight + 58;
}

// Sizes the badge box and both header containers from one row count, so they grow together. Two
// rows make the box 46 high.
void rMainPanel::layoutBadgeRows()
{
    QVector<int> widths;
    for (QWidget* badge : qAsConst(m_badges)) {
        widths.append(badge->width());
    }
    const int rows = badgeRowCount(widths);
    m_badgeBox->setFixedSize(kBadgeRowWidth, rows * kBadgeRowHeight);
    m_ui.widget_bg->setFixedHeight(headerHeightForRows(rows));
    m_ui.widget_userInfo->setFixedHeight(userInfoHeightForRows(rows));
}

// Picks one of three states: no frame, an animated frame, or a still picture. Each branch turns
// off the display it doesn't use, so the two don't overlap.
void rMainPanel::updateHeadFrame(const QString& userId)
{
    const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(userId);
    if (!user) {
        return;
    }
    if (user->m_strImageFrame.isEmpty()) {
        m_headFrameLabel->clear();
        m_headFrameFlash->stopFlash();
        return;
    }
    const RImageFrameInfo frame = RImageFrameInfoListMgr::getInstance()->getInfoById(user->m_strImageFrame.toInt());
    const QPoint logo = m_ui.label_logo->pos();
    // An animation name takes precedence over frameKind. The frame is placed relative to the
    // avatar: with the avatar at (10, 10) its corner lands at (2, 37).
    if (!frame.flashName.isEmpty()) {
        m_headFrameFlash->setGeometry(logo.x() - 8, logo.y() + 27, 80, 80);
        m_headFrameLabel->clear();
        m_headFrameFlash->playFlash(frame.flashName, 0.35f, 0);
        return;
    }
    // Kinds other than 1 and 2 leave the label's geometry as it was.
    if (frame.frameKind == 1) {
        m_headFrameLabel->setGeometry(logo.x() - 1, logo.y() + 33, 68, 68);
    } else if (frame.frameKind == 2) {
        m_headFrameLabel->setGeometry(logo.x() - 3, logo.y() + 31, 72, 72);
    }
    m_headFrameLabel->raise();
    // The picture is not set here; sltToSetUserLogo puts it on the label when the download signal
    // reports it.
    rUserImageInfoManager::getInstance()->downLoadImageBySignals(userId, LoadHeadFrame, true);
    m_headFrameFlash->stopFlash();
}

// Handles only the signed-in user's head frame. Other users and other image types are ignored, and
// the avatar itself is loaded in updateUserInfo.
void rMainPanel::sltToSetUserLogo(QString userId, QString logoPath, E_LoadImageType pType)
{
    if (userId != ownUserId() || pType != LoadHeadFrame) {
        return;
    }
    m_headFrameLabel->setPixmap(QPixmap(logoPath));
    m_headFrameLabel->show();
}

void rMainPanel::sltEditorSlogan()
{
    // toInt gives 0 for a missing or non-numeric value too, so editing is then closed as well as
    // when the setting is 0.
    if (RSystemConfigMgr::getInstance()->getInfoByDefine(34).configValue.toInt() == 0) {
        MyMessageBox::showMessage(
            this, QStringLiteral("提示"), QStringLiteral("个人资料暂时关闭修改"), false, QString());
        return;
    }
    m_sloganEdit.setGeometry(m_ui.widget_slogan->geometry());
    // The editor starts from the full m_slogan, as the label may hold a shortened text that would
    // otherwise be saved back.
    m_sloganEdit.setText(m_slogan);
    m_sloganEdit.selectAll();
    m_sloganEdit.show();
    m_sloganEdit.activateWindow();
    m_sloganEdit.setFocus(Qt::OtherFocusReason);
    m_ui.widget_slogan->hide();
}

// Ends the edit and starts the save chain: word check here, then sltChangeSlogan for confirmation
// and sending, then sltRequestChangeSloganFinsh. The label shows the new text at once, but
// m_slogan keeps the old one so that each refusal can restore it.
void rMainPanel::finishSloganEdit()
{
    const QString text = m_sloganEdit.text();
    m_ui.widget_slogan->show();
    m_ui.label_slogan->setText(elidedSlogan(text));
    m_sloganEdit.hide();
    if (text == m_slogan) {
        return;
    }
    QPointer<rMainPanel> self(this);
    RLiveMgr::getInstance()
        ->checkSensitiveWord(text, 3003)
        .then([self, text](bool refused) {
            if (!self) {
                return;
            }
            if (refused) {
                // Sending the old slogan through this signal makes sltRequestChangeSloganFinsh put
                // the label back; the fail handler below does the same.
                emit rSignalsMgr::getInstance()->sigRequestChangeSloganFinsh(self->m_slogan);
                MyMessageBox::showMessage(
                    self, QStringLiteral("提示"), QStringLiteral("没找到相关内容，请重新填写"), false, QString());
                return;
            }
            emit rSignalsMgr::getInstance()->sigChangeSlogan(text);
        })
        .fail([self] {
            if (self) {
                emit rSignalsMgr::getInstance()->sigRequestChangeSloganFinsh(self->m_slogan);
            }
            qInfo().noquote() << QStringLiteral("检验个性签名敏感词失败!");
        });
}

// Runs once the text has passed the word check. Without a user record or a profile card, or when
// the user declines to spend one, the label returns to m_slogan and nothing is sent.
void rMainPanel::sltChangeSlogan(QString sloganText)
{
    const QSharedPointer<rUserInfo> me = rUserInfoManager::getInstance()->getUserInfo(ownUserId());
    if (!me || !me->property("hasProfileCard").toBool()) {
        showToast(QStringLiteral("没有资料卡"));
        m_ui.label_slogan->setText(m_slogan);
        return;
    }
    if (!askYesNo(QStringLiteral("是否使用资料卡\n（保存后消耗）"))) {
        m_ui.label_slogan->setText(m_slogan);
        return;
    }
    QPointer<rMainPanel> self(this);
    RLiveMgr::getInstance()
        ->setSlogan(sloganText)
        .then([self] {
            if (!self) {
                return;
            }
            self->showToast(QStringLiteral("需要后台审核"));
            // Even on success the old slogan is restored, because the new one awaits approval, as
            // the toast says.
            emit rSignalsMgr::getInstance()->sigRequestChangeSloganFinsh(self->m_slogan);
        })
        .fail([self] {
            if (!self) {
                return;
            }
            emit rSignalsMgr::getInstance()->sigRequestChangeSloganFinsh(self->m_slogan);
            self->showToast(QStringLiteral("网络出错，请您检查网络后重新输入"));
        });
}

// The common end of the save chain: whatever text it receives becomes the current slogan, in full
// in m_slogan and the tooltip and shortened in the label.
void rMainPanel::sltRequestChangeSloganFinsh(QString sloganText)
{
    m_slogan = sloganText;
    m_ui.label_slogan->setText(elidedSlogan(sloganText));
    m_ui.label_slogan->setToolTip(sloganText);
}

// Changing the password requires a phone number on record; with none, the real-name certification
// window opens instead.
void rMainPanel::sltEnterChangePassWord()
{
    if (!rUserInfoManager::getInstance()->getPhoneNumber().isEmpty()) {
        qInfo().noquote() << QStringLiteral("打开修改密码窗口");
        RHomeHooks::showChangePassword();
    } else {
        qInfo().noquote() << QStringLiteral("打开实名认证窗口");
        RHomeHooks::showCertification();
    }
}

void rMainPanel::sltCreateFans()
{
    // One panel for the window's life; every press asks the server anew for
    // the club's state, and the answer shows the panel.
    if (!m_createFans) {
        m_createFans.reset(new rCreateFans(this));
    }
    m_createFans->requestFansClubStatus();
}

// The clicked link is ignored; the room comes from m_subscribeConfigId, and an empty id opens
// nothing. The toast callback captures nothing, so it does not depend on the panel still existing.
void rMainPanel::sltOpenWeb(const QString&)
{
    if (m_subscribeConfigId.isEmpty()) {
        return;
    }
    showroom::enterShowRoom(m_subscribeConfigId.toInt(),
        [](const QString& text) { emit rSignalsMgr::getInstance()->sigAudiencePanelShowToast(text); });
}
