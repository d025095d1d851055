// A label that receives a downloaded picture later, addressed by the label
// itself through the label manager's sigSetPixmap.
#pragma once

#include <QLabel>

class RAsynLabel : public QLabel
{
    Q_OBJECT
public:
    explicit RAsynLabel(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~RAsynLabel() override;

    // Scale delivered pictures to the label's size.
    void setScaled(bool scaled);

public slots:
    void sltSetPixmap(QLabel* pObject, QString strPath);

private:
    QLabel* m_pLabel = nullptr;
    bool m_bScaled = false;
};
