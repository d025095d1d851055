/*
 * Shows either an add button or a picture by stacking two layers of the same size. The add button
 * stays in place; the picture area, created after it, lies on top, so showing or hiding that one
 * area switches the cell. setImage() fills and shows the area, the delete button hides it and
 * reports the picture with its cell, and a click on the add button is passed on as a signal.
 */
#include "widgets/reportImageItem.h"

#include "widgets/WidgetResources.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

reportImageItem::reportImageItem(QWidget* parent)
    : QWidget(parent)
{
    peltra::initWidgetResources();
    setObjectName(QStringLiteral("reportImgItem"));
    setWindowTitle(QStringLiteral("Form"));
    // The 4 px margins on both sides leave 104 - 8 = 96 px, the size of the frame.
    setFixedSize(104, 104);
    auto* layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFixedSize(96, 96);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    layout->addWidget(frame);

    auto* add = new QPushButton(frame);
    add->setObjectName(QStringLiteral("pushButton_add"));
    add->setGeometry(0, 0, 96, 96);
    add->setCursor(Qt::PointingHandCursor);
    add->setStyleSheet(QStringLiteral("image: url(:/jietu_tianjia.png);\nborder-radius: 6px;\n"
                                      "background-color: rgba(27, 26, 44, 1);"));
    add->setIconSize(QSize(80, 80));
    add->setFlat(false);

    m_imageArea = new QWidget(frame);
    m_imageArea->setObjectName(QStringLiteral("widget_img"));
    m_imageArea->setGeometry(0, 0, 96, 96);
    m_imageLabel = new QLabel(m_imageArea);
    m_imageLabel->setObjectName(QStringLiteral("label_img"));
    m_imageLabel->setGeometry(0, 0, 96, 96);
    // Stretches the picture to 96 x 96 without keeping its proportions.
    m_imageLabel->setScaledContents(true);
    auto* remove = new QPushButton(m_imageArea);
    remove->setObjectName(QStringLiteral("pushButton_delete"));
    remove->setGeometry(76, 5, 16, 16);
    remove->setCursor(Qt::PointingHandCursor);
    remove->setStyleSheet(QStringLiteral("border-image: url(:/ic_shanchu.png);"));

    m_imageArea->hide();
    connect(remove, &QPushButton::clicked, this, &reportImageItem::sltDeleImageClicked);
    connect(add, &QPushButton::clicked, this, &reportImageItem::sigUploadClicked);
}

reportImageItem::~reportImageItem() = default;

void reportImageItem::setImage(QPixmap picture)
{
    if (picture.isNull()) {
        // A null picture changes nothing: the cell keeps what it showed before.
        return;
    }
    m_picture = picture;
    m_imageLabel->setPixmap(picture);
    m_imageArea->setVisible(true);
}

bool reportImageItem::hasImage() const
{
    return !m_picture.isNull();
}

void reportImageItem::sltDeleImageClicked()
{
    m_imageArea->hide();
    emit sigDeleteImage(m_picture, this);
}
