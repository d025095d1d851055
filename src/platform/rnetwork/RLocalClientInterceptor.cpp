#include "rnetwork/RLocalClientInterceptor.h"

#include "rnetwork/RLocalClientToken.h"

#include <QWebEngineProfile>

RLocalClientInterceptor::RLocalClientInterceptor(QObject* parent)
    : QWebEngineUrlRequestInterceptor(parent)
{ }

void RLocalClientInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info)
{
    if (rlocalclient::isOwnPageRequest(info.requestUrl(), info.firstPartyUrl(), info.initiator(),
            info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame)) {
        info.setHttpHeader(rlocalclient::headerName(), rlocalclient::token());
    }
}

void RLocalClientInterceptor::installOn(QWebEngineProfile* profile)
{
    if (!profile || profile->findChild<RLocalClientInterceptor*>(QString(), Qt::FindDirectChildrenOnly)) {
        return;
    }
    profile->setUrlRequestInterceptor(new RLocalClientInterceptor(profile));
}
