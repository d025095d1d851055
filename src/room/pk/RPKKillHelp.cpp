/*
 * Shows a fixed rule text in which "{1}" stands for a number of seconds read from the public
 * configuration. The constructor leaves the placeholder in place; sltUpdatePublicConfig fills it
 * in whenever the configuration reports an update and each time the window is shown. It works from
 * a saved copy of the unfilled text, so the number can be replaced any number of times.
 */
#include "room/pk/RPKKillHelp.h"

#include "rglobal/RPublicConfigMgr.h"
#include "widgets/FramelessShell.h"

#include <QLabel>
#include <QPushButton>

// The panel starts 30px down, and the 72px title picture, created after it, overlaps its top edge
// by 42px. The title ends at x 315, which leaves the close button at x 346 free for clicks.
RPKKillHelp::RPKKillHelp(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RPKKillHelp"));
    setWindowTitle(QStringLiteral("斩杀时刻"));
    auto* shell = new FramelessShell(
        this, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint, FramelessShell::Translucent);
    shell->dragBy(this);
    setFixedSize(390, 490);

    auto* bg = new QWidget(this);
    bg->setObjectName(QStringLiteral("widget_bg"));
    bg->setGeometry(0, 30, 390, 460);
    auto* close = new QPushButton(bg);
    close->setObjectName(QStringLiteral("pushButton_close"));
    close->setGeometry(346, 12, 32, 32);
    close->setFlat(true);
    close->setCursor(Qt::PointingHandCursor);
    close->setIcon(QIcon(QStringLiteral(":/panel_close.png")));
    close->setIconSize(QSize(20, 20));
    close->setToolTip(QStringLiteral("关闭"));
    auto* icon = new QLabel(bg);
    icon->setObjectName(QStringLiteral("label_center_icon"));
    icon->setGeometry(28, 64, 334, 202);
    m_text = new QLabel(bg);
    m_text->setObjectName(QStringLiteral("label_text"));
    m_text->setGeometry(31, 276, 328, 155);
    m_text->setWordWrap(true);
    // Keep "{1}" when editing this text: it is the only spot that the configured seconds can go
    // into.
    m_text->setText(QStringLiteral("1  PK时，时间到达指定时刻，进入斩杀时刻；\n"
                                   "2  双方的PK值差距达到斩杀值，开启斩杀状态；\n"
                                   "3  斩杀状态维持{1}秒，PK值高的一方直接获胜；"));
    auto* head = new QWidget(this);
    head->setObjectName(QStringLiteral("widget_head"));
    head->setGeometry(75, 0, 240, 72);

    setStyleSheet(QStringLiteral("#widget_bg{border-image:url(:/live_zhansha_guize_bg.png);}"
                                 "#pushButton_close{background-color:rgba(0,0,0,0.5);border-radius:16px;}"
                                 "#label_center_icon{border-image:url(:/live_zhansha_big_sword.png);}"
                                 "#label_text{font-size:14px;font-family:微软雅黑;color:white;}"
                                 "#widget_head{border-image:url(:/live_zhansha_guize_title2.png);}"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(RPublicConfigMgr::getInstance(), &RPublicConfigMgr::sigUpdateFinished, this,
        &RPKKillHelp::sltUpdatePublicConfig);
}

// Until the first update or showing, this still contains the raw "{1}".
QString RPKKillHelp::ruleText() const
{
    return m_text->text();
}

void RPKKillHelp::sltUpdatePublicConfig()
{
    const RPublicConfigInfo info = RPublicConfigMgr::getInstance()->getInfoByDefine(kSecondsDefine);
    // The template has to be saved before the first replacement. With a value of 60 the label
    // reads "维持60秒" and no longer holds "{1}", so a later value of 90 could not be put in if the
    // label itself were the source.
    if (m_template.isEmpty())
        m_template = m_text->text();
    // replace() changes the string in place, so it works on a copy and m_template stays unfilled.
    QString text = m_template;
    m_text->setText(text.replace(QStringLiteral("{1}"), info.configValue, Qt::CaseSensitive));
}

void RPKKillHelp::showEvent(QShowEvent* event)
{
    // Refreshing before the window appears covers a configuration that was loaded before this
    // object connected to the update signal.
    sltUpdatePublicConfig();
    QWidget::showEvent(event);
}
