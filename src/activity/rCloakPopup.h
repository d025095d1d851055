#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

// The warrior-cloak prompt. Shown plainly it is the notice that stands in for
// the card of a user who wears the cloak: the text and the cloak picture,
// without buttons.
class rCloakPopup : public QDialog
{
    Q_OBJECT

public:
    explicit rCloakPopup(QWidget* parent = nullptr);
    ~rCloakPopup() override;

    // The question with the confirm and cancel buttons: sets the prompt and,
    // when not empty, the two button texts, centres the dialog on its parent
    // and runs it modally. Returns Ok (confirm) or Cancel (cancel, or closed).
    int execWithText(const QString& text, const QString& okText, const QString& cancelText);
    // The same with the third button: returns Ok, Cancel or Apply (send
    // anonymously). Empty texts keep the buttons' own.
    int execWithTexts(const QString& text, const QString& okText, const QString& cancelText, const QString& sendText);

private slots:
    void sltButtonOk();
    void sltButtonCancel();
    void sltButtonSend();

private:
    int runCentred();

    QFrame* m_frame = nullptr;
    QLabel* m_labelText = nullptr;
    QLabel* m_labelImage = nullptr;
    QFrame* m_frameButton2 = nullptr;
    QFrame* m_frameButton3 = nullptr;
    int m_result = 0;
};
