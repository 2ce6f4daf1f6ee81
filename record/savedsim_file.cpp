// The file of saved simulations: listing, reading, appending and deleting records, each rewrite
// under the file's lock through a temporary file.
#include "record/savedsim_detail.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/files.h"
#include "common/text.h"
#include "record/savedsim.h"

namespace qv {

using namespace sparfil;

// The damaged-record message: two fixed texts around the record's number, then the reason's text.
// Where no reason was set (orsakText 0 or below), kOrsakLangd's text is used.
std::string SkadadText(const Simulation& s, const SparadPostInfo& info) {
  return s.Text(kTextSkadadBorjan) + std::to_string(info.nummer) + s.Text(kTextSkadadMitt) +
         s.Text(info.orsakText > 0 ? info.orsakText : kOrsakLangd) + ".";
}

std::vector<SparadPostInfo> ListaSparadePoster(std::string_view data) {
  std::vector<SparadPostInfo> ut;
  // One decode target serves every record, since only whether each record decodes is kept.
  auto p = std::make_unique<AvkodadPost>();
  // Records are fixed-size slices, and a short last slice still gets an entry, so data 2.5 records
  // long lists three.
  for (std::size_t off = 0; off < data.size(); off += kSparadPostStorlek) {
    SparadPostInfo info;
    // Numbers count from 1 in file order, the numbering that LasSparadPost and TaBortSparadPost
    // take.
    info.nummer = static_cast<int>(ut.size()) + 1;
    const std::string post(data.substr(off, kSparadPostStorlek));
    // The description comes from the first kBeskrivningBredd bytes and is read even when decoding
    // fails.
    info.beskrivning = Cp1252ToUtf8(post.substr(0, std::min(post.size(), kBeskrivningBredd)));
    info.skadad = !Avkoda(post, *p, &info.fel, &info.orsakText);
    // A record that decodes keeps no error text.
    if (!info.skadad) info.fel.clear();
    ut.push_back(std::move(info));
  }
  return ut;
}

namespace {

// The file's contents; a missing file is empty.
bool LasSparfil(const std::string& path, std::string& data, std::string* fel) {
  std::error_code ec;
  // Cleared first, so a missing file gives true with empty contents.
  data.clear();
  if (!std::filesystem::exists(path, ec)) return true;
  // A folder reads as empty: the trainee would see no saved simulation and a save would fail
  // without saying why.
  if (std::filesystem::is_directory(path, ec)) return Fail(fel, path + " is a folder, not a file");
  if (!ReadWholeFile(path, data)) return Fail(fel, "cannot read " + path);
  return true;
}

}  // namespace

bool ListaSparfil(const std::string& path, std::vector<SparadPostInfo>& poster, std::string* fel) {
  std::string data;
  if (!LasSparfil(path, data, fel)) return false;
  poster = ListaSparadePoster(data);
  return true;
}

bool LasSparadPost(const std::string& path, int nummer, std::string& post, std::string* fel) {
  std::string data;
  if (!LasSparfil(path, data, fel)) return false;
  // Number 3 starts at 2 * kSparadPostStorlek. Numbers below 1 are refused by the test that
  // follows.
  std::size_t off = static_cast<std::size_t>(nummer - 1) * kSparadPostStorlek;
  if (nummer < 1 || off >= data.size())
    return Fail(fel, "the file holds no saved simulation number " + std::to_string(nummer));
  // A short last record comes back as short as the file holds it.
  post = data.substr(off, kSparadPostStorlek);
  return true;
}

bool LaggTillSparadPost(const std::string& path, const std::string& post, std::string* fel, int* orsakText) {
  // Zeroed first, so the caller sees a reason only where the check sets one.
  if (orsakText) *orsakText = 0;
  if (post.size() != kSparadPostStorlek) return Fail(fel, "the record to save has the wrong length");
  // A record that would not open again is no saved simulation: refused before the file is read.
  std::string skada;
  if (!KontrolleraSparadPost(post, &skada, orsakText)) return Fail(fel, "it would not open again: " + skada);
  // The lock is held from the read through the write, so two appends cannot read the same contents
  // and lose one record.
  FileLock las(path, kFileLockWaitMs, fel);
  if (!las.held()) return false;
  std::string data;
  if (!LasSparfil(path, data, fel)) return false;
  // Rounds up to whole records: 2.5 records count as 3, and the resize pads the short one with
  // zero bytes so the new record starts on a record boundary.
  std::size_t hela = (data.size() + kSparadPostStorlek - 1) / kSparadPostStorlek;
  if (hela >= static_cast<std::size_t>(kMaxSparadePoster))
    return Fail(fel, "the file already holds " + std::to_string(hela) + " saved simulations");
  data.resize(hela * kSparadPostStorlek, '\0');
  data += post;
  // The new record is last, so its number is the record count.
  return WriteFileAtomic(path, data, fel);
}

bool TaBortSparadPost(const std::string& path, int nummer, std::string* fel) {
  FileLock las(path, kFileLockWaitMs, fel);
  if (!las.held()) return false;
  std::string data;
  if (!LasSparfil(path, data, fel)) return false;
  std::size_t off = static_cast<std::size_t>(nummer - 1) * kSparadPostStorlek;
  if (nummer < 1 || off >= data.size())
    return Fail(fel, "the file holds no saved simulation number " + std::to_string(nummer));
  // Every later record moves down one number, so numbers from an earlier listing no longer match.
  data.erase(off, kSparadPostStorlek);
  return WriteFileAtomic(path, data, fel);
}

}  // namespace qv
