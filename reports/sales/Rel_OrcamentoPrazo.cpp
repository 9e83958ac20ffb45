// "Relação Orçamento por prazo": the net value of a period's quotations per payment term.
#include "reports/Consulta.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reports/janelas/RelatoriosJanelas.h"

namespace qv::reports {

ReportDef DefRelOrcamentoPrazo() {
  constexpr const char* kPeriodo = "grpPeriodo";
  constexpr const char* kPrazo = "cbFiltraPrazo";
  // Only the standard terms are offered; quotations under others still count when none is chosen.
  FiltroDef prazo = ComboClasse(kPrazo, "Filtrar Prazo", "cbxPrazo", "TPrazo");
  prazo.fixos = {{"PADRAO", qv::data::Variant("S")}};
  VarianteDef v;
  v.ligacoes = {
      {{}, "CODEMPRESA", qv::data::ftInteger, qv::core::tcIgual, Empresa(), {}},
      // The issue date is a day: the whole last day counts.
      {{}, "DATAEMISSAO", qv::data::ftDateTime, qv::core::tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
      {Marcado(kPrazo), "CODPRAZO", qv::data::ftInteger, qv::core::tcIgual, ChaveCombo(kPrazo), {}},
  };
  v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado) { return q.Rel_Relacao_Orcamento_Prazo(cds); };
  v.titulo = "Relação Orçamento por prazo";
  v.legendas = {{"ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodo)}, ""}};
  return DefRelatorio("TForm_Rel_Orcamento_Prazo", "Relação Orçamento por prazo")
      .filtro(Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Período"))
      .filtro(std::move(prazo))
      // A ticked box with no term would send an empty value.
      .checa([kPrazo](Estado e) { return e.Marcado(kPrazo) && e.ValorItem(kPrazo).IsEmptyOrNull(); },
             "Código do Prazo inválido!")
      .campos({{"DESCRICAOPRAZO", qv::data::ftString, 60}, {"VALORLIQUIDO", qv::data::ftFloat}})
      .layout("ppRelatorio",
              [] {
                report::DataReport r = ppRelatorio("Relação Orçamento por prazo");
                Colunas(r, {{"Prazo Orçamento", "DESCRICAOPRAZO", 3},
                            {"Valor Liquido", "VALORLIQUIDO", 1, "$#,0.00;-$#,0.00", report::Align::Right}});
                ResumoTotais(r, {"VALORLIQUIDO"}, "Total Geral Liquido:");
                return r;
              })
      .variante(std::move(v))
      .build();
}

}  // namespace qv::reports
