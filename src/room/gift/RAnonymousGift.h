// The anonymous-sending switch: a help icon whose tip (from the public
// configuration) opens after a second's hover, and a pill switch that asks the
// server to flip the state. The picture only mirrors the gift service's
// announced state, never a click by itself.
#pragma once

#include <QTimer>
#include <QWidget>

class QLabel;

class RAnonymousGiftTip : public QWidget
{
    Q_OBJECT
public:
    explicit RAnonymousGiftTip(QWidget* parent = nullptr);

    void setTipText(const QString& text);
    QString tipText() const;

private:
    QLabel* m_text = nullptr;
};

class RAnonymousGift : public QWidget
{
    Q_OBJECT
public:
    explicit RAnonymousGift(QWidget* parent = nullptr);
    ~RAnonymousGift() override;

    void requestAnonymousStatus();
    void requestUpdateAnonymous();

    bool shownState() const { return m_state; }
    bool isBusy() const { return m_busy; }
    QLabel* helpLabel() const { return m_help; }
    QLabel* switchLabel() const { return m_switch; }
    RAnonymousGiftTip* tip() { return &m_tip; }
    QTimer* hoverTimer() { return &m_hoverTimer; }

public slots:
    void sltTimerHover();
    void sltUpdateAnonymous(bool status);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void settle();

    QLabel* m_help = nullptr;
    QLabel* m_switch = nullptr;
    bool m_state = false;
    QTimer m_hoverTimer;
    RAnonymousGiftTip m_tip;
    bool m_busy = false;
    // Each flip request's number; a request hidden away no longer clears the
    // busy flag of a later one.
    int m_flipSerial = 0;
};
