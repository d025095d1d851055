/*
 * Plays a love letter animation and fades a verse, and for some gifts the sender and receiver, in
 * and out over it. setFlashInfo stores the queue item, picks the verse and starts the animation.
 * The animation's start event makes prepareCard fill the card, build the fades and start a delay
 * timer, and sltStartTimeout then runs the fades and shows the labels. m_flashInfo and
 * m_isBestLetter carry the item's data between these steps. stopAnimation ends the run and the
 * widget with it, so each widget serves until its first stop.
 */
#include "room/effects/RLoveConfessionSeasonEffectWidget.h"

#include "records/RConstTables.h"
#include "rglobal/RFlashConfigMgr.h"
#include "room/gift/rGiftManager.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/PlacedLabel.h"
#include "widgets/RImageLabel.h"

#include <QDateTime>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>

namespace {

const QStringList& templateTexts()
{
    return RConstTables::loveLetterTexts;
}

const QString kConfessionNameStyle = QStringLiteral("font-size: 11px;\nfont-weight: 400;\ncolor: #B34857;");
const QString kLogoFrameStyle = QStringLiteral("border-image: url(:/gift/gift/loveLettLogoFrame.png);");

// A user's name: shown as typed, never as markup.
QLabel* nameLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& formText)
{
    QLabel* result = peltra::placedLabel(parent, name, geometry);
    result->setTextFormat(Qt::PlainText);
    result->setStyleSheet(kConfessionNameStyle);
    result->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    result->setText(formText);
    return result;
}

RImageLabel* logo(QWidget* parent, const char* name)
{
    auto* result = new RImageLabel(parent);
    result->setObjectName(QLatin1String(name));
    result->setGeometry(0, 0, 30, 30);
    return result;
}

// Call it after logo() for the same parent: later children lie above earlier ones, so the border
// picture covers the edge of the head instead of vanishing behind it.
void frame(QWidget* parent, const char* name)
{
    peltra::placedLabel(parent, name, QRect(0, 0, 30, 30))->setStyleSheet(kLogoFrameStyle);
}

// The head picture of a cached user; a user not in the cache keeps none.
void loadHead(RImageLabel* target, const QString& userId)
{
    const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(userId);
    if (user) {
        target->loadImage(user->m_strThirdIconUrl, userId);
    }
}

} // namespace

// Hands the table out by value, so a caller's changes to the list do not reach the table.
QStringList loveLetterTemplateTexts()
{
    return templateTexts();
}

RLoveConfessionSeasonEffectWidget::RLoveConfessionSeasonEffectWidget(QWidget* parent)
    : rCustomAnimationBase(parent)
{
    setObjectName(QStringLiteral("RLoveConfessionSeasonEffectWidget"));
    resize(375, 667);
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_animation = new AnimationWidget(this);
    m_animation->setObjectName(QStringLiteral("widget_animation"));
    layout->addWidget(m_animation);

    // The verse and both user panels are children of the animation widget, so they are drawn over
    // its picture and move with it.
    m_labelText = peltra::placedLabel(m_animation, "label_text", QRect(94, 222, 188, 123));
    m_labelText->setTextFormat(Qt::RichText); // the verses of the table only
    m_labelText->setAlignment(Qt::AlignCenter);

    m_widgetRecv = new QWidget(m_animation);
    m_widgetRecv->setObjectName(QStringLiteral("widget_recv"));
    m_widgetRecv->setGeometry(103, 180, 200, 30);
    m_labelRecvLogo = logo(m_widgetRecv, "label_recvLogo");
    m_labelRecvName = nameLabel(m_widgetRecv, "label_recvName", QRect(37, 0, 160, 30), QStringLiteral("收礼用户名称"));
    frame(m_widgetRecv, "label_recvLogoFrame");

    m_widgetSend = new QWidget(m_animation);
    m_widgetSend->setObjectName(QStringLiteral("widget_send"));
    m_widgetSend->setGeometry(180, 349, 180, 40);
    m_labelSendLogo = logo(m_widgetSend, "label_sendLogo");
    m_labelSendName = nameLabel(m_widgetSend, "label_sendName", QRect(37, 0, 140, 30), QStringLiteral("送礼用户名称"));
    // The date ends at 31 + 7 = 38, inside the panel's height of 40. A child is clipped to its
    // parent, so moving it down needs a taller panel.
    m_labelSendTime = peltra::placedLabel(m_widgetSend, "label_sendTime", QRect(60, 31, 115, 7));
    m_labelSendTime->setTextFormat(Qt::PlainText);
    m_labelSendTime->setStyleSheet(QStringLiteral("font-size: 8px;\nfont-weight: 400;\ncolor: #B34857;"));
    m_labelSendTime->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_labelSendTime->setText(QStringLiteral("2023.5.20"));
    frame(m_widgetSend, "label_sendLogoFrame");

    // All three stay hidden until sltStartTimeout, so the animation begins without them.
    m_widgetRecv->hide();
    m_widgetSend->hide();
    m_labelText->hide();

    m_sendFade = new QPropertyAnimation(this);
    m_recvFade = new QPropertyAnimation(this);
    m_textFade = new QPropertyAnimation(this);
    m_startTimer.setSingleShot(true);
    m_startTimer.setInterval(kStartDelayMs);
    connect(m_animation, &AnimationWidget::onEvent, this, &RLoveConfessionSeasonEffectWidget::sltAnimationOnEvent);
    connect(&m_startTimer, &QTimer::timeout, this, &RLoveConfessionSeasonEffectWidget::sltStartTimeout);
}

RLoveConfessionSeasonEffectWidget::~RLoveConfessionSeasonEffectWidget() = default;

// Cuts a name to six characters and an ellipsis, to fit the label: "ABCDEFGH" becomes "ABCDEF…",
// while a name of exactly six stays whole.
QString RLoveConfessionSeasonEffectWidget::shortName(const QString& name)
{
    return name.size() > 6 ? name.left(6) + QChar(0x2026) : name;
}

void RLoveConfessionSeasonEffectWidget::setFlashInfo(const FlashQueueItem& item)
{
    resize(375, 667);
    // Centres the widget in its parent's own coordinates: in a parent of 1000 x 800 the top left
    // corner lands at 312, 66. A smaller parent gives negative offsets, and without a parent the
    // position is left alone.
    if (QWidget* parent = parentWidget()) {
        QRect area = rect();
        area.moveCenter(parent->rect().center());
        move(area.topLeft());
    }
    // Stored before play(), because prepareCard reads it when the start event comes.
    m_flashInfo = item;
    const int index = item.params.value(QStringLiteral("loveTemplateId")).toVariant().toInt();
    const QStringList& texts = templateTexts();
    // Index 0 is never shown, since a missing or non-numeric id also converts to 0. With five
    // texts, ids 1 to 4 pick a verse and any other id leaves the label empty.
    m_labelText->setText(index > 0 && index < texts.size() ? texts.at(index) : QString());
    RFlashConfigMgr* flashes = RFlashConfigMgr::getInstance();
    m_animation->play(item.name, flashes->getFlashUrl(item.name), flashes->getFlashPath(item.name), 1.0f, 1, false);
    m_isBestLetter = rGiftManager::getInstance()->isLoveConfessionGiftByKey(
        item.params.value(QStringLiteral("giftId")).toVariant().toString(), QStringLiteral("loveBookBestGiftId"));
}

void RLoveConfessionSeasonEffectWidget::stopAnimation()
{
    // Stopped first, so that a pending sltStartTimeout cannot start the fades on a card that is
    // going away.
    m_startTimer.stop();
    m_animation->stop();
    hide();
    // The deletion waits for the event loop, so this may be called from a slot of the animation's
    // own signal. Callers must not use the widget afterwards.
    deleteLater();
}

// The effect pointer is passed by reference because the member must follow the new object; the old
// one is gone after setGraphicsEffect.
void RLoveConfessionSeasonEffectWidget::makeFade(QWidget* target, QGraphicsOpacityEffect*& effect)
{
    // The widget takes the new effect and deletes the one it had.
    effect = new QGraphicsOpacityEffect(target);
    target->setGraphicsEffect(effect);
}

void RLoveConfessionSeasonEffectWidget::prepareCard()
{
    // Values go through a variant so that ids and times are read alike whether the JSON holds them
    // as text or as numbers.
    const QJsonObject& params = m_flashInfo.params;
    const QString receiverId = params.value(QStringLiteral("receiverId")).toVariant().toString();
    const QString senderId = params.value(QStringLiteral("senderId")).toVariant().toString();
    m_labelRecvName->setText(shortName(params.value(QStringLiteral("recvName")).toVariant().toString()));
    loadHead(m_labelRecvLogo, receiverId);
    m_labelSendName->setText(shortName(params.value(QStringLiteral("sendName")).toVariant().toString()));
    loadHead(m_labelSendLogo, senderId);
    const qint64 sendTime = params.value(QStringLiteral("sendTime")).toVariant().toLongLong();
    // Milliseconds since the epoch, shown as a local date: 1684540800000 gives 2023.05.20 in UTC.
    // A missing time counts as 0 and shows the day of the epoch.
    m_labelSendTime->setText(QDateTime::fromMSecsSinceEpoch(sendTime).toString(QStringLiteral("yyyy.MM.dd")));

    QList<QPair<QPropertyAnimation*, QGraphicsOpacityEffect*>> fades;
    // Only a best letter names its two users; any other letter gets the verse fade alone, so the
    // loop below sets up three fades or one.
    if (m_isBestLetter) {
        makeFade(m_widgetRecv, m_recvOpacity);
        makeFade(m_widgetSend, m_sendOpacity);
        fades << qMakePair(m_recvFade, m_recvOpacity) << qMakePair(m_sendFade, m_sendOpacity);
    }
    makeFade(m_labelText, m_textOpacity);
    fades << qMakePair(m_textFade, m_textOpacity);
    // Hidden for the first 937.5 ms, in by 1250 ms, out from 2187.5 ms.
    for (const auto& fade : fades) {
        // A running property animation refuses a new target, so it is stopped before it is pointed
        // at the new effect.
        fade.first->stop();
        fade.first->setTargetObject(fade.second);
        fade.first->setPropertyName("opacity");
        fade.first->setDuration(kFadeMs);
        fade.first->setKeyValues({ { 0.0, 0.0 }, { 0.375, 0.0 }, { 0.5, 1.0 }, { 0.875, 1.0 }, { 1.0, 0.0 } });
    }
    m_startTimer.start();
}

void RLoveConfessionSeasonEffectWidget::sltAnimationOnEvent(AnimationEvent animationEv)
{
    // The card is filled and the delay timer started before the event is passed on, so a listener
    // that answers the start with stopAnimation cancels that timer too.
    if (animationEv == AnimationEvent_Start) {
        prepareCard();
    }
    emit sigAnimationEvent(animationEv);
}

void RLoveConfessionSeasonEffectWidget::sltStartTimeout()
{
    if (m_isBestLetter) {
        // Each fade starts before its widget is shown: start() sets the opacity to the first key
        // value, 0, so the widget does not flash up at the effect's default opacity.
        m_sendFade->start();
        m_recvFade->start();
        m_widgetRecv->show();
        m_widgetSend->show();
    }
    m_textFade->start();
    m_labelText->show();
}
