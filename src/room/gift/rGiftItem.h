// One selectable gift in a gift grid: picture, name and price, with a corner
// tag (week star or a configured label), the gift-naming strip and, for
// gifts that cannot be sent at will, the cooldown overlay. Each cell carries
// its own week-star card and PK-guard card.
#pragma once

#include "room/gift/rPKGuardGiftTips.h"
#include "room/gift/rWeekStarW.h"

#include <QRadioButton>

class QFrame;
class QLabel;
class QPushButton;
class RCooldownGift;
class CountDownLabel;
class RRollLabel;
struct GiftNamingInfo;
struct RBagGoodsInfo;

class rGiftItem : public QRadioButton
{
    Q_OBJECT
public:
    explicit rGiftItem(QWidget* parent = nullptr);
    ~rGiftItem() override;

    void setGiftInfo(const QString& giftId);
    // Fills the cell for a bag goods item: count, "生效中", PK-guard tag and
    // the remaining-time countdown; later count changes come from the bag.
    void setBagGoods(const RBagGoodsInfo& goods);
    // Turns the cell into the free gift's (public configuration 191 names it).
    void initFreeGift();
    void setPrice(qlonglong price);
    void updateNamingLabel(const GiftNamingInfo& info);

    // "1,234,567 钻石", or "免费" for 0 and less.
    static QString priceText(qlonglong price);

    QString giftId() const { return m_giftId; }
    QLabel* label(const char* objectName) const;
    // The corner tag and the week-star more button (null when not built).
    QLabel* cornerTag() const { return m_tag; }
    QPushButton* moreButton() const { return m_more; }
    RCooldownGift* cooldown() const { return m_cooldown; }
    CountDownLabel* countDown() const { return m_countDown; }
    QFrame* namingFrame() const { return m_namingFrame; }
    QString namingText() const;
    rWeekStarW* weekStar() { return &m_weekStar; }
    rPKGuardGiftTips* guardTips() { return &m_guardTips; }

public slots:
    void sltShowWeekStarWidget();
    void sltShowGiftTips();
    void sltPackageUpdate(const RBagGoodsInfo& info);

private:
    void onToggled(bool checked);
    QString readPicture(const QString& giftId);
    void buildCornerTag(const QString& giftId);
    void addMoreButton();
    void addCooldown(int kind, const QString& picture, int interval);

    QLabel* m_name = nullptr;
    QLabel* m_price = nullptr;
    QLabel* m_image = nullptr;
    QLabel* m_num = nullptr;
    QFrame* m_namingFrame = nullptr;
    RRollLabel* m_namingDetail = nullptr;
    QLabel* m_userUrl = nullptr;
    QLabel* m_tag = nullptr;
    QPushButton* m_more = nullptr;
    RCooldownGift* m_cooldown = nullptr;
    CountDownLabel* m_countDown = nullptr;
    bool m_namingSubscribed = false;

    QString m_giftId;
    rWeekStarW m_weekStar;
    rPKGuardGiftTips m_guardTips;
};
