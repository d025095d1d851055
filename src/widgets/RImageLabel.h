// A label that shows the picture of a URL as a round picture as wide as the
// label, from the image cache or downloaded into it. Only the latest request's
// picture is ever shown.
#pragma once

#include <QLabel>

class RImageLabel : public QLabel
{
    Q_OBJECT
public:
    explicit RImageLabel(QWidget* parent = nullptr);
    ~RImageLabel() override;

    void loadImage(const QString& url, const QString& id);

private:
    void showRound(const QString& path);

    int m_requestCounter = 0;
};
