// The description bars of a selected gift (359 x 56): a data-driven bar for
// the activity gifts, and two fixed picture bars.
#pragma once

#include "room/gift/luckybag/rLuckyBagBase.h"

#include <QMap>
#include <QRect>

class QLabel;
class QPushButton;
class RImageLabelNormal;

// How the bar shows one gift code.
struct GiftDescInfo
{
    QString code;
    bool showIcon = true;
    bool showName = true;
    QString bgImage; // file name under "pc/GiftDetailBar/" on the image server
    bool showTime = false;
    QString descText; // rich text; empty: the gift list's description
    int iconOffsetX = 0;
    bool showMore = false;
    QString moreStyle; // empty: the button keeps the form's look
    QString moreLink;
    int moreTab = -1;
    QString moreText = QStringLiteral("获取更多");
    QRect moreGeometry = QRect(253, 29, 64, 22);
    bool halfBrowser = true;
    int descMaxWidth = 0; // 0 or less: 270
    QString moreImage;
    int textX = 74;
    bool showDesc = true;
};

class RCommonGiftDescWidget : public rLuckyBagBase
{
    Q_OBJECT
public:
    explicit RCommonGiftDescWidget(QWidget* parent);
    ~RCommonGiftDescWidget() override;

    bool hasGift(const QString& giftId) override;
    void openLuckyBag(const QString& giftId) override;
    void updateValidTime();

    // The picture address of a file under the bars' folder on the image server.
    static QString barImageUrl(const QString& fileName);
    GiftDescInfo descInfo(const QString& giftId) const { return m_giftDescs.value(giftId); }

private slots:
    void sltMoreBtnClicked();

private:
    void setupForm();
    void initGiftDescs();

    RImageLabelNormal* m_bg = nullptr;
    QLabel* m_iconLabel = nullptr;
    QWidget* m_textColumn = nullptr;
    QLabel* m_giftName = nullptr;
    QLabel* m_desc = nullptr;
    QPushButton* m_more = nullptr;
    QLabel* m_time = nullptr;
    RImageLabelNormal* m_icon = nullptr;

    QString m_curGiftId;
    QMap<QString, GiftDescInfo> m_giftDescs;
};

// The fixed bar of the gift "vn50".
class r50StyleGiftDetail : public rLuckyBagBase
{
    Q_OBJECT
public:
    explicit r50StyleGiftDetail(QWidget* parent);
    ~r50StyleGiftDetail() override;
    bool hasGift(const QString& giftId) override;
    void openLuckyBag(const QString& giftId) override;
};

// The fixed bar of the gift "A217G12".
class RBackgroundBarWidget : public rLuckyBagBase
{
    Q_OBJECT
public:
    explicit RBackgroundBarWidget(QWidget* parent);
    ~RBackgroundBarWidget() override;
    bool hasGift(const QString& giftId) override;
    void openLuckyBag(const QString& giftId) override;

private:
    QWidget* m_widget = nullptr;
};
