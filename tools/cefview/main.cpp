// libRRCefView: renders the pages of the client's browser views. The client
// starts it with the name of the local server to listen on and the rendering
// mode ("0" native child window, "1" off-screen), and talks to it only over
// that local server. It ends a few seconds after its last client went away,
// and when the program that started it ends.
#include "CefViewServer.h"

#include "rnetwork/RLocalClientToken.h"

#include <QApplication>
#include <QTextStream>
#include <QUrl>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>

#include <cstdio>

namespace {

// The client hands over its token and the origins of its own servers in the
// environment; page loads to those origins carry the token, as the client's
// own page loads do, and no other request does.
class LocalClientInterceptor : public QWebEngineUrlRequestInterceptor
{
public:
    LocalClientInterceptor(const QByteArray& token, QObject* parent)
        : QWebEngineUrlRequestInterceptor(parent)
        , m_token(token)
    { }

    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        if (rlocalclient::isOwnOrigin(info.requestUrl())) {
            info.setHttpHeader(rlocalclient::headerName(), m_token);
        }
    }

private:
    QByteArray m_token;
};

void takeLocalClientToken()
{
    const QByteArray name = rlocalclient::environmentName();
    const QList<QByteArray> parts = qgetenv(name.constData()).split(' ');
    // Not handed on to anything this process starts.
    qunsetenv(name.constData());
    if (parts.size() < 2 || parts.first().isEmpty()) {
        return;
    }
    for (int i = 1; i < parts.size(); ++i) {
        rlocalclient::addOwnOrigin(QUrl(QString::fromLatin1(parts.at(i))));
    }
    QWebEngineProfile* profile = QWebEngineProfile::defaultProfile();
    profile->setUrlRequestInterceptor(new LocalClientInterceptor(parts.first(), profile));
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
        // Headless: software rendering, also for a shown view.
        QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
        if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) {
            qputenv("QT_QUICK_BACKEND", "software");
        }
    }
    QApplication app(argc, argv);
    // Windows come and go with the client's views; the process ends on its own terms.
    app.setQuitOnLastWindowClosed(false);
    QStringList args = app.arguments();
    args.removeFirst();
    // Quotes around an argument are dropped, whoever passed them.
    for (QString& arg : args) {
        if (arg.size() >= 2 && arg.startsWith(QLatin1Char('"')) && arg.endsWith(QLatin1Char('"'))) {
            arg = arg.mid(1, arg.size() - 2);
        }
    }
    if (args.size() < 2 || args.at(0).isEmpty()
        || (args.at(1) != QLatin1String("0") && args.at(1) != QLatin1String("1"))) {
        QTextStream(stderr) << "usage: libRRCefView <server name> <mode 0|1>\n";
        return 2;
    }
    takeLocalClientToken();
    CefViewServer server(args.at(0), args.at(1).toInt());
    if (!server.listen()) {
        return 1;
    }
    return app.exec();
}
