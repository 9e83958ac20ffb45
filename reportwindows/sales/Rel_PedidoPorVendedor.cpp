// "Relação Pedido Por Vendedor": the normal sales orders of a period summed per seller, or listed
// order by order under each seller; the summary can take off what customers brought back, counted
// against the orders of the period or by the day it came back.
#include "reports/Consulta.h"
#include "reportwindows/finance/LinhaTotais.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"
#include "reportwindows/sales/PedidoPorVendedorUseCase.h"

#include "platform/data/DataSet.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>

namespace qv::reports {

namespace pedido_vendedor {

using qv::data::Variant;

// Defines the form, queries and layouts for the orders of a period by seller, as a plain summary,
// a summary less returns, or a list of orders. The two plain variants run a query with a shared
// list of conditions, while the returns variant hands the same filters to a use case through
// Entrada. A filter added to one path therefore has to be added to the other. AjustaDevolucao
// keeps the returns box and its date choice in step with the report type, both when the form is
// created and when it changes.
constexpr const char* kPeriodo = "grpPeriodo";
constexpr const char* kTipo = "rgTipoRelatorio";
constexpr const char* kVinculo = "rgDocumentoVinculado";
constexpr const char* kVendedor = "cbFiltraVendedor";
constexpr const char* kDestinatario = "cbFiltraDestinatario";
constexpr const char* kDevolucao = "chkDescontoProdutosDevolvidos";
constexpr const char* kTipoData = "rgTipoData";
constexpr const char* kMoeda = "$#,0.00;-$#,0.00";

using Totais = std::vector<std::pair<std::string, std::string>>;

// "Registros:" and "Valores Totais:" with the sums of the value columns, in the summary.
void Resumo(report::DataReport& r, const std::vector<std::string>& somas) {
  // The list of sums must not be empty, since its first column shares the entry with the caption.
  // The others follow with blank captions, so four columns give five entries counting the record
  // line.
  Totais totais = {{"Registros:", ""}, {"Valores Totais:", somas.front()}};
  for (std::size_t i = 1; i < somas.size(); ++i) totais.push_back({"", somas[i]});
  report::Band s;
  s.name = "ppSummaryBand";
  s.kind = report::BandKind::Summary;
  s.Line(0, 1, r.frame.ContentWidth(), 1);
  LinhaTotais(s, r, totais, report::Element::Scope::Report);
  r.summary = std::move(s);
}

report::DataReport Sintetico() {
  report::DataReport r = ppRelatorio("Relação de Pedido por Vendedor Sintético");
  const auto d = report::Align::Right;
  Colunas(r, {{"Vendedor", "NOMEVENDEDOR", 3},
              {"Valor Bruto", "VALORBRUTO", 1.2, kMoeda, d},
              {"Desconto", "DESCONTO", 1.2, kMoeda, d},
              {"Acréscimo", "ACRESCIMO", 1.2, kMoeda, d},
              {"Valor Líquido", "VALORLIQUIDO", 1.2, kMoeda, d}});
  Resumo(r, {"VALORBRUTO", "DESCONTO", "ACRESCIMO", "VALORLIQUIDO"});
  return r;
}

report::DataReport SinteticoDevolucao() {
  report::DataReport r = ppRelatorio("Relação de Pedido por Vendedor Sintético");
  const auto d = report::Align::Right;
  // The padding goes into two captions only; the field names, and so the sums in Resumo, are
  // untouched. Devoluções takes the place of Acréscimo, which the returns variant does not carry
  // among its fields.
  const std::string blancos(22, ' ');
  Colunas(r, {{"Vendedor", "NOMEVENDEDOR", 3},
              {"Valor Bruto", "VALORBRUTO", 1.2, kMoeda, d},
              {blancos + "Desconto", "DESCONTO", 1.2, kMoeda, d},
              {"Devoluções", "VALORDEVOLVIDO", 1.2, kMoeda, d},
              {blancos + "Valor Líquido", "VALORLIQUIDO", 1.2, kMoeda, d}});
  Resumo(r, {"VALORBRUTO", "DESCONTO", "VALORDEVOLVIDO", "VALORLIQUIDO"});
  return r;
}

report::DataReport Analitico() {
  report::DataReport r = ppRelatorio("Relação de Pedido por Vendedor Analítico");
  const auto c = report::Align::Center, d = report::Align::Right;
  Colunas(r, {{"Data Emissão", "DATAEMISSAO", 1, {}, c},
              {"Nº do Pedido", "NUMEROPEDIDO", 0.9, {}, c},
              {"Destinatário", "NOMEDESTINATARIO", 2.6},
              {"Valor Bruto", "VALORBRUTO", 1.1, kMoeda, d},
              {"Desconto", "DESCONTO", 1.1, kMoeda, d},
              {"Acréscimo", "ACRESCIMO", 1.1, kMoeda, d},
              {"Valor Líquido", "VALORLIQUIDO", 1.1, kMoeda, d}});
  // The group is keyed on the seller's name, the only seller field among this variant's columns.
  // Its ready-made footer is emptied first so that just the totals line remains.
  report::Group& vendedor = AdicionaGrupo(r, "NOMEVENDEDOR", "");
  vendedor.keepTogether = true;
  vendedor.footer.elements.clear();
  LinhaTotais(vendedor.footer, r,
              {{"Registros:", ""}, {"Valores Totais:", "VALORBRUTO"}, {"", "DESCONTO"}, {"", "ACRESCIMO"},
               {"", "VALORLIQUIDO"}},
              report::Element::Scope::Group);
  report::Band s;
  s.name = "ppSummaryBand";
  s.kind = report::BandKind::Summary;
  s.Line(0, 1, r.frame.ContentWidth(), 1);
  // The closing line adds up the net value alone; the other sums appear per seller.
  LinhaTotais(s, r, {{"Total Registros:", ""}, {"Total Geral:", "VALORLIQUIDO"}}, report::Element::Scope::Report);
  r.summary = std::move(s);
  return r;
}

bool Sintetica(Estado e) { return e.Indice(kTipo) == 0; }

// The use case's input from the filters; a ticked box's key (the checks made sure there is one).
TPedidoPorVendedorInput Entrada(Estado e) {
  TPedidoPorVendedorInput in;
  in.LimpaDados();
  const QDate i = e.DataInicio(kPeriodo), f = e.DataFim(kPeriodo);
  in.Inicio = qv::data::Date(i.year(), i.month(), i.day());
  in.Fim = qv::data::Date(f.year(), f.month(), f.day());
  static constexpr TPPVTipoDocumento tipos[] = {TPPVTipoDocumento::Todos, TPPVTipoDocumento::SemVinculo,
                                                TPPVTipoDocumento::Nfe, TPPVTipoDocumento::Nfce};
  const int v = e.Indice(kVinculo);
  // The table is indexed by the radio position, so its order must follow the options: 2 gives Nfe,
  // 3 gives Nfce. The test keeps a position outside 1 to 3 from reading the table.
  if (v > 0 && v < 4) in.TipoDocumento = tipos[v];
  if (e.Marcado(kVendedor)) in.Vendedor = e.Chave(kVendedor);
  if (e.Marcado(kDestinatario)) in.Destinatario = e.Chave(kDestinatario);
  return in;
}

void AjustaDevolucao(TForm_Rel_Declarativo& d) {
  auto* devolucao = d.findChild<QCheckBox*>(kDevolucao);
  // The box is cleared before its state is read for the date choice, so switching to Analítico
  // also hides that choice. If clearing it calls this function again, the nested call finds
  // nothing left to change and ends. The returns box must already exist on the form.
  if (!Sintetica(d)) devolucao->setChecked(false);
  devolucao->setEnabled(Sintetica(d));
  if (auto* data = d.findChild<QWidget*>(kTipoData)) data->setVisible(devolucao->isChecked());
}

}  // namespace pedido_vendedor

ReportDef DefRelPedidoPorVendedor() {
  using namespace pedido_vendedor;
  using namespace qv::data;
  using qv::core::tcIgual;
  FiltroDef vendedor = Pesquisa(kVendedor, "Filtrar Vendedor", "edtbtnCodExVendedor", "edtNomeVendedor", "TPessoa");
  vendedor.fixos = {{"FUNCIONARIO", Variant("S")}};
  FiltroDef destinatario =
      Pesquisa(kDestinatario, "Filtrar Destinatário", "edtbtnCodExDestinatario", "edtNomeDestinatario", "TPessoa");
  destinatario.fixos = {{"CLIENTE", Variant("S")}};
  // Both plain variants share this list, which the returns variant does not use. STATUS is fixed
  // to N, so cancelled orders stay out. The radio index minus 1 is the stored kind: NFC-e, index
  // 3, compares with 2, and index 0 adds no condition.
  const std::vector<Ligacao> ligacoes = {
      {{}, "DATAEMISSAO", ftDate, qv::core::tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
      {{}, "CODEMPRESA", ftInteger, tcIgual, Empresa(), {}},
      {{}, "STATUS", ftString, tcIgual, Literal(Variant("N")), {}},
      {RadioMaior(kVinculo, 0), "VINCULODUCUMENTO", ftInteger, tcIgual, IndiceRadio(kVinculo, -1), {}},
      {Marcado(kVendedor), "CODVENDEDOR", ftInteger, tcIgual, Chave(kVendedor), {}},
      {Marcado(kDestinatario), "CODDESTINATARIO", ftInteger, tcIgual, Chave(kDestinatario), {}},
  };
  const std::vector<Legenda> legendas = {{"ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodo)}, ""}};

  VarianteDef devolucao;
  // The plain summary's condition also holds when the returns box is ticked, so this narrower
  // variant is registered ahead of it. The item list has no condition and comes last, for whatever
  // the other two leave.
  devolucao.quando = [](Estado e) { return Sintetica(e) && e.Marcado(kDevolucao); };
  devolucao.campos = {{"CODVENDEDOR", ftInteger}, {"NOMEVENDEDOR", ftString, 60}, {"VALORLIQUIDO", ftFloat},
                      {"VALORBRUTO", ftFloat},    {"DESCONTO", ftFloat},          {"VALORDEVOLVIDO", ftFloat}};
  // This variant has no query member or conditions; the use case fills x.dados itself. Only index
  // 1 counts returns by their own date, and any other index goes by issue date. The result is true
  // whether or not rows came back.
  devolucao.consulta = [](ExecucaoRelatorio& x) {
    const TPedidoPorVendedorInput in = Entrada(x.dialogo);
    if (x.dialogo.Indice(kTipoData) == 1)
      TPedidoPorVendedorUseCase::PorDevolucao(in, x.dados);
    else
      TPedidoPorVendedorUseCase::PorEmissao(in, x.dados);
    return true;
  };
  devolucao.layout = "pprRelatorioSinteticoDevolucao";
  devolucao.titulo = "Relação Pedido Por Vendedor Sintético";
  devolucao.legendas = legendas;

  VarianteDef sintetico;
  sintetico.quando = Sintetica;
  sintetico.campos = {{"CODVENDEDOR", ftInteger}, {"NOMEVENDEDOR", ftString, 60}, {"VALORLIQUIDO", ftFloat},
                      {"VALORBRUTO", ftFloat},    {"DESCONTO", ftFloat},          {"ACRESCIMO", ftFloat}};
  sintetico.ligacoes = ligacoes;
  sintetico.membro = [](TConsulta& q, DataSet& cds, Estado) { return q.Rel_PedidoPorVendedorSintetico(cds); };
  sintetico.layout = "pprRelatorioSintetico";
  sintetico.titulo = "Relação Pedido Por Vendedor Sintético";
  sintetico.legendas = legendas;

  VarianteDef analitico;
  // These names feed the columns of Analitico and its group, so a field dropped here leaves a
  // column there without data.
  analitico.campos = {{"NOMEDESTINATARIO", ftString, 60}, {"NOMEVENDEDOR", ftString, 60}, {"NUMEROPEDIDO", ftInteger},
                      {"DATAEMISSAO", ftDate},            {"VALORLIQUIDO", ftFloat},      {"VALORBRUTO", ftFloat},
                      {"DESCONTO", ftFloat},              {"ACRESCIMO", ftFloat}};
  analitico.ligacoes = ligacoes;
  analitico.membro = [](TConsulta& q, DataSet& cds, Estado) { return q.Rel_PedidoPorVendedorAnalitico(cds); };
  analitico.layout = "pprRelatorioAnalitico";
  analitico.titulo = "Relação Pedido Por Vendedor Analítico";
  analitico.legendas = legendas;

  return DefRelatorio("TForm_Rel_PedidoPorVendedor", "Pedido Por Vendedor")
      .filtro(Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Período"))
      .filtro(Radio(kTipo, "Tipo Relatório", {{"Sintético", Variant(0)}, {"Analítico", Variant(1)}}, 0, 2))
      .filtro(Radio(kVinculo, "Documento Vinculado",
                    {{"Todos", {}}, {"Não Vinculado", 0}, {"NF-e", 1}, {"NFC-e", 2}}, 0, 2))
      .filtro(std::move(vendedor))
      .filtro(std::move(destinatario))
      .filtro(Opcao(kDevolucao, "Incluir Devolução"))
      .filtro(Radio(kTipoData, "Filtra por data", {{"Emissão", Variant(0)}, {"Devolução", Variant(1)}}, 0, 2))
      .checa(ChaveInvalida(kVendedor, "").falha, "Dados do Vendedor não preenchidos!")
      .checa(ChaveInvalida(kDestinatario, "").falha, "Dados do Destinatário não preenchidos!")
      .layout("pprRelatorioSintetico", Sintetico)
      .layout("pprRelatorioSinteticoDevolucao", SinteticoDevolucao)
      .layout("pprRelatorioAnalitico", Analitico)
      .variante(std::move(devolucao))
      .variante(std::move(sintetico))
      .variante(std::move(analitico))
      .aoCriar(AjustaDevolucao)
      .aoMudar([](TForm_Rel_Declarativo& d, const std::string& filtro) {
        // The reset runs on ticking and unticking alike, so a Devolução choice hidden with the box
        // does not come back when it is ticked again. value(0) yields null when there is no
        // button, which the test catches.
        if (filtro == kDevolucao) {
          // Each change puts the date kind back on the issue date.
          if (auto* emissao = d.findChild<QWidget*>(kTipoData)->findChildren<QRadioButton*>().value(0))
            emissao->setChecked(true);
        }
        // This runs after the reset, so the date choice is shown again already set to the issue
        // date.
        if (filtro == kTipo || filtro == kDevolucao) AjustaDevolucao(d);
      })
      .build();
}

}  // namespace qv::reports
