// The annual-gala box results: who won a gala red-packet rain's box, one row
// per winner under the prize's picture and title; a rain without winners
// shows a short notice instead.
#pragma once

#include "rnetwork/RProtoBufMessage.h"
#include "widgets/MoveWidget.h"

#include <QList>
#include <QString>

class GIFLabel;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

// One winner of a gala box.
struct AnnualBoxResultInfo
{
    QString userId;
    QString nickname;
    QString headUrl; // absolute or relative to the image server
    int type = 0; // ticket kind
    int num = 0;
    bool isWarriorCloak = false; // shown anonymously
};

// The winners of a "resultList" in its order, null elements skipped.
QList<AnnualBoxResultInfo> readAnnualBoxResultList(const RProtoMsgPtr& msg);
// The image server's picture of a ticket kind.
QString annualTicketUrl(int type);

// One winner's row: place, avatar, name, count and ticket picture.
class rAnnualBoxResultUser : public QWidget
{
    Q_OBJECT
public:
    explicit rAnnualBoxResultUser(int order, QWidget* parent = nullptr);
    void setUserInfo(AnnualBoxResultInfo info);

private:
    QLabel* m_order = nullptr;
    GIFLabel* m_logo = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_num = nullptr;
    QLabel* m_image = nullptr;
};

class rAnnualBoxResult : public MoveWidget
{
    Q_OBJECT
public:
    explicit rAnnualBoxResult(QWidget* parent = nullptr);

    // Asks the server for the rain's winners and shows them; an empty id
    // does nothing.
    void requestResult(QString rainId);
    void parseResult(RProtoMsgPtr msg);
    void showResult();

    QString rainId() const { return m_rainId; }
    int type() const { return m_type; }
    const QList<AnnualBoxResultInfo>& resultList() const { return m_resultList; }

    // The title of a prize kind; empty for an unknown kind.
    static QString prizeTitle(int type);

private:
    QString m_rainId;
    int m_type = 0;
    QList<AnnualBoxResultInfo> m_resultList;
    QLabel* m_box = nullptr;
    QLabel* m_text = nullptr;
    QStackedWidget* m_pages = nullptr;
    QVBoxLayout* m_users = nullptr;
};
