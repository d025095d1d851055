// The success dialog of a love-card purchase: over its background the two
// props received, each with its picture and "name X count", a button that
// opens the declaration page and a link to the bag. Any of its controls
// closes it.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

struct LoveCardPropInfo
{
    QString id; // empty: no prop, its half keeps what it showed
    QString name;
    QString image; // picture file name under "res/images"
    int count = 0;
};

struct LoveCardPayInfo
{
    LoveCardPropInfo left;
    LoveCardPropInfo right;
};

class LoveCardPaySuc : public QDialog
{
    Q_OBJECT
public:
    explicit LoveCardPaySuc(QWidget* parent = nullptr);
    ~LoveCardPaySuc() override;

    void setPayInfo(const LoveCardPayInfo& info);

    // The folder of the props' pictures and a picture's file in it; empty for
    // a name that is no file name.
    static QString imageFolder();
    static QString localImagePath(const QString& fileName);
    // Shows the prop picture on the label: from disk, else once downloaded
    // from the resource server with the given size suffix.
    static void showPropImage(QLabel* label, const QString& fileName, const QString& sizeSuffix);

private slots:
    void sltButtonConfirm();
    void sltHyperLinkClicked(const QString& link);

private:
    void fillHalf(const LoveCardPropInfo& prop, QLabel* count, QLabel* image);

    QLabel* m_labelBG = nullptr;
    QPushButton* m_pushButtonConfirm = nullptr;
    QLabel* m_labelLink = nullptr;
    QLabel* m_labelImageLeft = nullptr;
    QLabel* m_labelImageRight = nullptr;
    QLabel* m_labelCountLeft = nullptr;
    QLabel* m_labelCountRight = nullptr;
    QPushButton* m_pushButtonClose = nullptr;
};
