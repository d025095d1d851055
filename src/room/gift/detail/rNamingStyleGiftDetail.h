// The detail popup of gifts with naming rights: the ranking page (remaining
// time and the naming text or how many gifts take the naming) or the seat page
// (the anchor's and the user's seats), a skin per gift family, and the gift's
// description bar below when that bar handles the gift too.
#pragma once

#include "room/gift/luckybag/rLuckyBagBase.h"
#include "widgets/SecondTicker.h"

#include <QMap>

class QLabel;
class QPushButton;
class QStackedWidget;
class RCommonGiftDescWidget;
class RImageLabel;
struct RRServerResponse;

class rNamingStyleGiftDetail : public rLuckyBagBase
{
    Q_OBJECT
public:
    static int s_toastMs; // 3000

    explicit rNamingStyleGiftDetail(QWidget* parent);
    ~rNamingStyleGiftDetail() override;

    bool hasGift(const QString& giftId) override;
    void openLuckyBag(const QString& giftId) override;

    // A remaining time as "<prefix>hh:mm:ss"; hours go on past 24; empty below 0.
    static QString remainingText(const QString& prefix, qint64 ms);
    qint64 remainingMs() const { return m_remainingMs; }

private slots:
    void on_pushButton_detail_clicked();
    void on_pushButton_cpTip_clicked();
    void on_pushButton_look_clicked();
    void on_pushButton_cp1_clicked();
    void on_pushButton_cp2_clicked();

private:
    void setupForm();
    void loadStyle(const QString& giftId);
    void showToast(const QString& text);
    void countdownTick();
    void applyNaming(
        const RRServerResponse& response, const QString& giftId, const QString& giftName, const QPixmap& picture);
    void applyCard(const RRServerResponse& response, const QString& giftId, const QPixmap& picture);
    void setGiftIcon(const QPixmap& picture);
    void openActivity();
    void enterRoom(const QString& roomId);
    void openUserCard(const QString& userId);

    peltra::SecondTick* m_countdownTimer = nullptr;
    QString m_activityUrl;
    qint64 m_remainingMs = 0;
    QMap<QString, QWidget*> m_imageWidgets;
    QString m_stylePrefix;
    QString m_styleDir;
    QString m_roomId;
    QString m_anchorId;
    QString m_userId;
    qint32 m_linkType = 0;
    qint32 m_giftNamingType = 0;
    QString m_tipText;

    QWidget* m_toast = nullptr;
    QLabel* m_toastLabel = nullptr;
    QStackedWidget* m_stacked = nullptr;
    RCommonGiftDescWidget* m_giftDesc = nullptr;
    QLabel* m_gift = nullptr;
    QLabel* m_desc = nullptr;
    QLabel* m_time = nullptr;
    QLabel* m_cpGiftIcon = nullptr;
    QLabel* m_time2 = nullptr;
    RImageLabel* m_cp1 = nullptr;
    RImageLabel* m_cp2 = nullptr;
    QPushButton* m_look = nullptr;
    QLabel* m_packGiftDesc = nullptr;
    QLabel* m_cpNickName = nullptr;
    QLabel* m_wait = nullptr;
    QPushButton* m_cpTip = nullptr;
};
