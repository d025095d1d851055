// The room blacklist page: members kicked out by a manager, the time each
// kick has left (repainted every second), paged in as the list scrolls down.
#pragma once

#include "room/settings/RBlackListDelegate.h"
#include "widgets/SecondTicker.h"

#include <QSharedPointer>
#include <QWidget>

class QLabel;
class QListView;

class RBlacklistWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RBlacklistWidget(QWidget* parent = nullptr);

    // The list when the model has rows, the empty hint otherwise.
    void updateEmptyState();
    // Repaints the list and starts the one-second repaint timer.
    void startRefresh();

    bool isRefreshing() const;

protected slots:
    void sltRunTimer();
    void sltGetBlackListInfo(int value);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    RBlackListDelegate m_delegate;
    QListView* m_list = nullptr;
    QLabel* m_emptyPicture = nullptr;
    QLabel* m_emptyText = nullptr;
    QSharedPointer<peltra::SecondTick> m_refreshTimer;
    bool m_loading = false;
};
