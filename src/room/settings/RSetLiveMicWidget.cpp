/*
 * Edits the switch and the turn length, then saves them with up to two requests in a row.
 * m_bMicOpen follows the switch and decides whether the second request is sent. Two rules keep the
 * Save button in step with the input, one run by text changes and one by clicks on the switch.
 * Both requests are bound to the window as context, so their handlers do not run once it is
 * deleted, and both chains end in logFailures. Closing after a save goes through sigCloseWidget,
 * which is connected to close() and can also be heard by the owner.
 */
#include "room/settings/RSetLiveMicWidget.h"

#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rutility/RRPromiseError.h"
#include "service/requests/getResponseErrorText.h"
#include "widgets/FramelessShell.h"
#include "widgets/MyMessageBox.h"

#include <QDebug>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtPromise>

namespace {

// The radio indicator is shrunk to nothing and the button's whole face carries the on or off
// picture, so the radio button looks like a sliding switch.
const char* const kLiveMicStyle = "#liveMicWidget{background:#0D0C1A;}"
                                  "#pushButton_close{border-image:url(:/panel_close.png);border:none;}"
                                  "#pushButton_close:hover{background:rgba(0,38,96,0.13);}"
                                  "QRadioButton::indicator{width:0px;height:0px;}"
                                  "QRadioButton{border-image:url(:/live_setting_ic_guan.png);}"
                                  "QRadioButton:checked{border-image:url(:/live_setting_ic_kai.png);}"
                                  "#label_Name{font:14px \"PingFangSC-Semibold\";color:#FFFFFF;}"
                                  "#label_item2{font:14px \"PingFangSC-Semibold\";color:#FFFFFF;}";

// The reply check of the two requests: a refused one rejects with its text.
void checkReply(const RRServerResponse& response)
{
    // Throwing inside a then() handler rejects the promise, so the text and state arrive in the
    // RRPromiseError handler of logFailures.
    if (response.state != RRServerResponse::kStateSuccess)
        throw RRPromiseError(getResponseErrorText(response), response.state);
}

// A reply that comes after the window is gone is dropped without a word.
template <typename T> void logFailures(const QtPromise::QPromise<T>& chain, const QString& tag)
{
    // The order matters: the first handler that fits takes the failure. The one without an
    // argument fits anything, so it has to be last, and the context exception has to be taken
    // before it or a closed window would be logged as a failure.
    chain.fail([](const QtPromise::QPromiseContextException&) {})
        .fail([tag](const RRPromiseError& error) { qInfo().noquote() << tag << error.getText() << error.getCode(); })
        .fail([tag](const QString& text) { qInfo().noquote() << tag << text; })
        .fail([tag]() { qInfo().noquote() << tag; });
}

} // namespace

RSetLiveMicWidget::RSetLiveMicWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("liveMicWidget"));
    setWindowTitle(QStringLiteral("观众连麦"));
    // A QWidget subclass without a paintEvent of its own needs this to paint the background from
    // its style sheet.
    setAttribute(Qt::WA_StyledBackground);
    setFixedSize(300, 201);
    auto* shell = new FramelessShell(this, Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    FramelessShell::label(
        { QStringLiteral("label_2"), QRect(0, 0, 300, 36), QStringLiteral("background: #0D0C1A;"), {}, true }, this);
    FramelessShell::label(
        { QStringLiteral("label"), QRect(0, 0, 300, 36),
            QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 rgba(97, 18, 255, 15%),"
                           " stop:1 rgba(230, 8, 234, 15%));"),
            {}, true },
        this);
    shell->addTitle({ QStringLiteral("label_Name"), QRect(20, 10, 63, 16), {}, QStringLiteral("观众连麦") });
    QPushButton* close = shell->addCloseButton({ QStringLiteral("pushButton_close"), QRect(270, 6, 24, 24) });
    close->setToolTip(QStringLiteral("关闭"));
    shell->dragBy(QRect(0, 1, 300, 35));
    FramelessShell::label(
        { QStringLiteral("label_item2"), QRect(24, 61, 72, 14), {}, QStringLiteral("观众连麦") }, this);
    m_switch = new QRadioButton(this);
    m_switch->setObjectName(QStringLiteral("radioButton_contrl"));
    m_switch->setGeometry(226, 55, 50, 26);
    m_switch->setFixedSize(50, 26);
    m_switch->setCursor(Qt::PointingHandCursor);
    // A lone switch: it must uncheck on a second click.
    m_switch->setAutoExclusive(false);

    // Holds the caption and the field together, so the switch shows or hides the whole duration
    // row with one call.
    m_center = new QWidget(this);
    m_center->setObjectName(QStringLiteral("widget_center"));
    m_center->setGeometry(0, 95, 300, 51);
    m_center->setFixedWidth(300);
    FramelessShell::label({ QStringLiteral("label_item"), QRect(24, 10, 71, 31),
                              QStringLiteral("font-family: \"PingFangSC-Semibold\"; font-size: 12px;"
                                             " color: rgb(255, 255, 255);"),
                              QStringLiteral("连麦时长 (S)") },
        m_center);
    m_timerNum = new QLineEdit(m_center);
    m_timerNum->setObjectName(QStringLiteral("lineEdit_timerNum"));
    m_timerNum->setGeometry(114, 10, 162, 32);
    m_timerNum->setFixedSize(162, 32);
    m_timerNum->setPlaceholderText(QStringLiteral("请输入连麦时长"));
    m_timerNum->setStyleSheet(QStringLiteral("border-radius: 16px; background: rgba(38, 37, 61, 1);"
                                             " font-family: \"PingFangSC-Semibold\"; font-size: 12px;"
                                             " color: rgb(255, 255, 255); padding-left: 10px;"));
    // Stops typed or pasted text such as "10000", but lets "0" through, since a number below the
    // minimum counts as unfinished input. setText() is not checked at all. applyTextRule deals
    // with the lone zero.
    m_timerNum->setValidator(new QIntValidator(1, 9999, m_timerNum));

    QPushButton* cancel = FramelessShell::button(
        { QStringLiteral("pushButton_micCancel"), QRect(110, 163, 80, 28),
            QStringLiteral("QPushButton { background: rgba(13, 12, 26, 1); color: rgb(255, 255, 255);"
                           " border-radius: 14px; font-family: \"PingFangSC-Regular\"; font-size: 12px;"
                           " border: 1px solid rgba(93, 62, 255, 1); }"
                           "QPushButton:hover { background: rgba(51, 180, 255, 1); }"),
            QStringLiteral("取消"), true },
        this);
    m_save = FramelessShell::button(
        { QStringLiteral("pushButton_micSave"), QRect(200, 163, 80, 28),
            QStringLiteral("QPushButton { background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
                           " stop:0 rgba(135, 18, 255, 1), stop:1 rgba(51, 180, 255, 1)); border-radius: 14px;"
                           " font-family: \"PingFangSC-Regular\"; font-size: 12px; color: #FFFFFF; }"
                           "QPushButton:disabled { background: rgb(192, 192, 192); }"
                           "QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
                           " stop:0 #388BFF, stop:1 #37DAFF); }"),
            QStringLiteral("保存"), true },
        this);
    setStyleSheet(QString::fromUtf8(kLiveMicStyle));

    // textChanged also fires for setText(), so a duration filled in by setMicSetting passes the
    // same rule as a typed one.
    connect(m_timerNum, &QLineEdit::textChanged, this, [this]() { applyTextRule(); });
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(m_save, &QPushButton::clicked, this, [this]() { save(); });
    // clicked comes only from the user. setChecked() in setMicSetting does not emit it, so that
    // method has to set the flag and the row's visibility itself.
    connect(m_switch, &QRadioButton::clicked, this, [this]() { applySwitchRule(); });
    connect(this, &RSetLiveMicWidget::sigCloseWidget, this, &QWidget::close);
}

RSetLiveMicWidget::~RSetLiveMicWidget() = default;

void RSetLiveMicWidget::setMicSetting(int micTime, bool isOpen)
{
    m_bMicOpen = isOpen;
    m_switch->setChecked(isOpen);
    m_center->setVisible(isOpen);
    // A new text runs applyTextRule: 60 gives "60" and enables Save, while 0 gives "0", which is
    // cleared at once and leaves the placeholder showing.
    m_timerNum->setText(QStringLiteral("%1").arg(micTime));
}

void RSetLiveMicWidget::applyTextRule()
{
    const QString text = m_timerNum->text();
    if (text.size() == 1 && text.toInt() == 0) {
        // A lone "0" is no duration; clearing runs the rule again.
        m_timerNum->clear();
        // clear() has already run this method again, with empty text, and disabled Save. The local
        // text still holds "0", so going on from here would enable it again.
        return;
    }
    // Any duration the validator let through may be saved, however it came
    // (typed, pasted or filled in).
    m_save->setEnabled(!text.isEmpty());
}

void RSetLiveMicWidget::applySwitchRule()
{
    if (m_switch->isChecked()) {
        m_bMicOpen = true;
        m_center->show();
        // The switch-off branch enables Save whatever the field holds, so an empty field has to be
        // caught again when the switch goes back on. With a duration present the button keeps its
        // state.
        if (m_timerNum->text().isEmpty())
            m_save->setEnabled(false);
    } else {
        m_bMicOpen = false;
        m_center->hide();
        // Without the mic no duration is sent, so an empty field must not block saving.
        m_save->setEnabled(true);
    }
}

void RSetLiveMicWidget::save()
{
    const QString roomId = RGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
    // The reply may come after the window is closed and deleted: it then does
    // nothing (no close, no mic-time request).
    logFailures(RLiveMgr::getInstance()
                    ->roomAction10(roomId, m_bMicOpen)
                    .then(this,
                        [this, roomId](const RRServerResponse& response) {
                            // Checked here and not by checkReply because the text is also shown to
                            // the user. The throw skips the length request and the closing, so the
                            // window stays open with its input, and logFailures logs the error.
                            if (response.state != RRServerResponse::kStateSuccess) {
                                const QString text = getResponseErrorText(response);
                                MyMessageBox::showMessage(nullptr, QStringLiteral("提示"), text, false);
                                throw RRPromiseError(text, response.state);
                            }
                            // With the switch off the room needs no length and the window just
                            // closes. With it on, the length request is started first, and the
                            // closing does not wait for its reply.
                            if (m_bMicOpen)
                                sendMicTime(roomId);
                            emit sigCloseWidget();
                        }),
        QStringLiteral("保存连麦设置失败!"));
}

void RSetLiveMicWidget::sendMicTime(const QString& roomId)
{
    // Read when the switch reply has arrived, not when Save was pressed. Text that is no number
    // would give 0.
    const int seconds = m_timerNum->text().toInt(nullptr, 10);
    logFailures(RLiveMgr::getInstance()
                    ->setAudienceMicTime(roomId, seconds)
                    .then(this,
                        [this](const RRServerResponse& response) {
                            // A refusal throws past the signal below and is only logged, without a
                            // message box.
                            checkReply(response);
                            emit sigCloseWidget();
                        }),
        QStringLiteral("设置连麦时长失败!"));
}
