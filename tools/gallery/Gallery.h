// Builds the gallery window: every common widget in a captioned cell.
#pragma once

class QString;
class QWidget;

namespace gallery {

// The window, not shown yet; the caller owns it. The configuration tables of
// the world folder give the badges and tooltips their texts.
QWidget* buildGallery(const QString& worldFolder);

} // namespace gallery
