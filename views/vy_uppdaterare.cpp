/*
 * Keeps window refreshers keyed by step; on each EngineHost::RefreshDue it prunes destroyed
 * windows, then gives qv::UppdateraFonster a callback that runs, in registration order, every
 * refresher for the step it passes.
 */
#include "views/vy_uppdaterare.h"

#include <algorithm>

#include "engine/qt/engine_host.h"
#include "engine/simulation.h"

namespace qv {

VyUppdaterare::VyUppdaterare(Simulation& s, QObject* parent) : QObject(parent), s_(s) {}

void VyUppdaterare::Registrera(VySteg steg, QObject* fonster, std::function<void()> uppdatera) {
  poster_.push_back({steg, fonster, std::move(uppdatera)});
}

void VyUppdaterare::Anslut(EngineHost& host) {
  connect(&host, &EngineHost::RefreshDue, this, &VyUppdaterare::UppdateraFonster);
}

void VyUppdaterare::UppdateraFonster() {
  // Pruning stops poster_ from growing with dead windows; the isNull check below still skips
  // windows closed during the refresh.
  std::erase_if(poster_, [](const Post& p) { return p.fonster.isNull(); });
  qv::UppdateraFonster(s_, [this](VySteg steg) {
    // Copy: a refresher may register or close windows while this runs.
    const std::vector<Post> poster = poster_;
    for (const Post& p : poster)
      if (p.steg == steg && !p.fonster.isNull()) p.uppdatera();
  });
}

}  // namespace qv
