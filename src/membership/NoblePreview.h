// The preview picture of one noble privilege, downloaded from the image
// server, under the privilege's name.
#pragma once

#include <QDialog>

class QLabel;

class NoblePreview : public QDialog
{
    Q_OBJECT
public:
    explicit NoblePreview(QWidget* parent = nullptr);
    ~NoblePreview() override;

    void showPreview(int privilegeId);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* frame = nullptr;
    QLabel* labelTitle = nullptr;
    QLabel* labelImage = nullptr;
};
