#include "room/mic/RHostSetChannelName.h"

#include "widgets/FramelessShell.h"
#include "widgets/MyMessageBox.h"

#include <QCloseEvent>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

RHostSetChannelName::RHostSetChannelName(QWidget* parent)
    : QDialog(parent)
    , m_monLayer(this)
{
    setObjectName(QStringLiteral("RHostSetChannelName"));
    setWindowTitle(QStringLiteral("设置密码"));
    setFixedSize(250, 228);
    auto* shell = new FramelessShell(this, Qt::Dialog);
    // Escape closes as the close button does, so the owner's mask goes with it.
    shell->setEscape(FramelessShell::Escape::Closes);

    // Not dragged: the band is a plain label.
    ui.label_Name = FramelessShell::label({ QStringLiteral("label_Name"), QRect(0, 0, 250, 36), {}, {}, true }, this);
    ui.label_iocn = shell->addTitle(
        { QStringLiteral("label_iocn"), QRect(20, 10, 56, 14), {}, QStringLiteral("设置密码"), true });
    ui.label_setpwd = FramelessShell::label(
        { QStringLiteral("label_setpwd"), QRect(20, 70, 56, 20), {}, QStringLiteral("设置密码"), true }, this);
    ui.label_setpwd->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ui.label_png = FramelessShell::label({ QStringLiteral("label_png"), QRect(200, 70, 38, 20), {}, {}, true }, this);
    ui.label_png->setScaledContents(true);
    ui.pushButton_pwd
        = FramelessShell::button({ QStringLiteral("pushButton_pwd"), QRect(10, 60, 230, 37), {}, {}, true }, this);
    ui.pushButton_pwd->setFlat(true);
    ui.label_2 = new QLabel(this);
    ui.label_2->setObjectName(QStringLiteral("label_2"));
    ui.label_2->setGeometry(0, 90, 250, 12);
    ui.label_2->setFixedWidth(250);
    ui.label_roompwd = FramelessShell::label(
        { QStringLiteral("label_roompwd"), QRect(20, 120, 56, 20), {}, QStringLiteral("房间密码"), true }, this);
    ui.lineEdit_pwd = new QLineEdit(this);
    ui.lineEdit_pwd->setObjectName(QStringLiteral("lineEdit_pwd"));
    ui.lineEdit_pwd->setGeometry(90, 120, 150, 20);
    ui.lineEdit_pwd->setFixedSize(150, 20);
    ui.lineEdit_pwd->setAlignment(Qt::AlignCenter);
    ui.lineEdit_pwd->setCursor(Qt::ArrowCursor);
    // A password is never shown in clear, also not while it is typed.
    ui.lineEdit_pwd->setEchoMode(QLineEdit::Password);
    ui.label = new QLabel(this);
    ui.label->setObjectName(QStringLiteral("label"));
    ui.label->setGeometry(0, 140, 250, 12);
    ui.label->setFixedWidth(250);
    ui.pushButton_save = FramelessShell::button(
        { QStringLiteral("pushButton_save"), QRect(150, 180, 80, 28), {}, QStringLiteral("确认"), true }, this);
    // Above everything else.
    ui.pushButton_close
        = shell->addCloseButton({ QStringLiteral("pushButton_close"), QRect(220, 6, 24, 24), {}, {}, true });
    ui.pushButton_close->setMaximumSize(24, 22);
    ui.pushButton_close->setToolTip(QStringLiteral("关闭"));
    setStyleSheet(QStringLiteral(
        "#RHostSetChannelName { background-color: #0D0C1A; }"
        "#label_Name { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 rgba(97, 18, 255, 15%),"
        " stop:1 rgba(230, 8, 234, 15%)); }"
        "#label_iocn { background: transparent; font-family: \"微软雅黑\"; font-size: 14px; color: white; }"
        "#label_setpwd, #label_roompwd { font-family: \"微软雅黑\"; font-size: 12px; color: white; }"
        "#label_2, #label { color: rgba(93, 62, 255, 0.4); border-bottom: 1px solid rgba(93, 62, 255, 0.4); }"
        "#pushButton_pwd { background: transparent; border: none; }"
        "#lineEdit_pwd { font-family: \"宋体\"; font-size: 11pt; background: transparent; border: none;"
        " color: white; }"
        "#pushButton_close { border: none; image: url(:/panel_close.png); }"
        "#pushButton_close:hover { background: rgba(0, 38, 96, 0.13); }"
        "#pushButton_save { font-family: \"微软雅黑\"; background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
        " stop:0 rgba(135, 18, 255, 1), stop:1 rgba(51, 180, 255, 1)); border-radius: 14px; color: white;"
        " font-size: 12px; }"
        "#pushButton_save:hover { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #388BFF,"
        " stop:1 #37DAFF); }"));

    ui.lineEdit_pwd->setFocus(Qt::OtherFocusReason);
    ui.lineEdit_pwd->setValidator(new QIntValidator(0, 999999, this));
    ui.lineEdit_pwd->setPlaceholderText(QStringLiteral("请输入4到6位数字"));
    connect(ui.pushButton_pwd, &QPushButton::clicked, this, &RHostSetChannelName::sltSetPwd);
    connect(ui.pushButton_save, &QPushButton::clicked, this, &RHostSetChannelName::sltSaveName);
    m_monLayer.resize(size());
    m_monLayer.hide();
    showSwitch(false);
}

RHostSetChannelName::~RHostSetChannelName() = default;

void RHostSetChannelName::showSwitch(bool on)
{
    m_switchState = on ? 1 : 0;
    ui.label_png->setPixmap(
        QPixmap(on ? QStringLiteral(":/live_setting_ic_kai.png") : QStringLiteral(":/live_setting_ic_guan.png")));
    ui.label_roompwd->setVisible(on);
    ui.lineEdit_pwd->setVisible(on);
    ui.label->setVisible(on);
}

void RHostSetChannelName::setPwdState(bool noPwd)
{
    showSwitch(!noPwd);
}

void RHostSetChannelName::sltSetPwd()
{
    showSwitch(m_switchState == 0);
}

void RHostSetChannelName::sltSaveName()
{
    const QString text = ui.lineEdit_pwd->text();
    const int n = text.length();
    if (n != 0 && (n < 4 || n > 6)) {
        m_monLayer.show();
        MyMessageBox::showMessage(this, QStringLiteral("提示"),
            QStringLiteral("密码不能超过6位数字或者少于4位数字，请重输！"), true, QString());
        m_monLayer.hide();
        return;
    }
    emit sendData(text);
    close();
}

void RHostSetChannelName::closeEvent(QCloseEvent* event)
{
    emit sigCloseSpMonLayer();
    QDialog::closeEvent(event);
}
