// The customer list and the lapsed customers, rendered by the maker's web API: both check their
// filters first and filter by the company's tags.
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"

#include <QString>

#include <utility>

namespace qv::reports {

using qv::data::Variant;

namespace {

// Ticked with nothing in it, spaces aside.
Condicao Vazio(std::string filtro, std::function<std::string(Estado, const std::string&)> texto) {
  // Both arguments are captured by value, because the condition is kept in the report's definition
  // and called long after this function returns.
  return [filtro, texto](Estado e) {
    // An unticked filter is never in error, and its text is not even read. A ticked one holding
    // only spaces counts as empty.
    return e.Marcado(filtro) && QString::fromStdString(texto(e, filtro)).trimmed().isEmpty();
  };
}

// These two tell Vazio what to look at: the text typed in the filter, as for tags, or the name
// shown for the record, as for a person.
std::string TextoDe(Estado e, const std::string& f) { return e.TextoFiltro(f); }
std::string NomeDe(Estado e, const std::string& f) { return e.Nome(f); }

// A person search limited to customers. The names of its two edits are fixed, so one window should
// hold only one such filter for them to remain unique.
FiltroDef Cliente(std::string caixa, std::string legenda) {
  FiltroDef f = Pesquisa(std::move(caixa), std::move(legenda), "edtCodCliente", "edtNomeCliente", "TPessoa");
  f.fixos = {{"CLIENTE", Variant("S")}};
  f.limpaAoCancelar = true;
  return f;
}

}  // namespace

// The reply is asked of the web service, so no fields, query or layout are declared: just the
// filters, their checks and the parameters built from them.
ReportDef DefRelRelacaoCliente() {
  constexpr const char* kEstado = "cbFiltrarEstado";
  constexpr const char* kTags = "cbFiltrarTags";
  // The roles in the order the service reads them.
  static const std::pair<const char*, const char*> kPapeis[] = {{"cbCliente", "CLIENTES"},
                                                                {"cbFuncionario", "FUNCIONARIOS"},
                                                                {"cbFabricante", "FABRICANTES"},
                                                                {"cbFornecedor", "FORNECEDORES"},
                                                                {"cbTransportador", "TRANSPORTADORES"}};
  FiltroDef cliente = Opcao("cbCliente", "Cliente");
  // Customers start ticked, so an untouched window asks for CLIENTES alone.
  cliente.padrao = 1;
  FiltroDef estado = ComboClasse(kEstado, "Filtrar Estado", "cmbEstado", "TEstado");
  // Ticking the filter selects no state, so the index is -1 until the user picks one. The check
  // below depends on this: with a first state preselected it would never fire.
  estado.padrao = -1;
  estado.fonte = FonteAuxiliar("ESTADO.XML", "TEstado", "UF", {"NOME"});
  return DefRelatorio("TForm_Rel_RelacaoCliente", "Relação de Clientes")
      .filtro(std::move(cliente))
      .filtro(Opcao("cbFuncionario", "Funcionário"))
      .filtro(Opcao("cbFabricante", "Fabricante"))
      .filtro(Opcao("cbFornecedor", "Fornecedor"))
      .filtro(Opcao("cbTransportador", "Transportador"))
      .filtro(Radio("rgTipoPessoa", "Tipo Pessoa", {{"Todos", {}}, {"Física", "F"}, {"Jurídica", "J"}}, 0, 3))
      .filtro(Radio("rgOrdenar", "Ordenar por",
                    {{"Código", "CODE"}, {"Nome", "NAME"}, {"CNPJ/CPF", "CNPJ_CPF"}, {"IE/RG", "IE_RG"}}, 0, 2))
      .filtro(Radio("rgTipoImpressao", "Tipo de Impressão", {{"Simplificado", "SIMPLE"}, {"Detalhado", "DETAILED"}},
                    0, 2))
      .filtro(std::move(estado))
      .filtro(Tags(kTags, "Filtrar por Tags", "edtTags"))
      .coletaErrosEmCaixa("Cliente", "??")
      .checa([](Estado e) { return e.Marcado(kEstado) && e.Indice(kEstado) < 0; }, "Estado não informado!")
      .checa(Vazio(kTags, TextoDe), "Tags não informadas!")
      .variante(VarianteWeb(
          "/report/customer-relationship", "Clientes",
          {Web(FormaWeb::inFilter, "classification",
               [](Estado e) {
                 // Always sent, empty when no role is ticked: the service decides.
                 std::string papeis;
                 // The codes are joined in the table's order, whatever order the boxes were ticked
                 // in, and the comma is added only once something precedes it. Customer and
                 // supplier ticked give "CLIENTES,FORNECEDORES". The table is static, so the
                 // lambda can read it on later calls without capturing it.
                 for (const auto& [caixa, codigo] : kPapeis)
                   if (e.Marcado(caixa)) papeis += (papeis.empty() ? "" : ",") + std::string(codigo);
                 return Variant(papeis);
               }),
           Web(FormaWeb::Equal, "typePerson", ValorRadio("rgTipoPessoa")),
           Web(FormaWeb::Equal, "orderBy", ValorRadio("rgOrdenar")),
           Web(FormaWeb::Equal, "typeReport", ValorRadio("rgTipoImpressao")),
           Web(FormaWeb::Equal, "uf", ChaveCombo(kEstado), Marcado(kEstado)),
           Web(FormaWeb::ArrayString, "tags", TextoDigitado(kTags), Marcado(kTags))}))
      .build();
}

// Both periods are always sent, while product, group, person and tags go only when ticked. Each of
// those four has a check, so a ticked filter left blank is reported instead of being sent as an
// empty value.
ReportDef DefClienteNaoRetornaram() {
  constexpr const char* kSemRecompra = "grpPeriodoSemRecompra";
  constexpr const char* kUltimoPedido = "grpPeriodoUltimoPedido";
  // Product and group are checked by key but sent by name: the key shows that a record was really
  // found, and the service receives its description.
  constexpr const char* kProduto = "cbFiltrarProduto";
  constexpr const char* kGrupo = "cbFiltrarGrupo";
  // The person is checked by name, not key, since the name is all that is sent. It is trimmed and
  // upper-cased through QString, which also handles accented letters: " joão " becomes "JOÃO".
  constexpr const char* kPessoa = "cbFiltrarPessoa";
  // The check and the parameter both trim the typed text, so what passes as filled in is never
  // sent as blank.
  constexpr const char* kTags = "cbFiltrarTags";
  FiltroDef tags = Tags(kTags, "Filtrar Tags", "edtTags");
  // Set for this window only; the tag filter of DefRelRelacaoCliente keeps the default.
  tags.filtraEmpresa = true;
  return DefRelatorio("TForm_Cliente_nao_retornaram", "Clientes Sem Recompra")
      .filtro(Periodo(kSemRecompra, "dedtDataInicialSemRecompra", "dedtDataFinalSemRecompra", "Período sem recompra"))
      .filtro(Periodo(kUltimoPedido, "dedtDataInicialUltimoPedido", "dedtDataFinalUltimoPedido",
                      "Período do último pedido", RegraPeriodo::MesHaTrintaDias))
      .filtro(std::move(tags))
      .filtro(Pesquisa(kProduto, "Filtrar Produto", "edtCodProduto", "edtDescProduto", "TProduto", "DESCRICAO"))
      .filtro(Pesquisa(kGrupo, "Filtrar Grupo", "edtCodGrupo", "edtDescGrupo", "TGrupo", "DESCRICAO"))
      .filtro(Cliente(kPessoa, "Filtrar Pessoa"))
      .validaAntesOcupado()
      .coletaErrosEmCaixa("Cliente que não Retornaram", "??")
      .checa(ChaveInvalida(kProduto, {}).falha, "Produto não informado!")
      .checa(Vazio(kPessoa, NomeDe), "Nome do cliente não informado!")
      .checa(Vazio(kTags, TextoDe), "Tags não informadas!")
      .checa(ChaveInvalida(kGrupo, {}).falha, "Grupo não informado!")
      .variante(VarianteWeb(
          "/report/consumed-again", "Clientes que não retornaram",
          {WebPeriodo("dateReturn", kSemRecompra), WebPeriodo("datePurchase", kUltimoPedido),
           // The name, never the code, upper-cased as the service stores it.
           Web(FormaWeb::ArrayString, "clientName",
               [](Estado e) { return Variant(QString::fromStdString(e.Nome(kPessoa)).trimmed().toUpper().toStdString()); },
               Marcado(kPessoa)),
           Web(FormaWeb::ArrayString, "productName", [](Estado e) { return Variant(e.Nome(kProduto)); },
               Marcado(kProduto)),
           Web(FormaWeb::ArrayString, "groupName", [](Estado e) { return Variant(e.Nome(kGrupo)); }, Marcado(kGrupo)),
           Web(FormaWeb::ArrayString, "tags",
               [](Estado e) { return Variant(QString::fromStdString(e.TextoFiltro(kTags)).trimmed().toStdString()); },
               Marcado(kTags))}))
      .build();
}

}  // namespace qv::reports
