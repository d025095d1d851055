// The chat window's header: the peer's head image and frame, name, number,
// badges, the friend line, and the intimacy counter.
#include "im/chat/rFriendChatWidget.h"

#include "im/chat/rFriendChatManager.h"
#include "live/manager/RLiveMgr.h"
#include "rglobal/RImageFrameInfoListMgr.h"
#include "rglobal/RMedalMgr.h"
#include "rglobal/RNobilityListMgr.h"
#include "rnetwork/RHttpComm.h"
#include "rutility/RUrlCodec.h"
#include "rutility/rrUtility.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/text/stringToInt.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/OutsideText.h"
#include "widgets/PopAnimation.h"
#include "widgets/RAsynLabel.h"
#include "widgets/RAsynLabelManager.h"
#include "widgets/RCharmLevel.h"
#include "widgets/RFunLevelIcon.h"
#include "widgets/RPlatformLevelIcon.h"
#include "widgets/SkinStyle.h"
#include "widgets/WidgetFlash.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTextEdit>
#include <QUrl>
#include <QtPromise>

namespace {

// Counts that showIntimacy draws as a picture instead of digits. The number is part of the
// resource names sz_N.png and dx_N.png, so a new entry needs both pictures. The set is looked up
// after the cap at 9999, so its last entry stands for any count from 9999 up.
const QSet<int>& luckyNumbers()
{
    static const QSet<int> numbers { 52, 520, 666, 1314, 3344, 6666, 9999 };
    return numbers;
}

// Gives a CSS declaration that goes straight into a span's style attribute. Each arg call fills
// the lowest placeholder left, so type 30 becomes "color :rgb(143, 255, 138);". A type outside the
// four cases falls back to red.
QString vipColourStyle(int vipType)
{
    const QString pattern = QStringLiteral("color :rgb(%1, %2, %3);");
    switch (vipType) {
    case 30:
        return pattern.arg(143).arg(255).arg(138);
    case 90:
        return pattern.arg(23).arg(191).arg(255);
    case 180:
        return pattern.arg(255).arg(130).arg(35);
    case 360:
        return pattern.arg(255).arg(69).arg(237);
    default:
        return QStringLiteral("color:red;");
    }
}

} // namespace

// Fills the header in two steps: it asks for the chat details and, if the header is still blank,
// shows the cached user record meanwhile. A hidden window, an empty id or another peer's id
// changes nothing.
void rFriendChatWidget::updatePeerInfo(const QString& userId, int kind)
{
    if (kind == 2 || kind == 3) {
        return;
    }
    if (!isVisible() || userId.isEmpty() || userId != m_userId) {
        return;
    }
    // The request can outlive the window, so the reply holds a QPointer, which turns null when the
    // widget is destroyed.
    QPointer<rFriendChatWidget> self(this);
    rFriendChatManager::getInstance()
        ->requestChatUserInfo(m_userId, m_chatKind)
        .then([self] {
            // The id is read when the reply arrives, so the refresh goes to the peer the window
            // shows at that moment.
            if (self) {
                self->refreshPeerHeader(self->m_userId);
            }
        })
        .fail([] {});
    // The chat opens once the peer's user record is cached: its name and
    // number show at once instead of the form's placeholder, and the chat
    // details refine them when they arrive.
    if (!m_peerHeaderFilled) {
        // The empty details have no userId, which showPeerHeader reads as "not arrived yet".
        // QtPromise runs then handlers from the event loop, so this provisional fill comes before
        // the refresh even if the request is already settled.
        showPeerHeader(m_userId, ChatUserInfo());
    }
}

void rFriendChatWidget::refreshPeerHeader(const QString& userId)
{
    showPeerHeader(userId, rFriendChatManager::getInstance()->getChatUserInfo(userId, m_chatKind));
}

// Fills the whole header from the user record, with the chat details laid over it. It runs again
// for the same window, so parts that may be absent, such as the frame, have to be cleared as well
// as set. Without a user record it leaves before m_peerHeaderFilled is set, and the next
// updatePeerInfo tries the provisional fill again.
void rFriendChatWidget::showPeerHeader(const QString& userId, const ChatUserInfo& details)
{
    rUserInfoManager* users = rUserInfoManager::getInstance();
    const QSharedPointer<rUserInfo> user = users->getUserInfo(userId);
    if (!user) {
        return;
    }
    m_peerHeaderFilled = true;
    // Empty details leave the chat's kind as it was; taking their default would overwrite what an
    // earlier reply had set.
    if (!details.userId.isEmpty()) {
        m_isPotentialChat = details.isPotentialUser;
    }
    // The remark name wins over the nickname. A potential chat does not use this value and shows a
    // nickname instead.
    QString name = user->getRemarkName().isEmpty() ? user->getNickName() : user->getRemarkName();
    if (m_isPotentialChat) {
        m_labelID->setText(QStringLiteral("ID:%1").arg(userId));
        m_labelID->show();
        // Until the chat details arrive the user record's nickname stands in.
        const QString nickName = details.userId.isEmpty() ? user->getNickName() : urlDecode(details.nickName);
        setWindowTitle(nickName);
        outsidetext::setElided(m_labelName, nickName);
    } else {
        // The title gets the full name, before the name is cut and marked up for the label.
        setWindowTitle(name);
        // Names are other users' texts: escaped wherever they go into our
        // markup, and cut to the name line's width (the VIP picture and the
        // smaller type of the marked-up name taken into account).
        m_labelName->ensurePolished();
        const bool vip = user->getVipLevel() == 1;
        const bool marked = vip || users->isCustomerServiceId(userId);
        QFont font = m_labelName->font();
        if (marked) {
            font.setPointSize(10);
        }
        // Cut before escaping and before the markup goes on; afterwards the cut would count tags
        // and entities as text and could split them. The picture takes the label's height plus 4
        // px: a VIP name in a label 200 wide and 24 high gets 200 - 28 = 172 px.
        name = outsidetext::elided(
            name, font, m_labelName->contentsRect().width() - (vip ? m_labelName->height() + 4 : 0));
        bool rich = false;
        // From here rich means that name is already escaped markup. For a customer service id that
        // is also VIP, the VIP step below wraps this span as it is; escaping it again would show
        // the tags as text.
        if (users->isCustomerServiceId(userId)) {
            name = QStringLiteral("<span style=' font-size:10pt; color:#FFE26C;'>%1</span>").arg(name.toHtmlEscaped());
            rich = true;
        }
        if (vip) {
            const int vipType = user->getVipType();
            // The VIP pictures exist for the four known types.
            const bool knownType = vipType == 30 || vipType == 90 || vipType == 180 || vipType == 360;
            // The picture is drawn at the name's line height: at its own 30 px it
            // would stand out of the header's name line.
            const int side = m_labelName->height();
            // An unknown type gets no picture, as its path would point to nothing, but still gets
            // the red name from vipColourStyle.
            const QString vipImage = knownType
                ? QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%2\" style=\"vertical-align: top;\">")
                      .arg(QStringLiteral(":/vip/vip/vip%1.png").arg(vipType))
                      .arg(side)
                : QString();
            // Both values go in with one arg call, which fills them in a single pass, so a percent
            // sign and digit in a name are not taken for a placeholder.
            name = vipImage
                + QStringLiteral("<span style=' font-size:10pt; %1'>%2</span>")
                      .arg(vipColourStyle(vipType), rich ? name : name.toHtmlEscaped());
            rich = true;
        }
        // The format is set outright because an unmarked name is not escaped: left to detect the
        // format itself, the label could render a name that looks like HTML as markup.
        m_labelName->setTextFormat(rich ? Qt::RichText : Qt::PlainText);
        m_labelName->setText(name);
        if (!user->m_cuteId.isEmpty()) {
            m_labelID->setText(QStringLiteral("<font color=#FF1E44>ID:%1</font>").arg(user->m_cuteId.toHtmlEscaped()));
            QPointer<rFriendChatWidget> self(this);
            rUserImageInfoManager::getInstance()
                ->requestLoadImage(userId, LoadCuteIcon, true)
                .then([self, userId] {
                    if (!self) {
                        return;
                    }
                    // The path is looked up after the load has finished. If there is no file, the
                    // label is emptied rather than left with an earlier picture.
                    const QString path = rUserImageInfoManager::getInstance()->getImagePath(userId, LoadCuteIcon);
                    if (QFileInfo::exists(path)) {
                        self->m_labelCuteIco->setPixmap(QPixmap(path));
                    } else {
                        self->m_labelCuteIco->clear();
                    }
                })
                .fail([] {});
            m_labelCuteIco->setVisible(!users->isCustomerServiceId(userId));
        } else {
            m_labelID->setText(QStringLiteral("ID:%1").arg(userId));
            m_labelID->show();
            // Clears what a previous fill may have left, as the header is filled again in place.
            m_labelCuteIco->clear();
            m_labelCuteIco->hide();
        }
    }

    rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
    // The picture is not ready here: sltToShowImage is what puts head images and head frames on
    // their labels.
    images->downLoadImageBySignals(userId, LoadHeadImage, true);

    // Both forms of frame are reset first, so a peer without one does not keep the frame of the
    // last fill.
    m_labelFrame->clear();
    m_widgetFlash->stopFlash();
    if (!user->m_strImageFrame.isEmpty()) {
        const RImageFrameInfo frame = RImageFrameInfoListMgr::getInstance()->getInfoById(user->m_strImageFrame.toInt());
        // A frame with a flash name is played and its still picture is not requested, so the two
        // do not lie over each other.
        if (!frame.flashName.isEmpty()) {
            m_widgetFlash->playFlash(frame.flashName, 0.44f, 0);
        } else {
            // The sizes differ but the middle stays nearly put: 10 + 91/2 = 55.5 against 5 + 99/2
            // = 54.5 across. Other kinds keep the label's current geometry.
            if (frame.frameKind == 1) {
                m_labelFrame->setGeometry(10, 5, 91, 91);
            } else if (frame.frameKind == 2) {
                m_labelFrame->setGeometry(5, 0, 99, 99);
            }
            images->downLoadImageBySignals(userId, LoadHeadFrame, true);
        }
    }

    const bool friendOfMine = user->m_nFriStatus == 1;
    m_labelStranger->setVisible(!friendOfMine);
    m_pushButtonAddFriend->setVisible(!friendOfMine);
    showPeerBadges(userId);
    setPotentialChat(m_isPotentialChat);
}

// Rebuilds the badge row from the user record, in the order of the blocks below. The checks come
// before the clearing, so a call for another peer, or without a record, leaves the present badges
// alone.
void rFriendChatWidget::showPeerBadges(const QString& userId)
{
    if (userId.isEmpty() || userId != m_userId) {
        return;
    }
    rUserInfoManager* users = rUserInfoManager::getInstance();
    const QSharedPointer<rUserInfo> user = users->getUserInfo(userId);
    if (!user) {
        return;
    }
    m_headerBadges.clear();
    // A badge must go into both: the layout shows it, and m_headerBadges is what the next rebuild
    // clears. One put into the layout alone would be missed by that clearing.
    const auto add = [this](QWidget* badge) {
        m_headerBadges.add(badge);
        m_horizontalLayoutMedal->addWidget(badge);
    };
    if (users->isCustomerServiceId(userId)) {
        auto* official = new QLabel(QStringLiteral("官方"));
        official->setObjectName(QStringLiteral("badgeOfficial"));
        official->setFixedSize(32, 14);
        official->setToolTip(QStringLiteral("平台官方"));
        official->setAlignment(Qt::AlignCenter);
        official->setStyleSheet(QStringLiteral("QLabel{ font-family:'Microsoft YaHei'; font-size:10px; color: rgb(255, "
                                               "255, 255); background:rgba(28,168,255,1); border-radius:7px; }"));
        add(official);
    }
    if (user->m_nNobilityLevel >= 1) {
        auto* noble = new QLabel();
        noble->setObjectName(QStringLiteral("badgeNoble"));
        noble->setFixedSize(26, 26);
        noble->setScaledContents(true);
        const QString path = QStringLiteral(":/Noble/noble/noble_32x_icon%1.png").arg(user->m_nNobilityLevel);
        // A level without a picture still gets its badge, blank but with the tooltip, and the log
        // names the path.
        if (QFile::exists(path)) {
            noble->setPixmap(QPixmap(path));
        } else {
            qInfo() << "'贵族'图片不存在" << path;
        }
        noble->setToolTip(RNobilityListMgr::getInstance()->getNobleConsumeInfoById(user->m_nNobilityLevel).nobleName);
        add(noble);
    }
    if (user->getVipLevel() > 0) {
        auto* vip = new QLabel();
        vip->setObjectName(QStringLiteral("badgeVip"));
        vip->setFixedSize(28, 14);
        vip->setScaledContents(true);
        const QString path = QStringLiteral(":/mainpanel/mainpanel/live_ic_vip_gold.png");
        if (QFile::exists(path)) {
            vip->setPixmap(QPixmap(path));
        } else {
            qInfo() << "'VIP'图片不存在" << path;
        }
        vip->setToolTip(QStringLiteral("平台VIP会员"));
        add(vip);
    }
    if (user->m_nFunLevel > 0) {
        auto* wealth = new RFunLevelIcon();
        wealth->setLevel(user->m_nFunLevel);
        wealth->setMouseHover(true);
        wealth->setToolTip(RFunLevelIcon::toolTipText(user->m_nFunLevel, false));
        add(wealth);
    }
    if (user->m_nCharmNum > 0) {
        auto* charm = new RCharmLevel();
        charm->setLevel(user->m_nCharmNum);
        charm->setMouseHover(true);
        charm->setToolTip(RCharmLevel::toolTipText(user->m_nCharmNum, false));
        add(charm);
    }
    if (user->m_nLevel > 0) {
        auto* platform = new RPlatformLevelIcon();
        platform->setLevel(user->m_nLevel);
        platform->setMouseHover(true);
        platform->setToolTip(QStringLiteral("平台等级%1").arg(user->m_nLevel));
        add(platform);
    }
    for (const rrMedalInfo& medal : user->m_MedalContent.medals) {
        if (medal.type != 1 && medal.type != 4) {
            continue;
        }
        // A medal bound to a user id shows for that user alone; one with an empty id is not bound.
        if (!medal.showUserId.isEmpty() && medal.showUserId != userId) {
            continue;
        }
        // The width comes as text. Type 4 needs a positive one or is skipped; type 1 is kept, and
        // qMax turns a width of -5 into 0 before it reaches setFixedSize.
        const int medalWidth = stringToInt(medal.size);
        if (medal.type == 4 && medalWidth <= 0) {
            qInfo().noquote() << QStringLiteral("活动勋章%1图片因为宽度(%2)无效而被忽略").arg(medal.id, medal.size);
            continue;
        }
        auto* label = new RAsynLabel();
        label->setFixedSize(qMax(medalWidth, 0), 18);
        label->setScaledContents(true);
        label->setToolTip(RMedalMgr::getInstance()->getMedalNameById(medal.id));
        // medal.image is a local path that serves as a cache: a missing file is fetched from
        // medal.url and written there, so a later rebuild finds it.
        if (QFileInfo::exists(medal.image)) {
            label->setPixmap(QPixmap(medal.image));
        } else {
            if (medal.type == 1) {
                qInfo().noquote() << QStringLiteral("1、标记 勋章%1图片不存在").arg(medal.id) << medal.image;
            } else {
                qInfo().noquote() << QStringLiteral("活动勋章%1图片不存在").arg(medal.id) << medal.image;
            }
            // One notifier serves the medal labels that wait for a picture, which is why the
            // signal carries the label it is meant for beside the path.
            RAsynLabelManager* notifier = RLiveMgr::getInstance()->asynLabelManager();
            connect(notifier, &RAsynLabelManager::sigSetPixmap, label, &RAsynLabel::sltSetPixmap, Qt::UniqueConnection);
            // Path and label are captured on their own, as the medal reference belongs to the
            // record and must not be used after this call. A rebuild may delete the label during
            // the fetch; the file is then still written and just the signal is skipped.
            const QString path = medal.image;
            QPointer<RAsynLabel> guard(label);
            RHttpComm::getInstance()
                ->get(QUrl(medal.url))
                .then([guard, path](const QByteArray& bytes) {
                    QFile file(path);
                    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                        return;
                    }
                    file.write(bytes);
                    // Closed before the signal goes out, so the bytes are on disk when the picture
                    // is read from the path.
                    file.close();
                    if (guard) {
                        emit RLiveMgr::getInstance()->asynLabelManager()->sigSetPixmap(guard.data(), path);
                    }
                })
                .fail([] {});
        }
        add(label);
    }
    bool styled = false;
    const QString hover = peltra::readSkinStyleSheet(QStringLiteral("MouseHover.qss"), &styled);
    for (int i = 0; i < m_horizontalLayoutMedal->count(); ++i) {
        if (QWidget* badge = m_horizontalLayoutMedal->itemAt(i)->widget()) {
            // The property is set before the style sheet, because Qt evaluates property selectors
            // when a sheet is applied.
            badge->setProperty("MouseHover", true);
            if (styled) {
                // Appended, as setStyleSheet replaces the whole sheet and the official badge would
                // lose its colours.
                badge->setStyleSheet(badge->styleSheet() + hover);
            }
        }
    }
}

// Receives loaded pictures by user id. One for a different user, such as the peer shown before, is
// dropped here.
void rFriendChatWidget::sltToShowImage(QString userId, QString imagePath, E_LoadImageType pType)
{
    if (userId != m_userId) {
        return;
    }
    if (pType == LoadHeadImage) {
        // A picture that fails the size check leaves the present one in place.
        if (rrUtility::checkImageSize(imagePath, QSize(256, 256))) {
            m_labelLogo->setPixmap(generatePixmap(QPixmap(imagePath), QRect(0, 0, 80, 80), 80, false, 0, Qt::white));
        }
    } else if (pType == LoadHeadFrame) {
        emit RLiveMgr::getInstance()->asynLabelManager()->sigSetPixmap(m_labelFrame, imagePath);
    }
}

// Shows the count, capped at 9999: 520 becomes a picture, 521 stays digits, and 12000 is shown as
// 9999, which has a picture. QLabel drops its text when given a pixmap and the reverse, so neither
// branch has to clear the other.
void rFriendChatWidget::showIntimacy(int number, bool animate)
{
    const int shown = qMin(number, 9999);
    if (luckyNumbers().contains(shown)) {
        m_labelBiu->setPixmap(QPixmap(QStringLiteral(":/Chat/FriendChat/sz_%1.png").arg(shown)));
    } else {
        m_labelBiu->setText(QString::number(shown));
    }
    // The flying pictures are drawn for the lucky numbers only.
    if (animate && luckyNumbers().contains(shown)) {
        auto* pop = new PopAnimation(this);
        pop->setImages({ QStringLiteral(":/Chat/FriendChat/dx_%1.png").arg(shown) });
        pop->move(0, 0);
        // The animation covers the window from its top to the top of the text input. mapTo gives
        // that edge in window coordinates: an input at y 480 makes it 480 high and leaves the
        // input uncovered.
        pop->setAnimationSize(QSize(width(), m_textEditSend->mapTo(this, QPoint(0, 0)).y()));
        pop->setTargetWidget(15);
        pop->start();
        pop->show();
    }
}
