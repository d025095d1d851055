// The strip of icon buttons in the live room: red packet, vote, prank and
// gift. Each button hands its click to the service that owns the feature.
#pragma once

#include <QWidget>

class QPushButton;

class rGiftBar : public QWidget
{
    Q_OBJECT
public:
    explicit rGiftBar(QWidget* parent = nullptr);

    // The room's red-packet skin: 1 and 2 pick the red-packet picture, any
    // other value keeps the current one.
    void setBonusIconState(int state);
    // Shows the red-packet button exactly when the public configuration
    // switches it on.
    void refreshBonusVisibility();

private:
    QPushButton* m_bonus = nullptr;
    QPushButton* m_vote = nullptr;
    QPushButton* m_prank = nullptr;
    QPushButton* m_gift = nullptr;
};
