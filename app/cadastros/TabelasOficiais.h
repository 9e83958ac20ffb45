#pragma once
// The application server's national tables as the program asks for them: which tables it knows and
// what was last loaded into each, and the load of a newer official file (the logged user's, who must
// hold the right; the server refuses a faulty file whole, naming its line).

#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

#include "core/net/ControleBase.h"
#include "core/net/ServicoBase.h"

namespace qv::app {

// The largest official table file the window sends: the server reads none larger (its own bound, the same).
inline constexpr std::size_t kTabelaOficialMaxima = 16u << 20;

class TServicoTabelasOficiais : public qv::core::TServicoBase {
 public:
  using TServicoBase::TServicoBase;
  // {"tabelas":[{"nome","descricao","formatos","programa","ultima"}],"pode_carregar","motivo"}.
  nlohmann::json Lista();
  // The file's bytes as read from disk; answers {"tabela","lidas","alvos":[...]} or raises with the
  // server's text ("Linha 12: ...").
  nlohmann::json Carrega(const std::string& tabela, const std::string& nomeArquivo, const std::string& conteudo);
};

class TControleTabelasOficiais : public qv::core::TControleBase<TServicoTabelasOficiais> {};

}  // namespace qv::app
