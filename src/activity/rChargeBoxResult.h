// The congratulation window of the first-recharge treasure boxes: one or two
// rewards of a box, each a picture over a tile with a short text. The one
// window of the process is reached through rGlobalWidgetManager.
#pragma once

#include <QWidget>

class GIFLabel;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;

class rChargeBoxResult : public QWidget
{
    Q_OBJECT
public:
    explicit rChargeBoxResult(QWidget* parent = nullptr);
    ~rChargeBoxResult() override;

    // Fills the tiles from the first-recharge box table and shows the window;
    // an empty id, or a box without rewards, shows nothing.
    void showBoxResult(const QString& boxId);

private:
    struct Tile
    {
        QFrame* frame = nullptr;
        QLabel* bg = nullptr;
        GIFLabel* gift = nullptr;
        QLabel* text = nullptr;
        QLabel* corner = nullptr;
        QLabel* price = nullptr;
    };

    void setupUi();
    Tile makeTile(int index, QWidget* parent, int giftX, int priceHeight);
    void showReward(Tile& tile, const QString& text, const QString& lineBreak, const QString& picture);

    struct Ui
    {
        QFrame* frame = nullptr;
        QLabel* label_title = nullptr;
        QFrame* frame_gift = nullptr;
        QHBoxLayout* horizontalLayout = nullptr;
        Tile tiles[2];
        QPushButton* pushButton_close = nullptr;
    } ui;
    // Counts the boxes shown: a picture of an earlier box that arrives late
    // is dropped.
    quint64 m_showSerial = 0;
};
