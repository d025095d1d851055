#include "web/WebConnect.h"

#include "rutility/RSecretMask.h"

#include <QDebug>
#include <QMetaMethod>

WebConnect::WebConnect(QObject* parent)
    : QObject(parent)
{ }

void WebConnect::sendToJs(const QString& text)
{
    qInfo().noquote() << "WebConnect<sendToJs>:" << maskSecretsInText(text);
    if (!isSignalConnected(QMetaMethod::fromSignal(&WebConnect::CppToJs))) {
        if (m_waiting.size() >= kMaxWaitingTexts) {
            m_waiting.removeFirst();
        }
        m_waiting.append(text);
        return;
    }
    emit CppToJs(text);
}

void WebConnect::JsToCpp(QString text)
{
    qInfo().noquote() << "WebConnect<JsToCpp>:" << maskSecretsInText(text);
    emit sigReceiveFromJs(text);
}

bool WebConnect::ready() const
{
    m_pageSettingUp = true;
    return true;
}

void WebConnect::connectNotify(const QMetaMethod& signal)
{
    // Only a page's own connection takes the waiting texts (a connection made
    // in the client does not). It connects while the web channel handles its
    // message: the texts follow once that is done.
    if (signal != QMetaMethod::fromSignal(&WebConnect::CppToJs) || !m_pageSettingUp) {
        return;
    }
    m_pageSettingUp = false;
    if (!m_waiting.isEmpty()) {
        QMetaObject::invokeMethod(this, &WebConnect::sendWaitingTexts, Qt::QueuedConnection);
    }
}

void WebConnect::sendWaitingTexts()
{
    const QStringList texts = m_waiting;
    m_waiting.clear();
    for (const QString& text : texts) {
        emit CppToJs(text);
    }
}
