/*
 * Lays out a fixed-size frameless window by hand and shows the list model that RLiveMgr owns. The
 * sort buttons lead to requestList, which asks the manager for the rows and shows the window once
 * the answer carries no error text. A chat request starts at the delegate's signal, passes through
 * sltSelectUserHandle, which reports it to the server, and ends in sigStartChat, which the
 * constructor connects back to this object to open the conversation. Replies arrive
 * asynchronously, so the handlers that touch the window hold it in a QPointer and check it first.
 */
#include "home/rPotentialUserListWidgetNew.h"

#include "home/PotentialUserHead.h"
#include "im/chat/rFriendChatManager.h"
#include "live/manager/RLiveMgr.h"
#include "live/manager/RPotentialUserModeNew.h"
#include "rutility/RRPromiseError.h"
#include "service/requests/PotentialUserCmd.h"
#include "service/requests/getResponseErrorText.h"
#include "widgets/RToast.h"
#include "widgets/SkinStyle.h"

#include <QDebug>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>

namespace {

// The rules select by object name, so a name given in setupUi must match its rule here. A renamed
// widget simply loses its look, without an error.
const char* const kStyleSheet = R"(
QWidget#widget { background: #0D0C1A; border-radius: 8px; border: 2px solid #2C2B3D; }
QWidget#widget_title { background: qlineargradient(x1:0, y1:0, x2:1, y2:0,
    stop:0 rgba(97, 18, 255, 0.15), stop:1 rgba(230, 8, 234, 0.15));
    border-top-left-radius: 8px; border-top-right-radius: 8px; }
QLabel#label_title { font-size: 16px; font-family: "微软雅黑"; color: #FFFFFF; background: transparent; }
QPushButton#pushButton_question { border-image: url(:/Chat/FriendChat/potential_question.png); }
QPushButton#pushButton_close { border-image: url(:/potential_close.png); }
QLabel#label_sort { color: #FFFFFF; padding-left: 20px; background: transparent; }
QWidget#widget_type { background: #141c2b; border-radius: 12px; }
QPushButton#pushButton_default, QPushButton#pushButton_distance { background: transparent; border: none;
    color: #FFFFFF; font-size: 10px; font-family: "微软雅黑"; }
QPushButton#pushButton_default:checked, QPushButton#pushButton_distance:checked { background: #FFFFFF;
    color: #000000; border-radius: 12px; }
QListView#listView { background: transparent; border: none; }
QWidget#widget_question { background: #1B1A2C; border-radius: 6px; }
QLabel#label_titleBg { background: qlineargradient(x1:0, y1:0, x2:1, y2:0,
    stop:0 rgba(97, 18, 255, 0.15), stop:1 rgba(230, 8, 234, 0.15));
    border-top-left-radius: 8px; border-top-right-radius: 8px; }
QLabel#label_questionTitle { font-size: 16px; font-weight: 500; color: #FFFFFF; background: transparent; }
QLabel#label_questionDetail { color: #FFFFFF; font-size: 11px; font-weight: 400; background: transparent; }
QPushButton#pushButton_closeM { border-image: url(:/Chat/FriendChat/potential_closeM.png); }
)";

QString questionText()
{
    return QStringLiteral(
        "<p style=\"font-size:11px; line-height:16px;\">"
        "平台根据前一天的用户情况进行汇总分类，每天0点自动下发到【潜力用户库】，供主播宝宝们去主动私聊"
        "<br/><br/>请注意："
        "<br/>1、当前页面仅展示【在线】的用户，系统定时自动刷新，会把不在线的用户筛掉再自动填充新的用户，"
        "时间差不可避免，宝宝们持续发起有效聊天，用户上线后回复的概率就会更高呀"
        "<br/>2、请注意：私聊时尽量不要发系统自带的表情包和表情，编辑好一些文字或者准备几张不同的图片，"
        "有更高的几率获得用户回应哦</p>");
}

} // namespace

rPotentialUserListWidgetNew::rPotentialUserListWidgetNew(QWidget* parent)
    : RPotentialUserWindow(parent)
{
    // Must come first: the connections below use the members it fills and look up buttons by the
    // object names it sets.
    setupUi();
    // (Only a close button: it goes and comes with the window it belongs to.)
    decorate(m_widget, false);

    // setupUi keeps no member for this button, hence the lookup by name. If the name differed,
    // findChild would return null and the connection would not be made, with no more than a
    // runtime warning.
    connect(findChild<QPushButton*>(QStringLiteral("pushButton_close")), &QPushButton::clicked, this,
        &rPotentialUserListWidgetNew::closeLibrary);

    bool ok = false;
    const QString scrollBar = peltra::readSkinStyleSheet(QStringLiteral("whiteScrollbar.qss"), &ok);
    // Without the skin file the scroll bar keeps its default look.
    if (ok) {
        m_listView->verticalScrollBar()->setStyleSheet(scrollBar);
    }
    // The view does not take ownership of a model. The rows stay with the live manager, so they
    // can change while this window is hidden and outlast it.
    m_listView->setModel(RLiveMgr::getInstance()->getPotentialUserModelNew());
    m_listView->setSelectionMode(QAbstractItemView::NoSelection);
    m_listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_listView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listView->setItemDelegate(&m_delegate);
    repaintOnHeadDownloads(m_listView);
    connect(&m_delegate, &RPotentialUserDelegateNew::sigChallengeSet, this,
        &rPotentialUserListWidgetNew::sltSelectUserHandle);

    // Closes just the explanation panel; the library window stays open.
    connect(findChild<QPushButton*>(QStringLiteral("pushButton_closeM")), &QPushButton::clicked, m_question,
        &QWidget::hide);
    connect(findChild<QPushButton*>(QStringLiteral("pushButton_question")), &QPushButton::clicked, m_question,
        &QWidget::show);
    // clicked is emitted after the check state has changed, so requestList already reads the new
    // order. Clicking the button that is already checked asks again and so works as a refresh.
    connect(m_default, &QPushButton::clicked, this, &rPotentialUserListWidgetNew::requestList);
    connect(m_distance, &QPushButton::clicked, this, &rPotentialUserListWidgetNew::requestList);
    // The chat details first, then the conversation, marked as one with a potential user.
    connect(this, &rPotentialUserListWidgetNew::sigStartChat, this, [this](const QString& userId, int) {
        // The reply may come after the window is gone, so the handler holds a guarded pointer and
        // its own copy of the id. If the window no longer exists, the conversation is not opened.
        QPointer<rPotentialUserListWidgetNew> self(this);
        rFriendChatManager::getInstance()
            ->requestChatUserInfo(userId, kChatSourcePotential)
            .then([self, userId] {
                if (self) {
                    rFriendChatManager::getInstance()->startChat(userId, true);
                }
            })
            .fail([] {});
    });
    // A child that is not hidden explicitly would appear together with its parent, so the panel
    // would cover the list at the first show.
    m_question->hide();
}

// Members are destroyed before the base class deletes the child widgets, so the list view outlives
// m_delegate for a moment, and the view never owned it.
rPotentialUserListWidgetNew::~rPotentialUserListWidgetNew()
{
    // The view must let go of the delegate member before it is destroyed.
    m_listView->setItemDelegate(nullptr);
}

void rPotentialUserListWidgetNew::setupUi()
{
    setObjectName(QStringLiteral("rPotentialUserListWidgetNew"));
    // The task bar and the window switcher show the window by its heading.
    setWindowTitle(QStringLiteral("潜力信息库"));
    resize(473, 515);

    m_widget = place<QWidget>(this, "widget", QRect(0, 0, 473, 515));
    m_widget->setAttribute(Qt::WA_StyledBackground);
    m_widget->setStyleSheet(QString::fromUtf8(kStyleSheet));

    auto* title = place<QWidget>(m_widget, "widget_title", QRect(0, 0, 473, kTitleHeight));
    title->setAttribute(Qt::WA_StyledBackground);
    place<QLabel>(title, "label_title", QRect(20, 16, 100, 18))->setText(QStringLiteral("潜力信息库"));
    auto* question = place<QPushButton>(title, "pushButton_question", QRect(409, 16, 16, 16));
    question->setCursor(Qt::PointingHandCursor);
    auto* close = place<QPushButton>(title, "pushButton_close", QRect(436, 12, 24, 24));
    close->setCursor(Qt::PointingHandCursor);

    place<QLabel>(m_widget, "label_sort", QRect(0, 48, 473, 43))->setText(QStringLiteral("选择排序方式"));
    auto* type = place<QWidget>(m_widget, "widget_type", QRect(365, 57, 92, 24));
    type->setAttribute(Qt::WA_StyledBackground);
    m_default = place<QPushButton>(type, "pushButton_default", QRect(0, 0, 46, 24));
    m_distance = place<QPushButton>(type, "pushButton_distance", QRect(46, 0, 46, 24));
    m_default->setText(QStringLiteral("默认"));
    m_distance->setText(QStringLiteral("距离"));
    for (QPushButton* button : { m_default, m_distance }) {
        // Auto-exclusive buttons under one parent form a group, so checking one unchecks the
        // other. With m_default checked below, one of the two is checked at any time, which lets
        // requestList test a single button.
        button->setCheckable(true);
        button->setAutoExclusive(true);
        button->setCursor(Qt::PointingHandCursor);
    }
    m_default->setChecked(true);

    // The rows are stacked by absolute coordinates: the sort row ends at 48 + 43 = 91, where the
    // list starts, and 91 + 424 = 515 is the window height. Changing one height means moving the
    // others.
    m_listView = place<QListView>(m_widget, "listView", QRect(0, 91, 473, 424));

    // Created after the list view, so it is stacked above it and covers part of the rows when
    // shown.
    m_question = place<QWidget>(m_widget, "widget_question", QRect(79, 101, 315, 248));
    m_question->setAttribute(Qt::WA_StyledBackground);
    place<QLabel>(m_question, "label_titleBg", QRect(0, 0, 315, 41));
    auto* questionTitle = place<QLabel>(m_question, "label_questionTitle", QRect(20, 14, 28, 14));
    questionTitle->setText(QStringLiteral("说明"));
    questionTitle->setAlignment(Qt::AlignCenter);
    auto* detail = place<QLabel>(m_question, "label_questionDetail", QRect(16, 54, 283, 176));
    detail->setTextFormat(Qt::RichText);
    detail->setWordWrap(true);
    detail->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    detail->setText(questionText());
    auto* closeM = place<QPushButton>(m_question, "pushButton_closeM", QRect(292, 10, 14, 14));
    closeM->setCursor(Qt::PointingHandCursor);
}

void rPotentialUserListWidgetNew::requestList()
{
    // 0 asks for the default order, 1 for the order by distance.
    const int sortType = m_default->isChecked() ? 0 : 1;
    QPointer<rPotentialUserListWidgetNew> self(this);
    RLiveMgr::getInstance()
        ->getPotentialUserListNew(kLibraryListType, sortType)
        .then([self](const QString& text) {
            if (!self) {
                return;
            }
            // The promise also resolves for an error: a non-empty text is the message to show, an
            // empty one means success. After an error the window is neither shown nor hidden.
            if (!text.isEmpty()) {
                qInfo().noquote() << QStringLiteral("updateWidgetData error : ") + text;
                RToast::getInstance()->showToast(text, kToastMsec);
                return;
            }
            qInfo().noquote() << QStringLiteral("updateWidgetData succes ");
            // Has no effect on visibility when the window is already open, as after a change of
            // order.
            self->show();
        })
        .fail([] {
            // The live manager has logged the failure; the window stays as it was.
        });
}

void rPotentialUserListWidgetNew::closeLibrary()
{
    // Hidden separately so that the next opening starts without the explanation.
    m_question->hide();
    close();
    // setChecked does not emit clicked, so this resets the order for the next opening without
    // sending a request.
    m_default->setChecked(true);
}

void rPotentialUserListWidgetNew::sltSelectUserHandle(QString userId, QString)
{
    if (userId.isEmpty()) {
        return;
    }
    QPointer<rPotentialUserListWidgetNew> self(this);
    PotentialUserCmd_clickPotentialUserChat(userId)
        .then([self, userId](const RRServerResponse& response) {
            if (!self) {
                return;
            }
            // Throwing turns the refusal into a rejected promise, so the lines below do not run
            // and no conversation is started.
            if (response.state != RRServerResponse::kStateSuccess) {
                RToast::getInstance()->showToast(response.text, kToastMsec);
                throw RRPromiseError(getResponseErrorText(response), response.state);
            }
            qInfo().noquote() << QStringLiteral("潜力用户私聊 ") + userId;
            // Picked up by the lambda connected in the constructor, which loads the chat details
            // and starts the chat.
            emit self->sigStartChat(userId, kChatSourcePotential);
        })
        .fail([] {
            // A refusal was shown above; a lost request opens no chat.
        });
}

void rPotentialUserListWidgetNew::sltShowQuestion(bool bShow)
{
    m_question->setVisible(bShow);
}

void rPotentialUserListWidgetNew::sltGetPotentialUserList()
{
    // Asks for list type 1 instead of kLibraryListType, in the default order. No handler looks at
    // the resolved text, so an error shows no toast here and the window is not opened.
    RLiveMgr::getInstance()->getPotentialUserListNew(1, 0).fail([] {});
}
