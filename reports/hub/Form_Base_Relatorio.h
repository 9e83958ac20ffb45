#pragma once
// TForm_Base_Relatorio: the one window from which every report is reached. The main window docks
// it in its base panel while the "Relatório" tab is active. On the left, a navigation bar of
// report entries; choosing one docks that report's filter dialog over the bar; the dialog hands
// its finished report to the hub, which shows it on the right.

#include "reports/framework/Visualizador.h"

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

class TForm_Base_Relatorio : public QWidget, public IHubRelatorio {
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
  void PrintReport(const std::string& ReportName, QWidget* pVisualizador) override;
  // A client report in a new viewer at 110 %, one page, from the first. A report without rows
  // leaves what the hub shows as it is.
  void PrintReport(const std::string& ReportName, TRelatorio pRelatorio) override;
  // A server report in a new PDF control.
  void PrintReportPdf(const std::string& ReportName, const QByteArray& pStream) override;
  void LimpaReport() override;
  bool MostraRelatorio() const override { return FReport != nullptr; }
  bool Gerando() const override;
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
