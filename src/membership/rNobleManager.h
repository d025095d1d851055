// The noble service: buying a noble level and switching its automatic
// renewal, with their messages and signals, and the entry that opens the
// noble page at a level for callers below the window that keeps it (the
// floor that owns the page registers how to reach it at start).
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class rNobleMainWidget;

class rNobleManager : public QObject
{
    Q_OBJECT
public:
    static rNobleManager* getInstance();
    ~rNobleManager() override;

    // Buys a noble level (first opening, upgrade or renewal: the server
    // decides) crediting the anchor; the outcome arrives later.
    void purchaseNoble(int nobleId, const QString& anchorId, bool autoRenew);
    // Switches auto-renew of the bought noble (kind 1) or of the trial noble
    // (kind 2); the outcome arrives as sigNobleAutoCheckAction. The request
    // carries no wish, so the user's noble state is read back afterwards.
    void setAutoRenew(bool open, int kind);

    // Shows the process's noble page at the level (0: the user's own); `pay`
    // asks for the purchase sheet of that level as well.
    static void openNobleMainWidget(int level, bool pay);
    // Registered by the owner of the page; without it nothing opens.
    static void setMainWidgetProvider(std::function<rNobleMainWidget*()> provider);

    static void showTip(const QString& text, bool modal);

signals:
    void sigNobleAutoCheckAction(bool status, QString message = QString());
    void sigPurchaseNoble(bool status);

private:
    explicit rNobleManager(QObject* parent = nullptr);
};
