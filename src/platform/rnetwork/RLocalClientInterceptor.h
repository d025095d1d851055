#pragma once

#include <QWebEngineUrlRequestInterceptor>

class QWebEngineProfile;

// Puts the client's token on the page loads of a web-engine profile that go
// to a server of this process from a page of such a server
// (rlocalclient::isOwnPageRequest), and on no other: a page of another origin
// that loads from those servers does not get it.
class RLocalClientInterceptor : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT

public:
    explicit RLocalClientInterceptor(QObject* parent = nullptr);

    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

    // Installs one on profile (owned by it), unless it already has one of its own.
    static void installOn(QWebEngineProfile* profile);
};
