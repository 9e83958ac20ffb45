// "Relação de Vendas Por Fabricante": the products sold in a period under their manufacturer, one
// line per product and unit value, or per order, product and unit value.
#include "reports/Consulta.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"
#include "reportwindows/sales/RodapeGrupo.h"
#include "platform/text/Inteiro.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace qv::reports {

namespace vendas_fabricante {

using qv::data::ftFloat;
using qv::data::ftInteger;
using qv::data::ftString;
using qv::data::Variant;

constexpr const char* kPeriodo = "grpPeriodo";
constexpr const char* kTipo = "rgTipoRelatorio";
constexpr const char* kProduto = "cbFiltraProduto";
constexpr const char* kGrupo = "cbFiltraGrupo";
constexpr const char* kFabricante = "cbFiltraFabricante";
constexpr const char* kPedido = "cbFiltraPedido";
constexpr const char* kNumeroPedido = "edtNumeroPedido";
constexpr const char* kMoeda = "$#,0.00;-$#,0.00";
constexpr const char* kQuant3 = "#,0.000;-#,0.000";

report::DataReport Layout(const std::string& titulo, bool analitico) {
  TOpcoesQuadro o;
  o.paisagem = analitico;
  report::DataReport r = ppRelatorio(titulo, o);
  const auto d = report::Align::Right;
  std::vector<TColuna> colunas;
  if (analitico) colunas.push_back({"Nº Pedido", "NUMEROPEDIDO", 0.8, {}, d});
  colunas.push_back({"Cód Prod", "CODEXPRODUTO", 0.8, {}, d});
  colunas.push_back({"Descrição", "NOMEPRODUTO", 3});
  if (analitico) colunas.push_back({"Nome Grupo", "NOMEGRUPO", 1.6});
  for (TColuna c : std::vector<TColuna>{{"Quantidade", "QUANTIDADE", 1, kQuant3, d},
                                        {"V. Unitário", "VALORUNITARIO", 1.1, kMoeda, d},
                                        {"Desconto", "DESCONTO", 1.1, kMoeda, d},
                                        {"Valor Líquido", "VALORLIQUIDO", 1.2, kMoeda, d}})
    colunas.push_back(std::move(c));
  Colunas(r, colunas);
  // The unit value is summed with the other amounts, as the footers have always shown it.
  const std::vector<std::string> somas = {"QUANTIDADE", "VALORUNITARIO", "DESCONTO", "VALORLIQUIDO"};
  AdicionaGrupo(r, "NOMEFABRICANTE", "").keepTogether = true;
  RodapeDoResumo(r, 0, somas, "Totais Fabricante:", false, "Fabricante");
  ResumoTotais(r, somas, analitico ? "Totais Gerais" : "Total Geral");
  return r;
}

report::DataReport LayoutSintetico() { return Layout("Relação Vendas Por Fabricante Sintético", false); }
report::DataReport LayoutAnalitico() { return Layout("Relação Vendas Por Fabricante Analítico", true); }

// The number as typed; the editor takes digits only, so an empty one is order 0, which no order is.
Variant NumeroPedido(Estado e) {
  const std::string t = e.TextoFiltro(kPedido);
  return Variant(t.empty() ? std::int64_t{0} : qv::text::InteiroCampo<std::int64_t>(t, "Pedido"));
}

VarianteDef Variante(int tipo, std::vector<CampoDef> campos, Membro membro, const char* layout, const char* titulo) {
  using qv::core::tcIgual;
  VarianteDef v;
  v.quando = RadioIgual(kTipo, tipo);
  v.ligacoes = {
      {{}, "CODEMPRESA", ftInteger, tcIgual, Empresa(), {}},
      {{}, "DATAEMISSAO", qv::data::ftDate, qv::core::tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
      // Ticked with nothing chosen finds nothing.
      {Marcado(kFabricante), "CODFABRICANTE", ftInteger, tcIgual, Chave(kFabricante), {}},
      {Marcado(kProduto), "CODPRODUTO", ftInteger, tcIgual, Chave(kProduto), {}},
      {Marcado(kGrupo), "CODGRUPO", ftInteger, tcIgual, Chave(kGrupo), {}},
      {Marcado(kPedido), "NUMEROPEDIDO", ftInteger, tcIgual, NumeroPedido, {}},
  };
  v.campos = std::move(campos);
  v.membro = std::move(membro);
  v.layout = layout;
  v.titulo = titulo;
  v.legendas = {{"ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodo)}, ""}};
  return v;
}

}  // namespace vendas_fabricante

ReportDef DefRelRelacaoVendasPorFabricante() {
  using namespace vendas_fabricante;
  const std::vector<CampoDef> valores = {
      {"QUANTIDADE", ftFloat}, {"VALORUNITARIO", ftFloat}, {"DESCONTO", ftFloat}, {"VALORLIQUIDO", ftFloat}};
  std::vector<CampoDef> sintetico = {{"CODPRODUTO", ftInteger},    {"CODEXPRODUTO", ftInteger},
                                     {"NOMEPRODUTO", ftString, 120}, {"CODFABRICANTE", ftInteger},
                                     {"NOMEFABRICANTE", ftString, 60}};
  sintetico.insert(sintetico.end(), valores.begin(), valores.end());
  std::vector<CampoDef> analitico = {{"NUMEROPEDIDO", ftInteger},     {"CODPRODUTO", ftInteger},
                                     {"CODEXPRODUTO", ftInteger},     {"NOMEPRODUTO", ftString, 120},
                                     {"CODGRUPO", ftInteger},         {"NOMEGRUPO", ftString, 60},
                                     {"CODFABRICANTE", ftInteger},    {"NOMEFABRICANTE", ftString, 60}};
  analitico.insert(analitico.end(), valores.begin(), valores.end());

  return DefRelatorio("TForm_Rel_RelacaoVendasPorFabricante", "Vendas Por Fabricante")
      .filtro(Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Período"))
      .filtro(Radio(kTipo, "Tipo Relatório", {{"Sintético", 0}, {"Analítico", 1}}, 0, 2))
      .filtro(Pesquisa(kProduto, "Filtrar Produto", "edtbtnCodExProduto", "edtNomeProduto", "TProduto", "DESCRICAO"))
      .filtro(Pesquisa(kGrupo, "Filtrar Grupo", "edtbtnCodExGrupo", "edtNomeGrupo", "TGrupo", "DESCRICAO"))
      .filtro(Pesquisa(kFabricante, "Filtrar Fabricante", "edtbtnCodExFabricante", "edtNomeFabricante", "TFabricante",
                       "DESCRICAO"))
      .filtro(TextoLike(kPedido, "Filtrar Pedido", kNumeroPedido, false))
      .layout("ppVendasPorFabricanteSintetico", LayoutSintetico)
      .layout("ppVendasPorFabricanteAnalitico", LayoutAnalitico)
      .variante(Variante(0, std::move(sintetico),
                         [](TConsulta& q, qv::data::DataSet& cds, Estado) {
                           return q.Rel_RelacaoVendasPorFabricanteSintetico(cds);
                         },
                         "ppVendasPorFabricanteSintetico", "Relação Vendas Por Fabricante Sintético"))
      .variante(Variante(1, std::move(analitico),
                         [](TConsulta& q, qv::data::DataSet& cds, Estado) {
                           return q.Rel_RelacaoVendasPorFabricanteAnalitico(cds);
                         },
                         "ppVendasPorFabricanteAnalitico", "Relação Vendas Por Fabricante Analítico"))
      // An order number is a whole number: the editor takes digits only, at most nine.
      .aoCriar([](TForm_Rel_Declarativo& d) {
        if (auto* e = d.findChild<QLineEdit*>(kNumeroPedido)) {
          e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), e));
          e->setMaxLength(9);
        }
      })
      .build();
}

}  // namespace qv::reports
