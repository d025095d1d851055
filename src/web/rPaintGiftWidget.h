// The graffiti page in an off-screen browser view: the user paints a gift
// there, and the view carries the few messages between that page and the web
// gift panel that owns it.
#pragma once

#include "web/RCefWidgetOSR.h"

#include <QString>

class rPaintGiftWidget : public RCefWidgetOSR
{
    Q_OBJECT
public:
    // A drawing's picture larger than this (decoded) is not handed on.
    static int s_maxImageBytes;

    rPaintGiftWidget();

    // Asks the page for the drawing; its answer ("sendPaintInfo") is taken
    // only while this request is pending.
    void getPaintInfo();
    // Starts painting a gift, at once when the page is ready, else when it
    // reports ready (a later call replaces a stored one).
    void startPaint(const QString& giftUrl, int giftPrice, const QString& giftId, int selectUserNum);
    void playGraffiti(const QString& giftUrl, const QString& graffitiData);
    // The page is about to be (re)loaded: a start waits for its ready report.
    void clearPaintReady() { m_paintReady = false; }

    bool isPaintReady() const { return m_paintReady; }
    bool isPlayReady() const { return m_playReady; }

    // The picture's bytes when the page's Base64 text ("data:image/png;base64,"
    // in front or not) decodes strictly, within the size cap, to a picture;
    // empty otherwise.
    static QByteArray decodeImage(const QString& base64Image);

signals:
    void sigSendGraffitiGift(QString graffitiData, int giftNum, QString giftId, QString base64Image);
    void sigCloseOrSend();
    void sigPlayStart();
    void sigPlayEnd();
    void sigClose();

private:
    void registerPageCalls();
    void onSendPaintInfo(const Json::Value& message);
    void sendMessage(const QString& text);

    QString m_startPaintRequest;
    bool m_paintReady = false;
    QString m_playRequest;
    bool m_playReady = false;
    // What an answer of the page must match: a pending request and the gift
    // the last start painted.
    bool m_paintInfoPending = false;
    QString m_paintGiftId;
};
