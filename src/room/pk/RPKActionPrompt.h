// The small confirmation windows of the PK action bar: "盘TA" with its
// "不再提示" box, the recharge hint when the diamonds run short, and the room
// check.
#pragma once

#include <QPoint>
#include <QWidget>

class QLabel;
class QPushButton;

class RPKActionPrompt : public QWidget
{
    Q_OBJECT
public:
    enum Mode {
        Panta = 0,
        Chongzhi = 1,
        Chafang = 2,
    };

    explicit RPKActionPrompt(QWidget* parent = nullptr);

    void setMode(int mode);
    int mode() const { return m_mode; }

signals:
    void sigPromptPanta();
    void sigPromptChongzhi();
    void sigPromptChafang();

public slots:
    void sltSure();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void toggleBox();

    QWidget* m_bg = nullptr;
    QPushButton* m_close = nullptr;
    QLabel* m_prompt = nullptr;
    QPushButton* m_box = nullptr;
    QLabel* m_boxLabel = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_ok = nullptr;
    int m_mode = Panta;
};
