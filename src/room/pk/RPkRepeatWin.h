// The two streak badges over the PK picture: "已连胜" or "已连败" per side.
#pragma once

#include <QWidget>

class QLabel;

class RPkRepeatWin : public QWidget
{
    Q_OBJECT
public:
    explicit RPkRepeatWin(QWidget* parent = nullptr);

    void setScore(int own, int other);
    bool hasScore() const { return m_hasScore; }
    void clearScore();
    QString ownText() const;
    QString otherText() const;

private:
    void showSide(QLabel* icon, QLabel* text, int count);

    bool m_hasScore = false;
    QLabel* m_myIcon = nullptr;
    QLabel* m_myScore = nullptr;
    QLabel* m_peerIcon = nullptr;
    QLabel* m_peerScore = nullptr;
};
