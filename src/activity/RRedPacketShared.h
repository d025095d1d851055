// What the two grab-red-packet dialogs share: the records of a red packet
// before and after grabbing it, their readers, the picture rules and the
// requests with their reply checks.
#pragma once

#include "rnetwork/RProtoBufMessage.h"

#include <QString>
#include <QtPromise>

#include <functional>
#include <initializer_list>

class QLabel;
class QPushButton;
class QRect;
class QWidget;
class GIFLabel;

// A red packet before grabbing it.
struct stRedPacketDetail
{
    QString id;
    QString sender;
    QString headUrl;
    QString anchorId;
    QString anchor;
    QString anchorHeadUrl;
    QString moral;
    bool canOpen = true;
};

// The result of grabbing a red packet.
struct stRedPacketAward
{
    bool succeed = false;
    QString sender;
    QString headUrl;
    QString giftName;
    QString giftId;
    int giftType = 0;
    int value = 0;
    QString text;
    QString awardUrl;
    QString senderId;
};

namespace redpacket {

// A picture address of a reply: relative ones are on the image server.
QString imageUrl(const QString& url);

// The detail reply ("canOpen" true when absent).
stRedPacketDetail readDetail(const RProtoMsgPtr& message);
// The open reply of a successful grab; the sender's id only when asked for.
stRedPacketAward readAward(const RProtoMsgPtr& message, bool withSenderId);

// Asks for the red packet; resolves with the reply's message (null when it
// has none), rejects with the server's text when its state is not 1.
QtPromise::QPromise<RProtoMsgPtr> requestDetail(const QString& redPacketId);
QtPromise::QPromise<RProtoMsgPtr> requestOpen(const QString& redPacketId);

// The detail of a packet for a dialog: applied only while the dialog lives;
// a refusal is toasted in the room. Nothing for an empty id.
void fetchDetail(QWidget* dialog, const QString& redPacketId, std::function<void(const stRedPacketDetail&)> apply);

// What a dialog does with the answers to a grab.
struct GrabAnswers
{
    std::function<void(const stRedPacketAward&)> award; // a share was won
    std::function<void()> gone; // the packet is all gone
    std::function<void(const QString&)> toast; // the grab failed with this text
};
// Grabs a packet for a dialog (the warrior-cloak and follow steps first): the
// open button is disabled while the grab runs and comes back when it failed;
// the answers run only while the dialog lives.
void grab(QWidget* dialog, QPushButton* open, const stRedPacketDetail& detail, bool withSenderId, GrabAnswers answers);

// The steps before an open request: the warrior-cloak question (false when
// the user cancels it; otherwise the cloak goes off) and the follow of the
// anchor when the packet asks for it.
bool prepareOpen(QWidget* dialog, const stRedPacketDetail& detail);

// The frame both grab dialogs share, once their forms are built: frameless and
// translucent, dragged from anywhere that lets presses through while the left
// button alone is held; each close button closes the dialog; the toast lies
// hidden in its middle.
void setupGrabFrame(QWidget* dialog, std::initializer_list<QPushButton*> closeButtons, QWidget* toast);

// The pieces of the grab dialogs' forms, named, placed and styled. Texts of
// users and servers are shown as they are, never as markup. A null
// geometry leaves the place to a layout.
QLabel* plainLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& style);
QPushButton* button(QWidget* parent, const char* name, const QRect& geometry, const QString& style);
GIFLabel* headLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& style = QString());

// The head image of a url in a label, rounded, once downloaded (nothing on
// failure or when the label is gone).
void loadHead(GIFLabel* label, const QString& url, int radius, int borderWidth = -1);
// The picture of what was won in a label, by its address or else its kind.
void loadAwardImage(QLabel* label, const stRedPacketAward& award);

} // namespace redpacket
