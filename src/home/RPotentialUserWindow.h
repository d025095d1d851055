// Base of the frameless potential-user windows: dragged by their 48-pixel
// title bar, with the same window flags, translucent background and soft
// black shadow on their main panel.
#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>

class QFrame;

class RPotentialUserWindow : public QWidget
{
    Q_OBJECT

public:
    explicit RPotentialUserWindow(QWidget* parent = nullptr);
    ~RPotentialUserWindow() override;

    static constexpr int kTitleHeight = 48;

protected:
    // Frameless, system menu and minimise button, translucent background, and
    // a shadow of offset (0, 0) and blur 5 on the panel. A window whose form
    // has a minimise button of its own is a window of its own; one without
    // belongs to the window it is opened for.
    void decorate(QWidget* panel, bool ownMinimiseButton = true);

    // The panel "frame" that fills the window inside a 2-pixel margin.
    QFrame* addFrame();

    // A child with an object name at a geometry.
    template <typename T> static T* place(QWidget* parent, const char* name, const QRect& geometry)
    {
        auto* widget = new T(parent);
        widget->setObjectName(QLatin1String(name));
        widget->setGeometry(geometry);
        return widget;
    }
};
