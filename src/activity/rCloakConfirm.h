#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// A small confirmation in the look of the cloak prompt: switching the cloak
// on while in a room takes effect at the next entry.
class rCloakConfirm : public QDialog
{
    Q_OBJECT

public:
    explicit rCloakConfirm(QWidget* parent = nullptr);
    ~rCloakConfirm() override;

    // Sets the text and, when not empty, the confirm text, centres the dialog
    // on its parent and runs it modally. Returns Ok or Cancel (also when
    // closed another way).
    int execWithText(const QString& text, const QString& okText);

private slots:
    void sltButtonOk();
    void sltButtonCancel();

private:
    QLabel* m_labelText = nullptr;
    QPushButton* m_buttonOk = nullptr;
    int m_result = 0;
};
