#pragma once

class QFrame;
class QWidget;

// The shell both login windows share: a frameless, translucent 356 x 494
// window titled "登录" whose grid holds, in a 2 px margin, the white rounded
// 352 x 490 "frame" the window's content goes on. Returns that frame.
QFrame* rBuildLoginShell(QWidget* window);
