#include "service/users/rPhoneBinding.h"

#include "rglobal/RSystemConfigMgr.h"
#include "service/users/rUserInfoManager.h"

#include <QDebug>

namespace rPhoneBinding {

namespace {

std::function<void()>& hook()
{
    static std::function<void()> registered;
    return registered;
}

} // namespace

void setHook(std::function<void()> dialog)
{
    hook() = std::move(dialog);
}

bool isRequired(int define)
{
    return RSystemConfigMgr::getInstance()->getInfoByDefine(define).configValue == QLatin1String("0")
        && !rUserInfoManager::getInstance()->hasPhoneNumber();
}

void show()
{
    if (!hook()) {
        qInfo() << "phone binding, no dialog registered";
        return;
    }
    hook()();
}

} // namespace rPhoneBinding
