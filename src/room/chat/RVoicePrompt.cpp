/*
 * Asks for confirmation before a voice message is played and reports consent through sigPlay. The
 * constructor builds the whole form; the confirm button leads to sltSure, while the cancel button
 * just closes the window, so neither the signal nor the ticked option takes effect. Showing the
 * window does not consult the stored choice: a caller has to ask isPromptOff first and skip the
 * prompt itself.
 */
#include "room/chat/RVoicePrompt.h"

#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "service/ConfigValue.h"
#include "widgets/FramelessShell.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using peltra::ownUserId;

RVoicePrompt::RVoicePrompt(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
    setObjectName(QStringLiteral("RVoicePrompt"));
    setWindowTitle(QStringLiteral("播放语音"));
    resize(300, 214);
    // The rules find their widgets by object name, so each name set below must match its selector
    // letter for letter, pushButton_cancle included; a renamed widget silently loses its look.
    setStyleSheet(QStringLiteral(
        "#widget_bg{border-radius: 2px; background-color: rgb(255, 255, 255);}"
        "#label_head{background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, "
        "stop:0 rgba(51, 85, 255, 255), stop:1 rgba(25, 178, 255, 255));}"
        "#label_title{font: 75 14px \"PingFangSC-Medium\"; color: rgb(255, 255, 255);}"
        "#label_prompt{font: 14px \"PingFangSC-Regular\"; color: rgb(34, 35, 36);}"
        "#radioButton_xuanzhong{font: 12px \"PingFangSC-Regular\"; color: rgba(34, 35, 36, 40%);}"
        "#radioButton_xuanzhong:hover{color: rgb(34, 35, 36);}"
        "#radioButton_xuanzhong::indicator{width: 13px; height: 13px;}"
        "#radioButton_xuanzhong::indicator:checked{image: url(:/ic_xuanzhong_gou.png);}"
        "#line_fenge{background-color: rgba(240, 240, 240, 15%);}"
        "#pushButton_ok{border-radius: 4px; background-color: rgb(245, 247, 250); font: 16px "
        "\"PingFangSC-Regular\"; color: rgb(34, 35, 36);}"
        "#pushButton_ok:hover{background-color: rgb(226, 231, 239);}"
        "#pushButton_cancle{border-radius: 4px; background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, "
        "y2:0, stop:0 rgba(51, 85, 255, 255), stop:1 rgba(25, 178, 255, 255)); font: 16px "
        "\"PingFangSC-Regular\"; color: rgb(255, 255, 255);}"
        "#pushButton_cancle:hover{background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, "
        "stop:0 rgba(56, 139, 255, 255), stop:1 rgba(55, 218, 255, 255));}"
        "#pushButton_close:hover{border-radius: 4px; background-color: rgba(0, 38, 96, 0.13);}"));
    // Not dragged: the head is a plain label.
    auto* shell = new FramelessShell(this, windowFlags(), FramelessShell::Translucent);
    QWidget* bg = shell->addFrame(
        { QStringLiteral("widget_bg") }, QMargins(), QStringLiteral("verticalLayout"), FramelessShell::Panel::Widget);
    FramelessShell::label({ QStringLiteral("label_head"), QRect(0, 0, 300, 36) }, bg);
    shell->addTitle({ QStringLiteral("label_title"), QRect(14, 11, 56, 14), {}, QStringLiteral("操作提示") });
    QPushButton* close = shell->addCloseButton({ QStringLiteral("pushButton_close"), QRect(270, 6, 24, 24) });
    close->setIcon(QIcon(QStringLiteral(":/guanbi.png")));
    close->setIconSize(QSize(24, 24));
    close->setFlat(true);
    auto* prompt = new QLabel(QStringLiteral("若播放语音会自动关闭你的麦克风哦，你可以右键将语音转文字。"), bg);
    prompt->setObjectName(QStringLiteral("label_prompt"));
    prompt->setGeometry(19, 69, 262, 40);
    prompt->setAlignment(Qt::AlignCenter);
    prompt->setWordWrap(true);
    auto* line = new QFrame(bg);
    line->setObjectName(QStringLiteral("line_fenge"));
    line->setGeometry(0, 165, 300, 2);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* ok = new QPushButton(QStringLiteral("确定"), bg);
    ok->setObjectName(QStringLiteral("pushButton_ok"));
    ok->setGeometry(8, 173, 139, 33);
    ok->setCursor(Qt::PointingHandCursor);
    ok->setFlat(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), bg);
    cancel->setObjectName(QStringLiteral("pushButton_cancle"));
    cancel->setGeometry(153, 173, 139, 33);
    cancel->setCursor(Qt::PointingHandCursor);
    cancel->setFlat(true);
    m_noPrompt = new QRadioButton(QStringLiteral("不再提示"), bg);
    m_noPrompt->setObjectName(QStringLiteral("radioButton_xuanzhong"));
    m_noPrompt->setGeometry(24, 135, 66, 16);
    m_noPrompt->setCursor(Qt::PointingHandCursor);

    // Blocks input to the application's other windows while the prompt is up. Showing it does not
    // block the calling code, so the answer comes back through sigPlay and not as a return value.
    setWindowModality(Qt::ApplicationModal);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(ok, &QPushButton::clicked, this, &RVoicePrompt::sltSure);
}

RVoicePrompt::~RVoicePrompt() = default;

QString RVoicePrompt::noPromptKey()
{
    return QStringLiteral("voice_no_prompt");
}

// Only the text "true", in upper or lower case, turns the prompt off; an empty or different value
// leaves it on. The value is read anew on each call for the current user id, so a change of user
// needs no reset here.
bool RVoicePrompt::isPromptOff()
{
    const QString value = RLiveMgr::getInstance()->m_tempSettings.getValue(ownUserId(), noPromptKey());
    return value.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
}

// Clears the tick left from an earlier showing, so the option has to be chosen afresh each time.
// The unchecking works because this is the only radio button in its parent: Qt refuses to uncheck
// the checked button of an auto-exclusive group with several members.
void RVoicePrompt::showEvent(QShowEvent* event)
{
    m_noPrompt->setChecked(false);
    QWidget::showEvent(event);
}

// The choice is written only when the option is ticked; an unticked option does not erase a stored
// one. Storing and closing come before the signal, so a slot connected to sigPlay runs with the
// setting already written and the prompt closed.
void RVoicePrompt::sltSure()
{
    if (m_noPrompt->isChecked())
        RLiveMgr::getInstance()->m_tempSettings.setValue(ownUserId(), noPromptKey(), QStringLiteral("true"));
    close();
    emit sigPlay();
}
