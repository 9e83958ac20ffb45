/*
 * Builds caption pieces as deferred rules: each lambda keeps its filter's name by value and reads
 * the dialog state it is handed when run.
 */
#include "reportwindows/sales/LegendaVendas.h"

#include "reports/framework/Form_Rel_Declarativo.h"

#include <QString>

namespace qv::reports {

namespace {

// Cutting through QString counts UTF-16 units, so an accented letter's two UTF-8 bytes are not
// split.
std::string Primeiros20(const std::string& s) { return QString::fromStdString(s).left(20).toStdString(); }

PecaLegenda Escolhido(std::string filtro, std::string prefixo) {
  return Peca([filtro, prefixo](Estado e) { return prefixo + Primeiros20(e.Nome(filtro)) + " "; },
              [filtro](Estado e) { return e.Marcado(filtro) && e.Chave(filtro) > 0; });
}

}  // namespace

std::vector<PecaLegenda> PecasMovimentoPdvTurnoGrupoProduto(const char* periodo, const char* pdv, const char* turno,
                                                            const char* grupo, const char* produto) {
  // Copied to a string so the lambda holds no caller's pointer.
  const std::string t = turno;
  return {MovimentoA(periodo), Escolhido(pdv, "- PDV: "),
          Peca([t](Estado e) { return "- Turno: " + std::to_string(e.Inteiro(t)) + " "; }, Marcado(t)),
          Escolhido(grupo, "- Grupo: "), Escolhido(produto, "- Produto: ")};
}

}  // namespace qv::reports
