// One cell of the advanced gift page: a gift guarded by a lock rule, with its
// picture, name and price, a tag strip across the top, a lock icon, and a
// dimmed body while the gift is locked for the user.
#pragma once

#include "room/gift/panel/rGiftPanelTypes.h"

#include <QRadioButton>

class QFrame;
class QGraphicsOpacityEffect;
class QLabel;
class RCooldownGift;

class rAdvancedGiftItem : public QRadioButton
{
    Q_OBJECT
public:
    explicit rAdvancedGiftItem(QWidget* parent = nullptr);
    ~rAdvancedGiftItem() override;

    void setGiftInfo(const stAuthorityGiftInfo& info);
    stAuthorityGiftInfo getGiftInfo() const { return m_giftInfo; }
    void updatePrice(qint64 price);
    void updateTag();
    void updateNobleTag();
    void updateYearGuardTag();
    void updateLockState();

    RCooldownGift* cooldown() const { return m_cooldown; }

protected:
    // The whole cell takes the click, not only the (hidden) indicator.
    bool hitButton(const QPoint& pos) const override;
    // Carries the cooldown overlay's state from the body onto the cell.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Ui
    {
        QLabel* label_lock = nullptr;
        QFrame* frame_tag = nullptr;
        QLabel* label_tag = nullptr;
        QFrame* frame_main = nullptr;
        QLabel* label_image = nullptr;
        QLabel* label_name = nullptr;
        QLabel* label_price = nullptr;
    } ui;
    stAuthorityGiftInfo m_giftInfo;
    QGraphicsOpacityEffect* m_lockEffect = nullptr;
    RCooldownGift* m_cooldown = nullptr;
};
