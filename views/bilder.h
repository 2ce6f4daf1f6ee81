#pragma once
// Pictures of the monitor and the face, drawn here rather than read from files: the alarm
// icons and the face pictures, by the file names the windows ask for.
#include <QIcon>
#include <QPixmap>

#include <string>

namespace qv {

// "LarmOn.ICO" (a lit alarm bell) or "LarmOff.ICO" (a dark one); any other name is the dark one.
QIcon LarmIkon(const std::string& namn);

// The face picture of a name such as "AnsikteVit2cb.gif" or "Ansikte14_1.gif": base set
// (the adult face, or the young woman of case 14), grade 1..3 (paler with a lower
// haematocrit), c (cyanosed) and b (eyes closed). An unknown name draws the open-eyed adult
// of grade 1. `storlek` in logical pixels, drawn at the pixel density `dpr`.
QPixmap AnsiktsBild(const std::string& namn, QSize storlek, qreal dpr);

// The parts of a face picture name.
struct AnsiktsBildDelar {
  bool fall14 = false;
  int grad = 1;
  bool cyanos = false;
  bool stangda = false;
};
AnsiktsBildDelar TolkaAnsiktsBildNamn(const std::string& namn);

}  // namespace qv
