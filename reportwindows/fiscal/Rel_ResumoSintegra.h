#pragma once
// TForm_Rel_ResumoSintegra: the summary a bookkeeper checks before sending the month's Sintegra
// file. One report of eleven stacked sections, each filled by a statement the dialog composes
// itself over the server's report objects; the period and the direction come from the kit's
// filters, the hand-over to the hub is the kit's.
#include "reports/framework/Form_Rel_Declarativo.h"

#include <string>

namespace qv::reports {

class TForm_Rel_ResumoSintegra : public TForm_Rel_Declarativo {
 public:
  TForm_Rel_ResumoSintegra(const ReportDef& def, QWidget* parent = nullptr);

  void Consultar() override;
  void ImprimeRelatorio();

  // One statement per section; `tipo` is the item index of "Tipo". True when rows came.
  bool GeraRelatorioNfSaida(qv::data::DataSet& cds, int tipo);
  bool GeraRelatorioNfEntrada(qv::data::DataSet& cds);
  bool GeraRelatorioNfCe(qv::data::DataSet& cds);
  bool GeraRelatorioServico(qv::data::DataSet& cds);
  bool GeraRelatorioTotalPorCfop(qv::data::DataSet& cds, int tipo);
  bool GeraRelatorioTotalPorClassificacao(qv::data::DataSet& cds, int tipo);
  bool GeraRelatorioEstoqueInventario(qv::data::DataSet& cds);
  bool GeraRelatorioPisCofinsIcms(qv::data::DataSet& cds, int tipo);
  bool GeraRelatorioProdutosMonofasicos(qv::data::DataSet& cds);
  bool GeraRelatorioContribuicoesEntradaSaida(qv::data::DataSet& cds, int tipo);
  bool GeraRelatorioIPIEntradaSaida(qv::data::DataSet& cds, int tipo);

  // The totals of "Totais por Alíquota" and each row's share of the output value, forced to add
  // up to 100 on the first of the largest shares.
  void CalculaCurvaAbc();
  // The two closing lines of "Totais por Alíquota".
  std::string SaldoFinalTotal() const;
  std::string LinhaIcms() const;

  static std::string GetDescricaoStatus(const std::string& status);
  static std::string GetDescricaoStatusNfs(int status);

  double vSomaTotalSaida = 0;
  double vSomaTotalEntrada = 0;
  double vIcmsTotalSaida = 0;
  double vIcmsTotalEntrada = 0;
  bool vImprime = false;

  // cdsRelatorio (the base's) holds the issued NF-e.
  qv::data::DataSet cdsNfEntrada, cdsNfce, cdsServico, cdsTotalPorCfop, cdsTotalPorClassificacao, cdsEstoque,
      cdsPisCofins, cdsProdutos, cdsContribuicoes, cdsTotalIPI;

 private:
  bool Abre(qv::data::DataSet& cds, const std::string& sql);
  std::string Periodo() const;  // "'dd/mm/yyyy','dd/mm/yyyy'" of the two dates
  std::string Inicio() const;
  std::string Fim() const;
  std::string Tipo(int tipo, const std::string& coluna, const std::string& juncao) const;
};

}  // namespace qv::reports
