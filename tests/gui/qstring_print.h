#pragma once
// A failed comparison of texts shows the texts, not their 2-byte units, and of sizes the sizes. Every widget test
// includes this (through the fixtures), so each prints a QString the same way.
#include <QSize>
#include <QString>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QSize& s, std::ostream* os) { *os << s.width() << "x" << s.height(); }
