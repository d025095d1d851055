#include "web/WebConnect.h"

#include "rutility/RSecretMask.h"

#include <QDebug>

WebConnect::WebConnect(QObject* parent)
    : QObject(parent)
{ }

void WebConnect::sendToJs(const QString& text)
{
    qInfo().noquote() << "WebConnect<sendToJs>:" << maskSecretsInText(text);
    emit CppToJs(text);
}

void WebConnect::JsToCpp(QString text)
{
    qInfo().noquote() << "WebConnect<JsToCpp>:" << maskSecretsInText(text);
    emit sigReceiveFromJs(text);
}
