// The reward popup of an activity rain: the prize the user got, the users
// who got prizes and a skinned button. Its thanks variant posts a thank-you
// line into the room chat and has a close button; both close by themselves
// 29 seconds after they were started.
#pragma once

#include "activity/ActivityRainResults.h"

#include <QColor>
#include <QPoint>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QWidget>

class QLabel;
class QListView;
class QPushButton;
class QStackedWidget;

// Paints one winner of an activity rain in the skin's colours.
class ActivityRainRankDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit ActivityRainRankDelegate(QObject* parent = nullptr);
    void useMainModel() { m_mode = 1; }
    void useAltModel() { m_mode = 2; }
    void setRankColor(const QString& name) { m_rankColor = QColor(name); }
    void setNameColor(const QString& name) { m_nameColor = QColor(name); }
    int mode() const { return m_mode; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int m_mode = 1;
    QColor m_rankColor;
    QColor m_nameColor;
};

class rActivityRainObtainWidget : public QWidget
{
    Q_OBJECT
public:
    explicit rActivityRainObtainWidget(QWidget* parent = nullptr);

    void setRainAwardInfo(ActivityRainAwardInfo info);
    void setRainAwardInfoWithThanks(ActivityRainAwardInfo info);
    void startCloseTimer();

    bool isThanksMode() const { return m_thanksMode; }
    QString thanksName() const { return m_thanksName; }
    const QTimer& closeTimer() const { return m_closeTimer; }

    // The skin's picture on a button, which takes its size; a picture that
    // does not load leaves the button as it was.
    static void applyButtonPicture(QPushButton* button, const QString& path);

    static constexpr int kCloseAfterMs = 29000;
    static constexpr int kDragBand = 86;

public slots:
    void sltButtonClicked();
    void sltButtonClose();

private:
    void fill(const ActivityRainAwardInfo& info, bool thanks);
    void applyBackground(const QString& path);

    bool m_thanksMode = false;
    QTimer m_closeTimer;
    ActivityRainRankDelegate m_rankDelegate;
    QString m_thanksName;
    QWidget* m_background = nullptr;
    QPushButton* m_close = nullptr;
    QLabel* m_rewardIcon = nullptr;
    QLabel* m_rewardName = nullptr;
    QStackedWidget* m_pages = nullptr;
    QListView* m_list = nullptr;
    QPushButton* m_ok = nullptr;
};
