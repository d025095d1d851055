// The report dialog's evidence images: slots three to a row, screenshots and
// local files, refusal of an image already stored, removal, and the window
// growing by one row per three images.
#include "room/audience/RReportUserWidget.h"

#include "widgets/CaptureScreen.h"
#include "widgets/FlowLayout.h"
#include "widgets/MyMessageBox.h"
#include "widgets/PicturesFolder.h"
#include "widgets/RMonLayer.h"
#include "widgets/reportImageItem.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QPushButton>

namespace {

constexpr qint64 kMd5ReadBlock = 10240;
const QString kDuplicateImage = QStringLiteral("您上传的图片已经重复，请选择其他图片");

// The filter goes by file name alone; sltReadLocalImage checks the content. A cancelled dialog
// returns an empty path.
QString askReportImage(QWidget* parent)
{
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Please choose an image file"), peltra::picturesFolder(),
        QStringLiteral("Image Files(*.jpg *.png *.webp)"));
}

} // namespace

std::function<QString(QWidget* parent)> RReportUserWidget::s_chooseImageFile = askReportImage;

void RReportUserWidget::appendEmptySlot()
{
    auto* item = new reportImageItem(nullptr);
    connect(item, &reportImageItem::sigDeleteImage, this, &RReportUserWidget::sltDeleImage);
    connect(item, &reportImageItem::sigUploadClicked, this, &RReportUserWidget::sltReadLocalImage);
    m_imageLayout->addWidget(item);
    // Shown after it is in the layout, since a widget without a parent would open as a window of
    // its own.
    item->show();
    m_imageItems.append(item);
}

// Three slots fill one row. addImage adds one more per image, so one image makes four slots, and
// the fourth lies below the visible row until the third image adds a row.
void RReportUserWidget::createImageSlots()
{
    for (int i = 0; i < 3; ++i) {
        appendEmptySlot();
    }
}

// Expects the image's key to be in m_imageKeys already, as storeImage ensures, because the count
// is read from there.
void RReportUserWidget::addImage(QPixmap pixmap)
{
    for (reportImageItem* item : qAsConst(m_imageItems)) {
        if (!item->hasImage()) {
            item->setImage(pixmap);
            break;
        }
    }
    const int count = m_imageKeys.size();
    // The ninth image adds no slot and leaves the height alone: 9 / 3 would open a fourth row with
    // nothing to put in it.
    if (count <= kMaxImages - 1) {
        appendEmptySlot();
        updateImageArea(count);
    }
}

// With 2 images the window is 738 high and the confirm button sits at y 658; with 3 it is 842 high
// and the button is at 762. The cancel button follows the confirm button and the help link follows
// the cancel button, so the moves must keep this order.
void RReportUserWidget::updateImageArea(int count)
{
    const int rows = count / 3;
    m_imageArea->setFixedHeight(rows * kSlotRowHeight + kSlotRowHeight);
    const int height = rows * kSlotRowHeight + kBaseHeight;
    setFixedHeight(height);
    m_sure->move(m_sure->x(), height - m_sure->height() - 40);
    m_return->move(m_return->x(), m_sure->y());
    m_help->move(m_help->x(), m_return->y() + 55);
    m_bennedRow->move(0, height - m_bennedRow->height() - 98);
    m_monLayer->resize(size());
}

void RReportUserWidget::storeImage(const QPixmap& pixmap, const QString& md5, const QByteArray& data)
{
    // Copies of a QPixmap share their cacheKey, so the pixmap that sltDeleImage receives leads
    // back to these entries. A scaled or converted pixmap would have another key.
    const qint64 key = pixmap.cacheKey();
    m_imageKeys.append(key);
    m_imageMd5s.insert(key, md5);
    m_imageDatas.insert(key, data);
    addImage(pixmap);
}

void RReportUserWidget::sltCaptureHelper()
{
    if (m_imageKeys.size() > kMaxImages - 1) {
        showToast(QStringLiteral("最多只能上传9张图片哦"));
        return;
    }
    // Replaces the capture window of the previous screenshot, so the signal has to be connected
    // anew each time.
    m_captureScreen.reset(new CaptureScreen(nullptr));
    connect(
        m_captureScreen.data(), &CaptureScreen::signalCompleteCature, this, &RReportUserWidget::sltOnCompleteCature);
    m_captureScreen->show();
}

void RReportUserWidget::sltOnCompleteCature(QPixmap captureImage, QString imageMD5, QByteArray imageBinary)
{
    qInfo() << "举报入口: 截图";
    if (m_imageKeys.contains(captureImage.cacheKey())) {
        showToast(kDuplicateImage);
        return;
    }
    storeImage(captureImage, imageMD5, imageBinary);
}

void RReportUserWidget::sltReadLocalImage()
{
    qInfo() << "举报入口: 上传本地图片";
    // Calling an empty std::function would throw, so an unset chooser counts as a cancelled
    // choice.
    const QString path = s_chooseImageFile ? s_chooseImageFile(this) : QString();
    if (path.isEmpty()) {
        return;
    }
    // The format comes from the content, not from the file name.
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead()) {
        showModalBox(QStringLiteral("图片数据异常，请检查文件是否正常"));
        return;
    }
    const QImage image = reader.read();
    // canRead does not decode the whole image, so a damaged file can pass it and still fail here.
    if (image.isNull()) {
        return;
    }
    const QPixmap pixmap = QPixmap::fromImage(image);
    if (m_imageKeys.contains(pixmap.cacheKey())) {
        showToast(kDuplicateImage);
        return;
    }
    // The hash and the data both come from the file's own bytes, not from the decoded pixmap, so
    // they match each other.
    storeImage(pixmap, getFileMd5(path), readFileData(path));
}

void RReportUserWidget::sltDeleImage(QPixmap nPixMap, reportImageItem* obj)
{
    const QString where = QStringLiteral("RReportUserWidget::sltDeleImage");
    if (!obj) {
        qInfo() << where << "窗口对象不存在";
        return;
    }
    if (!m_imageItems.contains(obj)) {
        qInfo() << where << "窗口管理容器不存在该窗口对象";
        return;
    }
    // An empty slot has no image to remove and stays in place.
    if (nPixMap.isNull()) {
        qInfo() << where << "图片数据为空";
        return;
    }
    const qint64 key = nPixMap.cacheKey();
    // The key leaves all three containers together, which keeps the hashes and data paired in
    // submitReport.
    m_imageKeys.removeOne(key);
    m_imageMd5s.remove(key);
    m_imageDatas.remove(key);
    m_imageItems.removeOne(obj);
    m_imageLayout->removeWidget(obj);
    obj->hide();
    // The item is the sender of the signal being handled, so deleting it directly would destroy it
    // in the middle of its own call.
    obj->deleteLater();

    const int count = m_imageKeys.size();
    if (count == kMaxImages - 1) {
        createImageSlots();
    }
    updateImageArea(count);
}

QString RReportUserWidget::getFileMd5(const QString& path)
{
    QFile file(path);
    const qint64 size = QFileInfo(path).size();
    if (!file.open(QIODevice::ReadOnly)) {
        return QString();
    }
    QCryptographicHash hash(QCryptographicHash::Md5);
    // A file of 25000 bytes is read in blocks of 10240, 10240 and 4520.
    for (qint64 left = size; left > 0;) {
        const QByteArray block = file.read(qMin(left, kMd5ReadBlock));
        // Without this exit, a read error or a file that has become shorter would keep the loop
        // running forever.
        if (block.isEmpty()) {
            break;
        }
        hash.addData(block);
        left -= block.size();
    }
    return QString::fromLatin1(hash.result().toHex());
}

QByteArray RReportUserWidget::readFileData(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QByteArray();
    }
    return file.readAll();
}
