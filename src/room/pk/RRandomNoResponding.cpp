/*
 * Builds a frameless dialog and wires its three buttons to two ways out. giveUp emits
 * sigReleasePkIcon and closes, while keepWaiting sends a new random invitation and closes without
 * waiting for the reply. The reply handlers work through the live manager alone, whose signals can
 * also close the dialog or bring an open one forward.
 */
#include "room/pk/RRandomNoResponding.h"
#include "widgets/Present.h"
#include "widgets/WindowPolicy.h"

#include "live/manager/RLiveMgr.h"
#include "rnetwork/RRServerComm.h"
#include "rutility/RRPromiseError.h"
#include "service/requests/getResponseErrorText.h"

#include <QLabel>
#include <QPushButton>
#include <QtPromise>

RRandomNoResponding::RRandomNoResponding(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("RRandomNoResponding"));
    setWindowTitle(QStringLiteral("未匹配到队友"));
    setWindowFlags(Qt::FramelessWindowHint);
    peltra::shapeToWhatItDraws(this);
    setFixedSize(250, 160);
    setStyleSheet(QStringLiteral(
        "QWidget{font-family:'微软雅黑';}"
        "#widget{background-color:#FFFFFF;border:1px solid rgba(255,255,255,0.08);border-radius:12px;}"
        "#pushButton_widget_close{border-image:url(:/ic_gb_black.png);}"
        "#label_txt{font-size:14px;color:#000000;}"
        "#pushButton_sure{background-color:qlineargradient(spread:pad,x1:0,y1:0,x2:1,y2:0,"
        "stop:0 rgba(204,56,255,255),stop:1 rgba(22,147,255,255));border-radius:15px;font-size:12px;color:#FFFFFF;}"
        "#pushButton_close{background-color:#EDEFF2;border-radius:15px;font-size:12px;color:#000000;}"));

    auto* panel = new QWidget(this);
    // The style sheet above finds the panel, the text and the buttons by object name, so a renamed
    // widget loses its look.
    panel->setObjectName(QStringLiteral("widget"));
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setGeometry(1, 1, 247, 158);
    auto* cross = new QPushButton(panel);
    cross->setObjectName(QStringLiteral("pushButton_widget_close"));
    cross->setGeometry(217, 12, 18, 18);
    auto* text = new QLabel(QStringLiteral("暂未匹配到可对战的主播，\n是否继续等待？"), panel);
    text->setObjectName(QStringLiteral("label_txt"));
    text->setAlignment(Qt::AlignCenter);
    text->setGeometry(15, 48, 218, 40);
    text->setFixedSize(218, 40);
    auto* sure = new QPushButton(QStringLiteral("继续等待"), panel);
    sure->setObjectName(QStringLiteral("pushButton_sure"));
    sure->setGeometry(125, 106, 94, 32);
    sure->setFixedSize(94, 32);
    auto* cancel = new QPushButton(QStringLiteral("取消等待"), panel);
    cancel->setObjectName(QStringLiteral("pushButton_close"));
    cancel->setGeometry(20, 106, 94, 32);
    cancel->setFixedSize(94, 32);

    RLiveMgr* mgr = RLiveMgr::getInstance();
    connect(cancel, &QPushButton::clicked, this, &RRandomNoResponding::giveUp);
    connect(cross, &QPushButton::clicked, this, &RRandomNoResponding::giveUp);
    connect(sure, &QPushButton::clicked, this, &RRandomNoResponding::keepWaiting);
    // A close asked for by the manager only shuts the dialog; unlike giveUp, it does not emit
    // sigReleasePkIcon from here.
    connect(mgr, &RLiveMgr::sigCloseRandomNoRespondingWidget, this, &QWidget::close);
    connect(mgr, &RLiveMgr::sigActivatePKSomeWidget, this, [this] {
        // The signal only brings forward a question that is already open; a hidden one stays
        // hidden.
        if (!isVisible())
            return;
        peltra::centreOnMainScreen(this);
        peltra::present(this);
    });
}

RRandomNoResponding::~RRandomNoResponding() = default;

void RRandomNoResponding::giveUp()
{
    emit RLiveMgr::getInstance()->sigReleasePkIcon();
    close();
}

// The dialog closes as soon as the request is sent. That is why the handlers capture nothing of it
// and report a later failure through the manager's signals.
void RRandomNoResponding::keepWaiting()
{
    RLiveMgr::getInstance()
        ->randomInviteFight()
        .then([](const RRServerResponse& response) {
            const QString text = getResponseErrorText(response);
            if (response.state == 1) {
                qInfo() << "randomInviteFight2 success";
            } else if (response.state == RLiveMgr::kNoFightObject) {
                // Finding no opponent again is only logged: no message goes out and the PK icon is
                // not released here.
                qInfo() << "randomInviteFight2 fail1 NotFoundFightObject" << text << response.state;
            } else {
                qInfo() << "randomInviteFight2 fail1" << text << response.state;
                RLiveMgr* manager = RLiveMgr::getInstance();
                emit manager->sigAskMsgToConnetMic(text);
                emit manager->sigReleasePkIcon();
            }
        })
        .fail([](const RRPromiseError& error) {
            qInfo() << "randomInviteFight2 fail2" << error.getText() << error.getCode();
            // A rejected promise gives the user no text; the error goes to the log and the icon is
            // released.
            emit RLiveMgr::getInstance()->sigReleasePkIcon();
        });
    close();
}
