/*
 * Answers the printout's questions by forwarding them to the CT-e component, except for events,
 * which come from the separately assigned EventoCTe.
 */
#include "engines/cte/printouts/CTeComponenteImpressao.h"

#include "engines/cte/ConfiguracoesCTe.h"
#include "engines/cte/Conhecimentos.h"
#include "engines/cte/EventoCTe.h"
#include "engines/cte/MotorCTe.h"

namespace printouts {

int TCTeComponenteImpressao::DocumentosCount() const { return c_.Conhecimentos().Count(); }
const cte::TCTe& TCTeComponenteImpressao::Documento(int i) const { return c_.Conhecimentos()[i].CTe(); }
int TCTeComponenteImpressao::EventosCount() const { return EventoCTe ? EventoCTe->Evento.Count() : 0; }
// Dereferences EventoCTe unchecked: call it with an index below EventosCount, which is 0 while no
// batch is assigned.
const cte::TInfEventoCollectionItem& TCTeComponenteImpressao::Evento(int i) const { return EventoCTe->Evento[i]; }
std::string TCTeComponenteImpressao::GetNomeModeloDFe() const { return c_.GetNomeModeloDFe(); }

std::string TCTeComponenteImpressao::PathPDFSeparado(const std::string& pasta, const cte::TCTe& c,
                                                     const std::string& modelo) const {
  cte::TArquivosConfCTe& a = c_.Configuracoes().Arquivos();
  // The date passed to GetPath follows EmissaoPathCTe: a CT-e issued on 31 January and printed on
  // 2 February passes 31 January when it is set, 2 February otherwise.
  return a.GetPath(pasta, modelo, c.emit.CNPJ, c.emit.IE, a.EmissaoPathCTe ? c.ide.dhEmi : dfe::Agora(), modelo);
}

}  // namespace printouts
