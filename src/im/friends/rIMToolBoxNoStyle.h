// What an open friend-list section without users shows instead of its list:
// a picture over a line of text.
#pragma once

#include <QWidget>

class QLabel;

class rIMToolBoxNoStyle : public QWidget
{
    Q_OBJECT

public:
    explicit rIMToolBoxNoStyle(QWidget* parent = nullptr);
    ~rIMToolBoxNoStyle() override;

    // The resource path after ":" with the closing bracket of the url, such
    // as "/mainpanel/ic_qst_06.png)".
    void setImage(const QString& path);
    void setText(const QString& text);
    QString text() const;

private:
    QLabel* m_image = nullptr;
    QLabel* m_text = nullptr;
};
