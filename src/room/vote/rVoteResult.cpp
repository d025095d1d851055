/*
 * Asks the room server for one vote history entry and turns the reply into a column of option
 * rows. clearHistory deletes the old rows before it starts the request, while requestVoteHistory
 * called alone adds to the rows already there. The reply handler fills a record and passes it to
 * addVoteResultItems, and the popup shows itself once the request has settled. The layout places
 * the rows and the cleanup handler tracks them for deletion, so a new row has to go into both. The
 * mouse handlers share a pressed flag and an offset to drag the popup.
 */
#include "room/vote/rVoteResult.h"

#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RProtoBufMessage.h"
#include "rnetwork/RRServerComm.h"
#include "room/vote/rVoteResultItem.h"
#include "rutility/RRPromiseError.h"
#include "service/requests/getResponseErrorText.h"
#include "widgets/Arrival.h"
#include "widgets/RWindowDrag.h"
#include "widgets/WindowPolicy.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtPromise>

rVoteResult::rVoteResult(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("voteResult"));
    setWindowTitle(QStringLiteral("投票记录"));
    setWindowFlags(Qt::FramelessWindowHint);
    peltra::shapeToWhatItDraws(this);
    setFixedSize(377, 600);
    // It comes up by itself when a vote ends and waits for its close button:
    // among the results of the main window the host is in (shaped to what it
    // draws where it is a window of its own).
    peltra::arrive(this);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setGeometry(0, 0, 377, 600);
    // The #frame selector matches the object name set above, so the two have to change together.
    // It also keeps the border image from cascading to the child widgets, which a bare property
    // would do.
    frame->setStyleSheet(QStringLiteral("#frame{border-image:url(:/vote/vote/bg.png);}"));
    auto* top = new QLabel(frame);
    top->setObjectName(QStringLiteral("label_top"));
    top->setGeometry(21, 116, 335, 26);
    top->setStyleSheet(QStringLiteral("border-image:url(:/vote/vote/gaizi.png);"));
    auto* center = new QWidget(frame);
    center->setObjectName(QStringLiteral("widget_center"));
    center->setGeometry(28, 140, 321, 432);
    center->setStyleSheet(QStringLiteral("#widget_center{border-image:url(:/vote/vote/box.png);}"));
    auto* main = new QWidget(center);
    main->setObjectName(QStringLiteral("widget_main"));
    main->setGeometry(0, 0, 321, 432);
    auto* mainLayout = new QVBoxLayout(main);
    mainLayout->setSpacing(10);
    mainLayout->setContentsMargins(5, 12, 0, 10);
    auto* scroll = new QScrollArea(main);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("#scrollArea{background:transparent;}"));
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    // Created without a parent; scroll->setWidget below takes ownership.
    auto* contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    contents->setStyleSheet(QStringLiteral("#scrollAreaWidgetContents{background:transparent;}"));
    contents->resize(307, 370);
    m_itemsLayout = new QVBoxLayout(contents);
    m_itemsLayout->setContentsMargins(0, 0, 0, 0);
    m_itemsLayout->setSpacing(0);
    // Keeps a short list packed at the top instead of spreading the rows over the height of the
    // scroll area.
    m_itemsLayout->setAlignment(Qt::AlignTop);
    scroll->setWidget(contents);
    auto* ended = new QLabel(QStringLiteral("当前投票已结束～"), main);
    ended->setObjectName(QStringLiteral("label_text"));
    ended->setFixedHeight(30);
    ended->setAlignment(Qt::AlignCenter);
    ended->setStyleSheet(QStringLiteral("font-size:14px;font-family:微软雅黑;color:#444444;"));
    mainLayout->addWidget(scroll);
    mainLayout->addWidget(ended);
    auto* close = new QPushButton(frame);
    close->setObjectName(QStringLiteral("pushButton_close"));
    close->setGeometry(323, 46, 34, 37);
    close->setCursor(Qt::PointingHandCursor);
    close->setToolTip(QStringLiteral("关闭"));
    close->setStyleSheet(QStringLiteral("border-image:url(:/vote/vote/close.png);"));
    auto* title = new QLabel(QStringLiteral("投票结果"), frame);
    title->setObjectName(QStringLiteral("label"));
    title->setGeometry(108, 80, 162, 44);
    title->setAlignment(Qt::AlignCenter);
    // The 22 px radius is half the label's height of 44, which rounds the ends into a pill.
    title->setStyleSheet(QStringLiteral("font-size:16px;font-family:微软雅黑;color:black;background-color:#FFE36F;"
                                        "border-radius:22px;"));
    // Created after the title, so it is painted over it: the picture covers y 41 to 94 and the
    // title begins at 80.
    auto* hands = new QLabel(frame);
    hands->setObjectName(QStringLiteral("label_voting"));
    hands->setGeometry(112, 41, 32, 53);
    hands->setStyleSheet(QStringLiteral("border-image:url(:/vote/vote/hands.png);"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

// Deleting the rows through the handler also takes them out of the layout, so pointers obtained
// from items() are invalid after this call. The new rows come only with the asynchronous reply.
void rVoteResult::clearHistory()
{
    m_cleanupHandler.clear();
    requestVoteHistory();
}

void rVoteResult::requestVoteHistory()
{
    RProtoBufMessage message;
    message.make(QStringLiteral("RoomCmd.proto"), QStringLiteral("RoomCmd.getRoomVoteSubjectInfosHistory"));
    message.setString(QStringLiteral("roomId"), RGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId")));
    message.setString(QStringLiteral("lastId"), QString());
    message.setInt32(QStringLiteral("num"), 1);
    message.setBool(QStringLiteral("showHidden"), true);
    // The popup may be destroyed before the reply arrives. The guard then becomes null, and the
    // handlers that use it return early.
    QPointer<rVoteResult> guard(this);
    RRServerComm::getInstance()
        ->requestRRServer(QStringLiteral("RoomCmd.getRoomVoteSubjectInfosHistory"), message, false, false)
        .then([guard](const RRServerResponse& response) {
            if (!guard)
                return;
            // A throw skips the rest of this handler and goes to the fail handler with the
            // matching argument type: RRPromiseError for a bad state, QString for a missing
            // message.
            if (response.state != 1)
                throw RRPromiseError(getResponseErrorText(response), response.state);
            if (!response.message)
                throw QStringLiteral("ProtoMessage is null, state = %1").arg(response.state);
            const auto votes = response.message->getMutableRepeatedPtrField(QStringLiteral("votes"));
            if (votes.isEmpty())
                return;
            // One record is handed to readVoteRecord for each element that isn't null, and the
            // rows are added once, after the loop.
            VoteRecordInfo record;
            for (const RProtoMsgPtr& element : votes) {
                if (element)
                    readVoteRecord(*element, record);
            }
            guard->addVoteResultItems(record);
        })
        .fail([](const RRPromiseError& error) {
            qInfo() << "getRoomVoteSubjectInfosHistory fail" << error.getText() << error.getCode();
        })
        .fail([](const QString& text) { qInfo() << "获取投票记录列表失败: " << text; })
        .finally([guard] {
            // Runs after success and after failure alike, so a failed request or an empty vote
            // list still brings up the popup, just without new rows. On success the rows are in
            // place before it shows.
            if (!guard)
                return;
            // (Placed where the results lie as it shows.)
            guard->show();
        });
}

void rVoteResult::addVoteResultItems(const VoteRecordInfo& record)
{
    // A record without a vote id yields no rows.
    if (record.voteId.isEmpty())
        return;
    for (const VoteOptionInfo& option : record.options) {
        auto* item = new rVoteResultItem(nullptr);
        // The type has to be set before the data: setOptionData branches on it and cuts the name
        // to the width that setVoteType gives the row.
        item->setVoteType(record.subjectType);
        item->setOptionData(option, record.totalTicket);
        m_cleanupHandler.add(item);
        // The row was created without a parent; adding it to the layout makes it a child of the
        // scroll contents.
        m_itemsLayout->addWidget(item);
    }
}

// Walks the layout, so the rows come back in display order. Layout items that hold no row are
// skipped, as the cast gives null for them.
QList<rVoteResultItem*> rVoteResult::items() const
{
    QList<rVoteResultItem*> rows;
    for (int i = 0; i < m_itemsLayout->count(); ++i) {
        if (auto* row = qobject_cast<rVoteResultItem*>(m_itemsLayout->itemAt(i)->widget()))
            rows.append(row);
    }
    return rows;
}

void rVoteResult::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_bPressed = true;
        // Remembers where in the popup it was grabbed. A press at (500,300) with the frame at
        // (400,250) stores (100,50); moving to (520,310) then asks for the top left corner
        // (420,260).
        m_dragOffset = event->globalPos() - frameGeometry().topLeft();
    }
    QWidget::mousePressEvent(event);
}

void rVoteResult::mouseMoveEvent(QMouseEvent* event)
{
    // A move event reports the held buttons in buttons(), not in button(). The result of follow is
    // stored in the flag, so a false ends the drag until the next press.
    if (m_bPressed && (event->buttons() & Qt::LeftButton))
        m_bPressed = RWindowDrag::follow(this, event->globalPos() - m_dragOffset);
    QWidget::mouseMoveEvent(event);
}

void rVoteResult::mouseReleaseEvent(QMouseEvent* event)
{
    // Release of whichever button ends the drag.
    m_bPressed = false;
    QWidget::mouseReleaseEvent(event);
}
