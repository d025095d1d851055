/*
 * Turns a card's JSON into a medal view whose button depends on what the server says. setData
 * stores the fields and calls updateView, which draws the name, requests the icon and ends in
 * queryStatus. The status reply, or later a successful collection, goes through setReceived, the
 * one place that sets the collected flag and picks the button. Replies arrive asynchronously, so
 * their callbacks hold guarded pointers in case the card is gone.
 */
#include "im/items/rChatMysteryMedal.h"

#include "im/chat/rFriendChatManager.h"
#include "im/items/CardJson.h"
#include "imvex/RImMsg.h"
#include "rnetwork/RGlobalConfig.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/requests/MessageCmd.h"
#include "service/requests/getResponseErrorText.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtPromise>

namespace {

const int kMedalNameWidth = 110;

// Gives both buttons the same corner and look. They overlap exactly, so no more than one of them
// may be visible.
QPushButton* cornerButton(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(149, 0, 60, 20);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("border: none; background-image: "
                                         "url(:/Chat/FriendChat/chat_mystery_button.png); font: 9px \"微软雅黑\"; "
                                         "color: #A9178C; padding-top: -3px;"));
    return button;
}

} // namespace

// Takes just the sender's id from the message, to send along with the reward request. A null
// message leaves the id empty.
rChatMysteryMedal::rChatMysteryMedal(const QSharedPointer<RImMsg>& message, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rChatMysteryMedal"));
    resize(210, 80);
    setMinimumSize(210, 80);

    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("frame"));
    m_frame->setGeometry(0, 4, 204, 76);
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_frame->setFrameShadow(QFrame::Raised);
    m_frame->setStyleSheet(
        QStringLiteral("#frame{border-radius: 12px; background-image: url(:/Chat/FriendChat/chat_mystery_bg.png);}"));

    m_labelImage = new QLabel(this);
    m_labelImage->setObjectName(QStringLiteral("label_image"));
    m_labelImage->setGeometry(16, 10, 56, 56);
    m_labelImage->setScaledContents(true);

    m_label = new QLabel(QStringLiteral("占卜屋送给你的"), this);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setGeometry(82, 19, 125, 18);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    m_label->setStyleSheet(QStringLiteral("font: 14px \"微软雅黑\"; color: #FFC58B;"));

    m_labelName = new QLabel(QStringLiteral("占卜勋章"), this);
    m_labelName->setObjectName(QStringLiteral("label_name"));
    m_labelName->setGeometry(82, 42, 110, 15);
    m_labelName->setTextFormat(Qt::PlainText);
    m_labelName->setStyleSheet(QStringLiteral("font: bold 12px \"微软雅黑\"; color: #FFFFFF;"));

    m_buttonGet = cornerButton(this, "pushButton_get", QStringLiteral("点击查收"));
    m_buttonRead = cornerButton(this, "pushButton_read", QStringLiteral("去查看 >"));

    if (message) {
        m_senderId = message->senderId;
    }
    // Both stay hidden until a status reply says which one applies, so a failed query leaves the
    // card without a button.
    m_buttonGet->hide();
    m_buttonRead->hide();
    connect(m_buttonGet, &QPushButton::clicked, this, &rChatMysteryMedal::onCollectClicked);
    connect(m_buttonRead, &QPushButton::clicked, this, &rChatMysteryMedal::onReadClicked);
}

rChatMysteryMedal::~rChatMysteryMedal() = default;

void rChatMysteryMedal::setData(const QString& json)
{
    if (json.isEmpty()) {
        qInfo().noquote() << "聊天占卜数据空";
        return;
    }
    Json::Value root;
    QString errors;
    if (!cardjson::parse(json, &root, &errors)) {
        qInfo().noquote() << "聊天占卜解析失败" << errors;
        return;
    }
    m_msgType = cardjson::integer(root, "msgType");
    m_name = cardjson::text(root, "name");
    m_icon = cardjson::text(root, "icon");
    m_rewardType = cardjson::integer(root, "rewardType");
    m_uuId = cardjson::text(root, "uuId");
    updateView();
}

// More than a redraw: each call also requests the icon and queries the status again.
void rChatMysteryMedal::updateView()
{
    // The bold 12px font comes from the style sheet, which Qt may not apply until the widget is
    // polished. Measuring before that would use the default font and cut the name at the wrong
    // place.
    m_labelName->ensurePolished();
    m_labelName->setText(QFontMetrics(m_labelName->font()).elidedText(m_name, Qt::ElideRight, kMedalNameWidth));

    // The icon field is appended to the configured server address as it stands; no slash is added
    // between them.
    const QString url = RGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer")) + m_icon;
    QPointer<QLabel> image(m_labelImage);
    rUserImageInfoManager::getInstance()->requestTempImage(url).then([image](const QString& file) {
        // An empty path or a file that is not on disk leaves the label as it was.
        if (image && !file.isEmpty() && QFileInfo::exists(file)) {
            image->setPixmap(QPixmap(file));
        }
    });
    queryStatus();
}

void rChatMysteryMedal::queryStatus()
{
    QPointer<rChatMysteryMedal> self(this);
    // The request takes a list of ids. This card sends just its own, so the first element of the
    // reply is the one read.
    MessageCmd_getImMessageStatus({ m_uuId }).then([self](const RRServerResponse& response) {
        if (!self) {
            return;
        }
        if (response.state != 1) {
            rFriendChatManager::toast(getResponseErrorText(response));
            return;
        }
        if (!response.message) {
            return;
        }
        // An absent or non-array "datas" gives an empty array, and the buttons stay unchanged.
        // With [true] the card counts as collected; with [false] it offers the reward. toBool()
        // reads a value that is not a JSON boolean as false.
        const QJsonArray states = response.message->toJsonObject().value(QStringLiteral("datas")).toArray();
        if (!states.isEmpty()) {
            self->setReceived(states.first().toBool());
        }
    });
}

void rChatMysteryMedal::setReceived(bool received)
{
    m_collected = received;
    m_buttonGet->setVisible(!received);
    m_buttonRead->setVisible(received);
}

void rChatMysteryMedal::onCollectClicked()
{
    QPointer<rChatMysteryMedal> self(this);
    MessageCmd_sendImMessageReward(m_uuId, m_msgType, m_rewardType, m_senderId)
        .then([self](const RRServerResponse& response) {
            if (!self) {
                return;
            }
            if (response.state != 1) {
                rFriendChatManager::toast(getResponseErrorText(response));
                return;
            }
            rFriendChatManager::toast(QStringLiteral("领取成功"));
            // The accepted request is proof enough, so the button switches at once without another
            // status query.
            self->setReceived(true);
        });
}

// Opens nothing: once the reward is collected, a toast points the user to the mobile app.
void rChatMysteryMedal::onReadClicked()
{
    if (m_collected) {
        rFriendChatManager::toast(QStringLiteral("请到APP查看您的个性装扮"));
    }
}
