/*
 * Finds picture files by name without regard to case, preferring an SVG or PNG of the same base
 * name, and draws them into pixmaps sized for the screen's pixel ratio.
 */
#include "equipment/ui/bild.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include "engine/qt/datadir.h"
#include "common/files.h"

namespace qv {

std::string BildFil(const std::string& dir, const std::string& name) {
  // completeBaseName drops only the last suffix: "PAHeart15.gif" gives "PAHeart15".
  const QString bas = QFileInfo(QString::fromStdString(name)).completeBaseName();
  // Authored pictures first: they are what the program ships for every picture name.
  for (const char* ext : {".svg", ".png"}) {
    std::string p = FindFileNoCase(dir, bas.toStdString() + ext);
    if (!p.empty()) return p;
  }
  return FindFileNoCase(dir, name);
}

QPixmap LaddaBild(const std::string& name, QSize size, qreal dpr) {
  if (name.empty()) return {};
  const QString fil = QString::fromStdString(BildFil(ProgramDataDir(), name));
  if (fil.isEmpty()) return {};
  // A 100x50 request at ratio 2 draws 200x100 device pixels; setting the ratio afterwards lays the
  // pixmap out at 100x50 again.
  const QSize px = size * dpr;
  QPixmap bild;
  if (fil.endsWith(".svg", Qt::CaseInsensitive)) {
    QSvgRenderer svg(fil);
    if (!svg.isValid()) return {};
    bild = QPixmap(px);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    svg.render(&p);
  } else {
    QImageReader r(fil);
    QImage img = r.read();
    if (img.isNull()) return {};
    bild = QPixmap::fromImage(img.scaled(px, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  }
  bild.setDevicePixelRatio(dpr);
  return bild;
}

}  // namespace qv
