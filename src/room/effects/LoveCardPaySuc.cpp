/*
 * Builds the purchase dialog and fills its two halves from a LoveCardPayInfo. setPayInfo passes
 * each half to fillHalf, which writes the count line and leaves the picture to showPropImage. That
 * static helper uses a file in the image folder if there is one and otherwise downloads it,
 * setting the label when the reply finishes. It needs no dialog, and MallGiftPurchase uses it for
 * its goods picture as well.
 */
#include "room/effects/LoveCardPaySuc.h"

#include "live/manager/RLiveMgr.h"
#include "rglobal/rH5WebConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "widgets/FramelessShell.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QNetworkReply>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QUrl>

namespace {

// The web-page table's entry of the love declaration page.
constexpr int kDeclarationPage = 24;

} // namespace

// The frame's children overlap and later ones lie on top, so the background label has to be
// created first.
LoveCardPaySuc::LoveCardPaySuc(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("LoveCardPaySuc"));
    setWindowTitle(QString());
    resize(375, 368);
    setStyleSheet(QStringLiteral("font-family:微软雅黑;"));
    auto* shell
        = new FramelessShell(this, windowFlags() | Qt::Tool | Qt::WindowSystemMenuHint, FramelessShell::Translucent);
    QWidget* frame = shell->addFrame({ QStringLiteral("frame"), {}, QStringLiteral("#frame{background:transparent;}") },
        QMargins(), QStringLiteral("gridLayout"));

    // Bottom to top, as they are stacked.
    m_labelBG = FramelessShell::label({ QStringLiteral("labelBG"), { 0, 0, 375, 368 } }, frame);
    m_labelBG->setPixmap(QPixmap(QStringLiteral(":/Activity/Annual/mall_pay.png")));
    m_labelBG->setScaledContents(true);
    m_pushButtonConfirm = FramelessShell::button({ QStringLiteral("pushButtonConfirm"), { 130, 309, 114, 29 },
                                                     QStringLiteral("border-image:url(:/Activity/Annual/xyan_tcic.png);"
                                                                    "font-size:14px;color:white;padding-bottom:4px;"),
                                                     QStringLiteral("立即宣言") },
        frame);
    m_labelLink = FramelessShell::label(
        { QStringLiteral("labelLink"), { 262, 313, 71, 21 }, QStringLiteral("font-size:14px;"),
            QStringLiteral("<a href=\"1\" style=\"color:white;text-decoration:underline;\">查看包裹</a>") },
        frame);
    m_labelLink->setAlignment(Qt::AlignCenter);
    m_labelLink->setTextFormat(Qt::RichText);
    // linkActivated is emitted only if the label takes mouse interaction with links. The href "1"
    // is a mere token: sltHyperLinkClicked ignores its value.
    m_labelLink->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    m_labelImageLeft = FramelessShell::label({ QStringLiteral("labelImageLeft"), { 50, 169, 132, 126 } }, frame);
    m_labelImageRight = FramelessShell::label({ QStringLiteral("labelImageRight"), { 193, 168, 132, 126 } }, frame);
    for (QLabel* image : { m_labelImageLeft, m_labelImageRight }) {
        // Pictures are stretched to the label's 132x126 whatever their own size.
        image->setScaledContents(true);
        image->setAlignment(Qt::AlignCenter);
    }
    const QString countStyle = QStringLiteral("color:#FFFA0B;");
    m_labelCountLeft
        = FramelessShell::label({ QStringLiteral("labelCountLeft"), { 49, 139, 134, 31 }, countStyle }, frame);
    m_labelCountRight
        = FramelessShell::label({ QStringLiteral("labelCountRight"), { 185, 139, 134, 31 }, countStyle }, frame);
    for (QLabel* count : { m_labelCountLeft, m_labelCountRight }) {
        count->setAlignment(Qt::AlignCenter);
        // Plain text keeps a prop name containing markup characters from being rendered as HTML.
        count->setTextFormat(Qt::PlainText);
    }
    m_pushButtonClose = shell->addCloseButton(
        { QStringLiteral("pushButtonClose"), { 338, 24, 37, 34 },
            QStringLiteral("background-image:url(:/Activity/Annual/adxytcgb_ic.png);border:0;") },
        frame);
    shell->dragBy(this);
    shell->setDragLeftButtonOnly(true);

    connect(m_pushButtonConfirm, &QPushButton::clicked, this, &LoveCardPaySuc::sltButtonConfirm);
    connect(m_labelLink, &QLabel::linkActivated, this, &LoveCardPaySuc::sltHyperLinkClicked);
}

LoveCardPaySuc::~LoveCardPaySuc() = default;

// A relative path, so it is resolved against the process's working directory.
QString LoveCardPaySuc::imageFolder()
{
    return QStringLiteral("res/images");
}

QString LoveCardPaySuc::localImagePath(const QString& fileName)
{
    // The download keeps only the last part of a name: so does the look-up.
    QString base = fileName;
    // Backslashes become slashes first, so that one split handles both separators. "a\b/ring.png"
    // gives "ring.png", while "a/" and ".." give an empty result, which showPropImage treats as no
    // picture.
    base.replace(QLatin1Char('\\'), QLatin1Char('/'));
    base = base.section(QLatin1Char('/'), -1);
    if (base.isEmpty() || base == QLatin1String(".") || base == QLatin1String("..")) {
        return QString();
    }
    return imageFolder() + QDir::separator() + base;
}

// Returns without waiting for a download; until that finishes the label keeps its previous
// picture. The size suffix is not part of the local name, so a file fetched at one size also
// serves later calls that ask for another.
void LoveCardPaySuc::showPropImage(QLabel* label, const QString& fileName, const QString& sizeSuffix)
{
    const QString local = localImagePath(fileName);
    if (local.isEmpty()) {
        label->setPixmap(QPixmap());
        return;
    }
    if (QFileInfo::exists(local)) {
        label->setPixmap(QPixmap(local));
        return;
    }
    // The three values go into a single arg() call, which replaces all markers in one pass. With
    // chained calls, an encoded "%20" in the name could itself be taken for a marker. Nothing adds
    // a slash after the configured server address, so it has to bring its own. "ring a.png" ends
    // the path as "ring%20a.png" followed by the suffix.
    const QString url = QStringLiteral("%1app/images/activity/xuanyan/%2%3")
                            .arg(RGlobalConfig::getInstance()->getConfig(QStringLiteral("RRResServer")),
                                QString::fromLatin1(QUrl::toPercentEncoding(fileName)), sizeSuffix);
    QNetworkReply* reply = RLiveMgr::getInstance()->downloadToDir(fileName, url, imageFolder());
    QPointer<QLabel> target(label);
    // The manager writes the file first; a failed download leaves none.
    QObject::connect(reply, &QNetworkReply::finished, label, [target, local] {
        if (target) {
            target->setPixmap(QPixmap(local));
        }
    });
}

void LoveCardPaySuc::fillHalf(const LoveCardPropInfo& prop, QLabel* count, QLabel* image)
{
    if (prop.id.isEmpty()) {
        return;
    }
    // A prop named "Rose" with a count of 2 reads "RoseX2".
    count->setText(QStringLiteral("%1X%2").arg(prop.name).arg(prop.count));
    showPropImage(image, prop.image, QStringLiteral("?imageView2/0/w/132/h/126"));
}

void LoveCardPaySuc::setPayInfo(const LoveCardPayInfo& info)
{
    fillHalf(info.left, m_labelCountLeft, m_labelImageLeft);
    fillHalf(info.right, m_labelCountRight, m_labelImageRight);
}

void LoveCardPaySuc::sltButtonConfirm()
{
    // Closes before the page is requested, so the dialog is gone when the browser opens. Nothing
    // after this uses the dialog's members.
    close();
    const QString url = rH5WebConfigMgr::getInstance()->getURLByDefine(kDeclarationPage);
    emit RLiveMgr::getInstance()->sigOpenBrowser(url, true, false);
}

void LoveCardPaySuc::sltHyperLinkClicked(const QString& link)
{
    Q_UNUSED(link)
    close();
}
