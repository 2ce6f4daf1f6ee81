#pragma once
// Fixed-width 8-bit texts (drug names, fluid names, record lines) and their conversions.
#include <string>

namespace qv {

// Texts in memory are UTF-8; the fixed-record files hold Windows-1252 and are converted
// where they are read and written.
// Number of characters (not bytes) of a UTF-8 text.
std::size_t Utf8Length(const std::string& s);
// Cut or pad with blanks to exactly `width` characters.
std::string Fixed(const std::string& s, std::size_t width);
// Cut or pad with blanks to exactly `width` bytes (for 8-bit file records).
std::string FixedBytes(const std::string& s, std::size_t width);
std::string RTrim(const std::string& s);
std::string LTrim(const std::string& s);
std::string Trim(const std::string& s);

// Windows-1252 bytes of the stored records <-> UTF-8 for the screen. Characters that
// Windows-1252 cannot hold become '?'.
std::string Cp1252ToUtf8(const std::string& bytes);
std::string Utf8ToCp1252(const std::string& utf8);
// The characters of a UTF-8 text that Windows-1252 cannot hold, each once, in the order they
// first appear (a byte that is no UTF-8 stands as U+FFFD); empty when the text can be stored
// as it is.
std::string UtanforCp1252(const std::string& utf8);

}  // namespace qv
