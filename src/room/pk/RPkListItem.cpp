/*
 * Builds one fixed 360 by 70 row, inviter on the left and invitee on the right, and fills it from
 * a stFightRoomInfo. The constructor creates the labels and badges and wires the row's two picture
 * signals to its own slots. setFightRoomInfo then writes names and levels at once, while
 * loadAvatar takes each head picture from a local file or requests it from the image manager. A
 * picture that arrives later travels through those signals to the slot that sets the label.
 */
#include "room/pk/RPkListItem.h"

#include "room/pk/RPkLevel.h"
#include "rutility/rrUtility.h"
#include "service/images/rUserImageInfoManager.h"

#include <QDebug>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// The logo labels do not scale their contents, so the picture is requested at exactly their 50 by
// 50 size.
QPixmap roundPkLogo(const QPixmap& source)
{
    return generatePixmap(source, QRect(0, 0, 50, 50), 50, false, 0, Qt::white);
}

QLabel* pkListLabel(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setFixedSize(geometry.size());
    return label;
}

RPkLevel* makeLevel(QWidget* parent, const char* name, int x, int y)
{
    auto* level = new RPkLevel(parent);
    level->setObjectName(QString::fromLatin1(name));
    level->setGeometry(x, y, 64, 22);
    return level;
}

// Without WA_StyledBackground a plain QWidget would not paint the border that the row's hover rule
// gives it.
QWidget* makeArea(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* area = new QWidget(parent);
    area->setObjectName(QString::fromLatin1(name));
    area->setGeometry(geometry);
    area->setAttribute(Qt::WA_StyledBackground);
    return area;
}

} // namespace

RPkListItem::RPkListItem(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RPKListItem"));
    setWindowTitle(QStringLiteral("RPKListItem"));
    setFixedSize(360, 70);
    // The selectors match object names, so renaming a child in the constructor also means changing
    // this sheet.
    setStyleSheet(QStringLiteral("#label_name_left, #label_name_right { font: 75 14px \"微软雅黑\"; color: rgb(57, 58, "
                                 "58); }\n"
                                 "#widget_area_left:hover, #widget_area_right:hover { border-radius: 8px; border: 1px "
                                 "solid #FFD3B0; }"));

    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bg = new QWidget(this);
    bg->setObjectName(QStringLiteral("widget_bg"));
    layout->addWidget(bg);

    m_logoLeft = pkListLabel(bg, "label_logo_left", QRect(8, 10, 50, 50));
    m_nameLeft = pkListLabel(bg, "label_name_left", QRect(63, 17, 99, 16));
    // Names come from outside the program; plain text keeps markup in a name from being rendered.
    m_nameLeft->setTextFormat(Qt::PlainText);
    m_nameLeft->setText(QStringLiteral("昵称"));
    m_levelLeft = makeLevel(bg, "widget_pklevel_left", 63, 36);
    QLabel* icon = pkListLabel(bg, "label_pkicon", QRect(161, 17, 37, 37));
    icon->setScaledContents(true);
    icon->setPixmap(QPixmap(QStringLiteral(":/pk_icon.png")));
    m_logoRight = pkListLabel(bg, "label_logo_right", QRect(301, 10, 50, 50));
    // The right half mirrors the left: name and badge both end at x = 296 (197 + 99 and 232 + 64),
    // five pixels before the logo at 301.
    m_nameRight = pkListLabel(bg, "label_name_right", QRect(197, 17, 99, 16));
    m_nameRight->setTextFormat(Qt::PlainText);
    m_nameRight->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_nameRight->setText(QStringLiteral("昵称"));
    m_levelRight = makeLevel(bg, "widget_pklevel_right", 232, 36);
    // Created last, so both areas lie above the labels and receive the hover for their half of the
    // row.
    makeArea(bg, "widget_area_left", QRect(5, 6, 162, 58));
    makeArea(bg, "widget_area_right", QRect(193, 6, 162, 58));

    connect(this, &RPkListItem::sigSetInviterAvatar, this, &RPkListItem::sltSetInviterAvatar);
    connect(this, &RPkListItem::sigSetInviteeAvatar, this, &RPkListItem::sltSetInviteeAvatar);
}

void RPkListItem::sltSetInviterAvatar(QPixmap logo)
{
    m_logoLeft->setPixmap(logo);
}

void RPkListItem::sltSetInviteeAvatar(QPixmap logo)
{
    m_logoRight->setPixmap(logo);
}

void RPkListItem::mouseReleaseEvent(QMouseEvent* event)
{
    // A click on a row does nothing.
    Q_UNUSED(event);
}

// The url only tells whether the user has a picture at all; the file itself is looked up and
// requested by userId.
void RPkListItem::loadAvatar(const QString& userId, const QString& url, bool inviter)
{
    QLabel* label = inviter ? m_logoLeft : m_logoRight;
    auto showDefault = [label] {
        const QPixmap fallback(QStringLiteral(":/default.jpg"));
        if (!fallback.isNull()) {
            label->setPixmap(roundPkLogo(fallback));
        }
    };
    if (url.isEmpty()) {
        showDefault();
        return;
    }
    rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
    const QString path = images->getImagePath(userId, LoadHeadImage);
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        if (!rrUtility::checkImageSize(path, QSize(128, 128))) {
            qInfo() << (inviter ? "PK列表项左边图片不存在" : "PK列表项右边图片不存在") << path;
        }
        const QPixmap logo(path);
        if (!logo.isNull()) {
            label->setPixmap(roundPkLogo(logo));
        }
        // A file already on disk ends the work here, so no download is started for it.
        return;
    }
    // The default goes up before the request, so the row shows it while the download runs and
    // keeps it if the result is unusable.
    showDefault();
    // The row may be deleted before the download ends. The guarded pointer turns null then, and
    // the callback returns without touching the labels.
    QPointer<RPkListItem> self(this);
    images->requestLoadImage(userId, LoadHeadImage, true)
        .then([self, path, inviter] {
            if (!self) {
                return;
            }
            if (!rrUtility::checkImageSize(path, QSize(128, 128))) {
                qInfo() << (inviter ? "PK列表项左边异步图片不存在" : "PK列表项右边异步图片不存在") << path;
                return;
            }
            const QPixmap logo(path);
            if (logo.isNull()) {
                return;
            }
            if (inviter) {
                emit self->sigSetInviterAvatar(roundPkLogo(logo));
            } else {
                emit self->sigSetInviteeAvatar(roundPkLogo(logo));
            }
        })
        .fail([] {
            // A rejected download keeps the default picture.
        });
}

void RPkListItem::setFightRoomInfo(const stFightRoomInfo& info)
{
    m_info = info;
    loadAvatar(info.inviterId, info.inviterAvatar, true);
    loadAvatar(info.inviteeId, info.inviteeAvatar, false);

    QFont font(QStringLiteral("微软雅黑"), 10, QFont::Normal, false);
    const QFontMetrics metrics(font);
    // An empty name falls back to the id: with name "" and id "1024" the row shows 1024.
    const QString left = info.inviterName.isEmpty() ? info.inviterId : info.inviterName;
    // 99 is the width of the name label; a longer name is cut at its end with an ellipsis.
    m_nameLeft->setText(metrics.elidedText(left, Qt::ElideRight, 99, Qt::TextShowMnemonic));
    m_levelLeft->setLevel(info.inviterMonthLevel);
    const QString right = info.inviteeName.isEmpty() ? info.inviteeId : info.inviteeName;
    m_nameRight->setText(metrics.elidedText(right, Qt::ElideRight, 99, Qt::TextShowMnemonic));
    m_levelRight->setLevel(info.inviteeMonthLevel);
}
