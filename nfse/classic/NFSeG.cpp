#include "nfse/classic/NFSeG.h"

#include "fiscal/engine/DFeAuxiliar.h"
#include "fiscal/engine/DFeDateTime.h"
#include "fiscal/engine/DFeException.h"
#include "nfse/common/Inteiro.h"
#include "platform/text/Texto.h"

#include <algorithm>
#include <initializer_list>

namespace nfse::classic {

namespace {

using namespace dfeConversao;

bool NaLista(TnfseProvedor p, std::initializer_list<TnfseProvedor> lista) {
  return std::find(lista.begin(), lista.end(), p) != lista.end();
}

// The systems whose batch request has a layout of its own, not written by this builder yet.
constexpr TnfseProvedor kLotesProprios[] = {
    proIssDSF, proCTA, proSiat, proEquiplano, proAgili, proAgiliv2, proEL, proInfisc, proInfiscv11, proNFSeBrasil,
    proCONAM, proGoverna, proSP, proNotaBlu, proAssessorPublico, proGeisWeb, proSiam};

}  // namespace

void TNFSeG::SetCNPJ(std::string_view v) { FCNPJ = qv::text::SoDigitos(v); }
void TNFSeG::SetCNPJPrefeitura(std::string_view v) { FCNPJPrefeitura = qv::text::SoDigitos(v); }

void TNFSeG::PrepararAtributos() {
  aVersao.clear();
  if (!VersaoDados.empty())
    aVersao = std::string(" ") + (NaLista(Provedor, {proSP, proNotaBlu}) ? "Versao" : "versao") + "=\"" + VersaoDados + "\"";
  if (Provedor == profintelISS && CodMunicipio != 3136702) aVersao.clear();
  if (NaLista(Provedor, {proTiplan, proISSNet, proWebISS, proGINFES, proAbaco, proBetha, proGovBR, proRecife, proThema,
                       proRJ, proFISSLex, proGoiania, proIssCuritiba, proNatal, proSpeedGov, proPronim, proSalvador,
                       proDBSeller, proLexsom, proTinus, proSJP, proAgiliv2, proMetropolisWeb, progeNFe,
                       proSiapSistemas}))
    aVersao.clear();

  aNameSpace = NaLista(Provedor, {proSimplISS, proEL, proSimplISSv2}) ? " " + NameSpaceDad : std::string();

  if (NaLista(Provedor, {proWebISS, proWebISSv2}))
    FIdLote = "Lote" + FCNPJ + IM + NumeroLote;
  else if (NaLista(Provedor, {proIssDSF, proActcon, proSalvador, proTinus, proBethav2, proSIAPNet, proBelford, proGiss,
                            proRLZ, proSimplISSv2, proSiat, proSmarAPDv1}))
    FIdLote = "lote" + NumeroLote;
  else if (Provedor == proAbaco)
    FIdLote = CodMunicipio == 1302603 ? "L" + NumeroLote : NumeroLote;
  else if (Provedor == proSaatri)
    FIdLote = "Lote_" + NumeroLote + "_" + FCNPJ;
  else if (Provedor == ProTecnos)
    FIdLote = "1" + dfe::FormatDateTime("yyyy", dfe::Agora()) + FCNPJ +
              dfeAuxiliar::PreencherZeros(nfse::common::LeInteiro64(NumeroLote).value_or(1), 16);
  else if (Provedor == proEL) {
    const std::string id = std::string(15, '0') + qv::text::SoDigitos(NumeroRps) + SerieRps;
    FIdLote = id.substr(id.size() - 15);
  } else
    FIdLote = NumeroLote;

  aIdentificador = Identificador.empty() || NaLista(Provedor, {proGovBR, proPronim, proElotech, proSiapSistemas})
                       ? std::string()
                       : " " + Identificador + "=\"" + FIdLote + "\"";
  aIdentificadorCanc = Identificador.empty() ? std::string() : " " + Identificador + "=\"" + IdCanc + "\"";
  if (NaLista(Provedor, {proBetha, proBethav2})) Prefixo3.clear();
}

void TNFSeG::Gera_CpfCnpj(const std::string& Documento, bool Agrupado, bool SoCnpj) {
  if (!Agrupado) {
    Gerador.wCampo(tcStr, "#2", "Cnpj", 14, 14, 1, Documento);
    return;
  }
  const char* grupo = SoCnpj ? "Cnpj" : "CpfCnpj";
  Gerador.wGrupo(grupo);
  if (Documento.size() > 11) {
    std::string d = Documento;
    if (Provedor == proAdm && d.size() == 14)
      d = d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) + "-" + d.substr(12, 2);
    Gerador.wCampo(tcStr, "#2", "Cnpj", 14, 18, 1, d);
  } else {
    Gerador.wCampo(tcStr, "#2", "Cpf", 11, 11, 1, Documento);
  }
  Gerador.wGrupo(std::string("/") + grupo);
}

void TNFSeG::Gera_ChavesAdm() {
  Gerador.wCampo(tcStr, "#4", "Key", 6, 80, 1, Key);
  Gerador.wCampo(tcStr, "#5", "Auth", 6, 50, 1, Auth);
  Gerador.wCampo(tcStr, "#6", "RequestId", 6, 50, 1, RequestId);
}

void TNFSeG::ListaRps() { Gerador.wTexto("<" + Prefixo4 + "ListaRps>" + Notas + "</" + Prefixo4 + "ListaRps>"); }

std::string TNFSeG::Gera_DadosMsgEnviarLote() {
  PrepararAtributos();
  Gerador.ArquivoFormatoXML.clear();
  if (Provedor == proNenhum) return {};
  if (NaLista(Provedor, {proSMARAPD, proIPM, proGiap})) return Notas;
  for (TnfseProvedor p : kLotesProprios)
    if (p == Provedor)
      throw dfe::EZIRoDFeException("TNFSeG.Gera_DadosMsgEnviarLote, não implementado para o provedor " +
                                   pnfsConversao::ProvedorToStr(Provedor));

  const bool prestadorAgrupado =
      NaLista(Provedor, {proSmarAPDABRASF, proActconv204, proELv2, proGiss, proTcheInfov2, proISSJoinville, proAbacov2});
  if (prestadorAgrupado) {
    const bool joinville = NaLista(Provedor, {proISSJoinville, proAbacov2});
    Gerador.Prefixo = Prefixo3;
    Gerador.wGrupo("LoteRps" + (joinville ? aVersao + aIdentificador : aIdentificador + aVersao + aNameSpace));
    Gerador.Prefixo = Prefixo4;
    Gerador.wCampo(tcStr, "#1", "NumeroLote", 1, 15, 1, NumeroLote);
    Gerador.wGrupo("Prestador");
    Gera_CpfCnpj(FCNPJ, true, false);
    Gerador.wCampo(tcStr, "#3", "InscricaoMunicipal", 1, 15, joinville ? 0 : 1, IM);
    Gerador.wGrupo("/Prestador");
    Gerador.wCampo(tcInt, "#4", "QuantidadeRps", 1, 2, 1, QtdeNotas);
    ListaRps();
    Gerador.Prefixo = Prefixo3;
    Gerador.wGrupo("/LoteRps");
    return Gerador.ArquivoFormatoXML;
  }

  Gerador.Prefixo = Prefixo4;
  if (Provedor == proSigep) {
    Gerador.wGrupo("credenciais");
    Gerador.wCampo(tcStr, "#01", "usuario", 1, 15, 1, UserWeb);
    Gerador.wCampo(tcStr, "#02", "senha", 1, 5, 1, SenhaWeb);
    Gerador.wCampo(tcStr, "#03", "chavePrivada", 1, 1, 1, ChaveAcessoPrefeitura);
    Gerador.wGrupo("/credenciais");
  }
  if (Provedor == proElotech) {
    Gerador.wGrupo("IdentificacaoRequerente");
    Gera_CpfCnpj(FCNPJ, true, false);
    Gerador.wCampo(tcStr, "#01", "InscricaoMunicipal", 1, 15, 1, IM);
    Gerador.wCampo(tcStr, "#02", "Senha", 1, 5, 1, SenhaWeb);
    Gerador.wCampo(tcStr, "#03", "Homologa", 1, 1, 1, Transacao ? "true" : "false");
    Gerador.wGrupo("/IdentificacaoRequerente");
  }
  Gerador.Prefixo = Prefixo3;
  Gerador.wGrupo("LoteRps" + (NaLista(Provedor, {proCoplan, proSIAPNet}) ? aVersao + aIdentificador
                                                                         : aIdentificador + aVersao + aNameSpace));
  Gerador.Prefixo = Prefixo4;
  Gerador.wCampo(tcStr, "#1", "NumeroLote", 1, 15, 1, NumeroLote);
  Gera_CpfCnpj(FCNPJ, VersaoNFSe != ve100 || Provedor == proISSNet, Provedor == proSiapSistemas);
  if (Provedor != proBetha || !IM.empty()) Gerador.wCampo(tcStr, "#3", "InscricaoMunicipal", 1, 15, 1, IM);
  if (Provedor == proAdm) {
    Gera_ChavesAdm();
    Gerador.wCampo(tcInt, "#7", "QuantidadeRps", 1, 2, 1, QtdeNotas);
    Gerador.wCampo(tcInt, "#5", "Resposta", 1, 1, 1, Resposta);
  } else {
    Gerador.wCampo(tcInt, "#4", "QuantidadeRps", 1, 2, 1, QtdeNotas);
  }
  ListaRps();
  Gerador.Prefixo = Prefixo3;
  Gerador.wGrupo("/LoteRps");
  return Gerador.ArquivoFormatoXML;
}

std::string TNFSeG::Gera_DadosMsgGerarNFSe() {
  PrepararAtributos();
  Gerador.ArquivoFormatoXML.clear();
  if (NaLista(Provedor, {proNenhum, proTiplan, proISSNet, proGINFES, proIssDSF, proProdemge, proAbaco, proBetha,
                       proEquiplano, proISSIntel, proGovBR, proSimplISS, proThema, proRJ, proBetim, proFISSLex,
                       proIssCuritiba, proNatal, proSpeedGov, proPronim, proActcon, proInfisc, proSalvador,
                       proDBSeller, proLexsom, proABRASFv1, proABRASFv2, proNFSeBrasil, proTinus, proSiam,
                       proInfiscv11, proDSFSJC, proSiat, proEL}))
    return {};
  if (NaLista(Provedor, {proWebISS, proBHISS, proAgili, proSP, proNotaBlu, proSigep, proSiapSistemas}))
    throw dfe::EZIRoDFeException("TNFSeG.Gera_DadosMsgGerarNFSe, não implementado para o provedor " +
                                 pnfsConversao::ProvedorToStr(Provedor));
  return Notas;
}

}  // namespace nfse::classic
