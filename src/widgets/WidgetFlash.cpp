/*
 * Loads an animation from a folder, plays it and shows the widget once playing has succeeded.
 * Configured and activity animations first resolve their folder and URL, then share one path that
 * finishes in a callback; local ones load and play before the call returns. The folder remembered
 * on success makes a repeated request a no-op, and stopping or failing clears it.
 */
#include "widgets/WidgetFlash.h"

#include "rglobal/RFlashConfigMgr.h"

#include <QDebug>
#include <QPointer>

namespace {

std::function<WidgetFlash::ActivitySource(const QString&)>& activityLookup()
{
    // A function-local static is built on first use, so registration does not depend on static
    // initialisation order.
    static std::function<WidgetFlash::ActivitySource(const QString&)> lookup;
    return lookup;
}

} // namespace

WidgetFlash::WidgetFlash(QWidget* parent)
    : kestra::FlashView(parent)
{ }

WidgetFlash::~WidgetFlash() = default;

void WidgetFlash::playPrepared(const QString& name, const QString& folder, const QString& url, float scale, int playArg)
{
    // Only the folder is compared: a new name, scale or playArg for the folder already playing
    // changes nothing.
    if (folder == m_currentFlashPath) {
        return;
    }
    const std::string animation = name.toStdString();
    // The callback may run after the widget is gone; the QPointer is then null and nothing is
    // touched.
    QPointer<WidgetFlash> self(this);
    reload(
        animation, folder.toStdString(), url.toStdString(),
        [self, animation, folder, playArg](bool ok) {
            if (!self) {
                return;
            }
            if (ok && self->play(animation, playArg)) {
                self->m_currentFlashPath = folder;
                self->show();
            } else {
                // Forgetting the folder lets the same animation be requested again after a
                // failure.
                self->m_currentFlashPath.clear();
            }
        },
        scale);
}

void WidgetFlash::playFlash(const QString& name, float scale, int playArg)
{
    RFlashConfigMgr* config = RFlashConfigMgr::getInstance();
    playPrepared(name, config->getFlashPath(name), config->getFlashUrl(name), scale, playArg);
}

void WidgetFlash::playActivityFlash(const QString& name, float scale)
{
    // Calling an empty std::function would throw, so this check must come first.
    if (!activityLookup()) {
        qWarning().noquote() << "activity animation" << name << "requested, but no activity look-up is registered";
        return;
    }
    const ActivitySource source = activityLookup()(name);
    playPrepared(name, source.folder, source.url, scale, 0);
}

void WidgetFlash::setActivityLookup(std::function<ActivitySource(const QString& name)> lookup)
{
    activityLookup() = std::move(lookup);
}

void WidgetFlash::playLocalFlash(const QString& name, const QString& folder, float scale, int playArg)
{
    if (folder == m_currentFlashPath) {
        return;
    }
    const std::string animation = name.toStdString();
    if (!reload(animation, folder.toStdString(), scale)) {
        m_currentFlashPath.clear();
        qInfo().noquote() << QStringLiteral("播放本地动画失败!");
        return;
    }
    if (play(animation, playArg)) {
        m_currentFlashPath = folder;
        show();
    } else {
        m_currentFlashPath.clear();
    }
}

void WidgetFlash::stopFlash()
{
    // Without this, playing the same folder again after a stop would return early and stay hidden.
    m_currentFlashPath.clear();
    hide();
    reload(std::string(), std::string(), 1.0f);
}
