/*
 * Sums marked pre-counts per product and writes the result as stock counts or as one new
 * pre-count. Both conversions read the summed rows through DadosConversao, fill headers and lines
 * with Cabecalho and Linha, and save with InsereValidado. MudaStatus runs last in the same batch,
 * so an error thrown while saving stops the conversion before the sources are marked.
 */
#include "stock/ConversaoPreContagem.h"

#include <memory>

#include "core/base/Erros.h"
#include "core/data/Dao.h"
#include "core/data/Filtro.h"
#include "core/data/GatewaySQL.h"
#include "core/data/Lote.h"
#include "core/net/Sessao.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"
#include "platform/data/Utf8.h"
#include "reports/Consulta.h"
#include "stock/ContagemEstoque.h"
#include "stock/PreContagem.h"

namespace qv::estoque {

namespace {

using qv::core::TClasseBase;
using qv::data::Variant;

// Codes 12 and 15 become "12, 15"; an empty list gives an empty string.
std::string Juntos(const std::vector<std::int64_t>& valores) {
  std::string r;
  for (const auto v : valores) r += (r.empty() ? "" : ", ") + std::to_string(v);
  return r;
}

qv::core::TListaIn ListaCodigos(const std::vector<std::int64_t>& codigos) {
  std::vector<Variant> v(codigos.begin(), codigos.end());
  return qv::core::TFiltro::GeraArrayFiltro(v, qv::core::ftInteger);
}

// The summed lines of the marked pre-counts, one per product.
std::unique_ptr<qv::data::DataSet> DadosConversao(const OrigemConversao& origem) {
  // Stops before anything is written, and ensures that the IN filters here and in MudaStatus have
  // at least one key.
  if (origem.codigos.empty()) throw qv::core::AppError("Marque ao menos uma pré contagem para continuar!");
  auto ds = std::make_unique<qv::data::DataSet>();
  qv::reports::TConsulta q;
  q.SetFiltroViewLista("CODPRECONTAGEM", qv::core::ftInteger, qv::core::tcIn, ListaCodigos(origem.codigos));
  q.SetFiltroView("CODEMPRESA", qv::core::ftInteger, qv::core::tcIgual, Variant(qv::core::EmpresaLogada()));
  q.PesquisaDadosConversaoPreContagemParaContagem(*ds);
  return ds;
}

// The marked pre-counts still open take the status (and the key they were converted into), in the batch.
void MudaStatus(const OrigemConversao& origem, const char* status, std::int64_t convertidaEm) {
  TPreContagem p;
  std::vector<std::string> campos{"STATUS"};
  std::vector<Variant> valores{Variant(status)};
  if (convertidaEm > 0) {
    campos.emplace_back("CODPRECONTCONVERTIDA");
    valores.emplace_back(std::to_string(convertidaEm));
  }
  // Fields, operators and values of the condition match by position: CODEMPRESA goes with equality
  // and CODIGO with the IN list. The company condition keeps the update within the logged-in
  // company.
  const std::string sql = qv::core::TDao<TPreContagem>::MontaUpdate(
      p, campos, valores, {"CODEMPRESA", "CODIGO"}, {static_cast<int>(qv::core::tcIgual), static_cast<int>(qv::core::tcIn)},
      {Variant(qv::core::EmpresaLogada()), Variant(ListaCodigos(origem.codigos).Texto())});
  qv::core::GatewaySQL().Executa(sql, "TPreContagem");
}


// Copies the current row of `ds` without moving it. `comAjuste` is true for count lines only;
// pre-count lines carry no QUANTIDADEAJUSTE.
std::shared_ptr<TClasseBase> Linha(const char* classe, qv::data::DataSet& ds, bool comAjuste) {
  auto l = std::make_shared<TClasseBase>(classe);
  l->SetCampo("CODPRODUTO", ds.FieldByName("CODPRODUTO").AsInteger());
  l->SetCampo("CODIGOEXPRODUTO", ds.FieldByName("CODIGOEXPRODUTO").AsInteger());
  l->SetCampo("NOMEPRODUTO", ds.FieldByName("NOMEPRODUTO").AsString());
  l->SetCampo("QUANTIDADE", ds.FieldByName("QUANTIDADE").AsFloat());
  if (comAjuste) l->SetCampo("QUANTIDADEAJUSTE", ds.FieldByName("QUANTIDADEAJUSTE").AsFloat());
  l->SetCampo("CODUNIDADESAIDA", ds.FieldByName("CODUNIDADESAIDA").AsInteger());
  return l;
}

// Count and pre-count share this header. Both dates get the same day, read once, and the document
// starts with status "A".
void Cabecalho(TClasseBase& c, const OrigemConversao& origem, std::string descricao) {
  const auto agora = qv::data::Date::Hoje();
  // No number: the database gives the company's next one.
  c.SetCampo("DESCRICAO", std::move(descricao));
  c.SetCampo("CODRESPONSAVEL", origem.responsavel);
  c.SetCampo("DATACONTAGEM", agora);
  c.SetCampo("DATAINCLUSAO", agora);
  c.SetCampo("USUARIO", qv::core::UsuarioLogado());
  c.SetCampo("CODEMPRESA", qv::core::EmpresaLogada());
  c.SetCampo("STATUS", "A");
  c.SetCampo("CODLOCALESTOQUE", std::to_string(origem.localEstoque));
}

// The document's key comes from its sequence before the insert, so its lines can name it when validated.
void InsereValidado(TClasseBase& doc, const char* ligacao, const char* erro) {
  // The order matters: key first, then the link in every item, then validation, then the insert.
  // `ligacao` is the item field that receives the key.
  doc.SetCampo("CODIGO", doc.PegaFaixaGenerator(1).front());
  for (const auto& item : doc.Itens()) item->SetCampo(ligacao, doc.GetCampo("CODIGO"));
  // Every item is checked before the insert, and the first invalid one ends the conversion with
  // its messages, one per line.
  for (const auto& item : doc.Itens())
    if (!item->Valida()) throw qv::core::AppError("Erro no preenchimento da Contagem de Estoque", [&] {
        std::string d;
        for (const auto& e : item->Erro()) d += e + "\r\n";
        return d;
      }());
  doc.Insere();
  // Insere reports failure through Erro() and not by its result, so the messages are turned into
  // an exception here; otherwise the batch would carry on to MudaStatus.
  if (!doc.Erro().empty()) {
    std::string d;
    for (const auto& e : doc.Erro()) d += e + "\r\n";
    throw qv::core::AppError(erro, d);
  }
}

}  // namespace

std::vector<std::int64_t> ConvertePreContagemParaContagem(const OrigemConversao& origem) {
  auto dados = DadosConversao(origem);
  std::vector<std::int64_t> contagens;
  // All counts share one batch: if the third fails, the exception also abandons the first two and
  // no keys are returned.
  qv::core::EmLote("TContagemEstoque", [&] {
    std::unique_ptr<TContagemEstoque> contagem;
    int lote = 1;
    // Saves the open count, keeps its key before the object is dropped, and advances the number
    // used in the next description.
    auto grava = [&] {
      InsereValidado(*contagem, "CODCONTAGEMESTOQUE", "Erro ao Incluir");
      contagens.push_back(contagem->GetCampo("CODIGO").TryInt64().value_or(0));
      contagem.reset();
      ++lote;
    };
    for (dados->First(); dados->Active() && !dados->Eof(); dados->Next()) {
      // A header is made only when a row is waiting for it, so no empty count is created: 1200
      // rows give exactly two counts.
      if (!contagem) {
        contagem = std::make_unique<TContagemEstoque>();
        Cabecalho(*contagem, origem, "CONVERSÃO PRÉ CONTAGEM: " + std::to_string(lote));
        contagem->SetCampo("CODNFEENTRADA", 0);
        contagem->SetCampo("CODNFESAIDA", 0);
      }
      contagem->AddItem(Linha("TContagemEstoqueItem", *dados, true));
      // The test follows each AddItem, so the count is saved on reaching the limit and never
      // passes it. 1300 rows give counts of 600, 600 and 100.
      if (contagem->GetItensCount() == kLinhasPorContagemConvertida) grava();
    }
    // Saves the last, partly filled count; after an exact multiple of the limit there is none
    // open.
    if (contagem) grava();
    // The 0 leaves CODPRECONTCONVERTIDA alone, since one set of pre-counts may become several
    // counts and has no single key to name.
    MudaStatus(origem, "G", 0);
  });
  return contagens;
}

std::int64_t ConvertePreContagemParaNovaPreContagem(const OrigemConversao& origem) {
  auto dados = DadosConversao(origem);
  TPreContagem nova;
  // The description holds 60 characters; a longer list of codes is cut there.
  Cabecalho(nova, origem,
            qv::data::utf8::Truncate("CONVERSÃO PRÉ CONTAGEM Nº: " + Juntos(origem.codigosExternos), 60));
  for (dados->First(); dados->Active() && !dados->Eof(); dados->Next())
    nova.AddItem(Linha("TPreContagemItem", *dados, false));
  // `nova` is filled before the batch opens and outlives it, so its key can still be read for the
  // return value.
  qv::core::EmLote("TPreContagem", [&] {
    InsereValidado(nova, "CODPRECONTAGEM", "Erro ao Incluir");
    // Must follow InsereValidado, which gives `nova` the key the marked pre-counts record.
    MudaStatus(origem, "C", nova.GetCampo("CODIGO").TryInt64().value_or(0));
  });
  return nova.GetCampo("CODIGO").TryInt64().value_or(0);
}

}  // namespace qv::estoque
