#include "activity/rStarLevelUpWidget.h"

#include "rnetwork/RGlobalConfig.h"
#include "rutility/rrUtility.h"
#include "service/images/rUserImageInfoManager.h"
#include "widgets/Arrival.h"
#include "widgets/FramelessShell.h"
#include "widgets/OutsideText.h"
#include "widgets/WindowOverlay.h"
#include "widgets/WindowPolicy.h"

#include <QApplication>
#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>

namespace {

const QString kWhiteTextStyle = QStringLiteral("color: #FFFFFF;\nfont-size: %1px;\nbackground: transparent;");

QLabel* whiteTextLabel(QWidget* parent, const char* name, const QRect& geometry, int fontSize, const QString& text,
    Qt::Alignment alignment = Qt::AlignCenter)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(geometry);
    l->setStyleSheet(kWhiteTextStyle.arg(fontSize));
    l->setAlignment(alignment);
    return l;
}

} // namespace

rStarLevelUpWidget::rStarLevelUpWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rStarLevelUpWidget"));
    setWindowTitle(QStringLiteral("rStarLevelUpWidget"));
    resize(270, 338);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setGeometry(0, 0, 270, 338);

    auto* main = new QWidget(frame);
    main->setObjectName(QStringLiteral("widget_main"));
    main->setGeometry(0, 88, 270, 251);
    main->setAttribute(Qt::WA_StyledBackground);
    main->setStyleSheet(QStringLiteral("#widget_main{background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:0, "
                                       "y2:1, stop:0 #B91BF8, stop:1 #6125E2);\nborder-radius: 12px;}"));
    m_name = whiteTextLabel(main, "label_name", QRect(0, 40, 270, 24), 18,
        QStringLiteral("恭喜<font color=#FAD000>主播呢称最多7个字</font>"));
    m_levelLine = whiteTextLabel(
        main, "label_content", QRect(0, 70, 270, 24), 18, QStringLiteral("达到<font color=#FAD000>LV5</font>"));
    m_content = new QWidget(main);
    m_content->setObjectName(QStringLiteral("widget_content"));
    m_content->setGeometry(0, 100, 270, 40);
    whiteTextLabel(m_content, "label_get", QRect(65, 8, 54, 24), 18, QStringLiteral("获得"));
    auto* getIcon = new QLabel(m_content);
    getIcon->setObjectName(QStringLiteral("label_getIcon"));
    getIcon->setGeometry(120, 5, 40, 30);
    getIcon->setStyleSheet(QStringLiteral("border-image: url(:/Activity/Activity/star_up_box.png);"));
    m_getNum = whiteTextLabel(
        m_content, "label_getNum", QRect(170, 8, 54, 24), 18, QStringLiteral("X1"), Qt::AlignLeft | Qt::AlignVCenter);
    whiteTextLabel(main, "label_thank", QRect(0, 145, 270, 13), 13, QStringLiteral("感谢以下粉丝的大力支持"));
    auto* fansList = new QWidget(main);
    fansList->setObjectName(QStringLiteral("widget_fansList"));
    fansList->setGeometry(0, 160, 270, 88);
    auto* layout = new QHBoxLayout(fansList);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(6);
    layout->setContentsMargins(2, 0, 2, 0);
    for (int i = 0; i < 3; ++i) {
        auto* row = new QWidget(fansList);
        row->setObjectName(QStringLiteral("widget_fans%1").arg(i + 1));
        row->setFixedSize(80, 70);
        m_avatars[i] = new QLabel(row);
        m_avatars[i]->setObjectName(QStringLiteral("label_avatar%1").arg(i + 1));
        m_avatars[i]->setGeometry(20, 0, 40, 40);
        m_avatars[i]->setStyleSheet(QStringLiteral("border-radius: 20px;"));
        m_names[i] = new QLabel(QStringLiteral("粉丝昵称有7个字"), row);
        m_names[i]->setObjectName(QStringLiteral("label_name%1").arg(i + 1));
        m_names[i]->setGeometry(0, 50, 80, 12);
        m_names[i]->setStyleSheet(kWhiteTextStyle.arg(10));
        m_names[i]->setAlignment(Qt::AlignCenter);
        // A fan's name is shown as it is, never as markup.
        m_names[i]->setTextFormat(Qt::PlainText);
        layout->addWidget(row);
        m_fansWidgets.append(row);
    }
    m_getContent = new QWidget(main);
    m_getContent->setObjectName(QStringLiteral("widget_getContent"));
    m_getContent->setGeometry(0, 70, 270, 24);
    whiteTextLabel(m_getContent, "label_getContent", QRect(55, 0, 80, 24), 18, QStringLiteral("本月获得"),
        Qt::AlignRight | Qt::AlignVCenter);
    m_getContentIcon = new QLabel(m_getContent);
    m_getContentIcon->setObjectName(QStringLiteral("label_getContentIcon"));
    m_getContentIcon->setGeometry(140, 0, 24, 24);
    m_getContentNum = whiteTextLabel(m_getContent, "label_getContentNum", QRect(170, 0, 54, 24), 18,
        QStringLiteral("X1"), Qt::AlignLeft | Qt::AlignVCenter);

    auto* top = new QWidget(frame);
    top->setObjectName(QStringLiteral("widget_top"));
    top->setGeometry(2, 0, 266, 188);
    top->setAttribute(Qt::WA_StyledBackground);
    top->setStyleSheet(QStringLiteral("#widget_top{border-image: url(:/Activity/Activity/star_up_topup_bg.png);}"));
    m_icon = new QLabel(top);
    m_icon->setObjectName(QStringLiteral("label_icon"));
    m_icon->setGeometry(96, 50, 74, 74);

    new FramelessShell(this, Qt::Tool);
    // It comes up by itself and goes by itself (its timer, the keys going
    // elsewhere): drawn wholly inside the main window the host is in, above
    // the room, where its caller places it (shaped to its picture where it
    // is a window of its own).
    peltra::shapeToWhatItDraws(this);
    peltra::arrive(this, peltra::ArrivalKind::Passing);
    m_closeTimer.setInterval(3000);
    m_closeTimer.setSingleShot(true);
    connect(&m_closeTimer, &QTimer::timeout, this, &QWidget::close);
    connect(qApp, &QApplication::focusChanged, this, &rStarLevelUpWidget::sltFocusChanged);
}

void rStarLevelUpWidget::setLevelUpInfo(RProtoMsgPtr message, bool isSelf)
{
    if (!message) {
        return;
    }
    qint32 starLv = 0;
    message->getInt32(QStringLiteral("starLv"), starLv, 0);
    m_content->setVisible(isSelf);
    const RProtoMsgPtr anchor = message->getMutableMessage(QStringLiteral("anchorVo"));
    QString nickName;
    QString headUrl;
    if (anchor) {
        anchor->getString(QStringLiteral("nickName"), nickName);
        anchor->getString(QStringLiteral("headUrl"), headUrl);
    }
    if (!nickName.isEmpty()) {
        // The anchor's name goes into rich text: escaped first.
        m_name->setText(QStringLiteral("恭喜<font color = #FAD000>%1</font>").arg(outsidetext::escaped(nickName)));
    }
    const int index = qMin(qAbs(starLv), 6);
    const QString starUrl = QStringLiteral("%1/app/images/activity/giantStar/star%2.png")
                                .arg(RGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer")))
                                .arg(index);
    if (starLv > 0) {
        m_levelLine->setText(QStringLiteral("达到<font color=#FAD000>LV%1</font>").arg(starLv));
        m_levelLine->show();
        m_getContent->hide();
        fetchPicture(starUrl, m_icon, 74, 0);
    } else if (starLv < 0) {
        m_levelLine->hide();
        m_getContent->show();
        m_getContentNum->setText(QStringLiteral("%1次").arg(qAbs(starLv)));
        fetchPicture(headUrl, m_icon, 74, 37);
        fetchPicture(starUrl, m_getContentIcon, 24, 0);
    }
    qint32 reward = 0;
    message->getInt32(QStringLiteral("rewardDiamond"), reward, 0);
    if (reward >= 1) {
        m_getNum->setText(QStringLiteral("X%1").arg(reward));
    } else {
        m_content->hide();
    }
    int counter = 0;
    for (const RProtoMsgPtr& fan : message->getMutableRepeatedPtrField(QStringLiteral("thanksUser"))) {
        if (!fan) {
            continue;
        }
        QString fanName;
        QString fanHead;
        fan->getString(QStringLiteral("nickName"), fanName);
        fan->getString(QStringLiteral("headUrl"), fanHead);
        setThankUser(counter, fanName, fanHead);
        ++counter;
    }
    for (int i = 0; i < m_fansWidgets.size(); ++i) {
        m_fansWidgets.at(i)->setVisible(i < counter);
    }
    m_closeTimer.start();
    moveIntoOwner();
    show();
}

void rStarLevelUpWidget::setPlaceInOwner(const QPoint& offset)
{
    m_placeInOwner = offset;
    m_hasPlace = true;
}

void rStarLevelUpWidget::moveIntoOwner()
{
    // The place is in the owner's coordinates, kept inside it.
    QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (!m_hasPlace || !owner) {
        return;
    }
    if (!isWindow()) {
        peltra::placeInWindow(this, m_placeInOwner);
        return;
    }
    const QRect area(owner->mapToGlobal(QPoint(0, 0)), owner->size());
    QPoint at = area.topLeft() + m_placeInOwner;
    at.setX(qMax(area.left(), qMin(at.x(), area.right() + 1 - width())));
    at.setY(qMax(area.top(), qMin(at.y(), area.bottom() + 1 - height())));
    move(at);
}

void rStarLevelUpWidget::setThankUser(int index, QString nickName, QString headUrl)
{
    if (index < 0 || index > 2) {
        return;
    }
    outsidetext::setPlain(m_names[index], nickName);
    fetchPicture(headUrl, m_avatars[index], 40, 20);
}

void rStarLevelUpWidget::fetchPicture(const QString& url, QLabel* target, int side, int radius)
{
    QPointer<rStarLevelUpWidget> self(this);
    QPointer<QLabel> label(target);
    rUserImageInfoManager::getInstance()->requestTempImage(url).then([self, label, side, radius](const QString& path) {
        if (!self || !label) {
            return;
        }
        const QSize size(side, side);
        const QPixmap checked = rrUtility::checkImageSize(path, size, false);
        if (radius == 0) {
            label->setPixmap(checked);
        } else if (!checked.isNull()) {
            label->setPixmap(rrUtility::generatePixmap(QPixmap(path), size, radius));
        }
    });
}

void rStarLevelUpWidget::sltFocusChanged(QWidget* old, QWidget* now)
{
    if (!isVisible()) {
        return;
    }
    const QList<QObject*> inside = findChildren<QObject*>();
    if (!now || !inside.contains(now)) {
        qInfo() << "rStarLevelUpWidget: closed, the focus went from" << old << "to" << now;
        close();
    }
}
