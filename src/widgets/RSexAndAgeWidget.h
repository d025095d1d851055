// The 31 x 16 gender-and-age tag (blue for men, pink for women).
#pragma once

#include <QWidget>

class QLabel;

class RSexAndAgeWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RSexAndAgeWidget(QWidget* parent = nullptr);
    ~RSexAndAgeWidget() override;

    // sex 1 is a man, any other value a woman.
    void setSexAndAge(int sex, int age);

private:
    QWidget* m_container = nullptr;
    QLabel* m_pic = nullptr;
    QLabel* m_age = nullptr;
};
