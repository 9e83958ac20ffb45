#include "fiscal/services/nfse/RegrasNFSe.h"

#include "fiscal/services/nfse/NFSe.h"

namespace qv::servicos {

std::string_view TextoStatusNFSe(int situacao, int emissaoSite) {
  switch (situacao) {
    case kNFSeEnviada: return "Enviado";
    case kNFSeAutorizada: return "Autorizado";
    case kNFSeCancelada: return "Cancelado";
    default: return emissaoSite == 1 ? "SITE" : "Não Processado";
  }
}

void FiltraStatusNFSe(TNFSe& pesquisa, int escolha) {
  using qv::data::Variant;
  auto igual = [&](const char* coluna, int valor) {
    pesquisa.SetFiltroView(coluna, qv::core::ftInteger, qv::core::tcIgual, Variant(valor));
  };
  if (escolha >= kNFSeEnviada && escolha <= kNFSeCancelada) {
    igual("SITUACAO", escolha);
  } else if (escolha == 0 || escolha == 4) {
    igual("SITUACAO", kNFSeNaoProcessada);
    igual("EMISSAOSITE", escolha == 4 ? 1 : 0);
  }
}

std::optional<std::string_view> BloqueioAlteracaoNFSe(int situacao, int emissaoSite) {
  if (situacao == kNFSeAutorizada) return "Este NFSe está Autorizado, não é possível realizar alterações. ";
  if (situacao == kNFSeCancelada && emissaoSite != 1)
    return "Este NFSe está Cancelado, não é possível realizar alterações.";
  return std::nullopt;
}

std::optional<std::string_view> BloqueioExclusaoNFSe(int situacao, int emissaoSite) {
  if (auto b = BloqueioAlteracaoNFSe(situacao, emissaoSite)) return b;
  if (situacao == kNFSeEnviada || situacao == kNFSeNaoLocalizada)
    return "Esta NFSe pode estar registrada na Prefeitura. Consulte a NFSe antes de excluí-la.";
  return std::nullopt;
}

}  // namespace qv::servicos
