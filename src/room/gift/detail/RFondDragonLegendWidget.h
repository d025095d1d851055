// The detail popup of the dragon gifts a user unlocks by recharging: the
// recharge progress and the time left to unlock while locked, the renewal
// rule and the time left to use once unlocked.
#pragma once

#include "room/gift/luckybag/rLuckyBagBase.h"

class QLabel;
class QPushButton;
class RImageLabelNormal;
class rCountdownTime;

struct stFondDragonInfo
{
    QString giftId;
    QString giftName;
    qint32 currentNum = 0;
    qint32 diffNum = 0;
    qint32 completeNum = 0;
    qint64 unlockDuration = 0; // seconds
    qint32 renewalAmount = 0;
    qint32 extendDays = 0;
    qint32 useDuration = 0; // seconds
    QString bgImg;
    qint32 status = 0; // 0 locked, 1 locked with countdown, 2 unlocked
    QString h5Url;
};

class RFondDragonLegendWidget : public rLuckyBagBase
{
    Q_OBJECT
public:
    explicit RFondDragonLegendWidget(QWidget* parent);
    ~RFondDragonLegendWidget() override;

    bool hasGift(const QString& giftId) override;
    void openLuckyBag(const QString& giftId) override;
    void reset() override;

    // "%1天%2:%3:%4" of a count of seconds.
    static QString formatLeftTime(qint64 seconds);
    // The bar's style sheet for a recharged share (0 when nothing is to reach).
    static QString progressStyle(double ratio);
    const stFondDragonInfo& info() const { return m_info; }

private slots:
    void sltChargeBtnClicked();
    void sltDetailBtnClicked();
    void sltCountdownLeft(int sec);
    void sltCountdownFinished();
    void sltWindowDeactive();

private:
    void applyReply(const stFondDragonInfo& info);

    QLabel* m_desc = nullptr;
    QLabel* m_progress = nullptr;
    RImageLabelNormal* m_icon = nullptr;
    QPushButton* m_charge = nullptr;
    QLabel* m_countdownLabel = nullptr;
    QLabel* m_desc2 = nullptr;
    QPushButton* m_detail = nullptr;

    stFondDragonInfo m_info;
    rCountdownTime* m_countdown = nullptr;
};
