// The dialog "修改备注名" in which the anchor gives a friend a remark name of
// at most ten characters. The text is checked for sensitive words, then saved
// (URL-encoded) with "MyCmd.setFriendRemark"; a text of white space only
// clears the remark without a check. After a successful save the live
// manager announces the new name and the dialog closes.
//
//     RChangeRemark dialog(userId, currentRemark, parent);
//     dialog.exec();
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

class RChangeRemark : public QDialog
{
    Q_OBJECT

public:
    RChangeRemark(const QString& userId, const QString& remark, QWidget* parent = nullptr);
    ~RChangeRemark() override;

    // "确定": checks the text, then saves it.
    void submitRemark();

signals:
    void sigToCloseWidget();
    void sigCheckSensitiveWordSuccee(QString strText);

public slots:
    void sltCheckSensitiveWordSuccee(QString strText);

private:
    QLabel* m_labelName = nullptr;
    QLabel* m_labelIcon = nullptr;
    QPushButton* m_buttonX = nullptr;
    QLineEdit* m_lineEdit = nullptr;
    QPushButton* m_buttonClose = nullptr;
    QPushButton* m_buttonSure = nullptr;

    QString m_userId;
};
