// The result of a room red packet as the server announces it: who sent it,
// the blessing, how many packets went how fast, and who got what. One dialog
// with two skins, each with its own rows; the live window makes one per
// announcement.
#pragma once

#include "rnetwork/RProtoBufMessage.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QWidget>

class GIFLabel;
class QLabel;
class QPushButton;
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

// The two looks of a result and of its rows: the first skin and the second
// ("tigger") skin. Both read and show the announcement alike.
enum class BonusResultLook {
    First,
    Tigger,
};

// One row of the first skin.
class rBonusResultUser : public QWidget
{
    Q_OBJECT
public:
    explicit rBonusResultUser(QWidget* parent = nullptr);
    void setUserInfo(BonusResultUserInfo info);

protected:
    rBonusResultUser(BonusResultLook look, QWidget* parent);

private:
    GIFLabel* m_logo = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_time = nullptr;
    QLabel* m_diamond = nullptr;
};

// One row of the second skin.
class rBonusResultItemTigger : public rBonusResultUser
{
    Q_OBJECT
public:
    explicit rBonusResultItemTigger(QWidget* parent = nullptr);
};

// The result dialog, in the first skin.
class rBonusResult : public QWidget
{
    Q_OBJECT
public:
    explicit rBonusResult(QWidget* parent = nullptr);
    ~rBonusResult() override;

    // Reads the announcement, fills the dialog and shows it (nothing for null).
    void setResult(RProtoMsgPtr message);
    const BonusResultInfo& result() const { return m_result; }

protected:
    rBonusResult(BonusResultLook look, QWidget* parent);

private:
    // Each builds its skin's form and gives its close button.
    QPushButton* buildFirst();
    QPushButton* buildTigger();
    void updateResultView();
    void addUserItems();

    BonusResultLook m_look;
    GIFLabel* m_logo = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_text = nullptr;
    QLabel* m_tips = nullptr;
    QLabel* m_num = nullptr;
    QLabel* m_space = nullptr; // the first skin's room below the list
    QVBoxLayout* m_users = nullptr;
    BonusResultInfo m_result;
};

// The result dialog, in the second skin.
class rBonusResultTigger : public rBonusResult
{
    Q_OBJECT
public:
    explicit rBonusResultTigger(QWidget* parent = nullptr);
};
