/*
 * Carries a vote from the server's stored answer into the editors and back out as a new request.
 * openPostPoll() asks for the configuration, applyConfigAnswer() branches on its status and fills
 * the matching page, and showEditor() picks the header for the live mode. m_voteConfig is the
 * baseline that sltButtonClose() compares the current page with, so it is refreshed before a page
 * is filled. Closing the dialog runs closeEvent(), which returns both pages to their start state.
 */
#include "room/vote/rPostPoll.h"

#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/vote/rVoteAnchorWidget.h"
#include "room/vote/rVoteThemeWidget.h"
#include "room/vote/voteMenu.h"
#include "rutility/RRPromiseError.h"
#include "service/requests/RoomCmd.h"
#include "widgets/FramelessShell.h"
#include "widgets/InstanceUntilQuit.h"
#include "widgets/Present.h"

#include <QCloseEvent>
#include <QDebug>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Set from the moment the request is sent until its promise settles, so that a second
// openPostPoll() in between sends nothing.
bool s_bRequestingConfig = false;

// The attribute rule outranks the plain QRadioButton rule although it comes first: bold=false
// gives 14px text with 28px padding, otherwise 16px and 23px apply. The indicator has no size
// because the border images show the state.
const char kUnionStyle[] = "QRadioButton[bold=\"false\"] \n{\n\tfont-size: 14px;\n\tpadding-left: 28px;\n}\n\n"
                           "QRadioButton\n{\n\tfont-family:\"微软雅黑\";\n\tfont-weight:bold;\n\tfont-size:16px;\n\t"
                           "color: #222222;\n\tmargin-top:6px;\n\tpadding-left: 23px;\n\tborder-image: "
                           "url(:/vote/vote/toupiaojilu.png);\n}\n\nQRadioButton::checked\n{\n\tcolor: #000000;\n\t"
                           "margin-top:0;\n\tborder-image: url(:/vote/vote/dangqiantoupiao.png);\n}\n\n"
                           "QRadioButton::indicator\n{\n\twidth: 0px;\n\theight: 0px;\n}";

QString configuredRoomId()
{
    return RGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
}

} // namespace

// Returns null when it is called again during construction, so code that can run in that phase has
// to test the result.
rPostPoll* rPostPoll::getInstance()
{
    static QPointer<rPostPoll> instance;
    // While the dialog is being built its editors reset themselves and may
    // speak: there is no dialog to speak in yet.
    static bool building = false;
    if (!instance && building)
        return nullptr;
    building = true;
    rPostPoll* dialog = instanceUntilQuit(instance, [] { return new rPostPoll(nullptr); });
    building = false;
    return dialog;
}

bool rPostPoll::isRequestingConfig()
{
    return s_bRequestingConfig;
}

rPostPoll::rPostPoll(QWidget* parent)
    : QWidget(parent)
{
    setupUi();
    m_maskWidget.setMaskParent(this);
    label_toast->raise();
    connect(&m_cancelEdit, &rVoteCancelEdit::sigVoteCancel, this, &QWidget::close);
    const auto tab = [this](QRadioButton* radio, QLabel* hand, QWidget* page) {
        connect(radio, &QRadioButton::toggled, this, [this, radio, hand, page](bool checked) {
            hand->setVisible(checked);
            // The style sheet selects on this property, and Qt does not evaluate such a selector
            // again when the property changes. Unpolishing and polishing the radio makes the new
            // size and padding appear.
            radio->setProperty("bold", checked);
            radio->style()->unpolish(radio);
            radio->style()->polish(radio);
            // A switch fires toggled for the radio that is left as well as for the one picked;
            // only the latter may choose the page.
            if (checked)
                m_stackedWidget->setCurrentWidget(page);
        });
    };
    tab(radioButton_theme, label_theme, page_theme);
    tab(radioButton_live, label_live, page_anchor);
    resetPages();
}

rPostPoll::~rPostPoll() = default;

void rPostPoll::setupUi()
{
    setObjectName(QStringLiteral("PostPollWidget"));
    setWindowTitle(QStringLiteral("编辑投票"));
    setFixedSize(377, 600);
    auto* shell = new FramelessShell(this, Qt::Window, FramelessShell::Translucent);
    QWidget* frame
        = shell->addFrame({ QStringLiteral("frame_main"), {},
                              QStringLiteral("#frame_main\n{\n\tborder-image: url(:/vote/vote/bg.png);\n}") },
            QMargins(), QStringLiteral("verticalLayout"), FramelessShell::Panel::Bare);
    shell->dragBy(QRect(0, 0, 377, 86));
    shell->setDragLeftButtonOnly(true);
    shell->setEscape(FramelessShell::Escape::Ignored);

    auto* center = new QFrame(frame);
    center->setObjectName(QStringLiteral("frame_center"));
    center->setGeometry(28, 140, 321, 430);
    auto* centerLayout = new QVBoxLayout(center);
    centerLayout->setContentsMargins(0, 0, 0, 0);
    centerLayout->setSpacing(0);
    m_stackedWidget = new QStackedWidget(center);
    m_stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    // Created without a parent, since addWidget() below hands both pages to the stack. The theme
    // page has to be added first: sltButtonClose() takes index 0 for it.
    page_theme = new rVoteThemeWidget;
    page_theme->setObjectName(QStringLiteral("page_theme"));
    page_anchor = new rVoteAnchorWidget;
    page_anchor->setObjectName(QStringLiteral("page_anchor"));
    m_stackedWidget->addWidget(page_theme);
    m_stackedWidget->addWidget(page_anchor);
    centerLayout->addWidget(m_stackedWidget);

    auto* top = FramelessShell::label(
        { QStringLiteral("label_top"), QRect(21, 116, 335, 26),
            QStringLiteral("#label_top{\nborder-image: url(:/vote/vote/gaizi.png);\n}"), {}, true },
        frame);
    top->raise();

    auto* close = shell->addCloseButton(
        { QStringLiteral("pushButton_close"), QRect(323, 46, 34, 37),
            QStringLiteral("#pushButton_close\n{\n\tborder-image: url(:/vote/vote/close.png);\n}"), {}, true },
        frame, false);
    close->setToolTip(QStringLiteral("关闭"));
    close->setFocusPolicy(Qt::NoFocus);
    connect(close, &QPushButton::clicked, this, &rPostPoll::sltButtonClose);

    frame_union = new QFrame(frame);
    frame_union->setObjectName(QStringLiteral("frame_union"));
    // The same rectangle as frame_theme below; showEditor() shows one of the two and hides the
    // other.
    frame_union->setGeometry(55, 37, 265, 85);
    frame_union->setStyleSheet(QString::fromUtf8(kUnionStyle));
    label_theme = FramelessShell::label({ QStringLiteral("label_theme"), QRect(217, 4, 32, 53),
                                            QStringLiteral("\nborder-image: url(:/vote/vote/hands2.png);\n") },
        frame_union);
    label_live = FramelessShell::label({ QStringLiteral("label_live"), QRect(16, 4, 32, 53),
                                           QStringLiteral("\nborder-image: url(:/vote/vote/hands.png);\n") },
        frame_union);
    const auto radio = [this](const QString& name, const QString& text, const QRect& place) {
        auto* button = new QRadioButton(text, frame_union);
        button->setObjectName(name);
        button->setGeometry(place);
        button->setCursor(Qt::PointingHandCursor);
        button->setFocusPolicy(Qt::NoFocus);
        button->setProperty("bold", false);
        return button;
    };
    radioButton_theme = radio(QStringLiteral("radioButton_theme"), QStringLiteral("主题投票"), QRect(140, 43, 122, 44));
    radioButton_live = radio(QStringLiteral("radioButton_live"), QStringLiteral("主播投票"), QRect(3, 43, 122, 44));
    radioButton_theme->setChecked(true);
    // The toggled handlers are not connected yet, so the property is set by hand to match the
    // checked state.
    radioButton_theme->setProperty("bold", true);
    // The hands reach down to y 57 (4 + 53) and the radios start at 43, so the hands must lie on
    // top to stay whole.
    label_theme->raise();
    label_live->raise();

    frame_theme = new QFrame(frame);
    frame_theme->setObjectName(QStringLiteral("frame_theme"));
    frame_theme->setGeometry(55, 37, 265, 85);
    FramelessShell::label({ QStringLiteral("label_icon"), QRect(58, 4, 32, 53),
                              QStringLiteral("#label_icon{\nborder-image: url(:/vote/vote/hands.png);\n}") },
        frame_theme);
    auto* item = FramelessShell::label(
        { QStringLiteral("label_item"), QRect(53, 43, 162, 44),
            QStringLiteral(
                "\tborder-image: url(:/vote/vote/dangqiantoupiao.png);\n\tfont-size:16px;\n\tfont-family:微软雅黑;\n\t"
                "font-weight:bold;\n\tcolor:rgba(35,33,41,1);\n"),
            QStringLiteral("发起投票"), true },
        frame_theme);
    item->setAlignment(Qt::AlignCenter);
    item->lower();

    label_toast = new LabelToast(frame);
    label_toast->setObjectName(QStringLiteral("label_toast"));
    label_toast->setGeometry(50, 170, 277, 50);
    label_toast->setEnabled(false);
    label_toast->setFont(QFont(QStringLiteral("微软雅黑"), 14));
    label_toast->setStyleSheet(
        QStringLiteral("color:white;\nbackground-color: rgba(0, 0, 0, 70%);\nborder-radius:8px;"));
    label_toast->setAlignment(Qt::AlignCenter);
    label_toast->setWordWrap(true);
    // Server messages are shown here too; plain text keeps any markup in them from being rendered.
    label_toast->setTextFormat(Qt::PlainText);
}

void rPostPoll::resetPages()
{
    // If the live tab is chosen, this turns the theme radio on and its exclusive partner off, and
    // the handlers switch page and hands. If the theme radio is already on it stays on, as a
    // checked auto-exclusive radio cannot be toggled off.
    radioButton_theme->toggle();
    if (!radioButton_theme->isChecked())
        radioButton_theme->setChecked(true);
    // During construction the live radio has never been on, so no toggled signal has hidden its
    // hand yet.
    label_live->hide();
    label_toast->close();
    page_theme->resetEditor();
    page_anchor->resetEditor();
}

void rPostPoll::openPostPoll()
{
    const QString roomId = configuredRoomId();
    if (roomId.isEmpty()) {
        qInfo() << "不在房间，无法发起投票";
        return;
    }
    FramelessShell::centre(this);
    if (s_bRequestingConfig) {
        qInfo() << "编辑投票太频繁";
        return;
    }
    // Raised before the request goes out and lowered in finally(), after success and failure
    // alike. Left set, it would block later openings.
    s_bRequestingConfig = true;
    RoomCmd_getRoomVoteConfig(roomId)
        .then(this, [this](const RRServerResponse& response) { applyConfigAnswer(response); })
        .fail([] { emit RLiveMgr::getInstance()->sigPopupNotify(QStringLiteral("无法打开编辑投票")); })
        .finally([] { s_bRequestingConfig = false; });
}

void rPostPoll::applyConfigAnswer(const RRServerResponse& response)
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    if (response.state != RRServerResponse::kStateSuccess) {
        emit mgr->sigPopupNotify(response.text);
        return;
    }
    if (!response.message) {
        qInfo() << "投票配置空";
        return;
    }
    // Drops the previous baseline before the status is looked at, so that a fresh vote (status 2)
    // is later compared with a reset configuration and not with an earlier one.
    m_voteConfig.reset();
    int configStatus = 2;
    response.message->getInt32(QStringLiteral("configStatus"), configStatus, 2);
    switch (configStatus) {
    case -1:
        // A stored vote goes to the theme page for subjectType 1 and to the anchor page for 2,
        // after its tab is selected. With another type no editor opens.
        m_voteConfig.parse(response.message.data());
        if (m_voteConfig.subjectType == 1) {
            if (!radioButton_theme->isChecked())
                radioButton_theme->toggle();
            page_theme->setVoteConfig(&m_voteConfig);
            showEditor();
        } else if (m_voteConfig.subjectType == 2) {
            if (!radioButton_live->isChecked())
                radioButton_live->toggle();
            page_anchor->setVoteConfig(m_voteConfig);
            showEditor();
        }
        break;
    case 0:
        emit mgr->sigShowToast(QStringLiteral("审核中"));
        break;
    case 1:
        voteMenu::getInstance()->openVoteMenu(VoteTab_Default, false);
        break;
    case 2:
        showEditor();
        break;
    default:
        break;
    }
}

void rPostPoll::showEditor()
{
    const int liveMode = RLiveMgr::getInstance()->m_liveMode;
    // Mode 1 shows a fixed caption in place of the tabs, while mode 2 shows the tabs and selects
    // the anchor one. In other modes the dialog is not presented and a toast is emitted instead.
    if (liveMode == 1) {
        frame_theme->show();
        frame_union->hide();
    } else if (liveMode == 2) {
        if (!radioButton_live->isChecked())
            radioButton_live->toggle();
        frame_theme->hide();
        frame_union->show();
    } else {
        emit RLiveMgr::getInstance()->sigShowToast(QStringLiteral("不在房间中"));
        return;
    }
    peltra::present(this);
}

void rPostPoll::createVoteSubject(const rVoteConfig& config)
{
    RoomVoteSubject subject;
    subject.subjectType = config.subjectType;
    subject.title = config.title;
    // A theme vote sends the texts of its options, an anchor vote their ids.
    for (const stVoteConfigOption& option : config.options) {
        if (config.subjectType == 1)
            subject.options << option.content;
        else if (config.subjectType == 2)
            subject.options << option.optionId;
    }
    subject.votingType = config.votingType;
    subject.mulipleLimit = config.mulipleLimit;
    // Each pair ends in a semicolon, the last one too: gift 12 with 3 tickets and gift 7 with 1
    // give "12:3;7:1;".
    for (const stVoteGiftTicket& ticket : config.giftTickets)
        subject.giftTickets += QStringLiteral("%1:%2;").arg(ticket.giftId).arg(ticket.ticket);
    subject.diamondThreshold = config.diamondThreshold;
    subject.freeTicket = config.freeTicket;
    subject.autoOverDuration = config.autoOverDuration;
    RoomCmd_createVoteSubject(configuredRoomId(), subject)
        .then([](const RRServerResponse& response) {
            // The method is static, so the dialog is looked up when the answer arrives. Success
            // closes it, which also resets the editors; a refusal leaves it open with the input
            // kept and shows the server's text.
            rPostPoll* dialog = getInstance();
            if (response.state == RRServerResponse::kStateSuccess) {
                dialog->close();
                qInfo() << "发布投票接口成功";
                return;
            }
            qInfo() << "发布投票接口失败" << response.text;
            dialog->showToast(response.text);
        })
        .fail([] {
            qInfo() << "发布投票接口失败";
            getInstance()->showToast(QStringLiteral("发布投票失败"));
        });
}

QtPromise::QPromise<void> rPostPoll::overVoteSubject()
{
    const QString roomId = configuredRoomId();
    if (roomId.isEmpty())
        return QtPromise::QPromise<void>::reject(RRPromiseError(QStringLiteral("不在房间，无法取消投票"), 0));
    return RoomCmd_overVoteSubject(roomId).then([](const RRServerResponse& response) {
        // A refusal arrives as an ordinary answer. Throwing turns it into a rejection, so callers
        // handle it in the same place as a missing room.
        if (response.state != RRServerResponse::kStateSuccess)
            throw RRPromiseError(response.text, response.state);
        qInfo() << "结束投票成功";
    });
}

void rPostPoll::showToast(const QString& text)
{
    label_toast->showText(text);
    label_toast->raise();
}

void rPostPoll::showDialogOverMask(QDialog* dialog)
{
    if (!dialog)
        return;
    // Qt::Widget embeds the dialog in this window instead of giving it one of its own. The test
    // spares a repeated call the setParent(), which would hide the dialog.
    if (dialog->parentWidget() != this)
        dialog->setParent(this, Qt::Widget);
    // The raises run from bottom to top: mask, dialog, toast. Another order would let the mask
    // cover what the user has to reach or read.
    m_maskWidget.showForDialog(dialog);
    m_maskWidget.raise();
    dialog->raise();
    label_toast->raise();
}

void rPostPoll::sltButtonClose()
{
    // An unchanged page closes at once. Otherwise the confirmation is laid over the dialog, and
    // its sigVoteCancel, connected in the constructor, does the closing. The page must return a
    // non-null pointer, as it is dereferenced directly.
    const rVoteConfig* current
        = m_stackedWidget->currentIndex() == 0 ? page_theme->getVoteConfig() : page_anchor->currentConfig();
    if (*current == m_voteConfig) {
        close();
        return;
    }
    showDialogOverMask(&m_cancelEdit);
    m_cancelEdit.open();
    // Moved after open(), because showing a dialog may still set its size. A width of 277 would
    // give x = (377 - 277) / 2 = 50.
    m_cancelEdit.move((width() - m_cancelEdit.width()) / 2, (height() - m_cancelEdit.height()) / 2);
}

void rPostPoll::closeEvent(QCloseEvent* event)
{
    // Resetting here and not in the close button covers the other ways to close as well, such as
    // an accepted vote or a confirmed cancel. The next opening then starts on the theme tab with
    // no mask left over.
    resetPages();
    m_maskWidget.close();
    QWidget::closeEvent(event);
}
