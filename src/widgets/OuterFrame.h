#pragma once

class QFrame;
class QWidget;

// The outer form many windows share: a vertical layout "verticalLayout"
// without spacing or margins holding one styled, raised QFrame "frame",
// which is returned.
QFrame* addOuterFrame(QWidget* window);
