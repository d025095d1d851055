// The process-wide gift service: sends gifts and keeps the bag, the gift
// boxes, the week-star ids and the stamps, announcing changes by its signals.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTime>

class rGiftManager : public QObject
{
    Q_OBJECT
public:
    static rGiftManager* getInstance();

    // Stores the anonymous-sending state and announces it, also when unchanged.
    void setAnonymousState(bool status);
    bool isAnonymousSend() const { return m_anonymousSend; }
    // Whether the stored gift boxes are older than the send interval.
    bool isSendIntervalPassed() const;
    bool isGiftBoxTabVisible() const { return m_giftBoxTabVisible; }
    // Asks the server for this week's star gifts; a changed set is announced.
    void updateWeekStarTag();
    bool isWeekStarGift(const QString& giftId) const;

    // The interval after which the stored gift boxes are refreshed, in seconds.
    static constexpr int kSendIntervalSeconds = 60;

signals:
    void sigSelectedSendUser(QString userId);
    void sigSelectedSendAll(bool status, QString userId);
    void sigAnonymousSend(bool status);
    // Asks the room's gift bar to open the web gift panel.
    void sigShowGiftPanel();
    void sigGiftBoxInfoUpdate();
    void sigUpdateWeekStarTag();

private:
    explicit rGiftManager(QObject* parent = nullptr);

    bool m_anonymousSend = false;
    QTime m_lastSendTime;
    bool m_giftBoxTabVisible = false;
    QStringList m_weekStarGiftIds; // sorted
};
