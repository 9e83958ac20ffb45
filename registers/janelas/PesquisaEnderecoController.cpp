#include "registers/janelas/PesquisaEnderecoController.h"

#include "core/gui/Pesquisa.h"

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
  for (const auto& c : escolhido->Campos()) copia->SetCampo(c.NomeCampo(), c.Valor());
  return copia;
}

std::unique_ptr<TPessoaEndereco> TPesquisaEnderecoController::PesquisaEnderecoPrincipal(std::int64_t pPessoa) {
  if (pPessoa <= 0) return nullptr;
  auto endereco = std::make_unique<TPessoaEndereco>();
  endereco->SetFiltro("CODPESSOA", qv::core::tcIgual, Variant(pPessoa), {}, true);
  endereco->SetFiltro("ENDERECOPRINCIPAL", qv::core::tcIgual, Variant(true), {}, true);
  endereco->Read();
  if (endereco->GetCampo("CODIGO").TryInt64().value_or(0) <= 0) return nullptr;
  return endereco;
}

}  // namespace qv::registers
