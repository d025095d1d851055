/*
 * Two independent popups of fixed size, each closed by a see-through button lying over its
 * background picture. The first stays without a picture until setFailBg() has been called and the
 * image has arrived, and it is closed by its button. The second takes its picture from the
 * resources and also closes by a timer, which runs only after startCloseTimer().
 */
#include "activity/rActivityRainPopups.h"

#include "rnetwork/RGlobalConfig.h"
#include "service/images/rUserImageInfoManager.h"
#include "widgets/FramelessShell.h"

#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

rActivityRainMissWidget::rActivityRainMissWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rActivityRainMissWidget"));
    setWindowTitle(QStringLiteral("活动页面"));
    setFixedSize(319, 201);
    // Dragged from anywhere but the button, while the left button alone is held.
    auto* shell = new FramelessShell(this, Qt::Widget, FramelessShell::Translucent);
    shell->setDragLeftButtonOnly(true);
    shell->dragBy(this);
    m_background = new QWidget(this);
    m_background->setObjectName(QStringLiteral("widget"));
    m_background->setGeometry(0, 0, 319, 201);
    auto* close = new QPushButton(this);
    close->setObjectName(QStringLiteral("pushButton"));
    close->setGeometry(110, 130, 108, 38);
    close->setStyleSheet(QStringLiteral("background-color: rgba(121, 170, 80, 0); border: none;"));
    close->setCursor(Qt::PointingHandCursor);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

void rActivityRainMissWidget::setFailBg(const QString& name)
{
    QString url = name;
    if (!url.startsWith(QLatin1String("http"))) {
        // A name such as "miss.png" becomes the configured server address followed by
        // "pc/activityRainSkin/miss.png". No separator is inserted after the address, so the
        // configured value has to end with a slash.
        url = RGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer"))
            + QStringLiteral("pc/activityRainSkin/") + name;
    }
    // The download may outlast the popup; the QPointer turns null when the popup is deleted and
    // the callback then does nothing.
    QPointer<rActivityRainMissWidget> popup(this);
    rUserImageInfoManager::getInstance()
        ->requestTempImage(url)
        .then([popup](const QString& path) {
            if (popup) {
                popup->applyBackground(path);
            }
        })
        .fail([] {});
}

void rActivityRainMissWidget::applyBackground(const QString& path)
{
    const QPixmap picture(path);
    // This also covers an empty path, which the callback above passes on unchecked: it gives a
    // null pixmap and the background stays as it was.
    if (picture.isNull()) {
        return;
    }
    QPalette palette = m_background->palette();
    palette.setBrush(QPalette::All, QPalette::Window,
        QBrush(picture.scaled(m_background->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    m_background->setPalette(palette);
    // Needed for the palette brush to be painted at all, as a plain child widget does not fill its
    // background by default.
    m_background->setAutoFillBackground(true);
}

rActivityTextResult::rActivityTextResult(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("activityTextResult"));
    setWindowTitle(QStringLiteral("活动详情"));
    setFixedSize(319, 199);
    // Dragged from anywhere but the button, while the left button alone is held.
    auto* shell = new FramelessShell(this, Qt::Widget, FramelessShell::Translucent);
    shell->setDragLeftButtonOnly(true);
    shell->dragBy(this);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* main = new QWidget(this);
    main->setObjectName(QStringLiteral("widget_main"));
    main->setStyleSheet(QStringLiteral("#widget_main\n{\n\tborder-image: url(:/snow/snowRain/faild_bx.png);\n}"));
    // (Drawn also when polished while another sheet was being applied.)
    main->setAttribute(Qt::WA_StyledBackground);
    layout->addWidget(main);
    auto* ok = new QPushButton(main);
    ok->setObjectName(QStringLiteral("pushButton_ok"));
    // The button is a child of the main area but not in a layout, so this position holds and has
    // to be kept in step with the picture by hand.
    ok->setGeometry(103, 123, 118, 44);
    ok->setFixedSize(118, 44);
    ok->setFont(QFont(QStringLiteral("微软雅黑")));
    ok->setCursor(Qt::PointingHandCursor);
    ok->setStyleSheet(QStringLiteral("#pushButton_ok\n{\n\tbackground:transparent ;\n\tborder: none;\n}"));
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(kCloseAfterMs);
    connect(ok, &QPushButton::clicked, this, &rActivityTextResult::closeResult);
    connect(&m_timer, &QTimer::timeout, this, &rActivityTextResult::closeResult);
}

void rActivityTextResult::startCloseTimer()
{
    m_timer.start();
}

// Shared by the button and the timeout. Changing the interval of a running QTimer restarts it, so
// stop() has to come second: a click after 10 seconds first sets the timer back to the full 29 and
// then ends it. With the two swapped the timer would still end stopped, but without stop() it
// would later close a popup that had been shown again.
void rActivityTextResult::closeResult()
{
    m_timer.setInterval(kCloseAfterMs);
    m_timer.stop();
    close();
}
