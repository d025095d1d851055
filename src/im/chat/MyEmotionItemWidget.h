// One sticker of the sticker picker: its first frame, animated while the
// mouse is over it.
#pragma once

#include <QLabel>

class QMovie;

class MyEmotionItemWidget : public QLabel
{
    Q_OBJECT

public:
    MyEmotionItemWidget(const QString& path, const QSize& size, QWidget* parent = nullptr);
    ~MyEmotionItemWidget() override;

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QMovie* m_movie = nullptr;
};
