#include "web/WebConnect.h"

#include "rutility/RSecretMask.h"

#include <QDebug>
#include <QMetaMethod>

namespace {

void keep(QStringList& texts, const QString& text)
{
    if (texts.size() >= WebConnect::kMaxWaitingTexts) {
        texts.removeFirst();
    }
    texts.append(text);
}

} // namespace

WebConnect::WebConnect(QObject* parent)
    : QObject(parent)
{ }

void WebConnect::sendToJs(const QString& text)
{
    qInfo().noquote() << "WebConnect<sendToJs>:" << maskSecretsInText(text);
    keep(m_sinceLoad, text);
    if (!isSignalConnected(QMetaMethod::fromSignal(&WebConnect::CppToJs))) {
        keep(m_waiting, text);
        return;
    }
    emit CppToJs(text);
}

void WebConnect::JsToCpp(QString text)
{
    qInfo().noquote() << "WebConnect<JsToCpp>:" << maskSecretsInText(text);
    ++m_pageCalls;
    emit sigReceiveFromJs(text);
    --m_pageCalls;
}

bool WebConnect::ready() const
{
    m_pageSettingUp = true;
    emit sigPageSettingUp();
    return true;
}

void WebConnect::pageLoading()
{
    m_sinceLoad = m_waiting;
}

void WebConnect::pageReplaced()
{
    m_waiting = m_sinceLoad;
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
