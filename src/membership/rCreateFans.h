// The anchor's fans-club panel inside the home window: applies for a fans
// club or for a new club name and shows the review state of the latest
// application. The home window creates it and calls requestFansClubStatus
// on every press of its fans-club button.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

class rCreateFans : public QWidget
{
    Q_OBJECT
public:
    explicit rCreateFans(QWidget* parent);
    ~rCreateFans() override;

    // Asks the server for the club's state; the reply updates and shows the panel.
    void requestFansClubStatus();
    void updateView();

    bool isExist() const { return m_isExist; }
    int auditStatus() const { return m_auditStatus; }

public slots:
    void sltFansChange();

private:
    QLabel* label_title = nullptr;
    QLabel* label_zt = nullptr;
    QLineEdit* textEdit = nullptr;
    QPushButton* pushButton = nullptr;
    bool m_isExist = false;
    qint32 m_auditStatus = 0;
};
