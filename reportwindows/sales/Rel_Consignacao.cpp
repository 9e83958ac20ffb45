// The reports of the "Consignação" group: consignments one line each or with their items, their
// payments per kind, the reservations per product, the parts per rental, the products not rented
// and the clothes rentals per event.
#include "reports/Consulta.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"
#include "reportwindows/sales/LayoutConsignacao.h"

#include <QDateEdit>

namespace qv::reports {

namespace consignacao {

using qv::core::tcBetween;
using qv::core::tcIgual;
using qv::data::ftDate;
using qv::data::ftDateTime;
using qv::data::ftFloat;
using qv::data::ftInteger;
using qv::data::ftString;
using qv::data::ftTime;
using qv::data::Variant;

// Builds six report definitions, one per DefRel function, each joining a window's filters, its
// result fields, its variants and its layout, and ending in build(). The layout functions come
// first and are handed over uncalled, under names that a variant can select. In a variant,
// ligacoes ties filter controls to query fields, while membro calls the TConsulta method that
// fills the data set. Strings are the contract between these parts: a field printed by a layout
// has to be declared in campos, and a control name has to be the same in its filter, its bindings
// and its legends.
constexpr const char* kPeriodo = "gbPeriodo";
constexpr const char* kTipoRelatorio = "rgTipoRelatorio";
constexpr const char* kTipoConsignacao = "rgTipoConsignacao";
constexpr const char* kStatus = "rgstatus";
// The accent is part of this control's name. The other windows below that filter by recipient
// declare local constants spelled without it, so this constant can't stand in for theirs.
constexpr const char* kDestinatario = "cbFiltraDestinatário";
constexpr const char* kProduto = "cbFiltraProduto";
constexpr const char* kVendedor = "cbFiltraVendedor";

FiltroDef TipoConsignacao() {
  return Radio(kTipoConsignacao, "Tipo Consignação",
               {{"Todos", {}}, {"Consignação", Variant("C")}, {"Aluguel de Roupa", Variant("A")},
                {"Locação", Variant("L")}},
               0, 2);
}

// Both callers here take the default code box. The parts-per-rental window spells its box
// edtbtnCodExVendedor, with a capital E, and builds its own filter. The look-up accepts only
// people whose FUNCIONARIO is S.
FiltroDef Vendedor(const char* codigo = "edtbtnCodexVendedor") {
  return Busca(kVendedor, "Filtrar Vendedor", codigo, "edtNomeVendedor", "TPessoa", {{"FUNCIONARIO", Variant("S")}});
}

// The product the function is asked for: 0, every product, unless one is chosen.
std::int64_t ProdutoEscolhido(Estado e) { return e.Marcado(kProduto) ? e.Chave(kProduto) : 0; }

// Supplies the text of STATUS_STR, printed in the group header of the itemised list. The match is
// exact and case-sensitive: F gives "Finalizado", while f, an empty status or an unlisted letter
// gives " - ". A new status letter needs a line here as well as an item in the window's status
// radio.
std::string StatusConsignacao(const std::string& s) {
  if (s == "A") return "Aguardando Retirada";
  if (s == "N") return "Normal";
  if (s == "F") return "Finalizado";
  if (s == "C") return "Cancelado";
  return " - ";
}

// Prints one line per consignment with no group, so VALORTOTAL is here the value of a whole
// consignment, unlike in the itemised list.
report::DataReport ListaSintetica() {
  report::DataReport r = ppRelatorio("Relação de Consignação");
  Colunas(r, {{"Número", "NUMEROCONSIGNACAO", 1, {}, kDireita},
              {"Destinatário", "NOMEDESTINATARIO", 4},
              {"Valor Total", "VALORTOTAL", 1.2, kMoeda, kDireita}});
  // A pair with an empty field name asks for the number of rows instead of a sum; the totals of
  // the other layouts below follow the same convention.
  Resumo(r, {{{"Total Registros:", ""}, {"Total Geral", "VALORTOTAL"}}});
  return r;
}

// Each detail row is one item, and the consignment's own data comes repeated on its rows to be
// printed in the group header. The totals add VALORTOTAL over these rows, so the field must hold
// the item's value: a consignment's total repeated on three items would be counted three times.
report::DataReport ListaAnalitica() {
  report::DataReport r = ppRelatorio("Relação de Consignação");
  Colunas(r, {{"Código", "CODEXPRODUTO", 0.8, {}, kDireita},
              {"Descrição", "DESCRICAOPRODUTO", 3.4},
              {"Valor Unitário", "VALORUNITARIO", 1.1, kMoeda, kDireita},
              {"Quantidade", "QUANTIDADE", 1, kQuantidade, kDireita},
              {"Valor Total", "VALORTOTAL", 1.1, kMoeda, kDireita}});
  // The group breaks whenever NUMEROCONSIGNACAO changes from one row to the next, so the rows of a
  // consignment have to be adjacent. The analytic variant of DefRelConsignacao sets semOrdem for
  // that reason. STATUS_STR doesn't come from the query; it is calculated once the rows are in.
  Grupo(r, "NUMEROCONSIGNACAO",
        {{{"Número:", "NUMEROCONSIGNACAO", ""},
          {"Data Emissão:", "DATAEMISSAO", ""},
          {"Data Retirada:", "DATARETIRADA", ""},
          {"Data Entrega:", "DATAENTREGA", ""},
          {"Status:", "STATUS_STR", ""}},
         {{"Vendedor:", "NOMEVENDEDOR", ""}, {"Operador:", "NOMEOPERADOR", ""}},
         {{"Destinatário:", "NOMEDESTINATARIO", ""}}},
        {{{"Quantidade Registro:", ""}, {"Valor Total Produtos:", "VALORTOTAL"}}}, 80);
  // The count is of items, not of consignments: one consignment with three items and another with
  // two show 5.
  Resumo(r, {{{"Quantidade Registro:", ""}, {"Total Geral", "VALORTOTAL"}}});
  return r;
}

// The payment buckets by the form's exact name; a name of none counts only in the general total.
const char* Balde(const std::string& nome) {
  // Names are compared whole, with case, accents and punctuation, so "Dinheiro" is not DINHEIRO.
  // The strings returned are field names and must stay equal to those looped over in
  // DefRelConsignacaoFormaPagamento and to those summed in the layout's summary.
  if (nome == "DINHEIRO") return "TOTALDINHEIRO";
  if (nome == "CARTÃO DE CRÉDITO" || nome == "CARTÃO DE DÉBITO") return "TOTALCARTAO";
  if (nome == "NOTAS") return "TOTALNOTAS";
  if (nome == "CHEQUE") return "TOTALCHEQUE";
  if (nome == "DEP. BANCÁRIO" || nome == "PAG. INST. (PIX)" || nome == "TRANS. BANCÁRIA/CART. DIGITAL")
    return "TOTALCARTDIGITAIS";
  // The empty string equals none of the bucket field names, so a row with such a form leaves all
  // the bucket fields empty.
  return "";
}

// One detail row per payment, grouped by consignment, so a consignment paid in two forms prints
// two lines and a footer with their sum.
report::DataReport FormaPagamento() {
  report::DataReport r = ppRelatorio("Relação consignação por forma de pagamento");
  Colunas(r, {{"Forma Pagamento", "NOMETIPOPAGAMENTO", 4}, {"Valor", "VALORPAGO", 1.2, kMoeda, kDireita}});
  Grupo(r, "NUMEROCONSIGNACAO",
        // The customer's name on a line of its own: beside three other pairs it had room for a short
        // name only.
        {{{"Número", "NUMEROCONSIGNACAO", ""}, {"CPF", "CPF", ""}, {"Data Emissão", "DATAEMISSAO", ""}},
         {{"Destinatário", "NOMEDESTINATARIO", ""}}},
        {{{"Total das Formas Pagamento", "VALORPAGO"}}}, 110);
  // Each bucket field holds VALORPAGO on the rows of its own forms and nothing on the others, so a
  // plain sum gives the total per kind. With 100 in cash, 40 by credit card and 10 under an
  // unlisted name, the summary shows 100 for cash, 40 for cards and 150 overall: the kinds need
  // not add up to the general total.
  Resumo(r, {{{"Total Dinheiro", "TOTALDINHEIRO"}},
             {{"Total Cartão", "TOTALCARTAO"}},
             {{"Total Notas", "TOTALNOTAS"}},
             {{"Total Cheques", "TOTALCHEQUE"}},
             {{"Total Cart. Digitais", "TOTALCARTDIGITAIS"}},
             {{"Total Geral", "VALORPAGO"}}});
  return r;
}

// One line per reservation, in blocks per product. The date under "Data Reserva" is the field
// DATARETIRADA, the same one the window's period filter compares.
report::DataReport Reserva() {
  report::DataReport r = ppRelatorio("Relação Consignação Reserva");
  Colunas(r, {{"Código", "CODEXDESTINATARIO", 0.8, {}, kDireita},
              {"Destinatário", "NOMEDESTINATARIO", 3.5},
              {"Data Reserva", "DATARETIRADA", 1, {}, report::Align::Center},
              {"Data Retorno", "DATARETORNO", 1, {}, report::Align::Center}});
  // The break follows the product's name, not its code, so rows of one name must arrive together.
  // The footer counts rows: a product with three reservations shows 3, whatever quantity each one
  // took.
  Grupo(r, "NOMEPRODUTO", {{{"", "CODEXPRODUTO", ""}, {"", "NOMEPRODUTO", ""}}},
        {{{"Total Utilização", ""}}}, 200);
  Resumo(r, {{{"Total Geral Utilização", ""}}});
  return r;
}

// A flat list without groups. VALORMEDIO is printed as the query delivers it, and only
// TOTALLIQUIDO is added up in the summary; the quantities and the averages get no total.
report::DataReport PecasPorLocacao() {
  report::DataReport r = ppRelatorio("Peças por Locação");
  Colunas(r, {{"Código", "CODEXPRODUTO", 0.8, {}, kDireita},
              {"Descrição", "NOMEPRODUTO", 3.4},
              {"Quantidade", "QUANTIDADE", 1, kQuantidade, kDireita},
              {"Valor Médio", "VALORMEDIO", 1.1, kMoeda, kDireita},
              {"Total Líquido", "TOTALLIQUIDO", 1.1, kMoeda, kDireita}});
  Resumo(r, {{{"Total Geral:", "TOTALLIQUIDO"}}});
  return r;
}

report::DataReport ProdutosNaoLocados() {
  report::DataReport r = ppRelatorio("Relação Produtos Não Locados");
  // Adds a second legend label under the name that DefRelProdutosNaoLocados uses for its group
  // legend. The two strings must stay equal for the text to find its place.
  SegundaLegenda(r, "ppLabelGrupo");
  Colunas(r, {{"Código", "CODIGOEXTERNO", 0.8, {}, kDireita},
              {"Descrição", "DESCRICAO", 3.4},
              {"Valor Venda", "PRECO", 1.1, kMoeda, kDireita},
              {"Última Locação", "DTULTIMACONSIGNACAO", 1.1, {}, report::Align::Center}});
  // The page's own count closes every page.
  LinhaTotais(r, *r.pageSummary, 4, {{"Total Registros:", ""}}, report::Element::Scope::Page);
  return r;
}

// The landscape option has to be set before ppRelatorio is called, since that call receives the
// options. The extra legend label is the one that DefRelConsignacaoAluguelRoupaPorEvento fills
// with the client's name.
report::DataReport AluguelRoupaPorEvento() {
  TOpcoesQuadro paisagem;
  paisagem.paisagem = true;
  report::DataReport r = ppRelatorio("Relação Aluguel de Roupa por Evento", paisagem);
  SegundaLegenda(r, "lblFiltroCliente");
  Colunas(r, {{"Dt Retirada", "DATARETIRADA", 1, {}, report::Align::Center},
              {"Cliente", "NOMECLIENTE", 3},
              {"Descrição Evento", "DESCRICAOEVENTO", 3},
              {"Produto", "PRODUTODESCRICAO", 3}});
  return r;
}

}  // namespace consignacao

// One window with two variants: the report type radio picks the one-line list at index 0 or the
// itemised list at index 1. Both share the filters, the title and the period legend, but call
// different query methods, and the itemised one brings its own fields and layout.
ReportDef DefRelConsignacao() {
  using namespace consignacao;
  // Called twice at the end of the chain, with false and then true, so a change outside the if
  // applies to both variants.
  auto variante = [](bool analitica) {
    VarianteDef v;
    v.quando = RadioIgual(kTipoRelatorio, analitica ? 1 : 0);
    // Period and product are absent here because both query methods take them as arguments; only
    // type, status, recipient and seller travel as bindings.
    v.ligacoes = {RadioEscolhido(kTipoConsignacao, "TIPOCONSIGNACAO"), RadioEscolhido(kStatus, "STATUS"),
                  ChaveMarcada(kDestinatario, "CODDESTINATARIO"), ChaveMarcada(kVendedor, "CODVENDEDOR")};
    if (analitica) {
      // Replaces the definition's common field list, which describes one row per consignment, with
      // one for item rows. STATUS has to stay although no column prints it, because STATUS_STR is
      // worked out from it.
      v.campos = {{"NUMEROCONSIGNACAO", ftInteger}, {"NOMEDESTINATARIO", ftString, 60},
                  {"NOMEVENDEDOR", ftString, 60},   {"NOMEOPERADOR", ftString, 60},
                  {"DATAEMISSAO", ftDate},          {"DATARETIRADA", ftDate},
                  {"DATAENTREGA", ftDate},          {"STATUS", ftString, 1},
                  {"CODEXPRODUTO", ftInteger},      {"DESCRICAOPRODUTO", ftString, 120},
                  {"VALORUNITARIO", ftFloat},       {"QUANTIDADE", ftFloat},
                  {"VALORTOTAL", ftFloat},          {"STATUS_STR", ftString, 50}};
      v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado e) {
        return q.Rel_Relacao_Consignacao_Analitico(e.Inicio(kPeriodo).AsDate(), e.Fim(kPeriodo).AsDate(),
                                                   ProdutoEscolhido(e), cds);
      };
      // The answer comes in no order: each consignment must print as one block.
      v.semOrdem = true;
      // Must equal the name of the second layout registered below. The other variant leaves this
      // member alone and prints with "ppRelatorio".
      v.layout = "ppRelatorioAnalitico";
    } else {
      // Takes the same arguments as the analytic call. Its rows are described by the common campos
      // list in the chain below.
      v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado e) {
        return q.Rel_Relacao_Consignacao(e.Inicio(kPeriodo).AsDate(), e.Fim(kPeriodo).AsDate(), ProdutoEscolhido(e),
                                         cds);
      };
    }
    v.titulo = "Relação de Consignação";
    v.legendas = LegendaPeriodo(kPeriodo);
    return v;
  };
  return DefRelatorio("TForm_Rel_Consignacao", "Relação de Consignação")
      .filtro(Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Período Emissão"))
      .filtro(Radio(kTipoRelatorio, "Tipo Relatório", {{"Sintético", 0}, {"Analítico", 1}}, 0, 2))
      .filtro(TipoConsignacao())
      .filtro(Radio(kStatus, "Status",
                    {{"Todos", {}}, {"Aguardando Retirada", Variant("A")}, {"Normal", Variant("N")},
                     {"Cancelada", Variant("C")}, {"Finalizado", Variant("F")}},
                    0, 2))
      .filtro(Busca(kDestinatario, "Filtrar Destinatário", "edtbtnCodexDestinatario", "edtNomeDestinatario", "TPessoa",
                    {{"CLIENTE", Variant("S")}}))
      .filtro(Busca(kProduto, "Filtrar Produto", "edtbtnCodexProduto", "edtNomeProduto", "TProduto", {}, "DESCRICAO"))
      .filtro(Vendedor())
      .campos({{"CODIGO", ftInteger},
               {"CODEMPRESA", ftInteger},
               {"NUMEROCONSIGNACAO", ftInteger},
               {"CODDESTINATARIO", ftInteger},
               {"NOMEDESTINATARIO", ftString, 60},
               {"CODVENDEDOR", ftInteger},
               {"NOMEVENDEDOR", ftString, 60},
               {"DATAEMISSAO", ftDate},
               {"TIPOCONSIGNACAO", ftString, 1},
               {"VALORTOTAL", ftFloat}})
      .layout("ppRelatorio", ListaSintetica)
      .layout("ppRelatorioAnalitico", ListaAnalitica)
      .variante(variante(false))
      .variante(variante(true))
      .depoisConsulta([](ExecucaoRelatorio& x) {
        // Has to run after the query, since it reads the STATUS of rows already loaded. A row with
        // A then prints "Aguardando Retirada" in its group header.
        Calcula(x.dados, "STATUS_STR",
                [](const qv::data::DataSet& d) { return Variant(StatusConsignacao(d.FieldByName("STATUS").AsString())); });
      })
      .build();
}

// Here the query method receives nothing but the data set, so every criterion, period and company
// included, has to go through the bindings. The summary's totals per kind rest on the calculated
// fields added at the end.
ReportDef DefRelConsignacaoFormaPagamento() {
  using namespace consignacao;
  VarianteDef v;
  // A binding gives, in order, a condition, the field, its type, the comparison and up to two
  // values. An empty condition means the binding holds whatever the window's state; tcBetween uses
  // both values, tcIgual only the first.
  v.ligacoes = {{{}, "DATAEMISSAO", ftDate, tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
                {{}, "CODEMPRESA", ftInteger, tcIgual, Empresa(), {}},
                RadioEscolhido(kTipoConsignacao, "TIPOCONSIGNACAO"),
                ChaveMarcada(kVendedor, "CODVENDEDOR")};
  v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado) { return q.Rel_Relacao_Consignacao_FormaPagamento(cds); };
  // The layout groups by NUMEROCONSIGNACAO; with the payments of a consignment scattered, it would
  // break into several blocks, each with a partial total.
  v.semOrdem = true;
  v.titulo = "Relação consignação por forma de pagamento";
  v.legendas = LegendaPeriodo(kPeriodo);
  // Held in a variable instead of one long chain, because the loop below still has to add the
  // calculated fields before build() is called.
  DefRelatorio def("TForm_Rel_Consignacao_FormaPagamento", "Relação consignação por forma de pagamento");
  def.filtro(Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Período Emissão"))
      .filtro(TipoConsignacao())
      .filtro(Vendedor())
      .campos({{"CODIGO", ftInteger},
               {"CODDESTINATARIO", ftInteger},
               {"DATAEMISSAO", ftDate},
               {"NUMEROCONSIGNACAO", ftInteger},
               {"CODEMPRESA", ftInteger},
               {"CODVENDEDOR", ftInteger},
               {"TIPOCONSIGNACAO", ftString, 1},
               {"NOMEDESTINATARIO", ftString, 60},
               {"CPF", ftString, 20},
               {"NOMETIPOPAGAMENTO", ftString, 30},
               {"VALORPAGO", ftFloat},
               {"TOTALDINHEIRO", ftFloat},
               {"TOTALCARTAO", ftFloat},
               {"TOTALNOTAS", ftFloat},
               {"TOTALCHEQUE", ftFloat},
               {"TOTALCARTDIGITAIS", ftFloat}})
      .layout("ppRelatorio", FormaPagamento)
      .variante(std::move(v));
  // Adds one calculated field per bucket. Each lambda captures its own std::string, so the test
  // against the const char* returned by Balde compares the text and not the pointers. A new bucket
  // needs its name here, in campos, in Balde and in the layout's summary.
  for (const char* balde : {"TOTALDINHEIRO", "TOTALCARTAO", "TOTALNOTAS", "TOTALCHEQUE", "TOTALCARTDIGITAIS"})
    def.calculado(balde, [balde = std::string(balde)](const qv::data::DataSet& d) {
      // A row fills at most one bucket: a payment of 80 by CHEQUE puts 80 in TOTALCHEQUE and an
      // empty Variant in the other four. Empty rather than zero keeps "no payment of this kind"
      // apart from a payment of zero.
      return Balde(d.FieldByName("NOMETIPOPAGAMENTO").AsString()) == balde ? d.FieldByName("VALORPAGO").Value()
                                                                             : Variant();
    });
  return def.build();
}

// The period is optional in this window: its binding and its legend both depend on the date box
// being ticked. The company binding has no condition, so it applies with or without a period.
ReportDef DefRelConsignacaoReserva() {
  using namespace consignacao;
  // These control names begin with "cbFiltrar", unlike the shared constants above, so the window
  // has to use its own pair throughout.
  constexpr const char* kData = "cbFiltrarDataReserva";
  constexpr const char* kProdutoReserva = "cbFiltrarProduto";
  VarianteDef v;
  v.ligacoes = {{{}, "CODEMPRESA", ftInteger, tcIgual, Empresa(), {}},
                {Marcado(kData), "DATARETIRADA", ftDate, tcBetween, Inicio(kData), Fim(kData)},
                ChaveMarcada(kProdutoReserva, "CODPRODUTO")};
  v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado) { return q.Rel_Relacao_Consignacao_Reserva(cds); };
  // The view's rows come in no order: one block per product.
  v.semOrdem = true;
  v.titulo = "Relação Consignação Reserva";
  // The piece carries the same condition as the date binding, so the heading names a period only
  // when the rows were really limited to it.
  v.legendas = {{"ppLabelFiltrosRelatorio",
                 {Peca([kData](Estado e) {
                    return "Período Reserva: " + DataCurta(e.Inicio(kData)) + " até " + DataCurta(e.Fim(kData));
                  },
                  Marcado(kData))},
                 ""}};
  // The calls work from the inside out: the ticked period is built first, then placed in a
  // captioned group, then given the labels of its two dates. The two edit names passed here are
  // the ones the change handler looks up.
  FiltroDef data = ComRotulos(NoGrupo(PeriodoMarcado(kData, "Filtrar Data Reserva", "dedtDataInicial", "dedtDataFinal"),
                                      "Período Emissão"),
                              "Início", "Fim");
  return DefRelatorio("TForm_Rel_ConsignacaoReserva", "Relação Consignação Reserva")
      .filtro(std::move(data))
      .filtro(Busca(kProdutoReserva, "Filtrar Produto", "edtbtnCodexProduto", "edtNomeProduto", "TProduto",
                    {{"ATIVO", Variant("S")}}, "DESCRICAO"))
      .campos({{"NUMERO", ftInteger},
               {"DATARETIRADA", ftDate},
               {"DATARETORNO", ftDate},
               {"CODEXDESTINATARIO", ftInteger},
               {"NOMEDESTINATARIO", ftString, 100},
               {"CODEXPRODUTO", ftInteger},
               {"NOMEPRODUTO", ftString, 120}})
      .layout("ppRelatorio", Reserva)
      .variante(std::move(v))
      // Ticking or unticking the date box puts the period back to the current month.
      .aoMudar([kData](TForm_Rel_Declarativo& d, const std::string& filtro) {
        // The handler is told which filter changed. Without this test, choosing a product would
        // also overwrite the dates the user had typed.
        if (filtro != kData) return;
        const QDate hoje = QDate::currentDate();
        const QDate primeiro(hoje.year(), hoje.month(), 1);
        // findChild gives a null pointer when the window has no such edit, and the date is then
        // left as it is. The name must match the one given to PeriodoMarcado.
        if (auto* i = d.findChild<QDateEdit*>("dedtDataInicial")) i->setDate(primeiro);
        // One month forward and one day back gives the last day of the month whatever its length:
        // from 1 February to 1 March, then to 28 February, or 29 in a leap year.
        if (auto* f = d.findChild<QDateEdit*>("dedtDataFinal")) f->setDate(primeiro.addMonths(1).addDays(-1));
      })
      .build();
}

// Every criterion is a binding, so membro passes only the data set. The names of the controls are
// declared locally because several differ from those shared above.
ReportDef DefRelRelacaoPecasPorLocacao() {
  using namespace consignacao;
  constexpr const char* kProdutoLocacao = "cbFiltraProduto";
  constexpr const char* kVendedorLocacao = "cbFiltraVendedor";
  constexpr const char* kCliente = "cbFiltraDestinatario";
  // This radio and the next send overlapping letters with different meanings: in STATUS, A is
  // "Aguardando Retirada" and F "Finalizado"; in STATUSFINANCEIRO, A is "Aberto" and F "Faturado".
  // Swapping their bindings would still run, but would filter by the wrong thing.
  constexpr const char* kStatusLocacao = "rgFiltroStatus";
  constexpr const char* kFinanceiro = "rgFiltroStatusFinanceiro";
  // By code alone: a code with no active product empties the filter without a window.
  FiltroDef produto = Pesquisa(kProdutoLocacao, "Filtra Produto", "edtbtnProduto", "edtNomeProduto", "TProduto",
                               "DESCRICAO");
  // Limits the look-up to active products. It has to be set before the filter is moved into the
  // definition further down.
  produto.fixos = {{"ATIVO", Variant("S")}};
  produto.falha = FalhaPesquisa::Esvazia;
  VarianteDef v;
  v.ligacoes = {{{}, "DATAEMISSAO", ftDateTime, tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
                {{}, "CODEMPRESA", ftInteger, tcIgual, Empresa(), {}},
                ChaveMarcada(kProdutoLocacao, "CODPRODUTO"),
                ChaveMarcada(kVendedorLocacao, "CODVENDEDOR"),
                ChaveMarcada(kCliente, "CODDESTINATARIO"),
                RadioEscolhido(kStatusLocacao, "STATUS"),
                RadioEscolhido(kFinanceiro, "STATUSFINANCEIRO")};
  v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado) { return q.Rel_Relacao_PecasPorLocacao(cds); };
  v.titulo = "Peças por Locação";
  v.legendas = LegendaPeriodo(kPeriodo);
  return DefRelatorio("TForm_Rel_RelacaoPecasPorLocacao", "Relação Peças por Locação")
      .vazio(SemResultado::CaixaRelatorio)
      .filtro(Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Período Emissão"))
      .filtro(std::move(produto))
      .filtro(Busca(kVendedorLocacao, "Filtra Vendedor", "edtbtnCodExVendedor", "edtNomeVendedor", "TPessoa",
                    {{"FUNCIONARIO", Variant("S")}}))
      .filtro(Busca(kCliente, "Filtra Destinatário", "edtbtnCodExDestinatario", "edtNomeDestinatario", "TPessoa",
                    {{"CLIENTE", Variant("S")}}))
      .filtro(Radio(kStatusLocacao, "Status",
                    {{"Todos", {}}, {"Aguardando Retirada", Variant("A")}, {"Normal", Variant("N")},
                     {"Cancelado", Variant("C")}, {"Finalizado", Variant("F")}}))
      .filtro(Radio(kFinanceiro, "Status Financeiro", {{"Todos", {}}, {"Aberto", Variant("A")}, {"Faturado", Variant("F")}}))
      .campos({{"CODEXPRODUTO", ftInteger},
               {"NOMEPRODUTO", ftString, 120},
               {"VALORMEDIO", ftFloat},
               {"QUANTIDADE", ftFloat},
               {"TOTALLIQUIDO", ftFloat}})
      .layout("ppRelatorio", PecasPorLocacao)
      .variante(std::move(v))
      .build();
}

// Period and kind go to the query method as arguments, while the bindings narrow the products
// themselves by status, group and code.
ReportDef DefRelProdutosNaoLocados() {
  using namespace consignacao;
  constexpr const char* kTipo = "rgTipo";
  constexpr const char* kAtivo = "rdgStatus";
  constexpr const char* kGrupo = "cbFiltraGrupo";
  constexpr const char* kProdutoNaoLocado = "cbFiltraProduto";
  FiltroDef grupo = Busca(kGrupo, "Filtrar Grupo", "edtbtnCodExGrupo", "edtNomeGrupo", "TGrupo", {}, "DESCRICAO");
  FiltroDef produto = Busca(kProdutoNaoLocado, "Filtrar Produto", "edtbtnCodexProduto", "edtNomeProduto", "TProduto",
                            {}, "DESCRICAO");
  // Set on both filters while they are still local; after the std::move calls below, changes to
  // these variables would no longer reach the window.
  grupo.enterVazioIgnora = produto.enterVazioIgnora = true;
  VarianteDef v;
  v.ligacoes = {RadioEscolhido(kAtivo, "ATIVO"), ChaveMarcada(kGrupo, "CODGRUPO"),
                ChaveMarcada(kProdutoNaoLocado, "CODIGOPRODUTO")};
  v.membro = [kTipo](TConsulta& q, qv::data::DataSet& cds, Estado e) {
    return q.Rel_Relacao_Produtos_Nao_Locados(e.Inicio(kPeriodo).AsDate(), e.Fim(kPeriodo).AsDate(),
                                              e.ValorItem(kTipo).AsString(), cds);
  };
  v.titulo = "Relação Produtos Não Locados";
  v.legendas = LegendaPeriodo(kPeriodo);
  // Appended after LegendaPeriodo has been assigned, as that assignment would discard an earlier
  // entry. The text goes to the label "ppLabelGrupo" and appears only with the group box ticked.
  v.legendas.push_back({"ppLabelGrupo", {Peca([kGrupo](Estado e) { return "Grupo:" + e.Nome(kGrupo); }, Marcado(kGrupo))},
                        ""});
  return DefRelatorio("TForm_Rel_ProdutosNaoLocados", "Relação Produtos Não Locados")
      .vazio(SemResultado::CaixaRelatorio)
      .filtro(Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Período"))
      .filtro(Radio(kTipo, "Tipo", {{"Locação", Variant("L")}, {"Aluguéis Roupa", Variant("A")},
                                    {"Consignação", Variant("C")}}))
      .filtro(Radio(kAtivo, "Status Produto", {{"Todos", {}}, {"Ativo", Variant("S")}, {"Inativo", Variant("N")}}))
      .filtro(std::move(grupo))
      .filtro(std::move(produto))
      .campos({{"CODIGOEXTERNO", ftInteger},
               {"DESCRICAO", ftString, 120},
               {"PRECO", ftFloat},
               {"DTULTIMACONSIGNACAO", ftDate}})
      .layout("ppRelatorio", ProdutosNaoLocados)
      .variante(std::move(v))
      .build();
}

// The bindings name table columns such as con_dt_emissao, while campos and the layout use result
// names such as DATAEMISSAO. The two sets are not interchangeable.
ReportDef DefRelConsignacaoAluguelRoupaPorEvento() {
  using namespace consignacao;
  constexpr const char* kTipoData = "rgTipoData";
  constexpr const char* kCliente = "cbFiltraDestinatario";
  constexpr const char* kProdutoAluguel = "cbFiltraProduto";
  VarianteDef v;
  v.ligacoes = {{{}, "con_cd_empresa", ftInteger, tcIgual, Empresa(), {}},
                ChaveMarcada(kCliente, "con_cd_destinatario"),
                ChaveMarcada(kProdutoAluguel, "coi_cd_produto")};
  // The order follows the items of the date radio: 0 issue, 1 fitting, 2 pick-up. The prefixes in
  // the legend use the same order, so the three lists have to change together.
  const char* colunas[] = {"con_dt_emissao", "con_dt_dataprova", "con_dt_dataretirada"};
  // Adds three period bindings, each conditional on its own radio index, so a selected item
  // activates just one. With "Prova" chosen, index 1, only con_dt_dataprova is compared with the
  // period.
  for (int i = 0; i < 3; ++i)
    v.ligacoes.push_back({RadioIgual(kTipoData, i), colunas[i], ftDate, tcBetween, Inicio(kPeriodo), Fim(kPeriodo)});
  v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado) {
    return q.Rel_Relacao_Consignacao_AluguelRoupa_PorEvento(cds);
  };
  v.titulo = "Relação Aluguel de Roupa por Evento";
  // The client label has two pieces with opposite conditions: the fixed text when the box is
  // unticked, the name from the first row when it is ticked. The second condition is set
  // afterwards, on the last piece of the last legend, so the client piece must remain in that
  // position.
  v.legendas = {{"ppLabelFiltrosRelatorio",
                 {Peca([kTipoData](Estado e) {
                   static const char* const prefixos[] = {"Data Emissão: ", "Data Prova: ", "Data Retirada: "};
                   // An index outside 0 to 2, such as -1 for no selection, falls back to the first
                   // prefix, which keeps the array access within its three entries.
                   const int i = e.Indice(kTipoData);
                   return std::string(prefixos[i >= 0 && i < 3 ? i : 0]) + DataCurta(e.Inicio(kPeriodo)) + " até " +
                          DataCurta(e.Fim(kPeriodo));
                 })},
                 ""},
                {"lblFiltroCliente",
                 {Fixo("Cliente Filtrado: Todos", NaoMarcado(kCliente)),
                  CampoPrimeiraLinha("NOMECLIENTE", "Cliente Filtrado: ")},
                 ""}};
  // The first row's client only when the box is ticked.
  v.legendas.back().pecas.back().quando = Marcado(kCliente);
  return DefRelatorio("TForm_Rel_Consignacao_AluguelRoupaPorEvento", "Relação Aluguel de Roupa Por Evento")
      .filtro(Radio(kTipoData, "Tipo Data", {{"Emissão", 0}, {"Prova", 1}, {"Retirada", 2}}))
      .filtro(Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Período"))
      .filtro(Busca(kProdutoAluguel, "Filtrar Produto", "edtbtnCodexProduto", "edtNomeProduto", "TProduto", {},
                    "DESCRICAO"))
      .filtro(Busca(kCliente, "Filtrar Destinatário", "edtbtnCodExDestinatario", "edtNomeDestinatario", "TPessoa",
                    {{"CLIENTE", Variant("S")}}))
      .campos({{"CODEMPRESA", ftInteger},
               {"DATAEMISSAO", ftDate},
               {"DATAPROVA", ftDate},
               {"DATARETIRADA", ftDate},
               {"DATAENTREGA", ftDate},
               {"HORAEMISSAO", ftTime},
               {"HORAPROVA", ftTime},
               {"HORARETIRADA", ftTime},
               {"DESCRICAOEVENTO", ftString, 120},
               {"CODDESTINATARIO", ftInteger},
               {"CODORDEM", ftInteger},
               {"CODPRO", ftInteger},
               {"PRODUTODESCRICAO", ftString, 200},
               {"CODPROEXTERNO", ftInteger},
               {"NOMECLIENTE", ftString, 200}})
      .layout("ppRelatorio", AluguelRoupaPorEvento)
      .variante(std::move(v))
      .build();
}

}  // namespace qv::reports
