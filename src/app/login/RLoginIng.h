// The small window shown while a login runs: head image in animated rings,
// a cancel button, and the presentation of a failed login by its code.
#pragma once

#include "rutility/RRPromiseError.h"

#include <QPoint>
#include <QTimer>
#include <QWidget>

class QLabel;
class QPushButton;
class RMonLayer;
class rWaitWidget;

class RLoginIng : public QWidget
{
    Q_OBJECT
public:
    explicit RLoginIng(QWidget* parent = nullptr);
    ~RLoginIng() override;

    void setUserLogo(const QString& userId);

    // The ring animation's length; tests shorten it.
    static int ringAnimationMs;

signals:
    void sigCancelLogin();
    void sigReturnLoginWidget();
    void sigRetryLogin();

private slots:
    void sltLoginErrorSignals(RRPromiseError error);
    void stlTimeOut();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onCancelClicked();

    RMonLayer* m_mask = nullptr;
    rWaitWidget* m_waitWidget = nullptr;
    QTimer m_ringTimer;
    int m_remainMs = 30000;
    bool m_blink = false;
    QPushButton* m_cancelButton = nullptr;
    QLabel* m_logo = nullptr;
    QLabel* m_ringOuter = nullptr;
    QLabel* m_ringThick = nullptr;
};
