#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace qv {

// The anaesthetic record and the per-minute trends of the session.
struct RecordState {
  // --- record lines ---
  std::string gNyRad = "\r\n";                  // line break of the record text and multi-line messages
  std::array<std::string, 181> gJournalRader{}; // record lines 1..180 (0 unused), each 90 characters padded with blanks
  int16_t gJournalAntal = 0;                    // number of lines in use
  std::string JournalText;                      // the record window's event text (Text1); each new line is appended after gNyRad
  std::string JournalKlocka = "00:00:00";       // the record clock (Label14), "hh:mm:ss"

  // --- trend series over simulated minutes 0..180; -100 marks a value not measured ---
  std::array<int16_t, 181> gTrendHF{};      // heart rate, /min
  std::array<int16_t, 181> gTrendSBT{};     // systolic pressure, mmHg
  std::array<float, 181> gTrendCI{};        // cardiac output of the patient, l/min
  std::array<float, 181> gTrendCVT{};       // central venous pressure, mmHg
  std::array<int16_t, 181> gTrendSaO2{};    // arterial saturation, %
  std::array<float, 181> gTrendEtCO2{};     // end-tidal carbon dioxide, %
  std::array<float, 181> gTrendMV{};        // minute ventilation, l/min
  std::array<int16_t, 181> gTrendSvO2{};    // mixed venous saturation, %
  std::array<int16_t, 181> gTrendBIS{};     // face-view index
  std::array<int16_t, 181> gTrendDiures{};  // hourly urine, ml/h
};

}  // namespace qv
