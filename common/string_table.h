#pragma once
// The program's numbered texts. Every caption, message and record line is looked up here by
// number at the moment it is needed and used unchanged, so callers can rely on the blanks at
// either end of a text when they join it with a value ("Time: " + minutes).
#include <map>
#include <string>
#include <vector>

namespace qv {

class StringTable {
 public:
  // Reads a UTF-8 file of "number<TAB>text" lines. Lines starting with '#' and empty lines are
  // skipped; only the line terminator (LF or CR LF) is stripped, every other character after the
  // first tab belongs to the text. The two characters \n inside a text become CR LF, the
  // program's line break. On failure the table keeps what it held before and `error` (if given)
  // names the file, the line and what is wrong.
  bool load(const std::string& path, std::string* error);

  // The text with number `n`; an empty string when the table has none.
  const std::string& text(int n) const;
  bool has(int n) const;
  // All numbers in ascending order.
  std::vector<int> numbers() const;

  // True when the table holds every number of `required`; otherwise `error` names the file and
  // the numbers missing (an empty file, or one cut short, lacks the texts after the cut).
  bool holdsAll(const std::vector<int>& required, std::string* error) const;

 private:
  std::map<int, std::string> texts_;
  std::string path_;
};

}  // namespace qv
