// Tells the user that a video connect-mic needs real-name verification first.
#pragma once

#include <QWidget>

class VideoConnetMicFailWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VideoConnetMicFailWidget(QWidget* parent = nullptr);
};
