/*
 * Puts one question from the server to the user and carries the answer back. The constructor
 * builds the window with default texts; addButtons then stores the server's info and adds the two
 * answer buttons, whose clicks, like the close button's, end in answer(). That sends a confirm or
 * a cancel request and closes the toast once the promise settles, whether the request worked or
 * not. The stored info links the steps: its captions label the buttons, its parameters go back
 * with the request, and its type decides whether a confirm leads on to another window.
 */
#include "app/security/rPassWordToast.h"

#include "app/security/rCertificationWidget.h"
#include "app/security/rChangePassWord.h"
#include "rnetwork/RGlobalConfig.h"
#include "rutility/RRPromiseError.h"
#include "service/requests/ConfirmWindowsCmd.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/FramelessShell.h"
#include "widgets/OutsideText.h"

#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The name serves both as the object name and as the selector of the style rule, so the white
// background stays on this frame and is not inherited by the labels and buttons inside it.
QFrame* whiteFrame(QWidget* parent, const char* name)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setStyleSheet(QStringLiteral("#%1{background: white;border-radius: 6px;}").arg(QLatin1String(name)));
    return frame;
}

// The styles passed in use a 14 px radius, half of the 28 px height, which gives fully rounded
// ends. Changing the height means changing the radius with it.
QPushButton* answerButton(QWidget* parent, const QString& style, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setFixedSize(84, 28);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(style);
    return button;
}

} // namespace

rPassWordToast::rPassWordToast(QWidget* parent)
    : QWidget(parent)
{
    auto* shell = new FramelessShell(this, Qt::Widget, FramelessShell::Translucent);
    // Dragged from anywhere while it is a window of its own.
    if (!parent) {
        shell->dragBy(this);
    }
    if (objectName().isEmpty()) {
        setObjectName(QStringLiteral("pwdToast"));
    }
    resize(264, 175);
    setWindowTitle(QStringLiteral("温馨提示"));
    QWidget* background = shell->addFrame(
        { QStringLiteral("frame_bg"), {}, QStringLiteral("#frame_bg{background: white;border-radius: 6px;}") });
    QFrame* frame = whiteFrame(background, "frame");
    frame->setGeometry(0, 0, 264, 175);
    frame->setMinimumSize(264, 175);
    // The top bar takes 50 px and the body at most 53, so the button row gets at least 175 - 50 -
    // 53 = 72 px. Its margins of 10 and 20 leave 42, enough for the 28 px buttons.
    auto* column = new QVBoxLayout(frame);
    column->setObjectName(QStringLiteral("verticalLayout_2"));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);

    auto* top = new QWidget(frame);
    top->setObjectName(QStringLiteral("widget_top"));
    top->setFixedHeight(50);
    ui.label_title = shell->addTitle(
        { QStringLiteral("label_title"), QRect(104, 16, 67, 20),
            QStringLiteral("font-weight: 500;font: 14px \"微软雅黑\";color: black;"), QStringLiteral("温馨提示") },
        top);
    // Closing answers as the cancel button does.
    ui.pushButton_close = shell->addCloseButton({ QStringLiteral("pushButton_close"), QRect(236, 8, 20, 20),
                                                    QStringLiteral("border-image: url(:/ic_close.png);"), {}, true },
        top, false);
    ui.pushButton_close->setToolTip(QStringLiteral("关闭"));
    column->addWidget(top);

    auto* body = new QWidget(frame);
    body->setObjectName(QStringLiteral("widget_main"));
    body->setMaximumHeight(53);
    auto* mainRow = new QHBoxLayout(body);
    mainRow->setObjectName(QStringLiteral("horizontalLayout"));
    mainRow->setSpacing(0);
    mainRow->setContentsMargins(0, 0, 0, 0);
    // Shown until addButtons puts the server's text in its place. The fixed width makes a long
    // text wrap instead of widening the toast.
    ui.label_content = new QLabel(
        QStringLiteral("为了保护您的账号资金安全，我们善意提醒您不定时更改账号密码有利于您的账号安全"), body);
    ui.label_content->setObjectName(QStringLiteral("label_content"));
    ui.label_content->setFixedWidth(200);
    ui.label_content->setAlignment(Qt::AlignCenter);
    ui.label_content->setWordWrap(true);
    ui.label_content->setStyleSheet(QStringLiteral("font: 12px \"微软雅黑\";color: black;"));
    mainRow->addWidget(ui.label_content);
    column->addWidget(body);

    // The row stays empty for now, because the captions of its buttons only arrive with the info
    // given to addButtons.
    ui.widget_pushButton = new QWidget(frame);
    ui.widget_pushButton->setObjectName(QStringLiteral("widget_pushButton"));
    ui.widget_pushButton->setFixedWidth(264);
    ui.horizontalLayout_button = new QHBoxLayout(ui.widget_pushButton);
    ui.horizontalLayout_button->setObjectName(QStringLiteral("horizontalLayout_button"));
    ui.horizontalLayout_button->setSpacing(0);
    ui.horizontalLayout_button->setContentsMargins(0, 10, 0, 20);
    column->addWidget(ui.widget_pushButton);

    connect(ui.pushButton_close, &QPushButton::clicked, this, &rPassWordToast::sltCancel);
}

rPassWordToast::~rPassWordToast() = default;

// The info is moved into m_info, so everything below must read m_info and not the moved-from
// parameter. A second call would append two more buttons to the row and leave the first pair in
// place.
void rPassWordToast::addButtons(stConfirmWindowInfo info)
{
    m_info = std::move(info);
    m_cancelButton = answerButton(ui.widget_pushButton,
        QStringLiteral("border-radius: 14px;font: 12px Microsoft YaHei;background: #EDEFF2;"
                       "color: #000000;"),
        m_info.cancelBtn);
    m_cancelButton->setObjectName(QStringLiteral("pushButton_cancel"));
    // Added before the confirm button, so cancel stands on the left in a left-to-right layout.
    ui.horizontalLayout_button->addWidget(m_cancelButton);
    connect(m_cancelButton, &QPushButton::clicked, this, &rPassWordToast::sltCancel);
    m_okButton = answerButton(ui.widget_pushButton,
        QStringLiteral("background: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, "
                       "stop:0 #CC38FF, stop:1 #1693FF);border-radius: 14px;"
                       "font: 12px Microsoft YaHei;color: #FFFFFF;"),
        m_info.confirmBtn);
    m_okButton->setObjectName(QStringLiteral("pushButton_ok"));
    ui.horizontalLayout_button->addWidget(m_okButton);
    connect(m_okButton, &QPushButton::clicked, this, &rPassWordToast::sltOk);
    outsidetext::setPlain(ui.label_title, m_info.title);
    outsidetext::setPlain(ui.label_content, m_info.content);
}

void rPassWordToast::sltCancel()
{
    answer(false);
}

void rPassWordToast::sltOk()
{
    answer(true);
}

// Leaves all window work to the finally step, so a failed request still lets the user go on. For
// example, when the confirm of a type 1 toast fails with an error, the error is logged, the next
// window opens and the toast closes.
void rPassWordToast::answer(bool ok)
{
    const QString name
        = ok ? QStringLiteral("ConfirmWindowsCmd_clickOk") : QStringLiteral("ConfirmWindowsCmd_clickCancel");
    qInfo() << name + QStringLiteral(" request ") << m_info.type << m_info.serverParams;
    const int type = m_info.type;
    // Becomes null if the toast is destroyed before the reply comes, so the handlers check it
    // before they touch the toast. The name and the type are captured as copies and stay usable
    // either way.
    QPointer<rPassWordToast> self(this);
    (ok ? ConfirmWindowsCmd_clickOk(type, m_info.serverParams)
        : ConfirmWindowsCmd_clickCancel(type, m_info.serverParams))
        .then([self, name](const RRServerResponse& response) {
            if (self && response.state != 1) {
                qInfo() << name + QStringLiteral(" request fail ") << response.state << response.text;
            }
        })
        .fail([name](const RRPromiseError& error) {
            qInfo() << name + QStringLiteral(" request fail ") << error.getCode() << error.getText();
        })
        .fail([name] { qInfo() << name + QStringLiteral(" request fail: unknown error"); })
        .finally([self, ok, type] {
            if (!self) {
                return;
            }
            // Only a confirmed password prompt leads on; a cancel, or a confirm of another type,
            // goes straight to close().
            if (ok && type == 1) {
                self->sltEnterChangePassWord();
            }
            self->close();
        });
}

// The password change proves the user by a code sent to the bound phone, so a user without one is
// sent to the certification window instead. Both windows come from getInstance() and are not made
// as children of the toast, so closing it right afterwards does not take them along.
void rPassWordToast::sltEnterChangePassWord()
{
    const QString userId = RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
    if (rUserInfoManager::getInstance()->getPhoneNumber().isEmpty()) {
        qInfo() << "打开实名认证窗口" << userId;
        rCertificationWidget::getInstance()->showWindow();
    } else {
        qInfo() << "打开修改密码窗口" << userId;
        rChangePassWord::getInstance()->showWindow();
    }
}
