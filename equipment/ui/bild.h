#pragma once
// Pictures beside the program by the names the windows use. A name is found without regard to
// letter case; a name whose own file is not there (an icon, GIF or metafile name) resolves to
// the authored SVG or PNG of the same base name.
#include <QPixmap>
#include <QSize>

#include <string>

namespace qv {

// Full path of the picture file for `name` in `dir`; empty when there is none.
std::string BildFil(const std::string& dir, const std::string& name);
// The picture drawn at `size` (device-independent pixels, sharp on a high-DPI screen);
// a null pixmap when there is no such picture.
QPixmap LaddaBild(const std::string& name, QSize size, qreal dpr = 1.0);

}  // namespace qv
