// The detail strip of the gift "StarDiamond" among the gift-detail popups: one
// line of text and a button that opens the surprise activity's page.
//
// It answers the popups' questions (hasGift, showGift, refresh, reset,
// giftIds) itself; the popups' shared base joins it with the lucky-bag
// widgets.
#pragma once

#include <QStringList>
#include <QWidget>

class RSurpriseOpenBoxWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RSurpriseOpenBoxWidget(QWidget* parent = nullptr);

    // The one gift this strip is for (letter case significant).
    static const char* const kGiftId;
    // The activity page, under the configured web server unless absolute.
    static const char* const kPage;

    bool hasGift(const QString& giftId) const;
    void showGift(const QString& giftId);
    void refresh() { }
    void reset() { }
    QStringList giftIds() const { return QStringList(); }

    // The page's address as the button opens it.
    static QString pageUrl();

public slots:
    void sltPushButtonClicked();
};
