/*
 * Keeps a vehicle expense in step with the stock it consumes and the payable it gives rise to. The
 * after-save and after-delete steps all go through MovimentaEstoque, and estoqueMovido_ lets
 * Atualiza see whether the base already triggered it. IncluiTituloPagar builds and checks the
 * payable that TituloPagar later finds by kind and document code. TSaldoLinhasDespesa works apart
 * from the records, tallying in memory what the open expense leaves available.
 */
#include "fleet/records/DespesaVeiculo.h"

#include <cmath>

#include "core/base/Erros.h"
#include "core/data/Filtro.h"
#include "core/net/Sessao.h"
#include "finance/pagar/TituloPagar.h"
#include "fleet/records/Frota.h"
#include "platform/data/DataSet.h"
#include "platform/text/Numero.h"
#include "stock/ControleEstoqueUsoConsumo.h"

namespace qv::frota {

using qv::core::TClasseBase;
using qv::data::Variant;

namespace {

// At most `n` characters of UTF-8 text, never cutting one in two.
std::string Primeiros(std::string_view texto, std::size_t n) {
  // Counts a lead byte together with the continuation bytes after it (10xxxxxx) as one character.
  // For "ação" and n = 2 it keeps 3 bytes, "aç", since the "ç" takes two.
  std::size_t fim = 0, caracteres = 0;
  while (fim < texto.size() && caracteres < n) {
    ++fim;
    while (fim < texto.size() && (static_cast<unsigned char>(texto[fim]) & 0xC0) == 0x80) ++fim;
    ++caracteres;
  }
  return std::string(texto.substr(0, fim));
}

double Soma(const std::vector<std::pair<std::int64_t, double>>& linhas, std::int64_t produto) {
  double s = 0;
  for (const auto& [p, q] : linhas)
    if (p == produto) s += q;
  return s;
}

}  // namespace

TVeiculoDespesa::TVeiculoDespesa()
    : TDocumentoComItens("TVeiculoDespesa", "TVeiculoDespesaProduto", "CODIGOVEICULODESPESA") {}

void TVeiculoDespesa::MovimentaEstoque(int operacao) {
  // Tells Atualiza that the stock step has run, so that one save does not move the stock twice.
  estoqueMovido_ = true;
  const auto doc = ParaEstoque();
  qv::estoque::TControleEstoqueUsoConsumo::BaixaEstoque(qv::estoque::VeiculoDespesa{doc},
                                                       static_cast<qv::estoque::TOperacao>(operacao));
}

void TVeiculoDespesa::DepoisDeInserir() {
  TDocumentoComItens::DepoisDeInserir();
  MovimentaEstoque(qv::estoque::toInserir);
}

void TVeiculoDespesa::DepoisDeAtualizar() {
  TDocumentoComItens::DepoisDeAtualizar();
  MovimentaEstoque(qv::estoque::toAlterar);
}

void TVeiculoDespesa::Atualiza(std::string_view, std::string_view) {
  // Cleared on each save, since the flag may still be set from an earlier insert or update of the
  // same object.
  estoqueMovido_ = false;
  TDocumentoComItens::Atualiza();
  // The base calls the after-update step only when a column of the expense changed; lines changed
  // alone must still correct the stock (the writer writes nothing for lines equal to those read).
  if (!estoqueMovido_) MovimentaEstoque(qv::estoque::toAlterar);
}

void TVeiculoDespesa::DepoisDeApagar() {
  TClasseBase::DepoisDeApagar();
  MovimentaEstoque(qv::estoque::toExcluir);
}

std::shared_ptr<TClasseBase> TVeiculoDespesa::TituloPagar() const {
  TClasseBase titulo("TTituloPagar");
  // The kind is needed beside the code, because documents of other kinds may have the same code.
  titulo.SetFiltro("TIPODOCUMENTO", qv::core::tcIgual, kTipoDocumentoDespesaVeiculo);
  titulo.SetFiltro("CODDOCUMENTO", qv::core::tcIgual, GetCampo("CODIGO"));
  auto lista = titulo.BDToList();
  return lista.empty() ? nullptr : lista.front();
}

void TVeiculoDespesa::IncluiTituloPagar(qv::data::Date vencimento) const {
  auto titulo = std::make_unique<qv::finance::TTituloPagar>();
  titulo->SetCampo("CODFORNECEDOR", GetCampo("CODFORNECEDOR"));
  titulo->SetCampo("VALOR", GetCampo("VALOR"));
  titulo->SetCampo("DESCRICAO", Primeiros(GetCampo("DESCRICAO").AsString(), 60));
  titulo->SetCampo("DATATITULO", GetCampo("DATA"));
  titulo->SetCampo("TIPODOCUMENTO", kTipoDocumentoDespesaVeiculo);
  titulo->SetCampo("CODDOCUMENTO", GetCampo("CODIGO"));
  titulo->SetCampo("NUMEROTITULO", NumeroTitulo(GetCampo("PLACAVEICULO").AsString(), Numero(*this, "KM")));
  titulo->SetCampo("VENCIMENTO", vencimento);
  titulo->SetCampo("PAGO", "N");
  titulo->SetCampo("CODEMPRESA", qv::core::EmpresaLogada());
  // The insert itself checks nothing: a payable without its required fields (a supplier above all,
  // which an expense done in-house lacks) is refused here, and the caller's batch with it.
  std::string faltam;
  // The supplier is tested apart from Valida, with null reading as 0. Valida still runs when it is
  // missing, so one error lists all the gaps, one per line.
  if (Inteiro(*titulo, "CODFORNECEDOR") <= 0) faltam = "Fornecedor";
  if (!titulo->Valida())
    for (const auto& e : titulo->Ferro()) faltam += (faltam.empty() ? "" : "\n") + e;
  if (!faltam.empty()) throw qv::core::AppError("Obrigatório(s) preenchimento do(s) Campo(s) do Título a Pagar:", faltam);
  titulo->Insere();
}

std::string TVeiculoDespesa::NumeroTitulo(std::string_view placa, double km) {
  // Plate "ABC1234" at 15000 gives "ABC1234/Km:15000". The 1e15 bound keeps the cast within the
  // integer's range; larger or fractional readings go through NumeroGeral.
  const std::string texto = km == std::floor(km) && std::fabs(km) < 1e15
                                ? std::to_string(static_cast<std::int64_t>(km))
                                : qv::text::NumeroGeral(km);
  return Primeiros(std::string(placa) + "/Km:" + texto, 20);
}

TVeiculoDespesaProduto::TVeiculoDespesaProduto() : TClasseBase("TVeiculoDespesaProduto") {}

void TSaldoLinhasDespesa::Reinicia(const std::vector<std::pair<std::int64_t, double>>& lidas) {
  // Both tallies start equal, so they cancel out and Disponivel first answers the stock figure
  // itself.
  lidas_ = lidas;
  linhas_ = lidas;
}

void TSaldoLinhasDespesa::Adiciona(std::int64_t produto, double quantidade) { linhas_.emplace_back(produto, quantidade); }

void TSaldoLinhasDespesa::Retira(std::int64_t produto, double quantidade) {
  // Removes one line at most, even when two are identical. The quantity is compared exactly, so it
  // must be the value given to Adiciona or Reinicia; without a match nothing changes.
  for (auto i = linhas_.begin(); i != linhas_.end(); ++i)
    if (i->first == produto && i->second == quantidade) {
      linhas_.erase(i);
      return;
    }
}

double TSaldoLinhasDespesa::Disponivel(std::int64_t produto, double estoquePrincipal) const {
  // With 10 in stock and a line of 4 as read, it answers 10 + 4 - 4 = 10. Taking that line out
  // gives 14, and adding one of 6 then gives 8.
  return estoquePrincipal + Soma(lidas_, produto) - Soma(linhas_, produto);
}

double EstoquePrincipalUsoConsumo(qv::data::DataSet& estoque) {
  // Moves the data set's cursor and leaves it on the first main row, or at the end when there is
  // none.
  for (estoque.First(); !estoque.Eof(); estoque.Next())
    if (estoque.FieldByName("PRINCIPAL").AsString() == "S") return estoque.FieldByName("QUANTIDADEUSOCONSUMO").AsFloat();
  return 0;
}

}  // namespace qv::frota
