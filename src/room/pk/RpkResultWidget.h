// A plain PK settlement window: the win, draw or lose banner and the side's
// three biggest contributors on a podium, each with picture, wealth badge,
// nickname and combat power. It closes itself after a few seconds or when it
// loses activation, and then ends the PK.
#pragma once

#include "records/stLiveRoomFightData.h"

#include <QDialog>
#include <QList>
#include <QSharedPointer>

class QLabel;
class QTimer;
class RFunLevelIcon;

class RpkResultWidget : public QDialog
{
    Q_OBJECT
public:
    explicit RpkResultWidget(QWidget* parent = nullptr);
    ~RpkResultWidget() override;

    void fillResult(int type, const QList<stFightUserInfo>& contributors);
    void startAutoClose();
    void closeResult();

    // A contributor's combat power as the podium writes it; empty beyond 亿.
    static QString powerText(qint64 score);

public slots:
    void sltRunTimer();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_bg = nullptr;
    QLabel* m_icon = nullptr;
    QLabel* m_logo[3] = {};
    QLabel* m_name[3] = {};
    QLabel* m_num[3] = {};
    RFunLevelIcon* m_medal[3] = {};
    QSharedPointer<QTimer> m_timer;
    int m_countdown = 5;
    bool m_closed = false;
};
