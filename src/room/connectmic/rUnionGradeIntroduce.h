// The page that explains the anchor grades, in its own frameless window with
// a title band the user drags it by. The page is loaded again on every show.
#pragma once

#include <QWidget>

class QWebEngineView;

class rUnionGradeIntroduce : public QWidget
{
    Q_OBJECT
public:
    explicit rUnionGradeIntroduce(QWidget* parent = nullptr);

    // The page's address: the configured page server's grade page with the
    // versions of the system configuration and anchor-level tables.
    static QUrl pageUrl();
    // The skin picture of the waistcoat a room member of the colour code
    // wears (sex 1 a man's, any other a woman's); empty for an unknown code.
    static QString waistcoatImagePath(int colour, int sex);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWebEngineView* m_view = nullptr;
};
