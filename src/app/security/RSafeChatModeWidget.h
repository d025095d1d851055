// The chat safe-mode chooser: tells the user that the chat is restricted and
// opens one of the three unlock windows, or the customer-service chat.
#pragma once

#include <QSharedPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class RCheckIdWidget;
class RCheckMsgWidget;
class RCheckOrderWidget;

class RSafeChatModeWidget : public QWidget
{
    Q_OBJECT
public:
    // The one chooser, made hidden on the first call; it listens to the signal
    // hub's sigSafeChatMode from then on.
    static RSafeChatModeWidget* getInstance();

    explicit RSafeChatModeWidget(QWidget* parent = nullptr);
    ~RSafeChatModeWidget() override;

private:
    void showChooser();
    template <typename W> void pick(QSharedPointer<W>& window);

    struct Ui
    {
        QWidget* widget_bg = nullptr;
        QLabel* label_msg = nullptr;
        QLabel* label_txt = nullptr;
        QLabel* label_order = nullptr;
        QPushButton* pushButton_close = nullptr;
        QLabel* label_id = nullptr;
        QLabel* label_title = nullptr;
        QPushButton* pushButton_checkOrder = nullptr;
        QPushButton* pushButton_checkMsg = nullptr;
        QPushButton* pushButton_checkId = nullptr;
    } ui;
    QSharedPointer<RCheckMsgWidget> m_msgWidget;
    QSharedPointer<RCheckIdWidget> m_idWidget;
    QSharedPointer<RCheckOrderWidget> m_orderWidget;
};
