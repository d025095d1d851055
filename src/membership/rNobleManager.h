// The noble centre's entry for callers below the window that keeps the one
// noble page: they open it at a level through openNobleMainWidget. The floor
// that owns the page registers how to reach it at start.
#pragma once

#include <QObject>

#include <functional>

class rNobleMainWidget;

class rNobleManager : public QObject
{
    Q_OBJECT
public:
    // Shows the process's noble page at the level (0: the user's own); `pay`
    // asks for the purchase sheet of that level as well.
    static void openNobleMainWidget(int level, bool pay);

    // Registered by the owner of the page; without it nothing opens.
    static void setMainWidgetProvider(std::function<rNobleMainWidget*()> provider);
};
