// The annual gala's result window: one page per winner with its title
// picture, framed avatar, name and score; the pages rotate by themselves, the
// dot buttons below switch them by hand, and the window closes itself 30 s
// after it was shown or last switched.
#pragma once

#include "activity/AnnualItemInfo.h"

#include <QPoint>
#include <QTimer>
#include <QVector>
#include <QWidget>

class QButtonGroup;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QStackedWidget;

// One result page.
class rAnnualItem : public QWidget
{
    Q_OBJECT

public:
    explicit rAnnualItem(QWidget* parent = nullptr);
    void setItemInfo(const AnnualItemInfo& info);
    void setHeadImage(const QString& path);
    const AnnualItemInfo& itemInfo() const { return m_info; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AnnualItemInfo m_info;
    QLabel* m_logo = nullptr;
    QLabel* m_frame = nullptr;
    QLabel* m_grade = nullptr;
    QLabel* m_textImage = nullptr;
    QLabel* m_name = nullptr;
};

class rAnnualEvent : public QWidget
{
    Q_OBJECT

public:
    explicit rAnnualEvent(QWidget* parent = nullptr);
    // Adds a result page at the position of its rank.
    void setEventData(const AnnualItemInfo& info);
    // Builds the switch buttons and starts the rotation and the close count.
    void startShow();

    QStackedWidget* pages() const { return m_pages; }
    const QTimer& carouselTimer() const { return m_carouselTimer; }
    const QTimer& closeTimer() const { return m_closeTimer; }
    const QVector<QPushButton*>& switchButtons() const { return m_buttons; }

    static constexpr int kCarouselMs = 4000;
    static constexpr int kCarouselAfterSwitchMs = 9000;
    static constexpr int kCloseAfterSeconds = 30;

public slots:
    void sltSwitchButtonClicked(int index);
    void sltCarouselTimerOut();
    void sltCloseWidgetTimerOut();

private:
    void buildSwitchButtons();

    QVector<AnnualItemInfo> m_results;
    rAnnualItem* m_lastItem = nullptr;
    QTimer m_carouselTimer;
    QTimer m_closeTimer;
    int m_carouselInterval = kCarouselMs;
    int m_currentIndex = 0;
    int m_closeCount = 0;
    QButtonGroup* m_buttonGroup = nullptr;
    QVector<QPushButton*> m_buttons;
    QStackedWidget* m_pages = nullptr;
    QHBoxLayout* m_buttonRow = nullptr;
};
