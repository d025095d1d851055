// The lucky-dragon banners of the live room. One instance shows the room's
// ranking in the running time slot (countdown, and on demand the dragon value
// still missing to the next reward level, the room's dragon value and its top
// contributor's share); another shows the room's standing at the top (a
// first-place picture with a tip about its lead, or the other picture).
// Also the tip frame of the first-place banner, and the two formatting helpers
// the dragon widgets share.
#pragma once

#include "rnetwork/RProtoBufMessage.h"
#include "widgets/SecondTicker.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

// 9999 -> "9999", 15000 -> "1.5w", 100000000 -> "1e"; negative values count as 0.
QString formatDragonValue(qint64 value, bool trimZeros);
// Milliseconds as "hh:mm:ss".
QString formatCountdown(qint64 ms);

struct DragonTitleInfo
{
    int remainSecond = 0;
    qint64 differ = 0;
    qint64 score = 0;
    qint64 subScore = 0;
    QString userAvatar;
    QString subUserAvatar;
    QString url;
    int topRemainSecond = 0;
    qint64 topDiffer = 0;
    bool isTopOne = false;
};

// The dark tip frame beside the first-place banner.
class rTextFram : public QWidget
{
    Q_OBJECT
public:
    explicit rTextFram(QWidget* parent = nullptr);
    // Rich text with font tags; shows the frame.
    void setText(const QString& text);
    QLabel* label() const { return m_label; }

private:
    QLabel* m_label = nullptr;
};

class rDragonTitle : public QWidget
{
    Q_OBJECT
public:
    explicit rDragonTitle(QWidget* parent = nullptr);
    ~rDragonTitle() override;

    // The ranking broadcast: shows the banner folded with the slot countdown.
    void setDragonInfo(RProtoMsgPtr msg);
    // The first-place broadcast: shows the banner for ten seconds.
    void updateDragonScore(RProtoMsgPtr msg);
    // The owner's flag: 1 while a slot runs for this room.
    void setState(int state) { m_state = state; }
    int getState() const { return m_state; }

    const DragonTitleInfo& info() const { return m_info; }
    bool isExpanded() const { return m_expanded; }
    rTextFram* textFrame() const { return m_textFrame; }

protected slots:
    void onClicked();
    void sltTimeOut();
    void jumpH5();

private:
    void showFolded();
    void requestAvatar(const QString& url, QLabel* target);

    DragonTitleInfo m_info;
    peltra::SecondTick m_timer;
    qint64 m_remainMs = 0;
    bool m_expanded = false;
    int m_panelMs = 0;
    int m_state = 0;
    // Moves into the room window on first use, which may delete it first.
    QPointer<rTextFram> m_textFrame;
    int m_closeMs = 0;
    int m_textMs = 0;
    QPushButton* m_jumpButton = nullptr;

    QWidget* m_panel = nullptr; // "widget"
    QLabel* m_label1 = nullptr;
    QLabel* m_label2 = nullptr;
    QLabel* m_pic1 = nullptr;
    QLabel* m_label3 = nullptr;
    QLabel* m_pic2 = nullptr;
    QPushButton* m_panelJump = nullptr;
    QLabel* m_titlePic = nullptr;
    QLabel* m_time = nullptr;
    QPushButton* m_toggle = nullptr;
};
