/*
 * Fetches a person's address, either picked by the user or the one flagged as principal. The
 * principal one is read in two steps, a Le function that fills a data set and
 * EnderecoPrincipalLido that makes the object from it, so a caller can group other reads between
 * them.
 */
#include "registers/janelas/PesquisaEnderecoController.h"

#include "core/base/Erros.h"
#include "core/gui/Pesquisa.h"
#include "platform/data/DataSet.h"

namespace qv::registers {

using qv::core::Variant;

std::unique_ptr<TPessoaEndereco> TPesquisaEnderecoController::Pesquisa(std::int64_t pPessoa) {
  if (pPessoa <= 0) return nullptr;
  auto endereco = std::make_unique<TPessoaEndereco>();
  // Fixed: the look-up can never show another person's address.
  endereco->SetFiltro("CODPESSOA", qv::core::tcIgual, Variant(pPessoa), {}, true);
  auto escolhido = qv::core::gui::TPesquisa::PesquisaClasse(std::move(endereco));
  if (!escolhido) return nullptr;
  auto copia = std::make_unique<TPessoaEndereco>();
  // Copying value by value leaves the fixed CODPESSOA filter behind with the picked object.
  for (const auto& c : escolhido->Campos()) copia->SetCampo(c.NomeCampo(), c.Valor());
  return copia;
}

std::unique_ptr<TPessoaEndereco> TPesquisaEnderecoController::PesquisaEnderecoPrincipal(std::int64_t pPessoa) {
  qv::data::DataSet lido;
  LeEnderecoPrincipal(pPessoa, lido);
  return EnderecoPrincipalLido(lido);
}

void TPesquisaEnderecoController::LeEnderecoPrincipal(std::int64_t pPessoa, qv::data::DataSet& lido) {
  // The data set is left untouched; if it was never opened, EnderecoPrincipalLido answers nullptr.
  if (pPessoa <= 0) return;
  TPessoaEndereco endereco;
  endereco.SetFiltro("CODPESSOA", qv::core::tcIgual, Variant(pPessoa), {}, true);
  endereco.SetFiltro("ENDERECOPRINCIPAL", qv::core::tcIgual, Variant(true), {}, true);
  endereco.CriaCamposCDS(lido, true);
  endereco.BDToClientDataset(lido);
}

void TPesquisaEnderecoController::LeEnderecoPrincipalDe(const std::string& selectDaPessoa, qv::data::DataSet& lido) {
  TPessoaEndereco endereco;
  // There is no key to test here: a subquery that finds nobody brings no rows, and the second step
  // then gives nullptr.
  endereco.SetFiltroLista("CODPESSOA", qv::core::tcIn, qv::core::TListaIn::SubConsulta(selectDaPessoa), true);
  endereco.SetFiltro("ENDERECOPRINCIPAL", qv::core::tcIgual, Variant(true), {}, true);
  endereco.CriaCamposCDS(lido, true);
  endereco.BDToClientDataset(lido);
}

std::unique_ptr<TPessoaEndereco> TPesquisaEnderecoController::EnderecoPrincipalLido(qv::data::DataSet& lido) {
  if (!lido.Active() || lido.IsEmpty()) return nullptr;
  // As a read of the one record: two principal addresses are refused, not chosen between.
  if (lido.RecordCount() > 1)
    throw qv::core::AppError("Leitura de Registro retornou mais de um registro chave!", "Linhas múltiplas!");
  lido.First();
  auto endereco = std::make_unique<TPessoaEndereco>();
  endereco->ClientDatasetToObjeto(lido, true);
  // A row without a positive CODIGO counts as no address; a value that does not convert becomes 0
  // and ends here too.
  if (endereco->GetCampo("CODIGO").TryInt64().value_or(0) <= 0) return nullptr;
  return endereco;
}

}  // namespace qv::registers
