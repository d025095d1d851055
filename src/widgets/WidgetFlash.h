// Plays named Flash animations: configured ones (by the animation table),
// activity ones (by the activity hub's cache) and ones unpacked in a folder.
#pragma once

#include "kestra/FlashView.h"

#include <QString>

#include <functional>

class WidgetFlash : public kestra::FlashView
{
    Q_OBJECT
public:
    explicit WidgetFlash(QWidget* parent = nullptr);
    ~WidgetFlash() override;

    void playFlash(const QString& name, float scale, int playArg);
    void playActivityFlash(const QString& name, float scale);
    void playLocalFlash(const QString& name, const QString& folder, float scale, int playArg);
    void stopFlash();

    // Where an activity animation is cached and fetched from.
    struct ActivitySource
    {
        QString folder;
        QString url;
    };
    // The activity floor, which keeps that cache, registers the look-up at
    // start; without it an activity animation logs and plays nothing.
    static void setActivityLookup(std::function<ActivitySource(const QString& name)> lookup);

    // The folder of the animation on show; empty when nothing plays.
    QString currentFlashPath() const { return m_currentFlashPath; }

private:
    void playPrepared(const QString& name, const QString& folder, const QString& url, float scale, int playArg);

    QString m_currentFlashPath;
};
