// One ended vote of the room on the vote panel's record tab: its title, its
// kind, its end time, whether the user voted and one result bar per option,
// read from the live manager's vote history by vote id.
#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QLabel;
class QVBoxLayout;
class rVoteData;

class rVoteRecord : public QWidget
{
    Q_OBJECT
public:
    explicit rVoteRecord(QWidget* parent = nullptr);

    void setVoteRecord(const QString& voteId);
    void setEndTime(qint64 realOverTime);
    // Removes the option bars and deletes them later.
    void clearOptions();
    QString voteId() const { return m_voteId; }

private:
    QLabel* label_item = nullptr;
    QLabel* label_type = nullptr;
    QLabel* label_time = nullptr;
    QLabel* label_result = nullptr;
    QVBoxLayout* verticalLayout_data = nullptr;
    QList<rVoteData*> m_optionWidgets;
    QString m_voteId;
};
