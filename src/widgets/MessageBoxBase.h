// What the two message boxes share: the standard buttons in a row of their own,
// the result of the button that closed the box, placement and dragging.
#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QPoint>

class QAbstractButton;
class QFrame;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

class MessageBoxBase : public QDialog
{
    Q_OBJECT
public:
    ~MessageBoxBase() override;

    QDialogButtonBox::StandardButton button(QAbstractButton* button) const;
    QAbstractButton* clickedButton() const;
    QAbstractButton* standardButton(QDialogButtonBox::StandardButton which) const;
    // Makes the button default and gives it focus when it belongs to the box.
    void setDefaultButton(QPushButton* button);
    void setDefaultButton(QDialogButtonBox::StandardButton button);

protected:
    explicit MessageBoxBase(QWidget* parent);

    // Creates the standard buttons and puts them into the row, 80 x 30 each;
    // Yes|No stands as No left of Yes.
    void addButtons(
        QDialogButtonBox::StandardButtons buttons, QDialogButtonBox::StandardButton defaultButton, QHBoxLayout* row);
    // Texts (defaults "是", "否", "知道了", "取消") and styles of the buttons:
    // Yes and Ok take the accent style, No and Cancel the plain one.
    void setButtonTexts(
        const QString& acceptText, const QString& rejectText, const QString& accentStyle, const QString& plainStyle);
    // The 304 x 168 window's white card "frame" (corner radius given) with its
    // drop shadow, in "gridLayout"; returns the card's "verticalLayout".
    QVBoxLayout* buildCard(int radius);
    // The close button of the title row.
    QPushButton* makeCloseButton(QWidget* parent);
    // Parent-relative placement, then 10 px right and 50 px down.
    void place(QWidget* parent);
    // Runs the box: Cancel when closed by the close button, else the standard
    // value of the clicked button (NoButton when none).
    int execForResult();
    int clickedStandardValue() const;

protected slots:
    void onButtonClicked(QAbstractButton* button);
    void on_pushButtonClose_clicked();

protected:
    QFrame* m_frame = nullptr;
    QDialogButtonBox* m_buttonBox = nullptr;
    QAbstractButton* m_clickedButton = nullptr;
};
