// The result of a room red packet as the server announces it: who sent it,
// the blessing, how many packets went how fast, and who got what. Two skins,
// each a dialog with its own row widget; the live window makes one per
// announcement.
#pragma once

#include "rnetwork/RProtoBufMessage.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QWidget>

class GIFLabel;
class QLabel;
class QVBoxLayout;

struct BonusResultUserInfo
{
    QString userId;
    QString name;
    QString headUrl;
    int value = 0;
    QString createTime;
};

struct BonusResultInfo
{
    int type = 0;
    int totalNum = 0;
    int totalValue = 0;
    int num = 0;
    int value = 0;
    int time = 0;
    int userNum = 0;
    QString sender;
    QString headUrl;
    QString moral;
    QList<BonusResultUserInfo> userList;
};

namespace bonusresult {
// The announcement's fields (missing ones 0 or empty; null rows skipped).
BonusResultInfo read(const RProtoMsgPtr& message);
// The line under the greeting: the totals, then how the packets went.
QString summary(const BonusResultInfo& info);
} // namespace bonusresult

// One row of the first skin.
class rBonusResultUser : public QWidget
{
    Q_OBJECT
public:
    explicit rBonusResultUser(QWidget* parent = nullptr);
    void setUserInfo(BonusResultUserInfo info);

private:
    GIFLabel* m_logo = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_time = nullptr;
    QLabel* m_diamond = nullptr;
};

// One row of the second skin.
class rBonusResultItemTigger : public QWidget
{
    Q_OBJECT
public:
    explicit rBonusResultItemTigger(QWidget* parent = nullptr);
    void setUserInfo(BonusResultUserInfo info);

private:
    GIFLabel* m_logo = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_time = nullptr;
    QLabel* m_diamond = nullptr;
};

// The first skin.
class rBonusResult : public QWidget
{
    Q_OBJECT
public:
    explicit rBonusResult(QWidget* parent = nullptr);
    ~rBonusResult() override;

    // Reads the announcement, fills the dialog and shows it (nothing for null).
    void setResult(RProtoMsgPtr message);
    const BonusResultInfo& result() const { return m_result; }

private:
    void updateResultView();
    void addUserItems();

    GIFLabel* m_logo = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_text = nullptr;
    QLabel* m_tips = nullptr;
    QLabel* m_num = nullptr;
    QLabel* m_space = nullptr;
    QVBoxLayout* m_users = nullptr;
    BonusResultInfo m_result;
};

// The second skin.
class rBonusResultTigger : public QWidget
{
    Q_OBJECT
public:
    explicit rBonusResultTigger(QWidget* parent = nullptr);
    ~rBonusResultTigger() override;

    void setResult(RProtoMsgPtr message);
    const BonusResultInfo& result() const { return m_result; }

private:
    void updateResultView();
    void addUserItems();

    GIFLabel* m_logo = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_text = nullptr;
    QLabel* m_tips = nullptr;
    QLabel* m_num = nullptr;
    QVBoxLayout* m_users = nullptr;
    BonusResultInfo m_result;
};
