// "Quantidade média de vendas": per seller, the sales (distinct orders) of a period, their net value
// and items after returns, the average ticket and items per sale; for the whole period or per day.
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"
#include "reportwindows/sales/LegendaVendas.h"

#include "platform/data/DataSet.h"
#include "platform/report/DisplayFormat.h"

#include <algorithm>
#include <tuple>

namespace qv::reports {

namespace quantidade_media {

using qv::data::ftDate;
using qv::data::ftFloat;
using qv::data::ftInteger;
using qv::data::ftString;
using qv::data::Variant;

constexpr const char* kPeriodo = "grpPeriodo";
constexpr const char* kPdv = "chkFiltraPdv";
constexpr const char* kGrupo = "chkFiltrarGrupo";
constexpr const char* kProduto = "chkFiltrarProduto";
constexpr const char* kVendedor = "cbFiltraVendedor";
constexpr const char* kTurno = "chkFiltrarTurno";
constexpr const char* kTipo = "rgTipoRelatorio";
constexpr const char* kN2 = "#,0.00;#,0.00";
constexpr const char* kMoeda = "$#,0.00;-$#,0.00";

// The type label and the overall averages of each type's layout.
struct Rotulos {
  const char* tipo;
  const char* textoTipo;
  const char* ticket;
  const char* media;
};
constexpr Rotulos kSintetico{"ppLabel10", "Sintético por Vendedor", "ppLabel82", "ppLabel20"};
constexpr Rotulos kAnalitico{"ppLabel22", "Analítico por Vendedor", "ppLabel33", "ppLabel35"};

// Caption and value pairs, three to a line.
void Totais(report::DataReport& r, const std::vector<std::tuple<std::string, std::string, std::string>>& pares) {
  report::Band s;
  s.name = "ppSummaryBand";
  s.kind = report::BandKind::Summary;
  const double w = r.frame.ContentWidth();
  const double coluna = w / 3;
  s.height = report::MmToPx(5) * static_cast<double>((pares.size() + 2) / 3) + 6;
  s.Line(0, 1, w, 1);
  const report::Font negrito{"Segoe UI", 8, true, false};
  for (std::size_t i = 0; i < pares.size(); ++i) {
    const auto& [legenda, campo, rotulo] = pares[i];
    const double x = coluna * static_cast<double>(i % 3);
    const double y = 4 + report::MmToPx(5) * static_cast<double>(i / 3);
    s.Label("ppLabelTotal" + std::to_string(i), x + 4, y, coluna * 0.6 - 4, 14, legenda, negrito);
    report::Element& v = s.Label(rotulo.empty() ? "ppDBCalc" + campo : rotulo, x + coluna * 0.6, y,
                                 coluna * 0.4 - 6, 14, "", negrito, report::Align::Right);
    LegendaAntesDoValor(s, "ppLabelTotal" + std::to_string(i), v.name);
    if (!rotulo.empty()) continue;
    v.field = campo;
    v.aggregate = report::Element::Aggregate::Sum;
    v.scope = report::Element::Scope::Report;
    const report::Element* c = r.detail.Find("ppDBText" + campo);
    v.format = c ? c->format : std::string();
  }
  r.summary = std::move(s);
}

report::DataReport Layout(bool sintetico) {
  report::DataReport r = ppRelatorio("Quantidade Média de Vendas");
  const Rotulos& l = sintetico ? kSintetico : kAnalitico;
  if (report::Band* t = r.frame.FindBand("ppTitleBand")) {
    const double w = r.frame.ContentWidth();
    t->height = std::max(t->height, 96.0);
    t->Label(l.tipo, report::MmToPx(30), 62, w - 2 * report::MmToPx(30), 14, l.textoTipo,
             report::Font{"Segoe UI", 10, false, false}, report::Align::Center);
  }
  const auto d = report::Align::Right;
  if (sintetico) {
    Colunas(r, {{"Código ", "CODIGOVENDEDOREXTERNO", 0.9, {}, d},
                {"Nome Vendedor", "NOMEVENDEDOR", 2.4},
                {"Tot. Vendas", "VALORTOTALVENDAS", 1.3, kMoeda, d},
                {"Qtd Vendas", "TOTALVENDAS", 1, kN2, d},
                {"Ticket Méd", "TICKETMEDIO", 1.1, kMoeda, d},
                {"Qtd Itens", "TOTALITENS", 1, kN2, d},
                {"Qtd. Dev", "TOTALITENSDEVOLVIDO", 0.9, kN2, d},
                {"Média Itens", "QTDAMEDIAVENDA", 1, kN2, d}});
    Totais(r, {{"Total Vendas:", "VALORTOTALVENDAS", ""},
               {"Total Qtd Vendas:", "TOTALVENDAS", ""},
               {"Valor Total Ticket Médio:", "", l.ticket},
               {"Total Qtd Itens:", "TOTALITENS", ""},
               {"Total Qtd Dev:", "TOTALITENSDEVOLVIDO", ""},
               {"Total Média Itens:", "", l.media}});
  } else {
    Colunas(r, {{"Código ", "CODIGOVENDEDOREXTERNO", 0.9, {}, d},
                {"Nome Vendedor", "NOMEVENDEDOR", 2.4},
                {"Data Emissão", "DATAEMISSAO", 1.1},
                {"Total Vendas", "VALORTOTALVENDAS", 1.2, kN2, d},
                {"Qtd Vendas", "TOTALVENDAS", 1, kN2, d},
                {"Ticket Médio", "TICKETMEDIO", 1.1, {}, d},
                {"Qtd Itens", "TOTALITENS", 1, kN2, d},
                {"Média Itens", "QTDAMEDIAVENDA", 1, kN2, d}});
    Totais(r, {{"Valor Total Ticket Médio:", "", l.ticket}, {"Total Média Itens:", "", l.media}});
  }
  return r;
}

// The function's rows summed per seller (and day); the averages divide by the sales and are cut,
// not rounded, to cents.
std::vector<LinhaSql> Sql(bool sintetico) {
  const std::string dia = sintetico ? "CURRENT_DATE" : "DATAEMISSAO";
  const std::string devolvido = "(DEVNFCE + DEVNF + DEVPEDIDO)", quantDevolvida = "(QTDDEVNFE + QTDDEVNFCE + QTDDEVPEDIDO)";
  std::vector<LinhaSql> l;
  l.push_back({{}, "SELECT CODIGOVENDEDOR, NOMEVENDEDOR, VALORTOTALVENDAS - " + devolvido +
                       " AS VALORTOTALVENDAS, DATAEMISSAO, TOTALVENDAS::INTEGER AS TOTALVENDAS, " +
                       (sintetico ? "TOTALITENS - " + quantDevolvida : "(TOTALITENS - " + quantDevolvida + ")::INTEGER") +
                       " AS TOTALITENS, TRUNC((VALORTOTALVENDAS - " + devolvido +
                       ") / TOTALVENDAS, 2) AS TICKETMEDIO, TRUNC((TOTALITENS - " + quantDevolvida +
                       ") / TOTALVENDAS, 2) AS QTDAMEDIAVENDA, CODIGOVENDEDOREXTERNO" +
                       (sintetico ? ", " + quantDevolvida + " AS TOTALITENSDEVOLVIDO" : std::string()) +
                       " FROM (SELECT DISTINCT CODVENDEDOR AS CODIGOVENDEDOR, NOMEVENDEDOR, "
                       "COUNT(DISTINCT NUMEROPEDIDO) AS TOTALVENDAS, " + dia +
                       " AS DATAEMISSAO, SUM(QUANTIDADE) AS TOTALITENS, SUM(VALORLIQUIDO) AS VALORTOTALVENDAS, "
                       "SUM(DEVOLUCAONFCEVLTOTAL) AS DEVNFCE, SUM(DEVOLUCAONFCVLTOTAL) AS DEVNF, "
                       "SUM(DEVOLUCAOPEDIDOVLTOTAL) AS DEVPEDIDO, SUM(QUANTDEVOLUCAONFE) AS QTDDEVNFE, "
                       "SUM(QUANTDEVOLUCAONFCE) AS QTDDEVNFCE, SUM(QUANTDEVOLUCAOPEDIDO) AS QTDDEVPEDIDO, "
                       "CODVENDEDOREXTERNO AS CODIGOVENDEDOREXTERNO "
                       "FROM RELATORIO.RELACAO_QUANTIDADE_MEDIA_VENDA({0}, {1}, {2}) WHERE TRUE ",
               {{Empresa(), ftInteger}, {Inicio(kPeriodo), ftDate}, {Fim(kPeriodo), ftDate}}});
  l.push_back({Marcado(kGrupo), "AND CODGRUPO = {0} ", {{Chave(kGrupo), ftInteger}}});
  l.push_back({Marcado(kProduto), "AND CODPRODUTO = {0} ", {{Chave(kProduto), ftInteger}}});
  l.push_back({Marcado(kPdv), "AND CODPDV = {0} ", {{Chave(kPdv), ftInteger}}});
  l.push_back({Marcado(kTurno), "AND TURNOPDV = {0} ", {{Inteiro(kTurno), ftInteger}}});
  l.push_back({Marcado(kVendedor), "AND CODVENDEDOR = {0} ", {{Chave(kVendedor), ftInteger}}});
  // Ordered outside: the server keeps no order of a subquery.
  l.push_back({{}, "GROUP BY CODVENDEDOR, NOMEVENDEDOR, " + dia + ", CODVENDEDOREXTERNO) T ORDER BY " +
                       (sintetico ? "CODIGOVENDEDOR, NOMEVENDEDOR" : "DATAEMISSAO, CODIGOVENDEDOR"),
               {}});
  return l;
}

VarianteDef Variante(bool sintetico) {
  VarianteDef v;
  v.quando = RadioIgual(kTipo, sintetico ? 0 : 1);
  v.sql = Sql(sintetico);
  v.layout = sintetico ? "ppRelatorioTicketVendedor" : "ppRelatorioVendasAnalitico";
  v.titulo = "Vendas Por Ticket Médio";
  v.legendas = {{"ppLabelFiltrosRelatorio", PecasMovimentoPdvTurnoGrupoProduto(kPeriodo, kPdv, kTurno, kGrupo, kProduto),
                 ""}};
  return v;
}

// The overall averages over the whole answer.
void Medias(ExecucaoRelatorio& x) {
  const Rotulos& l = x.dialogo.Indice(kTipo) == 0 ? kSintetico : kAnalitico;
  if (x.dados.IsEmpty()) return;
  const double vendas = x.dados.Soma("TOTALVENDAS").AsDouble();
  if (vendas == 0) return;
  const std::string formato = "###,###,##0.00";
  x.layout.labels[l.ticket] = "R$ " + report::FormatNumber(x.dados.Soma("VALORTOTALVENDAS").AsDouble() / vendas, formato);
  x.layout.labels[l.media] = report::FormatNumber(x.dados.Soma("TOTALITENS").AsDouble() / vendas, formato);
}

}  // namespace quantidade_media

ReportDef DefRelQuantidadeMediaVendas() {
  using namespace quantidade_media;
  FiltroDef pdv = Pesquisa(kPdv, "Filtrar Pdv", "btnPesquisaPdv", "edtDescricaoPdv", "TPdv", "DESCRICAO");
  FiltroDef grupo = Pesquisa(kGrupo, "Filtrar Grupo", "btnPesquisaGrupo", "edtDescricaoGrupo", "TGrupo", "DESCRICAO");
  FiltroDef produto =
      Pesquisa(kProduto, "Filtrar Produto", "btnPesquisaProduto", "edtDescricaoProduto", "TProduto", "DESCRICAO");
  FiltroDef vendedor = Pesquisa(kVendedor, "Filtrar Vendedor", "edtbtnCodVendedor", "edtNomeVendedor", "TPessoa");
  vendedor.fixos = {{"FUNCIONARIO", Variant("S")}};
  return DefRelatorio("TForm_Rel_QuantidadeMediaVendas", "Quantidade média de vendas")
      .espera("Pesquisando ...")
      .filtro(Periodo(kPeriodo, "dtpDataInicial", "dtpDataFinal", "Período", RegraPeriodo::Hoje))
      .filtro(std::move(pdv))
      .filtro(std::move(grupo))
      .filtro(std::move(produto))
      .filtro(std::move(vendedor))
      .filtro(Turno(kTurno, "Filtrar Turno", "edtTurno"))
      .filtro(Radio(kTipo, "Tipo Relatório", {{"Sintético", 0}, {"Analítico", 1}}, 0, 2))
      .checa(ChaveInvalida(kGrupo, "").falha, "Código do Grupo inválido!")
      .checa(ChaveInvalida(kProduto, "").falha, "Código do Produto inválido!")
      .checa(ChaveInvalida(kPdv, "").falha, "Código do PDV inválido!")
      .checa(ChaveInvalida(kVendedor, "").falha, "Código do Vendedor inválido!")
      .checa(PeriodoInvertido(kPeriodo, "").falha, "A data inicial é maior que a data final!")
      .campos({{"CODIGOVENDEDOR", ftInteger},
               {"NOMEVENDEDOR", ftString, 60},
               {"VALORTOTALVENDAS", ftFloat},
               {"DATAEMISSAO", ftDate},
               {"TOTALVENDAS", ftInteger},
               {"TOTALITENS", ftFloat},
               {"TICKETMEDIO", ftFloat},
               {"QTDAMEDIAVENDA", ftFloat},
               {"CODIGOVENDEDOREXTERNO", ftInteger},
               {"TOTALITENSDEVOLVIDO", ftFloat}})
      .layout("ppRelatorioTicketVendedor", [] { return Layout(true); })
      .layout("ppRelatorioVendasAnalitico", [] { return Layout(false); })
      .variante(Variante(true))
      .variante(Variante(false))
      .depoisConsulta(Medias)
      .build();
}

}  // namespace qv::reports
