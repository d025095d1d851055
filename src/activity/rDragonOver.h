// The lucky-dragon result window: congratulates the slot's winning anchor,
// lists the prizes (the blessing with its value and, when awarded, the avatar
// frame), the winner's top contributor and up to two lucky viewers.
#pragma once

#include "rnetwork/RProtoBufMessage.h"

#include <QString>
#include <QVector>
#include <QWidget>

class QLabel;
class QPushButton;

struct DragonResultInfo
{
    bool hadAward = false;
    QString nickName;
    qint64 dragonScore = 0;
    QString subNickName;
    QString subAvatar;
    QVector<QString> avatarList;
    QVector<QString> nickNameList;
};

class rDragonOver : public QWidget
{
    Q_OBJECT
public:
    explicit rDragonOver(QWidget* parent = nullptr);
    ~rDragonOver() override;

    // Reads the result and shows the window; a message without the winner or
    // the top contributor leaves the window as it was.
    void setDragonResult(RProtoMsgPtr msg);
    void showDragonResult();

    const DragonResultInfo& result() const { return m_result; }

private:
    void requestRound(const QString& url, QLabel* target, int side);

    DragonResultInfo m_result;
    QWidget* m_card = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_one = nullptr;
    QLabel* m_twoPic = nullptr;
    QLabel* m_oneText = nullptr;
    QLabel* m_twoText = nullptr;
    QLabel* m_threePic = nullptr;
    QLabel* m_threeText = nullptr;
    QLabel* m_fourPic[2] = {};
    QLabel* m_fourText[2] = {};
    QLabel* m_no = nullptr;
    QPushButton* m_close = nullptr;
};
