/*
 * Writes three XML texts into the field writer that each object owns. The processed file is put
 * together by dfe::ProcEnvelope from the manifest and its protocol, while the two queries write
 * their groups field by field. Each run first clears the alert list, because the queries take an
 * empty list as success and an alert left from an earlier run would fail the next one.
 */
#include "engines/mdfe/ProcMDFe.h"

#include "engines/core/DFeUtil.h"
#include "engines/core/dfe/DfeKind.h"
#include "engines/core/dfe/ProcEnvelope.h"
#include "platform/text/Documentos.h"

namespace mdfe {

bool TProcMDFe::GerarXML() {
  Gerador.ListaDeAlertas.clear();
  if (XML_MDFe.empty() || XML_Prot.empty()) return false;
  return dfe::ProcEnvelope::Gerar(dfe::MDFeKind, XML_MDFe, XML_Prot, Versao, Gerador);
}

bool TConsSitMDFe::GerarXML() {
  using namespace dfeConversao;
  Gerador.ListaDeAlertas.clear();
  Gerador.ArquivoFormatoXML.clear();
  Gerador.wGrupo("consSitMDFe xmlns=\"" + std::string(dfe::MDFeKind.namespaceUri) + "\" versao=\"" + Versao + "\"");
  Gerador.wCampo(tcStr, "CP03", "tpAmb", 1, 1, 1, TpAmbToStr(tpAmb), "Identificação do Ambiente");
  Gerador.wCampo(tcStr, "CP04", "xServ", 9, 9, 1, "CONSULTAR");
  const std::string chave = qv::text::CaracteresChave(chMDFe);
  Gerador.wCampo(tcStr, "CP05", "chMDFe", 44, 44, 1, chave, "Chave do DFe");
  // A bad key does not stop the writing: the group is still closed below, but the alert turns the
  // result to false.
  if (!DFeUtil::ValidarChave(chave)) Gerador.wAlerta("CP05", "chMDFe", "", "Chave do MDFe inválida");
  Gerador.wGrupo("/consSitMDFe");
  return Gerador.ListaDeAlertas.empty();
}

bool TConsMDFeNaoEnc::GerarXML() {
  using namespace dfeConversao;
  Gerador.ListaDeAlertas.clear();
  Gerador.ArquivoFormatoXML.clear();
  Gerador.Opcoes.RetirarAcentos = false;
  Gerador.wGrupo("consMDFeNaoEnc xmlns=\"" + std::string(dfe::MDFeKind.namespaceUri) + "\" versao=\"" + Versao + "\"");
  Gerador.wCampo(tcStr, "CP03", "tpAmb", 1, 1, 1, TpAmbToStr(tpAmb), "Identificação do Ambiente");
  // The accented text has 9 + 1 + 3 + 1 + 10 = 24 characters, the size given as both minimum and
  // maximum.
  Gerador.wCampo(tcStr, "CP04", "xServ", 24, 24, 1, "CONSULTAR NÃO ENCERRADOS");
  Gerador.wCampoCNPJCPF("CP05", "CP05a", CNPJCPF);
  Gerador.wGrupo("/consMDFeNaoEnc");
  return Gerador.ListaDeAlertas.empty();
}

}  // namespace mdfe
