// A 22 x 22 head image with the user's avatar frame and head stamp layered
// over it.
#pragma once

#include <QWidget>

class QLabel;

class RLogoFrame : public QWidget
{
    Q_OBJECT
public:
    explicit RLogoFrame(QWidget* parent = nullptr);
    ~RLogoFrame() override;

    void setUserLogo(QString userId, QString frameId, QString stampId);
    void setHeadImage(QString path);
    void setFrameImage(QString path);

private:
    QPixmap rounded(const QPixmap& picture) const;

    QLabel* m_logo = nullptr;
    QLabel* m_frame = nullptr;
    QLabel* m_headStamp = nullptr;
};
