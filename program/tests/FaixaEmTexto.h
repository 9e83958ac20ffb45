/*
 * Flattens the ribbon's tables and the rights catalogue into tab-separated strings, one row per
 * line under "#" heading lines, so a changed field or a changed row order changes the text.
 */
#pragma once
// The main window's ribbon and the rights catalogue as the rooms assembled them, written as the
// texts beside the app's own tests (app/principal/tests/data, app/permissao/tests/data).

#include "app/permissao/CatalogoPermissao.h"
#include "app/principal/ComandosPrincipal.h"

#include <sstream>
#include <string>

namespace qv::app::teste {

// The switch has no default: an action without a case here is written as "?", which hides which
// one it was.
inline const char* NomeDaAcao(TAcaoComando a) {
  using enum TAcaoComando;
  switch (a) {
    case AbreJanela: return "AbreJanela";
    case AbreJanelaModalLivre: return "AbreJanelaModalLivre";
    case AcaoRelatorio: return "AcaoRelatorio";
    case TrocaUsuario: return "TrocaUsuario";
    case PoliticaUso: return "PoliticaUso";
    case PrestacaoDesacordo: return "PrestacaoDesacordo";
  }
  return "?";
}

inline std::string FaixaEmTexto() {
  // Streaming a null const char* is undefined, so null becomes an empty column: a button with no
  // sub-menu gives two tabs in a row and keeps its nine fields after "botao".
  const auto texto = [](const char* s) { return s ? s : ""; };
  std::ostringstream s;
  s << "# The main window's ribbon: tabs (name, caption, key tip), then buttons in order\n"
       "# (tab, group, caption, category, action, window, report action, sub-menu, object name).\n";
  // The leading word tells the row kinds apart, as tabs have three fields and buttons nine.
  for (const auto& a : AbasPrincipal()) s << "aba\t" << a.nome << '\t' << a.legenda << '\t' << a.dica << '\n';
  for (const auto& c : ComandosPrincipal())
    s << "botao\t" << c.aba << '\t' << c.grupo << '\t' << c.legenda << '\t' << c.categoria << '\t'
      << NomeDaAcao(c.acao) << '\t' << texto(c.janela) << '\t' << c.acaoRelatorio << '\t' << texto(c.submenu) << '\t'
      << texto(c.nome) << '\n';
  return s.str();
}

inline std::string CatalogoEmTexto() {
  std::ostringstream s;
  s << "# The rights catalogue: module, window code, window caption, window name, action code, action name.\n";
  // Rows keep the catalogue's own order, unsorted.
  for (const auto& e : CatalogoPermissao())
    s << e.NomeModulo << '\t' << e.CodigoForm << '\t' << e.DescricaoForm << '\t' << e.NomeForm << '\t'
      << e.CodigoAcao << '\t' << e.NomeAcao << '\n';
  return s.str();
}

}  // namespace qv::app::teste
