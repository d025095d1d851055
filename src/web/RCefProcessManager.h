// Owns the browser-view processes: one per rendering mode, shared by all the
// views of that mode, kept for the rest of the run.
#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QString>

class RCefProcessItem;

class RCefProcessManager : public QObject
{
public:
    static RCefProcessManager* getInstance();

    QSharedPointer<RCefProcessItem> nativeViewProcess();
    QSharedPointer<RCefProcessItem> offscreenViewProcess();

    // The program the items start, found next to the client
    // ("libRRCefView.exe" or, here, "libRRCefView").
    static QString programName();
    static void setProgramName(const QString& name);

private:
    RCefProcessManager() = default;

    QSharedPointer<RCefProcessItem> m_nativeItem;
    QSharedPointer<RCefProcessItem> m_offscreenItem;
};
