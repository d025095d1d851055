// The annual-gala box award: when a gala red-packet rain ends, the anchor is
// shown the tickets won with the winners and can thank them in the room
// chat, or is told that nothing was won.
#pragma once

#include "activity/rAnnualBoxResult.h"
#include "rnetwork/RProtoBufMessage.h"
#include "widgets/MoveWidget.h"

#include <QList>
#include <QString>

class QLabel;
class QStackedWidget;
class QVBoxLayout;

class rAnnualBoxAward : public MoveWidget
{
    Q_OBJECT
public:
    explicit rAnnualBoxAward(QWidget* parent = nullptr);
    ~rAnnualBoxAward() override;

    // Reads the notice, fills the popup and shows it; a null notice does nothing.
    void setAwardInfo(RProtoMsgPtr msg);
    void showAward();
    // Posts the notice's thanks text to the room chat and closes.
    void sendThanks();

    int noticeType() const { return m_noticeType; }
    const QList<AnnualBoxResultInfo>& resultList() const { return m_resultList; }
    QString thanking() const { return m_thanking; }

private:
    int m_noticeType = 0; // 2: nothing awarded
    int m_type = 0;
    int m_num = 0;
    int m_rainType = 0;
    QString m_thanking;
    QList<AnnualBoxResultInfo> m_resultList;
    QStackedWidget* m_pages = nullptr;
    QLabel* m_box = nullptr;
    QLabel* m_image = nullptr;
    QLabel* m_count = nullptr;
    QVBoxLayout* m_users = nullptr;
};
