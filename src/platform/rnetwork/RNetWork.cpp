#include "rnetwork/RNetWork.h"

#include "localserver/RLocalAccountState.h"
#include "localserver/RLocalServer.h"
#include "rutility/RRPromiseError.h"

#include <QDebug>
#include <QFile>

const char* const kLocalStateFile = "res/localserver/state.json";

namespace {
const QString kFieldTypesFile = QStringLiteral("Config/ProtoFieldTypes.json");
}

bool initRNetWork(bool resetLocalWorld)
{
    qRegisterMetaType<RProtoMsgPtr>("RProtoMsgPtr");
    qRegisterMetaType<RRServerResponse>("RRServerResponse");
    qRegisterMetaType<RRPromiseError>("RRPromiseError");

    RGlobalConfig* config = RGlobalConfig::getInstance();
    bool ok = true;
    if (config->getConfig(QStringLiteral("server")) == QLatin1String("local")) {
        RLocalServer* server = RLocalServer::embedded();
        // The running client reads none of the requests its server received:
        // kept, the latest two thousand of them (the lists polled every few
        // seconds) filled about 6 MB through a long live and stayed into the
        // next one. A test that looks at them asks for a record again.
        RLocalServer::Limits limits = server->limits();
        limits.maxRecordedRequests = 0;
        server->setLimits(limits);
        RLocalAccountState* kept = RLocalAccountState::of(*server);
        kept->setFile(QString::fromLatin1(kLocalStateFile));
        if (resetLocalWorld) {
            kept->resetFile();
        }
        if (server->start()) {
            server->fillConfig(config);
            const QString scenario = config->getConfig(QStringLiteral("LocalScenario"));
            if (!scenario.isEmpty()) {
                server->playScenario(scenario);
            }
            server->setLiveScenario(config->getConfig(QStringLiteral("LocalLiveScenario")));
        } else {
            qCritical() << "initRNetWork: the embedded server did not start";
            ok = false;
        }
    }
    if (QFile::exists(kFieldTypesFile)) {
        RProtoBufMessage::loadFieldTypes(kFieldTypesFile);
    }

    // The request layer listens to the connection from the start. (The HTTP
    // layer is made at its first use: its network manager loads the system's
    // bearer plug-ins, which the login window need not wait for.)
    RRServerComm::getInstance();
    const QString url = config->getConfig(QStringLiteral("WSUrlServer"));
    if (!url.isEmpty()) {
        RWsComm::getInstance()->setServerUrl(url);
    }
    return ok;
}

void unInitRNetWork()
{
    RRServerComm::getInstance()->stopHeartBeat();
    RWsComm::getInstance()->destroy();
    RRServerComm::getInstance()->failPendingRequests();
    RLocalServer::stopEmbedded();
}
