/*
 * Draws a certificate card over a room animation and tells the animation queue when it begins and
 * when it is done. The constructor places the card's parts from one origin; setFlashInfo fills
 * them from a queue item and starts the animation. The animation's events then drive the rest: its
 * start is passed on as sigAnimationEvent(0), and its finish starts the hold time, after which
 * sigAnimationEvent(1) goes out. stopAnimation cuts this short and schedules the widget's own
 * deletion.
 */
#include "room/effects/RCherryCertificateEffect.h"

#include "rnetwork/RGlobalConfig.h"
#include "room/effects/REffectStyle.h"
#include "service/images/RCachePath.h"
#include "widgets/OutsideText.h"
#include "widgets/RImageLabel.h"

#include <QPointer>
#include <QTimer>
#include <QUrl>

// Read when the finish event arrives, so a new value affects the next hold, not one already
// running.
int RCherryCertificateEffect::s_holdMs = 10000;

namespace {

const int kX0 = 402;
const int kY0 = 162;

// Counts UTF-16 units: "ABCDEFG" becomes "ABCDE…", while a name of exactly five stays as it is.
QString clippedCertificateName(const QString& name)
{
    return name.size() > 5 ? name.left(5) + QChar(0x2026) : name;
}

// The 2 px border inside 37 px leaves a 33 px opening, the size of a head. The parent owns the
// ring.
QWidget* ring(QWidget* parent, int x, int y)
{
    auto* widget = new QWidget(parent);
    widget->setGeometry(x, y, 37, 37);
    widget->setAttribute(Qt::WA_StyledBackground);
    widget->setStyleSheet(QStringLiteral("border:2px solid white; background:transparent;border-radius:18;"));
    return widget;
}

} // namespace

RCherryCertificateEffect::RCherryCertificateEffect(QWidget* parent)
    : rCustomAnimationBase(parent)
    , m_animation(this)
    , m_certNoLabel(this)
    , m_userHead(new RImageLabel(this))
    , m_anchorHead(new RImageLabel(this))
    , m_userNameLabel(this)
    , m_anchorNameLabel(this)
    , m_andLabel(this)
    , m_dateLabel(this)
    , m_textLabel(this)
{
    setObjectName(QStringLiteral("RCherryCertificateEffect"));
    // The animation is the first child created, so the labels, heads and rings made after it are
    // stacked above it.
    m_animation.setGeometry(kX0, kY0, 376, 376);
    const int width = m_animation.width();
    m_certNoLabel.setGeometry(kX0, kY0 + 136, width, 12);
    m_certNoLabel.setAlignment(Qt::AlignCenter);
    m_certNoLabel.setTextFormat(Qt::PlainText);
    m_certNoLabel.setStyleSheet(QStringLiteral("font-size:12px;color:#33323D;border:0px;font-weight:400;"));
    ring(this, kX0 + 133, kY0 + 150);
    // Two pixels in from the ring at +133, +150, so the head fills the ring's opening.
    m_userHead->setGeometry(kX0 + 135, kY0 + 152, 33, 33);
    ring(this, kX0 + 206, kY0 + 150);
    m_anchorHead->setGeometry(kX0 + 208, kY0 + 152, 33, 33);
    m_userNameLabel.setGeometry(kX0 + 119, kY0 + 193, 65, 14);
    m_userNameLabel.setAlignment(Qt::AlignCenter);
    m_anchorNameLabel.setGeometry(kX0 + 192, kY0 + 193, 65, 14);
    m_anchorNameLabel.setAlignment(Qt::AlignCenter);
    m_andLabel.setGeometry(kX0 + 185, kY0 + 193, 47, 12);
    m_dateLabel.setGeometry(kX0, kY0 + 214, width, 12);
    m_dateLabel.setAlignment(Qt::AlignCenter);
    m_dateLabel.setTextFormat(Qt::PlainText);
    m_dateLabel.setStyleSheet(QStringLiteral("color:#252525;color:12px;background:transparent;font-weight:400;"));
    m_textLabel.setGeometry(kX0 + 106, kY0 + 241, 164, 30);
    m_textLabel.setWordWrap(true);
    // These four receive markup built in setFlashInfo. The number and the date stay plain text, so
    // tags in them would show as typed.
    for (QLabel* label : { &m_userNameLabel, &m_anchorNameLabel, &m_andLabel, &m_textLabel }) {
        label->setTextFormat(Qt::RichText);
    }
    connect(&m_animation, &AnimationWidget::onEvent, this, &RCherryCertificateEffect::sltAnimationOnEvent);
}

// The members are destroyed before the QWidget base deletes its remaining children, so each
// removes itself from the parent first and is not deleted twice.
RCherryCertificateEffect::~RCherryCertificateEffect() = default;

QString RCherryCertificateEffect::roomFlashUrl(const QString& name)
{
    // Both values go in with one arg call. With chained calls, a sequence such as "%20" in the
    // encoded name would be taken for a place marker.
    return QStringLiteral("%1/app/logo/flash/%2")
        .arg(RGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer")),
            QString::fromLatin1(QUrl::toPercentEncoding(name)));
}

QString RCherryCertificateEffect::roomFlashFile(const QString& name)
{
    return QStringLiteral("%1/%2_%3")
        .arg(QStringLiteral("res/flashext"), RCachePath::plainName(name), QStringLiteral("1"));
}

QString RCherryCertificateEffect::safeColor(const QString& color)
{
    return effectstyle::validColour(color);
}

void RCherryCertificateEffect::setFlashInfo(const FlashQueueItem& item)
{
    // A missing key gives an empty string, so its label is blank.
    const auto param = [&item](const char* key) { return item.params.value(QLatin1String(key)).toString(); };
    const QString color = safeColor(param("mainColor"));
    m_certNoLabel.setText(param("certNo"));
    m_userHead->loadImage(param("userHeadUrl"), QString());
    m_anchorHead->loadImage(param("anchorHeadUrl"), QString());
    // Names go into rich text: cut first, then escaped.
    const QString userName = outsidetext::escaped(clippedCertificateName(param("userNickName")));
    // Cutting after escaping would count the letters of an entity such as "&lt;" and could split
    // it.
    const QString anchorName = outsidetext::escaped(clippedCertificateName(param("anchorNickName")));
    m_userNameLabel.setText(
        QStringLiteral("<p style=\"color:%1;font-size:11px;font-family:'Microsoft YaHei UI';\">%2</p>")
            .arg(color, userName));
    m_anchorNameLabel.setText(
        QStringLiteral("<p style=\"color:%1;font-size:11px;font-family:'Microsoft YaHei UI'\">%2</p>")
            .arg(color, anchorName));
    m_andLabel.setText(QStringLiteral("<p style=\"color:%1;font-size:12px;font-weight:400;\">%2</p>")
                           .arg(color, QStringLiteral("&amp;")));
    m_dateLabel.setText(param("date"));
    m_textLabel.setText(QStringLiteral("<p style=\"font-size:10px;font-weight:400;line-height:13px;\"><span "
                                       "style=\"color:%1;\">%2</span><span style=\"color:%3;\">%4</span></p>")
                            .arg(color, outsidetext::escaped(param("title")), QStringLiteral("#181818"),
                                outsidetext::escaped(param("content"))));
    const QString flashName = param("roomFlashName");
    // The finish handler hides the animation, so a further item has to show it again before
    // playing.
    m_animation.show();
    m_animation.play(flashName, roomFlashUrl(flashName), roomFlashFile(flashName), 0.5f, 1, false);
}

// Emits no sigAnimationEvent. Deletion waits for the event loop, so a call from within one of this
// object's own signals can still return; a pending hold timer dies with the object.
void RCherryCertificateEffect::stopAnimation()
{
    hide();
    m_animation.stop();
    deleteLater();
}

void RCherryCertificateEffect::sltAnimationOnEvent(AnimationEvent event)
{
    if (event == AnimationEvent_Start) {
        emit sigAnimationEvent(0);
        return;
    }
    if (event != AnimationEvent_Finish) {
        return;
    }
    QPointer<RCherryCertificateEffect> self(this);
    QTimer::singleShot(s_holdMs, this, [self] {
        if (!self) {
            return;
        }
        // The animation is reset and hidden before the signal, because a receiver may dispose of
        // this widget. The card's labels are not hidden here.
        self->m_animation.reset();
        self->m_animation.hide();
        emit self->sigAnimationEvent(1);
    });
}
