#include "rnetwork/RLocalClientNetworkManager.h"

#include "rnetwork/RLocalClientToken.h"

#include <QNetworkRequest>

RLocalClientNetworkManager::RLocalClientNetworkManager(QObject* parent)
    : QNetworkAccessManager(parent)
{ }

QNetworkReply* RLocalClientNetworkManager::createRequest(
    Operation op, const QNetworkRequest& request, QIODevice* outgoingData)
{
    QNetworkRequest marked(request);
    rlocalclient::mark(marked);
    return QNetworkAccessManager::createRequest(op, marked, outgoingData);
}
