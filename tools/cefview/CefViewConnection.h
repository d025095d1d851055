// One client view's connection: reads its request frames, drives its browser
// window and answers every frame; sends the page's calls and queries back.
//
// Frames: a 4-byte little-endian body length, then a QDataStream (version 18)
// body. Request body: quint64 id, int32 type, byte array payload. Reply body:
// quint64 id, int32 type, int32 code, string msg, byte array data.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <memory>

class QLocalSocket;
class QSharedMemory;
class QWebChannel;
class QWebEngineView;

// The object the page's script talks to through the web channel.
class CefPageBridge : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    bool isReady() const { return m_ready; }
    void reset() { m_ready = false; }

signals:
    // To the page: a text for its listeners; the reply to a query.
    void deliver(const QString& text);
    void settle(int queryId, const QString& text, bool success);
    // From the page, to the connection.
    void pageCall(const QString& message);
    void pageQuery(const QString& message);
    void pageReady();

public slots:
    void call(const QString& message) { emit pageCall(message); }
    void query(const QString& message) { emit pageQuery(message); }
    void ready()
    {
        m_ready = true;
        emit pageReady();
    }

private:
    bool m_ready = false;
};

class CefViewConnection : public QObject
{
    Q_OBJECT
public:
    enum ReplyCode {
        Ok = 0,
        UnknownType = 1,
        BadPayload = 2,
        NoView = 3,
    };

    CefViewConnection(QLocalSocket* socket, int mode, QObject* parent = nullptr);
    ~CefViewConnection() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onReadyRead();
    void handleRequest(quint64 reqId, qint32 type, const QByteArray& payload);
    void reply(quint64 reqId, qint32 type, qint32 code, const QByteArray& data = QByteArray());
    void sendBusiness(qint32 type, const QByteArray& data);
    qint32 createView();
    void deliverToPage(const QString& text);
    void flushToPage();
    void toggleDevTools();
    // The view's native window notes the window it belongs to (on an X
    // desktop).
    void noteOwner();
    // Once the view's window is on screen: it notes its owner and goes
    // directly above it.
    void takeOwnersPlace();
    // Tells the view the native ids of its windows when they changed
    // (ViewWindows), once per event-loop turn.
    void reportWindowsLater();
    void reportWindows();
    static bool onX();
    // Off-screen mode: the page's frames go to the view through a shared
    // memory segment, announced with FrameReady; the view's input comes back
    // with ViewInput and reaches the page's own widget.
    void watchPageWidget();
    void scheduleFrame();
    void sendFrame();
    void deliverInput(const QByteArray& payload, bool& ok);

    QLocalSocket* m_socket = nullptr;
    int m_mode = 1;
    QByteArray m_buffer;
    QPointer<QWebEngineView> m_view;
    QPointer<QWebEngineView> m_devTools;
    // The other program's native window the view belongs to (SetWindowOwner).
    quint64 m_owner = 0;
    bool m_ownerTaken = false; // since the view's window was last mapped
    QList<quint64> m_reportedWindows; // the view's windows as the view was last told
    bool m_windowsReportDue = false;
    QWebChannel* m_channel = nullptr;
    CefPageBridge* m_bridge = nullptr;
    // Texts for the page while its script is not listening yet.
    QStringList m_toPage;
    // Off-screen mode: the page's widget watched for its repaints and cursor.
    QPointer<QObject> m_pageWidget;
    std::unique_ptr<QSharedMemory> m_frameMemory;
    QTimer m_frameTimer;
    QElapsedTimer m_sinceFrame;
    quint64 m_frameNumber = 0;
    int m_lastCursor = -1;
};
