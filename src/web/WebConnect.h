// The object a web page reaches through its web channel: the page calls
// JsToCpp with a text, and the client's texts arrive on the page as CppToJs.
#pragma once

#include <QObject>
#include <QString>

class WebConnect : public QObject
{
    Q_OBJECT
public:
    explicit WebConnect(QObject* parent = nullptr);

    // Hands a text to the page's script (CppToJs).
    void sendToJs(const QString& text);

public slots:
    // Called by the page's script.
    void JsToCpp(QString text);

signals:
    void CppToJs(QString text);
    void sigReceiveFromJs(QString text);
};
