#include "membership/rNobleManager.h"

#include "membership/rNobleMainWidget.h"

#include <QDebug>

namespace {

std::function<rNobleMainWidget*()>& provider()
{
    static std::function<rNobleMainWidget*()> instance;
    return instance;
}

} // namespace

void rNobleManager::setMainWidgetProvider(std::function<rNobleMainWidget*()> mainWidget)
{
    provider() = std::move(mainWidget);
}

void rNobleManager::openNobleMainWidget(int level, bool pay)
{
    rNobleMainWidget* page = provider() ? provider()() : nullptr;
    if (!page) {
        qInfo() << "rNobleManager::openNobleMainWidget no noble page" << level;
        return;
    }
    page->showNobleLevel(level, pay);
}
