// The room pendant of the baby-raising full-moon and wedding-party entries:
// one 112 x 48 card at a time with the pair's avatars and names, a countdown
// or date and a button into the entry's room or page; with two or more
// entries the cards slide every 3.5 seconds. The anchor can drag it.
#pragma once

#include "rnetwork/RProtoBufMessage.h"
#include "widgets/SecondTicker.h"

#include <QMap>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QVector>
#include <QWidget>

class QLabel;
class QPropertyAnimation;
class QPushButton;
class QTimer;
class RImageLabel;
class RImageLabelNormal;

struct FullMoonInfo
{
    QString userId;
    QString anchorId;
    QString userIcon;
    QString anchorIcon;
    qint64 endTime = 0; // seconds since the epoch
    QString userName;
    QString anchorName;
    QString jumpUrl;
    int type = 0;
    QString bgResource;
    QString buttonResource;
    QString roomId;
    QString activityDate;
    int actionType = 0; // 1 enters roomId, else opens jumpUrl (a full page for 4)
};

class rBabyStyleWidget : public QWidget
{
    Q_OBJECT
public:
    explicit rBabyStyleWidget(QWidget* parent = nullptr);
    ~rBabyStyleWidget() override;

    void setFullMoonInfo(const FullMoonInfo& info);
    void refresh();
    void setButtonEnabled(int type, bool enabled) { m_btnEnabled.insert(type, enabled); }

    const FullMoonInfo& info() const { return m_info; }

signals:
    void sigTimeout();

private slots:
    void on_pushButton_look_clicked();

private:
    void updateCountdown();
    QString timeText(qint64 now) const;

    QMap<int, bool> m_btnEnabled;
    peltra::SecondTick* m_countdownTimer = nullptr;
    qint64 m_endTime = 0; // seconds since the epoch
    QString m_roomId;
    QString m_jumpUrl;
    FullMoonInfo m_info;
    bool m_hasInfo = false;

    RImageLabelNormal* m_bg = nullptr;
    RImageLabel* m_anchorIcon = nullptr;
    RImageLabel* m_userIcon = nullptr;
    QWidget* m_heart = nullptr;
    QLabel* m_name = nullptr;
    QPushButton* m_look = nullptr;
    QLabel* m_time = nullptr;
};

class BabyWidgetPalyer : public QWidget
{
    Q_OBJECT
public:
    explicit BabyWidgetPalyer(QWidget* parent = nullptr);
    ~BabyWidgetPalyer() override;

    void loadPeachBlossomBtnInfo();
    void updateFullMoonInfos(RProtoMsgPtr message);
    static FullMoonInfo parseFullMoonInfo(RProtoMsgPtr message);
    void rotateCards();
    // Takes the pendant down with its cards and rotation, for a room that is
    // left; the next room's entries fill it again.
    void clear();

    const QVector<FullMoonInfo>& showInfos() const { return m_showInfos; }
    rBabyStyleWidget* frontCard() const { return m_frontCard; }
    rBabyStyleWidget* backCard() const { return m_backCard; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private slots:
    void enterRoomBroadcast(RProtoMsgPtr message);
    void widgetInfoUpdateBroadcast(RProtoMsgPtr message);
    void sltSubWidgetTimeout();
    void peachBlossomBtnInfo(RProtoMsgPtr message);

private:
    void sltRecvBroadCast(int id, RProtoMsgPtr message);

    QPoint m_dragOffset;
    bool m_dragging = false;
    rBabyStyleWidget* m_backCard = nullptr;
    rBabyStyleWidget* m_frontCard = nullptr;
    QTimer* m_rotateTimer = nullptr;
    int m_rotateIndex = 0;
    QVector<FullMoonInfo> m_currentInfos;
    QVector<FullMoonInfo> m_allInfos;
    QVector<FullMoonInfo> m_showInfos;
    QPropertyAnimation* m_frontAnimation = nullptr;
    QPropertyAnimation* m_backAnimation = nullptr;
};
