#include "widgets/RFunLevelIconDynamic.h"

#include "rglobal/RFunLevelMgr.h"
#include "widgets/WidgetFlash.h"

#include <QDebug>
#include <QFile>
#include <QLabel>
#include <QVBoxLayout>

RFunLevelIconDynamic::RFunLevelIconDynamic(QWidget* parent)
    : QWidget(parent)
{
    if (objectName().isEmpty()) {
        setObjectName(QStringLiteral("RFunLevelIconDynamic"));
    }
    setWindowTitle(QStringLiteral("RFunLevelIconDynamic"));
    setFixedSize(42, 20);
    setStyleSheet(QStringLiteral(
        "#widget_container{border-radius:7px;background:qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, "
        "stop:0 rgba(104, 115, 141, 255), stop:1 rgba(144, 151, 176, 255));}\n"
        "#label_funLevel{color:#FFFFFF;font:75 7pt \"微软雅黑\";}"));
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_background = new QWidget(this);
    m_background->setObjectName(QStringLiteral("widget_bg"));
    m_background->setFixedSize(42, 20);
    layout->addWidget(m_background);
    m_container = new QWidget(m_background);
    m_container->setObjectName(QStringLiteral("widget_container"));
    m_container->setGeometry(4, 3, 38, 14);
    m_container->setFixedSize(38, 14);
    m_container->setAttribute(Qt::WA_StyledBackground);
    auto* name = new QLabel(m_container);
    name->setObjectName(QStringLiteral("label_funLevel"));
    name->setGeometry(17, 1, 18, 10);
    name->setFixedSize(18, 10);
    name->setText(QStringLiteral("平民"));
    m_flash = new WidgetFlash(m_background);
    m_flash->setObjectName(QStringLiteral("webEngineView_pic"));
    m_flash->setGeometry(0, 0, 20, 20);
    m_flash->setFixedSize(20, 20);
    m_number = new QLabel(m_background);
    m_number->setObjectName(QStringLiteral("label_number"));
    m_number->setGeometry(13, 11, 7, 6);
    m_number->setFixedSize(7, 6);
    m_number->setScaledContents(true);
}

RFunLevelIconDynamic::~RFunLevelIconDynamic() = default;

void RFunLevelIconDynamic::setLevel(int level)
{
    if (level <= 0) {
        return;
    }
    RFunLevelMgr* table = RFunLevelMgr::getInstance();
    const int b = qMin(level, 170);
    m_levelName = table->getFunLevelNameById(b);
    const QString animation = table->getFunLevelFlashUrlById(b);
    if (!animation.isEmpty()) {
        m_flash->playFlash(animation, 0.5f, 0);
    } else {
        m_flash->stopFlash();
    }
    const QString path = table->getLocalFunLevelNumberPathById(b);
    if (QFile::exists(path)) {
        m_number->setPixmap(QPixmap(path));
    } else {
        qInfo().noquote() << QStringLiteral("财富等级%1数字图片不存在").arg(b) << path;
        m_number->setPixmap(QPixmap());
    }
}

void RFunLevelIconDynamic::setSmallMode()
{
    m_container->hide();
    setFixedSize(20, 20);
    m_background->setAttribute(Qt::WA_TranslucentBackground);
}

QString RFunLevelIconDynamic::getLevelName() const
{
    return m_levelName;
}
