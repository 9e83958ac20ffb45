// "Relação Total de Pedido por Grupo": the net value sold per product group name in a period of
// issue dates.
#include "reports/Consulta.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"

namespace qv::reports {

namespace {

constexpr const char* kPeriodo = "grpPeriodoEmissao";
constexpr const char* kGrupo = "cbFiltraGrupo";
constexpr const char* kVinculo = "rgDocumentoVinculado";

report::DataReport LayoutGrupoPorPedido() {
  report::DataReport r = ppRelatorio("Relação Total de Pedido por Grupo");
  Colunas(r, {{"Descrição", "NOMEGRUPO", 3}, {"Total", "VALORLIQUIDO", 1, "$#,0.00;-$#,0.00", report::Align::Right}});
  ResumoTotais(r, {"VALORLIQUIDO"}, "Total Geral:");
  return r;
}

}  // namespace

ReportDef DefRelGrupoPorPedido() {
  FiltroDef grupo = Pesquisa(kGrupo, "Filtrar Grupo", "edtbtnCodExGrupo", "edtNomeGrupo", "TGrupo", "DESCRICAO");
  VarianteDef v;
  // The view's issue date is a day, so the whole last day of the period counts.
  v.ligacoes = {
      {{}, "DATAEMISSAO", qv::data::ftDateTime, qv::core::tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
      {{}, "CODEMPRESA", qv::data::ftInteger, qv::core::tcIgual, Empresa(), {}},
      {RadioMaior(kVinculo, 0), "VINCULODOCUMENTO", qv::data::ftInteger, qv::core::tcIgual, IndiceRadio(kVinculo, -1),
       {}},
      // A code typed and never looked up still filters by that code.
      {Marcado(kGrupo), "CODEXGRUPO", qv::data::ftInteger, qv::core::tcIgual, CodigoDigitado(kGrupo), {}},
  };
  v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado) { return q.Rel_GrupoPorPedido(cds); };
  v.titulo = "Relação Total de Pedido por Grupo";
  v.legendas = {{"ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodo)}, ""}};
  return DefRelatorio("TForm_Rel_GrupoPorPedido", "Relação Total de Pedido por Grupo")
      .vazio(SemResultado::CaixaRelatorio)
      .filtro(Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Período Emissão"))
      .filtro(std::move(grupo))
      .filtro(Radio(kVinculo, "Documento Vinculado",
                    {{"Todos", {}}, {"Não Vinculado", 0}, {"NF-e", 1}, {"NFC-e", 2}}, 0, 2))
      // A ticked group with no code would send an empty value to a number column.
      .checa(CodigoInvalido(kGrupo, "").falha, "Código do Grupo inválido!")
      .campos({{"NOMEGRUPO", qv::data::ftString, 60}, {"VALORLIQUIDO", qv::data::ftFloat}})
      .layout("ppRelatorio", LayoutGrupoPorPedido)
      .variante(std::move(v))
      .build();
}

}  // namespace qv::reports
