/*
 * Edits one whole number and sends it for the current room. setSpendNum fills the field, sltSave
 * reads it back and starts the request, and the reply decides whether the window closes. The
 * field's validator and length limit together keep typed input inside the range of an int, so
 * sltSave converts it without a check of its own.
 */
#include "room/settings/RSetLiveRoomSpeakSpend.h"

#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rutility/RRPromiseError.h"
#include "widgets/FramelessShell.h"
#include "widgets/MyMessageBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegExpValidator>
#include <QtPromise>

namespace {

const char* const kSpeakSpendStyle
    = "#RSetSpeakSpend{background:#0D0C1A;}"
      "#label_setSpendIcon{background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 rgba(97,18,255,0.15),"
      "stop:1 rgba(230,8,234,0.15));}"
      "#label_setSpendName{font:14px \"微软雅黑\";color:#FFFFFF;}"
      "#pushButton_close{border-image:url(:/panel_close.png);border:none;}"
      "#pushButton_close:hover{background:rgba(0,38,96,0.13);}"
      "#label_setName{font-size:12px;color:#FFFFFF;}"
      "#lineEdit_setSpendNum{color:#FFFFFF;background:rgba(27,26,44,1);border:1px solid rgba(27,26,44,1);"
      "border-radius:16px;padding-left:9px;}"
      "#label{background:#0D0C1A;}"
      "#pushButton_setSpendSave{border-radius:14px;font:12px \"PingFangSC-Regular\";color:#FFFFFF;"
      "background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 rgba(135,18,255,1),stop:1 rgba(51,180,255,1));}"
      "#pushButton_setSpendSave:hover{background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #388BFF,"
      "stop:1 #37DAFF);}";

} // namespace

RSetLiveRoomSpeakSpend::RSetLiveRoomSpeakSpend(QWidget* parent)
    : QWidget(parent)
{
    // The style sheet selects the window by this name, which differs from the class name; changing
    // one without the other loses the background.
    setObjectName(QStringLiteral("RSetSpeakSpend"));
    setWindowTitle(QStringLiteral("设置私聊消费"));
    // Needed for a QWidget subclass without its own paintEvent to paint the style sheet's
    // background.
    setAttribute(Qt::WA_StyledBackground);
    setFixedSize(300, 200);
    auto* shell = new FramelessShell(this, Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    FramelessShell::label({ QStringLiteral("label_setSpendIcon"), QRect(0, 0, 300, 36) }, this);
    shell->addTitle(
        { QStringLiteral("label_setSpendName"), QRect(16, 12, 100, 16), {}, QStringLiteral("私聊最低消费") });
    QPushButton* close = shell->addCloseButton({ QStringLiteral("pushButton_close"), QRect(270, 6, 24, 24) });
    close->setToolTip(QStringLiteral("关闭"));
    // Only the title band drags the window.
    shell->dragBy(QRect(0, 1, 300, 35));
    FramelessShell::label(
        { QStringLiteral("label_setName"), QRect(20, 60, 100, 12), {}, QStringLiteral("私聊最低消费(钻)") }, this);
    m_spendNum = new QLineEdit(this);
    m_spendNum->setObjectName(QStringLiteral("lineEdit_setSpendNum"));
    m_spendNum->setGeometry(20, 85, 252, 32);
    m_spendNum->setPlaceholderText(QStringLiteral("请输入钻石数量"));
    // Digits only, so no sign, point or space can be typed or pasted. An empty field still counts
    // as unfinished input, which lets the user clear it before typing a new number.
    m_spendNum->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[0-9]+$")), m_spendNum));
    // Eight digits reach at most 99999999, far below the int limit of 2147483647. Ten digits could
    // overflow, and toInt() would then return 0.
    m_spendNum->setMaxLength(8);
    FramelessShell::label({ QStringLiteral("label"), QRect(0, 150, 300, 1) }, this);
    m_save = FramelessShell::button(
        { QStringLiteral("pushButton_setSpendSave"), QRect(195, 160, 80, 28), {}, QStringLiteral("保存") }, this);
    setStyleSheet(QString::fromUtf8(kSpeakSpendStyle));
    connect(m_save, &QPushButton::clicked, this, &RSetLiveRoomSpeakSpend::sltSave);
}

RSetLiveRoomSpeakSpend::~RSetLiveRoomSpeakSpend() = default;

void RSetLiveRoomSpeakSpend::setSpendNum(int spendNum)
{
    // Replaces whatever the field holds, including a value left over from a refused save.
    m_spendNum->setText(QString::number(spendNum));
}

void RSetLiveRoomSpeakSpend::sltSave()
{
    // An empty field converts to 0, and 0 is sent like any other amount. Leading zeros do no harm:
    // "0050" is read as 50.
    const int value = m_spendNum->text().toInt(nullptr, 10);
    const QString roomId = RGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
    // A refused save leaves the dialog open with the typed value (the live
    // manager logs the failure); a reply after the dialog is gone is dropped.
    RLiveMgr::getInstance()
        ->updateLiveRoomSpeakSpend(roomId, value)
        .then(this,
            [this]() {
                // The handler takes no reply to check: a refused request arrives as a rejection
                // and passes by these lines, so the message and the closing belong to success
                // alone.
                MyMessageBox::showMessage(nullptr, QStringLiteral("提示"), QStringLiteral("设置成功!"), true);
                close();
            })
        .fail([](const RRPromiseError&) {})
        .fail([](const QtPromise::QPromiseContextException&) {});
}
