// The NF-e writer's calls of the field writer (groups, fields, alerts, amounts and rates by the layout's
// version), which the writer's parts for the items, the ICMS and the totals write through; below them all.
#include "engines/nfe/NFeW.h"

#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeUtil.h"
#include "engines/core/DFeVariant.h"
#include "engines/core/Gerador.h"
#include "engines/core/dfe/DfeWriterFrame.h"
#include "engines/nfe/NFe.h"
#include "engines/nfe/NFeWUtil.h"

namespace nfe {

void TNFeW::Grupo(std::string_view tag, std::string_view id) { FGerador->wGrupo(tag, id, true); }

void TNFeW::Campo(TpcnTipoCampo tipo, std::string_view id, std::string_view tag, int min, int max, int ocorrencias,
                  const dfe::Variant& valor, std::string_view descricao, bool parseTexto, std::string_view atributo) {
  FGerador->wCampo(tipo, id, tag, static_cast<short>(min), static_cast<short>(max), static_cast<short>(ocorrencias),
                   valor, descricao, parseTexto, atributo);
}

void TNFeW::Alerta(const std::string& id, const std::string& tag, const std::string& descricao,
                   const std::string& msg) {
  FGerador->wAlerta(id, tag, descricao, msg);
}

void TNFeW::Escreve(const dfe::DfeCampo& campo, const dfe::Variant& valor) { campo.Escrever(*FGerador, valor); }

void TNFeW::Alerta(const dfe::DfeCampo& campo, std::string_view msg) { campo.Alerta(*FGerador, msg); }

void TNFeW::AlertaOcorrencias(const std::string& id, const std::string& tag, const std::string& descricao, int maximo) {
  dfe::regras::AlertaOcorrencias(*FGerador, id, tag, descricao, maximo);
}

void TNFeW::SetIDNivel(const std::string& id) { FGerador->IDNivel = id; }

void TNFeW::Texto(const std::string& texto) { FGerador->wTexto(texto); }

void TNFeW::Valor(std::string_view id, std::string_view tag, Currency v, int ocorrencias, std::string_view desc) {
  Campo(TpcnTipoCampo::tcDe2, id, tag, 1, 15, ocorrencias, dfe::Variant(v), desc);
}

void TNFeW::Taxa(std::string_view id, std::string_view tag, Currency v, int ocorrencias, std::string_view desc) {
  Campo(FormatoValor4ou2, id, tag, 1, FUsar_tcDe4 ? 7 : 5, ocorrencias, dfe::Variant(v), desc);
}

void TNFeW::Dec(TpcnTipoCampo tipo, std::string_view id, std::string_view tag, int min, int max, int ocorrencias,
                Currency v, std::string_view desc) {
  Campo(tipo, id, tag, min, max, ocorrencias, dfe::Variant(v), desc);
}

bool TNFeW::V(double versao) const { return FNFe.infNFe.Versao >= versao - 1e-9; }

std::string TNFeW::DataHoraUTC(double dataHora) const {
  std::string texto = dfe::FormatDateTime("yyyy-mm-dd", dataHora) + "T" + dfe::FormatDateTime("hh:nn:ss", dataHora);
  if (V(3.10)) texto += dfeAuxiliar::FusoHorarioUF(CUFtoUF(FNFe.Ide.cUF));
  return texto;
}

}  // namespace nfe
