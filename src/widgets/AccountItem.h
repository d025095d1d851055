// One row of the remembered-accounts drop-down of the login window.
#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

class AccountItem : public QWidget
{
    Q_OBJECT
public:
    explicit AccountItem(QWidget* parent = nullptr);
    ~AccountItem() override;

    void setAccount(int index, QString accountName);
    int getIndex() const;
    QString getAccountText() const;

signals:
    void signalShowAccountInfo(int index, QString accountName);
    void signalRemoveAccount(int index, QString accountName);

public slots:
    void onRemoveAccount();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Set by a left press and cleared by the release that emits signalShowAccountInfo, so one
    // press gives at most one signal.
    bool m_pressed = false;
    QLabel* m_nameLabel = nullptr;
    QToolButton* m_deleteButton = nullptr;
    // Stays 0 until setAccount runs, so 0 alone doesn't tell that an account was set.
    int m_index = 0;
    QString m_accountName;
};
