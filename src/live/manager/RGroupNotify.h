// Keeps the configuration tables current while the anchor stays signed in: a
// table the server announces is fetched again and its manager reloads it.
#pragma once

#include "rnetwork/RProtoBufMessage.h"

#include <QObject>

class RGroupNotify : public QObject
{
    Q_OBJECT
public:
    static RGroupNotify* getInstance();
    ~RGroupNotify() override;

    // Listens to the broadcast channel; calling it again adds no connection.
    void connectBroadcasts();

    // Whether the table is one this sync reloads.
    static bool isSyncedTable(int type);

private slots:
    void sltUpdateTable(int id, RProtoMsgPtr message);

private:
    explicit RGroupNotify(QObject* parent = nullptr);
};
