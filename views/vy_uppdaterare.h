#pragma once
// The once-a-second refresh of every open view. Whoever creates a view registers its
// refresher here under its step; a refresher runs while its view's is-open flag holds -1
// and its window exists (a destroyed window drops out by itself).
#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

#include "views/logic/uppdatera_fonster.h"

namespace qv {

struct Simulation;
class EngineHost;

class VyUppdaterare : public QObject {
  Q_OBJECT
 public:
  explicit VyUppdaterare(Simulation& s, QObject* parent = nullptr);

  // Registers a refresher of a window for a step; several run in the order registered.
  void Registrera(VySteg steg, QObject* fonster, std::function<void()> uppdatera);
  // Runs on the engine's refresh timer.
  void Anslut(EngineHost& host);

  // The refresh: every step whose flag is -1, in step order.
  void UppdateraFonster();

 private:
  struct Post {
    VySteg steg;
    QPointer<QObject> fonster;
    std::function<void()> uppdatera;
  };
  Simulation& s_;
  std::vector<Post> poster_;
};

}  // namespace qv
