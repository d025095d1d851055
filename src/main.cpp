#include "rnetwork/RNetWork.h"

#include <QApplication>
#include <QDebug>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Peltra"));

    RGlobalConfig::getInstance()->loadConfigFromFile(QStringLiteral("Config/GlobalConfig.json"));
    QObject::connect(RWsComm::getInstance(), &RWsComm::sigConnected, &app, [] {
        qInfo().noquote() << "Peltra: connected to the server at" << RWsComm::getInstance()->serverUrl();
    });
    initRNetWork();
    RProtoKeyMgr::getInstance()->loadProtoKeyFromFile(QStringLiteral("Config/ProtoKey.json"));

    const int status = QApplication::exec();
    unInitRNetWork();
    return status;
}
