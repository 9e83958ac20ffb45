#pragma once
// TForm_Heranca_Diag: the base of every report filter dialog. The hub docks it over its
// navigation bar; "Confirmar" validates and queries (the dialog's own steps), "Voltar" clears the
// filters and the report shown and closes. It carries the report frame (`ppRelatorio`) with the
// company row (`ppDBEmpresa`), the report's data (`cdsRelatorio`), Enter and Esc as focus moves,
// and the helpers the dialogs share: picker filling and the period caption.
#include "platform/data/DataSet.h"
#include "platform/report/DataReport.h"

#include <QWidget>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QLabel;
class QPushButton;
class QScrollArea;

namespace qv::data {
class Variant;
}

namespace qv::reports {

struct TRelatorio;

class TForm_Heranca_Diag : public QWidget {
  Q_OBJECT
 public:
  explicit TForm_Heranca_Diag(QWidget* parent = nullptr);
  ~TForm_Heranca_Diag() override;

  // The dialog's steps, in this order: reset its filters, refuse incomplete ones, query and print.
  virtual void LimpaFiltro() {}
  virtual bool Valida() { return true; }
  virtual void Consultar() {}
  // A few dialogs check their filters before the busy guard.
  virtual bool ValidaAntesDaGuarda() const { return false; }

  // `ppRelatorio` over `cdsRelatorio` (or another layout and rows) to the hub under `ReportName`.
  void PrintReport(const std::string& ReportName);
  // `fontes`: the rows the layout's sub-reports point at, kept with the report.
  void PrintReport(const std::string& ReportName, report::DataReport layout, const qv::data::DataSet& dados,
                   std::vector<std::shared_ptr<const report::IRowSource>> fontes = {});
  void PrintReportPdf(const std::string& ReportName, const QByteArray& pStream);
  // The report PrintReport hands to the hub: the layout in the house style, titled `ReportName` where
  // it has no title of its own, over `linhas` and the company's row.
  static TRelatorio Relatorio(const std::string& ReportName, report::DataReport layout,
                              std::shared_ptr<const report::IRowSource> linhas,
                              std::vector<std::shared_ptr<const report::IRowSource>> fontes = {});
  // A window of the dialog's own in the hub's report panel; the hub owns it.
  void PrintReport(const std::string& ReportName, QWidget* pVisualizador);

  // Fills a picker dataset with the records of `pClasse`: BETWEEN pValor and pValorFinal when the
  // latter is not null, else equal to pValor; no filter for an empty name.
  static void ComboGrid(std::string_view pClasse, qv::data::DataSet& pCds, std::string_view pNomeClasse,
                        const qv::data::Variant& pValor, const qv::data::Variant& pValorFinal);
  // One equality per non-empty name, names and values paired by position.
  static void ComboGrid(std::string_view pClasse, qv::data::DataSet& pCds, const std::vector<std::string>& pNomeClasse,
                        const std::vector<qv::data::Variant>& pValor);
  // "COM MOVIMENTO ENTRE " and the others + início + " À " + fim, by kind (0-2) and period type
  // (0-2); other values give `atual` back unchanged.
  static std::string MontaTextoPeriodo(const std::string& pInicio, const std::string& pFim, int pTipoPeriodo, int pTipo,
                                       const std::string& atual = {});

  qv::data::DataSet cdsRelatorio;
  report::DataReport ppRelatorio;

 protected:
  QWidget* Corpo() const { return corpo_; }
  QPushButton* BotaoConfirmar() const { return cxButton2; }
  bool eventFilter(QObject* o, QEvent* e) override;

  QLabel* Label1 = nullptr;  // the dialog's heading

 private:
  void cxButton1Click();
  void cxButton2Click();

  QWidget* grpCabecario = nullptr;
  QScrollArea* cxScrollBoxCorpo = nullptr;
  QWidget* corpo_ = nullptr;
  QWidget* grpRodape = nullptr;
  QPushButton* cxButton1 = nullptr;
  QPushButton* cxButton2 = nullptr;
};

}  // namespace qv::reports
