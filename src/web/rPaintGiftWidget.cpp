/*
 * Lets the host draw a graffiti gift on a web page and plays such drawings back. Requests go to
 * the page as compact JSON with a "funcName" and, where needed, a "param"; answers arrive through
 * the handlers registered in the constructor. Start and play requests made before the page reports
 * itself ready are stored and sent on that report. A finished drawing is asked for with
 * getPaintInfo, checked in onSendPaintInfo and passed on as a signal.
 */
#include "web/rPaintGiftWidget.h"

#include "web/RCefBroadcastManager.h"
#include "web/RCefJson.h"

#include <QBuffer>
#include <QDebug>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString kPngPrefix = QStringLiteral("data:image/png;base64,");

QString compactJson(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// The fields of a page function: inside "param" of the call's own "param"
// when the page wraps them so, else the call's "param".
const Json::Value& fieldsOf(const Json::Value& message)
{
    const Json::Value& outer = RCefJson::param(message);
    // Only an object counts as wrapping; an inner "param" that is text or a number leaves the
    // outer fields in use.
    const Json::Value& inner = RCefJson::member(outer, "param");
    return inner.isObject() ? inner : outer;
}

} // namespace

// 4194304 bytes. decodeImage derives its limits for the text length and the pixel count from it as
// well, so changing it moves all three.
int rPaintGiftWidget::s_maxImageBytes = 4 * 1024 * 1024;

rPaintGiftWidget::rPaintGiftWidget()
    : RCefWidgetOSR(nullptr)
{
    setWindowFlag(Qt::Tool);
    resize(369, 440);
    registerPageCalls();
}

void rPaintGiftWidget::registerPageCalls()
{
    RCefBroadcastManager* calls = RCefBroadcastManager::getInstance();
    calls->registerMemberHandler(QStringLiteral("sendPaintInfo"), this,
        [this](const Json::Value& message, RCefWidgetAbstract*) { onSendPaintInfo(message); });
    calls->registerMemberHandler(QStringLiteral("showCloseGraffitiDialog"), this,
        [this](const Json::Value&, RCefWidgetAbstract*) { emit sigCloseOrSend(); });
    calls->registerMemberHandler(QStringLiteral("graffitiAnimEnd"), this,
        [this](const Json::Value&, RCefWidgetAbstract*) { emit sigPlayEnd(); });
    calls->registerMemberHandler(
        QStringLiteral("noticePlayGraffitiToWeb"), this, [this](const Json::Value&, RCefWidgetAbstract*) {
            // Only the first report sends the stored playback, so a page that reports again does
            // not start it a second time.
            if (m_playReady) {
                return;
            }
            m_playReady = true;
            sendMessage(m_playRequest);
        });
    calls->registerMemberHandler(
        QStringLiteral("noticeStartPaintToWeb"), this, [this](const Json::Value&, RCefWidgetAbstract*) {
            m_paintReady = true;
            // Kept: every ready report sends the last stored start again.
            sendMessage(m_startPaintRequest);
        });
    calls->registerMemberHandler(QStringLiteral("closeWeb"), this, [this](const Json::Value&, RCefWidgetAbstract*) {
        // Emitted before close(), so directly connected listeners run while the window is still
        // open.
        emit sigClose();
        close();
    });
}

void rPaintGiftWidget::sendMessage(const QString& text)
{
    sendToWeb(text, true);
}

void rPaintGiftWidget::getPaintInfo()
{
    // Set before the request goes out, so that an answer is accepted however soon it comes. It
    // stays set until an answer passes the checks in onSendPaintInfo.
    m_paintInfoPending = true;
    sendMessage(compactJson({ { QStringLiteral("funcName"), QStringLiteral("getPaintInfo") } }));
}

void rPaintGiftWidget::startPaint(const QString& giftUrl, int giftPrice, const QString& giftId, int selectUserNum)
{
    // Recorded even when the request has to wait, because onSendPaintInfo compares the answer with
    // it. Starting another gift makes a late answer for the former one be ignored.
    m_paintGiftId = giftId;
    const QString text = compactJson({ { QStringLiteral("funcName"), QStringLiteral("startPaint") },
        { QStringLiteral("param"),
            QJsonObject { { QStringLiteral("giftUrl"), giftUrl }, { QStringLiteral("giftPrice"), giftPrice },
                { QStringLiteral("giftId"), giftId }, { QStringLiteral("selectUserNum"), selectUserNum } } } });
    if (m_paintReady) {
        sendMessage(text);
    } else {
        m_startPaintRequest = text;
    }
}

void rPaintGiftWidget::playGraffiti(const QString& giftUrl, const QString& graffitiData)
{
    const QString text = compactJson({ { QStringLiteral("funcName"), QStringLiteral("playGraffiti") },
        { QStringLiteral("param"),
            QJsonObject {
                { QStringLiteral("giftUrl"), giftUrl }, { QStringLiteral("graffitiData"), graffitiData } } } });
    if (m_playReady) {
        sendMessage(text);
    } else {
        // A single place: a later call before the page is ready replaces the earlier one.
        m_playRequest = text;
    }
}

// Returns the decoded bytes as they came, not encoded anew, or an empty array when any check
// fails. The checks run from cheap to costly.
QByteArray rPaintGiftWidget::decodeImage(const QString& base64Image)
{
    QString text = base64Image;
    text.remove(kPngPrefix);
    // Base64 grows by a third: a text far above the cap is not decoded at all.
    if (text.isEmpty() || qint64(text.size()) > (qint64(s_maxImageBytes) * 4) / 3 + 4) {
        return QByteArray();
    }
    // Without the abort flag Qt would skip invalid characters and return whatever remained.
    const auto decoded = QByteArray::fromBase64Encoding(text.toUtf8(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty() || decoded.decoded.size() > s_maxImageBytes) {
        return QByteArray();
    }
    QByteArray bytes = decoded.decoded;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // A picture of absurd dimensions is refused before its pixels are made.
    const QSize size = reader.size();
    // The size comes from the image header. By default up to 16777216 pixels pass, so 4096 x 4096
    // is accepted and 4097 x 4096 is not. A format that does not tell its size is refused.
    if (!size.isValid() || qint64(size.width()) * size.height() > qint64(s_maxImageBytes) * 4) {
        return QByteArray();
    }
    // Decodes the picture once in full, since a good header can stand before broken pixel data;
    // the image itself is dropped.
    if (reader.read().isNull()) {
        return QByteArray();
    }
    return bytes;
}

void rPaintGiftWidget::onSendPaintInfo(const Json::Value& message)
{
    const Json::Value& fields = fieldsOf(message);
    const QString graffitiData = RCefJson::text(fields, "graffitiData");
    const QString giftId = RCefJson::text(fields, "giftId");
    const int giftNum = RCefJson::integer(fields, "giftNum");
    QString base64Image = RCefJson::text(fields, "base64Image");
    // A drawing sends a paid gift: only the answer to our own request counts,
    // for the gift being painted and at least one of it.
    if (!m_paintInfoPending || giftId.isEmpty() || giftId != m_paintGiftId || giftNum <= 0) {
        qInfo() << "rPaintGiftWidget::sendPaintInfo ignored: pending" << m_paintInfoPending << "gift" << giftId
                << "painting" << m_paintGiftId << "count" << giftNum;
        return;
    }
    // Cleared before the signal, so one request yields at most one gift and a listener may call
    // getPaintInfo again at once.
    m_paintInfoPending = false;
    if (decodeImage(base64Image).isEmpty()) {
        qInfo() << "rPaintGiftWidget::sendPaintInfo picture not handed on: no picture within" << s_maxImageBytes
                << "bytes";
        // A refused picture does not stop the gift: it goes out with its drawing data and an empty
        // image.
        base64Image.clear();
    }
    emit sigSendGraffitiGift(graffitiData, giftNum, giftId, base64Image);
}
