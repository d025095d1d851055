// A half-transparent black rounded cover laid over a window or page.
#pragma once

#include <QWidget>

class RMonLayer : public QWidget
{
    Q_OBJECT
public:
    explicit RMonLayer(QWidget* parent = nullptr);
    ~RMonLayer() override;
};
