#pragma once

#include <QDialog>

class QLabel;

// The summary shown when the anchor's live has ended: duration, diamonds and
// new followers, with a button to prepare the next live.
class ROverLiveTotalInfo : public QDialog
{
    Q_OBJECT

public:
    explicit ROverLiveTotalInfo(QWidget* parent = nullptr);
    ~ROverLiveTotalInfo() override;

    // "HH:mm:ss" of an elapsed time; the hours go on past 24.
    static QString formatDuration(qint64 elapsedMs);

public slots:
    // Fills the figures from the live manager.
    void sltShowOverLiveInfo();
    // Resets the figures.
    void sltRestartLive();

private:
    QLabel* m_duration = nullptr;
    QLabel* m_diamond = nullptr;
    QLabel* m_newFollowers = nullptr;
};
