/*
 * Builds the inner XML of the requests sent to the municipal systems: batch, single note, queries,
 * cancellation and sessions. Each public generator first has the shared attributes worked out from
 * the provider and settings and empties the generator's buffer, except the synchronous one, which
 * hands its work to the batch generator. The provider then selects a layout of its own or the
 * common one. The result is the buffer, a text joined by hand or the caller's Notas, and an empty
 * text means that the provider gets no such message. Input fields, prefixes and the Gerador are
 * shared state, so callers must fill the fields before asking for a message.
 */
#include "nfse/classic/NFSeG.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeException.h"
#include "nfse/common/Inteiro.h"
#include "platform/text/Texto.h"

namespace nfse::classic {

namespace {

using namespace dfeConversao;

bool NaLista(TnfseProvedor p, std::initializer_list<TnfseProvedor> lista) {
  return std::find(lista.begin(), lista.end(), p) != lista.end();
}

}  // namespace

// Keeps digits only, because FCNPJ goes into batch ids and LoteEL tells the kind of document by
// its length. "12.345.678/0001-95" is held as 14 digits.
void TNFSeG::SetCNPJ(std::string_view v) { FCNPJ = qv::text::SoDigitos(v); }
void TNFSeG::SetCNPJPrefeitura(std::string_view v) { FCNPJPrefeitura = qv::text::SoDigitos(v); }

// Recomputes the attributes and the batch id that the layouts append to element names. Each
// non-empty attribute begins with a blank, so it can follow a name or another attribute directly,
// and an empty one leaves no trace.
void TNFSeG::PrepararAtributos() {
  aVersao.clear();
  if (!VersaoDados.empty())
    aVersao =
        std::string(" ") + (NaLista(Provedor, {proSP, proNotaBlu}) ? "Versao" : "versao") + "=\"" + VersaoDados + "\"";
  // For this provider the version stays only in the municipality with this code, and in any other
  // it is dropped again.
  if (Provedor == profintelISS && CodMunicipio != 3136702) aVersao.clear();
  // These providers take no version attribute even when VersaoDados is filled. The removal has to
  // come after the attribute was built, or it would be written back.
  if (NaLista(Provedor,
              {proTiplan,   proISSNet,        proWebISS,   proGINFES,      proAbaco,   proBetha,       proGovBR,
               proRecife,   proThema,         proRJ,       proFISSLex,     proGoiania, proIssCuritiba, proNatal,
               proSpeedGov, proPronim,        proSalvador, proDBSeller,    proLexsom,  proTinus,       proSJP,
               proAgiliv2,  proMetropolisWeb, progeNFe,    proSiapSistemas}))
    aVersao.clear();

  // Only these three providers carry the namespace on the inner groups. For the rest it is empty,
  // which is why the layouts can add it everywhere without asking.
  aNameSpace = NaLista(Provedor, {proSimplISS, proEL, proSimplISSv2}) ? " " + NameSpaceDad : std::string();

  // The first matching branch decides the batch id, and the plain batch number is the last resort.
  // For batch 12, proGiss gets "lote12" and proAbaco "L12" or "12" by municipality. ProTecnos
  // joins "1", the current year, the CNPJ and the number filled up to 16 digits, 35 characters
  // with a 14-digit CNPJ; a number that cannot be read counts as 1 there.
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
    // The fifteen zeros in front make the text at least 15 long, so the subtraction below cannot
    // go under zero. RPS "123" of series "A" becomes eleven zeros and "123A"; a longer text loses
    // characters from its left end.
    const std::string id = std::string(15, '0') + qv::text::SoDigitos(NumeroRps) + SerieRps;
    FIdLote = id.substr(id.size() - 15);
  } else
    FIdLote = NumeroLote;

  // Must follow the choice of FIdLote, which it embeds. With Identificador "Id" and batch 12,
  // proGiss gets Id="lote12"; the listed providers get nothing even when Identificador is set.
  aIdentificador = Identificador.empty() || NaLista(Provedor, {proGovBR, proPronim, proElotech, proSiapSistemas})
                       ? std::string()
                       : " " + Identificador + "=\"" + FIdLote + "\"";
  // The cancellation has its own id and ignores the provider list above, so a provider without a
  // batch id attribute can still have one here.
  aIdentificadorCanc = Identificador.empty() ? std::string() : " " + Identificador + "=\"" + IdCanc + "\"";
  // Empties the member itself, not a copy, so the prefix stays empty after this message. It has to
  // happen before a layout reads Prefixo3.
  if (NaLista(Provedor, {proBetha, proBethav2})) Prefixo3.clear();
}

// Writes the credentials under whatever prefix is current, so callers set Prefixo4 first. The
// cancellation joins the same group by hand instead, because there it stands outside the body
// already generated.
void TNFSeG::CredenciaisSigep() {
  Gerador.wGrupo("credenciais");
  Gerador.wCampo(tcStr, "#01", "usuario", 1, 15, 1, UserWeb);
  Gerador.wCampo(tcStr, "#02", "senha", 1, 5, 1, SenhaWeb);
  Gerador.wCampo(tcStr, "#03", "chavePrivada", 1, 1, 1, ChaveAcessoPrefeitura);
  Gerador.wGrupo("/credenciais");
}

// Spells Prefixo4 into the text itself, so the result does not depend on the generator's current
// prefix. Notas must already hold finished RPS elements.
void TNFSeG::ListaRps() { Gerador.wTexto("<" + Prefixo4 + "ListaRps>" + Notas + "</" + Prefixo4 + "ListaRps>"); }

// Tries the special cases from the narrowest to the widest: no provider, notes sent as they are,
// layouts with a writer of their own, then the variants of LoteRps. A provider caught early never
// reaches the later conditions, so the order of the blocks is part of the logic.
std::string TNFSeG::Gera_DadosMsgEnviarLote() {
  PrepararAtributos();
  // The generator outlives the call and appends to its buffer. Without this the previous message
  // would stand in front of the new one.
  Gerador.ArquivoFormatoXML.clear();
  if (Provedor == proNenhum) return {};
  if (NaLista(Provedor, {proSMARAPD, proIPM, proGiap})) return Notas;
  struct Ramo {
    std::initializer_list<TnfseProvedor> provedores;
    void (TNFSeG::*escreve)();
  };
  // Pairs providers with the method that writes their whole batch. A provider added here skips
  // everything below the loop, the common LoteRps included.
  const Ramo ramos[] = {
      {{proIssDSF, proCTA, proSiat}, &TNFSeG::LoteDSF},
      {{proEquiplano}, &TNFSeG::LoteEquiplano},
      {{proAgili, proAgiliv2}, &TNFSeG::LoteAgili},
      {{proEL}, &TNFSeG::LoteEL},
      {{proInfisc, proInfiscv11}, &TNFSeG::LoteInfisc},
      {{proNFSeBrasil}, &TNFSeG::LoteNFSeBrasil},
      {{proCONAM}, &TNFSeG::LoteCONAM},
      {{proGoverna}, &TNFSeG::LoteGoverna},
      {{proSP, proNotaBlu}, &TNFSeG::LoteSP},
      {{proAssessorPublico}, &TNFSeG::LoteAssessorPublico},
  };
  for (const Ramo& r : ramos)
    if (NaLista(Provedor, r.provedores)) {
      (this->*r.escreve)();
      // The writers return nothing; their result is what they left in the buffer.
      return Gerador.ArquivoFormatoXML;
    }
  // This layout has no batch group: the document, the batch number and the notes stand side by
  // side without a prefix.
  if (Provedor == proGeisWeb) {
    Gerador.Prefixo.clear();
    Gerador.wCampo(tcStr, "#1", "CnpjCpf", 1, 15, 1, FCNPJ);
    Gerador.wCampo(tcStr, "#1", "NumeroLote", 1, 15, 1, NumeroLote);
    Gerador.wTexto(Notas);
    return Gerador.ArquivoFormatoXML;
  }
  // Raises instead of returning an empty text, so the caller learns that no batch can be built.
  // The synchronous request for this provider ends here too, since it goes through this method.
  if (Provedor == proSiam)
    throw dfe::EDFeException("TNFSeG.Gera_DadosMsgEnviarLote, não implementado para o provedor " +
                                 pnfsConversao::ProvedorToStr(Provedor));

  // These providers want the CNPJ and the municipal registration inside a Prestador group, whereas
  // the common layout further down puts them directly in LoteRps.
  const bool prestadorAgrupado = NaLista(
      Provedor, {proSmarAPDABRASF, proActconv204, proELv2, proGiss, proTcheInfov2, proISSJoinville, proAbacov2});
  if (prestadorAgrupado) {
    const bool joinville = NaLista(Provedor, {proISSJoinville, proAbacov2});
    Gerador.Prefixo = Prefixo3;
    // The two providers of the joinville case take the version before the id and no namespace
    // text. The outer group uses Prefixo3 and its contents Prefixo4, so the prefix is switched
    // back before the group is closed.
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

  // The credentials and the requester group stand before LoteRps, not in it, and are written under
  // Prefixo4. That is why the prefix changes to Prefixo3 only after them.
  Gerador.Prefixo = Prefixo4;
  if (Provedor == proSigep) CredenciaisSigep();
  // This provider identifies the requester with document, registration and password ahead of the
  // batch. Homologa is written from Transacao as "true" or "false".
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
  // The second argument is on for every layout version except ve100, and for proISSNet at ve100 as
  // well. The third is on for proSiapSistemas alone.
  Gera_CpfCnpj(FCNPJ, VersaoNFSe != ve100 || Provedor == proISSNet, Provedor == proSiapSistemas);
  // Only proBetha leaves the registration out when it is empty. For the others the field is still
  // handed to the generator.
  if (Provedor != proBetha || !IM.empty()) Gerador.wCampo(tcStr, "#3", "InscricaoMunicipal", 1, 15, 1, IM);
  // This provider's keys come between the registration and the number of notes, and its Resposta
  // follows that number, so the fields cannot be moved into the common branch without changing
  // their order.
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

// AbreCabecalhoDSF opens the header group that this method closes, so the two must be changed
// together. The notes then go into a separate Lote element, which bears the batch id.
void TNFSeG::LoteDSF() {
  AbreCabecalhoDSF();
  Gerador.wCampo(tcStr, "#1", "RazaoSocialRemetente", 1, 14, 1, RazaoSocial);
  Gerador.wCampo(tcStr, "#1", "transacao", 1, 14, 1, Transacao ? "true" : "false");
  Gerador.wCampo(tcDat, "#1", "dtInicio", 1, 10, 1, DataInicial);
  Gerador.wCampo(tcDat, "#1", "dtFim", 1, 10, 1, DataFinal);
  // The count and the totals below come from fields set beforehand and are not worked out from
  // Notas. They must describe the same notes, or the header contradicts the batch.
  Gerador.wCampo(tcInt, "#1", "QtdRPS", 1, 14, 1, QtdeNotas);
  Gerador.wCampo(tcDe2, "#1", "ValorTotalServicos", 1, 14, 1, ValorTotalServicos);
  Gerador.wCampo(tcDe2, "#1", "ValorTotalDeducoes", 1, 14, 1, ValorTotalDeducoes);
  Gerador.wCampo(tcStr, "#1", "Versao", 1, 5, 1, VersaoXML);
  Gerador.wCampo(tcStr, "#1", "MetodoEnvio", 1, 2, 1, "WS");
  Gerador.wGrupo("/Cabecalho");
  Gerador.wTexto("<Lote" + aIdentificador + ">" + Notas + "</Lote>");
}

// Written without prefixes and with names of its own. The batch id and version attributes are not
// used here; the version goes out as the field nrVersaoXml.
void TNFSeG::LoteEquiplano() {
  Gerador.Prefixo.clear();
  Gerador.wGrupo("lote");
  Gerador.wCampo(tcStr, "#1", "nrLote", 1, 15, 1, NumeroLote);
  Gerador.wCampo(tcInt, "#1", "qtRps", 1, 14, 1, QtdeNotas);
  Gerador.wCampo(tcStr, "#1", "nrVersaoXml", 1, 5, 1, VersaoXML);
  Gerador.wGrupo("prestador");
  Gerador.wCampo(tcStr, "#1", "nrCnpj", 14, 14, 1, FCNPJ);
  Gerador.wCampo(tcStr, "#1", "nrInscricaoMunicipal", 1, 15, 1, IM);
  Gerador.wCampo(tcStr, "#1", "isOptanteSimplesNacional", 1, 14, 1, pnfsConversao::SimNaoToStr(OptanteSimples));
  Gerador.wCampo(tcStr, "#1", "idEntidade", 1, 3, 1, IdEntidadeEquiplano());
  Gerador.wGrupo("/prestador");
  Gerador.wTexto("<listaRps>" + Notas + "</listaRps>");
  Gerador.wGrupo("/lote");
}

// Serves two shapes. At ve100 the city hall's CNPJ comes first, the provider's data is wrapped in
// a group with the digital key, and a fixed version closes the message; at other versions only the
// batch group remains.
void TNFSeG::LoteAgili() {
  const bool v1 = VersaoNFSe == ve100;
  Gerador.Prefixo.clear();
  if (v1) Gerador.wCampo(tcStr, "#1", "UnidadeGestora", 14, 14, 1, FCNPJPrefeitura);
  Gerador.Prefixo = Prefixo3;
  Gerador.wGrupo("LoteRps");
  Gerador.Prefixo = Prefixo4;
  Gerador.wCampo(tcStr, "#1", "NumeroLote", 1, 15, 1, NumeroLote);
  if (v1) {
    Gerador.wGrupo("IdentificacaoPrestador");
    Gerador.wCampo(tcStr, "", "ChaveDigital", 1, 32, 1, ChaveAcessoPrefeitura);
  }
  Gera_CpfCnpj(FCNPJ, true, false);
  Gerador.wCampo(tcStr, "#3", "InscricaoMunicipal", 1, 15, 1, IM);
  // Has to test the same condition as the opening above, or the group would be left unbalanced.
  if (v1) Gerador.wGrupo("/IdentificacaoPrestador");
  Gerador.wCampo(tcInt, "#4", "QuantidadeRps", 1, 2, 1, QtdeNotas);
  ListaRps();
  Gerador.Prefixo = Prefixo3;
  Gerador.wGrupo("/LoteRps");
  if (v1) Gerador.wCampo(tcStr, "#5", "Versao", 4, 4, 1, "1.00");
}

// The batch id is a field here, not an attribute, so it is written from FIdLote, which for this
// provider is built from the RPS number and series, not from the batch number.
void TNFSeG::LoteEL() {
  Gerador.Prefixo.clear();
  Gerador.wGrupo("LoteRps" + aNameSpace);
  Gerador.wCampo(tcStr, "#1", "Id", 13, 32, 1, FIdLote);
  Gerador.wCampo(tcStr, "#1", "NumeroLote", 1, 14, 1, NumeroLote);
  Gerador.wCampo(tcInt, "#1", "QuantidadeRps", 1, 2, 1, QtdeNotas);
  Gerador.wGrupo("IdentificacaoPrestador");
  Gerador.wCampo(tcStr, "#1", "CpfCnpj", 11, 14, 1, FCNPJ);
  // Tells a company from a person by length: 14 digits give "2" and anything else, such as the 11
  // of a CPF, gives "1". This relies on FCNPJ having been stripped to digits.
  Gerador.wCampo(tcStr, "#1", "IndicacaoCpfCnpj", 1, 1, 1, FCNPJ.size() == 14 ? "2" : "1");
  Gerador.wCampo(tcStr, "#1", "InscricaoMunicipal", 1, 15, 1, IM);
  Gerador.wGrupo("/IdentificacaoPrestador");
  Gerador.wTexto("<ListaRps>" + Notas + "</ListaRps>");
  Gerador.wGrupo("/LoteRps");
}

// The version is fixed in the group's text and does not follow VersaoDados. The time of sending is
// taken from the clock, so the same batch built twice gives two different texts.
void TNFSeG::LoteInfisc() {
  Gerador.Prefixo = Prefixo3;
  Gerador.wGrupo("envioLote versao=\"1.0\"");
  Gerador.wCampo(tcStr, "", "CNPJ", 1, 14, 1, FCNPJ);
  Gerador.wCampo(tcStr, "", "dhTrans", 1, 19, 1, dfe::FormatDateTime("yyyy-mm-dd hh:nn:ss", dfe::Agora()));
  Gerador.wTexto(Notas);
  Gerador.wGrupo("/envioLote");
}

void TNFSeG::LoteNFSeBrasil() {
  Gerador.Prefixo = Prefixo3;
  // The municipality's code is an attribute of the batch itself. aVersao and aIdentificador can
  // follow the closing quote because each brings its own leading blank.
  Gerador.wGrupo("LoteRps codMunicipio=\"" + std::to_string(CodMunicipio) + "\"" + aVersao + aIdentificador);
  Gerador.Prefixo = Prefixo4;
  Gerador.wCampo(tcStr, "#1", "NumeroLote", 1, 15, 1, NumeroLote);
  Gerador.wCampo(tcStr, "#2", "Cnpj", 14, 14, 1, FCNPJ);
  Gerador.wCampo(tcStr, "#3", "InscricaoMunicipal", 1, 15, 1, IM);
  Gerador.wCampo(tcInt, "#4", "QuantidadeRps", 1, 2, 1, QtdeNotas);
  ListaRps();
  Gerador.Prefixo = Prefixo3;
  Gerador.wGrupo("/LoteRps");
}

// Login, period and tax regime come first, then the notes in Reg20 and the totals in Reg90. The
// comma is set as decimal sign before any amount is written, so that the rate and the totals get
// it.
void TNFSeG::LoteCONAM() {
  Gerador.Opcoes.DecimalChar = ',';
  Gerador.Prefixo.clear();
  Gerador.wGrupo("Sdt_processarpsin xmlns=\"NFe\"");
  LoginCONAM();
  Gerador.wGrupo("SDTRPS");
  // Year, month and first day all come from DataInicial, so a period across two months is filed
  // under the first. A date of 0 gives empty texts instead of the calendar's day zero.
  Gerador.wCampo(tcStr, "", "Ano", 1, 4, 0, DataInicial ? dfe::FormatDateTime("yyyy", DataInicial) : std::string());
  Gerador.wCampo(tcStr, "", "Mes", 1, 2, 0, DataInicial ? dfe::FormatDateTime("mm", DataInicial) : std::string());
  Gerador.wCampo(tcStr, "", "CPFCNPJ", 1, 14, 0, FCNPJ);
  Gerador.wCampo(tcStr, "", "DTIni", 1, 10, 0,
                 DataInicial ? dfe::FormatDateTime("dd/mm/yyyy", DataInicial) : std::string());
  Gerador.wCampo(tcStr, "", "DTFin", 1, 10, 0,
                 DataFinal ? dfe::FormatDateTime("dd/mm/yyyy", DataFinal) : std::string());
  // An opting provider is always type 4 and adds its date of joining and its rate.
  // ExigibilidadeISS is looked at only for the others.
  if (OptanteSimples == snSim) {
    Gerador.wCampo(tcInt, "", "TipoTrib", 1, 1, 0, 4);
    Gerador.wCampo(tcStr, "", "DtAdeSN", 1, 10, 0,
                   DataOptanteSimples ? dfe::FormatDateTime("dd/mm/yyyy", DataOptanteSimples) : std::string());
    Gerador.wCampo(tcDe2, "", "AlqIssSN_IP", 1, 6, 0, AliquotaSN);
  } else {
    // 0 means that no type fits, and then TipoTrib is not written. Otherwise due tax gives 1, the
    // three forms without tax 2, a suspension of either kind 3 and export 5; 4 is missing because
    // the branch above uses it.
    int tipo = 0;
    switch (ExigibilidadeISS) {
      case exiExigivel:
        tipo = 1;
        break;
      case exiNaoIncidencia:
      case exiIsencao:
      case exiImunidade:
        tipo = 2;
        break;
      case exiSuspensaDecisaoJudicial:
      case exiSuspensaProcessoAdministrativo:
        tipo = 3;
        break;
      case exiExportacao:
        tipo = 5;
        break;
      default:
        break;
    }
    if (tipo) Gerador.wCampo(tcInt, "", "TipoTrib", 1, 1, 0, tipo);
  }
  Gerador.wCampo(tcStr, "", "Versao", 1, 4, 0, "2.00");
  Gerador.wGrupo("Reg20");
  Gerador.wTexto(Notas);
  Gerador.wGrupo("/Reg20");
  Gerador.wGrupo("Reg90");
  // The counts go out as text and the amounts as two-decimal fields. All are read from fields
  // filled before the call, including QtdTributos, and none is counted from Notas.
  Gerador.wCampo(tcStr, "", "QtdRegNormal", 1, 5, 1, std::to_string(QtdeNotas));
  Gerador.wCampo(tcDe2, "", "ValorNFS", 1, 16, 1, ValorTotalServicos);
  Gerador.wCampo(tcDe2, "", "ValorISS", 1, 16, 1, ValorIss);
  Gerador.wCampo(tcDe2, "", "ValorDed", 1, 16, 1, ValorTotalDeducoes);
  Gerador.wCampo(tcDe2, "", "ValorIssRetTom", 1, 16, 1, ValorIssRetido);
  Gerador.wCampo(tcDe2, "", "ValorTributos", 1, 16, 1, ValorTotalTributos);
  Gerador.wCampo(tcStr, "", "QtdReg30", 1, 5, 1, std::to_string(QtdTributos));
  Gerador.wGrupo("/Reg90");
  Gerador.wGrupo("/SDTRPS");
  Gerador.wGrupo("/Sdt_processarpsin");
}

// The prefixes are the other way round from the common layout: Prefixo4 for the batch group and
// Prefixo3 for the fields. Copying the usual order here would rename the elements.
void TNFSeG::LoteGoverna() {
  Gerador.Prefixo = Prefixo4;
  Gerador.wGrupo("LoteRps");
  Gerador.Prefixo = Prefixo3;
  Gerador.wCampo(tcStr, "", "CodCadBic", 1, 15, 1, IM);
  // One municipality, known by its code, gets file version "4"; the others get "1".
  Gerador.wCampo(tcStr, "", "VrsArq", 1, 1, 1, CodMunicipio == 3104007 ? "4" : "1");
  Gerador.wCampo(tcStr, "", "ChvAcs", 30, 30, 1, ChaveAcessoPrefeitura);
  Gerador.wTexto(Notas);
  Gerador.Prefixo = Prefixo4;
  Gerador.wGrupo("/LoteRps");
}

// Writes the header in two lengths. The batch needs the period, the count and the totals; for a
// single note the sender that AbreCabecalhoSP writes is enough.
void TNFSeG::CabecalhoSP(bool soRemetente) {
  // Decimals are suppressed for the header alone. The option is shared by whatever the generator
  // writes next, so it is switched off again once the header is closed.
  Gerador.Opcoes.SuprimirDecimais = true;
  AbreCabecalhoSP();
  if (!soRemetente) {
    Gerador.wCampo(tcStr, "#1", "transacao", 1, 5, 0, Transacao ? "true" : "false");
    Gerador.wCampo(tcDat, "#1", "dtInicio", 1, 10, 1, DataInicial);
    Gerador.wCampo(tcDat, "#1", "dtFim", 1, 10, 1, DataFinal);
    Gerador.wCampo(tcInt, "#1", "QtdRPS", 1, 14, 1, QtdeNotas);
    Gerador.wCampo(tcDe2, "#1", "ValorTotalServicos", 1, 15, 1, ValorTotalServicos);
    Gerador.wCampo(tcDe2, "#1", "ValorTotalDeducoes", 1, 15, 1, ValorTotalDeducoes);
  }
  Gerador.wGrupo("/Cabecalho");
  Gerador.Opcoes.SuprimirDecimais = false;
}

void TNFSeG::LoteSP() {
  CabecalhoSP(false);
  Gerador.wTexto(Notas);
}

// The real message is a complete XML text of its own, carried as the value of the field Webxml in
// an outer call. That is why it is joined as a string first and handed over whole.
void TNFSeG::LoteAssessorPublico() {
  // The clock is read once so that month and year belong to the same moment. Two readings around
  // midnight on New Year's Eve could pair December with the new year.
  const dfe::TDateTime agora = dfe::Agora();
  // IM and VersaoXML are escaped because they are plain values put between hand-written tags.
  // Notas is already markup and would lose its elements if it were escaped.
  const std::string interno = "<NFSE><IDENTIFICACAO><MESCOMP>" + dfe::FormatDateTime("mm", agora) +
                              "</MESCOMP><ANOCOMP>" + dfe::FormatDateTime("yyyy", agora) + "</ANOCOMP><INSCRICAO>" +
                              dfeAuxiliar::EscaparXML(IM) + "</INSCRICAO><VERSAO>" +
                              dfeAuxiliar::EscaparXML(VersaoXML) + "</VERSAO></IDENTIFICACAO><NOTAS>" + Notas +
                              "</NOTAS></NFSE>";
  Gerador.Prefixo.clear();
  Gerador.wGrupo("Nfse.Execute xmlns=\"nfse\"");
  Gerador.wCampo(tcStr, "", "Operacao", 1, 1, 1, "1");
  Gerador.wCampo(tcStr, "", "Usuario", 1, 1, 1, UserWeb);
  Gerador.wCampo(tcStr, "", "Senha", 1, 1, 1, SenhaWeb);
  Gerador.wCampo(tcStr, "", "Webxml", 1, 1, 1, interno);
  Gerador.wGrupo("/Nfse.Execute");
}

// Only decides whether the provider has a synchronous request; the text is the batch's own. For
// the listed providers it returns before the attributes and the buffer are touched.
std::string TNFSeG::Gera_DadosMsgEnviarSincrono() {
  if (NaLista(Provedor,
              {proNenhum,   proTiplan,    proISSNet,   proWebISS,   proGINFES,     proProdemge,    proAbaco,
               proBetha,    proEquiplano, proISSIntel, proGovBR,    proRecife,     proSimplISS,    proThema,
               proRJ,       proPublica,   proBetim,    proFISSLex,  proGoiania,    proIssCuritiba, proBHISS,
               proNatal,    proProdata,   proAgili,    proFreire,   proSpeedGov,   proPronim,      proSalvador,
               proDBSeller, proLexsom,    proABRASFv1, proABRASFv2, proNFSeBrasil, proTinus}))
    return {};
  return Gera_DadosMsgEnviarLote();
}

// Builds the request for a single note. A provider that is neither listed as having none nor
// handled by a branch gets Notas unchanged, so a new provider falls into that case by default.
std::string TNFSeG::Gera_DadosMsgGerarNFSe() {
  PrepararAtributos();
  Gerador.ArquivoFormatoXML.clear();
  if (NaLista(Provedor, {proNenhum, proTiplan,    proISSNet,      proGINFES, proIssDSF,   proProdemge, proAbaco,
                         proBetha,  proEquiplano, proISSIntel,    proGovBR,  proSimplISS, proThema,    proRJ,
                         proBetim,  proFISSLex,   proIssCuritiba, proNatal,  proSpeedGov, proPronim,   proActcon,
                         proInfisc, proSalvador,  proDBSeller,    proLexsom, proABRASFv1, proABRASFv2, proNFSeBrasil,
                         proTinus,  proSiam,      proInfiscv11,   proDSFSJC, proSiat,     proEL}))
    return {};
  // These two send the single note as a batch. Cnpj is written as a plain field whatever the
  // layout version, unlike the common batch, which leaves it to Gera_CpfCnpj.
  if (NaLista(Provedor, {proWebISS, proBHISS})) {
    Gerador.Prefixo = Prefixo3;
    Gerador.wGrupo("LoteRps" + aIdentificador + aVersao);
    Gerador.Prefixo = Prefixo4;
    Gerador.wCampo(tcStr, "#1", "NumeroLote", 1, 15, 1, NumeroLote);
    Gerador.wCampo(tcStr, "#2", "Cnpj", 14, 14, 1, FCNPJ);
    Gerador.wCampo(tcStr, "#3", "InscricaoMunicipal", 1, 15, 1, IM);
    Gerador.wCampo(tcInt, "#4", "QuantidadeRps", 1, 2, 1, QtdeNotas);
    ListaRps();
    Gerador.Prefixo = Prefixo3;
    Gerador.wGrupo("/LoteRps");
    return Gerador.ArquivoFormatoXML;
  }
  // The city hall's CNPJ goes out here at every layout version, whereas LoteAgili writes it only
  // at ve100.
  if (Provedor == proAgili) {
    Gerador.Prefixo.clear();
    Gerador.wCampo(tcStr, "", "UnidadeGestora", 14, 14, 1, FCNPJPrefeitura);
    Gerador.wTexto(Notas);
    return Gerador.ArquivoFormatoXML;
  }
  if (NaLista(Provedor, {proSP, proNotaBlu})) {
    CabecalhoSP(true);
    Gerador.wTexto(Notas);
    return Gerador.ArquivoFormatoXML;
  }
  if (Provedor == proSigep) {
    Gerador.Prefixo = Prefixo4;
    CredenciaisSigep();
    Gerador.wTexto(Notas);
    return Gerador.ArquivoFormatoXML;
  }
  if (Provedor == proSiapSistemas) {
    // Only the first RPS becomes the batch element.
    auto primeira = [this](std::string_view de, std::string_view para) {
      // Replaces the first occurrence in Notas itself, and a text without it stays as it is.
      // Because the member changes, a second call would find the next RPS; Notas has to be set
      // anew before each call.
      const auto p = Notas.find(de);
      if (p != std::string::npos) Notas.replace(p, de.size(), para);
    };
    primeira("<Rps><InfDeclaracao", "<LoteRps><InfDeclaracao");
    primeira("Servico></Rps>", "Servico></LoteRps>");
    return Notas;
  }
  return Notas;
}

}  // namespace nfse::classic

namespace nfse::classic {

// The common ending of the two batch queries. The status query passes false and gets document,
// registration and protocol; the batch query passes true, which adds the extra fields that some
// providers ask for.
void TNFSeG::PrestadorEProtocolo(bool completo) {
  Gerador.Prefixo = Prefixo4;
  // The credentials stand before the Prestador group and under Prefixo4, so they must be written
  // before the prefix changes.
  if (completo && Provedor == proSigep) CredenciaisSigep();
  Gerador.Prefixo = Prefixo3;
  Gerador.wGrupo("Prestador" + aNameSpace);
  Gerador.Prefixo = Prefixo4;
  Gera_CpfCnpj(FCNPJ, VersaoNFSe != ve100 || NaLista(Provedor, {proISSNet, proActcon}), false);
  if (completo && Provedor == ProTecnos) Gerador.wCampo(tcStr, "#3", "RazaoSocial", 1, 115, 1, RazaoSocial);
  if (Provedor != proBetha || !IM.empty())
    Gerador.wCampo(tcStr, completo ? "#4" : "#3", "InscricaoMunicipal", 1, 15, 1, IM);
  if (completo && Provedor == proISSDigital) {
    Gerador.wCampo(tcStr, "#5", "Senha", 6, 10, 1, SenhaWeb);
    Gerador.wCampo(tcStr, "#6", "FraseSecreta", 6, 20, 1, FraseSecreta);
  }
  if (completo && Provedor == proAdm) Gera_ChavesAdm();
  Gerador.Prefixo = Prefixo3;
  Gerador.wGrupo("/Prestador");
  // The protocol follows the closed provider group as its sibling and so takes Prefixo3. It
  // carries the namespace text itself, since it is not inside a group that has it.
  Gerador.wCampo(tcStr, "#4", "Protocolo", 1, 50, 1, Protocolo, "", true, aNameSpace);
}

// Asks for the state of a batch by its protocol. The order is: providers without the request, the
// bare protocol, two small layouts, the provider's own message and last the common one.
std::string TNFSeG::Gera_DadosMsgConsSitLote() {
  PrepararAtributos();
  Gerador.ArquivoFormatoXML.clear();
  if (NaLista(Provedor, {proNenhum, profintelISS, proSaatri, proGoiania, proISSDigital, proISSe, pro4R, proGovDigital,
                         proFiorilli, proCoplan, proProdata, proAgili, proVirtual, proPVH, proFreire, proVitoria,
                         ProTecnos, proSisPMJP, proSystemPro, proABRASFv1, proABRASFv2, proSiam, proFriburgo,
                         proIssDSF, proSiat}))
    return {};
  if (Provedor == proNFSeBrasil) return Protocolo;
  Gerador.Prefixo.clear();
  if (Provedor == proEL) {
    Gerador.wCampo(tcStr, "#1", "identificacaoPrestador", 11, 14, 1, FCNPJ);
    Gerador.wCampo(tcStr, "#2", "numeroProtocolo", 1, 50, 1, Protocolo);
    return Gerador.ArquivoFormatoXML;
  }
  // The field cLote is filled with the protocol received for the batch, not with NumeroLote.
  if (NaLista(Provedor, {proInfisc, proInfiscv11})) {
    Gerador.wCampo(tcStr, "#1", "CNPJ", 14, 14, 1, FCNPJ);
    Gerador.wCampo(tcStr, "#1", "cLote", 1, 15, 1, Protocolo);
    return Gerador.ArquivoFormatoXML;
  }
  // True means that the message is complete in the buffer. On false the common layout is written
  // to that same buffer, so the called method must add nothing before it declines.
  if (MensagemPropria(TServicoProprio::ConsSitLote)) return Gerador.ArquivoFormatoXML;
  PrestadorEProtocolo(false);
  return Gerador.ArquivoFormatoXML;
}

// Asks for the notes of a batch by its protocol. It runs like the status query but has far fewer
// providers without the request, and its common layout is the full one.
std::string TNFSeG::Gera_DadosMsgConsLote() {
  PrepararAtributos();
  Gerador.ArquivoFormatoXML.clear();
  if (NaLista(Provedor, {proNenhum, proABRASFv1, proABRASFv2, proInfisc, proInfiscv11})) return {};
  if (Provedor == proNFSeBrasil) return Protocolo;
  if (Provedor == proSMARAPD) return "<recibo><codrecibo>" + Protocolo + "</codrecibo></recibo>";
  Gerador.Prefixo.clear();
  if (Provedor == proEL) {
    Gerador.wCampo(tcStr, "#1", "identificacaoPrestador", 11, 14, 1, FCNPJ);
    Gerador.wCampo(tcStr, "#2", "numeroProtocolo", 1, 50, 1, Protocolo);
    return Gerador.ArquivoFormatoXML;
  }
  if (MensagemPropria(TServicoProprio::ConsLote)) return Gerador.ArquivoFormatoXML;
  PrestadorEProtocolo(true);
  return Gerador.ArquivoFormatoXML;
}

// Finds a note by the RPS it came from. The common layout writes two sibling groups, the RPS and
// then the provider, both opened under Prefixo3 with their fields under Prefixo4.
std::string TNFSeG::Gera_DadosMsgConsNFSeRPS() {
  PrepararAtributos();
  Gerador.ArquivoFormatoXML.clear();
  if (NaLista(Provedor, {proNenhum, proABRASFv1, proABRASFv2, proSiam, proInfisc, proInfiscv11, proNFSeBrasil}))
    return {};
  Gerador.Prefixo.clear();
  if (Provedor == proEL) {
    Gerador.wCampo(tcStr, "#1", "identificacaoPrestador", 11, 14, 1, FCNPJ);
    Gerador.wCampo(tcStr, "#2", "identificacaoRps", 1, 15, 1, NumeroRps);
    return Gerador.ArquivoFormatoXML;
  }
  if (Provedor == proSigIss) return Notas;
  if (MensagemPropria(TServicoProprio::ConsNFSeRPS)) return Gerador.ArquivoFormatoXML;
  Gerador.Prefixo = Prefixo4;
  if (Provedor == proSigep) CredenciaisSigep();
  Gerador.Prefixo = Prefixo3;
  Gerador.wGrupo("IdentificacaoRps" + aNameSpace);
  Gerador.Prefixo = Prefixo4;
  Gerador.wCampo(tcStr, "#1", "Numero", 1, 15, 1, NumeroRps);
  // proMegaSoft identifies the RPS by number alone, so series and type are left out.
  if (Provedor != proMegaSoft) {
    Gerador.wCampo(tcStr, "#2", "Serie", 1, 5, 1, SerieRps);
    Gerador.wCampo(tcStr, "#3", "Tipo", 1, 1, 1, TipoRps);
  }
  Gerador.Prefixo = Prefixo3;
  Gerador.wGrupo("/IdentificacaoRps");
  Gerador.wGrupo("Prestador" + aNameSpace);
  Gerador.Prefixo = Prefixo4;
  Gera_CpfCnpj(FCNPJ, VersaoNFSe != ve100 || NaLista(Provedor, {proISSNet, pro4R, proActcon}), false);
  if (Provedor == ProTecnos) Gerador.wCampo(tcStr, "#3", "RazaoSocial", 1, 115, 1, RazaoSocial);
  // Here an empty registration is left out for both Betha providers, while the batch does so for
  // proBetha only.
  if (!NaLista(Provedor, {proBetha, proBethav2}) || !IM.empty())
    Gerador.wCampo(tcStr, "#4", "InscricaoMunicipal", 1, 15, 1, IM);
  if (Provedor == proAsten) Gerador.wCampo(tcStr, "#4", "Token", 1, 30, 1, ChaveAcessoPrefeitura);
  if (Provedor == proISSDigital) {
    Gerador.wCampo(tcStr, "#5", "Senha", 6, 10, 1, SenhaWeb);
    Gerador.wCampo(tcStr, "#6", "FraseSecreta", 6, 20, 1, FraseSecreta);
  }
  if (Provedor == proAdm) Gera_ChavesAdm();
  Gerador.Prefixo = Prefixo3;
  Gerador.wGrupo("/Prestador");
  return Gerador.ArquivoFormatoXML;
}

// Works in two stages: first the body that names the note and the reason, then the wrapper that
// the provider wants around it. Providers with a complete message of their own return before the
// second stage.
std::string TNFSeG::Gera_DadosMsgCancelarNFSe() {
  PrepararAtributos();
  Gerador.ArquivoFormatoXML.clear();
  if (NaLista(Provedor, {proNenhum, proABRASFv1, proABRASFv2, proSiam})) return {};
  // The body.
  if (Provedor == proGINFES) {
    // The group's tags have no prefix but its fields do, so the prefix is set after the opening
    // and cleared again before the closing.
    Gerador.Prefixo.clear();
    Gerador.wGrupo("Prestador");
    Gerador.Prefixo = Prefixo4;
    Gerador.wCampo(tcStr, "#1", "Cnpj", 14, 14, 1, FCNPJ);
    Gerador.wCampo(tcStr, "#2", "InscricaoMunicipal", 1, 15, 1, IM);
    Gerador.Prefixo.clear();
    Gerador.wGrupo("/Prestador");
    Gerador.wCampo(tcStr, "#3", "NumeroNfse", 1, 15, 1, NumeroNFSe);
    return Gerador.ArquivoFormatoXML;
  }
  // Only the CNPJ is written here. What identifies the note to be cancelled must come ready in
  // Notas.
  if (NaLista(Provedor, {proInfisc, proInfiscv11})) {
    Gerador.Prefixo.clear();
    Gerador.wCampo(tcStr, "#1", "CNPJ", 14, 14, 1, FCNPJ);
    Gerador.wTexto(Notas);
    return Gerador.ArquivoFormatoXML;
  }
  if (Provedor == proEL) {
    Gerador.Prefixo.clear();
    Gerador.wCampo(tcStr, "#1", "identificacaoPrestador", 11, 14, 1, FCNPJ);
    Gerador.wCampo(tcStr, "#2", "numeroNfse", 1, 15, 1, NumeroNFSe);
    return Gerador.ArquivoFormatoXML;
  }
  if (Provedor == proSigIss) return Notas;
  // Closes the two elements that abertura opens, in reverse order. A wrapper that opens them in
  // its own way can still end with this text as long as it uses the same names and prefixes.
  const std::string fecho = "</" + Prefixo4 + "InfPedidoCancelamento></" + Prefixo3 + "Pedido>";
  const std::string abertura = "<" + Prefixo3 + "Pedido><" + Prefixo4 + "InfPedidoCancelamento" + aIdentificadorCanc + ">";
  // The provider's own body is copied out of the buffer and wrapped here where needed:
  // proIssCuritiba, the two Agili providers and proAdm each have their outer element, and the rest
  // send the body as it is.
  if (MensagemPropria(TServicoProprio::Cancelamento)) {
    const std::string corpo = Gerador.ArquivoFormatoXML;
    if (Provedor == proIssCuritiba) return "<" + Prefixo3 + "Pedido>" + corpo + "</" + Prefixo3 + "Pedido>";
    if (NaLista(Provedor, {proAgili, proAgiliv2}))
      return "<" + Prefixo3 + "PedidoCancelamento>" + corpo + "</" + Prefixo3 + "PedidoCancelamento>";
    if (Provedor == proAdm)
      return "<Pedido><InfPedidoCancelamento" + aIdentificadorCanc + ">" + corpo + "</InfPedidoCancelamento></Pedido>";
    return corpo;
  }
  Gerador.Prefixo = Prefixo4;
  Gerador.wGrupo("IdentificacaoNfse");
  if (Provedor == proCenti) Gerador.wCampo(tcStr, "#4", "Id", 1, 36, 1, IdCanc);
  Gerador.wCampo(tcStr, "#3", "Numero", 1, 15, 1, NumeroNFSe);
  Gera_CpfCnpj(FCNPJ, VersaoNFSe != ve100 || NaLista(Provedor, {pro4R, proActcon}), false);
  if (!NaLista(Provedor, {proBetha, proBethav2}) || !IM.empty())
    Gerador.wCampo(tcStr, "#2", "InscricaoMunicipal", 1, 15, 1, IM);
  // proSigep names the note without its municipality and adds the verification code instead.
  // proCenti sends both.
  if (Provedor != proSigep) Gerador.wCampo(tcInt, "#2", "CodigoMunicipio", 1, 7, 1, CodMunicipio);
  if (NaLista(Provedor, {proSigep, proCenti}))
    Gerador.wCampo(tcStr, "#2", "CodigoVerificacao", 1, 9, 1, CodVerificacaoRPS);
  Gerador.wGrupo("/IdentificacaoNfse");
  if (Provedor == proSigep)
    Gerador.wCampo(tcStr, "#1", "CodigoCancelamento", 2, 2, 1, CodigoCanc);
  else
    Gerador.wCampo(tcStr, "#1", "CodigoCancelamento", 1, 1, 1, CodigoCanc);
  // The reason for cancelling has no common name: each group of providers has its own element, and
  // providers outside these conditions send only the code, even when MotivoCanc is filled.
  if (Provedor == proISSNet) Gerador.wCampo(tcStr, "#1", "MotivoCancelamentoNfse", 1, 255, 0, MotivoCanc);
  if (NaLista(Provedor, {proPublica, ProTecnos, proFriburgo, proModernizacaoPublica}))
    Gerador.wCampo(tcStr, "#1", "MotivoCancelamento", 1, 255, 1, MotivoCanc);
  if (Provedor == proSigep) Gerador.wCampo(tcStr, "#1", "DescricaoCancelamento", 15, 200, 0, MotivoCanc);
  // The body is complete at this point. What follows is joined as plain strings around it, since
  // the generator can only append and the wrapper needs text in front.
  const std::string corpo = Gerador.ArquivoFormatoXML;
  // The request wrapper.
  auto texto = [this](const std::string& nome, const std::string& valor) {
    // Values have to be escaped here because they do not pass through the generator. A password
    // "a&b" would otherwise break the XML.
    return "<" + Prefixo4 + nome + ">" + dfeAuxiliar::EscaparXML(valor) + "</" + Prefixo4 + nome + ">";
  };
  // These providers declare the namespace on Pedido itself. NameSpaceDad is joined without a
  // blank, so it has to bring its own.
  if (NaLista(Provedor, {proWebISSv2, proRecife, proSimplISS, proRJ}))
    return "<" + Prefixo3 + "Pedido" + NameSpaceDad + "><" + Prefixo4 + "InfPedidoCancelamento" + aIdentificadorCanc +
           ">" + corpo + fecho;
  if (NaLista(Provedor, {proFiorilli, ProTecnos, proDeISS}))
    return "<" + Prefixo3 + "Pedido><" + Prefixo4 + "InfPedidoCancelamento " + aIdentificadorCanc +
           " xmlns=\"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd\">" + corpo + fecho;
  // Pedido has no prefix here while the inner element keeps Prefixo4, so neither abertura nor
  // fecho can be used.
  if (Provedor == proSpeedGov)
    return "<Pedido><" + Prefixo4 + "InfPedidoCancelamento" + aIdentificadorCanc + ">" + corpo + "</" + Prefixo4 +
           "InfPedidoCancelamento></Pedido>";
  // The same credentials as CredenciaisSigep writes, placed before Pedido and so outside the body.
  if (Provedor == proSigep)
    return "<" + Prefixo4 + "credenciais>" + texto("usuario", UserWeb) + texto("senha", SenhaWeb) +
           texto("chavePrivada", ChaveAcessoPrefeitura) + "</" + Prefixo4 + "credenciais>" + abertura + corpo + fecho;
  // Repeats the requester group of the batch by hand, with the document always written as Cnpj.
  if (Provedor == proElotech)
    return "<" + Prefixo4 + "IdentificacaoRequerente><" + Prefixo4 + "CpfCnpj>" + texto("Cnpj", FCNPJ) + "</" +
           Prefixo4 + "CpfCnpj>" + texto("InscricaoMunicipal", IM) + texto("Senha", SenhaWeb) +
           texto("Homologa", Transacao ? "true" : "false") + "</" + Prefixo4 + "IdentificacaoRequerente>" + abertura +
           corpo + fecho;
  return abertura + corpo + fecho;
}

// Searches notes by whichever filters are filled. The provider group is always written in the
// common layout, and number, period, taker and intermediary follow only when their fields have a
// value, in this order.
std::string TNFSeG::Gera_DadosMsgConsNFSe() {
  PrepararAtributos();
  Gerador.ArquivoFormatoXML.clear();
  if (NaLista(Provedor, {proNenhum, proABRASFv1, proABRASFv2, proSiam})) return {};
  if (MensagemPropria(TServicoProprio::ConsNFSe)) return Gerador.ArquivoFormatoXML;
  const bool agrupado = VersaoNFSe != ve100 || NaLista(Provedor, {proISSNet, proActcon});
  Gerador.Prefixo = Prefixo4;
  if (Provedor == proSigep) CredenciaisSigep();
  Gerador.Prefixo = Prefixo3;
  Gerador.wGrupo("Prestador" + aNameSpace);
  Gerador.Prefixo = Prefixo4;
  Gera_CpfCnpj(FCNPJ, agrupado, false);
  if (Provedor != proBetha || !IM.empty()) Gerador.wCampo(tcStr, "#4", "InscricaoMunicipal", 1, 15, 1, IM);
  if (Provedor == proISSDigital) {
    Gerador.wCampo(tcStr, "#5", "Senha", 6, 10, 1, SenhaWeb);
    Gerador.wCampo(tcStr, "#6", "FraseSecreta", 6, 20, 1, FraseSecreta);
  }
  Gerador.Prefixo = Prefixo3;
  Gerador.wGrupo("/Prestador");
  // These providers search by a range of numbers, so a single note is asked for with the same
  // number at both ends: 120 gives 120 to 120.
  const bool faixa = NaLista(Provedor, {proWebISSv2, proPublica, proPVH, ProTecnos, proSisPMJP, proSystemPro, proRLZ});
  if (!NumeroNFSe.empty()) {
    if (faixa) {
      Gerador.wGrupo("Faixa");
      Gerador.wCampo(tcStr, "#5", "NumeroNfseInicial", 1, 15, 1, NumeroNFSe);
      Gerador.wCampo(tcStr, "#6", "NumeroNfseFinal", 1, 15, 1, NumeroNFSe);
      Gerador.wGrupo("/Faixa");
    } else {
      Gerador.wCampo(tcStr, "#5", "NumeroNfse", 1, 15, 1, NumeroNFSe, "", true, aNameSpace);
    }
  }
  // Both dates are needed, and one alone is ignored. For the two providers named here the period
  // is never written, even when it is filled.
  if (DataInicial > 0 && DataFinal > 0 && !NaLista(Provedor, {proWebISSv2, proPVH})) {
    Gerador.wGrupo("PeriodoEmissao" + aNameSpace);
    Gerador.wCampo(tcDat, "#5", "DataInicial", 10, 10, 1, DataInicial);
    Gerador.wCampo(tcDat, "#6", "DataFinal", 10, 10, 1, DataFinal);
    Gerador.wGrupo("/PeriodoEmissao");
  }
  // One of the two is enough to open the group, and then both are written, so the other may go out
  // empty.
  if (!CNPJTomador.empty() || !IMTomador.empty()) {
    Gerador.wGrupo("Tomador" + aNameSpace);
    Gerador.Prefixo = Prefixo4;
    Gera_CpfCnpj(CNPJTomador, true, false);
    Gerador.wCampo(tcStr, "#4", "InscricaoMunicipal", 1, 15, 1, IMTomador);
    Gerador.Prefixo = Prefixo3;
    Gerador.wGrupo("/Tomador");
  }
  // Unlike the taker, the intermediary needs both name and document; a registration on its own
  // does not open the group.
  if (!NomeInter.empty() && !CNPJInter.empty()) {
    Gerador.wGrupo("IntermediarioServico" + aNameSpace);
    Gerador.Prefixo = Prefixo4;
    Gerador.wCampo(tcStr, "#4", "RazaoSocial", 1, 115, 1, NomeInter);
    Gera_CpfCnpj(CNPJInter, agrupado, false);
    Gerador.wCampo(tcStr, "#4", "InscricaoMunicipal", 1, 15, 1, IMInter);
    Gerador.Prefixo = Prefixo3;
    Gerador.wGrupo("/IntermediarioServico");
  }
  // Only these providers page their results. Pagina has to be set by the caller, who raises it to
  // get the next page.
  if (NaLista(Provedor, {proWebISSv2, profintelISS, proDigifred, proFiorilli, proPVH, ProTecnos, proSisPMJP,
                         proSystemPro, proPronimv2, proRLZ}))
    Gerador.wCampo(tcInt, "#4", "Pagina", 1, 6, 1, Pagina);
  return Gerador.ArquivoFormatoXML;
}

// Only proEL works with sessions, so any other provider gets an empty text. This message logs in
// with the provider's document and password.
std::string TNFSeG::Gera_DadosMsgAbrirSessao() {
  PrepararAtributos();
  Gerador.ArquivoFormatoXML.clear();
  if (Provedor != proEL) return {};
  Gerador.Prefixo = Prefixo3;
  Gerador.wGrupo("autenticarContribuinte");
  Gerador.Prefixo = Prefixo4;
  Gerador.wCampo(tcStr, "#1", "identificacaoPrestador", 14, 14, 1, FCNPJ);
  Gerador.wCampo(tcStr, "#2", "senha", 1, 14, 1, SenhaWeb);
  Gerador.Prefixo = Prefixo3;
  Gerador.wGrupo("/autenticarContribuinte");
  return Gerador.ArquivoFormatoXML;
}

// Ends the session named by HashIdent, which must hold the identifier of the open session before
// the call.
std::string TNFSeG::Gera_DadosMsgFecharSessao() {
  PrepararAtributos();
  Gerador.ArquivoFormatoXML.clear();
  if (Provedor != proEL) return {};
  Gerador.Prefixo = Prefixo3;
  Gerador.wGrupo("finalizarSessao");
  Gerador.Prefixo = Prefixo4;
  Gerador.wCampo(tcStr, "#1", "hashIdentificador", 1, 40, 1, HashIdent);
  Gerador.Prefixo = Prefixo3;
  Gerador.wGrupo("/finalizarSessao");
  return Gerador.ArquivoFormatoXML;
}

// Asks for the address at which a note can be seen. The common layout is the provider group,
// followed by the note's number and its municipal tax code as siblings.
std::string TNFSeG::Gera_DadosMsgConsURLNFSe() {
  PrepararAtributos();
  Gerador.ArquivoFormatoXML.clear();
  // The same systems as the batch status have no such request.
  if (NaLista(Provedor, {proNenhum, profintelISS, proSaatri, proGoiania, proISSDigital, proISSe, pro4R, proGovDigital,
                         proFiorilli, proCoplan, proProdata, proAgili, proVirtual, proPVH, proFreire, proVitoria,
                         ProTecnos, proSisPMJP, proSystemPro, proABRASFv1, proABRASFv2, proSiam, proFriburgo}))
    return {};
  Gerador.Prefixo = Prefixo3;
  Gerador.wGrupo("Prestador" + aNameSpace);
  Gerador.Prefixo = Prefixo4;
  Gera_CpfCnpj(FCNPJ, VersaoNFSe != ve100 || NaLista(Provedor, {proISSNet, proActcon}), false);
  if (!NaLista(Provedor, {proBetha, proBethav2}) || !IM.empty())
    Gerador.wCampo(tcStr, "#3", "InscricaoMunicipal", 1, 15, 1, IM);
  // Number and tax code belong outside the provider group, so the prefix goes back to Prefixo3
  // before the closing and stays there for both.
  Gerador.Prefixo = Prefixo3;
  Gerador.wGrupo("/Prestador");
  Gerador.wCampo(tcStr, "#4", "Numero", 1, 15, 1, NumeroNFSe);
  Gerador.wCampo(tcStr, "#5", "CodigoTributacaoMunicipio", 1, 20, 0, CodigoTribMun);
  return Gerador.ArquivoFormatoXML;
}

}  // namespace nfse::classic
