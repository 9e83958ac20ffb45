// "Relação Funcionário": the network's employees with their documents, driving licence, main
// address and birth date; "Dados Da Pessoa Documentos Fiscais": what fiscal documents need of each
// person of the company (names, tax numbers, phone, address, country, delivery route).
#include "platform/report/ReportRenderer.h"
#include "reports/Consulta.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"

#include <algorithm>

namespace qv::reports {

namespace relatorios_pessoas {

using qv::data::Variant;

// BlocoDeLinhas measures its captions with this font and draws them with it too, so a change of
// size here moves the values along with their captions.
const report::Font kRotulo{"Segoe UI", 8, true, false};

// Lines of "caption value" pairs, each line's pairs spread over the width.
void BlocoDeLinhas(report::DataReport& r, const std::vector<std::vector<std::pair<std::string, std::string>>>& linhas) {
  // Each value carries its own caption in the block, so the column titles above would head
  // nothing. A layout without that band is left as it is.
  if (report::Band* h = r.frame.FindBand("ppHeaderBand")) h->visible = false;
  const double altura = report::MmToPx(4.5);
  const double w = r.frame.ContentWidth();
  r.detail.elements.clear();
  // The 4 extra pixels are 2 above the first line and 2 below the last, which is where the 2 in y
  // comes from. Three lines make a band of 13.5 mm plus 4 pixels.
  r.detail.height = altura * static_cast<double>(linhas.size()) + 4;
  // The frame takes the band's height, so the height has to be set first, and the old elements
  // cleared before either.
  r.detail.Box(0, 0, w, r.detail.height).name = "ppShapeDetalhe";
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    const double y = 2 + altura * static_cast<double>(i);
    // The max keeps an empty line from dividing by zero; such a line still takes up its height but
    // prints nothing. Otherwise the pairs share the width equally, whatever the length of their
    // texts: four pairs on 800 pixels get 200 each.
    const double passo = w / static_cast<double>(std::max<std::size_t>(1, linhas[i].size()));
    for (std::size_t k = 0; k < linhas[i].size(); ++k) {
      const auto& [legenda, campo] = linhas[i][k];
      const double x = passo * static_cast<double>(k) + 4;
      // The value starts 6 pixels after the measured caption. A pair with no caption gets 0, so
      // its value starts at the left edge of its share.
      const double lw = legenda.empty() ? 0 : report::TextWidth(legenda, kRotulo) + 6;
      if (!legenda.empty()) r.detail.Label("ppLabel" + campo, x, y, lw, altura - 2, legenda, kRotulo);
      // The value takes what the caption leaves, with 4 pixels free at both ends of the share. In
      // a share of 200 with a caption 56 wide, it starts at 60 and is 136 wide, ending at 196. A
      // caption must therefore stay well under its share, or no room is left for the value. The
      // empty text is only a placeholder; the field supplies what is printed.
      r.detail.Label("ppDBText" + campo, x + lw, y, passo - lw - 8, altura - 2, "").field = campo;
    }
  }
}

// One row per employee in plain columns, for the first three choices of the order radio. The
// detailed choice uses LayoutFuncionariosDetalhado instead.
report::DataReport LayoutFuncionarios() {
  report::DataReport r = ppRelatorio("Relação de Funcionário");
  Colunas(r, {{"Código", "CODIGOEXTERNO", 1},
              {"Nome", "NOME", 4},
              {"RG", "REGISTROGERAL", 1.4},
              {"CPF", "CPF", 1.6},
              {"CNH", "CNH", 1.6},
              {"Categ. CNH", "CATEGORIACNH", 1, {}, report::Align::Center},
              {"Validade CNH", "DATAVALIDADECNH", 1.3, {}, report::Align::Center}});
  // The empty list means that no column is summed: codes, documents and dates have no meaningful
  // total.
  ResumoTotais(r, {});
  return r;
}

// Code and name go in a group header for each employee, and the remaining data in a captioned
// block under it. No Colunas call is made, since BlocoDeLinhas fills the detail band by itself.
report::DataReport LayoutFuncionariosDetalhado() {
  report::DataReport r = ppRelatorio("Relação de Funcionário");
  report::Group& g = AdicionaGrupo(r, "CODIGOEXTERNO", "");
  const double w = r.frame.ContentWidth();
  // Positions in the header are fixed: the dash takes 70 to 90, and the name runs from 90 to 10
  // pixels short of the right edge. Moving one means moving the other.
  g.header.Label("ppLabelSeparadorNome", 70, 2, 20, 14, " - ");
  g.header.Label("ppDBTextGrupoNOME", 90, 2, w - 100, 14, "").field = "NOME";
  // Narrowed to leave room for the dash and the name placed to its right.
  if (report::Element* codigo = g.header.Find("ppDBTextGrupoCODIGOEXTERNO")) codigo->w = 64;
  // The group exists only for its header. Its footer loses its totals and stays as a 2 pixel gap
  // between employees.
  g.footer.elements.clear();
  g.footer.height = 2;
  // Lines are divided independently: the five documents get a fifth of the width each, while the
  // two pairs of the address lines get half each, leaving the street more room.
  BlocoDeLinhas(r, {{{"Rg:", "REGISTROGERAL"}, {"Cpf:", "CPF"}, {"Cnh:", "CNH"}, {"Categoria Cnh:", "CATEGORIACNH"},
                     {"Validade Cnh:", "DATAVALIDADECNH"}},
                    {{"Logradouro:", "LOGRADOURO"}, {"Número:", "NUMERO"}},
                    {{"Bairro", "BAIRRO"}, {"Data Nascimento:", "DATANASCIMENTO"}}});
  ResumoTotais(r, {});
  return r;
}

// Every field named here has to be among the campos of DefineDadosPessoa. TIPOPESSOA_STR and
// CIDADE_STR are not read from the query but calculated there from other fields.
report::DataReport LayoutDadosPessoa() {
  report::DataReport r = ppRelatorio("Dados Da Pessoa Documentos Fiscais");
  BlocoDeLinhas(r, {{{"Código:", "CODEXPESSOA"}, {"Fantasia:", "NOME"}, {"Razão Social:", "RAZAOSOCIAL"}},
                    {{"Tipo Pessoa:", "TIPOPESSOA_STR"}, {"Cnpj:", "CPFCNPJ"}, {"Insc. Estadual:", "IE"},
                     {"Telefone:", "TELEFONE"}},
                    {{"CEP:", "CEP"}, {"Bairro:", "BAIRRO"}, {"Número:", "NUMEROENDERECO"}},
                    {{"Cidade:", "CIDADE_STR"}, {"UF:", "UF"}},
                    {{"Complemento:", "COMPLEMENTOENDERECO"}, {"Pais:", "NOMEPAIS"}},
                    {{"Rota:", "DESCRICAOROTA"}}});
  ResumoTotais(r, {});
  return r;
}

// Both variants run the same query with the same filters and differ only in layout. The order
// radio therefore does two jobs: it sets the query's order and, at index 3, picks the detailed
// layout.
ReportDef DefineFuncionarios() {
  constexpr const char* kOrdem = "rdgOrdem";
  constexpr const char* kAtivo = "rdgFiltraClienteAtivo";
  VarianteDef base;
  base.ligacoes = {
      {RadioIgual(kAtivo, 1), "P.PES_FL_ATIVO", qv::data::ftString, qv::core::tcIgual, Literal(Variant("S")), {}},
      {RadioIgual(kAtivo, 2), "P.PES_FL_ATIVO", qv::data::ftString, qv::core::tcIgual, Literal(Variant("N")), {}}};
  // The index goes to the query as it is, 3 included, so the positions of the "Ordenar por"
  // options are part of the query's contract. Reordering them changes the sort and also the test
  // for the detailed layout.
  base.membro = [kOrdem](TConsulta& q, qv::data::DataSet& cds, Estado e) {
    return q.Rel_RelacaoFuncionario(cds, e.Indice(kOrdem));
  };
  base.titulo = "Relação Funcionário";
  base.legendas = {{"ppLabelFiltrosRelatorio",
                    {Fixo("Funcionários Ativos", RadioIgual(kAtivo, 1)), Fixo("Funcionários Inativos", RadioIgual(kAtivo, 2))},
                    ""}};
  // Copied once the filters, query, title and captions are set, so that both variants share them.
  // Anything set on base after this line does not reach the copy.
  VarianteDef detalhado = base;
  // Only the detailed variant carries a condition. The plain one has none and is registered after
  // it, as the general case.
  detalhado.quando = RadioIgual(kOrdem, 3);
  detalhado.layout = "ppRRelacaoFuncionarioDetalhado";
  base.layout = "ppRRelacaoFuncionario";
  using namespace qv::data;
  return DefRelatorio("TForm_Rel_RelacaoFuncionario", "Relação Funcionário")
      .vazio(SemResultado::CaixaRelatorio)
      .filtro(Radio(kOrdem, "Ordenar por",
                    {{"Código", Variant(0)}, {"Nome", Variant(1)}, {"Vencimento CNH", Variant(2)},
                     {"Detalhado por Nome", Variant(3)}},
                    0, 2))
      .filtro(Radio(kAtivo, "Filtrar por", {{"Todos", {}}, {"Ativos", "S"}, {"Inativos", "N"}}, 0, 3))
      .campos({{"CODIGOEXTERNO", ftInteger},
               {"NOME", ftString, 60},
               {"REGISTROGERAL", ftString, 10},
               {"CPF", ftString, 15},
               {"CNH", ftString, 15},
               {"CATEGORIACNH", ftString, 2},
               {"DATAVALIDADECNH", ftDate},
               {"LOGRADOURO", ftString, 60},
               {"NUMERO", ftInteger},
               {"BAIRRO", ftString, 60},
               {"DATANASCIMENTO", ftDate},
               {"CODEMPRESA", ftInteger}})
      .layout("ppRRelacaoFuncionario", LayoutFuncionarios)
      .layout("ppRRelacaoFuncionarioDetalhado", LayoutFuncionariosDetalhado)
      .variante(std::move(detalhado))
      .variante(std::move(base))
      .build();
}

ReportDef DefineDadosPessoa() {
  constexpr const char* kTipo = "rgTipoPessoa";
  constexpr const char* kOrdem = "rgOrdem";
  constexpr const char* kPessoa = "cbFiltraPessoa";
  constexpr const char* kRota = "cbFiltraRota";
  // The person is looked up among customers only, through the fixed CLIENTE value below.
  FiltroDef pessoa = Pesquisa(kPessoa, "Filtrar Pessoa", "edtbtnCodExPessoa", "edtNomePessoa", "TPessoa");
  pessoa.fixos = {{"CLIENTE", Variant("S")}};
  pessoa.limpaAoCancelar = true;
  FiltroDef rota = Pesquisa(kRota, "Filtrar Rota", "edtbtnCodExRota", "edtDescricaoRota", "TRota", "ROTA");
  VarianteDef v;
  // The two searches are bound differently: the person by the code typed in the box, against
  // CODEXPESSOA, and the route by the key of the record found, against CODROTA. Only the company
  // filter applies without a condition.
  v.ligacoes = {
      {{}, "CODEMPRESA", qv::data::ftInteger, qv::core::tcIgual, Empresa(), {}},
      {RadioIgual(kTipo, 1), "TIPOPESSOA", qv::data::ftString, qv::core::tcIgual, Literal(Variant("F")), {}},
      {RadioIgual(kTipo, 2), "TIPOPESSOA", qv::data::ftString, qv::core::tcIgual, Literal(Variant("J")), {}},
      {Marcado(kPessoa), "CODEXPESSOA", qv::data::ftInteger, qv::core::tcIgual, CodigoDigitado(kPessoa), {}},
      {Marcado(kRota), "CODROTA", qv::data::ftInteger, qv::core::tcIgual, Chave(kRota), {}}};
  // The numbers are column positions in the query's result, so they depend on the order in which
  // it selects its columns. "CNPJ/CPF" is index 2 and gives ORDER BY 4.
  v.membro = [kOrdem](TConsulta& q, qv::data::DataSet& cds, Estado e) {
    static const char* const ordens[] = {"ORDER BY 1", "ORDER BY 2", "ORDER BY 4", "ORDER BY 5"};
    const int i = e.Indice(kOrdem);
    // An index outside 0 to 3, such as -1 when nothing is selected, falls back to the first order
    // instead of reading past the array.
    return q.Relacao_DadosPessoa_DocumentoFiscal(cds, ordens[i >= 0 && i < 4 ? i : 0]);
  };
  // The name is written once and read again when the layout is registered. That call has to stay
  // ahead of the one that moves v into the definition.
  v.layout = "ppRelatorioDadosPessoaDocmentoFiscal";
  v.titulo = "Dados Da Pessoa Documentos Fiscais";
  v.legendas = {{"ppLabelFiltrosRelatorio",
                 {Peca([kRota](Estado e) { return "Rota: " + e.Nome(kRota); }, Marcado(kRota))},
                 ""}};
  using namespace qv::data;
  return DefRelatorio("TForm_Rel_DadosPessoa_DocumentoFiscal", "Dados Da Pessoa Documentos Fiscais")
      .vazio(SemResultado::Advertencia)
      .filtro(Radio(kTipo, "Tipo Pessoa", {{"Todos", {}}, {"Física", "F"}, {"Jurídica", "J"}}, 0, 3))
      .filtro(Radio(kOrdem, "Ordenar por",
                    {{"Código", Variant(0)}, {"Nome", Variant(1)}, {"CNPJ/CPF", Variant(2)}, {"IE/RG", Variant(3)}}, 0,
                    2))
      .filtro(std::move(pessoa))
      .filtro(std::move(rota))
      // A ticked person without a code would send an empty number.
      .checa(CodigoInvalido(kPessoa, "").falha, "Código do cliente inválido!")
      .campos({{"CODEXPESSOA", ftInteger},
               {"NOME", ftString, 120},
               {"RAZAOSOCIAL", ftString, 120},
               {"CPFCNPJ", ftString, 30},
               {"IE", ftString, 15},
               {"TELEFONE", ftString, 15},
               {"CEP", ftString, 10},
               {"BAIRRO", ftString, 80},
               {"NUMEROENDERECO", ftInteger},
               {"CODCIDADE", ftInteger},
               {"NOMEMUNICIPIO", ftString, 80},
               {"UF", ftString, 2},
               {"COMPLEMENTOENDERECO", ftString, 120},
               {"CODPAIS", ftInteger},
               {"NOMEPAIS", ftString, 80},
               {"TIPOPESSOA", ftString, 1},
               {"DESCRICAOROTA", ftString, 50},
               {"TIPOPESSOA_STR", ftString, 10},
               {"CIDADE_STR", ftString, 100}})
      .calculado("TIPOPESSOA_STR",
                 [](const DataSet& d) {
                   // Only "F" is tested, so "J" and any other text print as Jurídica.
                   return Variant(d.FieldByName("TIPOPESSOA").AsString() == "F" ? "Física" : "Jurídica");
                 })
      // The city's code, " - " and its name, as one text.
      .calculado("CIDADE_STR",
                 [](const DataSet& d) {
                   // Code 12 and name Santos give "12 - Santos". The separator is added without
                   // looking at either part, so it stays when one of them is empty text.
                   return Variant(d.FieldByName("CODCIDADE").AsString() + " - " +
                                  d.FieldByName("NOMEMUNICIPIO").AsString());
                 })
      .layout(v.layout, LayoutDadosPessoa)
      .variante(std::move(v))
      .build();
}

}  // namespace relatorios_pessoas

ReportDef DefRelRelacaoFuncionario() { return relatorios_pessoas::DefineFuncionarios(); }
ReportDef DefRelDadosPessoaDocumentoFiscal() { return relatorios_pessoas::DefineDadosPessoa(); }

}  // namespace qv::reports
