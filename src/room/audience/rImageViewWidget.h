// The photo viewer of an interest card: one picture at a time, centred over
// a dimmed backdrop, with a close button and previous / next arrows that wrap
// around. Pictures are downloaded once and kept for the viewer's life.
#pragma once

#include <QMap>
#include <QPixmap>
#include <QSize>
#include <QStringList>
#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;

// Reads a picture file (format by content, turned as its metadata says) and
// scales it to size with the mode and smooth transformation when size is
// valid; null when the file does not decode.
QPixmap loadScaledPixmap(const QString& path, const QSize& size, Qt::AspectRatioMode mode);

class rImageViewWidget : public QWidget
{
    Q_OBJECT

public:
    explicit rImageViewWidget(QWidget* parent = nullptr);
    ~rImageViewWidget() override;

    // Shows the picture at index of the list.
    void setImageList(const QStringList& imageUrls, int index);
    void showCurrentImage();

    int currentIndex() const { return m_currentIndex; }
    bool isCached(int index) const { return m_pixmapCache.contains(index); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void sltLeftBtnClicked();
    void sltRightBtnClicked();

private:
    void initWidget();

    QFrame* m_frame = nullptr;
    QLabel* m_labelPix = nullptr;
    QPushButton* m_btnLeft = nullptr;
    QPushButton* m_btnRight = nullptr;
    QPushButton* m_btnClose = nullptr;
    QStringList m_imageUrls;
    QMap<int, QPixmap> m_pixmapCache;
    int m_currentIndex = 0;
};
