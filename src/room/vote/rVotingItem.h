// One option of the running vote: a bar filled with the option's share of
// all tickets, the option's text and its ticket count.
#pragma once

#include "widgets/stVotingInfo.h"

#include <QWidget>

class QLabel;

class rVotingItem : public QWidget
{
    Q_OBJECT
public:
    explicit rVotingItem(QWidget* parent = nullptr);

    void setOption(const stVotingInfo& info, const stVoteOption& option);
    QString optionId() const { return m_optionId; }
    int shareMille() const { return m_shareMille; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* label_content = nullptr;
    QLabel* label_ticket = nullptr;
    QString m_optionId;
    int m_shareMille = 0;
    bool m_leading = false;
};
