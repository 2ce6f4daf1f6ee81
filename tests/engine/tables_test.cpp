/*
 * Tests loading of the drug and gas tables from their binary files. The fixture builds synthetic
 * drug, name and gas files in a fresh temporary directory, and each float in them encodes its own
 * record and offset. After writing them, the tests call LasFarmakologiData and check that every
 * value lands in the right array, that volumes are derived and rates converted, and that a
 * spoiled, short or missing file is refused with a message naming file and record while the state
 * stays untouched. The shipped tables are then checked for plausible values, and a name set is
 * written and read back.
 */
#include "engine/tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "common/text.h"
#include "engine/simulation.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// Stores the float's bits least significant byte first, whatever the host's byte order; 1.0f, with
// bits 0x3F800000, becomes the bytes 00 00 80 3F.
void PutF(std::string& d, std::size_t off, float v) {
  uint32_t u;
  std::memcpy(&u, &v, 4);
  for (int i = 0; i < 4; ++i) d[off + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

// Synthetic tables where every used field holds a value that encodes its record and offset,
// so a value read from the wrong place shows.
struct TableFixture : ::testing::Test {
  fs::path dir;
  std::string lm, namn, gas;

  // Record 17 at offset 58 gives 17058.0; every code stays well below 2^24, so the float holds it
  // exactly and a wrong offset or record changes the value read.
  static float Code(int rec, std::size_t off) { return static_cast<float>(rec * 1000 + off); }

  void SetUp() override {
    // The name joins the random seed and the test's name so that tests do not share files;
    // anything left from an earlier run is removed first.
    dir = fs::temp_directory_path() / ("qv_tables_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Forty-two drug records of 182 bytes, record n starting at (n-1)*182, with a float every 4
    // bytes from offset 54 through 130.
    lm.assign(42 * 182, '\0');
    for (int n = 1; n <= 42; ++n) {
      std::size_t b = (n - 1) * 182u;
      for (std::size_t off = 54; off <= 130; off += 4) PutF(lm, b + off, Code(n, off));
    }
    // Name records of 50 bytes: a length byte at offset 0 and the text from offset 2. Record 1
    // holds 38 characters, 35 of them letters, so the test can check that names are cut to 30.
    namn.assign(42 * 50, '\0');
    for (int n = 1; n <= 42; ++n) {
      std::string name = "Drug" + std::to_string(n);
      if (n == 1) name = std::string(35, 'A') + "   ";  // longer than 30, trailing blanks
      std::size_t b = (n - 1) * 50u;
      namn[b] = static_cast<char>(name.size());
      namn.replace(b + 2, name.size(), name);
    }
    // Five gas records of 190 bytes: MAC, blood/gas and tissue/gas values at offsets 50 to 70, and
    // coefficients every 4 bytes from 98 through 138.
    gas.assign(5 * 190, '\0');
    for (int n = 1; n <= 5; ++n) {
      std::size_t b = (n - 1) * 190u;
      for (std::size_t off : {50u, 58u, 62u, 66u, 70u}) PutF(gas, b + off, Code(n, off));
      for (std::size_t off = 98; off <= 138; off += 4) PutF(gas, b + off, Code(n, off));
    }
  }
  void TearDown() override { fs::remove_all(dir); }
  // Any spoiling of the buffers must come before this call. Each temporary stream is flushed and
  // closed at the end of its statement, so the files are complete before loading.
  void Write() {
    std::ofstream(dir / "LMFarm.dat", std::ios::binary) << lm;
    std::ofstream(dir / "LMNamn.dat", std::ios::binary) << namn;
    std::ofstream(dir / "GasFarm.dat", std::ios::binary) << gas;
  }
};

TEST_F(TableFixture, EveryFieldLandsWhereTheLayoutSays) {
  Write();
  Simulation s;
  std::string err;
  ASSERT_TRUE(LasFarmakologiData(s, dir.string(), &err)) << err;
  for (int n : {1, 17, 42}) {
    EXPECT_FLOAT_EQ(s.gLMV1[n], Code(n, 54));
    // The rate constants are expected per second: the stored value divided by 60.
    EXPECT_FLOAT_EQ(s.gLMk12[n], Code(n, 58) / 60);
    EXPECT_FLOAT_EQ(s.gLMk21[n], Code(n, 62) / 60);
    EXPECT_FLOAT_EQ(s.gLMk13[n], Code(n, 66) / 60);
    EXPECT_FLOAT_EQ(s.gLMk31[n], Code(n, 70) / 60);
    EXPECT_FLOAT_EQ(s.gLMk10[n], Code(n, 74) / 60);
    EXPECT_FLOAT_EQ(s.gLMke0[n], Code(n, 78) / 60);
    EXPECT_FLOAT_EQ(s.gLMEC50[n], Code(n, 86));
    const float* koeff[] = {&s.gLMHypnosKoeff[n], &s.gLMAnalgesiKoeff[n], &s.gLMTOFKoeff[n], &s.gLMMuskelKoeff[n],
                            &s.gLMVasodilKoeff[n], &s.gLMVasokonstrKoeff[n], &s.gLMSympatikusKoeff[n],
                            &s.gLMVagusKoeff[n], &s.gLMKontraktilKoeff[n], &s.gLMDiuresKoeff[n], &s.gLMAndningKoeff[n]};
    for (int k = 0; k < 11; ++k) EXPECT_FLOAT_EQ(*koeff[k], Code(n, 90 + 4 * k)) << n << " coefficient " << k;
    // V2 is expected as k12/k21 times V1; the division by 60 cancels, and the tolerance is
    // relative to V2.
    EXPECT_NEAR(s.gLMV2[n], s.gLMk12[n] / s.gLMk21[n] * s.gLMV1[n], 1e-5 * s.gLMV2[n]);
    EXPECT_NEAR(s.gLMV3[n], s.gLMk13[n] / s.gLMk31[n] * s.gLMV1[n], 1e-5 * s.gLMV3[n]);
  }
  EXPECT_EQ(s.gLMNamn[1], std::string(30, 'A'));
  // A name shorter than 30 characters is padded with blanks to 30.
  EXPECT_EQ(s.gLMNamn[2], "Drug2" + std::string(25, ' '));
  EXPECT_EQ(s.gLMV1[43], 0);  // numbers beyond the table stay untouched
  for (int n : {1, 5}) {
    EXPECT_FLOAT_EQ(s.gGasMAC[n], Code(n, 50));
    EXPECT_FLOAT_EQ(s.gGasBlodGas[n], Code(n, 58));
    EXPECT_FLOAT_EQ(s.gGasVavnadGas1[n], Code(n, 62));
    EXPECT_FLOAT_EQ(s.gGasVavnadGas3[n], Code(n, 70));
    // Expected as the tissue/gas value at offset 66 over blood/gas; for record 1 that is
    // 1066/1058.
    EXPECT_FLOAT_EQ(s.gGasVavnadBlod2[n], Code(n, 66) / Code(n, 58));
    EXPECT_FLOAT_EQ(s.gGasHypnosKoeff[n], Code(n, 98));
    EXPECT_FLOAT_EQ(s.gGasAndningKoeff[n], Code(n, 138));
  }
}

// These writes go to record 1, which starts at offset 0. A k12 of 6 per minute becomes 0.1 per
// second, and a k21 of zero must leave V2 at 0 rather than divide by it.
TEST_F(TableFixture, ZeroK21KeepsV2AtZeroAndRatesConvertPerSecond) {
  PutF(lm, 54, 10.0f);   // V1
  PutF(lm, 58, 6.0f);    // k12
  PutF(lm, 62, 0.0f);    // k21
  Write();
  Simulation s;
  std::string err;
  ASSERT_TRUE(LasFarmakologiData(s, dir.string(), &err)) << err;
  EXPECT_FLOAT_EQ(s.gLMk12[1], 0.1f);
  EXPECT_EQ(s.gLMV2[1], 0.0f);
}

TEST_F(TableFixture, ImplausibleOrShortFilesAreRefusedByName) {
  struct Case {
    const char* what;
    std::function<void(TableFixture&)> spoil;
    const char* mustSay;
  } cases[] = {
      {"zero V1", [](TableFixture& f) { PutF(f.lm, 7 * 182 + 54, 0.0f); }, "LMFarm.dat, record 8"},
      {"NaN EC50", [](TableFixture& f) { PutF(f.lm, 86, std::numeric_limits<float>::quiet_NaN()); }, "EC50"},
      {"negative rate", [](TableFixture& f) { PutF(f.lm, 74, -1.0f); }, "rate constant"},
      {"truncated drugs", [](TableFixture& f) { f.lm.resize(42 * 182 - 1); }, "LMFarm.dat: the file is too short"},
      {"zero MAC", [](TableFixture& f) { PutF(f.gas, 2 * 190 + 50, 0.0f); }, "GasFarm.dat, record 3"},
      {"infinite blood/gas", [](TableFixture& f) { PutF(f.gas, 58, std::numeric_limits<float>::infinity()); }, "blood/gas"},
      {"zero tissue/gas", [](TableFixture& f) { PutF(f.gas, 190 + 66, 0.0f); },
       "GasFarm.dat, record 2: the tissue/gas coefficient of tissue group 2 must be a number above 0"},
      {"negative tissue/gas", [](TableFixture& f) { PutF(f.gas, 4 * 190 + 70, -0.5f); },
       "GasFarm.dat, record 5: the tissue/gas coefficient of tissue group 3"},
      {"short gas", [](TableFixture& f) { f.gas.resize(4 * 190); }, "GasFarm.dat"},
      {"long name", [](TableFixture& f) { f.namn[3 * 50] = 49; }, "LMNamn.dat, record 4"},
      {"short names", [](TableFixture& f) { f.namn.resize(100); }, "LMNamn.dat"},
  };
  // SetUp runs again for each case: it rebuilds the untouched buffers and empties the directory,
  // so each case spoils exactly one thing.
  for (auto& c : cases) {
    SetUp();
    c.spoil(*this);
    Write();
    Simulation s;
    std::string err;
    EXPECT_FALSE(LasFarmakologiData(s, dir.string(), &err)) << c.what;
    EXPECT_NE(err.find(c.mustSay), std::string::npos) << c.what << ": " << err;
    // A valid load puts a nonzero code into gLMV1[1], so 0 there shows that nothing was copied.
    EXPECT_EQ(s.gLMV1[1], 0.0f) << c.what << ": a refused table must change nothing";
  }
  // A missing file, as distinct from a short one, must be named as missing.
  SetUp();
  Write();
  fs::remove(dir / "GasFarm.dat");
  Simulation s;
  std::string err;
  EXPECT_FALSE(LasFarmakologiData(s, dir.string(), &err));
  EXPECT_NE(err.find("GasFarm.dat: the file is missing"), std::string::npos) << err;
}

TEST(ShippedTables, LoadAndArePlausible) {
  Simulation s;
  std::string err;
  ASSERT_TRUE(LasFarmakologiData(s, QV_TEST_DATA_DIR, &err)) << err;
  // The tables are indexed from 1 through kAntalLM.
  for (int n = 1; n <= kAntalLM; ++n) {
    EXPECT_GT(s.gLMV1[n], 0) << n;
    EXPECT_GT(s.gLMEC50[n], 0) << n;
    // A drug with an effect must reach its effect site and leave the body again.
    bool acts = s.gLMHypnosKoeff[n] != 0 || s.gLMAnalgesiKoeff[n] != 0 || s.gLMTOFKoeff[n] != 0 ||
                s.gLMVasokonstrKoeff[n] != 0 || s.gLMSympatikusKoeff[n] != 0 || s.gLMVagusKoeff[n] != 0;
    if (acts) {
      EXPECT_GT(s.gLMk10[n], 0) << n << " is never eliminated";
      EXPECT_GT(s.gLMke0[n], 0) << n << " never reaches its effect site";
    }
    EXPECT_NE(RTrim(s.gLMNamn[n]), "") << n;
  }
  for (int n = 1; n <= kAntalGaser; ++n) {
    EXPECT_GT(s.gGasMAC[n], 0) << n;
    EXPECT_GT(s.gGasBlodGas[n], 0) << n;
  }
  // Solubility order the uptake depends on: desflurane < N2O < sevoflurane < isoflurane < halothane.
  EXPECT_LT(s.gGasBlodGas[3], s.gGasBlodGas[4]);
  EXPECT_LT(s.gGasBlodGas[4], s.gGasBlodGas[2]);
  EXPECT_LT(s.gGasBlodGas[2], s.gGasBlodGas[1]);
  for (const char* set : {"/SubstansLMNamn.dat", "/PreparatLMNamn.dat"}) {
    // The name arrays use the same 1-based slots as the tables.
    std::array<std::string, kLMPlatser> names{};
    EXPECT_TRUE(LasLMNamnFil(std::string(QV_TEST_DATA_DIR) + set, names, &err)) << err;
    EXPECT_NE(names[1], "");
  }
}

TEST(NameSets, WriteThenReadGivesTheNames) {
  std::array<std::string, kLMPlatser> names{};
  for (int n = 1; n <= 42; ++n) names[n] = "Name " + std::to_string(n);
  std::string data = LMNamnFilData(names);
  ASSERT_EQ(data.size(), 42u * 50u);
  EXPECT_EQ(static_cast<unsigned char>(data[0]), 48);
  // A fixed file in the temporary directory, removed once the names have been read back.
  fs::path p = fs::temp_directory_path() / "qv_nameset_test.dat";
  std::ofstream(p, std::ios::binary) << data;
  std::array<std::string, kLMPlatser> back{};
  std::string err;
  ASSERT_TRUE(LasLMNamnFil(p.string(), back, &err)) << err;
  EXPECT_EQ(back[7], "Name 7");
  fs::remove(p);
}

}  // namespace
}  // namespace qv
