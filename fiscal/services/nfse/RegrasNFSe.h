#pragma once
// The rules the service-invoice window applies to a note by its status: the text the search list
// shows, the status filter's conditions, and which notes may still be changed or deleted.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/data/DateTime.h"

namespace qv::servicos {

class TNFSe;

// "Enviado", "Autorizado", "Cancelado", or for a note not processed "SITE" (issued on the
// municipality's site) or "Não Processado".
std::string_view TextoStatusNFSe(int situacao, int emissaoSite);

// The "Status NFS-e" choice as conditions on the search list: -1 all, 1 to 3 that status, 0 not
// processed here, 4 issued on the municipality's site.
void FiltraStatusNFSe(TNFSe& pesquisa, int escolha);

// The search tab's filters as the user left them; a number filter holds the typed text when ticked.
struct FiltrosPesquisaNFSe {
  std::optional<std::pair<qv::data::Date, qv::data::Date>> emissao;  // both days included
  int status = -1;
  int tipo = -1;  // -1 all, 0 normal, 1 substitution
  std::optional<std::string> numero, numeroNFSe, numeroRps;
};
// The filters on the search of the current environment, or the warning that stops the search (a
// ticked number filter without a number above 0).
std::optional<std::string_view> FiltraPesquisaNFSe(TNFSe& pesquisa, const FiltrosPesquisaNFSe& f);

// Why a note may not be changed, sent or deleted any more; nothing when it may.
std::optional<std::string_view> BloqueioAlteracaoNFSe(int situacao, int emissaoSite);
// Why a note may not be deleted: the reasons above, and a note the municipality may hold (sent
// with its outcome unknown, or found neither in force nor cancelled) until it is consulted.
std::optional<std::string_view> BloqueioExclusaoNFSe(int situacao, int emissaoSite);

}  // namespace qv::servicos
