// The guard-group help window: five fixed questions and answers.
#pragma once

#include <QWidget>

class RGuardsHelp : public QWidget
{
    Q_OBJECT
public:
    explicit RGuardsHelp(QWidget* parent = nullptr);
    ~RGuardsHelp() override;
};
