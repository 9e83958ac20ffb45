#pragma once
// The rules the service-invoice window applies to a note by its status: the text the search list
// shows, the status filter's conditions, and which notes may still be changed or deleted.

#include <optional>
#include <string_view>

namespace qv::servicos {

class TNFSe;

// "Enviado", "Autorizado", "Cancelado", or for a note not processed "SITE" (issued on the
// municipality's site) or "Não Processado".
std::string_view TextoStatusNFSe(int situacao, int emissaoSite);

// The "Status NFS-e" choice as conditions on the search list: -1 all, 1 to 3 that status, 0 not
// processed here, 4 issued on the municipality's site.
void FiltraStatusNFSe(TNFSe& pesquisa, int escolha);

// Why a note may not be changed, sent or deleted any more; nothing when it may.
std::optional<std::string_view> BloqueioAlteracaoNFSe(int situacao, int emissaoSite);
// Why a note may not be deleted: the reasons above, and a note the municipality may hold (sent
// with its outcome unknown, or found neither in force nor cancelled) until it is consulted.
std::optional<std::string_view> BloqueioExclusaoNFSe(int situacao, int emissaoSite);

}  // namespace qv::servicos
