/*
 * Shows a notice with three unlock buttons and passes the user on to the window picked. The hub's
 * sigSafeChatMode leads to showChooser; a button leads to pick, which makes its window on first
 * use, closes the chooser and shows the window. That window's sigBack leads to showChooser again,
 * so the user can try another way. The windows are kept in shared pointers and used again until
 * the chooser is destroyed.
 */
#include "app/security/RSafeChatModeWidget.h"

#include "app/security/RCheckIdWidget.h"
#include "app/security/RCheckMsgWidget.h"
#include "app/security/RCheckOrderWidget.h"
#include "web/rGlobalWidgetManager.h"
#include "web/rServiceChatWidget.h"
#include "widgets/Arrival.h"
#include "widgets/FramelessShell.h"
#include "widgets/InstanceUntilQuit.h"
#include "widgets/rSignalsMgr.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

QLabel* modeLabel(
    QWidget* parent, const char* name, const QRect& geometry, const QString& text, Qt::Alignment alignment)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setAlignment(alignment);
    return label;
}

QPushButton* safeModeButton(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    return button;
}

} // namespace

// The static QPointer goes null by itself when the chooser is deleted, so it does not keep a stale
// address.
RSafeChatModeWidget* RSafeChatModeWidget::getInstance()
{
    static QPointer<RSafeChatModeWidget> instance;
    return instanceUntilQuit(instance, [] { return new RSafeChatModeWidget(nullptr); });
}

// Builds the form and joins the hub at its end. A sigSafeChatMode emitted before this object
// exists is not seen by it, so the chooser has to be created early even though it stays hidden.
RSafeChatModeWidget::RSafeChatModeWidget(QWidget* parent)
    : QWidget(parent)
{
    if (objectName().isEmpty()) {
        setObjectName(QStringLiteral("RSafeChatModeWidget"));
    }
    resize(286, 284);
    setWindowTitle(QStringLiteral("RSafeChatModeWidget"));
    setStyleSheet(QStringLiteral("#widget_bg{background: white;border-radius: 16px;}\n"
                                 "#label_title{font-size: 18px;font-weight: 500;}\n"
                                 "#label_msg, #label_id, #label_order{font-size: 12px;font-weight: 500;}\n"
                                 "#pushButton_close{border-image: url(:/Chat/chat/ico_safeChatModeClose.png);}\n"
                                 "#pushButton_checkMsg{border-image: url(:/Chat/chat/ico_msg.png);}\n"
                                 "#pushButton_checkId{border-image: url(:/Chat/chat/ico_id.png);}\n"
                                 "#pushButton_checkOrder{border-image: url(:/Chat/chat/ico_order.png);}"));
    // Dragged from anywhere, with the left button alone.
    auto* shell = new FramelessShell(this, Qt::Widget, FramelessShell::Translucent);
    shell->dragBy(this);
    shell->setDragLeftButtonOnly(true);
    ui.widget_bg = shell->addFrame(
        { QStringLiteral("widget_bg") }, QMargins(), QStringLiteral("gridLayout"), FramelessShell::Panel::Widget);

    // Each caption is centred under its 60-pixel button. The order caption needs 80 pixels and so
    // starts 10 further left: 187 + 40 = 227 is the same centre as 197 + 30.
    const Qt::Alignment captionAlign = Qt::AlignHCenter | Qt::AlignTop;
    ui.label_msg
        = modeLabel(ui.widget_bg, "label_msg", QRect(29, 248, 60, 12), QStringLiteral("短信验证"), captionAlign);
    ui.label_txt
        = modeLabel(ui.widget_bg, "label_txt", QRect(18, 56, 251, 100), QString(), Qt::AlignLeft | Qt::AlignTop);
    ui.label_txt->setWordWrap(true);
    ui.label_txt->setTextFormat(Qt::RichText);
    // The href is no web address but a mere marker. QLabel does not open links itself unless told
    // to, so a click arrives as linkActivated, which is connected below.
    ui.label_txt->setText(QStringLiteral(
        "<p style=\"color:#666666;font-size: 13px;line-height: 24px;\">识别到你的账号存在风险，现已限制聊天功能，"
        "请点击以下任意方式进行解锁<br/>若无法完成认证解锁，请<a href=\"kefu\"><span style=\"text-decoration: none; "
        "color:#4c58ff;\">联系客服</span></a></p>"));
    ui.label_order
        = modeLabel(ui.widget_bg, "label_order", QRect(187, 248, 80, 12), QStringLiteral("历史订单认证"), captionAlign);
    ui.pushButton_close = shell->addCloseButton({ QStringLiteral("pushButton_close"), QRect(253, 12, 20, 20) });
    // Drops the button's own cursor, so it shows the one inherited from its parent.
    ui.pushButton_close->unsetCursor();
    ui.label_id
        = modeLabel(ui.widget_bg, "label_id", QRect(113, 248, 60, 12), QStringLiteral("身份认证"), captionAlign);
    ui.label_title
        = shell->addTitle({ QStringLiteral("label_title"), QRect(115, 14, 54, 28), {}, QStringLiteral("请注意") });
    ui.label_title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ui.pushButton_checkOrder = safeModeButton(ui.widget_bg, "pushButton_checkOrder", QRect(197, 174, 60, 60));
    ui.pushButton_checkMsg = safeModeButton(ui.widget_bg, "pushButton_checkMsg", QRect(29, 174, 60, 60));
    ui.pushButton_checkId = safeModeButton(ui.widget_bg, "pushButton_checkId", QRect(113, 174, 60, 60));

    // Any link of the text opens the customer-service chat; the chooser stays open.
    connect(ui.label_txt, &QLabel::linkActivated, this,
        [] { rGlobalWidgetManager::getInstance()->getServiceChatWidget()->openServiceChat(ServiceChatParam()); });
    // The member itself is passed, still null before the first click, so that pick can fill it in
    // place.
    connect(ui.pushButton_checkMsg, &QPushButton::clicked, this, [this] { pick(m_msgWidget); });
    connect(ui.pushButton_checkId, &QPushButton::clicked, this, [this] { pick(m_idWidget); });
    connect(ui.pushButton_checkOrder, &QPushButton::clicked, this, [this] { pick(m_orderWidget); });

    // Without a receiver object: the guarded pointer keeps a destroyed chooser out.
    QPointer<RSafeChatModeWidget> self(this);
    connect(rSignalsMgr::getInstance(), &rSignalsMgr::sigSafeChatMode, [self] {
        if (self) {
            self->showChooser();
        }
    });
}

RSafeChatModeWidget::~RSafeChatModeWidget()
{
    // The windows are made without a parent, so no widget tree deletes them; these pointers do.
    // Resetting them here destroys them while the chooser, the receiver of their sigBack, is still
    // whole.
    m_orderWidget.reset();
    m_idWidget.reset();
    m_msgWidget.reset();
}

// Reached from the hub's signal and from sigBack of the three windows. The chooser is placed first
// and shown afterwards.
void RSafeChatModeWidget::showChooser()
{
    // It comes by itself (and back from a verification window): on top of
    // the results of the window the host is in.
    peltra::arrive(this);
    show();
}

// W can be any widget with a sigBack signal and a showWindow method. The pointer is taken by
// reference because the new window is stored in it and found there at the next click.
template <typename W> void RSafeChatModeWidget::pick(QSharedPointer<W>& window)
{
    if (!window) {
        window.reset(new W(nullptr));
        // Connected just once, along with the creation. Outside this block every pick would add a
        // connection, and one sigBack would run showChooser several times.
        connect(window.data(), &W::sigBack, this, &RSafeChatModeWidget::showChooser);
    }
    // The chooser has to survive its own close(): window refers to one of its members and is used
    // right after.
    close();
    window->showWindow();
}
