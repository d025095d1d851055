#pragma once

#include "records/MessageInfo.h"
#include "service/users/RLiveListModel.h"
#include <QVector>

class RMessageModel : public RLiveListModel
{
    Q_OBJECT

public:
    explicit RMessageModel(QObject* parent = nullptr)
        : RLiveListModel(parent)
    { }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void addMessage(const MessageInfo& info);
    // The rows for in-place edits; call rowsEdited() after changing them.
    QVector<MessageInfo>& messageList() { return m_rows; }
    void rowsEdited()
    {
        resetWith([] {});
    }
    void clearMessages();

private:
    QVector<MessageInfo> m_rows;
};

// The live manager's model of a message-centre kind (2, 16, 17, 18 or 19);
// null for any other kind.
RMessageModel* messageModelOfTab(int tabType);
