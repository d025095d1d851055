#pragma once

#include <QMetaType>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QVector>

class RCustomItem;
class RFaceItem;
class RImageItem;
class RMsgItem;
class RTextItem;

// One IM message: who, where, when, how its sending went, and its items in
// order. Made without a parent and shared by QSharedPointer; it owns its items.
class RImMsg : public QObject
{
    Q_OBJECT

public:
    enum SendStatus {
        kSending = 1,
        kSendSuccess = 2,
        kSendFailed = 3,
    };

    explicit RImMsg(QObject* parent = nullptr);
    ~RImMsg() override;

    bool isSelf = false; // sent by the signed-in user
    QString convId; // one-to-one: the peer's user id; group: the group id
    QString senderId;
    int convType = 0; // VUZConvType
    qint64 msgTime = 0; // seconds since the epoch
    int sendStatus = 0; // SendStatus
    int errCode = 0; // why a send failed
    QString errText;
    quint64 uniqueId = 0; // the same on every side; the message's key in its conversation
    // A one-to-one message the local history could not keep (a full disk):
    // shown, and gone after the next sign-in. Never stored itself.
    bool unsaved = false;

    RTextItem* addTextItem(const QString& text);
    RFaceItem* addFaceItem(int faceIndex);
    // A picture file to send; the library reads and uploads it.
    RImageItem* addImageItem(const QString& filePath);
    RCustomItem* addCustomItem(const QString& payload, const QString& displayText, const QString& kindTag);
    // Takes an item made elsewhere (by the library's decoder).
    void addItem(RMsgItem* item);

    QVector<RMsgItem*> getMsgList() const { return m_items; }

    // One line for previews and logs: texts and typed custom texts, "[表情]"
    // per face and "[语音]" per voice clip; pictures and the sender's
    // profile item add nothing.
    QString imMsgToBriefMsg() const;

    // The text the user typed: text items and custom items of kind
    // "type:text", joined in order.
    QString getPureText() const;
    // Writes a replacement (such as a masked) text back over those items, each
    // taking as many characters as it had; the rest goes to the last one.
    void setPureText(const QString& text);

    static const QString kKindText; // "type:text"
    static const QString kKindUserData; // "containUserData"

private:
    QVector<RMsgItem*> m_items;
};

Q_DECLARE_METATYPE(QSharedPointer<RImMsg>)
