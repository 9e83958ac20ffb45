// "Itens Por Atendimento": per seller, the sales of a period, the items they carried, the items that
// came back in returns registered in the same period, and the average items per sale.
#include "core/base/API.h"
#include "platform/data/DataSet.h"
#include "platform/report/DisplayFormat.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"

#include <QLabel>
#include <QLayout>

#include <algorithm>

namespace qv::reports {

namespace itens_atendimento {

using qv::data::ftDate;
using qv::data::ftFloat;
using qv::data::ftInteger;
using qv::data::ftString;
using qv::data::Variant;

// Runs one SQL statement assembled from fragments, prints a row per seller, and then computes the
// summary figures from the returned rows. The seller tick adds a condition to both the sales half
// and the returns half, so the two stay comparable. The summary labels are created by name in the
// layout and filled by name after the query, with kResumo as the shared list. Order matters in two
// places: the SQL fragments join into one text, and the computed values follow the sequence of
// kResumo.
constexpr const char* kPeriodo = "grpPeriodo";
constexpr const char* kVendedor = "cbFiltraVendedor";
// Returns larger than the sales leave negative items: they keep their sign.
constexpr const char* kNumero = "#,0.00;-#,0.00";
// Applied when the totals are turned into label text, not by a column.
constexpr const char* kTotais = "###,###,##0.00";

// The summary's captions and the labels the run fills.
const std::vector<std::pair<std::string, std::string>> kResumo = {
    {"Quantidade Total Vendas:", "ppLabelTotalVendas"},
    {"Quantidade Total de Itens:", "ppLabelTotalItens"},
    {"Quantidade Total Itens Dev:", "ppLabelTotalDevolvidos"},
    {"Quantidade Total Itens S/ Dev:", "ppLabelTotalSemDevolucao"},
    {"Total Média Itens Por Venda:", "ppLabelMediaItens"}};

// Landscape makes room for the seven columns. The seller label starts empty and is filled by a
// caption when that filter is ticked.
report::DataReport Layout() {
  TOpcoesQuadro opcoes;
  opcoes.paisagem = true;
  report::DataReport r = ppRelatorio("Itens Por Atendimento", opcoes);
  const double w = r.frame.ContentWidth();
  if (report::Band* t = r.frame.FindBand("ppTitleBand")) {
    // The label below ends at 62 + 14 = 76, so 96 leaves room under it; max keeps a title band
    // that is already taller.
    t->height = std::max(t->height, 96.0);
    t->Label("ppLabelVendedor", report::MmToPx(30), 62, w - 2 * report::MmToPx(30), 14, "",
             report::Font{"Segoe UI", 10, false, false}, report::Align::Center);
  }
  const auto d = report::Align::Right;
  Colunas(r, {{"Código", "CODVENDEDOR", 0.8, {}, d},
              {"Nome Vendedor", "NOMEVENDEDOR", 2.6},
              {"Quant. Vendas", "QUANTIDADEVENDAS", 1, kNumero, d},
              {"Quant. Tot. Itens", "QUANTTOTALITENS", 1.1, kNumero, d},
              {"Quant. Itens Dev.", "QUANTDEVITENS", 1.1, kNumero, d},
              {"Quant. Tot Itens S/ Dev", "QUANTITENS", 1.4, kNumero, d},
              {"Média Itens Por Venda", "MEDIAITENS", 1.3, kNumero, d}});
  report::Band s;
  s.name = "ppSummaryBand";
  s.kind = report::BandKind::Summary;
  const double linha = report::MmToPx(5);
  // One 5 mm step per caption plus 8: rows start at 4, which leaves another 4 under the last step.
  // Adding an entry to kResumo makes the band grow by itself.
  s.height = linha * static_cast<double>(kResumo.size()) + 8;
  s.Line(0, 1, w, 1);
  const report::Font negrito{"Segoe UI", 8, true, false};
  for (std::size_t i = 0; i < kResumo.size(); ++i) {
    const double y = 4 + linha * static_cast<double>(i);
    // Captions end at w - 110 and values start at w - 104, leaving a gap of 6 between the two
    // right-aligned columns.
    s.Label("ppLabelResumo" + std::to_string(i), w - 360, y, 250, 14, kResumo[i].first, negrito, report::Align::Right);
    // The name is what Totais later looks up, and "0,00" is what remains when the query returns no
    // rows.
    s.Label(kResumo[i].second, w - 104, y, 100, 14, "0,00", negrito, report::Align::Right);
  }
  r.summary = std::move(s);
  return r;
}

// Sales per order and returns per returned document, each under the seller of its order (a return
// no normal order of the company matches has none), summed per seller. The last day is whole.
std::vector<LinhaSql> Sql() {
  // Shared by both seller fragments, so sales and returns are never filtered differently.
  const auto vendedor = [](Estado e) { return e.Marcado(kVendedor); };
  std::vector<LinhaSql> l;
  // Placeholders are numbered within each fragment, so {0} starts again in the next one. The date
  // test excludes the day after the end: with an end of 31 March, 23:59 on that day passes and 1
  // April does not. Each order yields one row with its uncancelled items summed.
  l.push_back({{}, "WITH DADOSPEDIDO AS (SELECT PEDIDO.PED_CD_PEDIDO AS CODPEDIDO, "
                   "PESSOA.PES_CD_CODIGO_EXTERNO AS CODVENDEDOR, PESSOA.PES_DS_NOME AS NOMEVENDEDOR, "
                   "SUM(COALESCE(PEDIDO_ITEM.PEI_VL_QUANTIDADE, 0)) AS QUANTVENDIDA, 0 AS QUANTDEVOLVIDA "
                   "FROM PEDIDO_ITEM INNER JOIN PEDIDO ON PEDIDO.PED_CD_PEDIDO = PEDIDO_ITEM.PEI_CD_PEDIDO "
                   "LEFT JOIN PESSOA ON PESSOA.PES_CD_PESSOA = PEDIDO.PED_CD_VENDEDOR "
                   "WHERE PEDIDO.PED_CD_EMPRESA = {0} AND PEDIDO.PED_DT_EMISSAO >= {1} "
                   "AND PEDIDO.PED_DT_EMISSAO < CAST({2} AS DATE) + 1 AND PEDIDO.PED_FL_STATUS = 'N' "
                   "AND COALESCE(PEDIDO_ITEM.PEI_FL_CANCELADO, 'N') <> 'S' ",
               {{Empresa(), ftInteger}, {Inicio(kPeriodo), ftDate}, {Fim(kPeriodo), ftDate}}});
  // Has to sit between the WHERE clause and the GROUP BY that opens the next fragment.
  l.push_back({vendedor, "AND PEDIDO.PED_CD_VENDEDOR = {0} ", {{Chave(kVendedor), ftInteger}}});
  // CODPEDIDO is fixed at 0 so the final count does not take a return for a sale. Type 4 points
  // straight at an order; types 1 and 3 go through the order's linked document, where return type
  // 3 pairs with order type 2.
  l.push_back({{}, "GROUP BY 1, 2, 3), DADOSDEVOLUCAOPERIODO AS (SELECT 0 AS CODPEDIDO, "
                   "PESSOA.PES_CD_CODIGO_EXTERNO AS CODVENDEDOR, PESSOA.PES_DS_NOME AS NOMEVENDEDOR, "
                   "0 AS QUANTVENDIDA, SUM(COALESCE(D.PRD_VL_QUANTIDADE, 0)) AS QUANTDEVOLVIDA "
                   "FROM PRODUTO_DEVOLUCAO D LEFT JOIN PEDIDO ON PEDIDO.PED_CD_EMPRESA = D.PRD_CD_EMPRESA "
                   "AND PEDIDO.PED_FL_STATUS = 'N' AND ((D.PRD_CD_TIPODOCUMENTO = 4 AND PEDIDO.PED_CD_PEDIDO = "
                   "D.PRD_CD_CODIGODOCUMENTO) OR (D.PRD_CD_TIPODOCUMENTO = 1 AND PEDIDO.PED_CD_TIPODOCUMENTO = 1 "
                   "AND PEDIDO.PED_CD_CODDOCUMENTO = D.PRD_CD_CODIGODOCUMENTO) OR (D.PRD_CD_TIPODOCUMENTO = 3 AND "
                   "PEDIDO.PED_CD_TIPODOCUMENTO = 2 AND PEDIDO.PED_CD_CODDOCUMENTO = D.PRD_CD_CODIGODOCUMENTO)) "
                   "LEFT JOIN PESSOA ON PESSOA.PES_CD_PESSOA = PEDIDO.PED_CD_VENDEDOR "
                   "WHERE D.PRD_CD_EMPRESA = {0} AND D.PRD_CD_TIPODOCUMENTO IN (1, 3, 4) "
                   "AND D.PRD_DT_DATADEVOLUCAO >= {1} AND D.PRD_DT_DATADEVOLUCAO < CAST({2} AS DATE) + 1 ",
               {{Empresa(), ftInteger}, {Inicio(kPeriodo), ftDate}, {Fim(kPeriodo), ftDate}}});
  // This also drops returns with no matching order, since their seller is null and a null never
  // equals the chosen key.
  l.push_back({vendedor, "AND PEDIDO.PED_CD_VENDEDOR = {0} ", {{Chave(kVendedor), ftInteger}}});
  // UNION ALL is needed because return rows share CODPEDIDO 0 and equal ones would merge under
  // UNION. It pairs columns by position, so both halves must keep the same order. With 4 sales, 10
  // items sold and 2 returned, a seller gets 8 net and an average of 2.00. With no sales and 3
  // returned, GREATEST makes the divisor 1 and the average is -3.00.
  l.push_back({{}, "GROUP BY D.PRD_CD_CODIGODOCUMENTO, CAST(D.PRD_DT_DATADEVOLUCAO AS DATE), "
                   "D.PRD_CD_TIPODOCUMENTO, 2, 3) "
                   "SELECT CODVENDEDOR, NOMEVENDEDOR, "
                   "CAST(COUNT(CASE WHEN CODPEDIDO > 0 THEN 1 END) AS NUMERIC(18,2)) AS QUANTIDADEVENDAS, "
                   "CAST(SUM(QUANTVENDIDA) AS NUMERIC(18,2)) AS QUANTTOTALITENS, "
                   "CAST(SUM(QUANTDEVOLVIDA) AS NUMERIC(18,2)) AS QUANTDEVITENS, "
                   "CAST(SUM(QUANTVENDIDA) - SUM(QUANTDEVOLVIDA) AS NUMERIC(18,2)) AS QUANTITENS, "
                   "CAST((SUM(QUANTVENDIDA) - SUM(QUANTDEVOLVIDA)) / "
                   "GREATEST(COUNT(CASE WHEN CODPEDIDO > 0 THEN 1 END), 1) AS NUMERIC(18,2)) AS MEDIAITENS "
                   "FROM (SELECT * FROM DADOSPEDIDO UNION ALL SELECT * FROM DADOSDEVOLUCAOPERIODO) T "
                   "GROUP BY CODVENDEDOR, NOMEVENDEDOR ORDER BY CODVENDEDOR, 3",
               {}});
  return l;
}

// The totals and the overall average over at least one sale, rounded here.
void Totais(ExecucaoRelatorio& x) {
  // Leaves the layout's initial "0,00" in the labels.
  if (x.dados.IsEmpty()) return;
  const auto soma = [&](const char* campo) { return x.dados.Soma(campo).AsDouble(); };
  const double vendas = soma("QUANTIDADEVENDAS");
  const double itens = soma("QUANTITENS");
  // Must hold as many values as kResumo, in the same order, because the loop below pairs them by
  // index. The average is taken from the sums, not from the sellers' averages: 8 items in 4 sales
  // and 7 in 1 give 15 / 5 = 3.00, not 4.50.
  const double valores[] = {vendas, soma("QUANTTOTALITENS"), soma("QUANTDEVITENS"), itens,
                            qv::core::API::Arredonda(itens / (vendas == 0 ? 1 : vendas))};
  for (std::size_t i = 0; i < kResumo.size(); ++i)
    x.layout.labels[kResumo[i].second] = report::FormatNumber(valores[i], kTotais);
}

}  // namespace itens_atendimento

ReportDef DefRelItensPorAtendimento() {
  using namespace itens_atendimento;
  FiltroDef vendedor = Pesquisa(kVendedor, "Filtrar Vendedor", "edtbtnCodExVendedor", "edtNomeVendedor", "TPessoa");
  vendedor.fixos = {{"FUNCIONARIO", Variant("S")}};
  VarianteDef v;
  // The fragments are built once here; their conditions and parameters read the window's state
  // when they are evaluated.
  v.sql = Sql();
  v.titulo = "Itens Por Atendimento";
  // The seller caption depends on the tick, so an unfiltered report shows no seller line.
  v.legendas = {{"ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodo)}, ""},
                {"ppLabelVendedor", {Peca([](Estado e) { return "Vendedor:" + e.Nome(kVendedor); }, Marcado(kVendedor))},
                 ""}};
  return DefRelatorio("TForm_Rel_ItensPorAtendimento", "Itens Por Atendimento")
      .filtro(Periodo(kPeriodo, "dtpDataInicial", "dtpDataFinal", "Período"))
      .filtro(std::move(vendedor))
      .checa(ChaveInvalida(kVendedor, "").falha, "Dados do Vendedor não preenchidos!")
      .campos({{"CODVENDEDOR", ftInteger},
               {"NOMEVENDEDOR", ftString, 60},
               {"QUANTIDADEVENDAS", ftFloat},
               {"QUANTTOTALITENS", ftFloat},
               {"QUANTDEVITENS", ftFloat},
               {"QUANTITENS", ftFloat},
               {"MEDIAITENS", ftFloat}})
      .layout("ppRelatorio", Layout)
      .variante(std::move(v))
      .depoisConsulta(Totais)
      // Returns count by the day they were registered, whatever day the sale was: said under the filters.
      .aoCriar([](TForm_Rel_Declarativo& d) {
        // Needs the seller filter to exist already, two levels below the container whose layout
        // takes the note.
        QWidget* corpo = d.findChild<QWidget*>(kVendedor)->parentWidget()->parentWidget();
        // The parent passed here owns the label, so nothing else has to delete it.
        auto* nota = new QLabel(QStringLiteral("*Obs: Devoluções apuradas referentes ao período\nselecionado"), corpo);
        nota->setObjectName(QStringLiteral("lblObsDevolucoes"));
        corpo->layout()->addWidget(nota);
      })
      .build();
}

}  // namespace qv::reports
