#pragma once
// The report hub's navigation bar as data: its groups in order and every report entry with the
// dialog window it opens and the permission caption it checks.

#include <vector>

namespace qv::reports {

enum class TVisibilidadeGrupo { Sempre, SoIgreja, Oculto };

struct TGrupoRelatorio {
  const char* nome;     // object name of the group in the navigation bar
  const char* legenda;
  TVisibilidadeGrupo visibilidade;
};

struct TEntradaRelatorio {
  const char* grupo;      // group caption; nullptr for the entry no group shows
  const char* legenda;
  const char* permissao;  // permission caption; nullptr when it is the caption itself
  const char* dialogo;    // dialog window class
  const char* acao = nullptr;  // the action's object name; nullptr: "act" and the dialog's name

  const char* Permissao() const { return permissao ? permissao : legenda; }
};

const std::vector<TGrupoRelatorio>& GruposRelatorio();
const std::vector<TEntradaRelatorio>& EntradasRelatorio();

}  // namespace qv::reports
