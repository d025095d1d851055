/*
 * Opens a picture file in a frameless window whose size follows its content. toShowImageView picks
 * the still or the GIF path by checkImageType; each path shows its own area, fixes its size and
 * hands the picture to the label inside. showEvent then centres the window, so it should be filled
 * before it is shown. The mouse handlers replace the title bar dragging that a frameless window
 * lacks.
 */
#include "im/items/rChatImageView.h"
#include "widgets/RWindowDrag.h"
#include "widgets/WindowPolicy.h"

#include "im/items/rViewGifLabel.h"
#include "im/items/rViewImageLabel.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

const int kGifArea = 530;
// Both the height of the title bar and the band in which a press starts a drag, so the two stay in
// step.
const int kViewerTitleHeight = 48;

} // namespace

rChatImageView::rChatImageView(QWidget* parent)
    : QWidget(parent)
{
    buildForm();
    peltra::shapeToWhatItDraws(this);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
    // Both areas start hidden; showStill or showGif reveals the one it fills.
    m_widgetImage->hide();
    m_widgetGif->hide();
    // Read once, at construction. Sizing and centring use these stored values, so setDesktopSize
    // has to be called before the picture is loaded to affect its size.
    const QRect desktop = QApplication::desktop()->geometry();
    m_desktopHeight = desktop.height();
    m_desktopWidth = desktop.width();
}

rChatImageView::~rChatImageView() = default;

void rChatImageView::buildForm()
{
    setObjectName(QStringLiteral("rChatImageView"));
    setWindowTitle(QStringLiteral("查看图片"));
    resize(329, 394);
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    m_frameImage = new QFrame(this);
    m_frameImage->setObjectName(QStringLiteral("frame_image"));
    m_frameImage->setStyleSheet(QStringLiteral("#frame_image{background:#152034;border-radius:6px;}"));
    outer->addWidget(m_frameImage);
    auto* frameLayout = new QVBoxLayout(m_frameImage);
    frameLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    frameLayout->setSpacing(0);
    frameLayout->setContentsMargins(0, 0, 0, 0);

    m_widgetTop = new QWidget(m_frameImage);
    m_widgetTop->setObjectName(QStringLiteral("widget_top"));
    m_widgetTop->setFixedHeight(kViewerTitleHeight);
    auto* title = new QHBoxLayout(m_widgetTop);
    title->setObjectName(QStringLiteral("horizontalLayout"));
    // Only the side margins are set; top and bottom keep what the style gives.
    title->setContentsMargins(16, title->contentsMargins().top(), 10, title->contentsMargins().bottom());
    auto* caption = new QLabel(QStringLiteral("查看图片"), m_widgetTop);
    caption->setObjectName(QStringLiteral("label_ic"));
    caption->setFixedSize(65, 20);
    caption->setStyleSheet(QStringLiteral("font-size:14px;font-family:微软雅黑;color:#01EEC3;"));
    title->addWidget(caption);
    title->addSpacerItem(new QSpacerItem(203, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_closeButton = new QPushButton(m_widgetTop);
    m_closeButton->setObjectName(QStringLiteral("pushButton_close"));
    m_closeButton->setFixedSize(20, 20);
    m_closeButton->setCursor(Qt::PointingHandCursor);
    m_closeButton->setToolTip(QStringLiteral("关闭"));
    m_closeButton->setStyleSheet(QStringLiteral("border-image:url(:/mainpanel/mainpanel/ico_gb.png);"));
    title->addWidget(m_closeButton);
    frameLayout->addWidget(m_widgetTop);

    m_widgetMain = new QWidget(m_frameImage);
    m_widgetMain->setObjectName(QStringLiteral("widget_main"));
    auto* main = new QVBoxLayout(m_widgetMain);
    main->setObjectName(QStringLiteral("verticalLayout"));
    main->setSpacing(0);
    main->setContentsMargins(4, 4, 4, 4);
    m_widgetImage = new rViewImageLabel(m_widgetMain);
    m_widgetImage->setObjectName(QStringLiteral("widget_image"));
    main->addWidget(m_widgetImage);
    m_widgetGif = new QWidget(m_widgetMain);
    m_widgetGif->setObjectName(QStringLiteral("widget_gif"));
    auto* grid = new QGridLayout(m_widgetGif);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    m_labelGif = new rViewGifLabel(m_widgetGif);
    m_labelGif->setObjectName(QStringLiteral("label_gif"));
    m_labelGif->setMinimumSize(100, 100);
    // Expanding spacers on all four sides keep the animation centred in its area when it is
    // smaller than the area.
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 1);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
    grid->addWidget(m_labelGif, 1, 1);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 1);
    main->addWidget(m_widgetGif);
    frameLayout->addWidget(m_widgetMain);
}

void rChatImageView::setDesktopSize(int width, int height)
{
    m_desktopWidth = width;
    m_desktopHeight = height;
}

int rChatImageView::checkImageType(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qInfo() << "文件读取失败";
        return -1;
    }
    // A shorter file yields fewer bytes, which is why the indexed checks below are guarded by the
    // size. An empty file matches nothing and gives -1.
    const QByteArray head = file.read(6);
    if (head.startsWith("\x42\x4D")) {
        qInfo() << "BMP格式";
        return 0;
    }
    if (head.size() >= 4) {
        const auto byte = [&head](int i) { return static_cast<unsigned char>(head.at(i)); };
        static const QList<unsigned char> jpegMarkers { 0xDB, 0xE0, 0xE1, 0xE2, 0xE3, 0xE8 };
        // The fourth byte has to be in the list too; otherwise the file falls through to -1 and is
        // not shown.
        if (byte(0) == 0xFF && byte(1) == 0xD8 && byte(2) == 0xFF && jpegMarkers.contains(byte(3))) {
            qInfo() << "JPG格式";
            return 0;
        }
        if (byte(0) == 0x89 && byte(1) == 0x50 && byte(2) == 0x4E && byte(3) == 0x47) {
            qInfo() << "PNG格式";
            return 0;
        }
    }
    // Compares the whole array, so all six bytes must be present.
    if (head == "GIF87a" || head == "GIF89a") {
        qInfo() << "GIF格式";
        return 1;
    }
    return -1;
}

QSize rChatImageView::getGifSize(const QString& path)
{
    QImageReader reader(path);
    // The format is taken from the content, as in checkImageType, so a GIF stored under another
    // extension is still read.
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    if (!reader.canRead() || !size.isValid()) {
        qInfo().noquote() << QStringLiteral("[%1][file cant read]:").arg(QStringLiteral("rChatImageView::getGifSize"))
                          << path;
        // The invalid QSize tells the caller that there is no usable size.
        return QSize(-1, -1);
    }
    return size;
}

void rChatImageView::toShowImageView(const QString& path)
{
    switch (checkImageType(path)) {
    case 0:
        showStill(path);
        break;
    case 1:
        showGif(path);
        break;
    // An unreadable or unknown file changes nothing in the window; checkImageType has already
    // logged a failed open.
    default:
        break;
    }
}

void rChatImageView::showStill(const QString& path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    // Matching first bytes do not prove that the rest can be decoded, so this can still fail for a
    // damaged file.
    if (!reader.canRead()) {
        qInfo().noquote()
            << QStringLiteral("[%1][file cant read]:").arg(QStringLiteral("rChatImageView::toShowImageView")) << path;
        m_widgetImage->setFixedSize(464, 522);
        return;
    }
    m_widgetImage->show();
    // The size is asked for before the image is decoded further down by the same reader.
    const QSize picture = reader.size();
    const int W = picture.width();
    const int H = picture.height();
    const int DW = m_desktopWidth;
    const int DH = m_desktopHeight;
    // The picture's own size is the default: on a 1920x1080 desktop an 800x600 picture matches no
    // branch below and gets an 800x600 area.
    int width = W;
    int height = H;
    if (H < 464 && W < 522) {
        width = 464;
        height = 522;
    } else if (H > W && H > DH - 120) {
        height = DH - 120;
        // With a desktop height of 1080 the limit is 960. A 1000x2000 picture keeps its
        // proportions and gets 480x960. A 500x2000 one is more than twice as high as wide, and
        // scaling would leave a strip 240 wide, so the width becomes (1 - 0.25) * 960 = 720.
        width = H > 2 * W ? static_cast<int>((1.0f - float(W) / float(H)) * float(DH - 120))
                          : static_cast<int>(float(W) * float(DH - 120) / float(H));
    } else if (W > H && W > DW - 600) {
        // With a desktop width of 1920 the limit is 1320. A 1500x750 picture is scaled to
        // 1320x660. A 2400x900 one is more than twice as wide as high and gets the height (1 -
        // 0.375) * 1320 = 825 instead of the proportional 495. A picture higher than the height
        // limit takes that limit.
        width = DW - 600;
        if (H > DH - 120) {
            height = DH - 120;
        } else if (W > 2 * H) {
            height = static_cast<int>((1.0f - float(H) / float(W)) * float(DW - 600));
        } else {
            height = static_cast<int>(float(H) * float(DW - 600) / float(W));
        }
    } else if (W == H && W > 500) {
        // Large squares are capped at a fixed size, whatever the desktop: 1000x1000 gives 500x500.
        width = 500;
        height = 500;
    }
    m_widgetImage->setFixedSize(width, height);
    QImage image;
    reader.read(&image);
    // The label receives the image at full resolution; only the area around it was fitted.
    m_widgetImage->setImage(image);
}

void rChatImageView::showGif(const QString& path)
{
    m_widgetGif->show();
    // Fixed first, because the limits below are read back from the widget's width and height.
    m_widgetGif->setFixedSize(kGifArea, kGifArea);
    const QSize size = getGifSize(path);
    m_labelGif->setGif(path);
    const int W = size.width();
    const int H = size.height();
    int width = W;
    int height = H;
    // Scales down by the longer side, so the other side fits as well: 1060x530 becomes 530x265,
    // and 265x1060 becomes 132x530 after truncation. Smaller animations keep their size.
    if (W > m_widgetGif->width() && W >= H) {
        width = m_widgetGif->width();
        height = static_cast<int>(double(float(H) / float(W)) * m_widgetGif->width());
    } else if (H > m_widgetGif->height() && W < H) {
        height = m_widgetGif->height();
        width = static_cast<int>(double(float(W) / float(H)) * m_widgetGif->height());
    }
    m_labelGif->setSize(width, height);
    m_labelGif->setMaxSize(m_widgetGif->width(), m_widgetGif->height());
}

void rChatImageView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Centred at each show event, even if the user had dragged the window before. The 40 lifts it
    // by 20 pixels: a 500x600 window on a 1920x1080 desktop goes to (710, 220).
    move((m_desktopWidth - width()) / 2, (m_desktopHeight - height() - 40) / 2);
}

void rChatImageView::mousePressEvent(QMouseEvent* event)
{
    // Presses on the bar or its caption arrive here because those children do not handle them,
    // while the close button keeps its own.
    if (event->button() == Qt::LeftButton && event->pos().y() > 0 && event->pos().y() < kViewerTitleHeight) {
        m_dragging = true;
        // Distance from the window's corner to the grabbed point. With the corner at (100, 100)
        // and a press at (150, 110) it is (50, 10), so moving the mouse to (250, 160) asks for the
        // corner at (200, 150).
        m_dragOffset = event->globalPos() - frameGeometry().topLeft();
    }
}

void rChatImageView::mouseMoveEvent(QMouseEvent* event)
{
    if ((event->buttons() & Qt::LeftButton) && m_dragging) {
        // The result decides whether the drag goes on; after false, further moves are ignored
        // until a new press in the title bar.
        m_dragging = RWindowDrag::follow(this, event->globalPos() - m_dragOffset);
    }
}

void rChatImageView::mouseReleaseEvent(QMouseEvent* event)
{
    Q_UNUSED(event);
    m_dragging = false;
}
