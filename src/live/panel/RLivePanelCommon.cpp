// The room's general-purpose notice: one message shape for server-wide
// announcements, level-ups, award banners, love-declaration awards and anchor
// grade upgrades; its notice type chooses the banner or chat item it becomes.
#include "live/panel/RLivePanel.h"
#include "live/panel/RLivePanelFields.h"

#include "live/manager/RLiveMgr.h"
#include "rglobal/RAwardEffectMgr.h"
#include "rglobal/RFlashConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/chat/RScrollAnimation.h"
#include "rutility/RTextTemplate.h"
#include "rutility/RUrlCodec.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/OutsideText.h"

#include <QUrl>

using livepanel::config;
using livepanel::flag;
using livepanel::number;
using livepanel::setFlash;
using livepanel::text;
using livepanel::white;

namespace {

// Text that is empty, not a whole decimal number or too large for an int gives 0, so "42" becomes
// 42 and "42a" becomes 0. Callers get no error and go on with that 0.
int toNumber(const QString& value)
{
    return value.toInt(nullptr, 10);
}

// A name from the message as one path segment of an address: it can name a
// file of that folder only.
QString segment(const QString& name)
{
    // A slash, a question mark or a space in the name is encoded, so "a/b.png" becomes
    // "a%2Fb.png". The encoded bytes are plain ASCII, which is why fromLatin1() loses nothing,
    // even for a Chinese name.
    return QString::fromLatin1(QUrl::toPercentEncoding(name));
}

QString effectFolder()
{
    // The address ends in a slash, so callers append a segment() to it directly.
    return config("ImageResServer") + QStringLiteral("/app/images/activity/effect/");
}

// Every item of a parameter list decoded and escaped for the banner markup.
QStringList shownItems(const QStringList& items)
{
    // The order and number of items stay as they were, because the templates address the values by
    // position.
    QStringList shown;
    shown.reserve(items.size());
    for (const QString& item : items) {
        shown.append(outsidetext::escaped(item));
    }
    return shown;
}

} // namespace

// The longer prefix is tested first: "AU123" gives "123", while testing for "A" first would leave
// "U123". "A123" also gives "123", and an id without either prefix comes back unchanged.
QString RLivePanel::trimRoomIdPrefix(const QString& roomId)
{
    if (roomId.startsWith(QLatin1String("AU"))) {
        return roomId.mid(2);
    }
    if (roomId.startsWith(QLatin1Char('A'))) {
        return roomId.mid(1);
    }
    return roomId;
}

// Fills one banner according to the notice type. Cases that break go on to the shared addBanner()
// at the end; cases 3, 4 and 6 do all their work themselves and return, so a new case must choose
// one of the two ways.
void RLivePanel::commonBroadCast(RProtoMsgPtr msg)
{
    if (!msg) {
        return;
    }
    const QString userId = text(msg, "userId");
    const QString avatar = text(msg, "avatar");
    const QString resourceName = text(msg, "resourceName");
    const QString inRoomId = text(msg, "inRoomId");
    QString line = text(msg, "text");
    QStringList params = msg->getRepeatedString(QStringLiteral("msgParam"));
    const int noticType = number(msg, "noticType");
    // A message without the field leaves the image manager alone instead of handing it an empty
    // address for this user.
    if (msg->hasField(QStringLiteral("avatar"))) {
        rUserImageInfoManager::getInstance()->setImageUrl(userId, avatar, LoadHeadImage);
    }
    // Values from users go into markup: they are escaped once decoded; the
    // server's templates stay as they come.
    const QString nickName = urlDecode(text(msg, "nickName"));
    const QString param = urlDecode(text(msg, "param"));
    rUserInfoManager* users = rUserInfoManager::getInstance();

    ScrollBannerInfo banner;
    banner.roomId = inRoomId;
    switch (noticType) {
    case 2: {
        QStringList values { outsidetext::escaped(nickName), outsidetext::escaped(param) };
        // The room number is a third value that exists only when the message names a room; the
        // name and the parameter keep their positions either way.
        if (!inRoomId.isEmpty()) {
            values.append(trimRoomIdPrefix(inRoomId).toHtmlEscaped());
        }
        line = RTextTemplate::fillNumbered(line, values, 0);
        banner.bgImageUrl
            = QStringLiteral("%1app/logo/gift/bc%2.png").arg(config("ImageResServer"), segment(resourceName));
        setFlash(banner, resourceName);
        banner.text = QStringLiteral("<font color=#fff>全服广播：%1</font>").arg(line);
        banner.bgRect = QRect(12, 32, 320, 40);
        banner.textRect = QRect(60, 40, 240, 20);
        break;
    }
    case 3: {
        // Items 0, 2 and 3 are read below, and at() must not be called past the end of the list,
        // so a shorter list is dropped whole.
        if (params.size() < 4) {
            return;
        }
        const QString name = urlDecode(params.at(0));
        const int level = toNumber(urlDecode(params.at(3)));
        addFunLevelBanner(name, urlDecode(params.at(2)), level, inRoomId);
        // The banner above is shown for everyone, but for the own user neither the chat notice nor
        // the stored level is touched here.
        if (userId != config("userId")) {
            insertLevelUpNotice(name, level);
            if (const QSharedPointer<rUserInfo> user = users->getUserInfo(userId)) {
                user->setFunLevel(level);
                qInfo() << "user funLevel upgrade" << userId << level;
            }
        }
        return;
    }
    case 4: {
        if (params.size() < 4) {
            return;
        }
        const int level = toNumber(urlDecode(params.at(3)));
        insertNickNameNotice(urlDecode(params.at(0)), urlDecode(params.at(2)), level);
        if (const QSharedPointer<rUserInfo> user = users->getUserInfo(userId)) {
            // The signal goes out only when the number really changes, so a repeated broadcast
            // causes no refresh. The new value is stored first, so directly connected slots
            // already read it.
            if (user->m_nCharmNum != level) {
                user->m_nCharmNum = level;
                emit user->dataChanged(DataUpdateProfile);
            }
        }
        return;
    }
    case 5: {
        // The loop variable is a reference, so the list itself is decoded. Everything below, the
        // effect id included, works on decoded text.
        for (QString& item : params) {
            item = urlDecode(item);
        }
        if (params.size() < 5) {
            return;
        }
        const QStringList shown = shownItems(params);
        const RAwardEffectInfo effect = RAwardEffectMgr::getInstance()->getInfoById(params.at(4));
        // Without a flash name for this id, the message's own template is shown in the plain style
        // frame. Otherwise the effect supplies both the animation and the template, and the
        // message's text is not used.
        if (effect.flashName.isEmpty()) {
            banner.isStyleFrame = true;
            banner.text = white(RTextTemplate::fillNumbered(line, shown, 1));
            break;
        }
        setFlash(banner, effect.flashName);
        banner.flashScale = 0.55;
        banner.flashRect = QRect(0, 0, 400, 100);
        banner.textRect = QRect(60, 40, 290, 21);
        QString colour; // empty: the items as they are
        if (effect.type == QLatin1String("20")) {
            // The larger limit is tested first: 120 gives the first colour, 60 the second, and 10
            // leaves the items uncoloured. The number comes from the decoded list, not from the
            // escaped copy meant for display.
            const int multiple = toNumber(params.at(1));
            if (multiple >= 100) {
                colour = QStringLiteral("#FFF900");
            } else if (multiple >= 50) {
                colour = QStringLiteral("#00FFBC");
            }
        } else if (effect.type == QLatin1String("21") || effect.type == QLatin1String("22")) {
            colour = QStringLiteral("#FFF900");
        }
        QStringList coloured;
        for (const QString& item : shown) {
            // The items are already escaped, so the font tag is put around them last; escaping
            // afterwards would show the tag as text.
            coloured.append(colour.isEmpty() ? item : QStringLiteral("<font color=%1>%2</font>").arg(colour, item));
        }
        banner.text = white(RTextTemplate::fillNumbered(effect.textTemplate, coloured, 1));
        break;
    }
    case 6: {
        for (QString& item : params) {
            item = urlDecode(item);
        }
        const bool cloaked = flag(msg, "isWarriorCloak");
        // Item 6 is the highest one read, hence seven items. A shorter list shows nothing and is
        // only logged.
        if (params.size() >= 7) {
            const int count = toNumber(params.at(2));
            const bool bubble = params.at(3) == QLatin1String("true");
            const bool showBanner = params.at(4) == QLatin1String("true");
            const QStringList values { params.at(0), params.at(1), QString::number(count) };
            // Each value fills the next "[V]" after the one filled before.
            int from = 0;
            for (const QString& value : values) {
                // In "[V] won [V]" the first value replaces the marker at 0, and the search
                // resumes behind the inserted markup. A name that itself contains "[V]" is
                // therefore not filled with the second value. When the template has fewer markers
                // than values, the rest are dropped.
                const int at = line.indexOf(QStringLiteral("[V]"), from);
                if (at < 0) {
                    break;
                }
                const QString gold = QStringLiteral("<font color=#FFEC00>%1</font>").arg(outsidetext::escaped(value));
                line.replace(at, 3, gold);
                from = at + gold.size();
            }
            // The "visible only to you" prefix goes into the chat item alone; the banner below
            // uses the line without it.
            insertSystemBubbleMsg(cloaked ? QStringLiteral("[仅自己可见]") + line : line,
                bubble ? config("ImageResServer") + QStringLiteral("pc/bubble/love_card.png") : QString(), QString(),
                0);
            if (showBanner) {
                const RAwardEffectInfo effect = RAwardEffectMgr::getInstance()->getInfoById(params.at(6));
                // An unknown effect id costs the banner its background image, not its text. This
                // banner is queued here because the case returns before the shared addBanner().
                if (!effect.id.isEmpty()) {
                    banner.bgImageUrl = effectFolder() + segment(effect.bgImage);
                }
                banner.text = white(line);
                if (m_scrollAnimation) {
                    m_scrollAnimation->addBanner(banner);
                }
            }
        }
        qInfo() << "爱的宣言中奖广播" << params;
        return;
    }
    default: {
        if (number(msg, "activityNum") == 1001) {
            // The grade is a number wherever it is used, in the icon's path too.
            const int grade = toNumber(text(msg, "ratedParameters"));
            // The button shows the grade of this room's anchor, so an upgrade of another anchor
            // leaves it alone and yields just the banner and the profile update.
            if (userId == RLiveMgr::getInstance()->getLiveAnchorId()) {
                m_liveGradeButton.setLevel(grade);
            }
            const QString icon
                = QStringLiteral("%1/levels/liveLevel/20px/%2.png").arg(QStringLiteral("ui/")).arg(grade);
            // All three values go into one arg() call, which fills the places in a single pass.
            // With chained calls, a nickname containing "%2" would take the place meant for the
            // grade.
            banner.text = QStringLiteral("<table style='vertical-align:middle; margin-top:-5px;'><tr><td><font "
                                         "color=#fff>恭喜</font></td><td><font color=#FCEE68>%1</font></td><td><font "
                                         "color=#fff>主播段位升级到LV%2</font></td><td><img src='%3'  width='20' "
                                         "height='20' /></td><td><font color=#fff>啦</font></p></tr></table>")
                              .arg(outsidetext::escaped(nickName), QString::number(grade), icon);
            banner.avatarRect = QRect(40, 40, 42, 42);
            if (const QSharedPointer<rUserInfo> user = users->getUserInfo(userId)) {
                if (user->m_nAnchorLevel != grade) {
                    user->m_nAnchorLevel = grade;
                    emit user->dataChanged(DataUpdateProfile);
                }
            }
        } else if (!params.isEmpty()) {
            // A parameter list takes precedence over the nickname: "{0}" stands for the nickname
            // only in a message without parameters.
            QStringList shown;
            for (const QString& item : params) {
                shown.append(outsidetext::escaped(urlDecode(item)));
            }
            banner.text = white(RTextTemplate::fillNumbered(line, shown, 0));
            banner.avatarRect = QRect(41, 40, 42, 42);
        } else if (line.contains(QStringLiteral("{0}"))) {
            // Empty parts are kept so that both sides of the marker exist: "{0} wins" splits into
            // an empty text and " wins", and at(1) is valid even when the marker ends the line.
            const QStringList parts = line.split(QStringLiteral("{0}"), Qt::KeepEmptyParts);
            const QString tabs(11, QLatin1Char('\t'));
            banner.text = white(parts.at(0)) + tabs
                + QStringLiteral("<font color=#FCEE68>%1</font>").arg(outsidetext::escaped(nickName)) + tabs
                + white(parts.at(1));
        } else {
            banner.text = white(line);
        }
        // The same resource name is either a still image in the effect folder or a flash
        // animation, and the play type decides which.
        if (number(msg, "playType") == 1) {
            banner.bgImageUrl = effectFolder() + segment(resourceName);
        } else {
            setFlash(banner, resourceName);
        }
        if (!flag(msg, "noAvatar")) {
            banner.avatarType = 2;
            banner.avatar = avatar;
        }
        break;
    }
    }
    // Without a scroll animation the banner is dropped, but the avatar, grade and profile updates
    // made above remain.
    if (m_scrollAnimation) {
        m_scrollAnimation->addBanner(banner);
    }
}
