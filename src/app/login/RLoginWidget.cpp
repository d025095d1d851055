#include "app/login/RLoginWidget.h"

#include "app/login/RCommandLineLogin.h"
#include "app/login/RLoginIng.h"
#include "app/login/RLoginOutMgr.h"
#include "app/login/RLoginShell.h"
#include "app/login/RPasswordCipher.h"
#include "app/login/RrLoginOut.h"
#include "app/startup/RSiblingProgram.h"
#include "imvex/RImMgr.h"
#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RHttpComm.h"
#include "rnetwork/RJsonFile.h"
#include "rnetwork/RWsComm.h"
#include "rutility/RSignTool.h"
#include "rutility/rrUtility.h"
#include "service/ConfigValue.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/AccountItem.h"
#include "widgets/AppExit.h"
#include "widgets/FramelessShell.h"
#include "widgets/MyMessageBox.h"
#include "widgets/RFirstExposure.h"
#include "widgets/RMonLayer.h"
#include "widgets/RNewVersion.h"
#include "widgets/SkinStyle.h"
#include "widgets/WidgetResources.h"
#include "widgets/WindowPolicy.h"
#include "widgets/rGiftComboBox.h"
#include "widgets/rSignalsMgr.h"

#include "rutility/RKeptFile.h"
#include <QCheckBox>
#include <QCoreApplication>
#include <QDebug>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QShowEvent>
#include <QTime>
#include <QUrl>
#include <QWindow>

std::function<QDateTime()> RLoginWidget::clock = [] { return QDateTime::currentDateTime(); };

namespace {

const QString kLoginIni = QStringLiteral("login.ini");
const QString kAccountIni = QStringLiteral("account.ini");
const QString kLoginWhat = QStringLiteral("登录记录（login.ini）");
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
// Shown in the password box in place of a remembered password.
const QString kPwdPlaceholder = QStringLiteral("20240101");
constexpr qint64 kRememberSeconds = 2592000;

// A start-up file that did not load stops the start: the user is told which
// file and why, the log says the same, and the program closes.
void stopOnDamagedStartupFiles()
{
    const QStringList damaged = rDamagedStartupFiles();
    if (damaged.isEmpty()) {
        return;
    }
    qCritical().noquote() << "start-up stopped by damaged files:" << damaged.join(QStringLiteral("; "));
    // The box keeps its fixed size: one file is named with its reason in a
    // smaller type under the message; several are named only (the log has
    // every reason).
    QString details = damaged.first().toHtmlEscaped();
    if (damaged.size() > 1) {
        QStringList names;
        for (const QString& entry : damaged) {
            names << entry.section(QStringLiteral(": "), 0, 0).toHtmlEscaped();
        }
        details = names.join(QStringLiteral("、"));
    }
    showTipBox(QStringLiteral("系统配置文件被损坏，现在为您关闭程序，请您重新登录。<br>"
                              "<span style=\"font-size:9pt; color:#666666;\">%1</span>")
                   .arg(details));
    exitApplication(0);
}

using peltra::config;

template <class W> W* place(QWidget* parent, W* widget, const char* name, const QRect& geometry)
{
    widget->setParent(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(geometry);
    return widget;
}

} // namespace

RLoginWidget::RLoginWidget(QWidget* parent)
    : QWidget(parent)
{
    peltra::initWidgetResources();
    buildForm();

    setTabOrder(m_userName, m_password);
    m_userName->lineEdit()->setPlaceholderText(QStringLiteral("账号/手机号/靓号"));
    findChild<QLabel*>(QStringLiteral("label_anchor_2"))->hide();

    initLoginInfo();
    initAccountView();

    connect(m_userName, &QComboBox::currentTextChanged, this, &RLoginWidget::onComboBoxCurrentTextChanged);
    connect(m_userName, &rGiftComboBox::sigHidePopup, this, [this] {
        if (m_accountListView) {
            m_accountListView->scrollToTop();
        }
    });
    connect(m_userName->lineEdit(), &QLineEdit::textEdited, this, &RLoginWidget::onAccountTextEdited);
    connect(m_password, &QLineEdit::textChanged, this, &RLoginWidget::onPasswordTextChanged);
    connect(findChild<QPushButton*>(QStringLiteral("pushButton_min")), &QPushButton::clicked, this,
        &QWidget::showMinimized);
    connect(findChild<QPushButton*>(QStringLiteral("pushButton_close")), &QPushButton::clicked, this,
        [] { exitApplication(0); });

    m_loginIng = new RLoginIng(nullptr);
    connect(m_loginIng, &RLoginIng::sigReturnLoginWidget, this, &RLoginWidget::onReturnFromLoginIng);
    connect(m_loginIng, &RLoginIng::sigRetryLogin, m_loginButton, &QPushButton::click, Qt::UniqueConnection);
    connect(m_password, &QLineEdit::returnPressed, m_loginButton, &QPushButton::click, Qt::UniqueConnection);
    connect(m_loginButton, &QPushButton::clicked, this, &RLoginWidget::sltLogin);
    connect(m_loginIng, &RLoginIng::sigCancelLogin, this, &RLoginWidget::sltCancelLogin);

    m_maskLayer = new RMonLayer(this);
    m_maskLayer->resize(size());
    m_maskLayer->hide();
    connect(
        this, &RLoginWidget::sigFirstShowForUpdate, this, &RLoginWidget::sltFirstShowForUpdate, Qt::QueuedConnection);

    m_newVersion = QSharedPointer<RNewVersion>(new RNewVersion(this), &QObject::deleteLater);
    m_newVersion->hide();
    connect(m_newVersion.data(), &RNewVersion::sigCancleUpdate, m_newVersion.data(), [this] { m_maskLayer->close(); });
    connect(m_newVersion.data(), &RNewVersion::sigUpdateAndExit, m_newVersion.data(), [this] { startUpdater(); });

    auto* anchorLine = findChild<QLabel*>(QStringLiteral("label_anchor"));
    auto* hosterLine = findChild<QLabel*>(QStringLiteral("label_anchor_2"));
    connect(m_anchor, &QRadioButton::toggled, anchorLine, &QWidget::setVisible);
    connect(m_hoster, &QRadioButton::toggled, hosterLine, &QWidget::setVisible);

    if (!m_userName->currentText().isEmpty()) {
        m_password->setFocus();
    } else {
        m_userName->setFocus();
    }
}

RLoginWidget::~RLoginWidget()
{
    // The base destructor hides and deletes the children, and they signal
    // (the account box its popup closing): no slot of this half-destroyed
    // window may run then.
    for (QObject* child : findChildren<QObject*>()) {
        child->disconnect(this);
    }
    if (m_loginIng) {
        m_loginIng->disconnect(this);
    }
    delete m_loginIng; // the account list belongs to the account box
}

void RLoginWidget::buildForm()
{
    setObjectName(QStringLiteral("RLoginWidget"));
    QFrame* frame = rBuildLoginShell(this);

    place(frame, new QLabel, "label", QRect(0, 0, 352, 490))
        ->setStyleSheet(QStringLiteral("border-image:url(:/loginbg1.png);border-top-left-radius:8px;"
                                       "border-top-right-radius:8px;"));
    m_logo = place(frame, new QLabel, "label_logo", QRect(130, 80, 92, 92));
    m_logo->setPixmap(QPixmap(QStringLiteral(":/logo.png")));
    m_anchor = place(frame, new QRadioButton(QStringLiteral(" 主播")), "radioButton_anchor", QRect(55, 185, 120, 30));
    m_anchor->setToolTip(QStringLiteral("主播"));
    m_anchor->setFont(QFont(QStringLiteral("微软雅黑")));
    m_anchor->setChecked(true);
    m_hoster = place(frame, new QRadioButton(QStringLiteral("主持人")), "radioButton_hoster", QRect(175, 185, 120, 30));
    m_hoster->setToolTip(QStringLiteral("主持人"));
    // the role choices and the remember box sit on the dark background
    for (QWidget* choice : std::initializer_list<QWidget*> { m_anchor, m_hoster }) {
        choice->setStyleSheet(QStringLiteral("color:white;"));
    }
    place(frame, new QLabel, "label_anchor", QRect(103, 215, 10, 3))
        ->setStyleSheet(QStringLiteral("background:#BB41FF;"));
    place(frame, new QLabel, "label_anchor_2", QRect(221, 215, 10, 3))
        ->setStyleSheet(QStringLiteral("background:#BB41FF;"));
    m_userName = place(frame, new rGiftComboBox, "comboBox_userName", QRect(52, 258, 248, 36));
    m_userName->setEditable(true);
    m_userName->setStyleSheet(QStringLiteral("QComboBox{padding-left:35px;border-radius:16px;}"
                                             "QComboBox::drop-down{border:none;width:30px;}"
                                             "QComboBox::down-arrow{image:url(:/ic_gengduo.png);}"));
    place(frame, new QLabel, "label_usericon", QRect(68, 270, 14, 14))
        ->setPixmap(QPixmap(QStringLiteral(":/ic_zhanghao.png")));
    m_password = place(frame, new QLineEdit, "lineEdit_password", QRect(52, 312, 248, 36));
    m_password->setEchoMode(QLineEdit::Password);
    // indented past the lock icon, like the account box
    m_password->setStyleSheet(QStringLiteral("QLineEdit{padding-left:35px;border-radius:16px;}"));
    m_password->setPlaceholderText(QStringLiteral("密码"));
    place(frame, new QLabel, "label_pwdico", QRect(68, 323, 14, 14))
        ->setPixmap(QPixmap(QStringLiteral(":/ic_mima.png")));
    m_rememberPwd = place(frame, new QCheckBox(QStringLiteral("记住密码")), "checkBox_pwd", QRect(232, 365, 101, 21));
    m_rememberPwd->setToolTip(QStringLiteral("记住密码"));
    m_rememberPwd->setStyleSheet(
        QStringLiteral("QCheckBox{color:white;}QCheckBox::indicator:unchecked{image:url(:/btn-wxz.png);}"
                       "QCheckBox::indicator:checked{image:url(:/btn-xz.png);}"));
    m_loginButton = place(frame, new QPushButton(QStringLiteral("登录")), "pushButton_login", QRect(52, 398, 248, 40));
    m_loginButton->setToolTip(QStringLiteral("登录"));
    m_loginButton->setStyleSheet(QStringLiteral("QPushButton{color:white;font-size:16px;border-radius:20px;"
                                                "background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #CC38FF,"
                                                "stop:1 #1693FF);}QPushButton:hover{background:#3CFFD5;}"));
    auto* version = place(frame, new QLabel, "label_version", QRect(85, 458, 181, 16));
    version->setStyleSheet(QStringLiteral("color:white;font-size:12px;"));
    version->setTextFormat(Qt::PlainText);
    version->setText(config("appVersion"));
    place(frame, new QPushButton, "pushButton_min", QRect(297, 10, 18, 18))
        ->setStyleSheet(QStringLiteral("border-image:url(:/loginmin.png);"));
    auto* close = place(frame, new QPushButton, "pushButton_close", QRect(321, 10, 18, 18));
    close->setStyleSheet(QStringLiteral("border-image:url(:/loginclose.png);"));
    close->setToolTip(QStringLiteral("关闭"));
    for (QWidget* w : std::initializer_list<QWidget*> {
             m_anchor, m_hoster, m_userName, m_password, m_rememberPwd, m_loginButton, close }) {
        w->setCursor(Qt::PointingHandCursor);
    }

    auto* shadow = new QGraphicsDropShadowEffect(frame);
    shadow->setOffset(0, 0);
    shadow->setColor(Qt::black);
    shadow->setBlurRadius(5);
    frame->setGraphicsEffect(shadow);
}

void RLoginWidget::setLogo(const QString& path)
{
    const QPixmap pixmap(path);
    if (pixmap.isNull()) {
        qInfo().noquote() << "defLogo is Null";
        return;
    }
    m_logo->setPixmap(generatePixmap(pixmap, QRect(0, 0, 70, 70), 70, false, 0, Qt::white));
}

void RLoginWidget::showMaskedMessage(const QString& text)
{
    m_maskLayer->move(0, 0);
    m_maskLayer->show();
    MyMessageBox::showMessage(this, QStringLiteral("提示"), text, true, QString());
    m_maskLayer->hide();
}

void RLoginWidget::resetLoginButton()
{
    RLoginOutMgr::getInstance()->resetLoginState();
    m_loginButton->setEnabled(true);
    m_loginButton->setText(QStringLiteral("登录"));
}

// --- the login -------------------------------------------------------------

void RLoginWidget::showEvent(QShowEvent* event)
{
    // The command-line account signs in once per process, on the first show.
    if (RCommandLineLogin::pending()) {
        const RCommandLineLogin::Account account = RCommandLineLogin::take();
        if (account.role == QLatin1String("1")) {
            m_hoster->setChecked(true);
        } else {
            m_anchor->setChecked(true);
        }
        m_strLastEditText = account.username;
        m_userName->setEditText(account.username);
        m_password->setText(account.password);
        m_loginButton->click();
    }
    if (m_bFirstShow) {
        m_bFirstShow = false;
        // It opens centred in the work area of its screen (before it is
        // mapped: the place goes with the map request), unless given a place.
        QScreen* screen = peltra::screenOfPlace(frameGeometry());
        if (screen && !testAttribute(Qt::WA_Moved) && !event->spontaneous()) {
            const QPoint place = peltra::centredPlace(this, screen->availableGeometry());
            move(place);
            if (QWindow* native = windowHandle())
                native->setFramePosition(place);
        }
        m_maskLayer->move(0, 0);
        m_maskLayer->show();
        m_maskLayer->grabKeyboard();
        // The update check asks the server and waits for the answer: it comes
        // once the window is on screen, behind the mask, not before its first paint.
        QPointer<RLoginWidget> self(this);
        RFirstExposure::whenExposed(this, [self] {
            if (self) {
                emit self->sigFirstShowForUpdate();
            }
        });
    }
    QWidget::showEvent(event);
}

void RLoginWidget::sltLogin()
{
    if (!m_loginButton->isEnabled()) {
        return;
    }
    m_loginButton->setEnabled(false);
    if (m_anchor->isChecked()) {
        RLiveMgr::getInstance()->m_loginRole = 2;
    } else if (m_hoster->isChecked()) {
        RLiveMgr::getInstance()->m_loginRole = 1;
    }
    if (m_userName->currentText().trimmed().isEmpty() || m_password->text().isEmpty()) {
        showMaskedMessage(QStringLiteral("请核对账号密码"));
        m_loginButton->setEnabled(true);
        return;
    }
    if (!m_bPwdPlaceholder) {
        m_strPassword = m_password->text();
    }
    stopOnDamagedStartupFiles();
    QPointer<RLoginWidget> guard(this);
    const bool initialised = initSdk();
    if (!guard) {
        return;
    }
    if (!initialised) {
        showMaskedMessage(QStringLiteral("初始化失败，请重新登录！"));
        m_loginButton->setEnabled(true);
        return;
    }
    findAccountAlias(m_userName->currentText());
    RLoginOutMgr::getInstance()->resetLoginState();
    RWsComm::getInstance()->clearBufferData();
    RWsComm::getInstance()->closeConnection();

    QPointer<RLoginWidget> self(this);
    RLoginOutMgr::getInstance()
        ->login(m_userName->currentText(), m_strPassword)
        .then([self]() {
            if (RLoginOutMgr::getInstance()->isLoginCanceled()) {
                throw RRPromiseError(QStringLiteral("CancelLogin"), 0);
            }
            if (self) {
                self->onLoginSucceeded();
            }
        })
        .fail([self](const RRPromiseError& error) {
            if (self) {
                self->onLoginFailed(error);
            }
        });
    m_loginButton->setEnabled(false);
    hide();
    FramelessShell::centre(m_loginIng, this);
    m_loginIng->show();
}

void RLoginWidget::onLoginSucceeded()
{
    const QString userId = config("userId");
    qInfo().noquote() << "当前登陆ID:" << userId;
    m_strAccount = userId;
    rUserImageInfoManager::getInstance()->downLoadMyLogo(userId);
    moveAccountToEnd();
    RGlobalConfig* cfg = RGlobalConfig::getInstance();
    cfg->setConfig(QStringLiteral("username"), userId);
    // Only the digest stays in the shared configuration, for the re-logon.
    cfg->setConfig(QStringLiteral("password"), RrLoginOut::hashPassword(m_strPassword));
    if (m_hoster->isChecked()) {
        cfg->setConfig(QStringLiteral("role"), QStringLiteral("1"));
    }
    RLoginOutMgr::getInstance()->setLoggedIn();
    recordLogin();
    // Signed in: the progress window goes before the home window shows.
    m_loginIng->hide();
    emit sigLoginFinished(true);
}

void RLoginWidget::onLoginFailed(const RRPromiseError& error)
{
    m_loginButton->setEnabled(true);
    if (!RLoginOutMgr::getInstance()->isLoginCanceled()) {
        emit rSignalsMgr::getInstance()->sigLoginErrorSignals(error);
        emit m_loginIng->sigReturnLoginWidget();
    }
    resetLoginButton();
}

void RLoginWidget::onReturnFromLoginIng()
{
    m_loginIng->hide();
    if (!m_loginButton->isEnabled()) {
        m_loginButton->setEnabled(true);
    }
    show();
}

void RLoginWidget::sltCancelLogin()
{
    RLoginOutMgr* mgr = RLoginOutMgr::getInstance();
    if (mgr->isLoggedIn()) {
        return;
    }
    mgr->setLoginCanceled();
    RImMgr::getInstance()->logoutIM(true);
    mgr->logout();
    const QTime until = QTime::currentTime().addMSecs(300);
    while (QTime::currentTime() < until) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    }
    RWsComm::getInstance()->closeConnection();
}

// --- SDK initialisation and update ------------------------------------------

bool RLoginWidget::initSdk()
{
    const QString appId = config("appId");
    if (appId.isEmpty()) {
        MyMessageBox::showMessage(
            nullptr, QStringLiteral("提示"), QStringLiteral("APPID为空，请检查配置文件！"), false, QString());
        return false;
    }
    QString fileVersion;
    QString productVersion;
    rrUtility::getFileVersionInfo(fileVersion, productVersion);
    const QList<QPair<QString, QString>> fields = {
        { QStringLiteral("appId"), appId },
        { QStringLiteral("bigVersion"), productVersion },
        { QStringLiteral("version"), fileVersion },
        { QStringLiteral("deviceId"), config("deviceId") },
        { QStringLiteral("deviceType"), QStringLiteral("4") },
        { QStringLiteral("product"), config("product") },
    };
    const QString query = RSignTool::signUrlField(fields, RGlobalConfig::getInstance()->getAPPKey());
    QByteArray reply;
    bool failed = false;
    const QStringList endpoints = config("sdkinit").split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& endpoint : endpoints) {
        failed = false;
        reply
            = RHttpComm::getInstance()->postAndGetSync(QUrl(endpoint + QLatin1Char('?') + query), QByteArray(), failed);
        if (!reply.isEmpty() && !failed) {
            break;
        }
    }
    // A reply that came with its error flag is not trusted.
    if (reply.isEmpty() || failed) {
        return false;
    }
    RGlobalConfig::getInstance()->parseSDKInit(reply);
    RWsComm::getInstance()->setServerUrl(config("WSUrlServer"));
    return true;
}

void RLoginWidget::checkForUpdate(bool& noUpdate, bool& forced)
{
    // The exchange runs the event loop: the window may be gone when it returns.
    stopOnDamagedStartupFiles();
    QPointer<RLoginWidget> self(this);
    const bool initialised = initSdk();
    if (!self) {
        return;
    }
    if (!initialised) {
        // Without a sound configuration file there is nothing to update: the
        // user learns what is wrong and the program closes.
        const QString damage = RGlobalConfig::getInstance()->damage();
        if (!damage.isEmpty()) {
            qCritical().noquote() << "start-up stopped by the damaged configuration" << damage;
            showTipBox(QStringLiteral("系统配置文件被损坏，现在为您关闭程序，请您重新登录。"));
            exitApplication(0);
        }
        MyMessageBox::showMessage(
            this, QStringLiteral("提示"), QStringLiteral("更新失败，请重新登录！"), true, QString());
        return;
    }
    noUpdate = true;
    forced = false;
    m_strUpdateUrl.clear();
    const RInitInfo& info = RGlobalConfig::getInstance()->getSDKInit();
    if (info.updateState == 1) {
        if (info.updateType == 1) {
            noUpdate = false;
            forced = true;
        } else if (info.updateType == 2) {
            noUpdate = false;
            forced = false;
        } else {
            return;
        }
        m_strUpdateUrl = info.packageUrl;
    } else if (!info.notice.isEmpty()) {
        MyMessageBox::showMessage(this, QStringLiteral("提示"), info.notice, true, QString());
    }
}

void RLoginWidget::sltFirstShowForUpdate()
{
    bool noUpdate = true;
    bool forced = false;
    QPointer<RLoginWidget> self(this);
    checkForUpdate(noUpdate, forced);
    if (!self) {
        return;
    }
    if (noUpdate) {
        m_maskLayer->releaseKeyboard();
        m_maskLayer->close();
        return;
    }
    if (forced) {
        m_newVersion->setForceUpdate();
    }
    m_newVersion->setUpdateText(RGlobalConfig::getInstance()->getSDKInit().updateText);
    m_maskLayer->releaseKeyboard();
    m_newVersion->move((width() - m_newVersion->width()) / 2, (height() - m_newVersion->height()) / 2);
    m_newVersion->show();
    m_newVersion->grabKeyboard();
}

bool RLoginWidget::isTrustedPackageUrl(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))
        || url.host().isEmpty()) {
        return false;
    }
    QStringList servers = config("sdkinit").split(QLatin1Char(','), Qt::SkipEmptyParts);
    servers << config("UpdateServer") << config("ResURLServer") << config("RRResServer");
    for (const QString& server : servers) {
        const QUrl known(server.trimmed());
        if (!known.host().isEmpty() && known.host().compare(url.host(), Qt::CaseInsensitive) == 0
            && known.port() == url.port()) {
            return true;
        }
    }
    return false;
}

void RLoginWidget::startUpdater()
{
    hide();
    const QString updateText = RGlobalConfig::getInstance()->getSDKInit().updateText;
    bool started = false;
    if (isTrustedPackageUrl(m_strUpdateUrl)) {
        started = RSiblingProgram::startDetached(QStringLiteral("RUpdate.exe"), { m_strUpdateUrl, updateText });
    } else {
        qInfo().noquote() << "update package address refused:" << m_strUpdateUrl;
    }
    if (!started) {
        MyMessageBox::showMessage(nullptr, QStringLiteral("提示"), QStringLiteral("抱歉未能启动更新"), true, QString());
    }
    exitApplication(0);
}

// --- remembered accounts ------------------------------------------------------

QString RLoginWidget::cryptPassword(const QString& text, bool decipher)
{
    return decipher ? RPasswordCipher::decipher(text) : RPasswordCipher::encipher(text);
}

void RLoginWidget::readAccountList(const QString& key, QStringList& list)
{
    QSettings settings(kLoginIni, RKeptFile::iniFormat());
    list = settings.value(QStringLiteral("config/") + key).toStringList();
}

void RLoginWidget::writeAccountList(const QString& key, const QStringList& list)
{
    QSettings settings(kLoginIni, RKeptFile::iniFormat());
    settings.setValue(QStringLiteral("config/") + key, list);
    RKeptFile::sync(settings, kLoginWhat);
}

void RLoginWidget::readAccountInfo(const QString& account, QString& password, QString& isCheck, QString& lastLoginTime)
{
    QSettings settings(kLoginIni, RKeptFile::iniFormat());
    settings.beginGroup(account);
    password = cryptPassword(settings.value(QStringLiteral("userPwd")).toString(), true);
    isCheck = settings.value(QStringLiteral("isCheck")).toString();
    lastLoginTime = settings.value(QStringLiteral("lastLoginTime")).toString();
}

void RLoginWidget::writeAccountInfo(
    const QString& account, const QString& userPwd, const QString& isCheck, const QString& lastLoginTime)
{
    QSettings settings(kLoginIni, RKeptFile::iniFormat());
    settings.beginGroup(account);
    settings.setValue(QStringLiteral("userPwd"), userPwd);
    settings.setValue(QStringLiteral("isCheck"), isCheck);
    settings.setValue(QStringLiteral("lastLoginTime"), lastLoginTime);
    settings.endGroup();
    RKeptFile::sync(settings, kLoginWhat);
}

void RLoginWidget::removeAccountInfo(const QString& account)
{
    QSettings settings(kLoginIni, RKeptFile::iniFormat());
    settings.remove(account);
    RKeptFile::sync(settings, kLoginWhat);
}

void RLoginWidget::applyRememberedPassword()
{
    if (!m_strLastLoginTime.isEmpty() && m_strIsCheck == QLatin1String("true")) {
        const QDateTime last = QDateTime::fromString(m_strLastLoginTime, kTimeFormat);
        if (last.isValid() && last.secsTo(clock()) > kRememberSeconds) {
            m_password->clear();
            m_rememberPwd->setChecked(false);
            return;
        }
    }
    if (m_strIsCheck != QLatin1String("true")) {
        m_rememberPwd->setChecked(false);
        m_password->setText(m_strPassword);
        m_bPwdPlaceholder = false;
        return;
    }
    m_rememberPwd->setChecked(true);
    m_password->setText(kPwdPlaceholder);
    m_password->setEchoMode(QLineEdit::PasswordEchoOnEdit);
    m_bPwdPlaceholder = true;
}

void RLoginWidget::onPasswordTextChanged()
{
    if (m_bPwdPlaceholder) {
        m_password->setEchoMode(QLineEdit::Password);
        // indented past the lock icon, like the account box
        m_password->setStyleSheet(QStringLiteral("QLineEdit{padding-left:35px;border-radius:16px;}"));
        m_bPwdPlaceholder = false;
    }
}

void RLoginWidget::initLoginInfo()
{
    readAccountList(QStringLiteral("userId"), m_accountList);
    m_strPassword.clear();
    m_strIsCheck.clear();
    m_strLastLoginTime.clear();
    if (!m_accountList.isEmpty()) {
        m_strAccount = m_accountList.first();
        readAccountInfo(m_strAccount, m_strPassword, m_strIsCheck, m_strLastLoginTime);
    }
    applyRememberedPassword();
}

void RLoginWidget::initAccountView()
{
    m_accountListView = new QListWidget();
    m_userName->setModel(m_accountListView->model());
    m_userName->setView(m_accountListView);
    m_userName->setMaxVisibleItems(4);
    peltra::appendSkinStyleSheet(m_accountListView->verticalScrollBar(), QStringLiteral("blackScrollbar.qss"));
    m_accountListView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int i = 0; i < m_accountList.size(); ++i) {
        auto* item = new AccountItem();
        item->setAccount(i, m_accountList.at(i));
        connect(item, &AccountItem::signalShowAccountInfo, this, &RLoginWidget::sltShowAccountInfo);
        connect(item, &AccountItem::signalRemoveAccount, this, &RLoginWidget::sltRemoveAccount);
        auto* row = new QListWidgetItem(m_accountListView);
        row->setSizeHint(QSize(item->sizeHint().width(), 36));
        m_accountListView->setItemWidget(row, item);
    }
    m_userName->setEditText(m_strAccount);
    m_strLastEditText = m_strAccount;
}

void RLoginWidget::fillAccountInfo(const QString& account)
{
    if (!m_accountList.contains(account)) {
        return;
    }
    m_strPassword.clear();
    m_strIsCheck.clear();
    m_strLastLoginTime.clear();
    readAccountInfo(account, m_strPassword, m_strIsCheck, m_strLastLoginTime);
    applyRememberedPassword();
}

void RLoginWidget::onComboBoxCurrentTextChanged(QString argText)
{
    QString cleaned = argText;
    cleaned.remove(QRegularExpression(QStringLiteral("\\s")));
    if (cleaned != argText) {
        m_userName->setEditText(cleaned);
        m_strLastEditText = cleaned;
        return;
    }
    if (m_userName->lineEdit()->hasSelectedText()) {
        return;
    }
    m_strPassword.clear();
    m_strIsCheck.clear();
    m_strLastLoginTime.clear();
    readAccountInfo(argText, m_strPassword, m_strIsCheck, m_strLastLoginTime);
    applyRememberedPassword();
}

void RLoginWidget::onAccountTextEdited(const QString& text)
{
    if (text.isEmpty() || text.size() <= m_strLastEditText.size()) {
        m_strLastEditText = text;
        return;
    }
    m_strLastEditText = text;
    QStringList matches;
    for (const QString& account : m_accountList) {
        if (account.contains(text)) {
            matches << account;
        }
    }
    if (matches.isEmpty() || !matches.first().startsWith(text)) {
        return;
    }
    const QString completed = matches.first();
    QLineEdit* edit = m_userName->lineEdit();
    edit->setText(completed);
    fillAccountInfo(completed);
    edit->setSelection(text.size(), completed.size() - text.size());
}

void RLoginWidget::sltShowAccountInfo(int, QString accountName)
{
    m_strLastEditText = accountName;
    m_userName->setEditText(accountName);
    m_userName->hidePopup();
}

void RLoginWidget::sltRemoveAccount(int index, QString accountName)
{
    for (int row = m_accountListView->count() - 1; row >= 0; --row) {
        auto* item = qobject_cast<AccountItem*>(m_accountListView->itemWidget(m_accountListView->item(row)));
        if (item && item->getIndex() == index) {
            delete m_accountListView->takeItem(row);
            item->deleteLater();
        }
    }
    if (m_accountList.contains(accountName)) {
        m_accountList.removeOne(accountName);
        writeAccountList(QStringLiteral("userId"), m_accountList);
        removeAccountInfo(accountName);
        m_userName->hidePopup();
    }
}

void RLoginWidget::moveAccountToEnd()
{
    if (m_accountList.contains(m_strAccount)) {
        m_accountList.removeAll(m_strAccount);
        m_accountList.append(m_strAccount);
    } else if (!m_strAccount.isEmpty()) {
        m_accountList.append(m_strAccount);
    }
}

void RLoginWidget::saveAccountAlias(const QString& userId)
{
    QSettings settings(kAccountIni, RKeptFile::iniFormat());
    QStringList names = settings.value(QStringLiteral("config/id")).toStringList();
    const QString phone = rUserInfoManager::getInstance()->getPhoneNumber();
    const QSharedPointer<rUserInfo> me = rUserInfoManager::getInstance()->getMyUserInfo();
    const QString cuteId = me ? me->m_cuteId : QString();
    const QStringList aliases { userId, phone, cuteId };
    for (const QString& alias : aliases) {
        if (!alias.isEmpty() && !names.contains(alias)) {
            names << alias;
        }
    }
    settings.setValue(QStringLiteral("config/id"), names);
    for (const QString& alias : aliases) {
        if (!alias.isEmpty()) {
            settings.setValue(alias + QStringLiteral("/userId"), userId);
        }
    }
    RKeptFile::sync(settings, QStringLiteral("账号记录（account.ini）"));
}

void RLoginWidget::findAccountAlias(const QString& account)
{
    QSettings settings(kAccountIni, RKeptFile::iniFormat());
    const QStringList names = settings.value(QStringLiteral("config/id")).toStringList();
    if (!names.contains(account)) {
        return;
    }
    const QString userId = settings.value(account + QStringLiteral("/userId")).toString();
    if (!userId.isEmpty()) {
        m_loginIng->setUserLogo(userId);
    }
}

void RLoginWidget::recordLogin()
{
    writeAccountList(QStringLiteral("userId"), m_accountList);
    saveAccountAlias(m_strAccount);
    QString stored;
    if (m_rememberPwd->isChecked()) {
        m_strIsCheck = QStringLiteral("true");
        m_strLastLoginTime = clock().toString(kTimeFormat);
        stored = cryptPassword(m_strPassword, false);
    } else {
        m_strIsCheck = QStringLiteral("false");
        m_strLastLoginTime.clear();
    }
    writeAccountInfo(m_strAccount, stored, m_strIsCheck, m_strLastLoginTime);
}
