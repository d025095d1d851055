/*
 * Plays a queue of ambience gift events one after the other. setEvents replaces the queue and
 * calls playNext, which takes the first event, starts its animation and arms a one-shot timer; the
 * timeout calls playNext again. An empty queue stops the timer, the animation and the text and
 * closes the widget, which is also how stop works. The strip with the horn and the running text
 * appears only for events that have a text.
 */
#include "room/chat/RAmbienceGiftEffectWidget.h"

#include "rnetwork/RGlobalConfig.h"
#include "room/chat/RMarqueeLabel.h"
#include "service/MessageFields.h"
#include "service/images/rUserImageInfoManager.h"
#include "widgets/OutsideText.h"
#include "widgets/WidgetFlash.h"

#include <QLabel>
#include <QPointer>
#include <QtPromise>

namespace {

QString clippedName(const QString& name)
{
    // Up to five characters stay whole; a longer name keeps four plus an ellipsis, so "abcdef"
    // becomes "abcd…" and the result has at most five.
    return name.size() <= 5 ? name : name.left(4) + QChar(0x2026);
}

using peltra::text;

} // namespace

RAmbienceGiftEffectWidget::RAmbienceGiftEffectWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RAmbienceGiftEffectWidget"));
    resize(375, 168);
    m_flash = new WidgetFlash(this);
    m_flash->setObjectName(QStringLiteral("widget_flash"));
    m_flash->setGeometry(0, 0, 375, 168);
    m_strip = new QWidget(this);
    m_strip->setObjectName(QStringLiteral("widget"));
    m_strip->setAttribute(Qt::WA_StyledBackground);
    m_strip->setGeometry(65, 130, 246, 28);
    m_horn = new QLabel(m_strip);
    m_horn->setGeometry(12, 6, 16, 16);
    m_horn->setStyleSheet(QStringLiteral("border-image: url(:/live_ic_guanbo.png);"));
    m_text = new RMarqueeLabel(m_strip);
    m_text->setGeometry(34, 0, 200, 28);
    m_text->setStyleSheet(QStringLiteral("font-size: 12px;\nfont-weight: 600;\ncolor: #FFFFFF;\nbackground-color:"
                                         "transparent;\nfont: 9pt \"Microsoft YaHei UI\";"));
    for (QWidget* part : { static_cast<QWidget*>(this), static_cast<QWidget*>(m_flash), m_strip,
             static_cast<QWidget*>(m_horn), static_cast<QWidget*>(m_text) }) {
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // Each event brings its own duration, so the timer fires once and playNext starts it again
    // with the next value.
    m_remainTimer.setSingleShot(true);
    connect(&m_remainTimer, &QTimer::timeout, this, &RAmbienceGiftEffectWidget::sltRemainTimeout);
}

RAmbienceGiftEffectWidget::~RAmbienceGiftEffectWidget() = default;

void RAmbienceGiftEffectWidget::setEvents(RProtoMsgPtr message)
{
    // A new message discards the events still waiting. A null message leaves the queue empty, so
    // playNext closes the widget.
    m_events.clear();
    if (message) {
        for (const RProtoMsgPtr& entry : message->getMutableRepeatedPtrField(QStringLiteral("events"))) {
            stAmbienceGiftEvent event;
            event.sendUserId = text(entry, "sendUserId");
            event.receiverId = text(entry, "receiverId");
            event.roomId = text(entry, "roomId");
            entry->getInt64(QStringLiteral("sendTime"), event.sendTime, 0);
            entry->getInt64(QStringLiteral("overTime"), event.overTime, 0);
            event.giftId = text(entry, "giftId");
            event.animation = text(entry, "animation");
            event.effect = text(entry, "effect");
            event.effectStr = text(entry, "effectStr");
            entry->getInt32(QStringLiteral("showTime"), event.showTime, 0);
            entry->getInt32(QStringLiteral("showScope"), event.showScope, 0);
            entry->getInt64(QStringLiteral("remainTime"), event.remainTime, 0);
            if (!event.effect.isEmpty()) {
                QStringList params;
                entry->getRepeatedString(QStringLiteral("strParam"), params);
                // The marks are filled only when there are exactly three parameters: the first two
                // are shortened as names, the third is kept whole. With another number the text
                // keeps its "[]" marks.
                if (params.size() == 3) {
                    params[0] = clippedName(params.at(0));
                    params[1] = clippedName(params.at(1));
                    // The strip shows rich text: the names are escaped; each
                    // mark is looked for after the previous replacement.
                    int from = 0;
                    for (const QString& param : qAsConst(params)) {
                        const int at = event.effectStr.indexOf(QStringLiteral("[]"), from);
                        if (at < 0) {
                            break;
                        }
                        const QString value = outsidetext::escaped(param);
                        event.effectStr.replace(at, 2, value);
                        // Continuing behind the inserted value keeps a "[]" inside a name from
                        // being taken for the next mark. If "Ann" replaces a mark at 0, the next
                        // search starts at 3.
                        from = at + value.size();
                    }
                }
            }
            m_events.append(event);
        }
    }
    playNext();
}

void RAmbienceGiftEffectWidget::stop()
{
    m_events.clear();
    playNext();
}

void RAmbienceGiftEffectWidget::playNext()
{
    if (m_events.isEmpty()) {
        m_remainTimer.stop();
        m_flash->stopFlash();
        m_text->clearText();
        // This hides the widget, and setEvents does not show it again; that is left to its owner.
        close();
        return;
    }
    const stAmbienceGiftEvent event = m_events.takeFirst();
    // Scope 3 plays in any room; other scopes need the event's room to be the configured room at
    // the time of playing, not at the time of arrival.
    const bool inScope
        = event.showScope == 3 || event.roomId == RGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
    if (!inScope || event.remainTime <= 0) {
        // The next event is taken from the event loop instead of by a direct call, so a long run
        // of skipped events does not nest calls.
        QTimer::singleShot(0, this, &RAmbienceGiftEffectWidget::playNext);
        return;
    }
    m_strip->setVisible(!event.effectStr.isEmpty());
    if (!event.effectStr.isEmpty()) {
        m_text->setText(QStringLiteral("<font style='font-family:MicrosoftYaHei;font-size:12px;color:rgba(255, 255, "
                                       "255, 80%);'>%1</font>")
                            .arg(event.effectStr));
        // The image may arrive after the widget was deleted; the guarded pointer is null then and
        // the handler does nothing. If the request fails, the strip keeps its previous background.
        QPointer<RAmbienceGiftEffectWidget> self(this);
        rUserImageInfoManager::getInstance()
            ->requestTempImage(event.effect)
            .then([self](const QString& path) {
                if (self) {
                    // The selector matches the object name given to the strip in the constructor,
                    // so renaming the strip would lose the background.
                    self->m_strip->setStyleSheet(QStringLiteral("#widget{\tborder-image: url(%1);}").arg(path));
                }
            })
            .fail([] {});
    }
    // The animation is looked up by name in the animation table.
    m_flash->playFlash(event.animation, 0.5f, 0);
    // The timer, not the end of the animation, decides when the next event starts. Starting it
    // while it runs restarts it, so events set during playback do not inherit the old time.
    m_remainTimer.start(static_cast<int>(event.remainTime));
}

void RAmbienceGiftEffectWidget::sltRemainTimeout()
{
    playNext();
}
