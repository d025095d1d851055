/*
 * Builds two fixed-size cards for the result of opening a box, both from one helper that makes the
 * frame and the button. The prize card is refilled for each win, showing a stored picture at once
 * or fetching it while the text is already in place. A serial number ties a fetch to the prize
 * that started it. Closing needs no reply; following the link also tells the owner to go to the
 * bag.
 */
#include "activity/RocketBoxPopups.h"

#include "rglobal/RGiftListMgr.h"
#include "service/images/rUserImageInfoManager.h"
#include "widgets/FramelessShell.h"

#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QtPromise>

namespace {

const QString kRocketButtonStyle
    = QStringLiteral("\nborder-image: url(:/Activity/Annual/button.png);\nfont-size:16px;\n"
                     "font-weight:800;\ncolor:rgba(102,66,34,1);");

// The card both popups share: the frame with its picture and the button;
// the window is dragged from anywhere but the button, while the left button
// alone is held.
QPushButton* buildCard(QWidget* window, const char* objectName, const QString& framePicture, const QString& buttonText)
{
    window->setObjectName(QLatin1String(objectName));
    window->setWindowTitle(QStringLiteral("宝箱"));
    window->setFixedSize(348, 390);
    auto* shell = new FramelessShell(window, Qt::Window, FramelessShell::Translucent);
    // The frame fills the whole window and is created before the button, so the button is stacked
    // above it. The labels that the prize card adds later also lie over the frame.
    auto* frame = new QFrame(window);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setGeometry(0, 0, 348, 390);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setStyleSheet(framePicture);
    shell->setDragLeftButtonOnly(true);
    shell->dragBy(window);
    return FramelessShell::button(
        { QStringLiteral("pushButton"), { 106, 312, 136, 46 }, kRocketButtonStyle, buttonText }, window);
}

} // namespace

RocketBoxSuccessWidget::RocketBoxSuccessWidget(QWidget* parent)
    : QWidget(parent)
{
    // The helper has to run first: its frame would cover labels created earlier.
    QPushButton* button = buildCard(this, "RocketBoxSuccess",
        QStringLiteral("\n\tborder-image: url(:/Activity/Annual/dc_bg_zj.png);"), QStringLiteral("好 的"));
    m_labelImage = FramelessShell::label({ QStringLiteral("labelImage"), { 100, 82, 148, 148 } }, this);
    m_labelImage->setScaledContents(true);
    m_labelGift = FramelessShell::label({ QStringLiteral("labelGift"), { 0, 240, 348, 20 },
                                            QStringLiteral("font-weight:800;\ncolor:rgba(251,227,149,1);\nfont-size:"
                                                           "16px;\nline-height:18px;"),
                                            QStringLiteral("XXX（X个）") },
        this);
    m_labelGift->setAlignment(Qt::AlignCenter);
    // The gift name is shown literally, so characters such as "<" in it are not read as markup.
    m_labelGift->setTextFormat(Qt::PlainText);
    QLabel* link = FramelessShell::label(
        { QStringLiteral("labelLink"), { 0, 266, 348, 21 },
            QStringLiteral("font-size:12px;\nfont-weight:400;\ncolor:rgba(255,255,255,1);\nline-height:14px;"),
            QStringLiteral("<html><head/><body><p>请前往<a href=\"1\"><span style=\" text-decoration: underline; "
                           "color:#0000ff;\">【包裹】</span></a>中查看</p></body></html>") },
        this);
    link->setAlignment(Qt::AlignCenter);
    link->setTextFormat(Qt::RichText);
    // Makes the link clickable by mouse; linkActivated, connected below, depends on this.
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // The labels were created after the button and are stacked above it; raising it puts it back
    // on top.
    button->raise();
    connect(button, &QPushButton::clicked, this, &RocketBoxSuccessWidget::sltButtonClose);
    connect(link, &QLabel::linkActivated, this, &RocketBoxSuccessWidget::sltHyperLinkClicked);
}

RocketBoxSuccessWidget::~RocketBoxSuccessWidget() = default;

void RocketBoxSuccessWidget::setInfo(const RocketBoxOpenInfo& info)
{
    // Raised on every call, even when the picture is local, so a fetch still running for the
    // previous prize can no longer match. If prize A took serial 1 and prize B takes 2, A's late
    // file finds 2 and is dropped.
    const quint64 serial = ++m_infoSerial;
    // The old picture goes first, so a prize whose picture is missing or still loading does not
    // appear with the previous one.
    m_labelImage->clear();
    m_labelGift->setText(QStringLiteral("XXX（X个）"));
    RGiftListMgr* gifts = RGiftListMgr::getInstance();
    m_labelGift->setText(QStringLiteral("%1（%2个）").arg(gifts->getGiftNameById(info.giftId)).arg(info.count));
    const QString path = gifts->getGiftImagePathById(info.giftId);
    if (QFileInfo::exists(path)) {
        m_labelImage->setPixmap(QPixmap(path));
        return;
    }
    // A gift whose picture is not stored yet is fetched once; it lands only
    // while this prize is still the one shown.
    const QString url = gifts->getGiftImageUrlById(info.giftId);
    // Without both a place to store the file and an address to fetch it from, the card stays with
    // text only.
    if (path.isEmpty() || url.isEmpty()) {
        return;
    }
    QPointer<RocketBoxSuccessWidget> self(this);
    rUserImageInfoManager::getInstance()
        ->requestImageFile(path, url, true)
        .then([self, serial](const QString& file) {
            // The pointer test comes first because the card may have been destroyed while the
            // fetch ran, and reading the serial needs a live card.
            if (self && self->m_infoSerial == serial) {
                self->m_labelImage->setPixmap(QPixmap(file));
            }
        })
        .fail([] {});
}

void RocketBoxSuccessWidget::sltButtonClose()
{
    close();
}

void RocketBoxSuccessWidget::sltHyperLinkClicked(QString)
{
    // The card is closed before the signal goes out, so receivers run with it already out of the
    // way. The link's target is ignored, since the card has only one link.
    close();
    emit sigMoveToPackage();
}

RocketBoxFialedWidget::RocketBoxFialedWidget(QWidget* parent)
    : QWidget(parent)
{
    // This card has no content that changes, so it needs no setter and can be shown again as it
    // is.
    QPushButton* button = buildCard(this, "RocketBoxFailed",
        QStringLiteral("\n\tborder-image: url(:/Activity/Annual/dc_bg_wzj.png);"), QStringLiteral("再接再厉"));
    connect(button, &QPushButton::clicked, this, &RocketBoxFialedWidget::sltButtonClose);
}

RocketBoxFialedWidget::~RocketBoxFialedWidget() = default;

void RocketBoxFialedWidget::sltButtonClose()
{
    close();
}
