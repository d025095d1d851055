/*
 * Maps page numbers to web addresses. Rows are loaded into an inherited keyed table, and a lookup
 * either returns the row's absolute address or joins its path to a server address read from the
 * configuration at that moment, so a changed server takes effect without a reload.
 */
#include "rH5WebConfigMgr.h"

#include "RTableResource.h"

rH5WebConfigMgr::rH5WebConfigMgr(QObject* parent)
    : QObject(parent)
    , RKeyedTable(EDataTable::H5WebConfig, &RH5WebConfigInfo::defineId)
{ }

rH5WebConfigMgr* rH5WebConfigMgr::getInstance()
{
    static rH5WebConfigMgr* instance = new rH5WebConfigMgr();
    return instance;
}

bool rH5WebConfigMgr::loadListTable(const QString& path)
{
    const bool ok = load(path);
    // Sent after load() has returned, so a slot that reads the table sees its state after the
    // load.
    emit sigUpdate();
    return ok;
}

bool rH5WebConfigMgr::readRow(const QJsonObject& row, RH5WebConfigInfo& info) const
{
    info.defineId = str(row, "defineId");
    if (info.defineId.isEmpty()) {
        return false;
    }
    info.pageName = str(row, "pageName");
    info.url = str(row, "url");
    info.serverKey = str(row, "serverKey");
    return true;
}

RH5WebConfigInfo rH5WebConfigMgr::getInfoByDefine(int define) const
{
    // Keys are texts, so page 16 is found only under the id "16", not "016".
    return m_items.value(QString::number(define));
}

QString rH5WebConfigMgr::getURLByDefine(int define) const
{
    const RH5WebConfigInfo info = getInfoByDefine(define);
    return getAppURLByDefine(define, info.serverKey.isEmpty() ? QStringLiteral("H5WebServer") : info.serverKey);
}

QString rH5WebConfigMgr::getAppURLByDefine(int define, const QString& serverKey) const
{
    const RH5WebConfigInfo info = getInfoByDefine(define);
    if (info.url.isEmpty()) {
        return QString();
    }
    if (info.url.startsWith(QLatin1String("http://")) || info.url.startsWith(QLatin1String("https://"))) {
        return info.url;
    }
    QString base = RTableResource::configValue(serverKey);
    // Exactly one slash joins the two parts: "host//" with "a.html" or "/a.html" gives
    // "host/a.html" both times.
    while (base.endsWith(QLatin1Char('/'))) {
        base.chop(1);
    }
    return base + (info.url.startsWith(QLatin1Char('/')) ? info.url : QLatin1Char('/') + info.url);
}
