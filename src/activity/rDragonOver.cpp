/*
 * Fills a fixed-layout result card from one message and shows it. setDragonResult copies the
 * message into m_result, then showDragonResult shortens the names, places the prizes and viewers,
 * and raises the window. Pictures arrive later through requestRound, so the texts are visible
 * before the avatars are. The same window can take one result after another, which is why each
 * pass clears or repositions what the previous one may have changed.
 */
#include "activity/rDragonOver.h"
#include "widgets/PlacedLabel.h"
#include "widgets/WindowPolicy.h"

#include "activity/rDragonTitle.h"
#include "rnetwork/RGlobalConfig.h"
#include "rutility/rrUtility.h"
#include "service/images/rUserImageInfoManager.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

const QString kGradient
    = QStringLiteral("qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 #FFD578, stop:1 #FFA704)");
const QString kKingNameStyle
    = QStringLiteral("font-size: 12px;\nfont-weight: 500;\ncolor: #303030;\nbackground: transparent;");
const QString kPrizeBoxStyle
    = QStringLiteral("background-color: #FFFFFF;\nborder-radius: 12px;\nborder: 2px solid #FFA845;");
// Filled by chained arg calls in this order: background, corner radius, font size. The chain
// .arg(kGradient).arg(11).arg(14) gives the gradient, an 11px radius and 14px text.
const QString kBadgeStyle = QStringLiteral("background-color: %1;\nborder-radius: %2px;\ncolor: #BA2912;\nfont-size: "
                                           "%3px;");
const QString kRoundStyle = QStringLiteral("border-radius: %1px;\nbackground: transparent;");

// Names longer than six characters are cut to five and "...".
QString cut(const QString& name)
{
    return name.size() > 6 ? name.left(5) + QStringLiteral("...") : name;
}

using peltra::placedLabel;

} // namespace

rDragonOver::rDragonOver(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rDragonOver"));
    setWindowTitle(QStringLiteral("Form"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    peltra::shapeToWhatItDraws(this);
    resize(298, 414);

    m_card = new QWidget(this);
    m_card->setObjectName(QStringLiteral("widget"));
    m_card->setGeometry(0, 40, 298, 374);
    m_card->setAttribute(Qt::WA_StyledBackground);
    // The #widget selector limits the border and gradient to the card itself. Without it the
    // labels inside would take on the same frame.
    m_card->setStyleSheet(QStringLiteral(
        "#widget{background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 #FFFFFF, stop:1 "
        "#FFF0DD);\nborder-radius: 16px;\nborder: 2px solid qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:1, "
        "stop:0 #FAAD2B, stop:1 #FFDC3C);}"));
    m_title
        = placedLabel(m_card, "label_title", QRect(30, 17, 228, 52), QStringLiteral("恭喜主播成为本时段神龙尊者获得"),
            QStringLiteral("font-size: 18px;\nfont-family: PingFangSC-Bold, PingFang SC;\nfont-weight: bold;\ncolor: "
                           "#FF1E00;\nline-height: 26px;\nbackground: transparent;"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    // The title will contain a nickname from the message, so it is shown as plain text and markup
    // characters in a name appear literally. The name labels below are set the same way for the
    // same reason.
    m_title->setTextFormat(Qt::PlainText);
    m_one = placedLabel(m_card, "label_one", QRect(48, 85, 82, 82), QString(),
        QStringLiteral("border-image: url(:/Activity/Activity/icon_slzf.png);\nbackground-color: ") + kGradient
            + QStringLiteral(";\nborder-radius: 16px;"));
    m_twoPic = placedLabel(m_card, "label_two_pic", QRect(163, 85, 82, 82), QString(),
        QStringLiteral("border-image: url(:/Activity/Activity/fjk.png);\nbackground: transparent;"));
    const QString prizeStyle
        = QStringLiteral("font-size: 13px;\nfont-weight: 500;\ncolor: #8A3101;\nbackground: transparent;");
    m_oneText = placedLabel(m_card, "label_one_text", QRect(26, 171, 118, 18), QStringLiteral("神龙祝福"), prizeStyle);
    m_oneText->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_twoText
        = placedLabel(m_card, "label_two_text", QRect(159, 171, 109, 18), QStringLiteral("神龙尊者头像框"), prizeStyle);
    m_twoText->setAlignment(Qt::AlignCenter);
    placedLabel(m_card, "label_three", QRect(14, 209, 271, 60), QString(), kPrizeBoxStyle);
    placedLabel(m_card, "label_three_king", QRect(60, 211, 30, 30), QString(),
        QStringLiteral("border-image: url(:/Activity/Activity/icon_wg.png);\nbackground: transparent;"));
    m_threePic = placedLabel(m_card, "label_three_pic", QRect(73, 227, 32, 32), QString(), kRoundStyle.arg(16));
    m_threeText = placedLabel(m_card, "label_three_text", QRect(116, 235, 210, 17), QString(), kKingNameStyle);
    m_threeText->setTextFormat(Qt::PlainText);
    placedLabel(m_card, "label_four", QRect(14, 289, 271, 60), QString(), kPrizeBoxStyle);
    m_fourPic[0] = placedLabel(m_card, "label_four_pic1", QRect(29, 312, 30, 30), QString(), kRoundStyle.arg(15));
    m_fourPic[1] = placedLabel(m_card, "label_four_pic2", QRect(159, 312, 30, 30), QString(), kRoundStyle.arg(15));
    m_fourText[0] = placedLabel(m_card, "label_four_text1", QRect(67, 319, 80, 17), QString(), kKingNameStyle);
    m_fourText[1] = placedLabel(m_card, "label_four_text2", QRect(197, 319, 81, 17), QString(), kKingNameStyle);
    for (QLabel* name : m_fourText) {
        name->setTextFormat(Qt::PlainText);
    }
    auto* threeTitle = placedLabel(m_card, "label_three_title", QRect(101, 199, 93, 23), QStringLiteral("首席用户"),
        kBadgeStyle.arg(kGradient).arg(11).arg(14));
    threeTitle->setAlignment(Qt::AlignCenter);
    auto* fourTitle = placedLabel(m_card, "label_four_title", QRect(101, 279, 93, 23), QStringLiteral("幸运神龙用户"),
        kBadgeStyle.arg(kGradient).arg(11).arg(14));
    fourTitle->setAlignment(Qt::AlignCenter);
    m_no = placedLabel(m_card, "label_no", QRect(137, 319, 31, 17), QStringLiteral("暂无"),
        QStringLiteral("font-size: 12px;\ncolor: #303030;\nbackground: transparent;"));
    // Created after the avatar so that it is stacked above it: the badge covers y 250 to 259, the
    // bottom strip of the picture that spans 227 to 259.
    auto* top = placedLabel(
        m_card, "label_2", QRect(76, 250, 27, 9), QStringLiteral("TOP1"), kBadgeStyle.arg(kGradient).arg(4).arg(7));
    top->setAlignment(Qt::AlignCenter);
    // The banner belongs to the window, not the card, and is created after the card. It therefore
    // lies over the card's top 24 pixels, from y 40 to 64.
    placedLabel(this, "label", QRect(0, 0, 298, 64), QString(),
        QStringLiteral("border-image: url(:/Activity/Activity/tc_slzh.png);\nbackground: transparent;"));
    // Made last so that it stays above both the card and the banner and receives the mouse there.
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("pushButton_close"));
    m_close->setGeometry(261, 56, 24, 24);
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setStyleSheet(QStringLiteral(
        "border-image: url(:/Activity/Activity/annual_result_close.png);\nbackground:rgba(0, 0, 0, 2%);"));
    connect(m_close, &QPushButton::released, this, &QWidget::close);
}

rDragonOver::~rDragonOver() = default;

// Works in two stages: everything is read into m_result first, and the widgets are touched only by
// the final showDragonResult call. An early return therefore changes nothing on screen, though
// hadAward has already been stored by the time the two user messages are checked.
void rDragonOver::setDragonResult(RProtoMsgPtr msg)
{
    if (!msg) {
        return;
    }
    msg->getBool(QStringLiteral("hadAward"), m_result.hadAward, true);
    const RProtoMsgPtr user = msg->getMutableMessage(QStringLiteral("userInfo"));
    const RProtoMsgPtr subUser = msg->getMutableMessage(QStringLiteral("subUserInfo"));
    if (!user || !subUser) {
        return;
    }
    // Strings are emptied before each read so that no text from an earlier result can remain if
    // the getter writes nothing.
    m_result.nickName.clear();
    user->getString(QStringLiteral("nickName"), m_result.nickName);
    msg->getInt64(QStringLiteral("dragonScore"), m_result.dragonScore, 0);
    m_result.subNickName.clear();
    m_result.subAvatar.clear();
    subUser->getString(QStringLiteral("nickName"), m_result.subNickName);
    subUser->getString(QStringLiteral("avatar"), m_result.subAvatar);
    // The two lists are filled by appending, so without clearing them the viewers of an earlier
    // result would come first and take the two places.
    m_result.avatarList.clear();
    m_result.nickNameList.clear();
    const QString server = RGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer"));
    for (const RProtoMsgPtr& viewer : msg->getMutableRepeatedPtrField(QStringLiteral("userList"))) {
        if (!viewer) {
            continue;
        }
        QString avatar;
        QString nickName;
        viewer->getString(QStringLiteral("avatar"), avatar);
        viewer->getString(QStringLiteral("nickName"), nickName);
        // Avatar paths without the http prefix are relative to the image server, whose address is
        // read once before the loop.
        if (!avatar.startsWith(QLatin1String("http"))) {
            avatar.prepend(server);
        }
        // Both lists grow together, and skipped null entries add to neither, so index i is the
        // same viewer in avatarList and nickNameList.
        m_result.avatarList.append(avatar);
        m_result.nickNameList.append(nickName);
    }
    showDragonResult();
}

// Draws whatever m_result holds, and can be called again without a new message. Every widget that
// depends on the data is set on each call, including positions and visibility, because the window
// may still carry the layout of another result.
void rDragonOver::showDragonResult()
{
    m_result.nickName = cut(m_result.nickName);
    m_result.subNickName = cut(m_result.subNickName);
    for (QString& name : m_result.nickNameList) {
        name = cut(name);
    }
    // The line break works because the label is in plain text mode; rich text would treat it as a
    // space.
    m_title->setText(
        QStringLiteral("恭喜") + m_result.nickName + QLatin1Char('\n') + QStringLiteral("成为神龙尊者，获得"));
    m_threeText->setText(m_result.subNickName);
    // The old picture is removed before the request, because the new one comes later and may not
    // come at all if the image check fails.
    m_threePic->clear();
    requestRound(m_result.subAvatar, m_threePic, 28);

    m_twoPic->setVisible(m_result.hadAward);
    m_twoText->setVisible(m_result.hadAward);
    // With the avatar frame hidden, the blessing moves from x 48 to 102, nearer the middle of the
    // 298 pixel card. Picture and caption share the same x.
    const int prizeX = m_result.hadAward ? 48 : 102;
    m_one->move(prizeX, 85);
    m_oneText->move(prizeX, 171);
    m_oneText->setText(formatDragonValue(m_result.dragonScore, true) + QStringLiteral("神龙祝福"));

    for (int i = 0; i < 2; ++i) {
        m_fourText[i]->clear();
        m_fourPic[i]->clear();
    }
    m_no->setVisible(m_result.nickNameList.isEmpty());
    // Two places; further viewers have none.
    const int places = qMin(m_result.nickNameList.size(), 2);
    for (int i = 0; i < places; ++i) {
        const QString& name = m_result.nickNameList.at(i);
        const QString& avatar = m_result.avatarList.value(i);
        // A viewer lacking a name or an avatar leaves that place blank; the next viewer does not
        // move up into it.
        if (name.isEmpty() || avatar.isEmpty()) {
            continue;
        }
        m_fourText[i]->setText(name);
        requestRound(avatar, m_fourPic[i], 30);
    }
    // A single viewer is drawn nearer the middle. The other branch restores the two-column
    // positions, needed when a result with one viewer is followed by one with several. The second
    // place never moves.
    if (m_result.nickNameList.size() == 1) {
        m_fourPic[0]->move(73, 312);
        m_fourText[0]->move(116, 319);
    } else {
        m_fourPic[0]->move(29, 312);
        m_fourText[0]->move(67, 319);
    }
    show();
    raise();
}

// The picture is delivered in a callback that may run after the window or label has been
// destroyed, so both are held through QPointer and tested first. An image that checkImageSize
// answers with a null pixmap leaves the label as it is. Half the side is passed as the last value,
// for example 14 for a side of 28.
void rDragonOver::requestRound(const QString& url, QLabel* target, int side)
{
    QPointer<rDragonOver> self(this);
    QPointer<QLabel> label(target);
    rUserImageInfoManager::getInstance()->requestTempImage(url).then([self, label, side](const QString& path) {
        if (!self || !label) {
            return;
        }
        if (rrUtility::checkImageSize(path, QSize(256, 256), false).isNull()) {
            return;
        }
        label->setPixmap(rrUtility::generatePixmap(QPixmap(path), QSize(side, side), side / 2));
    });
}
