// The detail strip of the gift "StarDiamond" among the gift-detail popups: one
// line of text and a button that opens the surprise activity's page.
#pragma once

#include "room/gift/luckybag/rLuckyBagBase.h"

class RSurpriseOpenBoxWidget : public rLuckyBagBase
{
    Q_OBJECT
public:
    explicit RSurpriseOpenBoxWidget(QWidget* parent = nullptr);

    // The one gift this strip is for (letter case significant).
    static const char* const kGiftId;
    // The activity page, under the configured web server unless absolute.
    static const char* const kPage;

    bool hasGift(const QString& giftId) override;
    // Shows the strip.
    void openLuckyBag(const QString& giftId) override;

    // The page's address as the button opens it.
    static QString pageUrl();

public slots:
    void sltPushButtonClicked();
};
