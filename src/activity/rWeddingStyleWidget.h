// The wedding banner of the live room: the two partners' avatars, their names,
// a countdown to the ceremony and a button that takes the viewer there.
#pragma once

#include "widgets/SecondTicker.h"

#include <QWidget>

class QLabel;
class QPushButton;
class RImageLabel;

class rWeddingStyleWidget : public QWidget
{
    Q_OBJECT
public:
    explicit rWeddingStyleWidget(QWidget* parent);
    ~rWeddingStyleWidget() override;

    // countDown: milliseconds to the ceremony.
    void setWeddingInfo(const QString& userId, const QString& anchorId, const QString& userHeadUrl,
        const QString& anchorHeadUrl, int countDown, const QString& roomId, QString userName, QString anchorName);
    // Hides the banner with its countdown stopped.
    void stop();

private slots:
    void on_pushButton_look_clicked();
    void countdownStep();

private:
    RImageLabel* m_anchorIcon = nullptr;
    RImageLabel* m_userIcon = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_time = nullptr;
    QPushButton* m_look = nullptr;
    peltra::SecondTick* m_timer = nullptr;
    int m_remainingMs = 0;
    QString m_roomId;
};
