/*
 * Resolves a picture name to a file in a folder without regard to letter case, and loads that file
 * as a pixmap. BildNamn lists the candidate names, BildSokvag takes the first one found, and
 * LaddaBild renders SVGs through QSvgRenderer and reads other files by their content.
 */
#include "session/picture.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include "common/files.h"

namespace qv {

namespace {

QString Hitta(const QString& dir, const QString& name) {
  return QString::fromStdString(FindFileNoCase(dir.toStdString(), name.toStdString()));
}

}  // namespace

QStringList BildNamn(const QString& name) {
  if (name.isEmpty()) return {};
  const QFileInfo fi(name);
  QStringList namn;
  if (fi.suffix().compare("wmf", Qt::CaseInsensitive) != 0) namn << name;
  // For "Pat.wmf" the list is "Pat.svg", "Pat.png"; for "Back1.gif" it is "Back1.gif",
  // "Back1.svg", "Back1.png".
  for (const char* ext : {".svg", ".png"}) namn << fi.completeBaseName() + ext;
  return namn;
}

QString BildSokvag(const QString& dir, const QString& name) {
  for (const QString& n : BildNamn(name)) {
    const QString p = Hitta(dir, n);
    if (!p.isEmpty()) return p;
  }
  return {};
}

QPixmap LaddaBild(const QString& dir, const QString& name, QSize size, bool behall) {
  const QString path = BildSokvag(dir, name);
  if (path.isEmpty()) return {};
  if (path.endsWith(".svg", Qt::CaseInsensitive)) {
    QSvgRenderer r(path);
    if (!r.isValid()) return {};
    // An SVG with a default size of 200x100, asked into 50x50 with behall set, becomes 50x25.
    const QSize s = size.isEmpty() ? r.defaultSize()
                    : behall     ? r.defaultSize().scaled(size, Qt::KeepAspectRatio)
                                 : size;
    if (s.isEmpty()) return {};
    QPixmap pm(s);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    r.render(&p);
    return pm;
  }
  QImageReader reader(path);
  // Reading by content lets a file load even when its extension does not match its format.
  reader.setDecideFormatFromContent(true);
  const QImage img = reader.read();
  if (img.isNull()) return {};
  if (size.isEmpty()) return QPixmap::fromImage(img);
  return QPixmap::fromImage(
      img.scaled(size, behall ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

}  // namespace qv
