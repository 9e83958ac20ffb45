/*
 * Turns a note's situation and its site-issue flag into a label, into search filters and into
 * refusals to change or delete it. The functions keep no state: the search ones add conditions to
 * the record passed in, and the refusals return a message, or nullopt when the action may go on.
 * The search by number, date and type hands its status choice to the status filter, and the
 * deletion rule starts from the alteration rule.
 */
#include "fiscal/services/nfse/RegrasNFSe.h"

#include "fiscal/services/nfse/NFSe.h"
#include "platform/text/Texto.h"
#include "reports/Consulta.h"
#include "platform/text/Inteiro.h"

namespace qv::servicos {

std::string_view TextoStatusNFSe(int situacao, int emissaoSite) {
  switch (situacao) {
    case kNFSeEnviada: return "Enviado";
    case kNFSeAutorizada: return "Autorizado";
    case kNFSeCancelada: return "Cancelado";
    // The site flag counts only here: a sent, authorised or cancelled note shows its situation
    // even when it came from the site.
    default: return emissaoSite == 1 ? "SITE" : "Não Processado";
  }
}

void FiltraStatusNFSe(TNFSe& pesquisa, int escolha) {
  using qv::data::Variant;
  auto igual = [&](const char* coluna, int valor) {
    pesquisa.SetFiltroView(coluna, qv::core::ftInteger, qv::core::tcIgual, Variant(valor));
  };
  if (escolha >= kNFSeEnviada && escolha <= kNFSeCancelada) {
    // The choice is used as the situation code itself, so the list's order must follow the
    // constants.
    igual("SITUACAO", escolha);
  } else if (escolha == 0 || escolha == 4) {
    // Choices 0 and 4 share this situation and differ only in EMISSAOSITE; any other choice
    // outside the range adds no filter.
    igual("SITUACAO", kNFSeNaoProcessada);
    igual("EMISSAOSITE", escolha == 4 ? 1 : 0);
  }
}

std::optional<std::string_view> FiltraPesquisaNFSe(TNFSe& pesquisa, const FiltrosPesquisaNFSe& f) {
  using qv::data::Variant;
  struct Numero {
    const std::optional<std::string>* texto;
    const char* coluna;
    qv::core::TFieldType tipo;
    std::string_view aviso;
  };
  const Numero numeros[] = {
      {&f.numero, "NUMERO", qv::core::ftInteger, "Preenchimento do Número da Nota obrigatório!"},
      {&f.numeroNFSe, "NUMERONFSE", qv::core::ftString, "Preenchimento do Número da NFS-e obrigatório!"},
      {&f.numeroRps, "NUMERORPS", qv::core::ftInteger, "Preenchimento do Número do RPS obrigatório!"},
  };
  // All numbers are checked before the first filter is set, so a warning leaves the search
  // untouched.
  for (const auto& n : numeros) {
    // An absent number is not searched by; one present but blank gets its warning.
    if (!*n.texto) continue;
    const std::string texto(qv::text::Apara(**n.texto));
    // Eighteen digits always fit in 64 bits; "000" passes here and is refused by the test for zero
    // below.
    const bool digitos = !texto.empty() && texto.size() <= 18 && texto.find_first_not_of("0123456789") == std::string::npos;
    if (!digitos || qv::text::InteiroCampo<std::int64_t>(texto, n.coluna) <= 0) return n.aviso;
  }
  pesquisa.SetFiltroView("AMBIENTE", qv::core::ftInteger, qv::core::tcIgual,
                         Variant(qv::reports::TConsulta::Ambiente(qv::reports::TAmbienteDocumento::adNFSe)));
  if (f.emissao)
    pesquisa.SetFiltroView("DATAEMISSAO", qv::core::ftDate, qv::core::tcBetween, Variant(f.emissao->first),
                           Variant(f.emissao->second));
  FiltraStatusNFSe(pesquisa, f.status);
  if (f.tipo == 0 || f.tipo == 1)
    pesquisa.SetFiltroView("TIPONFSE", qv::core::ftInteger, qv::core::tcIgual, Variant(f.tipo));
  for (const auto& n : numeros) {
    if (!*n.texto) continue;
    const std::string texto(qv::text::Apara(**n.texto));
    // NUMERONFSE is compared as text, so "007" keeps its zeros, while the integer columns search
    // for 7.
    pesquisa.SetFiltroView(
        n.coluna, n.tipo, qv::core::tcIgual,
        n.tipo == qv::core::ftString ? Variant(texto) : Variant(qv::text::InteiroCampo<std::int64_t>(texto, n.coluna)));
  }
  return std::nullopt;
}

std::optional<std::string_view> BloqueioAlteracaoNFSe(int situacao, int emissaoSite) {
  if (situacao == kNFSeAutorizada) return "Este NFSe está Autorizado, não é possível realizar alterações. ";
  // A cancelled note with emissaoSite 1 stays open to changes, and so to deletion.
  if (situacao == kNFSeCancelada && emissaoSite != 1)
    return "Este NFSe está Cancelado, não é possível realizar alterações.";
  return std::nullopt;
}

std::optional<std::string_view> BloqueioExclusaoNFSe(int situacao, int emissaoSite) {
  if (auto b = BloqueioAlteracaoNFSe(situacao, emissaoSite)) return b;
  // These situations can still be altered; only deletion is refused.
  if (situacao == kNFSeEnviada || situacao == kNFSeNaoLocalizada)
    return "Esta NFSe pode estar registrada na Prefeitura. Consulte a NFSe antes de excluí-la.";
  return std::nullopt;
}

}  // namespace qv::servicos
