// "Relação Cartão Por Pedido": the card instalments the sales orders of a period were paid with,
// per card administrator, received, still to receive or written off.
#include "reports/Consulta.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"
#include "reportwindows/sales/RodapeGrupo.h"

namespace qv::reports {

namespace pedido_cartao {

using qv::data::ftDate;
using qv::data::ftFloat;
using qv::data::ftInteger;
using qv::data::ftString;
using qv::data::Variant;

// These names are the keys that tie the form to the query: DefRelPedidoCartao declares each filter
// under one of them, and Variante reads the filter's state back under the same one. Both sides go
// through the constant, so a key changed here stays in step.
constexpr const char* kPeriodo = "grpPeriodo";
constexpr const char* kStatus = "rgStatus";
constexpr const char* kAdministradora = "cbFiltroAdministradora";
constexpr const char* kPdv = "chkFiltrarPDV";
constexpr const char* kTurno = "chkFiltrarTurno";

// One shape for the three statuses; received instalments show what came in, the others their value.
report::DataReport Layout(bool recebidos) {
  report::DataReport r = ppRelatorio("Relação Cartão Por Pedido");
  const auto d = report::Align::Right;
  // One field name feeds the value column, the administrator's subtotal and the grand total, so
  // what is summed is what is printed.
  const std::string valor = recebidos ? "VALORRECEBIDO" : "VALOR";
  Colunas(r, {{"Nº Pedido", "NUMEROPEDIDO", 0.8, {}, d},
              {"Data Emissão", "DATAEMISSAO", 1, {}, report::Align::Center},
              {"Nº Documento", "NUMERODOCUMENTO", 1.4},
              {"Bom Para", "BOMPARA", 1, {}, report::Align::Center},
              {"Parcela", "PARCELA", 0.7, {}, report::Align::Center},
              {recebidos ? "Valor Recebido" : "Valor", valor, 1.2, "$#,0.00;-$#,0.00", d}});
  // The group breaks on the code, so the rows of one administrator have to arrive together. The
  // loop below finds the header text by a name that ends in this field; with another group field
  // the comparison would no longer match and the header would keep showing the key.
  report::Group& g = AdicionaGrupo(r, "CODADMINISTRADORA", "");
  g.keepTogether = true;
  // Grouped by the key, headed by the name: two administrators of one name stay apart.
  for (report::Element& e : g.header.elements)
    if (e.name == "ppDBTextGrupoCODADMINISTRADORA") e.field = "NOMEADMINISTRADORA";
  // Index 0 is the group just added, so this has to come after AdicionaGrupo.
  RodapeDoResumo(r, 0, {valor}, "Total:", true, "Administradora");
  ResumoTotais(r, {valor}, "Total Geral:");
  return r;
}

// The status is a position in the kStatus radio, and the layout is a name registered in
// DefRelPedidoCartao. Position 1, for example, is "A Receber": the variant applies when it is
// selected, STATUS is compared with "A", and the layout shows VALOR.
VarianteDef Variante(int status, const char* layout) {
  using qv::core::tcIgual;
  VarianteDef v;
  v.quando = RadioIgual(kStatus, status);
  // An empty first member means the binding applies unconditionally; the last three apply only
  // while their box is ticked. STATUS takes its letter from the selected radio item, not from the
  // parameter, so the order of the radio items must match the positions passed to this function.
  v.ligacoes = {
      // The issue date is a day: the whole last day counts.
      {{}, "DATAEMISSAO", qv::data::ftDateTime, qv::core::tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
      {{}, "CODEMPRESA", ftInteger, tcIgual, Empresa(), {}},
      {{}, "STATUS", ftString, tcIgual, ValorRadio(kStatus), {}},
      {Marcado(kAdministradora), "CODADMINISTRADORA", ftInteger, tcIgual, Chave(kAdministradora), {}},
      {Marcado(kPdv), "CODPDV", ftInteger, tcIgual, Chave(kPdv), {}},
      {Marcado(kTurno), "TURNOPDV", ftInteger, tcIgual, Inteiro(kTurno), {}},
  };
  v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado) { return q.Rel_RelacaoCartaoPorPedido(cds); };
  v.layout = layout;
  v.titulo = "Relação Cartão Por Pedido";
  v.legendas = {{"ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodo)}, ""}};
  return v;
}

}  // namespace pedido_cartao

// The field list also carries columns that no layout prints, such as CODEXADMINISTRADORA and
// STATUS. The two key checks use only the failure condition of ChaveInvalida and give their own
// message, hence the empty text passed to it.
ReportDef DefRelPedidoCartao() {
  using namespace pedido_cartao;
  FiltroDef pdv = Pesquisa(kPdv, "Filtrar PDV", "btnPesquisaPDV", "edtPDV", "TPdv", "DESCRICAO");
  pdv.limpaAntes = true;
  // Positions 0, 1 and 2 pair the radio items with the three layouts, so a new status needs an
  // item, a layout and a variant in the same place. The last two layouts are built alike and
  // differ only in name.
  return DefRelatorio("TForm_Rel_PedidoCartao", "Relação Cartão Por Pedido")
      .filtro(Pesquisa(kAdministradora, "Filtrar Administradora", "edtbtnCodExAdministradora",
                       "edtNomeAdministradora", "TAdministradora", "DESCRICAO"))
      .filtro(Radio(kStatus, "Status", {{"Recebidos", Variant("R")}, {"A Receber", Variant("A")},
                                        {"Baixados", Variant("B")}}))
      .filtro(Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Período"))
      .filtro(std::move(pdv))
      .filtro(Turno(kTurno, "Filtrar Turno", "edtTurno"))
      .checa(ChaveInvalida(kPdv, "").falha, "Selecione um PDV válido!")
      .checa(ChaveInvalida(kAdministradora, "").falha, "Selecione uma Administradora valida!")
      .campos({{"NUMEROPEDIDO", ftInteger},
               {"DATAEMISSAO", ftDate},
               {"CODEMPRESA", ftInteger},
               {"CODADMINISTRADORA", ftInteger},
               {"CODEXADMINISTRADORA", ftInteger},
               {"NOMEADMINISTRADORA", ftString, 60},
               {"BOMPARA", ftDate},
               {"PARCELA", ftString, 10},
               {"VALOR", ftFloat},
               {"VALORRECEBIDO", ftFloat},
               {"NUMERODOCUMENTO", ftString, 20},
               {"STATUS", ftString, 1}})
      .layout("ppRelatorioCartaoPorPedidoRecebido", [] { return Layout(true); })
      .layout("ppRelatorioCartaoPorPedidoReceber", [] { return Layout(false); })
      .layout("ppRelatorioCartaoPorPedidoBaixado", [] { return Layout(false); })
      .variante(Variante(0, "ppRelatorioCartaoPorPedidoRecebido"))
      .variante(Variante(1, "ppRelatorioCartaoPorPedidoReceber"))
      .variante(Variante(2, "ppRelatorioCartaoPorPedidoBaixado"))
      .build();
}

}  // namespace qv::reports
