// The noble help: four questions and answers on nobles.
#pragma once

#include <QDialog>

class rNobleInfoWidge : public QDialog
{
    Q_OBJECT
public:
    explicit rNobleInfoWidge(QWidget* parent = nullptr);
    ~rNobleInfoWidge() override;

signals:
    void sigCloseSpMonLayer();

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};
