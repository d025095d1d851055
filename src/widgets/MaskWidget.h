// A picture mask laid over a window while one of its dialogs is open.
#pragma once

#include <QLabel>

class QDialog;

class MaskWidget : public QLabel
{
    Q_OBJECT
public:
    explicit MaskWidget(QWidget* parent = nullptr);
    ~MaskWidget() override;

    // Re-parents the mask to the window it covers and hides it.
    void setMaskParent(QWidget* parent);
    // Shows the mask until the dialog finishes; nothing without a mask parent.
    void showForDialog(QDialog* dialog);

private:
    QWidget* m_maskParent = nullptr;
};
