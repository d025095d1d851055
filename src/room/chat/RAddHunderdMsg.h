// Loads a room's most recent public messages from the reception server and
// turns each one into the JSON object the room's chat pages take: a chat
// line ("type" 10), a gift line (2), a prank message (24) or a prank-menu
// notice (23).
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QString>

class RAddHunderdMsg : public QObject
{
    Q_OBJECT

public:
    static RAddHunderdMsg* getInstance();

    // Asks for the room's recent messages; they arrive later through
    // sigInsertWebPublic, newest first. A reply for a room that is no longer
    // the latest one asked for is dropped.
    void getHunderdMsg(const QString& roomId);

    // Parses a reply body and emits its items from the last to the first.
    void parseJson(const QByteArray& reply);
    void insertChatInfoToWebPublic(const QJsonObject& content);
    // Emits a prank object and returns true when the text carries a prank
    // marker; else returns false and emits nothing.
    bool insertPrankInfoToWebPublic(const QJsonObject& msgContent);
    void insertGiftInfoToWebPublic(const QJsonObject& content);

    // The value when it is a JSON number (as int), else -1.
    static int getJsonInt(const QJsonObject& obj, const QString& key);
    // The value when it is a JSON string, else the empty string.
    static QString getJsonString(const QJsonObject& obj, const QString& key);
    // The object of a JSON text; an empty object (and a log line) otherwise.
    static QJsonObject QStringToJson(const QString& text);

    // The chat text (already HTML-escaped) with every mentioned name wrapped
    // in the red font tag, for the mentions that concern the signed-in user
    // (all of them in the user's own message); isAt is set when the user is
    // among the mentioned ids. Names come as the user typed them.
    static QString markMentions(
        const QString& escapedText, const QJsonObject& extAt, bool senderIsSelf, const QString& selfId, bool* isAt);

signals:
    void sigInsertWebPublic(QJsonObject jsonObj);

private:
    RAddHunderdMsg() = default;

    QString m_roomId; // the room of the latest request
};
