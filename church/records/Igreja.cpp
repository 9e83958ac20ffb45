/*
 * Checks that an offering type names its chart entry, cost centre and account, and puts the
 * church's record classes in the registry under their names. The registration also gives finance
 * the entry it needs to set a contribution back to "A" when one of its movements is reversed.
 */
#include "church/records/Igreja.h"

#include "church/records/Contribuicao.h"
#include "church/records/Membro.h"
#include "core/data/RegistroClasses.h"
#include "finance/Estorno.h"
#include "finance/ContaMovimento.h"
#include "finance/receber/Cartao.h"

namespace qv::igreja {

TAtividade::TAtividade() : TClasseBase("TAtividade") {}
TTipoOferta::TTipoOferta() : TClasseBase("TTipoOferta") {}

std::vector<std::string> ChecaTipoOferta(const qv::core::TClasseBase& tipo) {
  std::vector<std::string> itens;
  // A field that yields no integer counts as 0, and 0 or less counts as not filled in: -1 fails, 1
  // passes.
  auto zero = [&](const char* campo) { return tipo.GetCampo(campo).TryInt64().value_or(0) <= 0; };
  if (zero("CODPLANOCONTAS")) itens.emplace_back(" - Plano de Contas. ");
  if (zero("CODCENTROCUSTO")) itens.emplace_back(" - Centro de Custo. ");
  if (zero("CODCONTA")) itens.emplace_back(" - Conta. ");
  return itens;
}

void RegistraClassesIgreja() {
  using qv::core::TRegistroClasses;
  TRegistroClasses::Registra<TMembro>("TMembro");
  TRegistroClasses::Registra<TMembroFamiliar>("TMembroFamiliar");
  TRegistroClasses::Registra<TMembroAtividade>("TMembroAtividade");
  TRegistroClasses::Registra<TAtividade>("TAtividade");
  TRegistroClasses::Registra<TTipoOferta>("TTipoOferta");
  TRegistroClasses::Registra<TContribuicao>("TContribuicao");
  // A reversed contribution movement reopens its contribution.
  qv::finance::TEstorno::RegistraReabertura({'R', "TContribuicao", "CODIGO", false, {{"SITUACAO", "A"}},
                                             [] { return std::make_unique<TContribuicao>(); }});
  TRegistroClasses::Registra<TcontribuicaoMembro>("TcontribuicaoMembro");
  // The two finance classes may already be registered by then, so each is added only while its
  // name is free.
  if (!TRegistroClasses::Registrada("TCartao")) TRegistroClasses::Registra<qv::finance::TCartao>("TCartao");
  if (!TRegistroClasses::Registrada("TContaMovimento"))
    TRegistroClasses::Registra<qv::finance::TContaMovimento>("TContaMovimento");
}

}  // namespace qv::igreja
