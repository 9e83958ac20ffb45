/*
 * Lists a commission table's products, spreads typed percentages over them in memory and saves the
 * table with its product rows. The ALTERADO mark links these steps: listing sets "N", replication
 * sets "S", and "D" marks the rows whose own values an edit must send. A new table sends every
 * listed row; an edited one repeats the replications on the server and then sends only the "D"
 * rows. Both saves run inside EmLote and leave it by exception when a step reports an error.
 */
#include "sales/Comissao.h"

#include "core/base/Erros.h"
#include "core/data/GatewaySQL.h"
#include "core/data/Lote.h"
#include "core/data/RegistroClasses.h"
#include "core/net/Sessao.h"
#include "platform/data/DataSet.h"
#include "platform/text/Numero.h"
#include "platform/text/Texto.h"
#include "reports/Consulta.h"
#include "sales/ItensVenda.h"

namespace qv::vendas {

using qv::core::AppError;
using qv::core::GatewaySQL;
using qv::data::DataSet;
using qv::data::Variant;

namespace {

constexpr const char* kClasseItem = "TComissaoDadosProduto";

// Joins the messages with a carriage return between them and none at the ends, so one error yields
// its text unchanged and an empty list yields an empty string.
std::string Linhas(const std::vector<std::string>& erros) {
  std::string r;
  for (const auto& e : erros) r += (r.empty() ? "" : "\r") + e;
  return r;
}

// The result is pasted into SQL text, so an absent percentage becomes the bare word NULL, which is
// how a replication says that a column keeps its values.
std::string NumeroOuNulo(const std::optional<double>& v) { return v ? qv::text::NumeroGeral(*v) : "NULL"; }


}  // namespace

TComissaoDados::TComissaoDados() : TClasseBase("TComissaoDados") {}

void TComissaoDados::AntesDeInserir() {
  TClasseBase::AntesDeInserir();
  // Set after the base class has run, so the logged company replaces a CODEMPRESA that came with
  // the header.
  SetCampo("CODEMPRESA", Variant(qv::core::EmpresaLogada()));
}

void TComissaoDados::AntesDePesquisar() {
  TClasseBase::AntesDePesquisar();
  // A CODEMPRESA filter already set by the caller is kept; the logged company is only the default.
  if (!FiltroByName("CODEMPRESA")) SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(qv::core::EmpresaLogada()));
}

void TComissaoDados::preencheItens(std::string_view classeItem, DataSet& cds) {
  PreencheItensVenda(*this, classeItem, cds, "CODCOMISSAODADOS", "Erro no preenchimento do cadastro de comissão");
}

bool TComissaoDados::AtualizaDadosComissaoProdutos(DataSet& cds) {
  // One call for every row: the server updates the rows with a key and inserts the others, so a
  // table of tens of thousands of products costs one statement of four arrays.
  std::string codigos, produtos, avista, aprazo;
  cds.DisableControls();
  for (cds.First(); !cds.Eof(); cds.Next()) {
    // The separator is chosen once per row, before codigos grows, and serves all four lists. That
    // keeps them the same length and aligned by position: the nth entry of each array describes
    // the nth row.
    const char* sep = codigos.empty() ? "" : ",";
    codigos += sep + std::to_string(cds.FieldByName("CODIGO").AsInteger());
    produtos += sep + std::to_string(cds.FieldByName("CODPRODUTOCOMISSAODADOS").AsInteger());
    // Percentages go with a point whatever the user's locale.
    avista += sep + qv::text::NumeroGeral(cds.FieldByName("PERCENTCOMISSAOAVISTA").AsFloat());
    aprazo += sep + qv::text::NumeroGeral(cds.FieldByName("PERCENTCOMISSAOAPRAZO").AsFloat());
  }
  cds.EnableControls();
  // No rows means success without a server call. GravaComissao relies on this when nothing was
  // typed into.
  if (codigos.empty()) return true;
  // The object must already hold the table's CODIGO, since the statement gets 0 without it.
  // IncluiComissao reserves the key first, and GravaComissao copies it into its helper object.
  const auto tabela = GetCampo("CODIGO").TryInt64().value_or(0);
  try {
    GatewaySQL().Executa("SELECT public.grava_comissao_dados_produto(" + std::to_string(qv::core::EmpresaLogada()) +
                             ", " + std::to_string(tabela) + ", ARRAY[" + codigos + "]::bigint[], ARRAY[" + produtos +
                             "]::bigint[], ARRAY[" + avista + "]::numeric[], ARRAY[" + aprazo + "]::numeric[])",
                         kClasseItem);
  } catch (const std::exception& e) {
    // The failure is turned into a message and a false answer; both callers raise it again as
    // AppError so that the batch is abandoned.
    Erro().push_back(e.what());
    return false;
  }
  return true;
}

void TComissaoDados::ReplicaComissaoDadosProduto(const TReplicacaoComissao& r) {
  // Unlike AtualizaDadosComissaoProdutos, this catches nothing: an exception goes straight through
  // to the batch of the caller.
  const auto tabela = GetCampo("CODIGO").TryInt64().value_or(0);
  GatewaySQL().Executa("SELECT public.replica_comissao_dados_produto(" + std::to_string(qv::core::EmpresaLogada()) +
                           ", " + std::to_string(tabela) + ", " + (r.grupo ? std::to_string(*r.grupo) : "NULL") +
                           ", " + NumeroOuNulo(r.aVista) + ", " + NumeroOuNulo(r.aPrazo) + ")",
                       kClasseItem);
}

void ListaProdutosComissao(DataSet& produtos, std::int64_t empresa, std::int64_t tabela,
                           std::optional<std::int64_t> grupo) {
  // The definitions are made only for a closed dataset, so listing again, for instance for another
  // group, reuses the fields. ALTERADO has to stay last, because the rows below are filled by
  // position.
  if (!produtos.Active()) {
    using qv::data::ftFloat;
    using qv::data::ftInteger;
    using qv::data::ftString;
    for (const char* campo : {"CODIGO", "CODCOMISSAODADOS", "CODPRODUTOCOMISSAODADOS", "CODIGOEXTERNOPRODUTO"})
      produtos.AddFieldDef(campo, ftInteger);
    produtos.AddFieldDef("NOMEPRODUTO", ftString, 120);
    produtos.AddFieldDef("PERCENTCOMISSAOAVISTA", ftFloat);
    produtos.AddFieldDef("PERCENTCOMISSAOAPRAZO", ftFloat);
    produtos.AddFieldDef("CODGRUPO", ftInteger);
    produtos.AddFieldDef("ALTERADO", ftString, 1);
    produtos.CreateDataSet();
  }
  qv::reports::TConsulta c;
  if (grupo) c.SetFiltroView("CODGRUPO", qv::core::ftInteger, qv::core::tcIgual, Variant(*grupo));
  DataSet lidos;
  c.pesquisaComissaoDadosProduto(lidos, empresa, tabela);
  std::vector<std::vector<Variant>> linhas;
  linhas.reserve(static_cast<std::size_t>(lidos.RecordCount()));
  for (lidos.First(); !lidos.Eof(); lidos.Next()) {
    std::vector<Variant> l;
    // Values are copied by column index, not by name: the query must return its columns in the
    // order of the definitions above, with the added "N" landing in ALTERADO.
    for (int i = 0; i < lidos.FieldCount(); ++i) l.push_back(lidos.Fields(i).Value());
    l.push_back(Variant("N"));
    linhas.push_back(std::move(l));
  }
  // The old list is emptied only after the query has been read in full, so a failing query leaves
  // the displayed rows in place.
  produtos.EmptyDataSet();
  produtos.AppendRecords(std::move(linhas));
  produtos.First();
}

TResultadoReplicacao ReplicaComissoes(DataSet& produtos, double aVista, double aPrazo,
                                      std::optional<std::int64_t> grupo) {
  if (!produtos.Active() || produtos.IsEmpty()) return {true, "Sem produtos para continuar!"};
  if (aVista == 0 && aPrazo == 0) return {true, " Valores da comissão são inválido!"};
  // With 5 and 0 only the cash column is written, with 0 and 3 only the term column, and with 5
  // and 3 both.
  const bool avista = !(aVista == 0 && aPrazo > 0);
  const bool aprazo = !(aVista > 0 && aPrazo == 0);
  TResultadoReplicacao r{false, "Comissões replicadas com sucesso."};
  // The list is rewritten in one step rather than row by row: tens of thousands of rows edited one
  // at a time cost more than the whole save, and the grid is redrawn once.
  const qv::data::ControlesParados parados(produtos);
  const int cAVista = produtos.FieldByName("PERCENTCOMISSAOAVISTA").Index();
  const int cAPrazo = produtos.FieldByName("PERCENTCOMISSAOAPRAZO").Index();
  const int cAlterado = produtos.FieldByName("ALTERADO").Index();
  const auto* campoGrupo = produtos.FindField("CODGRUPO");
  const Variant g = grupo ? Variant(*grupo) : Variant();
  std::vector<std::vector<Variant>> linhas;
  linhas.reserve(static_cast<std::size_t>(produtos.RecordCount()));
  for (produtos.First(); !produtos.Eof(); produtos.Next()) {
    std::vector<Variant> l;
    l.reserve(static_cast<std::size_t>(produtos.FieldCount()));
    for (int i = 0; i < produtos.FieldCount(); ++i) l.push_back(produtos.Fields(i).Value());
    // With a group given, a dataset lacking CODGRUPO matches no row and ends in the "no products"
    // message.
    if (!grupo || (campoGrupo && l[static_cast<std::size_t>(campoGrupo->Index())] == g)) {
      if (avista) l[static_cast<std::size_t>(cAVista)] = Variant(aVista);
      if (aprazo) l[static_cast<std::size_t>(cAPrazo)] = Variant(aPrazo);
      auto& alterado = l[static_cast<std::size_t>(cAlterado)];
      // A "D" row takes the new percentages too but keeps its mark, so the save still sends it
      // with the values now shown.
      if (alterado.AsString() != "D") alterado = Variant("S");
      ++r.linhas;
    }
    linhas.push_back(std::move(l));
  }
  // Nothing matched, so the dataset is not rewritten and replicacao stays empty: the caller has
  // nothing to repeat at the save.
  if (r.linhas == 0) {
    r.mensagem = "Não existe produtos para esse grupo!";
  } else {
    produtos.EmptyDataSet();
    produtos.AppendRecords(std::move(linhas));
    TReplicacaoComissao feita;
    feita.grupo = grupo;
    // Only the columns actually written are recorded, so the server's repetition touches the same
    // ones as the list did.
    if (avista) feita.aVista = aVista;
    if (aprazo) feita.aPrazo = aPrazo;
    r.replicacao = feita;
  }
  produtos.SetIndexFieldNames("CODIGOEXTERNOPRODUTO");
  produtos.First();
  return r;
}

// No replication is repeated here: the grid's values already include them and every listed row is
// sent, whatever its ALTERADO mark.
std::int64_t IncluiComissao(const DataSet& cabecalho, DataSet& produtos) {
  TComissaoDados tabela;
  qv::core::EmLote("TComissaoDados", [&] {
    tabela.ClientDatasetToObjeto(cabecalho);
    tabela.LimpaItens();
    if (tabela.GetCampo("CODIGO").TryInt64().value_or(0) <= 0) {
      // The key is reserved before the insert because the product statement needs it as its table
      // number. A positive CODIGO from the header is kept.
      const auto chave = tabela.PegaFaixaGenerator(1);
      if (!chave.empty() && chave.front() > 0) tabela.SetCampo("CODIGO", chave.front());
    }
    tabela.Insere();
    if (!tabela.Ferro().empty()) throw AppError("Erro ao Incluir", Linhas(tabela.Ferro()));
    // Every listed product gets its row, written by the server after the header in the same batch.
    if (tabela.GetCampo("CODCOMISSAOTIPO").TryInt64().value_or(0) == 2 && produtos.Active() &&
        !tabela.AtualizaDadosComissaoProdutos(produtos))
      throw AppError("Erro ao Incluir", Linhas(tabela.Ferro()));
  });
  return tabela.GetCampo("CODIGO").TryInt64().value_or(0);
}

void GravaComissao(qv::core::TClasseBase& tabela, const DataSet& cabecalho, DataSet& produtos,
                   const std::vector<TReplicacaoComissao>& replicacoes) {
  qv::core::EmLote("TComissaoDados", [&] {
    tabela.ClientDatasetToObjeto(cabecalho);
    tabela.LimpaItens();
    tabela.Valida();
    tabela.Atualiza();
    if (!tabela.Ferro().empty()) throw AppError("Erro ao alterar", Linhas(tabela.Ferro()));
    if (tabela.GetCampo("CODCOMISSAOTIPO").TryInt64().value_or(0) == 2 && produtos.Active()) {
      // `tabela` is known here only as TClasseBase, so a second object with the same CODIGO gives
      // access to the product-row methods.
      TComissaoDados linhas;
      linhas.SetCampo("CODIGO", tabela.GetCampo("CODIGO"));
      // The replications, each one short statement however many products it covered: the server
      // repeats them over the table's rows in their order.
      for (const auto& r : replicacoes) linhas.ReplicaComissaoDadosProduto(r);
      // Then the rows typed into, in one call, with the values the grid shows (a later replication
      // included): those with a key are updated, the products listed without a row yet get one.
      // Picked by a walk rather than a filter: filtering a sorted list of tens of thousands of rows
      // sorts it again, on and off.
      DataSet digitados;
      digitados.CopyFrom(produtos, false);
      const int cAlterado = produtos.FieldByName("ALTERADO").Index();
      std::vector<std::vector<Variant>> linhasDigitadas;
      {
        const qv::data::ControlesParados parados(produtos);
        for (produtos.First(); !produtos.Eof(); produtos.Next()) {
          // Rows marked "S" are covered by the replications sent above and "N" rows did not
          // change, so neither is sent again.
          if (produtos.Fields(cAlterado).AsString() != "D") continue;
          std::vector<Variant> l;
          for (int i = 0; i < produtos.FieldCount(); ++i) l.push_back(produtos.Fields(i).Value());
          linhasDigitadas.push_back(std::move(l));
        }
      }
      digitados.AppendRecords(std::move(linhasDigitadas));
      if (!linhas.AtualizaDadosComissaoProdutos(digitados)) throw AppError("Erro ao Alterar", Linhas(linhas.Ferro()));
    }
    // Reached only when no step before it has thrown, so a failed save does not get as far as
    // releasing the lock.
    tabela.SetBloqueado(false);
  });
}

void RegistraClassesComissao() {
  qv::core::TRegistroClasses::Registra<TComissaoDados>("TComissaoDados");
}

}  // namespace qv::vendas
