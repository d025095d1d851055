#include "web/RCefProcessManager.h"

#include "web/RCefProcessItem.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace {

QString& programNameRef()
{
    static QString name = QStringLiteral("libRRCefView.exe");
    return name;
}

} // namespace

int RCefProcessManager::quitWaitMs = 1000;

RCefProcessManager::RCefProcessManager()
{
    // A process left running would outlive the client by its own watch of
    // its parent; it goes while the client is still whole.
    if (QCoreApplication* app = QCoreApplication::instance()) {
        connect(app, &QCoreApplication::aboutToQuit, this, &RCefProcessManager::endPrograms);
    }
}

RCefProcessManager* RCefProcessManager::getInstance()
{
    static RCefProcessManager* instance = new RCefProcessManager;
    return instance;
}

QSharedPointer<RCefProcessItem> RCefProcessManager::nativeViewProcess()
{
    if (!m_nativeItem) {
        m_nativeItem = QSharedPointer<RCefProcessItem>::create();
    }
    return m_nativeItem;
}

QSharedPointer<RCefProcessItem> RCefProcessManager::offscreenViewProcess()
{
    if (!m_offscreenItem) {
        m_offscreenItem = QSharedPointer<RCefProcessItem>::create();
    }
    return m_offscreenItem;
}

QString RCefProcessManager::programName()
{
    return programNameRef();
}

void RCefProcessManager::setProgramName(const QString& name)
{
    programNameRef() = name;
}

void RCefProcessManager::endPrograms()
{
    // Both are asked first, so their ends overlap within the one wait.
    const QSharedPointer<RCefProcessItem> items[] = { m_nativeItem, m_offscreenItem };
    for (const QSharedPointer<RCefProcessItem>& item : items) {
        if (item) {
            item->terminate();
        }
    }
    const QDeadlineTimer wait(quitWaitMs);
    for (const QSharedPointer<RCefProcessItem>& item : items) {
        if (item) {
            item->end(int(wait.remainingTime()));
        }
    }
}
