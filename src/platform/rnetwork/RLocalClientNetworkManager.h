#pragma once

#include <QNetworkAccessManager>

// The client's network access manager: every request it makes to a server of
// this process carries the client's token (rlocalclient::mark), and no other
// request does, whoever built the request.
class RLocalClientNetworkManager : public QNetworkAccessManager
{
    Q_OBJECT

public:
    explicit RLocalClientNetworkManager(QObject* parent = nullptr);

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* outgoingData) override;
};
