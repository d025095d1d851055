// One friend request of the message centre: the requester's head image and
// nickname, "想加你为好友", and the buttons to refuse or agree while the
// request is open, else its outcome. An answer the server accepted switches
// every entry of the same requester.
#pragma once

#include "records/MessageInfo.h"
#include "service/images/E_LoadImageType.h"

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

class RMessageWarnItem : public QWidget
{
    Q_OBJECT
public:
    explicit RMessageWarnItem(QWidget* parent = nullptr);
    ~RMessageWarnItem() override;

    void setData(const MessageInfo& row);

    QString userId() const { return m_userId; }

public slots:
    void sltAgreeFirMessage();
    void sltRefustMessage();
    void sltFirToChangeWidget(QString userId, bool status);
    void sltToSetUserLogo(QString userId, QString imagePath, E_LoadImageType pType);
    void sltRequestUserInfoFinsh(QString userid);

private:
    void buildForm();
    void showResult(const QString& text);

    QLabel* m_labelLogo = nullptr;
    QLabel* m_labelUserName = nullptr;
    QLabel* m_labelTxt = nullptr;
    QLabel* m_labelResult = nullptr;
    QPushButton* m_refuse = nullptr;
    QPushButton* m_agree = nullptr;

    QString m_userId;
};
