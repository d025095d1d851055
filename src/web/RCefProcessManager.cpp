#include "web/RCefProcessManager.h"

#include "web/RCefProcessItem.h"

namespace {

QString& programNameRef()
{
    static QString name = QStringLiteral("libRRCefView.exe");
    return name;
}

} // namespace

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
