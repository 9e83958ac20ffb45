#pragma once
// What the framework and the hub share about the report shown: the control that shows it (a
// viewer of a client report, or a PDF control of a server one) and the hub the dialogs hand their
// reports to. The hub registers itself; the dialogs sit below it and reach it only through here.
#include "reports/framework/AcoesRelatorio.h"

#include <QByteArray>

#include <string>

class QWidget;

namespace qv::reports {

struct TRelatorio;

class IVisualizadorRelatorio {
 public:
  virtual ~IVisualizadorRelatorio() = default;
  virtual void ExecutaAcao(TAcoesRelatorio pAcao) = 0;
  // "Cancel generation and reset": the report is no longer being produced.
  virtual void CancelaGeracao() {}
  virtual bool Gerando() const { return false; }
};

class IHubRelatorio {
 public:
  virtual ~IHubRelatorio() = default;
  virtual void PrintReport(const std::string& ReportName, TRelatorio pRelatorio) = 0;
  virtual void PrintReportPdf(const std::string& ReportName, const QByteArray& pStream) = 0;
  // A window of the dialog's own (a chart) shown in place of the report; the hub owns it from now
  // on, and one that shows no windows frees it.
  virtual void PrintReport(const std::string& ReportName, QWidget* pVisualizador);
  virtual void LimpaReport() = 0;
  virtual bool MostraRelatorio() const = 0;
  // A report is still being produced for the viewer.
  virtual bool Gerando() const = 0;
};

IHubRelatorio* HubRelatorio();
void SetHubRelatorio(IHubRelatorio* hub);

}  // namespace qv::reports
