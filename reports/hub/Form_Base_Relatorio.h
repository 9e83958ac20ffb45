#pragma once
// TForm_Base_Relatorio: the one window from which every report is reached. The main window docks
// it in its base panel while the "Relatório" tab is active. On the left, a navigation bar of
// report entries; choosing one docks that report's filter dialog over the bar; the dialog hands
// its finished report to the hub, which shows it on the right.

#include "reports/hub/AcoesRelatorio.h"

#include <QPointer>
#include <QWidget>

#include <map>
#include <string>

class QAction;
class QScrollArea;
class QSplitter;
class QStackedLayout;

namespace qv::reports {

struct TEntradaRelatorio;

// What the hub needs of the control that shows a report (a viewer of a report laid out here, or a
// PDF control of a server-rendered one): it carries out the main window's report-button actions
// and stops a generation still running before it is freed.
class IVisualizadorRelatorio {
 public:
  virtual ~IVisualizadorRelatorio() = default;
  virtual void ExecutaAcao(TAcoesRelatorio pAcao) = 0;
  virtual void CancelaGeracao() {}
};

class TForm_Base_Relatorio : public QWidget {
  Q_OBJECT
 public:
  explicit TForm_Base_Relatorio(QWidget* parent = nullptr);
  ~TForm_Base_Relatorio() override;

  // The program-wide hub; nullptr before the first one is made.
  static TForm_Base_Relatorio* Instancia();
  // Some entry of the bar has its dialog window in this build, so a report can be shown.
  static bool AlgumRelatorioDisponivel();

  // Shows the report control (a widget that implements IVisualizadorRelatorio), replacing the
  // one shown; the hub owns it from now on.
  void PrintReport(const std::string& ReportName, QWidget* pVisualizador);
  void LimpaReport();
  void AcoesRelatorio(TAcoesRelatorio pAcao);
  void SetReportName(const std::string& nome) { FReportName = nome; }
  const std::string& ReportName() const { return FReportName; }
  QWidget* Report() const { return FReport; }

  // Docks the entry's dialog over the navigation bar (one instance per dialog class), after the
  // permission check of its caption.
  void AbreRelatorio(const TEntradaRelatorio& pEntrada);
  // The "Igreja" group only for church companies; run on every showing.
  void AplicaGrupos();

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void MontaNavegacao();
  void MostraNavegacao();

  QWidget* pnlFiltro = nullptr;
  QStackedLayout* FPilhaFiltro = nullptr;
  QScrollArea* dxNavBarRelatorio = nullptr;
  QSplitter* Splitter1 = nullptr;
  QWidget* pnlRelatorio = nullptr;
  QObject* ActionListRelatorio = nullptr;
  QPointer<QWidget> FReport;
  std::string FReportName;
  // The single instance of each dialog class while it is open.
  std::map<std::string, QPointer<QWidget>> FDialogos;
};

}  // namespace qv::reports
