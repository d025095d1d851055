/*
 * Lets the user pick a performance time or switch it off, and saves the pick for the room. The
 * seconds come from a button's label and not from its member name, because initTimeOptions may
 * replace the labels with configured ones. Checking a button, by click or by code, fires toggled,
 * whose slot stores the time in m_nTime; sltSaveData sends that value. The live manager's
 * m_talentTime holds the last accepted time: it is read when the choices are set up and written
 * after a successful save.
 */
#include "room/settings/RTalentShow.h"

#include "live/manager/RLiveMgr.h"
#include "rglobal/RSystemConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rutility/RRPromiseError.h"
#include "service/requests/getResponseErrorText.h"
#include "widgets/FramelessShell.h"
#include "widgets/MyMessageBox.h"

#include <QDebug>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtPromise>

namespace {

const char* const kTalentShowStyle
    = "#RTalentShowWidget{background:rgba(13,12,26,1);color:#FFFFFF;}"
      "QRadioButton{font:14px \"微软雅黑\";color:#FFFFFF;}"
      "QRadioButton::indicator{width:22px;height:22px;border-radius:15px;image:url(:/ic_weixuanzhong.png);}"
      "QRadioButton::indicator:checked{image:url(:/xz_sle_circle.png);}"
      "#label{background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 rgba(97,18,255,15%),"
      "stop:1 rgba(230,8,234,15%));}"
      "#pushButton_close{border-image:url(:/panel_close.png);border:none;}"
      "#pushButton_close:hover{background:rgba(0,38,96,0.13);}"
      "#label_showName{font:14px \"PingFangSC-Semibold\";color:#FFFFFF;}"
      "#pushButton_showCancel{border:2px solid rgba(93,62,255,1);border-radius:14px;"
      "font:12px \"PingFangSC-Regular\";color:#FFFFFF;background:transparent;}"
      "#pushButton_showSave{border-radius:14px;font-size:12px;font-family:\"weiruanyahei\";color:#FFFFFF;"
      "background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 rgba(135,18,255,1),stop:1 rgba(51,180,255,1));}"
      "#pushButton_showCancel:hover,#pushButton_showSave:hover{background:qlineargradient(x1:0,y1:0,x2:1,y2:0,"
      "stop:0 #388BFF,stop:1 #37DAFF);}";

QRadioButton* radio(const char* name, const QRect& place, const QString& text, QWidget* parent)
{
    auto* button = new QRadioButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(place);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

RTalentShow::RTalentShow(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RTalentShowWidget"));
    setWindowTitle(QStringLiteral("才艺表演"));
    setAttribute(Qt::WA_StyledBackground);
    setFixedSize(250, 252);
    auto* shell = new FramelessShell(this, Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    FramelessShell::label({ QStringLiteral("label"), QRect(0, 0, 250, 36) }, this);
    QPushButton* close = shell->addCloseButton({ QStringLiteral("pushButton_close"), QRect(220, 6, 24, 24) });
    close->setToolTip(QStringLiteral("关闭"));
    shell->addTitle({ QStringLiteral("label_showName"), QRect(10, 10, 61, 16), {}, QStringLiteral("才艺表演") });
    shell->dragBy(QRect(0, 1, 250, 35));
    // One parent: the four choices exclude each other.
    m_close = radio("radioButton_close", QRect(24, 47, 171, 37), QStringLiteral("关闭表演时间"), this);
    m_20s = radio("radioButton_20s", QRect(24, 84, 171, 37), QStringLiteral("20秒"), this);
    m_30s = radio("radioButton_30s", QRect(24, 121, 161, 37), QStringLiteral("30秒"), this);
    m_60s = radio("radioButton_60s", QRect(24, 158, 161, 37), QStringLiteral("60秒"), this);
    QPushButton* cancel = FramelessShell::button(
        { QStringLiteral("pushButton_showCancel"), QRect(60, 210, 80, 28), {}, QStringLiteral("取消") }, this);
    QPushButton* save = FramelessShell::button(
        { QStringLiteral("pushButton_showSave"), QRect(160, 210, 80, 28), {}, QStringLiteral("保存") }, this);
    setStyleSheet(QString::fromUtf8(kTalentShowStyle));

    connect(this, &RTalentShow::sigCloseWidget, this, &QWidget::close);
    connect(save, &QPushButton::clicked, this, &RTalentShow::sltSaveData);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    // toggled and not clicked, so that setChecked() in initTimeOptions updates m_nTime as well.
    connect(m_close, &QRadioButton::toggled, this, &RTalentShow::sltCloseTalnetShow);
    connect(m_20s, &QRadioButton::toggled, this, &RTalentShow::slt20TalnetShow);
    connect(m_30s, &QRadioButton::toggled, this, &RTalentShow::slt30TalnetShow);
    connect(m_60s, &QRadioButton::toggled, this, &RTalentShow::slt60TalnetShow);
}

RTalentShow::~RTalentShow() = default;

void RTalentShow::initTimeOptions()
{
    RSystemConfigMgr* config = RSystemConfigMgr::getInstance();
    // Without this entry the labels from the constructor stay.
    if (config->isConfigData(QStringLiteral("52"))) {
        const QStringList parts = config->getInfoById(QStringLiteral("52")).configValue.split(QLatin1Char(','));
        QRadioButton* buttons[] = { m_20s, m_30s, m_60s };
        // Both limits count: a value with two parts leaves the third label as it was, and a fourth
        // part is ignored. The labels have to be set before a button is checked below, since
        // checking reads the time from the label.
        for (int i = 0; i < 3 && i < parts.size(); ++i)
            buttons[i]->setText(parts.at(i));
    }
    const int time = RLiveMgr::getInstance()->m_talentTime;
    // Zero or less means the show is off, the same meaning that m_nTime has when m_close is
    // checked.
    if (time <= 0) {
        m_close->setChecked(true);
        return;
    }
    const QString number = QString::number(time);
    for (QRadioButton* button : { m_20s, m_30s, m_60s }) {
        // The first label containing the number wins. For 30, "20秒" does not contain "30" and
        // "30秒" does, so m_30s is checked. When no label fits, the selection stays as it is.
        if (button->text().contains(number)) {
            button->setChecked(true);
            return;
        }
    }
}

void RTalentShow::takeTimeOf(QRadioButton* button)
{
    QString text = button->text();
    // "20秒" becomes "20" and then 20. Configured labels therefore have to be a plain number with
    // or without "秒"; other wording fails to convert and gives 0, which is the value for off.
    text.remove(QStringLiteral("秒"));
    m_nTime = text.toInt(nullptr, 10);
}

void RTalentShow::sltCloseTalnetShow(bool check)
{
    // A change of choice fires toggled twice, with false for the button that loses the mark and
    // true for the new one. Without this test, here and in the three slots below, the old button
    // would also write its time.
    if (check)
        m_nTime = 0;
}

void RTalentShow::slt20TalnetShow(bool check)
{
    if (check)
        takeTimeOf(m_20s);
}

void RTalentShow::slt30TalnetShow(bool check)
{
    if (check)
        takeTimeOf(m_30s);
}

void RTalentShow::slt60TalnetShow(bool check)
{
    if (check)
        takeTimeOf(m_60s);
}

void RTalentShow::sltSaveData()
{
    const QString roomId = RGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
    // Copied so that the value stored on success is the one that was sent, even if the choice
    // changes before the reply or the dialog is gone by then.
    const int time = m_nTime;
    // Whatever the answer, the dialog closes after it, unless it is already gone.
    RLiveMgr::getInstance()
        ->talentShowAction(roomId, time)
        .then([time](const RRServerResponse& response) {
            if (response.state == RRServerResponse::kStateSuccess) {
                // This handler is not bound to the dialog and uses none of its members, so the
                // accepted time is kept even when the dialog has been deleted.
                RLiveMgr::getInstance()->m_talentTime = time;
                return;
            }
            const QString text = getResponseErrorText(response);
            MyMessageBox::showMessage(nullptr, QStringLiteral("提示"), text, false);
            // Passes the refusal on to the log handler below. That handler settles the failure,
            // and the closing step then runs as it does after a success.
            throw RRPromiseError(text, response.state);
        })
        .fail([](const RRPromiseError& error) {
            qInfo().noquote() << "setTalentTime fail1" << error.getText() << error.getCode();
        })
        .fail([](const QString& text) { qInfo().noquote() << "setTalentTime fail2" << text; })
        .fail([]() {})
        .finally(this, [this]() { emit sigCloseWidget(); });
}
