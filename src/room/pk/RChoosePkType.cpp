/*
 * Offers the two ways to start a fight and sends the request behind the chosen one. Each choice
 * starts its request, clears m_releaseOnClose and closes the window, so the reply arrives when the
 * window is already gone from the screen. The friend reply fills and shows the chooser that the
 * constructor made; the random reply opens no window from here. sigReleasePkIcon ends the flow,
 * either from closeEvent when nothing was chosen or from a reply handler when the request failed.
 */
#include "room/pk/RChoosePkType.h"

#include "live/manager/RLiveMgr.h"
#include "rnetwork/RProtoBufMessage.h"
#include "rnetwork/RRServerComm.h"
#include "room/pk/RChooseFriWidget.h"
#include "rutility/RRPromiseError.h"
#include "service/requests/getResponseErrorText.h"
#include "widgets/FramelessShell.h"
#include "widgets/MyMessageBox.h"
#include "widgets/WindowPolicy.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtPromise>

namespace {

// The name serves as object name and as style sheet selector, so the two must stay equal for the
// picture to appear. arg() with two values fills both places in one pass, so a percent sign in the
// first value is not expanded by the second.
QPushButton* modeButton(
    QWidget* parent, const char* name, const QString& text, const QString& picture, int y, int width)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(18, y, width, 68);
    button->setFixedSize(width, 68);
    button->setIconSize(QSize(22, 22));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("#%1{border-image:url(%2);border-radius:4px;font-family:'微软雅黑';"
                                         "font-size:16px;color:#FFFFFF;text-align:left;padding-left:115px;}")
                              .arg(QLatin1String(name), picture));
    return button;
}

} // namespace

RChoosePkType::RChoosePkType(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RChoosePkType"));
    setWindowTitle(QStringLiteral("对战模式"));
    auto* shell = new FramelessShell(this, Qt::WindowFlags(), FramelessShell::Translucent);
    shell->dragBy(QRect(0, 1, QWIDGETSIZE_MAX, 33));
    setFixedSize(370, 336);
    setStyleSheet(
        QStringLiteral("#frame{background-color:#0D0C1A;border-radius:6px;}"
                       "#label{background:qlineargradient(spread:pad,x1:0,y1:0,x2:1,y2:1,stop:0 rgba(97,18,255,0.15),"
                       "stop:1 rgba(230,8,234,0.15));border-top-left-radius:6px;border-top-right-radius:6px;}"
                       "#label_icon{font-family:'微软雅黑';font-size:18px;color:#FFFFFF;}"
                       "#pushButton_close{border-image:url(:/panel_close.png);}"
                       "#pushButton_close:hover{background-color:rgba(255,84,57,0.5);}"));

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setGeometry(0, 0, 370, 336);
    auto* title = new QLabel(frame);
    title->setObjectName(QStringLiteral("label"));
    title->setGeometry(0, 0, 370, 36);
    title->setFixedSize(370, 36);
    auto* prompt = new QLabel(QStringLiteral("快来进行一场趣味对战吧！\n请选择你要对战的方式"), frame);
    prompt->setObjectName(QStringLiteral("label_icon"));
    prompt->setGeometry(18, 60, 216, 52);
    prompt->setFixedSize(216, 52);
    auto* closeButton = new QPushButton(frame);
    closeButton->setObjectName(QStringLiteral("pushButton_close"));
    closeButton->setGeometry(340, 6, 24, 24);
    QPushButton* friendButton = modeButton(
        frame, "pushButton_friPk", QStringLiteral("  好友对战"), QStringLiteral(":/pk_hydz_bg.png"), 142, 335);
    QPushButton* randomButton = modeButton(
        frame, "pushButton_randomPk", QStringLiteral("  随机匹配"), QStringLiteral(":/pk_sjpp_bg.png"), 226, 336);

    // Without a parent it is a separate window and can be shown after this one has closed. It is
    // built once and reused; each friend choice replaces its list before showing it.
    m_friChooser.reset(new RChooseFriWidget(nullptr));

    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    // close() sends a close event even to a hidden widget. Without the visibility test, closeEvent
    // would emit sigReleasePkIcon for a window that was not open.
    connect(RLiveMgr::getInstance(), &RLiveMgr::sigClosePKSomeWidget, this, [this] {
        if (isVisible())
            close();
    });
    connect(friendButton, &QPushButton::clicked, this, &RChoosePkType::chooseFriendPk);
    connect(randomButton, &QPushButton::clicked, this, &RChoosePkType::chooseRandomPk);
}

RChoosePkType::~RChoosePkType() = default;

// The promise calls its handlers later, from the event loop, so the window closes before the reply
// is handled. The QPointer covers the case that the window has been destroyed by then.
void RChoosePkType::chooseFriendPk()
{
    QPointer<RChoosePkType> self(this);
    RLiveMgr::getInstance()
        ->getSelectedFightFriendList()
        .then([self](const RRServerResponse& response) {
            RLiveMgr* manager = RLiveMgr::getInstance();
            // Every state but 1 counts as a refusal: the user sees the server's text and the flow
            // ends, because closing the window did not release it.
            if (response.state != 1) {
                const QString text = getResponseErrorText(response);
                qInfo() << "getFightFriendList fail1" << text << response.state;
                MyMessageBox::showMessage(self.data(), QStringLiteral("提示"), text, false, QString());
                emit manager->sigReleasePkIcon();
                return;
            }
            qInfo() << "getFightFriendList success";
            QList<FightFriendItem> friends;
            // A reply without a message is treated as an empty list, and the chooser still opens.
            if (response.message) {
                // Null entries and entries without a userId are dropped, since the chooser looks
                // its rows up by that id. Three entries of which one has an empty userId give a
                // list of two.
                for (const RProtoMsgPtr& entry : response.message->getMutableRepeatedPtrField(QStringLiteral("list"))) {
                    if (!entry)
                        continue;
                    FightFriendItem item;
                    entry->getString(QStringLiteral("userId"), item.userId, QString());
                    entry->getString(QStringLiteral("headUrl"), item.headUrl, QString());
                    if (!item.userId.isEmpty())
                        friends.append(item);
                }
                qInfo() << "getFightFriendList valid size is" << friends.size();
            } else {
                qInfo() << "getFightFriendList pbMsg is null";
            }
            // The chooser belongs to this window, so once self is null there is none left to show.
            if (!self)
                return;
            RChooseFriWidget* chooser = self->m_friChooser.data();
            peltra::centreOnMainScreen(chooser);
            // The list has to be set before show(), because the chooser's showEvent reads the ids
            // from it for its own request.
            chooser->setFriendList(friends);
            chooser->show();
        })
        .fail([](const RRPromiseError& error) {
            qInfo() << "getFightFriendList fail2" << error.getText() << error.getCode();
            emit RLiveMgr::getInstance()->sigReleasePkIcon();
        });
    // Must precede close(), which runs closeEvent at once; left true, it would end the flow while
    // the friend list is still being fetched.
    m_releaseOnClose = false;
    close();
}

// The handlers capture nothing of this window and work through the RLiveMgr singleton, so the
// reply is handled the same whether or not the window still exists.
void RChoosePkType::chooseRandomPk()
{
    RLiveMgr::getInstance()
        ->randomInviteFight()
        .then([](const RRServerResponse& response) {
            const QString text = getResponseErrorText(response);
            if (response.state == 1) {
                qInfo() << "randomInviteFight success";
            } else if (response.state == RLiveMgr::kNoFightObject) {
                qInfo() << "randomInviteFight fail1 NotFoundFightObject" << text << response.state;
            } else {
                qInfo() << "randomInviteFight fail1" << text << response.state;
                // Other refusals pass the server's text on by signal instead of opening a message
                // box here, and then end the flow.
                RLiveMgr* manager = RLiveMgr::getInstance();
                emit manager->sigAskMsgToConnetMic(text);
                emit manager->sigReleasePkIcon();
            }
        })
        .fail([](const RRPromiseError& error) {
            qInfo() << "randomInviteFight fail2" << error.getText() << error.getCode();
            emit RLiveMgr::getInstance()->sigReleasePkIcon();
        });
    // As in chooseFriendPk, the flag goes down before close() so that closeEvent does not end the
    // flow while the server is still searching.
    m_releaseOnClose = false;
    close();
}

// A closing after a choice uses up the false value and restores true. A later showing that is
// closed with the cross therefore reports the end of the flow again.
void RChoosePkType::closeEvent(QCloseEvent* event)
{
    if (m_releaseOnClose)
        emit RLiveMgr::getInstance()->sigReleasePkIcon();
    else
        m_releaseOnClose = true;
    event->accept();
}
