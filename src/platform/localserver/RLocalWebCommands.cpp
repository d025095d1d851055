// Answers of the embedded server to the live room's activity banners and the
// pages' gift calls: the banners' tip counts ("bannertips.json" of the world),
// the signed-in user's colourful id (this world hands out none), and the
// customer-service chat page
// "/kchat/<n>". The banners' pages lie in the world's "h5" folder; the channel
// script they load is served next to them.
#include "localserver/RLocalHttpServer.h"
#include "localserver/RLocalReply.h"
#include "localserver/RLocalServer.h"
#include "rutility/WebChannelScript.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QByteArray serviceChatPage(const RLocalHttpRequest& request)
{
    const QString from = request.query.queryItemValue(QStringLiteral("from"), QUrl::FullyDecoded).toHtmlEscaped();
    const QString name = request.query.queryItemValue(QStringLiteral("name"), QUrl::FullyDecoded).toHtmlEscaped();
    // A conversation: the service's greeting, the user's lines below it, and
    // the input box with its send button at the bottom of the window.
    return QStringLiteral(
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title><style>"
        "html,body{height:100%;margin:0}"
        "body{font-family:sans-serif;background:#f4f5f9;display:flex;flex-direction:column}"
        "#head{background:#6c5ce7;color:white;padding:12px 16px;font-size:16px}"
        "#lines{flex:1;overflow-y:auto;padding:8px 16px;font-size:14px;color:#333}"
        "#lines p{margin:8px 0;word-wrap:break-word}#lines p.mine{text-align:right}"
        "#bar{display:flex;padding:8px;background:white;border-top:1px solid #ddd}"
        "#input{flex:1;height:48px;resize:none;font-size:14px;border:1px solid #ccc;border-radius:4px;padding:4px}"
        "#send{margin-left:8px;padding:0 16px;border:0;border-radius:4px;background:#6c5ce7;color:white;"
        "font-size:14px}"
        "</style></head><body>"
        "<div id=\"head\">%1</div>"
        "<div id=\"lines\"><p>%2，您好！客服将尽快为您服务。</p></div>"
        "<div id=\"bar\"><textarea id=\"input\" maxlength=\"500\" placeholder=\"请输入您的问题\"></textarea>"
        "<button id=\"send\">发送</button></div>"
        "<script>"
        "var input=document.getElementById('input'),lines=document.getElementById('lines');"
        "function send(){var text=input.value.trim();if(!text)return;"
        "var line=document.createElement('p');line.className='mine';line.textContent=text;"
        "lines.appendChild(line);lines.scrollTop=lines.scrollHeight;input.value='';input.focus();}"
        "document.getElementById('send').onclick=send;"
        "input.addEventListener('keydown',function(e){if(e.key==='Enter'&&!e.shiftKey){e.preventDefault();send();}});"
        "</script></body></html>")
        .arg(from.isEmpty() ? QStringLiteral("客服聊天") : from, name)
        .toUtf8();
}

} // namespace

void installLocalWebCommands(RLocalServer& serverRef)
{
    RLocalServer* server = &serverRef;
    const QString tips = QStringLiteral("ActivityCmd.getActivityBannerTip");
    server->on(tips, [server, tips](const RLocalRequest&) {
        bool ok = false;
        const QByteArray bytes = server->world().readFile(QStringLiteral("bannertips.json"), &ok);
        const QJsonArray list
            = ok ? QJsonDocument::fromJson(bytes).object().value(QStringLiteral("list")).toArray() : QJsonArray();
        return localreply::ok(tips, { { QStringLiteral("list"), list } });
    });

    // The channel script the world's pages load: the web engine's own copy,
    // present in a process that shows pages. A page that was reloaded while a
    // call of the document before it was under way gets that call's answer;
    // the world's pages drop an answer they did not ask for instead of
    // failing on it.
    server->http().on(QStringLiteral("GET"), QStringLiteral("/h5/qwebchannel.js"), [](const RLocalHttpRequest&) {
        const QByteArray script = peltra::guardedWebChannelScript();
        if (script.isEmpty()) {
            return RLocalHttpResponse::error(404, "not found");
        }
        RLocalHttpResponse response;
        response.contentType = QByteArrayLiteral("application/javascript");
        response.body = script;
        return response;
    });
    // A browser asks every site for its icon; the world's pages have none, and
    // say so without an error.
    server->http().on(QStringLiteral("GET"), QStringLiteral("/favicon.ico"), [](const RLocalHttpRequest&) {
        RLocalHttpResponse response;
        response.status = 204;
        response.contentType = QByteArrayLiteral("image/x-icon");
        return response;
    });
    // The chat pages of the service groups a configuration may name.
    for (int group = 0; group <= 9; ++group) {
        server->http().on(
            QStringLiteral("GET"), QStringLiteral("/kchat/%1").arg(group), [](const RLocalHttpRequest& request) {
                RLocalHttpResponse response;
                response.contentType = QByteArrayLiteral("text/html; charset=utf-8");
                response.body = serviceChatPage(request);
                return response;
            });
    }
}
