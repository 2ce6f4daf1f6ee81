// Writes the simulator's sounds: monitor tones, the ventilator's breath, clicks, chimes,
// short voiced sounds (a formant synthesiser) and the eight intro tunes. All mono,
// 22050 Hz, 8-bit, so the files stay small. Usage: mksounds <output folder>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Signal = std::vector<double>;

int Samples(double seconds) { return static_cast<int>(seconds * kRate); }

void Add(Signal& dst, const Signal& src, double at_s, double gain = 1.0) {
  const auto off = static_cast<std::size_t>(Samples(at_s));
  if (dst.size() < off + src.size()) dst.resize(off + src.size(), 0.0);
  for (std::size_t i = 0; i < src.size(); ++i) dst[off + i] += gain * src[i];
}

// Attack and release in seconds; a linear rise, then an exponential fall to the end.
void Envelope(Signal& s, double attack, double decay_per_s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    s[i] *= a * std::exp(-decay_per_s * t);
  }
  // A short fade at the very end removes the click of a cut-off wave.
  const std::size_t fade = std::min<std::size_t>(s.size(), 200);
  for (std::size_t i = 0; i < fade; ++i) s[s.size() - 1 - i] *= static_cast<double>(i) / fade;
}

Signal Tone(double hz, double seconds, double harmonics = 0.0) {
  Signal s(static_cast<std::size_t>(Samples(seconds)));
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    s[i] = std::sin(2 * kPi * hz * t) + harmonics * 0.5 * std::sin(4 * kPi * hz * t) +
           harmonics * 0.25 * std::sin(6 * kPi * hz * t);
  }
  return s;
}

// A plucked, piano-like note.
Signal Note(double hz, double seconds) {
  Signal s = Tone(hz, seconds, 0.6);
  Envelope(s, 0.005, 3.0);
  return s;
}

Signal Noise(double seconds, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  Signal s(static_cast<std::size_t>(Samples(seconds)));
  for (double& v : s) v = u(gen);
  return s;
}

// Two-pole resonator: the building block of formants and of filtered noise.
struct Resonator {
  double a1 = 0, a2 = 0, b0 = 0, y1 = 0, y2 = 0;
  void Set(double hz, double bandwidth) {
    const double r = std::exp(-kPi * bandwidth / kRate);
    a1 = 2 * r * std::cos(2 * kPi * hz / kRate);
    a2 = -r * r;
    b0 = 1 - r;
  }
  double Step(double x) {
    const double y = b0 * x + a1 * y1 + a2 * y2;
    y2 = y1;
    y1 = y;
    return y;
  }
};

Signal Filter(const Signal& in, double hz, double bandwidth) {
  Resonator r;
  r.Set(hz, bandwidth);
  Signal out(in.size());
  for (std::size_t i = 0; i < in.size(); ++i) out[i] = r.Step(in[i]);
  return out;
}

struct Vowel {
  double f1, f2, f3;
};
constexpr Vowel kA{730, 1090, 2440}, kU{300, 870, 2240}, kO{570, 840, 2410};

// A voiced sound: a glottal pulse train whose pitch and vowel glide from start to end,
// through three formant resonators; `breath` mixes in noise for a hoarse voice.
Signal Voice(double seconds, double f0_start, double f0_end, Vowel from, Vowel to, double breath, unsigned seed) {
  const int n = Samples(seconds);
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  Resonator r1, r2, r3;
  Signal out(static_cast<std::size_t>(n));
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    const double k = static_cast<double>(i) / n;
    const double f0 = f0_start + (f0_end - f0_start) * k + 6 * std::sin(2 * kPi * 5.5 * i / kRate);
    phase += f0 / kRate;
    if (phase >= 1) phase -= 1;
    const double glottis = (phase < 0.4 ? std::sin(kPi * phase / 0.4) : 0.0) * (1 - breath) + breath * u(gen);
    r1.Set(from.f1 + (to.f1 - from.f1) * k, 90);
    r2.Set(from.f2 + (to.f2 - from.f2) * k, 110);
    r3.Set(from.f3 + (to.f3 - from.f3) * k, 170);
    out[static_cast<std::size_t>(i)] = r1.Step(glottis) + 0.6 * r2.Step(glottis) + 0.3 * r3.Step(glottis);
  }
  return out;
}

void Normalise(Signal& s, double peak) {
  double m = 0;
  for (double v : s) m = std::max(m, std::abs(v));
  if (m <= 0) return;
  for (double& v : s) v *= peak / m;
}

void Put16(std::ofstream& f, uint16_t v) { f.put(static_cast<char>(v & 0xFF)).put(static_cast<char>(v >> 8)); }
void Put32(std::ofstream& f, uint32_t v) {
  Put16(f, static_cast<uint16_t>(v & 0xFFFF));
  Put16(f, static_cast<uint16_t>(v >> 16));
}

bool WriteWav(const std::string& path, Signal s, double peak = 0.9) {
  Normalise(s, peak);
  std::ofstream f(path, std::ios::binary);
  if (!f) return false;
  const auto n = static_cast<uint32_t>(s.size());
  f.write("RIFF", 4);
  Put32(f, 36 + n);
  f.write("WAVEfmt ", 8);
  Put32(f, 16);
  Put16(f, 1);  // PCM
  Put16(f, 1);  // mono
  Put32(f, kRate);
  Put32(f, kRate);  // bytes per second
  Put16(f, 1);      // block align
  Put16(f, 8);      // bits per sample
  f.write("data", 4);
  Put32(f, n);
  for (double v : s) f.put(static_cast<char>(static_cast<uint8_t>(std::lround(128 + 127 * std::clamp(v, -1.0, 1.0)))));
  return static_cast<bool>(f);
}

double Midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// A burst of noise around `hz`, rising in `attack` seconds and dying away.
Signal Burst(double seconds, unsigned seed, double hz, double bandwidth, double attack, double decay_per_s) {
  Signal s = Filter(Noise(seconds, seed), hz, bandwidth);
  Envelope(s, attack, decay_per_s);
  return s;
}

// Notes one after the other, each ringing on under the next.
Signal Chime(std::initializer_list<int> notes, double spacing_s, double ring_s) {
  Signal s;
  int i = 0;
  for (int n : notes) Add(s, Note(Midi(n), ring_s), spacing_s * i++, 0.5);
  return s;
}

// An intro tune: a melody on a pentatonic scale over a slow bass, different for each number.
Signal Tune(int number) {
  static constexpr int kScale[] = {0, 2, 4, 7, 9, 12, 14, 16};
  std::mt19937 gen(1000u + static_cast<unsigned>(number));
  const int root = 57 + (number * 5) % 12;  // a different key for each tune
  const double beat = 0.22 + 0.02 * (number % 3);
  Signal out;
  int step = 3;
  for (int i = 0; i < 9; ++i) {
    std::uniform_int_distribution<int> move(-2, 2);
    step = std::clamp(step + move(gen), 0, 7);
    Add(out, Note(Midi(root + 12 + kScale[step]), beat * 2.5), i * beat, 0.6);
    if (i % 3 == 0) Add(out, Note(Midi(root - 12 + kScale[(i / 3) * 2]), 3 * beat), i * beat, 0.5);
  }
  Add(out, Note(Midi(root), 1.0), 10 * beat, 0.5);
  Add(out, Note(Midi(root + 7), 1.0), 10 * beat, 0.4);
  Add(out, Note(Midi(root + 12), 1.0), 10 * beat, 0.4);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: mksounds <output folder>\n");
    return 2;
  }
  const std::string dir = argv[1];
  bool ok = true;
  auto write = [&](const char* name, Signal s, double peak = 0.9) {
    if (!WriteWav(dir + "/" + name, std::move(s), peak)) {
      std::fprintf(stderr, "cannot write %s\n", name);
      ok = false;
    }
  };

  // Pulse tone of the monitor: a short clean beep.
  {
    Signal s = Tone(880, 0.09);
    Envelope(s, 0.004, 12);
    write("puls.wav", s, 0.7);
  }
  // The ventilator's breath: noise swelling and fading, filtered low.
  {
    Signal s = Filter(Noise(0.9, 7), 500, 700);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] *= std::sin(kPi * static_cast<double>(i) / s.size());
    write("resp.wav", s, 0.6);
  }
  // The alarm: three high beeps.
  {
    Signal s;
    for (int i = 0; i < 3; ++i) {
      Signal b = Tone(960, 0.14, 0.4);
      Envelope(b, 0.005, 2);
      Add(s, b, i * 0.2);
    }
    write("Larm.wav", s, 0.8);
  }
  // The laryngoscope's blade clicking into place.
  {
    Signal s = Burst(0.05, 3, 3000, 2500, 0.0005, 90);
    Signal thump = Tone(160, 0.06);
    Envelope(thump, 0.001, 60);
    Add(s, thump, 0, 0.5);
    write("snap.wav", s);
  }
  // Welcome: a rising chime; leaving the program: a falling one.
  write("vlkommen.wav", Chime({72, 76, 79, 84}, 0.14, 1.0));
  write("SHUTDOWN.WAV", Chime({79, 76, 72, 67}, 0.18, 0.9));
  // The about window: two soft notes.
  {
    Signal s;
    Add(s, Note(Midi(76), 0.8), 0, 0.5);
    Add(s, Note(Midi(83), 0.8), 0.12, 0.5);
    write("mb.wav", s);
  }
  // Success: "ta-da".
  {
    Signal s;
    for (int n : {67, 72, 76}) Add(s, Note(Midi(n), 0.25), 0, 0.4);
    for (int n : {72, 76, 79, 84}) Add(s, Note(Midi(n), 1.0), 0.18, 0.35);
    write("Tada.WAV", s);
  }
  // The defibrillator: a charging whine rising, then the shock.
  {
    Signal s(static_cast<std::size_t>(Samples(1.2)));
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
      const double k = static_cast<double>(i) / s.size();
      phase += (600 + 2400 * k) / kRate;
      s[i] = 0.3 * std::sin(2 * kPi * phase);
    }
    Add(s, Burst(0.25, 11, 200, 400, 0.001, 18), 1.2, 3.0);
    write("def.wav", s);
  }
  // The patient: "ouch", a pained "aaagh", and a cough twice.
  {
    Signal s = Voice(0.38, 240, 190, kA, kU, 0.12, 5);
    Envelope(s, 0.02, 2);
    Add(s, Burst(0.08, 6, 3500, 2000, 0.005, 30), 0.36, 0.4);
    write("Ouch.WAV", s);
  }
  {
    Signal s = Voice(0.8, 280, 150, kA, kO, 0.3, 8);
    Envelope(s, 0.03, 1.5);
    write("Auggh.WAV", s);
  }
  {
    Signal s;
    for (int i = 0; i < 2; ++i) {
      Signal c = Voice(0.2, 170, 140, kO, kA, 0.75, 20u + static_cast<unsigned>(i));
      Envelope(c, 0.004, 14);
      Add(s, c, i * 0.34);
    }
    write("Hosthost.WAV", s);
  }
  // The intro tunes.
  for (int n = 1; n <= 8; ++n) write(("Intro" + std::to_string(n) + ".wav").c_str(), Tune(n), 0.8);
  return ok ? 0 : 1;
}
