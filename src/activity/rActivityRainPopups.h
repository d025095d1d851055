// The small popups of rains that end without a prize: the missed activity
// rain (its background named by the server) and the missed red-envelope rain
// card. Both are frameless windows that the user can drag and that only hide
// when closed.
#pragma once

#include <QTimer>
#include <QWidget>

class QPushButton;

class rActivityRainMissWidget : public QWidget
{
    Q_OBJECT

public:
    explicit rActivityRainMissWidget(QWidget* parent = nullptr);
    // Loads the background picture of that name from the rain skins of the
    // image server (a name starting with "http" is used as the address).
    void setFailBg(const QString& name);
    QWidget* background() const { return m_background; }

private:
    void applyBackground(const QString& path);

    QWidget* m_background = nullptr;
};

class rActivityTextResult : public QWidget
{
    Q_OBJECT

public:
    explicit rActivityTextResult(QWidget* parent = nullptr);
    void startCloseTimer();
    void closeResult();
    const QTimer& closeTimer() const { return m_timer; }

    static constexpr int kCloseAfterMs = 29000;

private:
    QTimer m_timer;
};
