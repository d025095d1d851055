// One row of a channel room's mic order: the anchor's name and its place in
// the order, "审批中" for an applicant, or a pink marker and the remaining
// live seconds for the anchor on live. Only the host on the host mic sees the
// controls; each control is one room action through the live manager. The
// live window rebuilds the whole list on every live-list change.
#pragma once

#include "service/users/E_DataUpdateType.h"
#include "widgets/SecondTicker.h"

#include <QSharedPointer>
#include <QString>
#include <QWidget>

class QAction;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QSpacerItem;

class RLiveListItem : public QWidget
{
    Q_OBJECT
public:
    // order: 1 the anchor on live, 2 and up the place in the order, -1 an applicant.
    RLiveListItem(const QString& name, int seconds, int order, const QString& userId, QWidget* parent = nullptr);
    ~RLiveListItem() override;

    void setOnLive();
    void setAnchorName(const QString& name);
    void refreshAnchorName(QString userId, E_DataUpdateType kind);

    QString userId() const { return m_userId; }
    int order() const { return m_order; }
    int remainingSeconds() const { return m_seconds; }
    QMenu* liveMenu() const { return m_liveMenu; }
    QMenu* queueMenu() const { return m_queueMenu; }

public slots:
    void sltControlMic(bool isControlMic);
    void sltPlayButton();
    void sltMoreButton();
    void sltAgreeButton();
    void sltRefuseButton();
    void sltUpdateButton();
    void sltUpLiveFlag();

private:
    void buildForm();
    void tick();
    void moveGapBefore(QWidget* widget);
    static bool userIsHost();

    QSharedPointer<peltra::SecondTick> m_timer;
    int m_seconds = 0;
    QString m_userId;
    int m_order = 0;
    QMenu* m_liveMenu = nullptr;
    QAction* m_micAction = nullptr;
    QMenu* m_queueMenu = nullptr;
    QAction* m_removeAction = nullptr;
    QSpacerItem* m_gap = nullptr;
    bool m_gapInLayout = false;

    QHBoxLayout* m_layout = nullptr;
    QLabel* m_indicator = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_timerLabel = nullptr;
    QLabel* m_orderLabel = nullptr;
    QPushButton* m_play = nullptr;
    QPushButton* m_more = nullptr;
    QPushButton* m_agree = nullptr;
    QPushButton* m_refuse = nullptr;
};
