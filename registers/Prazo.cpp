#include "registers/Prazo.h"
#include "registers/Produto.h"

#include "core/data/RegistroClasses.h"
#include "registers/Empresa.h"
#include "registers/Pessoa.h"

namespace qv::registers {

using qv::core::Variant;

TPrazo::TPrazo() : TClasseBase("TPrazo") {}

void TPrazo::Normaliza() {
  const bool aPrazo = GetCampo("AVISTAAPRAZO").TryInt64().value_or(0) == 1;
  if (!aPrazo) {
    for (const char* p : {"DIASPRAZO", "DIAMESPESPECIFICO", "PARCELASPERMITIDAS"}) SetCampo(p, Variant::Null());
    return;
  }
  if (GetCampo("PARCELASPERMITIDAS").TryInt64().value_or(0) <= 1) SetCampo("DIASPRAZO", Variant::Null());
  if (GetCampo("PREVISAOPRIMEIRA").TryInt64().value_or(0) == 0)
    SetCampo("DIAMESPESPECIFICO", Variant::Null());
  else
    SetCampo("DIASPRIMEIRA", Variant(0));
}

void TPrazo::AntesDeInserir() {
  TClasseBase::AntesDeInserir();
  Normaliza();
}

void TPrazo::AntesDeAtualizar() {
  TClasseBase::AntesDeAtualizar();
  Normaliza();
}

std::string TPrazo::OutroPrazoPadrao() const {
  TPrazo outro;
  outro.SetFiltro("PADRAO", qv::core::tcIgual, "S");
  outro.SetFiltro("CODFORMAPAGAMENTO", qv::core::tcIgual, GetCampo("CODFORMAPAGAMENTO"));
  outro.SetFiltro("AVISTAAPRAZO", qv::core::tcIgual, GetCampo("AVISTAAPRAZO"));
  if (GetCampo("CODIGO").TryInt64().value_or(0) > 0)
    outro.SetFiltro("CODIGO", qv::core::tcDiferente, GetCampo("CODIGO"));
  const auto lista = outro.BDToList();
  return lista.empty() ? std::string() : lista.front()->GetCampo("DESCRICAO").AsString();
}

void RegistraClassesCadastros() {
  using qv::core::TRegistroClasses;
  TRegistroClasses::Registra<TPessoa>("TPessoa");
  TRegistroClasses::Registra<TCliente>("TCliente");
  TRegistroClasses::Registra<TPessoaEndereco>("TPessoaEndereco");
  TRegistroClasses::Registra<TFuncionario>("TFuncionario");
  TRegistroClasses::Registra<TTags>("TTags");
  TRegistroClasses::Registra<TPrazo>("TPrazo");
  TRegistroClasses::Registra<TEmpresa>("TEmpresa");
  TRegistroClasses::Registra<TCnae>("TCnae");
  RegistraClassesProdutos();
}

}  // namespace qv::registers
