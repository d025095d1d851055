#pragma once

#include <QComboBox>

// The private-chat target box: draws the chosen user as wealth badge and
// name, and opens its popup above itself.
class RComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit RComboBox(QWidget* parent = nullptr);
    ~RComboBox() override;

    void showPopup() override;
    void hidePopup() override;
    void resetPopupShown() { m_popupShown = false; }
    bool isPopupShown() const { return m_popupShown; }

signals:
    void sigShowPopup();
    void sigHidePopup();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_popupShown = false;
};
