#include "room/mic/RHostSetVC.h"

#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rutility/RRPromiseError.h"
#include "service/requests/getResponseErrorText.h"
#include "service/rooms/rRoomInfo.h"
#include "service/rooms/rRoomInfoManager.h"
#include "widgets/FramelessShell.h"
#include "widgets/MyMessageBox.h"
#include "widgets/WindowPolicy.h"

#include <QDebug>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QtPromise>

namespace {

const char* const kLockedText = "当前只有管理员才能发言";
const char* const kOpenText = "当前所有人可以发言";
const int kNameMaxBytes = 24;
const int kStripDragBand = 48;
// The room action that sets the channel's mic-order mode.
const int kMicApproveMode = 29;

// A line edit's number: its trimmed text in base 10, 0 when it does not convert.
int numberOf(const QLineEdit* edit)
{
    return edit->text().trimmed().toInt(nullptr, 10);
}

QLabel* sizedLabel(
    QWidget* parent, const char* name, const QRect& geometry, const QString& text = QString(), bool fixed = true)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    if (fixed) {
        label->setFixedSize(geometry.size());
    }
    return label;
}

QLineEdit* placedEdit(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(geometry);
    edit->setFixedSize(geometry.size());
    return edit;
}

// A flat, transparent button over a whole row: a click anywhere on the row.
QPushButton* rowButton(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    button->setFixedSize(geometry.size());
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    return button;
}

const char* const kHostSetStyle
    = "QLabel { font-family: \"微软雅黑\"; font-size: 12px; color: rgba(255, 255, 255, 0.9); }"
      "#frame { background-color: #0D0C1A; border: 2px solid #2C2B3D; border-radius: 6px; }"
      "#label_AllName { background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
      " stop:0 rgba(97, 18, 255, 15%), stop:1 rgba(230, 8, 234, 15%));"
      " border-top-left-radius: 4px; border-top-right-radius: 4px; }"
      "QLineEdit { padding-left: 6px; border-radius: 16px; background: rgba(27, 26, 44, 1);"
      " color: rgba(255, 255, 255, 0.9); font-size: 14px; font-family: \"Microsoft YaHei\";"
      " border: none; }"
      "#pushButton_cancel { border: none; image: url(:/panel_close.png); }"
      "#pushButton_cancel:hover { background: rgba(0, 38, 96, 0.13); }"
      "#label_hostItem { font-family: \"PingFangSC-Semibold\"; font-size: 16px; color: white; }"
      "#label_4 { border: 1px solid rgba(93, 62, 255, 1); border-radius: 16px; }"
      "QRadioButton { border-radius: 16px; color: rgba(142, 142, 147, 1);"
      " background: rgba(13, 12, 26, 1); padding-left: 18px; }"
      "QRadioButton::indicator { width: 0px; height: 0px; border: none; }"
      "QRadioButton:checked { color: white; background: rgba(93, 62, 255, 1); }"
      "#label_type { color: #C8C8C8; }"
      "#label_13, #label_15, #label_16 { color: white; }"
      "#label_p4 { border-image: url(:/Group.png); }"
      "#label { color: rgba(93, 62, 255, 0.3); }"
      "#pushButton_save { background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
      " stop:0 rgba(135, 18, 255, 1), stop:1 rgba(51, 180, 255, 1)); border-radius: 20px;"
      " color: white; font-weight: bold; font-size: 16px; font-family: \"Microsoft YaHei\"; }"
      "#pushButton_save:hover { background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
      " stop:0 #388BFF, stop:1 #37DAFF); }"
      "#pushButton_save:disabled { color: rgb(192, 192, 192);"
      " background: rgba(220, 220, 220, 0.5); }";

} // namespace

RHostSetVC::RHostSetVC(QWidget* parent)
    : QWidget(parent)
    , m_setChannelName(nullptr)
    , m_msgWidget(nullptr)
    , m_saveMsgWidget(nullptr)
    , m_monLayer(this)
{
    setupUi();
    auto* shell = new FramelessShell(
        this, Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint, FramelessShell::Translucent);
    shell->dragBy(QRect(0, 1, QWIDGETSIZE_MAX, kStripDragBand - 1));
    auto* shadow = new QGraphicsDropShadowEffect(ui.frame);
    shadow->setOffset(0, 0);
    shadow->setColor(Qt::black);
    shadow->setBlurRadius(5);
    ui.frame->setGraphicsEffect(shadow);
    setFocusPolicy(Qt::StrongFocus);
    initChannelData();
    ui.pushButton_save->setEnabled(false);

    ui.lineEdit_VCName->setPlaceholderText(QStringLiteral("不超过24字符(中文12个)"));
    ui.lineEdit_pTime->setValidator(new QIntValidator(0, 9999, this));
    ui.lineEdit_pTime->setPlaceholderText(QStringLiteral("数字不超过9999"));
    ui.lineEdit_liveTime->setValidator(new QIntValidator(0, 9999, this));
    ui.lineEdit_liveTime->setPlaceholderText(QStringLiteral("数字不超过9999"));
    ui.lineEdit_diaNum->setValidator(new QIntValidator(0, 1410065407, this));
    ui.lineEdit_diaNum->setPlaceholderText(QStringLiteral("只能是正整数哦"));

    connect(ui.pushButton_cancel, &QPushButton::clicked, this, &RHostSetVC::sltCloseWidget);
    connect(ui.pushButton_save, &QPushButton::clicked, this, &RHostSetVC::sltSaveData);
    connect(ui.pushButton_pwd, &QPushButton::clicked, this, &RHostSetVC::sltSetPwd);
    connect(ui.pushButton_setSpeak, &QPushButton::clicked, this, &RHostSetVC::sltSetSpeak);
    connect(ui.pushButton_setNew, &QPushButton::clicked, this, &RHostSetVC::sltSetServeChannel);
    connect(ui.pushButton_setRoot, &QPushButton::clicked, this, &RHostSetVC::sltSetTouristRoot);
    for (QLineEdit* edit : { ui.lineEdit_VCName, ui.lineEdit_liveTime, ui.lineEdit_pTime, ui.lineEdit_diaNum }) {
        connect(edit, &QLineEdit::textChanged, this, [this] { ui.pushButton_save->setEnabled(true); });
    }
    for (QRadioButton* radio : { ui.radioButton_type1, ui.radioButton_type2 }) {
        connect(radio, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked) {
                ui.pushButton_save->setEnabled(true);
            }
        });
    }

    m_monLayer.resize(size());
    m_monLayer.hide();
    for (QDialog* dialog : std::initializer_list<QDialog*> { &m_setChannelName, &m_msgWidget, &m_saveMsgWidget }) {
        dialog->setModal(true);
    }
    connect(&m_msgWidget, &RMsgWidget::sendChannelData, this, &RHostSetVC::receiveChannelData);
    connect(&m_saveMsgWidget, &RSaveMsgWidget::sendMsgData, this, &RHostSetVC::receiveMsgData);
    connect(&m_setChannelName, &RHostSetChannelName::sendData, this, &RHostSetVC::receiveData);
    connect(&m_setChannelName, &RHostSetChannelName::sigCloseSpMonLayer, &m_monLayer, &QWidget::hide);
    connect(&m_msgWidget, &RMsgWidget::sigCloseSpMonLayer, &m_monLayer, &QWidget::hide);
    connect(&m_saveMsgWidget, &RSaveMsgWidget::sigCloseSpMonLayer, &m_monLayer, &QWidget::hide);
}

RHostSetVC::~RHostSetVC() = default;

void RHostSetVC::setupUi()
{
    setObjectName(QStringLiteral("RHostSetVC"));
    setWindowTitle(QStringLiteral("频道设置"));
    resize(373, 558);
    setMinimumSize(373, 558);
    setMaximumSize(373, 623);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->setContentsMargins(2, 2, 2, 2);
    ui.frame = new QFrame(this);
    ui.frame->setObjectName(QStringLiteral("frame"));
    ui.frame->setFrameShape(QFrame::StyledPanel);
    ui.frame->setFrameShadow(QFrame::Raised);
    ui.frame->setFixedSize(369, 556);
    grid->addWidget(ui.frame, 0, 0);
    QFrame* f = ui.frame;

    ui.label_AllName = sizedLabel(f, "label_AllName", QRect(0, 0, 369, 48));
    ui.label_AllName->setAlignment(Qt::AlignCenter);
    ui.label_hostItem = sizedLabel(f, "label_hostItem", QRect(20, 16, 70, 16), QStringLiteral("频道设置"), false);
    ui.pushButton_cancel = new QPushButton(f);
    ui.pushButton_cancel->setObjectName(QStringLiteral("pushButton_cancel"));
    ui.pushButton_cancel->setGeometry(327, 14, 24, 24);
    ui.pushButton_cancel->setMaximumSize(24, 22);
    ui.pushButton_cancel->setToolTip(QStringLiteral("关闭"));
    ui.pushButton_cancel->setCursor(Qt::PointingHandCursor);

    sizedLabel(f, "label_2", QRect(30, 70, 55, 15), QStringLiteral("频道名称："));
    ui.lineEdit_VCName = placedEdit(f, "lineEdit_VCName", QRect(140, 60, 200, 32));
    sizedLabel(f, "label_3", QRect(30, 119, 95, 12), QStringLiteral("直播麦序时长(S)  "));
    ui.lineEdit_liveTime = placedEdit(f, "lineEdit_liveTime", QRect(140, 109, 200, 32));
    sizedLabel(f, "label_5", QRect(30, 165, 95, 15), QStringLiteral("观众麦序时长(S)"));
    ui.lineEdit_pTime = placedEdit(f, "lineEdit_pTime", QRect(140, 155, 200, 32));
    sizedLabel(f, "label_7", QRect(30, 212, 60, 15), QStringLiteral("开播模式："));
    sizedLabel(f, "label_4", QRect(140, 201, 201, 34), QString(), false);
    ui.radioButton_type1 = new QRadioButton(QStringLiteral(" 主持审批"), f);
    ui.radioButton_type1->setObjectName(QStringLiteral("radioButton_type1"));
    ui.radioButton_type1->setGeometry(140, 202, 100, 32);
    ui.radioButton_type1->setChecked(true);
    ui.radioButton_type2 = new QRadioButton(QStringLiteral(" 自由排麦"), f);
    ui.radioButton_type2->setObjectName(QStringLiteral("radioButton_type2"));
    ui.radioButton_type2->setGeometry(240, 202, 100, 32);
    for (QRadioButton* radio : { ui.radioButton_type1, ui.radioButton_type2 }) {
        radio->setCursor(Qt::PointingHandCursor);
    }

    sizedLabel(f, "label_9", QRect(30, 244, 100, 40), QStringLiteral("设置密码"));
    ui.label_pwd = sizedLabel(f, "label_pwd", QRect(151, 249, 170, 30), QStringLiteral("无"));
    ui.label_pwd->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui.label_p4 = sizedLabel(f, "label_p4", QRect(325, 257, 15, 15));
    ui.label_p4->setCursor(Qt::PointingHandCursor);
    ui.pushButton_pwd = rowButton(f, "pushButton_pwd", QRect(30, 251, 310, 26));

    sizedLabel(f, "label_11", QRect(30, 305, 100, 15), QStringLiteral("私聊最低消费(钻)"));
    ui.lineEdit_diaNum = placedEdit(f, "lineEdit_diaNum", QRect(140, 295, 200, 32));

    sizedLabel(f, "label_13", QRect(30, 342, 250, 14), QStringLiteral("锁定公屏"));
    ui.label_type = sizedLabel(f, "label_type", QRect(30, 362, 140, 14), QString::fromUtf8(kOpenText));
    ui.label_type->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ui.label_png1 = sizedLabel(f, "label_png1", QRect(290, 345, 50, 26));
    ui.pushButton_setSpeak = rowButton(f, "pushButton_setSpeak", QRect(30, 343, 310, 30));

    sizedLabel(f, "label_15", QRect(30, 399, 250, 14), QStringLiteral("设为招待频道"));
    ui.label_png2 = sizedLabel(f, "label_png2", QRect(289, 393, 50, 26));
    ui.pushButton_setNew = rowButton(f, "pushButton_setNew", QRect(30, 393, 310, 26));

    sizedLabel(f, "label_16", QRect(32, 444, 250, 14), QStringLiteral("允许游客进入频道"));
    ui.label_png3 = sizedLabel(f, "label_png3", QRect(289, 438, 50, 26));
    ui.label_png3->setCursor(Qt::PointingHandCursor);
    ui.pushButton_setRoot = rowButton(f, "pushButton_setRoot", QRect(30, 438, 310, 26));

    ui.pushButton_save = new QPushButton(QStringLiteral("保存"), f);
    ui.pushButton_save->setObjectName(QStringLiteral("pushButton_save"));
    ui.pushButton_save->setGeometry(84, 505, 200, 40);
    ui.pushButton_save->setFixedSize(200, 40);
    ui.pushButton_save->setCursor(Qt::PointingHandCursor);
    auto* line = new QLabel(f);
    line->setObjectName(QStringLiteral("label"));
    line->setGeometry(0, 550, 369, 16);
    line->setFixedWidth(369);

    for (QLabel* sw : { ui.label_png1, ui.label_png2, ui.label_png3 }) {
        setSwitch(sw, false);
    }
    // The row buttons lie above their labels and switches, the close button above all.
    for (QWidget* top : std::initializer_list<QWidget*> { ui.pushButton_pwd, ui.pushButton_setSpeak,
             ui.pushButton_setNew, ui.pushButton_setRoot, ui.pushButton_cancel }) {
        top->raise();
    }
    setStyleSheet(QString::fromUtf8(kHostSetStyle));
}

void RHostSetVC::setSwitch(QLabel* label, bool on)
{
    label->setScaledContents(true);
    label->setPixmap(
        QPixmap(on ? QStringLiteral(":/live_setting_ic_kai.png") : QStringLiteral(":/live_setting_ic_guan.png")));
}

int RHostSetVC::nameByteLength(const QString& name)
{
    int bytes = 0;
    const QVector<uint> codePoints = name.toUcs4();
    for (const uint c : codePoints) {
        bytes += c < 0x80 ? 1 : 2;
    }
    return bytes;
}

QString RHostSetVC::requestRoomId() const
{
    const QString current = RLiveMgr::getInstance()->m_roomId;
    return current.isEmpty() ? m_roomId : current;
}

QtPromise::QPromise<void> RHostSetVC::modifyChannel(const QString& key, const QString& value)
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    return mgr->modifyChannel(mgr->m_unionId, requestRoomId(), { key }, { value });
}

void RHostSetVC::initChannelData()
{
    m_roomId = RGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
    const QSharedPointer<rRoomInfo> room = rRoomInfoManager::getInstance()->getRoomInfo(m_roomId);
    if (!room) {
        return;
    }
    ui.lineEdit_VCName->setText(room->getRoomName());
    ui.lineEdit_liveTime->setText(QStringLiteral("%1").arg(room->getAnchorMicTime()));
    ui.lineEdit_pTime->setText(QStringLiteral("%1").arg(room->getMicTime()));
    ui.lineEdit_diaNum->setText(QString::number(room->getPchatMinSpend()));
    if (room->isApprove()) {
        ui.radioButton_type1->setChecked(true);
    } else {
        ui.radioButton_type2->setChecked(true);
    }
    ui.label_pwd->setText(room->isNeedPwd() ? QStringLiteral("******") : QStringLiteral("无"));
    m_receptionChannel = room->isVistorChannel();
    m_chatLocked = room->getSpeakSwitch();
    m_visitorsAllowed = room->isOpen();
    setSwitch(ui.label_png2, m_receptionChannel);
    qInfo() << (m_receptionChannel ? "当前是招待频道" : "当前不是招待频道");
    setSwitch(ui.label_png3, m_visitorsAllowed);
    qInfo() << (m_visitorsAllowed ? "允许游客进入" : "不允许游客进入");
    if (!m_chatLocked) {
        qInfo() << "当前公屏未锁";
        ui.label_type->setText(QString::fromUtf8(kOpenText));
        setSwitch(ui.label_png1, false);
    } else {
        qInfo() << "当前公屏已锁";
        ui.label_type->setText(QString::fromUtf8(kLockedText));
        setSwitch(ui.label_png1, true);
    }
}

void RHostSetVC::showTip(const QString& text)
{
    m_monLayer.show();
    MyMessageBox::showMessage(this, QStringLiteral("提示"), text, true, QString());
    m_monLayer.hide();
}

void RHostSetVC::showCentred(QWidget* dialog)
{
    peltra::centreOn(dialog, geometry());
    dialog->show();
}

void RHostSetVC::sltSaveData()
{
    const QSharedPointer<rRoomInfo> room = rRoomInfoManager::getInstance()->getRoomInfo(m_roomId);
    if (!room) {
        showTip(QStringLiteral("房间信息不存在！"));
        close();
        return;
    }
    const QString roomName = room->getRoomName();
    const int anchorMicTime = room->getAnchorMicTime();
    const int micTime = room->getMicTime();
    const int pchatMinSpend = room->getPchatMinSpend();
    const bool speakSwitch = room->getSpeakSwitch();
    const bool open = room->isOpen();
    const bool approve = room->isApprove();
    RLiveMgr* mgr = RLiveMgr::getInstance();
    const QString roomId = requestRoomId();
    QPointer<RHostSetVC> guard(this);
    // One outcome per request this save sends: true when it went through.
    // "保存成功" waits for all of them; a refusal keeps the window open
    // with its reason.
    QVector<QtPromise::QPromise<bool>> outcomes;
    const auto refusal = [](const RRPromiseError& error) {
        MyMessageBox::showMessage(nullptr, QStringLiteral("提示"), error.getText(), false, QString());
        return false;
    };
    const auto changed = [refusal](QtPromise::QPromise<void> request) {
        return request.then([] { return true; }).fail(refusal).fail([] { return false; });
    };
    const auto checked = [refusal](QtPromise::QPromise<RRServerResponse> request) {
        return request
            .then([](const RRServerResponse& response) {
                if (response.state != 1) {
                    throw RRPromiseError(getResponseErrorText(response), response.state);
                }
                return true;
            })
            .fail(refusal)
            .fail([] { return false; });
    };

    const QString name = ui.lineEdit_VCName->text().trimmed();
    if (name != roomName) {
        qInfo() << "正在修改频道名字";
        if (name.isEmpty()) {
            showTip(QStringLiteral("修改失败，频道名称不能为空，请重输！"));
            return;
        }
        if (nameByteLength(name) > kNameMaxBytes) {
            showTip(QStringLiteral("修改失败，频道名称不能超过24个字符或者12个中文，请重输！"));
            ui.lineEdit_VCName->clear();
            return;
        }
        outcomes << mgr->checkSensitiveWord(name, 2022)
                        .then([guard, name](bool sensitive) -> QtPromise::QPromise<bool> {
                            if (!guard) {
                                return QtPromise::resolve(false);
                            }
                            if (sensitive) {
                                guard->m_monLayer.show();
                                MyMessageBox::showMessage(guard, QStringLiteral("提示"),
                                    QStringLiteral("您输入的文字含有敏感字眼"), false, QString());
                                return QtPromise::resolve(false);
                            }
                            return guard->modifyChannel(QStringLiteral("roomName"), name)
                                .then([] { return true; })
                                .fail([](const RRPromiseError& error) {
                                    MyMessageBox::showMessage(
                                        nullptr, QStringLiteral("提示"), error.getText(), false, QString());
                                    return false;
                                });
                        })
                        .fail([] { return false; });
    }

    if (numberOf(ui.lineEdit_pTime) != micTime) {
        qInfo() << "正在修改观众麦序时长";
        if (ui.lineEdit_pTime->text().isEmpty()) {
            showTip(QStringLiteral("修改失败，观众麦序时长不能为空，请重输！"));
            return;
        }
        if (numberOf(ui.lineEdit_pTime) == 0) {
            showTip(QStringLiteral("修改失败，观众麦序时长不能为0，请重输！"));
            return;
        }
        outcomes << checked(mgr->setAudienceMicTime(roomId, numberOf(ui.lineEdit_pTime)));
    }

    if (numberOf(ui.lineEdit_diaNum) != pchatMinSpend) {
        qInfo() << "正在修改私聊最低消费";
        outcomes << changed(
            modifyChannel(QStringLiteral("pchatMinSpend"), QString::number(numberOf(ui.lineEdit_diaNum))));
    }

    const bool approveChecked = ui.radioButton_type1->isChecked();
    if (approveChecked != approve) {
        outcomes << checked(mgr->roomAction(roomId, QString(), approveChecked ? 1 : 0, kMicApproveMode));
    }

    if (m_chatLocked != speakSwitch) {
        outcomes << checked(mgr->roomAction34(roomId, m_chatLocked));
    }

    if (m_visitorsAllowed != open) {
        outcomes << changed(
            modifyChannel(QStringLiteral("open"), m_visitorsAllowed ? QStringLiteral("1") : QStringLiteral("0")));
    }

    if (numberOf(ui.lineEdit_liveTime) != anchorMicTime) {
        qInfo() << "正在修改直播麦序时长";
        if (ui.lineEdit_liveTime->text().isEmpty()) {
            showTip(QStringLiteral("修改失败，直播麦序时长不能为空，请重输！"));
            return;
        }
        if (numberOf(ui.lineEdit_liveTime) == 0) {
            showTip(QStringLiteral("修改失败，直播麦序时长不能为0，请重输！"));
            return;
        }
        outcomes << checked(mgr->roomAction32(roomId, numberOf(ui.lineEdit_liveTime)));
    }

    if (outcomes.isEmpty()) {
        showMessageAndCloseWidget(true);
        return;
    }
    ui.pushButton_save->setEnabled(false);
    QtPromise::all(outcomes).then([guard](const QVector<bool>& results) {
        if (!guard) {
            return;
        }
        guard->ui.pushButton_save->setEnabled(true);
        guard->showMessageAndCloseWidget(!results.contains(false));
    });
}

void RHostSetVC::showMessageAndCloseWidget(bool states)
{
    if (states) {
        showTip(QStringLiteral("保存成功"));
        close();
    }
}

void RHostSetVC::sltCloseWidget()
{
    const QSharedPointer<rRoomInfo> room = rRoomInfoManager::getInstance()->getRoomInfo(
        RGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId")));
    if (!room) {
        close();
        return;
    }
    const bool unchanged = ui.lineEdit_VCName->text().trimmed() == room->getRoomName()
        && numberOf(ui.lineEdit_liveTime) == room->getAnchorMicTime()
        && numberOf(ui.lineEdit_pTime) == room->getMicTime() && numberOf(ui.lineEdit_diaNum) == room->getPchatMinSpend()
        && m_chatLocked == room->getSpeakSwitch() && m_visitorsAllowed == room->isOpen();
    if (unchanged) {
        close();
        return;
    }
    m_monLayer.show();
    showCentred(&m_saveMsgWidget);
}

void RHostSetVC::receiveMsgData(int num)
{
    if (num == 0) {
        sltSaveData();
    } else {
        close();
    }
}

void RHostSetVC::sltSetPwd()
{
    const QSharedPointer<rRoomInfo> room = rRoomInfoManager::getInstance()->getRoomInfo(m_roomId);
    if (room && room->isVistorChannel()) {
        showTip(QStringLiteral("招待频道不能设置密码！"));
        return;
    }
    const bool noPwd = ui.label_pwd->text() == QStringLiteral("无");
    qInfo() << "设置频道密码";
    ui.pushButton_save->setEnabled(true);
    m_monLayer.show();
    m_setChannelName.setPwdState(noPwd);
    showCentred(&m_setChannelName);
}

void RHostSetVC::receiveData(QString data)
{
    if (data.isEmpty()) {
        qInfo() << "取消密码";
        ui.label_pwd->setText(QStringLiteral("无"));
    } else {
        qInfo() << "设置密码";
        // The password is kept by the server only; the window shows that one is set.
        ui.label_pwd->setText(QStringLiteral("******"));
    }
    modifyChannel(QStringLiteral("password"), data).fail([] {});
}

void RHostSetVC::sltSetServeChannel()
{
    qInfo() << "设置招待频道";
    if (m_receptionChannel) {
        m_monLayer.show();
        m_msgWidget.setMessage(QStringLiteral("是否确定取消该频道为招待频道"));
        showCentred(&m_msgWidget);
        return;
    }
    QString roomName;
    if (const QSharedPointer<rRoomInfo> room = rRoomInfoManager::getInstance()->getRoomInfo(m_roomId)) {
        roomName = room->getRoomName();
        if (room->isNeedPwd()) {
            showTip(QStringLiteral("当前频道已设置密码，如果想设置招待频道，请先取消频道密码设置！"));
            return;
        }
    }
    if (!m_visitorsAllowed) {
        showTip(QStringLiteral("当前频道已设置游客不可访问，如果想设置招待频道，请先设置游客可访问！"));
        return;
    }
    m_monLayer.show();
    m_msgWidget.setMessage(QStringLiteral("是否将 %1 设置成招待频道？").arg(roomName));
    showCentred(&m_msgWidget);
}

void RHostSetVC::receiveChannelData(int num)
{
    if (num == 0) {
        m_receptionChannel = true;
        setSwitch(ui.label_png2, true);
        modifyChannel(QStringLiteral("visitorChannelId"), requestRoomId()).fail([] {});
    } else if (num == 1) {
        m_receptionChannel = false;
        setSwitch(ui.label_png2, false);
        modifyChannel(QStringLiteral("visitorChannelId"), QString()).fail([] {});
    }
    ui.pushButton_save->setEnabled(true);
}

void RHostSetVC::sltSetSpeak()
{
    qInfo() << "锁定公屏";
    if (ui.label_type->text() == QString::fromUtf8(kLockedText)) {
        ui.label_type->setText(QString::fromUtf8(kOpenText));
        setSwitch(ui.label_png1, false);
        m_chatLocked = false;
    } else {
        ui.label_type->setText(QString::fromUtf8(kLockedText));
        setSwitch(ui.label_png1, true);
        m_chatLocked = true;
    }
    ui.pushButton_save->setEnabled(true);
}

void RHostSetVC::sltSetTouristRoot()
{
    qInfo() << "设置游客权限";
    if (m_visitorsAllowed) {
        if (m_receptionChannel) {
            showTip(QStringLiteral("招待频道不能设置游客不能访问！"));
            return;
        }
        m_visitorsAllowed = false;
        ui.pushButton_save->setEnabled(true);
        setSwitch(ui.label_png3, false);
    } else {
        m_visitorsAllowed = true;
        ui.pushButton_save->setEnabled(true);
        setSwitch(ui.label_png3, true);
    }
}
