/*
 * Builds, reads and loads CT-e event requests. An event enters the Evento list from an INI
 * (LerFromIni) or from XML (LerXMLFromString), and GerarXML then writes one item of the list into
 * the shared generator. The common envelope is written by GerarXML itself, while Escritor writes
 * the part that depends on the event type. The event type thus steers three places that must
 * agree: the kTipos table, the switch in Escritor and the switch in LerFromIni. Problems in the
 * data become alerts in the generator; missing files, bad INI text and bad dates are thrown.
 */
#include "engines/cte/EventoCTe.h"

#include "engines/cte/RetEventoCTe.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeUtil.h"
#include "engines/core/DFeException.h"
#include "engines/core/Gerador.h"
#include "engines/core/Leitor.h"
#include "engines/core/dfe/DfeEventIni.h"
#include "engines/core/dfe/DfeKind.h"
#include "engines/core/ssl/Signature.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Texto.h"

#include <charconv>
#include <filesystem>
#include <cstdio>

namespace cte {

namespace detail_eventocte {

namespace dc = dfeConversao;
using dc::tcDe2;
using dc::tcDe4;
using dc::tcDe6;
using dc::tcInt;
using dc::tcStr;

// Goes into the xCondUso element of a correction letter through SetxCondUso. It is written without
// accents and is one string: the pieces join with no separator, so each must end in its own space
// where one is needed.
constexpr const char* kCondUso =
    "A Carta de Correcao e disciplinada pelo Art. 58-B do CONVENIO/SINIEF 06/89: Fica permitida a utilizacao de "
    "carta de correcao, para regularizacao de erro ocorrido na emissao de documentos fiscais relativos a prestacao "
    "de servico de transporte, desde que o erro nao esteja relacionado com: I - as variaveis que determinam o valor "
    "do imposto tais como: base de calculo, aliquota, diferenca de preco, quantidade, valor da prestacao;II - a "
    "correcao de dados cadastrais que implique mudanca do emitente, tomador, remetente ou do destinatario;III - a "
    "data de emissao ou de saida.";
// The texts here are shared by several fields, so a change shows up in the alerts of all of them.
constexpr const char* kInvalido = "Conteúdo inválido";
constexpr const char* kSiglaUF = "Sigla da UF";
constexpr const char* kIE = "Inscrição Estadual";
constexpr const char* kDataEmissao = "Data de emissão";

// The event types the CT-e knows: the description written in the request and the text shown
// to people (nullptr: the same).
struct TipoEventoCTe {
  // The search key used by Tipo; the first row with it wins.
  dc::TpcnTpEvento tipo;
  // Goes into the XML as descEvento, without accents.
  const char* descEvento;
  // Returned by DescricaoTipoEvento and not written to the request, so it may carry accents.
  const char* exibicao;
};

// Wider than what Escritor can write: a type such as teEncerramento has a description here but no
// case in Detalhe, so its detEvento stays empty. Going the other way, a type added to Detalhe
// needs a row here, or its descEvento would be empty.
constexpr TipoEventoCTe kTipos[] = {
    {dc::teCCe, "Carta de Correcao", "CARTA DE CORREÇÃO ELETRÔNICA"},
    {dc::teCancelamento, "Cancelamento", "CANCELAMENTO DO CT-e"},
    {dc::teManifDestConfirmacao, "Confirmacao da Operacao", "CONFIRMAÇÃO DA OPERAÇÃO"},
    {dc::teManifDestCiencia, "Ciencia da Operacao", "CIÊNCIA DA OPERAÇÃO"},
    {dc::teManifDestDesconhecimento, "Desconhecimento da Operacao", "DESCONHECIMENTO DA OPERAÇÃO"},
    {dc::teManifDestOperNaoRealizada, "Operacao nao Realizada", "OPERAÇÃO NÃO REALIZADA"},
    {dc::teEncerramento, "Encerramento", "ENCERRAMENTO"},
    {dc::teEPEC, "EPEC", "EPEC"},
    {dc::teInclusaoCondutor, "Inclusao Condutor", "INCLUSÃO CONDUTOR"},
    {dc::teMultiModal, "Registro Multimodal", "REGISTRO MULTIMODAL"},
    {dc::teRegistroPassagem, "Registro de Passagem", "REGISTRO DE PASSAGEM"},
    {dc::teRegistroPassagemBRId, "Registro de Passagem BRId", "REGISTRO DE PASSAGEM BRID"},
    {dc::teEPECNFe, "EPEC", "EPEC"},
    {dc::teRegistroCTe, "CT-e Autorizado para NF-e", nullptr},
    {dc::teRegistroPassagemNFeCancelado, "Registro de Passagem para NF-e Cancelado", nullptr},
    {dc::teRegistroPassagemNFeRFID, "Registro de Passagem para NF-e RFID", nullptr},
    {dc::teCTeCancelado, "CT-e Cancelado", nullptr},
    {dc::teMDFeCancelado, "MDF-e Cancelado", nullptr},
    {dc::teMDFeCancelado2, "MDF-e Cancelado", nullptr},
    {dc::teVistoriaSuframa, "Vistoria SUFRAMA", nullptr},
    {dc::teConfInternalizacao, "Confirmacao de Internalizacao da Mercadoria na SUFRAMA", nullptr},
    {dc::teCTeAutorizado, "CT-e Autorizado", nullptr},
    {dc::teMDFeAutorizado, "MDF-e Autorizado", nullptr},
    {dc::teMDFeAutorizado2, "MDF-e Autorizado", nullptr},
    {dc::tePrestDesacordo, "Prestacao do Servico em Desacordo", "Prestação do Serviço em Desacordo"},
    {dc::teGTV, "Informacoes da GTV", "Informações da GTV"},
    // The authority's own spelling: the request must carry it as published.
    {dc::teAutCteComplementar, "Autorizado CTe Complemetnar", "Autorizado CTe Complementar"},
    {dc::teCancCteComplementar, "Cancelado CTe Complementar", nullptr},
    {dc::teCTeSubstituicao, "CTe de Substituicao", nullptr},
    {dc::teCTeAnulacao, "CTe de Anulacao", nullptr},
    {dc::teLiberacaoEPEC, "Liberacao de EPEC", nullptr},
    {dc::teLiberacaoPrazoCanc, "Liberacao Prazo Cancelamento", nullptr},
    {dc::teAutorizadoRedespacho, "Autorizado Redespacho", nullptr},
    {dc::teautorizadoRedespIntermed, "Autorizado Redespacho Intermediario", nullptr},
    {dc::teAutorizadoSubcontratacao, "Autorizado Subcontratacao", nullptr},
    {dc::teautorizadoServMultimodal, "Autorizado Servico Vinculado Multimodal", nullptr},
    {dc::teComprEntrega, "Comprovante de Entrega do CT-e", nullptr},
    {dc::teCancComprEntrega, "Cancelamento do Comprovante de Entrega do CT-e", nullptr},
    {dc::teCancPrestDesacordo, "Cancelamento Prestacao do Servico em Desacordo", nullptr},
    {dc::teInsucessoEntregaCTe, "Insucesso na Entrega do CT-e", nullptr},
    {dc::teCancInsucessoEntregaCTe, "Cancelamento do Insucesso de Entrega do CT-e", nullptr},
};

// The pointer leads into the constant table and stays valid. A null result means an unlisted type,
// and callers must test for it.
const TipoEventoCTe* Tipo(dc::TpcnTpEvento t) {
  for (const TipoEventoCTe& e : kTipos)
    if (e.tipo == t) return &e;
  return nullptr;
}

// Used where the state serves to pick a time offset, which needs some state even when the event
// names none.
std::string UFouDF(const std::string& UF) { return UF.empty() ? std::string("DF") : UF; }

// The offset depends on the state and on the time zone configuration. The result has the form
// 2024-05-10T14:30:00-03:00: 19 characters of date and time plus 6 of offset, the 25 that the
// fields below demand.
std::string DataHoraFuso(dfe::TDateTime dh, const std::string& UF) {
  return dfeAuxiliar::DataHoraComFuso(dh, UF, dfeAuxiliar::ObterTimeZoneConf());
}

// "ISENTO" as it is; otherwise the digits.
std::string TextoIE(const std::string& IE) {
  // Trimmed before the comparison, so blanks around "ISENTO" do not turn it into an empty run of
  // digits. "12.345-6" becomes "123456".
  const std::string ie(qv::text::Apara(IE));
  return ie == "ISENTO" ? ie : qv::text::SoDigitos(ie);
}

// Writes the event groups of one request; the batch keeps the model.
class Escritor {
 public:
  // Keeps references to the generator and the options, so it must not outlive them. GerarXML uses
  // it as a temporary for one call.
  Escritor(dfe::TGerador& g, const TEventoCTeOpcoes& opcoes, TVersaoCTe versao)
      : g_(g), opcoes_(opcoes), versao_(versao) {}

  // Each case opens its own group, writes the description first and closes the group, in the order
  // of calls, which is the order of the elements in the XML. A type without a case writes nothing
  // at all, not even the description.
  void Detalhe(const TInfEvento& e) {
    const TDetEvento& d = e.detEvento;
    switch (e.tpEvento) {
      case dc::teCCe: CCe(e, d); break;
      case dc::teCancelamento:
        Grupo("evCancCTe", e, "EP02");
        g_.wCampo(tcStr, "EP03", "nProt", 15, 15, 1, d.nProt);
        g_.wCampo(tcStr, "EP04", "xJust", 15, 255, 1, d.xJust);
        g_.wGrupo("/evCancCTe");
        break;
      case dc::teEPEC: EPEC(e, d); break;
      case dc::teMultiModal:
        Grupo("evRegMultimodal", e, "EP02");
        g_.wCampo(tcStr, "EP03", "xRegistro", 15, 1000, 1, d.xRegistro);
        g_.wCampo(tcStr, "EP04", "nDoc", 1, 43, 0, d.nDoc);
        g_.wGrupo("/evRegMultimodal");
        break;
      case dc::tePrestDesacordo:
        Grupo("evPrestDesacordo", e, "EP02");
        // Constant: the event itself states the disagreement, so there is no field to take it
        // from.
        g_.wCampo(tcStr, "EP03", "indDesacordoOper", 1, 1, 1, std::string("1"));
        g_.wCampo(tcStr, "EP04", "xObs", 15, 255, 1, d.xOBS);
        g_.wGrupo("/evPrestDesacordo");
        break;
      case dc::teCancPrestDesacordo:
        Grupo("evCancPrestDesacordo", e, "EP02");
        // nProt carries the protocol of the disagreement event here, and it may be shorter than
        // the 15 characters other events require.
        g_.wCampo(tcStr, "EP03", "nProtEvPrestDes", 1, 15, 1, d.nProt);
        g_.wGrupo("/evCancPrestDesacordo");
        break;
      case dc::teGTV: GTV(e, d); break;
      case dc::teComprEntrega: ComprovanteEntrega(e, d); break;
      case dc::teCancComprEntrega:
        Grupo("evCancCECTe", e, "IP02");
        g_.wCampo(tcStr, "IP03", "nProt", 15, 15, 1, d.nProt);
        // Two protocols go out: nProt and the separate nProtCE, each of exactly 15 characters. The
        // cancelled failed delivery below does the same with nProtIE.
        g_.wCampo(tcStr, "IP04", "nProtCE", 15, 15, 1, d.nProtCE);
        g_.wGrupo("/evCancCECTe");
        break;
      case dc::teInsucessoEntregaCTe: InsucessoEntrega(e, d); break;
      case dc::teCancInsucessoEntregaCTe:
        Grupo("evCancIECTe", e, "IP02");
        g_.wCampo(tcStr, "IP03", "nProt", 15, 15, 1, d.nProt);
        g_.wCampo(tcStr, "IP04", "nProtIE", 15, 15, 1, d.nProtIE);
        g_.wGrupo("/evCancIECTe");
        break;
      default: break;
    }
  }

 private:
  // Opens the group and writes its description, whose bounds are its own length.
  void Grupo(const char* tag, const TInfEvento& e, const char* idDesc) {
    g_.wGrupo(tag);
    const std::string desc = e.DescEvento();
    // For "Cancelamento" both bounds are 12, so the length check cannot fail. The narrowing is
    // harmless as the longest text of kTipos is far below the int16 limit.
    const auto n = static_cast<std::int16_t>(desc.size());
    g_.wCampo(tcStr, idDesc, "descEvento", n, n, 1, desc);
  }

  // Writes one infCorrecao for each correction and then the conditions of use once. Without
  // corrections, the group holds just the description and the conditions.
  void CCe(const TInfEvento& e, const TDetEvento& d) {
    Grupo("evCCeCTe", e, "EP02");
    for (int i = 0; i < d.infCorrecao.Count(); ++i) {
      const TInfCorrecaoCollectionItem& c = d.infCorrecao[i];
      g_.wGrupo("infCorrecao");
      g_.wCampo(tcStr, "EP04", "grupoAlterado", 1, 20, 1, c.grupoAlterado);
      g_.wCampo(tcStr, "EP05", "campoAlterado", 1, 20, 1, c.campoAlterado);
      g_.wCampo(tcStr, "EP06", "valorAlterado", 1, 500, 1, c.valorAlterado);
      g_.wCampo(tcInt, "EP07", "nroItemAlterado", 2, 2, 0, c.nroItemAlterado);
      g_.wGrupo("/infCorrecao");
    }
    g_.wCampo(tcStr, "EP08", "xCondUso", 1, 5000, 1, d.xCondUso());
    g_.wGrupo("/evCCeCTe");
  }

  // Writes the state before checking it, so a wrong one is still visible in the XML next to its
  // alert.
  void UF(const char* id, const char* tag, const std::string& uf) {
    g_.wCampo(tcStr, id, tag, 2, 2, 1, uf, kSiglaUF);
    if (!DFeUtil::ValidarUF(uf)) g_.wAlerta(id, tag, kSiglaUF, kInvalido);
  }

  // Layout 2.00 and the later ones differ in two places: the name of the service taker's group,
  // and the two fields at the end that 2.00 does not get.
  void EPEC(const TInfEvento& e, const TDetEvento& d) {
    const bool v3 = versao_ != ve200;
    Grupo("evEPECCTe", e, "EP02");
    g_.wCampo(tcStr, "EP04", "xJust", 15, 255, 1, d.xJust);
    g_.wCampo(tcDe2, "EP05", "vICMS", 1, 15, 1, d.vICMS, "Valor do ICMS");
    g_.wCampo(tcDe2, "EP05", "vICMSST", 1, 15, 0, d.vICMSST, "Valor do ICMS");
    g_.wCampo(tcDe2, "EP06", "vTPrest", 1, 15, 1, d.vTPrest, "Valor total da prestação do serviço");
    g_.wCampo(tcDe2, "EP07", "vCarga", 1, 15, 1, d.vCarga, "Valor total da mercadoria");
    // Kept in a variable because the closing tag has to match the opening one in both versions.
    const char* toma = v3 ? "toma4" : "toma04";
    g_.wGrupo(toma);
    g_.wCampo(tcStr, "EP09", "toma", 1, 1, 1, TomadorToStr(d.toma), "Tomador do Serviço");
    UF("EP10", "UF", d.UF);
    g_.wCampoCNPJCPF("EP11", "EP12", d.CNPJCPF, true, true);
    // An empty registration is left out with no alert. One that is present is checked against the
    // taker's own state, since the check depends on it, and here it does not depend on
    // ValidarInscricoes.
    if (!d.IE.empty()) {
      const std::string ie = TextoIE(d.IE);
      g_.wCampo(tcStr, "EP13", "IE", 0, 14, 0, ie, kIE);
      if (!DFeUtil::ValidarIE(ie, d.UF)) g_.wAlerta("EP13", "IE", kIE, kInvalido);
    }
    g_.wGrupo(std::string("/") + toma);
    g_.wCampo(tcStr, "EP14", "modal", 2, 2, 1, dc::TpModalToStr(d.modal), "Tipo de Modal");
    UF("EP15", "UFIni", d.UFIni);
    UF("EP16", "UFFim", d.UFFim);
    if (v3) {
      // The schema admits only a normal document here, whatever the model holds.
      g_.wCampo(tcStr, "EP17", "tpCTe", 1, 1, 1, std::string("0"), "Tipo do Conhecimento");
      // The offset comes from the service taker's state, or DF when it is empty.
      g_.wCampo(tcStr, "EP18", "dhEmi", 25, 25, 1, DataHoraFuso(d.dhEmi, UFouDF(d.UF)), kDataEmissao);
    }
    g_.wGrupo("/evEPECCTe");
  }

  // Writes the sender or the recipient of a guide. The field ids come in as parameters because the
  // same elements are numbered differently in the two groups, and the ids name the field in the
  // alerts.
  void Parte(const TInfRemDest& p, const char* tag, const char* idCNPJ, const char* idCPF, const char* idIE,
             const char* idUF, const char* idNome) {
    g_.wGrupo(tag);
    g_.wCampoCNPJCPF(idCNPJ, idCPF, p.CNPJCPF, true, true);
    // Tested after trimming, so a registration made of blanks counts as absent.
    if (!std::string(qv::text::Apara(p.IE)).empty()) {
      const std::string ie = TextoIE(p.IE);
      g_.wCampo(tcStr, idIE, "IE", 0, 14, 1, ie, kIE);
      // The check of the check digits is optional here: with ValidarInscricoes off, the number is
      // written without it.
      if (opcoes_.ValidarInscricoes && !DFeUtil::ValidarIE(ie, p.UF)) g_.wAlerta(idIE, "IE", kIE, kInvalido);
    }
    g_.wCampo(tcStr, idUF, "UF", 2, 2, 1, p.UF, kSiglaUF);
    g_.wCampo(tcStr, idNome, "xNome", 2, 60, 1, p.xNome, "Razão social ou Nome");
    g_.wGrupo(std::string("/") + tag);
  }

  // Writes one infGTV for each guide, with its cargo kinds first, then sender, recipient and
  // vehicle. The calls follow the order of the elements and should not be regrouped.
  void GTV(const TInfEvento& e, const TDetEvento& d) {
    Grupo("evGTV", e, "EP02");
    for (int i = 0; i < d.infGTV.Count(); ++i) {
      const TInfGTVCollectionItem& v = d.infGTV[i];
      g_.wGrupo("infGTV");
      g_.wCampo(tcStr, "EP04", "nDoc", 20, 20, 1, v.nDoc);
      g_.wCampo(tcStr, "EP05", "id", 20, 20, 1, v.id);
      g_.wCampo(tcStr, "EP06", "serie", 3, 3, 0, v.serie);
      g_.wCampo(tcStr, "EP07", "subserie", 3, 3, 0, v.subserie);
      g_.wCampo(dc::tcDat, "EP08", "dEmi", 10, 10, 1, dfe::Data(v.dEmi));
      g_.wCampo(tcInt, "EP09", "nDV", 1, 1, 1, v.nDV);
      g_.wCampo(tcDe4, "EP10", "qCarga", 1, 15, 1, v.qCarga);
      for (int k = 0; k < v.infEspecie.Count(); ++k) {
        const TInfEspecieCollectionItem& s = v.infEspecie[k];
        g_.wGrupo("infEspecie");
        g_.wCampo(tcStr, "EP12", "tpEspecie", 1, 1, 1, EspecieToStr(s.tpEspecie));
        g_.wCampo(tcDe2, "EP13", "vEspecie", 1, 15, 0, s.vEspecie);
        g_.wGrupo("/infEspecie");
      }
      Parte(v.rem, "rem", "EP15", "EP16", "EP17", "EP18", "EP19");
      Parte(v.dest, "dest", "EP21", "EP22", "EP23", "EP24", "EP25");
      g_.wCampo(tcStr, "EP26", "placa", 7, 7, 0, v.placa, "Placa do Veículo");
      g_.wCampo(tcStr, "EP27", "UF", 2, 2, 0, v.UF, kSiglaUF);
      g_.wCampo(tcStr, "EP28", "RNTRC", 6, 8, 0, v.RNTRC, "Registro Nacional de Transportadores Rodoviários de Carga");
      g_.wGrupo("/infGTV");
    }
    g_.wGrupo("/evGTV");
  }

  // Shared by the delivery receipt and the failed delivery, which both list the NF-e keys at the
  // end of their group. With no entries it writes nothing.
  void Entregas(const TDetEvento& d) {
    for (int i = 0; i < d.infEntrega.Count(); ++i) {
      g_.wGrupo("infEntrega");
      g_.wCampo(tcStr, "EP12", "chNFe", 44, 44, 1, d.infEntrega[i].chNFe);
      g_.wGrupo("/infEntrega");
    }
  }

  // The ids differ between the two events. With six decimals, a latitude takes at most 10
  // characters (-89.123456) and a longitude 11 (-179.123456), because its whole part can have
  // three digits.
  void Posicao(const char* idLat, const char* idLon, const TDetEvento& d) {
    g_.wCampo(tcDe6, idLat, "latitude", 1, 10, 0, d.latitude);
    g_.wCampo(tcDe6, idLon, "longitude", 1, 11, 0, d.longitude);
  }

  // The sequence of calls decides the XML, not the ids: EP05 is written before EP04 on purpose of
  // that order, so do not sort these lines by id.
  void ComprovanteEntrega(const TInfEvento& e, const TDetEvento& d) {
    // Serves just to work out the offsets of the two dates; the state itself is not written.
    const std::string uf = UFouDF(d.UF);
    Grupo("evCECTe", e, "EP02");
    g_.wCampo(tcStr, "EP03", "nProt", 15, 15, 1, d.nProt);
    g_.wCampo(tcStr, "EP05", "dhEntrega", 25, 25, 1, DataHoraFuso(d.dhEntrega, uf), kDataEmissao);
    g_.wCampo(tcStr, "EP04", "nDoc", 2, 20, 1, d.nDoc);
    g_.wCampo(tcStr, "EP06", "xNome", 2, 60, 1, d.xNome);
    Posicao("EP07", "EP08", d);
    g_.wCampo(tcStr, "EP09", "hashEntrega", 28, 28, 1, d.hashEntrega);
    g_.wCampo(tcStr, "EP10", "dhHashEntrega", 25, 25, 1, DataHoraFuso(d.dhHashEntrega, uf), kDataEmissao);
    Entregas(d);
    g_.wGrupo("/evCECTe");
  }

  // Mirrors the delivery receipt, with the attempt, its number and the reason in place of the
  // receiver. Here too EP05 goes out before EP04.
  void InsucessoEntrega(const TInfEvento& e, const TDetEvento& d) {
    const std::string uf = UFouDF(d.UF);
    Grupo("evIECTe", e, "EP02");
    g_.wCampo(tcStr, "EP03", "nProt", 15, 15, 1, d.nProt);
    g_.wCampo(tcStr, "EP05", "dhTentativaEntrega", 25, 25, 1, DataHoraFuso(d.dhTentativaEntrega, uf), kDataEmissao);
    g_.wCampo(tcInt, "EP04", "nTentativa", 3, 3, 0, d.nTentativa);
    g_.wCampo(tcStr, "EP06", "tpMotivo", 1, 1, 1, TpMotivoToStr(d.tpMotivo));
    g_.wCampo(tcStr, "EP07", "xJustMotivo", 25, 250, 0, d.xJustMotivo);
    Posicao("EP08", "EP09", d);
    g_.wCampo(tcStr, "EP10", "hashTentativaEntrega", 28, 28, 1, d.hashTentativaEntrega);
    g_.wCampo(tcStr, "EP11", "dhHashTentativaEntrega", 25, 25, 1, DataHoraFuso(d.dhHashTentativaEntrega, uf),
              kDataEmissao);
    Entregas(d);
    g_.wGrupo("/evIECTe");
  }

  dfe::TGerador& g_;
  const TEventoCTeOpcoes& opcoes_;
  TVersaoCTe versao_;
};

}  // namespace detail_eventocte

namespace de = detail_eventocte;

// Ignores its argument and stores the fixed text, so no caller can change the conditions of use.
void TDetEvento::SetxCondUso(const std::string&) { FxCondUso = de::kCondUso; }

// A code that was set wins. Otherwise the first two characters of the key give the state: a key
// starting with 35 gives 35. A short key, or one whose first two characters are not a number,
// gives 0.
int TInfEvento::cOrgao() const {
  if (FcOrgao != 0) return FcOrgao;
  int v = 0;
  if (chCTe.size() < 2) return 0;
  const auto r = std::from_chars(chCTe.data(), chCTe.data() + 2, v);
  // The test of r.ptr demands that both characters were used; "3A" would otherwise pass as 3.
  return r.ec == std::errc() && r.ptr == chCTe.data() + 2 ? v : 0;
}

// An unlisted type gives an empty text here, where DescricaoTipoEvento gives a readable one.
std::string TInfEvento::DescEvento() const {
  const de::TipoEventoCTe* t = de::Tipo(tpEvento);
  return t ? t->descEvento : "";
}

std::string TInfEvento::TipoEvento() const { return dfeConversao::TpEventoToStr(tpEvento); }

// Takes the display text and falls back to the request's description when the row has none, so
// teCTeCancelado gives "CT-e Cancelado".
std::string TInfEvento::DescricaoTipoEvento(dfeConversao::TpcnTpEvento tpEvento) {
  const de::TipoEventoCTe* t = de::Tipo(tpEvento);
  if (!t) return "Não Definido";
  return t->exibicao ? t->exibicao : t->descEvento;
}

// The signature object exists from the start. Constructor and destructor are defined here because
// unique_ptr needs the complete TSignature type to delete it.
TInfEventoCollectionItem::TInfEventoCollectionItem() : FSignature(std::make_unique<dfe::TSignature>()) {}
TInfEventoCollectionItem::~TInfEventoCollectionItem() = default;

TEventoCTe::TEventoCTe() : FGerador(std::make_unique<dfe::TGerador>()) {}
TEventoCTe::~TEventoCTe() = default;

// Writes one event of the list; indice must be the position of an existing item. The version is
// settled first because the width of the sequence, the form of the date and the groups of the
// details depend on it. Besides the text in the generator, the call leaves VersaoDF and the item's
// Id changed. An alert does not stop the writing, and the result covers alerts that were in the
// list before the call.
bool TEventoCTe::GerarXML(int indice) {
  bool ok = false;
  VersaoDF = StrToVersaoCTe(ok, Versao);
  // States the fallback here as well, so it does not hang on the row order of the version table.
  // The attributes still carry Versao as it was given.
  if (!ok) VersaoDF = ve200;
  dfe::TGerador& g = *FGerador;
  g.ArquivoFormatoXML.clear();
  TInfEventoCollectionItem& item = Evento[indice];
  TInfEvento& e = item.InfEvento;
  const std::string versao = "versao=\"" + dfeAuxiliar::EscaparXML(Versao) + "\"";

  g.wGrupo(std::string("eventoCTe xmlns=\"") + dfe::kinds::kNamespaceCTe + "\" " + versao);
  // The sequence takes at least its width, never fewer digits: 100 in 3.00 keeps all three.
  char seq[16];
  // The precision pads with zeros: event 1 gives "01" in 2.00 and 3.00 and "001" in 4.00. The same
  // widths return as the upper bound of nSeqEvento below.
  std::snprintf(seq, sizeof seq, "%.*d", VersaoDF == ve400 ? 3 : 2, e.nSeqEvento);
  // The Id has a fixed make-up: 2 letters, 6 digits of event type, 44 of the key and 2 of the
  // sequence are 54 characters, or 55 with the three digits of 4.00. The check below uses the
  // smaller total, so a truncated key raises an alert.
  e.Id = "ID" + e.TipoEvento() + qv::text::SoDigitos(e.chCTe) + seq;
  g.wGrupo("infEvento Id=\"" + dfeAuxiliar::EscaparXML(e.Id) + "\"");
  if (e.Id.size() < 54) g.wAlerta("EP04", "ID", "", "ID de Evento inválido");

  g.wCampo(de::tcInt, "EP05", "cOrgao", 1, 2, 1, e.cOrgao());
  g.wCampo(de::tcStr, "EP06", "tpAmb", 1, 1, 1, dfeConversao::TpAmbToStr(e.tpAmb), "Identificação do Ambiente");
  // The number of digits picks the element: 14 give a CNPJ and 11 a CPF. With any other count
  // neither element is written.
  const std::string autor = qv::text::SoDigitos(e.CNPJ);
  if (autor.size() == 14) {
    g.wCampo(de::tcStr, "EP07", "CNPJ", 14, 14, 1, autor, "CNPJ(MF)");
    if (!DFeUtil::ValidarCNPJ(autor)) g.wAlerta("HP10", "CNPJ", "CNPJ(MF)", de::kInvalido);
  } else if (autor.size() == 11) {
    g.wCampo(de::tcStr, "EP07", "CPF", 11, 11, 1, autor, "CPF");
    if (!DFeUtil::ValidarCPF(autor)) g.wAlerta("HP11", "CPF", "CPF", de::kInvalido);
  }
  g.wCampo(de::tcStr, "EP08", "chCTe", 44, 44, 1, e.chCTe, "Chave do DFe");
  if (!DFeUtil::ValidarChave(e.chCTe)) g.wAlerta("EP08", "chCTe", "Chave do DFe", "Chave de CTe inválida");
  // The offset is that of the receiving agency's state, found from cOrgao, and not that of the
  // author.
  std::string dh = de::DataHoraFuso(e.dhEvento, dfeAuxiliar::CodigoParaUF(e.cOrgao()));
  // Layout 2.00 carries no offset: 2014-05-10T14:30:00-03:00 is cut after 19 characters to
  // 2014-05-10T14:30:00.
  if (VersaoDF == ve200) dh = dh.substr(0, 19);
  g.wCampo(de::tcStr, "EP09", "dhEvento", 1, 27, 1, dh, VersaoDF == ve200 ? "" : de::kDataEmissao);
  // The field is written as a number, so the code text is converted first. If it does not start
  // with a number, the value stays 0.
  std::int64_t tipo = 0;
  const std::string codigo = e.TipoEvento();
  std::from_chars(codigo.data(), codigo.data() + codigo.size(), tipo);
  g.wCampo(de::tcInt, "EP10", "tpEvento", 6, 6, 1, static_cast<long long>(tipo));
  g.wCampo(de::tcInt, "EP11", "nSeqEvento", 1, VersaoDF == ve400 ? 3 : 2, 1, e.nSeqEvento);

  g.wGrupo("detEvento versaoEvento=\"" + dfeAuxiliar::EscaparXML(Versao) + "\"");
  // Writes into the same generator, so its groups land between the detEvento tags and its alerts
  // count in the result.
  de::Escritor(g, Opcoes, VersaoDF).Detalhe(e);
  g.wGrupo("/detEvento");
  g.wGrupo("/infEvento");
  dfe::TSignature& sig = item.signature();
  // An empty URI marks an event without a signature, and no signature is written.
  if (!sig.URI.empty()) {
    // The signature has a generator of its own; copying the setting gives both parts of the
    // message the same indentation.
    sig.Gerador.Opcoes.IdentarXML = g.Opcoes.IdentarXML;
    sig.GerarXML();
    // Added after infEvento is closed, because the signature is its sibling inside eventoCTe.
    g.wTexto(sig.Gerador.ArquivoFormatoXML);
  }
  g.wGrupo("/eventoCTe");
  return g.ListaDeAlertas.empty();
}

// A file that cannot be read is thrown, while the result tells whether the reader of the text
// succeeded.
bool TEventoCTe::LerXML(const std::string& CaminhoArquivo) {
  const auto texto = qv::text::LeArquivo(CaminhoArquivo);
  if (!texto) throw dfe::EArquivo("Arquivo não encontrado: " + CaminhoArquivo);
  return LerXMLFromString(*texto);
}

// Reads the event with TRetEventoCTe and copies it into a new item at the end of Evento. Items
// already there stay, unlike in LerFromIni. The item is added even when the reader reports
// failure, so check the result before using it.
bool TEventoCTe::LerXMLFromString(const std::string& AXML) {
  XML = AXML;
  TRetEventoCTe ret;
  ret.Leitor().Arquivo = AXML;
  const bool ok = ret.LerXml();
  TInfEventoCollectionItem& item = Evento.New();
  TInfEvento& e = item.InfEvento;
  // Refers into the local reader ret, so what the item needs has to be copied before the function
  // ends.
  const TInfEvento& lido = ret.InfEvento;
  e.Id = lido.Id;
  // Stores the result of lido.cOrgao(), so a code derived there from the key becomes a set value
  // in the item.
  e.SetcOrgao(lido.cOrgao());
  e.tpAmb = lido.tpAmb;
  e.CNPJ = lido.CNPJ;
  e.chCTe = lido.chCTe;
  e.dhEvento = lido.dhEvento;
  e.tpEvento = lido.tpEvento;
  e.nSeqEvento = lido.nSeqEvento;
  e.versaoEvento = lido.versaoEvento;

  TDetEvento& d = e.detEvento;
  const TDetEvento& dl = lido.detEvento;
  d.descEvento = dl.descEvento;
  d.nProt = dl.nProt;
  d.xJust = dl.xJust;
  d.vICMS = dl.vICMS;
  d.vICMSST = dl.vICMSST;
  d.vTPrest = dl.vTPrest;
  d.vCarga = dl.vCarga;
  d.toma = dl.toma;
  d.UF = dl.UF;
  d.CNPJCPF = dl.CNPJCPF;
  d.IE = dl.IE;
  d.modal = dl.modal;
  d.UFIni = dl.UFIni;
  d.UFFim = dl.UFFim;
  d.xOBS = dl.xOBS;
  d.dhEntrega = dl.dhEntrega;
  d.nDoc = dl.nDoc;
  d.xNome = dl.xNome;
  d.latitude = dl.latitude;
  d.longitude = dl.longitude;
  d.hashEntrega = dl.hashEntrega;
  d.dhHashEntrega = dl.dhHashEntrega;
  d.nProtCE = dl.nProtCE;
  d.dhTentativaEntrega = dl.dhTentativaEntrega;
  d.nTentativa = dl.nTentativa;
  d.tpMotivo = dl.tpMotivo;
  d.xJustMotivo = dl.xJustMotivo;
  d.hashTentativaEntrega = dl.hashTentativaEntrega;
  d.dhHashTentativaEntrega = dl.dhHashTentativaEntrega;
  d.nProtIE = dl.nProtIE;
  // The setter ignores what it is given: the item gets the fixed conditions text, whatever wording
  // the XML had.
  d.SetxCondUso(dl.xCondUso());

  // With the signature copied along, GerarXML can write it again when its URI is not empty.
  item.signature().Assign(ret.signature());

  for (int i = 0; i < dl.infCorrecao.Count(); ++i) {
    const TInfCorrecaoCollectionItem& o = dl.infCorrecao[i];
    TInfCorrecaoCollectionItem& c = d.infCorrecao.New();
    c = o;
  }
  for (int i = 0; i < dl.infGTV.Count(); ++i) {
    const TInfGTVCollectionItem& o = dl.infGTV[i];
    TInfGTVCollectionItem& v = d.infGTV.New();
    v.nDoc = o.nDoc;
    v.id = o.id;
    v.serie = o.serie;
    v.subserie = o.subserie;
    v.dEmi = o.dEmi;
    v.nDV = o.nDV;
    v.qCarga = o.qCarga;
    // The cargo kinds are a list within the guide and are appended one at a time to the new
    // guide's own list.
    for (int k = 0; k < o.infEspecie.Count(); ++k) v.infEspecie.New() = o.infEspecie[k];
    v.rem = o.rem;
    v.dest = o.dest;
    v.placa = o.placa;
    v.UF = o.UF;
    v.RNTRC = o.RNTRC;
  }
  for (int i = 0; i < dl.infEntrega.Count(); ++i) d.infEntrega.New() = dl.infEntrega[i];

  // The item has room for one answer, so the first is kept; without an answer RetInfEvento stays
  // as created.
  if (ret.retEvento.Count() > 0) item.RetInfEvento = ret.retEvento[0].RetInfEvento;
  return ok;
}

// A correction letter is named after the batch number, as in "12-cce.xml". A cancellation and an
// EPEC are named after the key of the first event, so an empty list leaves the suffix alone. Other
// types throw.
std::string TEventoCTe::ObterNomeArquivo(dfeConversao::TpcnTpEvento tpEvento) const {
  switch (tpEvento) {
    case dfeConversao::teCCe: return std::to_string(idLote) + "-cce.xml";
    case dfeConversao::teCancelamento:
      return (Evento.Count() > 0 ? Evento[0].InfEvento.chCTe : std::string()) + "-can-eve.xml";
    case dfeConversao::teEPEC:
      return (Evento.Count() > 0 ? Evento[0].InfEvento.chCTe : std::string()) + "-ped-epec.xml";
    default: break;
  }
  throw EventoCTeException("Obter nome do arquivo de Evento não Implementado!");
}

namespace detail_eventoini {

// A numbered section name: the prefix and the counter in `largura` digits.
std::string Secao(const std::string& prefixo, int n, int largura) {
  // Secao("infEntrega", 7, 4) gives "infEntrega0007". The width pads and does not cut.
  char b[16];
  std::snprintf(b, sizeof b, "%0*d", largura, n);
  return prefixo + b;
}

// A key present with a text other than empty and "FIM".
bool Presente(const dfe::DfeEventIni& ini, const std::string& secao, const std::string& chave) {
  // The loops below use this as their stop test: a missing section, an empty key and the end mark
  // "FIM" in upper or lower case all end the list.
  const std::string v = ini.Ler(secao, chave);
  return !v.empty() && qv::text::Maiusculas(v) != "FIM";
}

Currency Valor(const dfe::DfeEventIni& ini, const std::string& secao, const std::string& chave) {
  return Currency::FromDouble(ini.Decimal(secao, chave));
}

// A date key: empty or "0" is no date; any other text must be one.
dfe::TDateTime Data(const dfe::DfeEventIni& ini, const std::string& secao, const std::string& chave) {
  const std::string t = ini.Ler(secao, chave);
  if (t.empty() || t == "0") return 0;
  const dfe::TDateTime d = ini.DataHora(secao, chave);
  // DataHora giving 0 for a text that is neither empty nor "0" is taken as a failed reading.
  // Throwing keeps a mistyped date from passing as no date.
  if (d == 0) throw EventoCTeException("Data inválida em [" + secao + "] " + chave + ": " + t);
  return d;
}

// Sections must be numbered from infEntrega0001 without gaps: with 0001 and 0003 present, just the
// first is read. The names hold no event number, so several delivery events in one INI read the
// same list.
void Entregas(const dfe::DfeEventIni& ini, TDetEvento& d) {
  d.infEntrega.Clear();
  for (int j = 1; j <= 9999; ++j) {
    const std::string s = Secao("infEntrega", j, 4);
    if (!Presente(ini, s, "chNFe")) break;
    d.infEntrega.New().chNFe = ini.Ler(s, "chNFe");
  }
}

// Reads the guides from infGTV001 on, stopping at the first number without nDoc. Clearing first
// makes the INI replace what the event held.
void Guias(const dfe::DfeEventIni& ini, TDetEvento& d) {
  d.infGTV.Clear();
  for (int i = 1; i <= 999; ++i) {
    const std::string s = Secao("infGTV", i, 3);
    if (!Presente(ini, s, "nDoc")) break;
    TInfGTVCollectionItem& g = d.infGTV.New();
    g.nDoc = ini.Ler(s, "nDoc");
    g.id = ini.Ler(s, "id");
    g.serie = ini.Ler(s, "serie");
    g.subserie = ini.Ler(s, "subserie");
    g.dEmi = Data(ini, s, "dEmi");
    g.nDV = static_cast<int>(ini.Inteiro(s, "nDV", 0));
    g.qCarga = Valor(ini, s, "qCarga");
    g.placa = ini.Ler(s, "placa");
    g.UF = ini.Ler(s, "UF");
    g.RNTRC = ini.Ler(s, "RNTRC");
    g.infEspecie.Clear();
    for (int k = 1; k <= 999; ++k) {
      // The section name has two counters: the third kind of the second guide is in
      // "infEspecie002003".
      const std::string se = Secao(Secao("infEspecie", i, 3), k, 3);
      if (!Presente(ini, se, "tpEspecie")) break;
      TInfEspecieCollectionItem& e = g.infEspecie.New();
      bool ok = false;
      // The flag is not looked at, so an unknown kind becomes teNumerario, the first value of its
      // table.
      e.tpEspecie = StrToEspecie(ok, ini.Ler(se, "tpEspecie"));
      e.vEspecie = Valor(ini, se, "vEspecie");
    }
    // A guide without its sender or recipient is the last one read.
    for (auto [prefixo, parte] : {std::pair{"rem", &g.rem}, std::pair{"dest", &g.dest}}) {
      const std::string sp = Secao(prefixo, i, 3);
      // A return and not a break, which would leave just this small loop and go on to the next
      // guide. The guide read so far stays in the list.
      if (!Presente(ini, sp, "CNPJCPF")) return;
      parte->CNPJCPF = ini.Ler(sp, "CNPJCPF");
      parte->IE = ini.Ler(sp, "IE");
      parte->UF = ini.Ler(sp, "UF");
      parte->xNome = ini.Ler(sp, "xNome");
    }
  }
}

}  // namespace detail_eventoini

// Replaces the list with the events of an INI given either as text or as a file path. The list is
// cleared before anything is checked, so it is empty after a bad argument, and may be partly
// filled when a date throws midway.
bool TEventoCTe::LerFromIni(const std::string& AIniString) {
  namespace di = detail_eventoini;
  Evento.Clear();
  // The three characters together mark the argument as INI text; without them it has to be the
  // path of a file.
  const bool texto = AIniString.find('[') != std::string::npos && AIniString.find(']') != std::string::npos &&
                     AIniString.find('=') != std::string::npos;
  std::error_code ec;
  // The error_code form keeps an odd path from raising a filesystem exception, so the caller gets
  // one of the two messages below.
  if (!texto && !std::filesystem::is_regular_file(AIniString, ec)) {
    // Chooses the message: "idLote=1" holds a character of INI syntax and is reported as invalid
    // text, while "eventos.ini" is reported as a file not found.
    if (AIniString.find_first_of("=\n[]") != std::string::npos)
      throw EventoCTeException("Texto INI informado não é válido.");
    throw EventoCTeException("Arquivo: " + AIniString + " não encontrado.");
  }
  const dfe::DfeEventIni ini(AIniString);
  idLote = ini.Inteiro("EVENTO", "idLote", 0);
  // The callback runs once for each event section; s is the section's name and comum holds the
  // keys shared by the event types.
  ini.Eventos(dfe::CTeKind, [&](const std::string& s, const dfe::DfeEventoIniComum& comum) {
    TInfEvento& e = Evento.New().InfEvento;
    e.chCTe = comum.chave;
    // A zero leaves the agency open, and TInfEvento::cOrgao then derives it from the key.
    e.SetcOrgao(comum.cOrgao);
    e.CNPJ = comum.CNPJ;
    e.dhEvento = di::Data(ini, s, "dhEvento");
    bool ok = false;
    // An unknown code becomes teNaoMapeado, which takes the default branch below and gets no
    // specific fields.
    e.tpEvento = StrToTpEventoCTe(ok, comum.tpEvento);
    e.nSeqEvento = comum.nSeqEvento;
    TDetEvento& d = e.detEvento;
    d.xJust = ini.Ler(s, "xJust");
    d.nProt = ini.Ler(s, "nProt");
    d.nProtCE = ini.Ler(s, "nProtCE");
    d.nProtIE = ini.Ler(s, "nProtIE");
    // Loads the fixed conditions of use; the empty argument has no effect.
    d.SetxCondUso("");
    // Only the keys of the event's own type are read, so keys of another type in the section are
    // ignored. A new type needs a case here and one in Escritor::Detalhe.
    switch (e.tpEvento) {
      case dfeConversao::teEPEC:
        d.vICMS = di::Valor(ini, s, "vICMS");
        d.vICMSST = di::Valor(ini, s, "vICMSST");
        d.vTPrest = di::Valor(ini, s, "vTPrest");
        d.vCarga = di::Valor(ini, s, "vCarga");
        d.modal = dfeConversao::StrToTpModal(ok, ini.Ler(s, "modal", "01"));
        d.UFIni = ini.Ler(s, "UFIni");
        d.UFFim = ini.Ler(s, "UFFim");
        d.dhEmi = di::Data(ini, s, "dhEmi");
        // TOMADOR is a single section without a number, so EPEC events in one INI share its
        // service taker. A missing toma counts as "1", tmExpedidor.
        d.toma = StrToTomador(ok, ini.Ler("TOMADOR", "toma", "1"));
        d.UF = ini.Ler("TOMADOR", "UF");
        d.CNPJCPF = ini.Ler("TOMADOR", "CNPJCPF");
        d.IE = ini.Ler("TOMADOR", "IE");
        break;
      case dfeConversao::teMultiModal:
        d.xRegistro = ini.Ler(s, "xRegistro");
        d.nDoc = ini.Ler(s, "nDoc");
        break;
      case dfeConversao::tePrestDesacordo: d.xOBS = ini.Ler(s, "xObs"); break;
      case dfeConversao::teComprEntrega:
        // Needed for the offset of the delivery dates; when it is empty, the writer uses DF.
        d.UF = ini.Ler(s, "UF");
        d.dhEntrega = di::Data(ini, s, "dhEntrega");
        d.nDoc = ini.Ler(s, "nDoc");
        d.xNome = ini.Ler(s, "xNome");
        d.latitude = ini.Decimal(s, "latitude");
        d.longitude = ini.Decimal(s, "longitude");
        d.hashEntrega = ini.Ler(s, "hashEntrega");
        d.dhHashEntrega = di::Data(ini, s, "dhHashEntrega");
        di::Entregas(ini, d);
        break;
      case dfeConversao::teInsucessoEntregaCTe:
        d.dhTentativaEntrega = di::Data(ini, s, "dhTentativaEntrega");
        d.nTentativa = static_cast<int>(ini.Inteiro(s, "nTentativa", 0));
        // A missing reason counts as "1", tmNaoEncontrado.
        d.tpMotivo = StrToTpMotivo(ok, ini.Ler(s, "tpMotivo", "1"));
        d.xJustMotivo = ini.Ler(s, "xJustMotivo");
        d.latitude = ini.Decimal(s, "latitude");
        d.longitude = ini.Decimal(s, "longitude");
        d.hashTentativaEntrega = ini.Ler(s, "hashTentativaEntrega");
        d.dhHashTentativaEntrega = di::Data(ini, s, "dhHashTentativaEntrega");
        di::Entregas(ini, d);
        break;
      case dfeConversao::teCCe:
        d.infCorrecao.Clear();
        for (int j = 1; j <= 999; ++j) {
          // The corrections are in DETEVENTO001, DETEVENTO002 and so on, again without the event's
          // number: correction letters in the same INI get the same list. The first section
          // without grupoAlterado ends it.
          const std::string sc = di::Secao("DETEVENTO", j, 3);
          if (!di::Presente(ini, sc, "grupoAlterado")) break;
          TInfCorrecaoCollectionItem& c = d.infCorrecao.New();
          c.grupoAlterado = ini.Ler(sc, "grupoAlterado");
          c.campoAlterado = ini.Ler(sc, "campoAlterado");
          c.valorAlterado = ini.Ler(sc, "valorAlterado");
          c.nroItemAlterado = static_cast<int>(ini.Inteiro(sc, "nroItemAlterado", 0));
        }
        break;
      case dfeConversao::teGTV: di::Guias(ini, d); break;
      default: break;
    }
  });
  // Reached when nothing was thrown; failures are reported by exception and not by the result.
  return true;
}

}  // namespace cte
