#pragma once
// Window layouts are given in twips; the screen has 15 twips to a pixel at 96 dots per inch.
namespace qv {
constexpr int Px(int twips) { return (twips + 7) / 15; }
}  // namespace qv
