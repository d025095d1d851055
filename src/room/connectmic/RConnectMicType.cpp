/*
 * Lets the user pick video or voice connect-mic and sends the choice as a signal of RLiveMgr. No
 * separate variable holds the choice: it is whichever of the two mark labels is shown, and
 * sltStartConnectMic reads it from there. A press on either area is turned into a click of its
 * round button, so both ways end in the same slot. Confirming emits the type and closes, while
 * cancel and close only close.
 */
#include "room/connectmic/RConnectMicType.h"

#include "live/manager/RLiveMgr.h"
#include "widgets/FramelessShell.h"
#include "widgets/PlacedLabel.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// Used until a choice is made; the same picture as the mark previews what choosing the area would
// look like.
const char* const kVideoHover
    = "#widget_video:hover{border-image: url(:/lianmai_xuanzhong_shipin.png);;border-radius:8px;}";
const char* const kVoiceHover
    = "#widget_voice:hover{border-image: url(:/lianmai_xuanzhong_shipin.png);;border-radius:8px;}";

// The name ties the button to its rules in the dialog's style sheet.
QPushButton* placedButton(QWidget* parent, const char* name, const QRect& geometry, const QString& text = QString())
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

RConnectMicType::RConnectMicType(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RConnectMicTypeWidget"));
    setWindowTitle(QStringLiteral("连麦方式"));
    setFixedSize(300, 247);
    // A QWidget subclass paints a style sheet background only with this attribute; the two areas
    // below need it for their hover picture.
    setAttribute(Qt::WA_StyledBackground);
    auto* shell = new FramelessShell(this, Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    // The drag strip spans rows 1 to 35, the height of the title bar, and is as wide as the window
    // can get.
    shell->dragBy(QRect(0, 1, QWIDGETSIZE_MAX, 35));
    setStyleSheet(QStringLiteral(
        "#RConnectMicTypeWidget{background:#0D0C1A;}"
        "#label{background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 rgba(97,18,255,0.15),"
        "stop:1 rgba(230,8,234,0.15));}"
        "#label_micName{color:#FFFFFF;font:14px \"微软雅黑\";}"
        "#pushButton_close{border-image:url(:/panel_close.png);border-radius:4px;}"
        "#pushButton_close:hover{background:rgba(0,38,96,0.13);}"
        "#pushButton_video,#pushButton_voice{background:rgb(211,211,211);border:1px solid transparent;"
        "border-radius:26px;}"
        "#label_video,#label_voice{border-image:url(:/lianmai_xuanzhong_shipin.png);border-radius:8px;}"
        "#label_videoName,#label_voiceName{color:#FFFFFF;font:12px \"微软雅黑\";}"
        "#pushButton_sure{color:#FFFFFF;font:bold 16px \"Microsoft YaHei\";border-radius:16px;"
        "background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 rgba(135,18,255,1),stop:1 rgba(51,180,255,1));}"
        "#pushButton_sure:hover{background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #388BFF,stop:1 #37DAFF);}"
        "#pushButton_cancel{color:#FFFFFF;font:bold 16px \"Microsoft YaHei\";border-radius:16px;"
        "background:rgba(13,12,26,1);border:1px solid rgba(93,62,255,1);}"
        "#pushButton_cancel:hover{background:rgba(51,180,255,1);}"));

    peltra::placedLabel(this, "label", QRect(0, 0, 300, 36));
    peltra::placedLabel(this, "label_micName", QRect(20, 10, 100, 16), QStringLiteral("请选择连麦方式"));
    QPushButton* close = placedButton(this, "pushButton_close", QRect(270, 6, 24, 24));
    close->setToolTip(QStringLiteral("关闭"));

    m_videoArea = new QWidget(this);
    m_videoArea->setObjectName(QStringLiteral("widget_video"));
    m_videoArea->setAttribute(Qt::WA_StyledBackground);
    // The areas mirror each other in the 300 pixel width: 30 + 110 + 20 + 110 + 30.
    m_videoArea->setGeometry(30, 62, 110, 110);
    // Covers the whole area, so showing it frames the chosen type.
    m_videoMark = peltra::placedLabel(m_videoArea, "label_video", QRect(0, 0, 110, 110));
    m_videoMark->setCursor(Qt::ArrowCursor);
    // 29 + 52 + 29 = 110 centres the button, and the style's radius of 26, half of 52, makes it a
    // circle.
    m_videoButton = placedButton(m_videoArea, "pushButton_video", QRect(29, 18, 52, 52));
    m_videoButton->setIcon(QIcon(QStringLiteral(":/live_ic_shipin.png")));
    m_videoButton->setIconSize(QSize(52, 52));
    peltra::placedLabel(m_videoArea, "label_videoName", QRect(32, 82, 50, 16), QStringLiteral("视频连麦"));

    m_voiceArea = new QWidget(this);
    m_voiceArea->setObjectName(QStringLiteral("widget_voice"));
    m_voiceArea->setAttribute(Qt::WA_StyledBackground);
    m_voiceArea->setGeometry(160, 62, 110, 110);
    m_voiceMark = peltra::placedLabel(m_voiceArea, "label_voice", QRect(0, 0, 110, 110));
    m_voiceMark->setCursor(Qt::ArrowCursor);
    m_voiceButton = placedButton(m_voiceArea, "pushButton_voice", QRect(29, 18, 52, 52));
    m_voiceButton->setIcon(QIcon(QStringLiteral(":/live_ic_yuyin.png")));
    m_voiceButton->setIconSize(QSize(52, 52));
    peltra::placedLabel(m_voiceArea, "label_voiceName", QRect(31, 82, 50, 16), QStringLiteral("语音连麦"));

    // The marks lie under the round buttons and names.
    m_videoMark->lower();
    m_voiceMark->lower();

    QPushButton* cancel = placedButton(this, "pushButton_cancel", QRect(8, 206, 139, 33), QStringLiteral("取消"));
    QPushButton* sure = placedButton(this, "pushButton_sure", QRect(153, 206, 139, 33), QStringLiteral("确认"));

    // Makes the whole area respond, not just the round button in it.
    m_voiceArea->installEventFilter(this);
    m_videoArea->installEventFilter(this);
    // Needs both areas and marks to exist, so it comes after they are built.
    resetChoice();

    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(m_videoButton, &QPushButton::clicked, this, &RConnectMicType::sltChooseVideoMic);
    connect(m_voiceButton, &QPushButton::clicked, this, &RConnectMicType::sltChooseVoiceMic);
    connect(sure, &QPushButton::clicked, this, &RConnectMicType::sltStartConnectMic);
}

// An area's sheet is replaced as a whole. Passing false installs an empty hover rule, which
// removes the preview picture.
void RConnectMicType::setHoverLooks(bool videoHover, bool voiceHover)
{
    m_videoArea->setStyleSheet(videoHover ? QString::fromUtf8(kVideoHover) : QStringLiteral("#widget_video:hover{}"));
    m_voiceArea->setStyleSheet(voiceHover ? QString::fromUtf8(kVoiceHover) : QStringLiteral("#widget_voice:hover{}"));
}

// Back to no choice: both marks are hidden, both areas preview on hover and show the hand cursor.
// Confirming does nothing in this state.
void RConnectMicType::resetChoice()
{
    m_videoMark->hide();
    m_voiceMark->hide();
    setHoverLooks(true, true);
    m_videoArea->setCursor(Qt::PointingHandCursor);
    m_voiceArea->setCursor(Qt::PointingHandCursor);
}

// Shows one mark and hides the other, so at most one type is chosen. Hover previews go off for
// both areas, as the unchosen one would otherwise look chosen under the mouse. The hand cursor
// stays only where a press would still change something.
void RConnectMicType::sltChooseVideoMic()
{
    m_videoMark->show();
    m_voiceMark->hide();
    setHoverLooks(false, false);
    m_voiceArea->setCursor(Qt::PointingHandCursor);
    m_videoArea->setCursor(Qt::ArrowCursor);
}

// Mirror of sltChooseVideoMic; the two must change together, or both marks could be shown at once
// and voice would win in sltStartConnectMic.
void RConnectMicType::sltChooseVoiceMic()
{
    m_videoMark->hide();
    m_voiceMark->show();
    setHoverLooks(false, false);
    m_voiceArea->setCursor(Qt::ArrowCursor);
    m_videoArea->setCursor(Qt::PointingHandCursor);
}

void RConnectMicType::sltStartConnectMic()
{
    // The marks are the choice; isVisibleTo keeps it readable while hidden.
    if (m_voiceMark->isVisibleTo(this)) {
        // The types are 1 for voice and 2 for video; RConnectMicBroadCast also takes 1 as voice.
        emit RLiveMgr::getInstance()->sigRequestConnectMic(1);
    } else if (m_videoMark->isVisibleTo(this)) {
        emit RLiveMgr::getInstance()->sigRequestConnectMic(2);
    } else {
        // Nothing chosen yet: the dialog stays open and no request goes out.
        return;
    }
    // Closing leaves the marks as they are; the choice lasts until resetChoice or another pick.
    close();
}

bool RConnectMicType::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == m_voiceArea) {
            // click() runs the connected slot before it returns, so marks and cursors are already
            // updated here. Returning true ends the handling of the press.
            m_voiceButton->click();
            return true;
        }
        if (watched == m_videoArea) {
            m_videoButton->click();
            return true;
        }
    }
    // Other events, such as hover and paint, must pass through or the areas would stop drawing
    // their looks.
    return QWidget::eventFilter(watched, event);
}
