// RUpdate: the updater the client starts when the server offers a new version.
//
//   RUpdate <package address> [<update text>...]
//
// The client hands over one command text: the package address, then the
// update text; whatever way it was split into arguments, the first word is
// taken as the address and the rest as the text. The updater asks that
// address over HTTP what it offers: a JSON object with "version" (and, when
// present, "url" or "size") is reported as the announced version, anything
// else by its size. Downloading and replacing the installed program is not
// done here; the updater says so and ends. Its log is "log/update_log_<date>.txt".
// Exit codes: 0 checked and reported, 1 the address could not be asked, 2 no address.
#include "ToolLog.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    ToolLog log(QStringLiteral("update_log"));
    const QString command = app.arguments().mid(1).join(QLatin1Char(' ')).trimmed();
    const int blank = command.indexOf(QRegularExpression(QStringLiteral("\\s")));
    const QString address = blank < 0 ? command : command.left(blank);
    const QString text = blank < 0 ? QString() : command.mid(blank + 1).trimmed();
    const QUrl url(address);
    if (address.isEmpty() || !url.isValid()
        || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
        log.line(QStringLiteral("no update address given (\"%1\")").arg(address));
        return 2;
    }
    log.line(QStringLiteral("update offered: %1").arg(text.isEmpty() ? QStringLiteral("(no text)") : text));

    QNetworkAccessManager network;
    QNetworkRequest request(url);
    request.setTransferTimeout(15000);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = network.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status != 200) {
        log.line(QStringLiteral("could not ask %1: %2 (HTTP %3)")
                     .arg(url.toString(QUrl::RemoveUserInfo), reply->errorString())
                     .arg(status));
        return 1;
    }
    const QByteArray body = reply->read(16 * 1024 * 1024);
    const QJsonObject announced = QJsonDocument::fromJson(body).object();
    if (announced.contains(QStringLiteral("version"))) {
        log.line(QStringLiteral("the server announces version %1%2")
                     .arg(announced.value(QStringLiteral("version")).toVariant().toString(),
                         announced.contains(QStringLiteral("url"))
                             ? QStringLiteral(" at ") + announced.value(QStringLiteral("url")).toString()
                             : QString()));
    } else {
        log.line(QStringLiteral("the server offers a package of %1 bytes").arg(body.size()));
    }
    log.line(
        QStringLiteral("replacing the installed program is not supported here: install the new version by hand from %1")
            .arg(url.toString(QUrl::RemoveUserInfo)));
    return 0;
}
