// "Relação Títulos Receber Por Vendedor": the open titles that sales orders generated, due in a
// period, per seller of the order, with the order's recipient as client.
#include "reports/Consulta.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"

#include <QLabel>
#include <QLayout>

namespace qv::reports {

namespace receber_vendedor {

using qv::data::Variant;

// The part after the semicolon formats negative values. The value column and the seller's sum
// share it, so a total reads like the amounts above it.
constexpr const char* kMoeda = "$#,0.00;-$#,0.00";

// The columns must be made before the footer, which takes its positions from the value column. The
// elements are found by name, a prefix plus the field name, and used without a null test, so
// renaming a field here means renaming it in those lookups too.
report::DataReport Layout() {
  report::DataReport r = ppRelatorio("Relação Títulos a Receber por Vendedor");
  Colunas(r, {{"Código", "CLIENTECODIGOEXTERNO", 1},
              {"Cliente", "CLIENTENOME", 4},
              {"Descrição", "TITULODESCRICAO", 2},
              {"Vencimento", "TITULOVENCIMENTO", 1.3, {}, report::Align::Center},
              {"Valor", "TITULOVALOR", 1.5, kMoeda, report::Align::Right}});
  // The group breaks on the seller's code but prints the seller's name, so two sellers who share a
  // name keep separate totals.
  report::Group& g = AdicionaGrupo(r, "VENDEDORCODIGOEXTERNO", "Vendedor:");
  g.header.Find("ppDBTextGrupoVENDEDORCODIGOEXTERNO")->field = "VENDEDORNOME";
  // The standard footer is replaced by a single line set under the value column.
  g.footer.elements.clear();
  const report::Element* valor = r.detail.Find("ppDBTextTITULOVALOR");
  const report::Font negrito{"Segoe UI", 8, true, false};
  // The caption ends 4 pixels before the amount: with the value column at 600 it runs from 436 to
  // 596, aligned right against the figure.
  g.footer.Label("ppLabelTotalVendedor", valor->x - 164, 2, 160, 14, "Total de Títulos:", negrito, report::Align::Right);
  report::Element& soma = g.footer.Label("ppDBCalcTotalVendedor", valor->x, 2, valor->w, 14, "", negrito,
                                         report::Align::Right);
  // The label was made with no text. Field, format and aggregate together turn it into the sum of
  // the titles in the seller's group.
  soma.field = "TITULOVALOR";
  soma.format = kMoeda;
  soma.aggregate = report::Element::Aggregate::Sum;
  ResumoTotais(r, {"TITULOVALOR"}, "Total Geral de Títulos:");
  return r;
}

// Builds the whole definition: the filters shown, what each binds in the query, the fields read
// back and the layout.
ReportDef Define() {
  constexpr const char* kPeriodo = "grpPeriodoVencimento";
  // This name links the filter, its binding, the check and the window hook. The hook runs once the
  // window exists, after this function has returned, which is why it captures the pointer by
  // value.
  constexpr const char* kVendedor = "cbFiltraVendedor";
  // Sellers are looked up among people marked as employees, through the fixed value below.
  FiltroDef vendedor = Pesquisa(kVendedor, "Filtrar Vendedor", "edtbtnCodExVendedor", "edtNomeVendedor", "TPessoa");
  vendedor.fixos = {{"FUNCIONARIO", Variant("S")}};
  VarianteDef v;
  using qv::core::tcIgual;
  // Company, status and due period have no condition and always apply; the seller narrows the
  // result only when ticked. The seller is bound by the key of the record found, so the check
  // further down stops a ticked filter that has no valid one.
  v.ligacoes = {
      {{}, "pedido.ped_cd_empresa", qv::data::ftInteger, tcIgual, Empresa(), {}},
      {{}, "TITULO_RECEBER.tre_fl_status", qv::data::ftString, tcIgual, Literal(Variant("A")), {}},
      {{}, "titulo_receber.tre_dt_vencimento", qv::data::ftDate, qv::core::tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
      {Marcado(kVendedor), "pedido.ped_cd_vendedor", qv::data::ftInteger, tcIgual, Chave(kVendedor), {}}};
  // Nothing is read from the dialog here: the filters reach the query through the bindings above.
  v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado) { return q.Rel_RelacaoTitulosReceberPorVendedor(cds); };
  v.titulo = "Relação Contas a Receber Por Vendedor";
  v.legendas = {{"ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodo)}, ""}};
  using namespace qv::data;
  return DefRelatorio("TForm_Rel_Relacao_ContasReceberPorVendedor", "Relação Títulos Receber Por Vendedor")
      .espera("Gerando relatório ...", false)
      .vazio(SemResultado::Advertencia)
      .filtro(::qv::reports::Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Período Vencimento",
                                     RegraPeriodo::Hoje))
      .filtro(std::move(vendedor))
      .checa(ChaveInvalida(kVendedor, "").falha, "Dados do Vendedor não preenchidos!")
      // The answer's texts are as long as the register keeps them: the sizes only name the fields.
      .campos({{"VENDEDORCODIGOEXTERNO", ftInteger},
               {"VENDEDORNOME", ftString, 120},
               {"CLIENTENOME", ftString, 120},
               {"CLIENTECODIGOEXTERNO", ftInteger},
               {"TITULOPARCELAS", ftInteger},
               {"TITULOCODPARCELA", ftInteger},
               {"TITULODESCRICAO", ftString, 60},
               {"TITULOVALOR", ftFloat},
               {"TITULOVENCIMENTO", ftDate}})
      .layout("ppRelatorio", Layout)
      .variante(std::move(v))
      .aoCriar([kVendedor](TForm_Rel_Declarativo& d) {
        // Under the filters, in the body that holds the seller's group.
        QWidget* grupo = d.findChild<QWidget*>(kVendedor)->parentWidget();
        // This relies on the nesting of the window: the check box sits in its group, and the group
        // in the body. A widget put between them would send the note to the wrong place.
        QWidget* corpo = grupo->parentWidget();
        // The body is the label's parent, so Qt deletes the label together with the window.
        auto* nota = new QLabel(QStringLiteral("*Somente títulos gerados a partir de um pedido."), corpo);
        nota->setObjectName(QStringLiteral("lblSomentePedidos"));
        // Added last to the body's layout, after the filters already in it. The body must have a
        // layout by then, as the pointer is used directly.
        corpo->layout()->addWidget(nota);
      })
      .build();
}

}  // namespace receber_vendedor

ReportDef DefRelRelacaoContasReceberPorVendedor() { return receber_vendedor::Define(); }

}  // namespace qv::reports
