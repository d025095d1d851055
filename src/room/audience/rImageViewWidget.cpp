/*
 * Shows one picture of a list at a time, fetching it when it is first needed. setImageList and the
 * two arrow slots only settle the current index and then call showCurrentImage, which takes the
 * picture from the cache or asks the image manager for it. The download finishes later through a
 * promise, so the index may have moved on by then. The close button and arrows float over the
 * picture outside the layout, and resizeEvent positions them.
 */
#include "room/audience/rImageViewWidget.h"
#include "widgets/WindowPolicy.h"

#include "service/images/rUserImageInfoManager.h"

#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QtPromise>

QPixmap loadScaledPixmap(const QString& path, const QSize& size, Qt::AspectRatioMode mode)
{
    QImageReader reader(path);
    // Both settings must precede read(): the first finds the format from the file's bytes, so a
    // wrong extension doesn't matter, and the second applies the stored orientation.
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull()) {
        return QPixmap();
    }
    // A default QSize() is invalid and keeps the picture at its own size, which is how
    // showCurrentImage calls this.
    if (size.isValid()) {
        image = image.scaled(size, mode, Qt::SmoothTransformation);
    }
    return QPixmap::fromImage(image);
}

namespace {

QPushButton* floatingButton(const QString& name, const QString& icon, const QSize& size, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setFixedSize(size);
    button->setIcon(QIcon(icon));
    button->setIconSize(size);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

rImageViewWidget::rImageViewWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rImageViewWidget"));
    setWindowTitle(QStringLiteral("查看大图"));
    resize(1000, 906);
    setStyleSheet(QStringLiteral("background-color:transparent;"));
    auto* layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("frame"));
    m_frame->setFrameShape(QFrame::NoFrame);
    m_frame->setFrameShadow(QFrame::Raised);
    m_frame->setStyleSheet(
        QStringLiteral("#frame{background:rgba(0,0,0,0.6);} QPushButton{background:transparent;border:none;}"));
    layout->addWidget(m_frame);
    auto* inner = new QHBoxLayout(m_frame);
    inner->setObjectName(QStringLiteral("horizontalLayout_2"));
    inner->setSpacing(0);
    inner->setContentsMargins(0, 0, 0, 0);
    m_labelPix = new QLabel(m_frame);
    m_labelPix->setObjectName(QStringLiteral("label_pix"));
    m_labelPix->setMinimumSize(375, 375);
    m_labelPix->setScaledContents(false);
    m_labelPix->setAlignment(Qt::AlignCenter);
    inner->addWidget(m_labelPix);
    // Creates the buttons, so it has to run before the connects below. They become children of the
    // frame after the label does and are therefore stacked above it.
    initWidget();
    connect(m_btnClose, &QPushButton::clicked, this, &QWidget::close);
    connect(m_btnLeft, &QPushButton::clicked, this, &rImageViewWidget::sltLeftBtnClicked);
    connect(m_btnRight, &QPushButton::clicked, this, &rImageViewWidget::sltRightBtnClicked);
}

rImageViewWidget::~rImageViewWidget() = default;

void rImageViewWidget::initWidget()
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    peltra::shapeToWhatItDraws(this);
    m_btnClose = floatingButton(QStringLiteral("pushButton_close"),
        QStringLiteral(":/userinfo/userinfo/interest/ic_close.png"), QSize(62, 56), m_frame);
    m_btnLeft = floatingButton(QStringLiteral("pushButton_left"),
        QStringLiteral(":/userinfo/userinfo/interest/icon_left.png"), QSize(54, 54), m_frame);
    m_btnRight = floatingButton(QStringLiteral("pushButton_right"),
        QStringLiteral(":/userinfo/userinfo/interest/ic_right.png"), QSize(54, 54), m_frame);
}

void rImageViewWidget::setImageList(const QStringList& imageUrls, int index)
{
    m_currentIndex = index;
    if (imageUrls != m_imageUrls) {
        m_imageUrls = imageUrls;
        // The cache is keyed by position in the list, so entries of another list would show the
        // wrong pictures. Passing the same list again keeps what was already downloaded.
        m_pixmapCache.clear();
    }
    showCurrentImage();
}

void rImageViewWidget::showCurrentImage()
{
    // Also covers an empty list, where no index is in range; the label then keeps what it shows.
    if (m_currentIndex < 0 || m_currentIndex >= m_imageUrls.size()) {
        return;
    }
    const auto cached = m_pixmapCache.constFind(m_currentIndex);
    if (cached != m_pixmapCache.constEnd()) {
        m_labelPix->setPixmap(cached.value());
        return;
    }
    // The viewer can be destroyed while the download runs; the guarded pointer turns null then and
    // the callback stops.
    QPointer<rImageViewWidget> self(this);
    const int index = m_currentIndex;
    rUserImageInfoManager::getInstance()
        ->requestTempImage(m_imageUrls.at(index))
        .then([self, index](const QString& path) {
            // A failed download leaves no file: nothing is cached, so the next visit tries again.
            if (!self || path.isEmpty() || !QFileInfo::exists(path)) {
                return;
            }
            QPixmap pixmap = loadScaledPixmap(path, QSize(), Qt::KeepAspectRatio);
            const QSize room = self->m_labelPix->size();
            // Pictures are only shrunk, never enlarged. In a label of 1000 by 906, one of 2000 by
            // 1000 becomes 1000 by 500, and one of 600 by 400 stays as it is.
            if (pixmap.width() > room.width() || pixmap.height() > room.height()) {
                pixmap = pixmap.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            }
            self->m_pixmapCache.insert(index, pixmap);
            // The user may have moved to another picture meanwhile. The result is still cached
            // under the index it was requested for, but it is displayed only if that index is
            // current.
            if (index == self->m_currentIndex) {
                self->m_labelPix->setPixmap(pixmap);
            }
        })
        .fail([] {});
}

void rImageViewWidget::sltLeftBtnClicked()
{
    if (m_imageUrls.size() <= 1) {
        return;
    }
    // Wraps from the first picture to the last: with three pictures, index 0 becomes -1 and then
    // 2. A list of one or none has returned above.
    if (--m_currentIndex < 0) {
        m_currentIndex = m_imageUrls.size() - 1;
    }
    showCurrentImage();
}

void rImageViewWidget::sltRightBtnClicked()
{
    if (m_imageUrls.size() <= 1) {
        return;
    }
    if (++m_currentIndex >= m_imageUrls.size()) {
        m_currentIndex = 0;
    }
    showCurrentImage();
}

// The frame fills the viewer without margins, so the viewer's own coordinates also fit the frame's
// buttons. At 1000 by 906 the arrows sit 70 pixels from the sides, at x 70 and 876, with their top
// at 453 - 27 = 426. The constructor's resize comes before the buttons exist, but Qt holds the
// event back until the widget is shown.
void rImageViewWidget::resizeEvent(QResizeEvent* event)
{
    const QRect r = rect();
    m_btnClose->move(r.right() - m_btnClose->width(), 0);
    m_btnLeft->move(70, height() / 2 - m_btnLeft->height() / 2);
    m_btnRight->move(width() - m_btnRight->width() - 70, height() / 2 - m_btnRight->height() / 2);
    QWidget::resizeEvent(event);
}
