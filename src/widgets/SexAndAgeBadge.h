// The painter form of the gender-and-age tag, for delegates that paint rows.
#pragma once

class QPainter;

// Paints the tag at (x, y) (neither is changed) and returns the width the
// caller advances by. sex 1 is a man, any other value a woman.
int drawSexAndAgeBadge(QPainter* painter, int* x, int* y, int age, int sex);
