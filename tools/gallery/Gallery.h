// Builds the gallery window: every common widget in a captioned cell.
#pragma once

class QWidget;

namespace gallery {

// The window, not shown yet; the caller owns it.
QWidget* buildGallery();

} // namespace gallery
