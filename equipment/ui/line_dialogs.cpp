/*
 * Provides the modal dialogs for placing a venous cannula, a central venous line, an arterial line
 * and a TEE probe. LinjeDialog supplies the shared frame: a picture on the left, a content column
 * on the right, and OK/Cancel. OK runs the subclass's Ok() and then accepts; every rejection runs
 * Avbryt() through done. Each subclass mirrors its controller's fields into its checkboxes in
 * Visa. The arterial and TEE dialogs also act on the monitor through MonitorKoppling callbacks.
 */
#include "equipment/ui/line_dialogs.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "drugs/ui/message_fragor.h"
#include "engine/simulation.h"
#include "equipment/ui/bild.h"
#include "equipment/ui/utrustning_ui.h"
#include "views/maxi_monitor.h"

namespace qv {

namespace {
// The pixmap is loaded 4 px smaller than this so it fits inside the sunken frame.
constexpr QSize kBildStorlek(240, 180);
}

MonitorKoppling MonitorKopplingTill(MaxiMonitor* monitor) {
  // The callbacks hold a QPointer, so they do nothing once the monitor is deleted or if it was
  // null. Both callbacks are always set.
  QPointer<MaxiMonitor> m(monitor);
  MonitorKoppling k;
  k.tomArtarTryck = [m] {
    if (m) m->TomArtarTryck();
  };
  k.sattEko = [m](const QString& klipp, bool ingenSond) {
    if (!m) return;
    m->SattEkoKlipp(klipp);
    m->SattIngenSond(ingenSond);
  };
  return k;
}

LinjeDialog::LinjeDialog(Simulation& s, QWidget* parent, const QString& titel)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      s_(s) {
  setWindowTitle(titel);
  setModal(true);
  auto* top = new QVBoxLayout(this);
  auto* rad = new QHBoxLayout;
  bild_ = new QLabel(this);
  bild_->setObjectName("Image1");
  bild_->setFixedSize(kBildStorlek);
  bild_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  bild_->setAlignment(Qt::AlignCenter);
  rad->addWidget(bild_, 0, Qt::AlignTop);
  innehall_ = new QVBoxLayout;
  rad->addLayout(innehall_, 1);
  top->addLayout(rad);
  auto* knappar = new QHBoxLayout;
  knappar->addStretch(1);
  auto* ok = new QPushButton(Q(s.Text(1306)), this);
  ok->setObjectName("SSCommand1");
  ok->setToolTip("OK");
  ok->setDefault(true);
  auto* avbryt = new QPushButton(Q(s.Text(1307)), this);
  avbryt->setObjectName("SSCommand2");
  avbryt->setToolTip("Cancel");
  knappar->addWidget(ok);
  knappar->addWidget(avbryt);
  top->addLayout(knappar);
  // Ok() runs before accept(); it cannot keep the dialog open.
  connect(ok, &QPushButton::clicked, this, [this] {
    Ok();
    accept();
  });
  connect(avbryt, &QPushButton::clicked, this, &QDialog::reject);
}

// done() is the single exit all rejection paths reach, so overriding it catches Escape and the
// close box as well as Cancel.
void LinjeDialog::done(int r) {
  // Cancel, Escape and the window's close all leave the device as it was.
  if (r == QDialog::Rejected) Avbryt();
  QDialog::done(r);
}

void LinjeDialog::SattBild(const std::string& namn) {
  // An unchanged name skips reloading and rescaling the picture.
  if (namn == bildNamn_) return;
  bildNamn_ = namn;
  bild_->setPixmap(LaddaBild(namn, kBildStorlek - QSize(4, 4), devicePixelRatioF()));
}

QCheckBox* LinjeDialog::Ruta(const QString& text, const QString& tips) {
  auto* c = new QCheckBox(text, this);
  c->setToolTip(tips);
  innehall_->addWidget(c);
  return c;
}

QLabel* LinjeDialog::Lartext(const QString& text) {
  auto* l = new QLabel(text, this);
  l->setObjectName("SSPanel1");
  l->setWordWrap(true);
  l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  l->setMargin(6);
  l->setFixedWidth(260);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  innehall_->addWidget(l);
  return l;
}

QLineEdit* LinjeDialog::MaxFlode() {
  // The stretch pushes the flow label and field to the bottom of the column.
  innehall_->addStretch(1);
  auto* l = new QLabel(Q(s_.Text(1305)), this);
  l->setObjectName("Label1");
  l->setAlignment(Qt::AlignCenter);
  innehall_->addWidget(l);
  auto* t = VardeRuta(this, "Maximum total flow", 130);
  t->setObjectName("Text1");
  innehall_->addWidget(t, 0, Qt::AlignHCenter);
  return t;
}

// ---- VenInfart ----

VenInfartDialog::VenInfartDialog(Simulation& s, QWidget* parent)
    : LinjeDialog(s, parent, Q(s.Text(1300))), ctl_(s) {
  setObjectName("VenInfart");
  check1_ = Ruta(Q(s.Text(1301)), {});
  check1_->setObjectName("Check1");
  // Shown from ctl_.venflon10 only; the user cannot click it.
  check1_->setEnabled(false);
  check2_ = Ruta(Q(s.Text(1302)), {});
  check2_->setObjectName("Check2");
  check3_ = Ruta(Q(s.Text(1303)), {});
  check3_->setObjectName("Check3");
  text1_ = MaxFlode();
  // clicked fires only on user clicks, so Visa's setChecked does not call back into the
  // controller.
  connect(check2_, &QCheckBox::clicked, this, [this](bool b) {
    ctl_.KlickaCheck2(b);
    Visa();
  });
  connect(check3_, &QCheckBox::clicked, this, [this](bool b) {
    ctl_.KlickaCheck3(b);
    Visa();
  });
  // The controller fills its fields before the first mirroring.
  ctl_.Visa();
  Visa();
  setFixedSize(sizeHint());
}

void VenInfartDialog::Visa() {
  check1_->setChecked(ctl_.venflon10);
  check2_->setChecked(ctl_.venflon14);
  check3_->setChecked(ctl_.venflon20);
  text1_->setText(Q(ctl_.maxFlode));
  SattBild(ctl_.bild);
}

void VenInfartDialog::Ok() {
  MessageBoxFragor f(this);
  ctl_.OK(f);
}

void VenInfartDialog::Avbryt() { ctl_.Avbryt(); }

// ---- CVK ----

CVKDialog::CVKDialog(Simulation& s, QWidget* parent) : LinjeDialog(s, parent, "CVK"), ctl_(s) {
  setObjectName("CVK");
  check4_ = Ruta(Q(s.Text(1304)), "Central venous line");
  check4_->setObjectName("Check4");
  Lartext(Q(s.Text(1309)));
  text1_ = MaxFlode();
  connect(check4_, &QCheckBox::clicked, this, [this](bool b) {
    ctl_.KlickaCheck4(b);
    Visa();
  });
  ctl_.Visa();
  Visa();
  setFixedSize(sizeHint());
}

void CVKDialog::Visa() {
  check4_->setChecked(ctl_.inlagd);
  text1_->setText(Q(ctl_.maxFlode));
  SattBild(ctl_.bild);
}

void CVKDialog::Ok() {
  MessageBoxFragor f(this);
  ctl_.OK(f);
}

void CVKDialog::Avbryt() { ctl_.Avbryt(); }

// ---- ArtKat ----

ArtKatDialog::ArtKatDialog(Simulation& s, QWidget* parent) : LinjeDialog(s, parent, Q(s.Text(310))), ctl_(s) {
  setObjectName("ArtKat");
  check1_ = Ruta(Q(s.Text(315)), "Arterial line");
  check1_->setObjectName("Check1");
  check1_->setChecked(ctl_.inlagd);
  Lartext(Q(s.Text(316)));
  innehall_->addStretch(1);
  // The arterial and TEE dialogs write inlagd directly on toggle and have no Visa. The
  // controller's OK() decides what happens when the dialog is confirmed.
  connect(check1_, &QCheckBox::toggled, this, [this](bool b) { ctl_.inlagd = b; });
  SattBild("ArtKat.gif");
  setFixedSize(sizeHint());
}

void ArtKatDialog::Ok() {
  // When the controller's OK() returns false, the monitor is left untouched.
  if (!ctl_.OK()) return;
  // The line is out: the monitor's pressure read-outs are emptied (its beats no longer write them).
  if (monitor.tomArtarTryck) monitor.tomArtarTryck();
}

// ---- TEE ----

TEEDialog::TEEDialog(Simulation& s, QWidget* parent) : LinjeDialog(s, parent, Q(s.Text(1350))), ctl_(s) {
  setObjectName("TEE");
  check1_ = Ruta(Q(s.Text(1351)), "TEE");
  check1_->setObjectName("Check1");
  check1_->setChecked(ctl_.inlagd);
  Lartext(Q(s.Text(1308)));
  innehall_->addStretch(1);
  connect(check1_, &QCheckBox::toggled, this, [this](bool b) { ctl_.inlagd = b; });
  bild_->setToolTip("Mitral incompetence");
  SattBild("TEE.gif");
  setFixedSize(sizeHint());
}

void TEEDialog::Ok() {
  ctl_.OK();
  // Hands the monitor the echo clip and whether no probe is in place.
  if (monitor.sattEko) monitor.sattEko(Q(s_.TEEKlipp), s_.TEEIngenSond != 0);
}

}  // namespace qv
