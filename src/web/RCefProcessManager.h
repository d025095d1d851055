// Owns the browser-view processes: one per rendering mode, shared by all the
// views of that mode, kept for the rest of the run. When the application is
// about to quit, the processes end with it.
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

    // How long the quitting client waits for its processes to end on their
    // own before it ends them at once.
    static int quitWaitMs; // 1000

    // Ends the processes of both modes (each asked first, then made to end).
    void endPrograms();

private:
    RCefProcessManager();

    QSharedPointer<RCefProcessItem> m_nativeItem;
    QSharedPointer<RCefProcessItem> m_offscreenItem;
};
