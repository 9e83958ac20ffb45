/*
 * Answers a printout's questions from the component it was given, reading the manifests and the
 * event batch anew at each call. An index must therefore stay below the present count of its list.
 */
#include "engines/mdfe/printouts/MDFeComponenteImpressao.h"

#include "engines/mdfe/ConfiguracoesMDFe.h"
#include "engines/mdfe/Manifestos.h"
#include "engines/mdfe/MotorMDFe.h"

namespace printouts {

int TMDFeComponenteImpressao::DocumentosCount() const { return c_.Manifestos().Count(); }
const pmdfeMDFe::TMDFe& TMDFeComponenteImpressao::Documento(int i) const { return c_.Manifestos()[i].MDFe(); }
int TMDFeComponenteImpressao::EventosCount() const { return c_.EventoMDFe().Evento.Count(); }
const mdfe::TInfEventoCollectionItem& TMDFeComponenteImpressao::Evento(int i) const {
  return c_.EventoMDFe().Evento[i];
}

std::string TMDFeComponenteImpressao::PathPDFSeparado(const std::string& pasta, const pmdfeMDFe::TMDFe& m,
                                                      const std::string& modelo) const {
  mdfe::TArquivosConfMDFe& a = c_.Configuracoes().Arquivos();
  // The folder date is the issue date if EmissaoPathMDFe is set, otherwise the moment of the call.
  return a.GetPath(pasta, modelo, m.emit.CNPJCPF, m.emit.IE, a.EmissaoPathMDFe ? m.Ide.dhEmi : dfe::Agora(), modelo);
}

}  // namespace printouts
