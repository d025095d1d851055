/*
 * Builds one application-modal window that serves three confirmations: setMode swaps the texts,
 * button places and height, and the OK button acts for the mode set last. Pressing OK runs
 * sltSure, which may store the "不再提示" tick, closes the window and then emits the signal of the
 * current mode. Cancel and the close button only close, so no signal goes out and a tick is
 * dropped. The tick is toggled through an event filter on its label, and showEvent clears it, so
 * it does not carry over from one showing to the next.
 */
#include "room/pk/RPKActionPrompt.h"

#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "widgets/FramelessShell.h"

#include <QDebug>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Set as the box's own style sheet, which beats the window's sheet. "border-image: none" is needed
// because the window's image would otherwise be painted in place of the border. The 8px radius is
// half of the 16px box, which makes the ring a circle.
const char kRing[] = "border-image: none; border-radius: 8px; border: 1px solid #2E69FF;";

} // namespace

// The layout only stretches m_bg over the window; everything inside m_bg sits at fixed
// coordinates. setMode comes last because it uses the label, the box and both buttons, and it
// supplies the texts and places that are not set here.
RPKActionPrompt::RPKActionPrompt(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RPKActionPrompt"));
    setWindowTitle(QStringLiteral("直播提示"));
    auto* shell = new FramelessShell(this, windowFlags(), FramelessShell::Translucent);
    shell->dragBy(this);
    setWindowModality(Qt::ApplicationModal);
    resize(300, 200);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_bg = new QWidget(this);
    m_bg->setObjectName(QStringLiteral("widget_bg"));
    layout->addWidget(m_bg);

    m_close = new QPushButton(m_bg);
    m_close->setObjectName(QStringLiteral("pushButton_close"));
    m_close->setGeometry(270, 6, 22, 22);
    m_close->setIcon(QIcon(QStringLiteral(":/close.png")));
    m_close->setIconSize(QSize(22, 22));
    m_close->setCursor(Qt::PointingHandCursor);

    m_prompt = new QLabel(m_bg);
    m_prompt->setObjectName(QStringLiteral("label_prompt"));
    m_prompt->setWordWrap(true);

    m_box = new QPushButton(m_bg);
    m_box->setObjectName(QStringLiteral("pushButton_xuanzhong"));
    m_box->setCheckable(true);
    m_box->setGeometry(37, 108, 16, 16);
    m_box->setCursor(Qt::PointingHandCursor);

    // The label spans x 37 to 113 and y 106 to 125, so it covers the whole box, and being created
    // later it lies on top. Mouse presses on the box therefore land on the label, and eventFilter
    // has to toggle the box. Right alignment keeps the text clear of the box picture.
    m_boxLabel = new QLabel(QStringLiteral("不再提示"), m_bg);
    m_boxLabel->setObjectName(QStringLiteral("label_xuanzhong"));
    m_boxLabel->setGeometry(37, 106, 77, 20);
    m_boxLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_boxLabel->setCursor(Qt::PointingHandCursor);
    // Makes the label repaint when the mouse enters or leaves, which the ":hover" colour in the
    // style sheet depends on.
    m_boxLabel->setAttribute(Qt::WA_Hover);
    m_boxLabel->installEventFilter(this);

    m_cancel = new QPushButton(m_bg);
    m_cancel->setObjectName(QStringLiteral("pushButton_cancle"));
    m_cancel->setCursor(Qt::PointingHandCursor);
    m_ok = new QPushButton(m_bg);
    m_ok->setObjectName(QStringLiteral("pushButton_ok"));
    m_ok->setCursor(Qt::PointingHandCursor);

    setStyleSheet(QStringLiteral(
        "#widget_bg{background-color:rgb(255,255,255);border-radius:2px;}"
        "#pushButton_close{border:none;background:transparent;}"
        "#pushButton_close:hover{border-radius:4px;background-color:rgb(240,242,245);}"
        "#label_prompt{font-size:14px;font-family:\"PingFang SC\";color:rgb(34,35,36);}"
        "#pushButton_xuanzhong{border:none;border-image:url(:/ic_wxz.png);}"
        "#pushButton_xuanzhong:checked{border-image:url(:/ic_xz.png);}"
        "#label_xuanzhong{font-size:14px;font-family:\"PingFang SC\";color:rgba(34,35,36,0.5);}"
        "#label_xuanzhong:hover{color:rgb(34,35,36);}"
        "#pushButton_cancle{border-radius:4px;background-color:rgb(245,247,250);font-size:12px;"
        "font-family:\"PingFang SC\";color:rgb(34,35,36);}"
        "#pushButton_cancle:hover{background-color:rgb(226,231,239);}"
        "#pushButton_ok{border-radius:4px;background:qlineargradient(x1:0,y1:0,x2:1,y2:0,"
        "stop:0 rgba(51,85,255,255),stop:1 rgba(25,178,255,255));font-size:12px;font-family:\"PingFang SC\";"
        "color:white;}"
        "#pushButton_ok:hover{background:qlineargradient(x1:0,y1:0,x2:1,y2:0,"
        "stop:0 rgba(56,139,255,255),stop:1 rgba(55,218,255,255));}"));

    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(m_ok, &QPushButton::clicked, this, &RPKActionPrompt::sltSure);
    setMode(Panta);
}

// Can be called again at any time to reuse the window. Each case has to undo what another may have
// hidden: the recharge mode hides the cancel button, so the other two show it again. Without the
// box row the window is 36px lower (164 against 200), and the buttons move up by the same 36px,
// from 158 to 122.
void RPKActionPrompt::setMode(int mode)
{
    m_mode = mode;
    switch (mode) {
    case Chongzhi:
        setFixedSize(300, 164);
        m_prompt->setGeometry(36, 47, 227, 44);
        m_prompt->setText(QStringLiteral("盘对方主播需要消耗10000蓝钻，余额不足，马上充值发起攻击吧！"));
        m_cancel->hide();
        // The single button is centred: (300 - 124) / 2 = 88.
        m_ok->setGeometry(88, 122, 124, 28);
        m_ok->setText(QStringLiteral("马上充值"));
        m_box->hide();
        m_boxLabel->hide();
        break;
    case Chafang:
        setFixedSize(300, 164);
        m_prompt->setGeometry(50, 59, 203, 20);
        m_prompt->setText(QStringLiteral("咻咻咻~是否去对方直播间查房？"));
        m_cancel->setGeometry(104, 122, 80, 28);
        m_cancel->setText(QStringLiteral("算了"));
        m_cancel->show();
        m_ok->setGeometry(196, 122, 80, 28);
        m_ok->setText(QStringLiteral("查房"));
        m_box->hide();
        m_boxLabel->hide();
        break;
    default:
        // An unknown value is stored as Panta, so the mode agrees with what is displayed and
        // sltSure emits the matching signal.
        m_mode = Panta;
        setFixedSize(300, 200);
        m_prompt->setGeometry(36, 46, 227, 44);
        // Two paragraphs without the rich text's default spacing, so both fit.
        m_prompt->setText(QStringLiteral("<p style=\"margin:0px;\">盘对方主播！同时增加我方战斗值~</p>"
                                         "<p style=\"margin:0px;\">消耗10000蓝钻能盘1次</p>"));
        m_cancel->setGeometry(104, 158, 80, 28);
        m_cancel->setText(QStringLiteral("盘不起"));
        m_cancel->show();
        m_ok->setGeometry(196, 158, 80, 28);
        m_ok->setText(QStringLiteral("盘TA"));
        m_box->show();
        m_boxLabel->show();
        break;
    }
}

void RPKActionPrompt::sltSure()
{
    // The tick counts only in Panta mode, the one that shows the box. It is stored under the
    // current user's id, so each account has its own choice.
    if (m_mode == Panta && m_box->isChecked()) {
        const QString group = RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
        RLiveMgr::getInstance()->m_tempSettings.setValue(
            group, QStringLiteral("panta_no_prompt"), QStringLiteral("true"));
    }
    // Closing before emitting takes the modal window off the screen before directly connected
    // slots run, so it does not block a window that they open.
    close();
    if (m_mode == Panta)
        emit sigPromptPanta();
    else if (m_mode == Chongzhi)
        emit sigPromptChongzhi();
    else
        emit sigPromptChafang();
}

// A freshly ticked box drops the ring so that the ":checked" picture shows; an unticked one gets
// the ring back, since the mouse is still over the label.
void RPKActionPrompt::toggleBox()
{
    m_box->setChecked(!m_box->isChecked());
    m_box->setStyleSheet(m_box->isChecked() ? QString() : QString::fromLatin1(kRing));
}

// Only m_boxLabel is handled here. A left press is consumed; other events are still passed to the
// base class after the ring has been updated.
bool RPKActionPrompt::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_boxLabel)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // Qt delivers the second press of a quick pair as a double click. Counting it as a press makes
    // two fast clicks toggle twice, as two slow ones do.
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            toggleBox();
            return true;
        }
        break;
    case QEvent::Enter:
        // The ring is a hover hint for the unticked box only; on a ticked one it would hide the
        // ":checked" picture.
        if (!m_box->isChecked())
            m_box->setStyleSheet(QString::fromLatin1(kRing));
        break;
    case QEvent::Leave:
        if (!m_box->isChecked())
            m_box->setStyleSheet(QString());
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void RPKActionPrompt::showEvent(QShowEvent* event)
{
    // Clearing the style sheet too removes a ring left over from a window that was closed while
    // the mouse was on the label.
    m_box->setChecked(false);
    m_box->setStyleSheet(QString());
    QWidget::showEvent(event);
}
