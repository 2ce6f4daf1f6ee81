// Damaged files the program reads at start-up and in the case choice: a string table without
// the program's texts stops start-up naming it, a damaged per-user drug-name file is named and
// left alone while the run has the shipped names, and a case text or picture that is missing
// or unreadable is named on the page, the rest of which shows.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTextBrowser>

#include <fstream>

#include "common/string_table.h"
#include "common/text.h"
#include "session/case_choice.h"
#include "session/settings_store.h"
#include "session_fixture.h"
#include "common/says_why.h"

namespace qv::test {
namespace {

QByteArray Las(const QString& p) {
  QFile f(p);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
void Skriv(const QString& p, const QByteArray& d) {
  QFile f(p);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(d);
}

TEST_F(SessionTest, AStringTableWithoutTheProgramsTextsStopsStartUpNamingIt) {
  const QString dir = tmp.filePath("data");
  ASSERT_TRUE(QDir().mkpath(dir));
  const QByteArray whole = Las(QString(QV_TEST_DATA_DIR) + "/strings.tsv");
  ASSERT_GT(whole.size(), 10000);
  // Cut at the end of a line about halfway: a table cut short, not one with a broken line.
  const QByteArray cases[] = {QByteArray(), whole.left(whole.lastIndexOf('\n', whole.size() / 2) + 1)};
  for (const QByteArray& d : cases) {
    Skriv(dir + "/strings.tsv", d);
    rutor.visade.clear();
    steg.clear();
    StartVal val = Val();
    val.dataDir = dir;
    const StartResultat r = Main(val);
    EXPECT_FALSE(r.program) << d.size();
    EXPECT_EQ(r.kod, 2);
    ASSERT_EQ(rutor.visade.size(), 1u);
    EXPECT_TRUE(rutor.visade[0].text.contains(QDir(dir).absoluteFilePath("strings.tsv"))) << rutor.visade[0].text.toStdString();
    EXPECT_TRUE(rutor.visade[0].text.contains("missing")) << rutor.visade[0].text.toStdString();
    EXPECT_TRUE(steg.isEmpty()) << "nothing shown before the texts are known";
  }
}

TEST_F(SessionTest, ADamagedOwnDrugNameFileIsNamedAndTheRunHasTheShippedNames) {
  const QString egen = tmp.filePath("user");
  ASSERT_TRUE(QDir().mkpath(egen));
  const QByteArray skadad("only forty bytes of a name file, cut off");
  Skriv(egen + "/LMNamn.dat", skadad);
  StartVal val = Val();
  val.anvandarDir = egen;
  StartResultat r = Main(val);
  ASSERT_TRUE(r.program) << r.fel.toStdString();
  p = std::move(r.program);
  EXPECT_EQ(S().gLMNamn[1].substr(0, 10), "Thiopental") << "the shipped names";
  ASSERT_EQ(rutor.visade.size(), 1u);
  const QString text = rutor.visade[0].text;
  EXPECT_TRUE(text.contains(QDir(egen).absoluteFilePath("LMNamn.dat"))) << text.toStdString();
  EXPECT_TRUE(text.contains("left as it is")) << text.toStdString();
  EXPECT_EQ(Las(egen + "/LMNamn.dat"), skadad);
}

// The case choice on a data folder whose texts and pictures are partly missing or garbage.
TEST(CaseChoiceFiles, AMissingOrUnreadableCaseFileIsNamedAndTheRestShows) {
  QTemporaryDir tmp;
  const QString dir = tmp.path();
  const QString data = QV_TEST_DATA_DIR;
  Skriv(dir + "/PATIENT1.rtf", QByteArray("\x89PNG\r\n\x1a\n\0\0garbage", 16));
  ASSERT_TRUE(QFile::copy(data + "/PATIENT3.rtf", dir + "/PATIENT3.rtf"));
  Skriv(dir + "/Patient101.svg", QByteArray("<svg this is not"));
  ASSERT_TRUE(QFile::copy(data + "/Patient103.svg", dir + "/Patient103.svg"));

  StringTable texter;
  ASSERT_TRUE(test::Lyckas([&](std::string* e) { return texter.load((data + "/strings.tsv").toStdString(), e); }));
  Simulation s;
  s.texter = &texter;
  Rutlogg rutor;
  Installningar inst(tmp.filePath("settings.ini"));
  Intro3 w(s, dir, rutor, inst);
  // A missing picture is named by the files it is looked for under, the shipped SVG among them.
  EXPECT_EQ(w.Bild()->text(), "The picture is missing: none of the files nurse.bmp, nurse.svg, nurse.png is in " +
                                  QDir(dir).path() + ".");

  struct Fall {
    int rad;
    QString text, bild;  // what the page says of the description and of the picture
  };
  const Fall fall[] = {
      {1, "The file " + QDir(dir).filePath("PATIENT1.rtf") + " cannot be read.",
       "The file " + QDir(dir).filePath("Patient101.svg") + " cannot be read."},
      {2, "The file " + QDir(dir).filePath("PATIENT2.rtf") + " is missing.",
       "The picture is missing: none of the files Patient102.bmp, Patient102.svg, Patient102.png is in " +
           QDir(dir).path() + "."},
      {3, "", ""},
  };
  for (const Fall& f : fall) {
    SCOPED_TRACE(f.rad);
    w.ValjRad(f.rad);
    const QString sida = w.Beskrivning()->toPlainText();
    EXPECT_TRUE(sida.contains(QString::fromStdString(texter.text(1963)))) << "the body data stay";
    if (f.text.isEmpty()) {
      EXPECT_TRUE(sida.contains(QString::fromStdString(RTrim(s.gOperation)), Qt::CaseInsensitive)) << sida.toStdString();
      EXPECT_FALSE(sida.contains("missing") || sida.contains("cannot be read")) << sida.toStdString();
      EXPECT_FALSE(w.Bild()->pixmap().isNull());
      EXPECT_TRUE(w.Bild()->text().isEmpty());
    } else {
      EXPECT_EQ(sida.count(f.text), 1) << sida.toStdString();
      EXPECT_FALSE(sida.contains("garbage"));
      EXPECT_TRUE(w.Bild()->pixmap().isNull());
      EXPECT_EQ(w.Bild()->text(), f.bild);
    }
  }
  EXPECT_TRUE(rutor.visade.empty()) << "said on the page, no box";
}

}  // namespace
}  // namespace qv::test
