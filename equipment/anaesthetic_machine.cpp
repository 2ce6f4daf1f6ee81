#include "equipment/anaesthetic_machine.h"

#include <algorithm>
#include <cmath>

#include "common/dialogs.h"
#include "common/numbers.h"
#include "engine/breathing.h"
#include "engine/control_limits.h"
#include "engine/simulation.h"
#include "engine/size_factor.h"
#include "engine/journal.h"
#include "record/savedsim.h"

namespace qv {

namespace {

// The four agents of the vaporiser, in the order of the agent list.
struct Agens {
  int listText;     // list item
  int namnText;     // name in the vaporiser's record line
  const char* skala;  // scale maximum label
  int16_t hjalp;    // help topic
};
constexpr Agens kAgens[4] = {
    {1747, 1620, "5", 84},   // halothane 0..5 %
    {1748, 1619, "5", 85},   // isoflurane 0..5 %
    {1749, 1622, "20", 87},  // desflurane 0..20 %
    {1750, 1621, "10", 86},  // sevoflurane 0..10 %
};

// "Isoflurane concentration": an agent's name and the word, as the caption and the record show them.
std::string KoncText(const Simulation& s, int namnText) { return s.Text(namnText) + " " + s.Text(1613); }

// The mix slider's record text under O2/Air (string 1636 is the O2/N2O one).
constexpr int kTextO2Luft = 1640;

// gInspGas slots: 1 halothane, 2 isoflurane, 3 desflurane, 4 sevoflurane, 5 nitrous oxide.
constexpr std::size_t kN2OPlats = 5;

float* Vaporisator(Simulation& s, int index) {
  switch (index) {
    case 0: return &s.gVaporHalotan;
    case 1: return &s.gVaporIsofluran;
    case 2: return &s.gVaporDesfluran;
    default: return &s.gVaporSevofluran;
  }
}

void NollaVaporisatorer(Simulation& s) {
  s.gVaporHalotan = s.gVaporIsofluran = s.gVaporDesfluran = s.gVaporSevofluran = 0.0f;
}

// Room air as the machine's load, unload and air option give it.
void LuftFarskgas(Simulation& s) {
  s.gFarskgasO2 = 21.0f;
  s.gFarskgasN2 = 79.0f;
  s.gFarskgasN2O = 0.0f;
}

std::string Procent(double v) { return Format(v, "##0") + " %"; }

// The airway decides which of the theatre view's patient pictures the gas options show.
void PatientBildForGas(Simulation& s, const char* utanTub) {
  s.PatientBild = s.gIntuberad == -1 ? "TubPat" : utanTub;
}

int16_t& SliderRef(Simulation& s, RESPSlider r) {
  switch (r) {
    case RESPSlider::VRull1: return s.RESP.VRull1;
    case RESPSlider::VRull2: return s.RESPVRull2;
    case RESPSlider::VRull3: return s.RESP.VRull3;
    case RESPSlider::Vrull5: return s.RESP.Vrull5;
    case RESPSlider::VRull6: return s.RESP.VRull6;
    case RESPSlider::HScroll2: break;
  }
  return s.RESP.HScroll2;
}

struct Omfang {
  int min, max;
};
Omfang SliderOmfang(RESPSlider r) {
  switch (r) {
    case RESPSlider::VRull1: return {0, kRESPFrekvensMax};
    case RESPSlider::VRull2: return {0, kRESPVolymMax};
    case RESPSlider::VRull3: return {0, kRESPPEEPMax};
    case RESPSlider::Vrull5: return {0, kVaporReglageMax};
    case RESPSlider::VRull6: return {0, kRESPBlandningMax};
    case RESPSlider::HScroll2: break;
  }
  return {kRESPIEMin, kRESPIEMax};
}

// The controls of the ventilator that follow the ventilation mode.
void VentilatorReglagePa(RESPReglage& r, int16_t pa) {
  r.VRull1Pa = r.VRull2Pa = pa;
  r.Option3D2Pa = r.Option3D3Pa = r.HScroll2Pa = pa;
  r.Label10Pa = r.Label11Pa = r.Panel3D9Pa = r.Panel3D10Pa = pa;
}

// The ventilator or the bag takes the breathing over from the patient. The peak pressure the
// monitor shows is still his own breath's pull below PEEP until the next model second gives
// the machine's first breath: against the PEEP just set, that read as a compliance of -9 to
// below -100,000 ml/cmH2O for up to a second and drew the breath below PEEP. Until then the
// airway stands at the end-expiratory pressure.
void MaskinenAndas(Simulation& s) {
  if (s.gKontrolleradVentilation == 0) s.gToppTryck = s.gPEEP;
  s.gKontrolleradVentilation = -1;
}

}  // namespace

std::string IEText(int v) {
  if (v < 10) return "1 : " + Str(CInt(100.0 / v) * 0.1);
  return Str(v * 0.1) + " : 1";
}

void SattSpontanAndning(Simulation& s) {
  s.gKontrolleradVentilation = 0;
  s.RESP.Command1Pa = -1;
  // Guard: with no breathing at all the share is undefined; the engine's next spontaneous
  // second sets it from the breathing drive anyway.
  s.gInspFraktion = s.gAndningsfrekvens > 0.0f
                        ? static_cast<float>(0.33 * s.gSpontanFrekvens / s.gAndningsfrekvens)
                        : 0.33f;
  s.RESP.Image1 = "Spontan.ICO";
  SkrivJournalRad(s, s.Text(1626));
  VentilatorReglagePa(s.RESP, 0);
  s.RESP.Option3D2 = 0;  // turned off without selecting the other option
}

void UppdateraFarskgas(Simulation& s) {
  if (s.RESPFlik == 2)
    BeraknaGasCirkel(s);
  else if (s.RESPFlik == 3)
    BeraknaGasBain(s);
}

// ---------------------------------------------------------------------------------------
// Load and unload

void Anestesiapparat::Load() {
  Simulation& s = s_;
  s.gRESPOppen = -1;
  // Every load starts the controls from their design state; the machine's own flows and
  // pending lines are the window's and stay (the session's end has cleared them).
  s.RESP = RESPReglage{};
  s.RESPFlik = 1;
  s.RESPGasVal = kGasValLuft;
  s.FlodeO2 = s.FlodeBlandgas = 0.0f;
  s.RESPVRull2 = 0;
  s.RESPGauge1 = 0.0f;
  s.RESP.Etikett17 = s.Text(1610);
  s.RESP.Label9 = s.Text(1606);
  s.RESP.ProgressBar2Tips = s.Text(1606);
  s.RESP.Etikett4 = s.Text(1611);
  s.RESP.Etikett13 = s.Text(1619);
  s.RESP.Panel3D10 = IEText(s.RESP.HScroll2);

  SattAnestesigas(1);  // isoflurane, with its record line
  LuftFarskgas(s);
  s.gInspGas[kN2OPlats] = 0.0f;
  NollaVaporisatorer(s);
  s.gPEEP = 0.0f;
  s.gKontrolleradVentilation = 0;
  SattGasVal(kGasValLuft);  // air is on at design: nothing runs
  s.gInstFrekvens = 0.0f;
  SattSlider(RESPSlider::VRull1, 0);
  SkrivJournalRad(s, s.Text(1615));
  s.RESPVantandeRad[static_cast<std::size_t>(RESPSlider::VRull1)].clear();
  s.gInstTidalvolym = 0.0f;
  SattSlider(RESPSlider::VRull2, 0);
  s.RESP.Image2 = s.gIntuberad == -1 ? "tub.ico" : "mask.ico";
}

void LaddaAnestesiapparat(Simulation& s) { Anestesiapparat(s).Load(); }

void Anestesiapparat::Unload() {
  Simulation& s = s_;
  s.gRESPOppen = 0;
  LuftFarskgas(s);
  s.gInspGas[kN2OPlats] = 0.0f;
  NollaVaporisatorer(s);
  SattSlider(RESPSlider::Vrull5, 0);
  SattAnestesigas(1);
  s.gPEEP = 0.0f;
  s.gKontrolleradVentilation = 0;
  SattGasVal(kGasValLuft);
  s.gInstFrekvens = 0.0f;
  SattSlider(RESPSlider::VRull1, 0);
  s.gInstTidalvolym = 0.0f;
  SattSlider(RESPSlider::VRull2, 0);

  // The flows and pending lines belong to this session's machine: the next patient's
  // machine starts with its flowmeters at 0 and no stale record line.
  s.RESPFlodeO2 = s.RESPFlodeBlandgas = 0.0;
  s.FlodeO2 = s.FlodeBlandgas = 0.0f;
  s.gFarskgasflode = 0.0f;
  for (auto& rad : s.RESPVantandeRad) rad.clear();
  // A bag squeezed or just released when the session ends is let go.
  s.RESP.Timer1Pa = s.RESP.Timer2Pa = 0;
  s.RESP.SSPanel7Synlig = 0;
  s.BlasVolym = 0.0f;
  s.BlasStatusText.clear();
}

// ---------------------------------------------------------------------------------------
// Breathing system and fresh gas

void Anestesiapparat::SattFlik(int16_t flik) {
  if (flik < 1 || flik > 4 || flik == s_.RESPFlik) return;
  s_.RESPFlik = flik;
  TabStrip1_Click();
}

void Anestesiapparat::TabStrip1_Click() {
  Simulation& s = s_;
  if (s.gFarmakologiOppen == -1 && k_) k_->FarmakologiFlik();
  const int t = s.RESPFlik;
  const bool aterandning = t == 2 || t == 3;
  s.RESP.SSPanel6Synlig = aterandning ? -1 : 0;
  s.gAterandning = aterandning ? 1.0f : 0.0f;
  s.RESP.Hojd = t == 4 ? 4710 : 2790;
  if (t == 1 || t == 4) VRull6_Change();
  static constexpr int kFlikText[5] = {0, 1601, 1599, 1602, 1603};
  SkrivJournalRad(s, s.Text(1600) + "-" + s.Text(kFlikText[t]));
}

void Anestesiapparat::SattGasVal(int16_t val) {
  if (val < kGasValLuft || val > kGasValO2N2O || val == s_.RESPGasVal) return;
  s_.RESPGasVal = val;
  if (val == kGasValLuft)
    Option3D1_Click();
  else
    O2Blandning_Click();
}

void Anestesiapparat::Option3D1_Click() {
  Simulation& s = s_;
  if (s.gKontrolleradVentilation == -1) {
    Meddelanderuta(1638, 1637);
    TryckSpontan();
  }
  s.RESP.SSPanel2Synlig = 0;
  LuftFarskgas(s);
  NollaVaporisatorer(s);
  SattSlider(RESPSlider::Vrull5, 0);
  s.RESP.Vrull5Pa = 0;
  SattSlider(RESPSlider::VRull6, 0);
  s.RESP.VRull6Pa = 0;
  s.gFarskgasflode = 0.0f;
  PatientBildForGas(s, "Pat");
  s.RESP.Image3 = "air.ICO";
  s.RESP.Etikett38 = "21 %";
  s.RESP.Etikett39 = "0 %";
  s.RESP.Etikett40 = "0 %";
  SkrivJournalRad(s, s.Text(1629));
}

// Option3D4 (O2 / N2O) and Option3D5 (O2 / Air).
void Anestesiapparat::O2Blandning_Click() {
  Simulation& s = s_;
  const bool n2o = s.RESPGasVal == kGasValO2N2O;
  s.RESP.Label9 = n2o ? std::string("N2O") : s.Text(1606);
  s.RESP.ProgressBar2Tips = n2o ? std::string("Nitrous oxide") : s.Text(1606);
  s.RESP.SSPanel2Synlig = -1;
  s.RESP.Etikett29 = n2o ? std::string("O2/N2O (%)") : s.Text(1632);
  s.gFarskgasN2 = 0.0f;
  s.gFarskgasN2O = 0.0f;
  s.gFarskgasO2 = 100.0f;
  s.RESP.Vrull5Pa = -1;
  SattSlider(RESPSlider::VRull6, 0);
  s.RESP.VRull6Pa = -1;
  PatientBildForGas(s, "MaskPat");
  s.RESP.Image3 = n2o ? "O2N2O.ICO" : "O2air.ICO";
  s.RESP.Etikett38 = "100 %";
  s.RESP.Etikett39 = "0 %";
  SkrivJournalRad(s, s.Text(n2o ? 1631 : 1633));
  // The flowmeters still show the flows last set: deliver them (air had set the total to 0).
  s.gFarskgasflode = static_cast<float>(s.RESPFlodeO2 + s.RESPFlodeBlandgas);
  UppdateraFarskgas(s);
}

void Anestesiapparat::VRull6_Change() {
  Simulation& s = s_;
  const int v = s.RESP.VRull6;
  if (s.RESPGasVal == kGasValO2N2O) {
    s.gFarskgasN2 = 0.0f;
    s.gFarskgasN2O = static_cast<float>(v);
    s.gInspGas[kN2OPlats] = static_cast<float>(v);
    s.gFarskgasO2 = ReglagensSyre(s.gFarskgasN2O, s.gFarskgasN2);
    SattVantande(RESPSlider::VRull6, s.Text(1636) + Str(100 - v) + "% /" + Str(v) + "%");
  } else if (s.RESPGasVal == kGasValO2Luft) {
    s.gFarskgasN2O = 0.0f;
    s.gInspGas[kN2OPlats] = 0.0f;
    s.gFarskgasN2 = static_cast<float>(0.79 * v);
    s.gFarskgasO2 = ReglagensSyre(s.gFarskgasN2O, s.gFarskgasN2);
    SattVantande(RESPSlider::VRull6, s.Text(kTextO2Luft) + " " + Str(CInt(s.gFarskgasO2)) + "%");
  }
  s.RESP.Etikett38 = Procent(s.gFarskgasO2);
  s.RESP.RESPText3 = s.RESP.Etikett38;
  s.RESP.Etikett39 = Procent(s.gFarskgasN2O);
}

void Anestesiapparat::SattAnestesigas(int16_t index) {
  if (index < 0 || index > 3 || index == s_.RESP.Anestesigas) return;
  s_.RESP.Anestesigas = index;
  Anestesigas_Click();
}

void Anestesiapparat::Anestesigas_Click() {
  Simulation& s = s_;
  const Agens& a = kAgens[s.RESP.Anestesigas];
  SattSlider(RESPSlider::Vrull5, 0);
  const std::string& namn = s.Text(a.listText);
  s.RESP.Etikett4 = KoncText(s, a.listText);
  s.RESP.Etikett13 = namn;
  SkrivJournalRad(s, s.Text(1612) + ": " + namn);
  s.RESP.Etikett34 = a.skala;
  s.RESP.HjalpKontext = a.hjalp;
  s.RESP.Etikett40 = "0 %";
  for (std::size_t g = 1; g <= 4; ++g) s.gInspGas[g] = 0.0f;
}

void Anestesiapparat::Vrull5_Change() {
  Simulation& s = s_;
  const int i = s.RESP.Anestesigas;
  if (i < 0 || i > 3) return;
  const Agens& a = kAgens[i];
  const int v = s.RESP.Vrull5;
  const auto installning = static_cast<float>(v / kVaporDelare[static_cast<std::size_t>(i)]);
  NollaVaporisatorer(s);
  *Vaporisator(s, i) = installning;
  s.gInspGas[static_cast<std::size_t>(i + 1)] = installning;
  // The line shows the setting itself, so the record cannot tell another figure than the one delivered.
  s.RESP.Etikett40 = Format(installning, "#0.0") + " %";
  SattVantande(RESPSlider::Vrull5, KoncText(s, a.namnText) + ": " + s.RESP.Etikett40);
}

void Anestesiapparat::SpinnFlode(bool andra, bool upp) {
  Simulation& s = s_;
  double& flode = andra ? s.RESPFlodeBlandgas : s.RESPFlodeO2;
  if (upp) {
    flode += 0.1;
    if (flode > kFlodematareMax) flode = kFlodematareMax;
  } else {
    flode -= 0.1;
    if (flode < 0.0) flode = 0.0;
  }
  (andra ? s.RESP.Text2 : s.RESP.Text1) = Format(flode, upp ? "#0.0" : "0.0") + " l/min";
  (andra ? s.FlodeBlandgas : s.FlodeO2) = static_cast<float>(flode);
  s.gFarskgasflode = static_cast<float>(s.RESPFlodeO2 + s.RESPFlodeBlandgas);
  UppdateraFarskgas(s);
}

void Anestesiapparat::AterstallFloden() {
  Simulation& s = s_;
  s.FlodeO2 = std::clamp(s.FlodeO2, 0.0f, kFlodematareMax);
  s.FlodeBlandgas = std::clamp(s.FlodeBlandgas, 0.0f, kFlodematareMax);
  s.RESPFlodeO2 = s.FlodeO2;
  s.RESPFlodeBlandgas = s.FlodeBlandgas;
  s.RESP.Text1 = Format(s.FlodeO2, "0.0") + " l/min";
  s.RESP.Text2 = Format(s.FlodeBlandgas, "0.0") + " l/min";
  s.gFarskgasflode = FlodesmatarnasFlode(s.FlodeO2, s.FlodeBlandgas);
}

void Anestesiapparat::SattKontroller(const FonsterPost& post) {
  Simulation& s = s_;
  auto slot = [&](int n) { return post.slot[static_cast<std::size_t>(n)]; };
  auto pa = [](int32_t v) { return v == -1; };
  // The tab and the volume knob may already hold their saved values as shared state; the
  // controls start from where the load left them so that their handlers run.
  const auto flik = static_cast<int16_t>(slot(0) >= 1 && slot(0) <= 4 ? slot(0) : s.RESPFlik);
  s.RESPFlik = 1;
  SattFlik(flik);
  // An option set on selects itself (and runs its handler); set off it only goes off.
  if (pa(slot(1))) ValjCMV(); else s.RESP.Option3D2 = 0;
  if (pa(slot(2))) ValjPCV(); else s.RESP.Option3D3 = 0;
  if (pa(slot(3))) SattGasVal(kGasValO2N2O);
  if (pa(slot(4))) SattGasVal(kGasValO2Luft);
  SattAnestesigas(static_cast<int16_t>(slot(5)));
  const int vrull2 = slot(7) != 0 ? slot(7) : s.RESPVRull2;
  s.RESPVRull2 = 0;
  SattSlider(RESPSlider::VRull1, slot(6));
  SattSlider(RESPSlider::VRull2, vrull2);
  SattSlider(RESPSlider::Vrull5, slot(8));
  SattSlider(RESPSlider::VRull6, slot(9));
  SattSlider(RESPSlider::VRull3, slot(10));
  SattSlider(RESPSlider::HScroll2, slot(11));
  if (pa(slot(12))) {
    TryckSpontan();
  } else {
    TryckKontrollerad();
    // Putting the ventilator on selects volume control; a machine saved on pressure control
    // comes back on pressure control.
    if (pa(slot(2))) ValjPCV();
  }
}

void LasRESPKontroller(const Simulation& s, FonsterPost& post) {
  auto satt = [&](int n, int v) { post.slot[static_cast<std::size_t>(n)] = v; };
  satt(1, s.RESP.Option3D2);
  satt(2, s.RESP.Option3D3);
  satt(3, s.RESPGasVal == kGasValO2N2O ? -1 : 0);
  satt(4, s.RESPGasVal == kGasValO2Luft ? -1 : 0);
  satt(5, s.RESP.Anestesigas);
  satt(6, s.RESP.VRull1);
  satt(8, s.RESP.Vrull5);
  satt(9, s.RESP.VRull6);
  satt(10, s.RESP.VRull3);
  satt(11, s.RESP.HScroll2);
  satt(12, s.RESP.GroupPush3D1);
}

// ---------------------------------------------------------------------------------------
// Sliders and their pending record lines

int16_t Anestesiapparat::SliderVarde(RESPSlider slider) const { return SliderRef(s_, slider); }

void Anestesiapparat::SattSlider(RESPSlider slider, int v) {
  const Omfang o = SliderOmfang(slider);
  v = std::clamp(v, o.min, o.max);
  int16_t& varde = SliderRef(s_, slider);
  if (v == varde) return;
  varde = static_cast<int16_t>(v);
  Slider_Change(slider);
}

void Anestesiapparat::Slider_Change(RESPSlider slider) {
  Simulation& s = s_;
  switch (slider) {
    case RESPSlider::VRull6:
      VRull6_Change();
      break;
    case RESPSlider::Vrull5:
      Vrull5_Change();
      break;
    case RESPSlider::VRull1:
      s.gInstFrekvens = s.RESP.VRull1;
      SattVantande(slider, s.Text(1634) + Str(s.RESP.VRull1) + " /min");
      break;
    case RESPSlider::VRull2:
      s.gInstTidalvolym = static_cast<float>(s.RESPVRull2 / 1000.0);
      SattVantande(slider, s.Text(1635) + Str(s.RESPVRull2) + " ml");
      break;
    case RESPSlider::VRull3:
      s.gPEEP = s.RESP.VRull3;
      SattVantande(slider, s.Text(1616) + " " + Str(s.RESP.VRull3) + " cmH2O");
      break;
    case RESPSlider::HScroll2: {
      const int v = s.RESP.HScroll2;
      s.RESP.Panel3D10 = IEText(v);
      s.gInspFraktion = static_cast<float>(static_cast<double>(v) / (v + 10));
      SattVantande(slider, s.Text(1628) + s.RESP.Panel3D10);
      break;
    }
  }
}

void Anestesiapparat::SattVantande(RESPSlider slider, const std::string& text) {
  s_.RESPVantandeRad[static_cast<std::size_t>(slider)] = FormaJournalRad(s_, text);
}

void Anestesiapparat::TappaFokus(RESPSlider slider) {
  std::string& rad = s_.RESPVantandeRad[static_cast<std::size_t>(slider)];
  if (rad.empty()) return;
  LaggTillJournalRad(s_, rad);
  rad.clear();
}

// ---------------------------------------------------------------------------------------
// Ventilator

void Anestesiapparat::TryckSpontan() {
  if (s_.RESP.GroupPush3D1 == -1) return;
  s_.RESP.GroupPush3D1 = -1;
  s_.RESP.GroupPush3D2 = 0;
  SattSpontanAndning(s_);
}

void Anestesiapparat::TryckKontrollerad() {
  if (s_.RESP.GroupPush3D2 == -1) return;
  s_.RESP.GroupPush3D2 = -1;
  s_.RESP.GroupPush3D1 = 0;
  GroupPush3D2_Click();
}

void Anestesiapparat::GroupPush3D2_Click() {
  Simulation& s = s_;
  if (s.RESPGasVal == kGasValLuft) {
    Meddelanderuta(1638, 1639);
    TryckSpontan();
    return;
  }
  const bool vaken = s.gAnestesiDjup < 0.5f && s.gMuskelstyrka * s.gTOFKvot > 0.5f && s.CardiacOutput > 2.0f;
  if (vaken) {
    VisaMeddelande(s, s.Text(1939), s.Text(1940), "MASK.bmp");
    TryckSpontan();
    return;
  }
  MaskinenAndas(s);
  s.RESP.Command1Pa = 0;
  const int v = s.RESP.HScroll2;
  s.gInspFraktion = static_cast<float>(static_cast<double>(v) / (v + 10));
  s.RESP.Image1 = "Resp.ICO";
  SkrivJournalRad(s, s.Text(1627));
  VentilatorReglagePa(s.RESP, -1);
  ValjCMV();
}

void Anestesiapparat::ValjCMV() { ValjReglering(false); }
void Anestesiapparat::ValjPCV() { ValjReglering(true); }

// CMV and PCV: the volume knob reads as a tidal volume or as a pressure above PEEP (25 x).
void Anestesiapparat::ValjReglering(bool tryck) {
  int16_t& vald = tryck ? s_.RESP.Option3D3 : s_.RESP.Option3D2;
  if (vald == -1) return;
  vald = -1;
  (tryck ? s_.RESP.Option3D2 : s_.RESP.Option3D3) = 0;
  s_.RESP.Etikett17 = s_.Text(tryck ? 1630 : 1610);
  s_.RESP.Etikett23 = tryck ? "20" : "500";
  s_.RESP.Etikett22 = tryck ? "40" : "1000";
  s_.gTryckkontroll = tryck ? int16_t{-1} : int16_t{0};
}

// ---------------------------------------------------------------------------------------
// Manual bag

void Anestesiapparat::BlasaNed() {
  Simulation& s = s_;
  if (s.RESP.Command1Pa != -1 || s.RESP.Timer2Pa == -1) return;  // a disabled button takes no press
  MaskinenAndas(s);
  s.RESP.Timer2Pa = -1;
  s.RESP.SSPanel7Synlig = -1;
  // The face view leaves its status bar to the bag; its open flag comes back on the release
  // as it was (a face window the trainee had closed stays closed).
  s.BlasAnsikteOppen = s.gAnsikteOppen;
  s.gAnsikteOppen = 0;
  s.TimerAndningPa = 0;
  if (k_) k_->Andningstimer(false);
}

void Anestesiapparat::BlasaTick() {
  Simulation& s = s_;
  if (s.RESP.Timer2Pa != -1) return;
  // The adult's bag fills 25 ml a tick up to a litre (4 s); the patient's, his share of it.
  s.BlasVolym = static_cast<float>(s.BlasVolym + TillEgen(s, 0.025));
  if (s.BlasVolym > TillEgen(s, 1.0)) s.BlasVolym = static_cast<float>(TillEgen(s, 1.0));
  const int n = CInt(s.BlasVolym * 100.0) * 10;
  s.BlasStatusText = s.Text(1659) + "   " + Str(n) + s.Text(655);
  s.RESP.SSPanel7 = Str(n) + " " + s.Text(655);
}

void Anestesiapparat::BlasaUpp() {
  Simulation& s = s_;
  if (s.RESP.Timer2Pa != -1) return;  // no squeeze to release
  s.gAnsikteOppen = s.BlasAnsikteOppen;
  s.BlasStatusText.clear();
  if (s.BlasVolym <= 0.0f) {
    // Released before the bag held any gas: no breath, so no rate or volume of one, and the
    // patient goes on breathing as before the press.
    s.RESP.Timer2Pa = 0;
    s.RESP.SSPanel7Synlig = 0;
    s.gKontrolleradVentilation = 0;
    s.TimerAndningPa = -1;
    if (k_) k_->Andningstimer(true);
    return;
  }
  s.RESP.Timer1Pa = -1;
  const auto frekvens = static_cast<float>(22.0 * std::sqrt(0.5 / (s.BlasVolym + 0.001)));
  s.gInstFrekvens = s.gAndningsfrekvens = frekvens;
  s.gInstTidalvolym = s.gTidalvolym = s.BlasVolym;
  s.gInspFraktion = 0.33f;
  for (const char* fas : {"IN", "PAUS", "UT"}) {
    s.gAndningsFas = fas;
    Timer4_Timer(s);
    if (k_) k_->AndningsfasKord();
  }
  s.BlasVolym = 0.0f;
  s.RESP.Timer2Pa = 0;
  s.RESP.SSPanel7Synlig = 0;
  s.RESP.Command1Pa = 0;
}

void Anestesiapparat::BlasaRetur() {
  Simulation& s = s_;
  if (s.RESP.Timer1Pa != -1) return;
  s.RESP.Timer1Pa = 0;
  s.TimerAndningPa = -1;
  if (k_) k_->Andningstimer(true);
  // The ventilator returns to the settings its controls show. When the Controlled ribbon
  // went down during these 3 s, the machine stays controlled and the bag stays disabled.
  s.gInstTidalvolym = static_cast<float>(s.RESPVRull2 / 1000.0);
  s.gInstFrekvens = s.RESP.VRull1;
  if (s.RESP.GroupPush3D2 == -1) return;
  s.gKontrolleradVentilation = 0;
  s.RESP.Command1Pa = -1;
}

void Anestesiapparat::Meddelanderuta(int titel, int text) {
  if (f_) f_->Notis(s_.Text(titel), s_.Text(text));
}

}  // namespace qv
