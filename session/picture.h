#pragma once
// Pictures beside the program are looked up by the names the windows use ("Back1.gif",
// "MASK.bmp", "Pat.wmf"), without regard to letter case. A name whose file is not there, or
// that Qt cannot draw (WMF), resolves to our own picture of the same base name as SVG or PNG.
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

namespace qv {

// The file names looked for, in order, to show the picture `name`: the name itself (unless it
// is a WMF), then the same base name as SVG and as PNG.
QStringList BildNamn(const QString& name);

// Full path of the picture to show for `name` in `dir`: the first of BildNamn(name) found
// there; empty when there is none.
QString BildSokvag(const QString& dir, const QString& name);

// The picture for `name`, drawn at `size` (an SVG at its own size when `size` is empty), or
// as large as fits into `size` with its proportions kept when `behall` is set; a null pixmap
// when there is none or it cannot be read, so callers show an empty picture.
QPixmap LaddaBild(const QString& dir, const QString& name, QSize size = {}, bool behall = false);

}  // namespace qv
