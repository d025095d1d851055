// One ended vote of the room on the vote panel's record tab: its title, its
// kind, its end time, whether the user voted and one result bar per option,
// read from the live manager's vote history by vote id; for a user who may
// manage the room's votes, a switch that hides the record from viewers.
#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QWidget>

class QCheckBox;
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

    // Whether the signed-in user may see and switch hidden records: not while
    // inside another anchor's room, not as an anchor who joined a room, and
    // as a host only on the mic (not tracked yet, so never).
    static bool canManageVotes();

private slots:
    void sltHiddenVoteOption();

private:
    QLabel* label_item = nullptr;
    QLabel* label_type = nullptr;
    QLabel* label_time = nullptr;
    QLabel* label_result = nullptr;
    QCheckBox* checkBox_hide = nullptr;
    QVBoxLayout* verticalLayout_data = nullptr;
    QList<rVoteData*> m_optionWidgets;
    QString m_voteId;
    // Per requested hidden state: a request for it is on its way.
    QMap<bool, bool> m_pendingHidden;
};
