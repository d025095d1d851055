// One thumbnail cell of the report dialog: an add button while empty, the
// picture with a delete button once filled.
#pragma once

#include <QPixmap>
#include <QWidget>

class QLabel;

class reportImageItem : public QWidget
{
    Q_OBJECT
public:
    explicit reportImageItem(QWidget* parent = nullptr);
    ~reportImageItem() override;

    void setImage(QPixmap picture);
    bool hasImage() const;

signals:
    void sigDeleteImage(QPixmap nPixMap, reportImageItem* obj);
    void sigUploadClicked();

protected slots:
    void sltDeleImageClicked();

private:
    QWidget* m_imageArea = nullptr;
    QLabel* m_imageLabel = nullptr;
    QPixmap m_picture;
};
