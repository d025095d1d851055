#include "app/login/RLoginIng.h"

#include "app/login/RLoginOutMgr.h"
#include "app/login/RLoginShell.h"
#include "rnetwork/RGlobalConfig.h"
#include "rutility/rrUtility.h"
#include "service/images/rUserImageInfoManager.h"
#include "widgets/AppExit.h"
#include "widgets/MyMessageBox.h"
#include "widgets/PlacedLabel.h"
#include "widgets/RMonLayer.h"
#include "widgets/WidgetResources.h"
#include "widgets/rSignalsMgr.h"
#include "widgets/rWaitWidget.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

int RLoginIng::ringAnimationMs = 30000;

namespace {

QPushButton* loginButton(QWidget* parent, const char* name, const QRect& geometry, const QString& style)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    button->setStyleSheet(style);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

RLoginIng::RLoginIng(QWidget* parent)
    : QWidget(parent)
    , m_remainMs(ringAnimationMs)
{
    peltra::initWidgetResources();
    setObjectName(QStringLiteral("RLoginingWidget"));
    QFrame* frame = rBuildLoginShell(this);

    peltra::styledLabel(frame, "label", QRect(0, 0, 352, 490),
        QStringLiteral("border-image:url(:/loginbg1.png);border-top-left-radius:8px;"
                       "border-top-right-radius:8px;"));
    auto* close = loginButton(frame, "pushButton_close", QRect(321, 10, 18, 18),
        QStringLiteral("QPushButton{border-image:url(:/loginclose.png);}"
                       "QPushButton:hover{background:rgb(255,84,57);}"));
    close->setToolTip(QStringLiteral("关闭"));
    m_cancelButton = loginButton(frame, "pushButton_cancelLogin", QRect(52, 396, 248, 44),
        QStringLiteral("QPushButton{color:white;font:16px \"微软雅黑\";border-radius:20px;"
                       "background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #CC38FF,"
                       "stop:1 #1693FF);}QPushButton:hover{background:#CC38FF;}"));
    m_cancelButton->setText(QStringLiteral("取消登录"));
    m_cancelButton->setToolTip(QStringLiteral("登录"));
    auto* minimise = loginButton(frame, "pushButton_min", QRect(297, 10, 18, 18),
        QStringLiteral("QPushButton{border-image:url(:/loginmin.png);}"
                       "QPushButton:hover{background:rgba(255,255,255,0.45);}"));
    m_logo = peltra::styledLabel(frame, "label_logo", QRect(133, 150, 86, 86),
        QStringLiteral("border-image:url(:/logo.png);border-radius:43px;"));
    m_logo->setMinimumSize(82, 82);
    m_logo->setScaledContents(true);
    auto* text = peltra::styledLabel(
        frame, "label_text", QRect(0, 281, 352, 22), QStringLiteral("color:white;font:16px \"微软雅黑\";"));
    text->setText(QStringLiteral("登录中…"));
    text->setAlignment(Qt::AlignCenter);
    peltra::styledLabel(
        frame, "label_zbiao", QRect(24, 28, 67, 25), QStringLiteral("border-image:url(:/ico_pz_new.png);"));
    m_ringOuter = peltra::styledLabel(
        frame, "label_big", QRect(109, 126, 134, 134), QStringLiteral("border:2px solid #5D3EFF;border-radius:67px;"));
    auto* version = peltra::styledLabel(
        frame, "label_version", QRect(85, 458, 181, 16), QStringLiteral("color:white;font:12px \"微软雅黑\";"));
    version->setAlignment(Qt::AlignCenter);
    version->setTextFormat(Qt::PlainText);
    m_ringThick = peltra::styledLabel(frame, "label_big_2", QRect(126, 143, 100, 100),
        QStringLiteral("border:6px solid #5D3EFF;border-radius:50px;"));
    peltra::styledLabel(frame, "label_big_3", QRect(116, 133, 120, 120),
        QStringLiteral("border:2px solid #5D3EFF;border-radius:60px;"));

    auto* shadow = new QGraphicsDropShadowEffect(frame);
    shadow->setOffset(0, 0);
    shadow->setColor(Qt::black);
    shadow->setBlurRadius(5);
    frame->setGraphicsEffect(shadow);

    m_mask = new RMonLayer(this);
    m_mask->resize(size());
    m_mask->hide();
    m_waitWidget = new rWaitWidget(nullptr);

    version->setText(
        QStringLiteral("Version: ") + RGlobalConfig::getInstance()->getConfig(QStringLiteral("appVersion")));

    m_ringTimer.setInterval(500);
    connect(&m_ringTimer, &QTimer::timeout, this, &RLoginIng::stlTimeOut);
    connect(minimise, &QPushButton::clicked, this, &QWidget::showMinimized);
    connect(close, &QPushButton::clicked, this, [] { exitApplication(0); });
    connect(m_cancelButton, &QPushButton::clicked, this, &RLoginIng::onCancelClicked);
    connect(rSignalsMgr::getInstance(), &rSignalsMgr::sigLoginErrorSignals, this, &RLoginIng::sltLoginErrorSignals);
    if (!m_ringTimer.isActive()) {
        m_ringTimer.start();
    }
}

RLoginIng::~RLoginIng()
{
    delete m_waitWidget;
}

void RLoginIng::stlTimeOut()
{
    if (m_remainMs > 0) {
        m_remainMs -= 500;
        m_ringOuter->setVisible(m_blink);
        m_ringThick->setVisible(!m_blink);
        m_blink = !m_blink;
    }
    if (m_remainMs <= 0) {
        m_ringTimer.stop();
    }
}

void RLoginIng::onCancelClicked()
{
    if (!m_cancelButton->isEnabled()) {
        return;
    }
    m_cancelButton->setEnabled(false);
    emit sigCancelLogin();
    if (!RLoginOutMgr::getInstance()->isLoggedIn()) {
        emit sigReturnLoginWidget();
    }
}

void RLoginIng::showEvent(QShowEvent* event)
{
    m_cancelButton->setEnabled(true);
    QWidget::showEvent(event);
}

void RLoginIng::setUserLogo(const QString& userId)
{
    const QString path = rUserImageInfoManager::getInstance()->getMyLogoPath(userId);
    if (!rrUtility::checkImageSize(path, QSize(256, 256))) {
        return;
    }
    const QPixmap source(path);
    m_logo->setPixmap(generatePixmap(source, QRect(0, 0, 82, 82), 82, false, 0, Qt::white));
}

void RLoginIng::sltLoginErrorSignals(RRPromiseError error)
{
    const int code = error.getCode();
    if (code == 433) {
        const QPoint corner = mapToGlobal(QPoint(width() - m_waitWidget->width(), height() - m_waitWidget->height()));
        m_waitWidget->move(corner);
        m_waitWidget->exec();
        return;
    }
    if (code == -2) {
        emit sigCancelLogin();
        m_mask->move(0, 0);
        m_mask->show();
        const int answer = MyMessageBox::execMessage(
            this, QStringLiteral("登录程序失败"), error.getText(), QStringLiteral("重试"), QStringLiteral("取消"));
        if (answer == QDialogButtonBox::Yes) {
            emit sigRetryLogin();
        } else if (answer == QDialogButtonBox::No) {
            emit sigReturnLoginWidget();
        }
        m_mask->hide();
        return;
    }
    m_mask->move(0, 0);
    m_mask->show();
    QString text = error.getText();
    if (text.isEmpty()) {
        text = QStringLiteral("登陆失败,%1").arg(code);
    }
    MyMessageBox::showMessage(this, QStringLiteral("登录程序失败"), text, true, QString());
    m_mask->hide();
}
