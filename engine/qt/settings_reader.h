#pragma once
// The per-user settings store as the engine reads it at the start of every session.
#include "engine/init.h"

namespace qv {

// Reads "section/key" from the application's QSettings (the organisation and application
// names that main() sets). A stored Boolean comes back as its text ("true"/"false").
struct QtInstallningsLasare : InstallningsLasare {
  std::string Las(const std::string& section, const std::string& key,
                  const std::string& standard) const override;
};

}  // namespace qv
