#pragma once
// A digest of the whole state of a run: one 64-bit hash per group of state, so that two runs
// that differ anywhere differ in the digest, and the group says where. The groups follow the
// state's structs (model, case, session, equipment, delivery, record, ...), with the drug and
// gas tables the model holds as a group of their own. Floats are hashed by their bits; the
// pointer to the string table is left out (it is not state, and differs from run to run).
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace qv {
struct Simulation;
}

namespace qv::testing {

struct DigestGrupp {
  std::string namn;
  uint64_t varde = 0;
};

// The digest of `s`, its groups always in the same order.
std::vector<DigestGrupp> StateDigest(const Simulation& s);

// One hash per field of the state, by "Struct.field": where two states differ.
std::map<std::string, uint64_t> FaltDigest(const Simulation& s);

// The first field of the whole state that holds a number that is not finite (NaN or an
// infinity), as "Struct.field"; "" when every number is finite.
std::string ForstaIckeAndligaFalt(const Simulation& s);

// The fields the digest reads (or leaves out on purpose), by the name of their struct.
std::map<std::string, std::set<std::string>> DigestFalt();

// The data fields of every struct declared in a header's text, in order, by struct name:
// each declarator of a statement that is not a function, a type or a static member.
std::map<std::string, std::vector<std::string>> StructFalt(const std::string& header);

}  // namespace qv::testing
