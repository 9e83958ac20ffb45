/*
 * Records stock losses, given as a list or generated for a product range, and sets the marks of
 * their list. Each write runs in a batch, so a thrown error ends the whole operation and not just
 * one line. GEROUNFE closes a loss: Incluir starts it at "N", Copia leaves it alone, and "S" makes
 * Gravar and Excluir refuse the record before their batch opens.
 */
#include "stock/movimentos/ProdutoPerda.h"

#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/Filtro.h"
#include "core/data/GatewaySQL.h"
#include "core/net/Sessao.h"
#include "platform/data/Utf8.h"
#include "finance/Lancamento.h"
#include "finance/receber/Lote.h"
#include "platform/data/DataSet.h"
#include "platform/text/Inteiro.h"
#include "reports/Consulta.h"

namespace qv::estoque {

using qv::core::TClasseBase;
using qv::core::Variant;

TProdutoPerda::TProdutoPerda() : TClasseBase("TProdutoPerda") {}

void TProdutoPerda::AntesDeInserir() {
  TClasseBase::AntesDeInserir();
  SetCampo("CODEMPRESA", qv::core::EmpresaLogada());
  SetCampo("USUARIO", qv::core::UsuarioLogado());
}

namespace perdas {

namespace {

// Serves insert and change alike, so an empty date becomes today in both and USUARIO names whoever
// saved last.
void Copia(TProdutoPerda& o, const Perda& p) {
  o.SetCampo("CODPRODUTO", p.CODPRODUTO);
  o.SetCampo("QUANTIDADE", p.QUANTIDADE);
  o.SetCampo("CUSTO", p.CUSTO);
  o.SetCampo("DATAPERDA", p.DATAPERDA.IsZero() ? qv::data::Date::Hoje() : p.DATAPERDA);
  o.SetCampo("MOTIVO", p.MOTIVO);
  o.SetCampo("USUARIO", qv::core::UsuarioLogado());
}


bool GerouNFe(const TClasseBase& o) { return o.GetCampo("GEROUNFE").AsString() == "S"; }

}  // namespace

// Gives the first failing check as text, empty when the line passes; it raises nothing, and a
// quantity or cost of exactly 0 fails.
std::string ValidaItem(const Perda& p) {
  if (p.CODPRODUTO == 0) return "Produto não encontrado!";
  if (p.QUANTIDADE <= 0) return "Quantidade inválida!";
  if (p.CUSTO <= 0) return "Custo deve ser Maior do que 0!";
  return {};
}

void Incluir(const std::vector<Perda>& perdas) {
  qv::finance::receber::EmLoteRepassando("TProdutoPerda", [&] {
    for (const auto& p : perdas) {
      TProdutoPerda o;
      Copia(o, p);
      o.SetCampo("GEROUNFE", "N");
      o.Insere();
      if (!o.Ferro().empty()) throw qv::core::AppError("Erro ao Incluir", o.Ferro().front());
    }
  });
}

void Gravar(std::int64_t codigo, const Perda& p) {
  TProdutoPerda o;
  if (!o.Read(std::to_string(codigo))) qv::core::API::raiseException("Atenção", "Perda não encontrada!");
  if (GerouNFe(o)) qv::core::API::raiseException("Atenção", "Perda já gerou NF-e.\r\nAlteração não permitida.");
  qv::finance::receber::EmLoteRepassando("TProdutoPerda", [&] {
    Copia(o, p);
    o.Valida();
    o.Atualiza();
    if (!o.Ferro().empty()) throw qv::core::AppError("Erro ao Alterar", o.Ferro().front());
  });
}

void Excluir(const std::vector<std::int64_t>& codigos) {
  if (codigos.empty()) return;
  TProdutoPerda leitor;
  leitor.SetFiltro("CODIGO", qv::core::tcIn, qv::finance::ListaCodigos(codigos));
  const auto lidas = leitor.BDToList();
  // The losses read are checked before the first is deleted, so a single one with an NF-e refuses
  // the whole list. Keys that find no record are passed over.
  for (const auto& o : lidas)
    if (GerouNFe(*o)) qv::core::API::raiseException("Atenção", "Perda já gerou NF-e.Exclusão não permitida.");
  qv::finance::receber::EmLoteRepassando("TProdutoPerda", [&] {
    for (const auto& o : lidas) o->Apagar();
  });
}

std::vector<Perda> PerdasDoEstoqueDisponivel(std::int64_t inicio, std::int64_t fim, const qv::data::Date& data,
                                             const std::string& motivo) {
  qv::data::DataSet ds;
  qv::reports::TConsulta consulta;
  consulta.EstoqueProduto(inicio, fim, ds);
  std::vector<Perda> r;
  r.reserve(static_cast<std::size_t>(ds.RecordCount()));
  // Builds rows in memory and stores nothing. The braces fill Perda by position, so the query's
  // first three columns and the struct's member order must agree.
  for (ds.First(); !ds.Eof(); ds.Next())
    r.push_back({ds.Fields(0).AsInteger(), ds.Fields(1).AsFloat(), ds.Fields(2).AsFloat(), data, motivo});
  return r;
}

int GerarPerdaTodosProdutos(std::int64_t inicio, std::int64_t fim, const qv::data::Date& data,
                            const std::string& motivo) {
  auto& gw = qv::core::GatewaySQL();
  const std::string empresa = std::to_string(qv::core::EmpresaLogada());
  const std::string faixa = std::to_string(inicio) + ", " + std::to_string(fim);
  const Variant n = gw.ValorImediato("SELECT count(*) FROM estoque_disponivel_perda(" + empresa + ", " + faixa + ")",
                                     "TProdutoPerda");
  // A null count is taken as 0, and nothing is written. The number returned is this count, read
  // before the batch, not one reported by the insert.
  const int quantas = qv::text::Estreito<int>(n.TryInt64().value_or(0), "n");
  if (quantas == 0) return 0;
  // One statement on the server instead of one insert per product: a company with a hundred
  // thousand products is written at once.
  qv::finance::receber::EmLoteRepassando("TProdutoPerda", [&] {
    // The reason is cut to 60 before it is quoted; cut afterwards, the literal could lose its
    // closing quote.
    gw.Executa("SELECT produto_perda_gera_todos(" + empresa + ", " + faixa + ", " +
                   qv::core::SqlLiteral(Variant(data), qv::core::ftDate) + ", " +
                   qv::core::SqlTexto(qv::data::utf8::Truncate(motivo, 60)) + ", " +
                   std::to_string(qv::core::UsuarioLogado()) + ")",
               "TProdutoPerda");
  });
  return quantas;
}

// `marcados` serves just for the first limit; the count restarts at 0 over the rows. Of three rows
// with the second already in an NF-e, the first and third are marked and 2 is returned.
int MarcarTodos(std::vector<MarcaPerda>& linhas, int marcados) {
  if (marcados > kLimiteMarcarTodos) return marcados;
  int n = 0;
  for (auto& l : linhas) {
    if (n >= kLimiteMarcacao) break;
    if (l.gerouNFe) continue;
    l.marcado = true;
    ++n;
  }
  return n;
}

}  // namespace perdas

}  // namespace qv::estoque
