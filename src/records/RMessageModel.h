#pragma once

#include "records/MessageInfo.h"
#include "records/RKeyedRowsModel.h"

// One kind of the message centre's messages, keyed by message id.
class RMessageModel : public RKeyedRowsModel<MessageInfo, RowsShow::Records>
{
    Q_OBJECT

public:
    using RKeyedRowsModel::RKeyedRowsModel;

    void addMessage(const MessageInfo& info) { appendKeyed(info.id, info); }
    const QVector<MessageInfo>& messageList() const { return rows(); }
    // Tells the views to fetch every row again.
    void rowsEdited()
    {
        resetWith([] {});
    }
    void clearMessages()
    {
        clearKeyed();
        m_cleared = true;
    }
};

// The live manager's model of a message-centre kind (2, 16, 17, 18 or 19);
// null for any other kind.
RMessageModel* messageModelOfTab(int tabType);
