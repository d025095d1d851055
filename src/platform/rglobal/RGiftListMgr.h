#pragma once

#include "RDataTableBase.h"

#include <QHash>
#include <QObject>
#include <QVector>

// One row of the gift table. A default record (an unknown id) has empty texts,
// numbers 0, label times -1 and a maximum group count of -1.
struct RGiftInfo
{
    QString giftId;
    QString giftName;
    int giftKind = 0; // 0, 1, 3 ordinary gifts (1 and 5 play an animation), 4 bag gift
    int price = 0; // in diamonds
    QString giftDesc; // description text
    QString probabilityDesc; // probability description text
    QString linkUrl; // help or detail page: an address or a web-page path
    qint64 startTime = 0; // validity window, seconds since the epoch; 0 or less: open
    qint64 endTime = 0;
    int state = 0; // 0 on sale, 1 withdrawn, 2 on sale but not listed first
    int labelId = 0; // key of the gift-label table
    qint64 labelStartTime = -1;
    qint64 labelEndTime = -1;
    bool isShow = false; // shown in the gift lists
    int maxGroupNum = -1; // largest count sent at once; below 1: no limit
    int sendInterval = 0; // seconds; 1 or more makes a cooldown gift
    int areaCode = 0; // 203: private-chat gifts
    int filterCode = 0;
    int sortFlag = 0;
    int prankFlag = 0; // prank mark
    int panelTab = 0; // 0 ordinary, 1 activity, 2 blind box, 3 luxury, 5 gift box
    int giftFamily = 0; // 7: gift boxes
    bool voteEnabled = false; // may be a vote ticket
    QString imageName; // picture file on the image server
    QString showTabIcon; // show-tab icon file on the image server; empty: none
    QString animationName; // Flash name, or "<name>.mp4" / "<name>.webp" for a movie
    QString bgImage; // whole-server banner background picture
    QString bgAnimationName; // whole-server banner background animation
    QString bgAndAnimationName; // whole-server banner background-and-animation
    QString senderPhrase; // banner phrase after the sender
    QString receiverPhrase; // banner phrase after the receiver
    QString version; // picture version, part of the local file names
    double scale = 0.0; // animation scale (1.0 when the table gives none)
    bool fullScreen = false;
};

// The gift table ("GiftList").
class RGiftListMgr : public QObject, public RDataTableBase
{
    Q_OBJECT
public:
    static RGiftListMgr* getInstance();

    bool loadGiftListTable(const QString& path);
    // Downloads the pictures that are missing locally; emits sigDownloadImages when done.
    void loadGiftImages();

    RGiftInfo getGiftInfoById(const QString& giftId) const;
    bool hasGift(const QString& giftId) const;
    QVector<RGiftInfo> getGiftList() const; // table order
    QString getGiftNameById(const QString& giftId) const;

    QString getGiftImagePathById(const QString& giftId) const;
    QString getGiftImageUrlById(const QString& giftId) const;
    QString getGiftShowTabIconPathById(const QString& giftId) const;
    QString getGiftShowTabIconUrlById(const QString& giftId) const; // empty when none

    QString getGiftAnimationNameById(const QString& giftId) const;
    QString getGiftAnimationPathById(const QString& giftId) const;
    QString getGiftAnimationUrlById(const QString& giftId) const;
    QString getGiftBGImageUrlById(const QString& giftId) const;
    QString getGiftBGAnimationPathById(const QString& giftId) const;
    QString getGiftBGAnimationUrlById(const QString& giftId) const;
    QString getGiftBGAndAnimationPathById(const QString& giftId) const;
    QString getGiftBGAndAnimationUrlById(const QString& giftId) const;

    // Known gift whose validity window holds the time (seconds).
    bool checkGiftTimeValid(const QString& giftId, qint64 serverTime) const;
    // Known, not withdrawn (state 1) and inside its validity window.
    bool checkGiftValid(const QString& giftId, qint64 serverTime) const;
    // As checkGiftValid, and the gift may be a vote ticket.
    bool checkGiftValidForVote(const QString& giftId, qint64 serverTime) const;
    bool checkGiftFamilyEq(const QString& giftId, int family) const;

signals:
    void sigDownloadImages();

protected:
    void clearRows() override;
    bool parseRows(const QJsonArray& rows) override;
    int countRows() const override { return m_gifts.size(); }

private:
    explicit RGiftListMgr(QObject* parent = nullptr);
    const RGiftInfo* find(const QString& giftId) const;

    QVector<RGiftInfo> m_gifts;
    QHash<QString, int> m_index;
};
