#pragma once
// JournalBlad: the anaesthetic record window. Trend pages 1..5, infusion totals, the
// record's text with its clock and comments, and the patient page.
#include <QWidget>

#include <array>
#include <functional>
#include <string>

class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QStackedWidget;
class QTabBar;
class QTextBrowser;

namespace qv {

struct Simulation;
class TrendChart;

class JournalWindow : public QWidget {
  Q_OBJECT
 public:
  // `dataDir` holds the case texts and pictures; `print` prints the record (the window's
  // print button), or is empty where printing is not wired.
  JournalWindow(Simulation& s, const std::string& dataDir, QWidget* parent = nullptr,
                std::function<void()> print = {});
  ~JournalWindow() override;

  // The once-a-second refresh: clock, trend page, infusion totals, the record's text.
  void Refresh();
  void ValjFlik(int flik);  // 1..8, as a click on the tab
  int Flik() const;
  void SattTidsskala(int minuter);
  int Tidsskala() const;
  // The program's own unload at the end of a session; a user's close only hides.
  void Avsluta();

  TrendChart* Diagram() const { return chart_; }

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void VisaPatientsida();
  void SparaKommentarKlick();

  Simulation& s_;
  std::string dataDir_;
  std::function<void()> print_;
  bool avslutas_ = false;
  QTabBar* tabs_;
  QStackedWidget* pages_;
  TrendChart* chart_;
  QLabel *rodKey_, *blaKey_;
  std::array<QLabel*, 4> vardeAxel_{};
  std::array<QLabel*, 4> tidAxel_{};
  std::array<QRadioButton*, 4> spans_{};
  std::array<std::array<QLabel*, 3>, 14> grid_{};
  QLabel* maxFlode_;
  QPlainTextEdit* text_;
  QLabel* klocka_;
  QPlainTextEdit* kommentar_;
  QLabel* bild_;
  QTextBrowser* fall_;
  QLabel* matt_;
  std::size_t visadTextLangd_ = 0;
};

}  // namespace qv
