/*
 * Reads up to two parts from one XML text: the event itself, with its detail and signature, and
 * the authority's answer to it. LerXml walks the event group by group with FLeitor, then passes
 * the same reader to the shared DfeEventAnswerReader, whose callbacks and result list together
 * fill the entries of retEvento. Either part may be missing; the call succeeds when at least one
 * is found and nothing fails to read.
 */
#include "engines/nfe/RetEventoNFe.h"

#include "engines/core/Leitor.h"
#include "engines/core/dfe/DfeEventAnswerReader.h"
#include "engines/core/dfe/DfeKind.h"
#include "engines/core/ssl/Signature.h"
#include "platform/text/Numero.h"
#include "platform/text/Texto.h"

#include <cstdio>
#include <exception>

namespace nfe {

namespace detail_reteventonfe {

std::string Texto(TLeitor& l, const char* tag) { return l.rCampo(tcStr, tag).AsString(); }
int Inteiro(TLeitor& l, const char* tag) { return l.rCampo(tcInt, tag).AsInteger(); }
dfe::TDateTime DataHora(TLeitor& l, const char* tag) { return dfe::ParaDataHora(l.rCampo(tcDatHor, tag)); }
double Decimal(TLeitor& l, TpcnTipoCampo tipo, const char* tag) { return l.rCampo(tipo, tag).AsDouble(); }

// Adapts converters that report success through a bool reference. The flag is dropped, so for
// unknown text the caller gets whatever value the converter returns, with no sign of it here.
template <class F>
auto Conv(F f, const std::string& texto) {
  bool ok = false;
  return f(ok, texto);
}

}  // namespace detail_reteventonfe

TRetEventoNFe::TRetEventoNFe() : FLeitor(std::make_unique<TLeitor>()), FSignature(std::make_unique<TSignature>()) {}
TRetEventoNFe::~TRetEventoNFe() = default;

bool TRetEventoNFe::LerXml() {
  using namespace detail_reteventonfe;
  TLeitor& l = *FLeitor;
  bool resultado = false;
  try {
    l.Grupo = l.Arquivo;
    if (!l.rExtrai(1, "evento").empty()) {
      if (!l.rExtrai(2, "infEvento").empty()) {
        TInfEvento& e = InfEvento;
        e.id = l.rAtributo("Id").AsString();
        e.SetcOrgao(Inteiro(l, "cOrgao"));
        e.tpAmb = Conv(StrToTpAmb, Texto(l, "tpAmb"));
        {
          // The author only: the detail of some types carries CNPJs and CPFs of its own.
          const std::string grupo = l.Grupo;
          // Cuts the group just before detEvento for this one read. Without a detEvento, find
          // returns npos and substr keeps the whole text.
          l.Grupo = grupo.substr(0, grupo.find("<detEvento"));
          e.CNPJ = l.rCampoCNPJCPF();
          // The full group has to be back before the reads that follow.
          l.Grupo = grupo;
        }
        e.chNFe = Texto(l, "chNFe");
        e.dhEvento = DataHora(l, "dhEvento");
        e.tpEvento = Conv(StrToTpEventoNFe, Texto(l, "tpEvento"));
        e.nSeqEvento = Inteiro(l, "nSeqEvento");
        // Going through a number normalises the text, so 1 and 1.00 in the XML give the same
        // version string.
        e.versaoEvento = qv::text::NumeroFixo(Decimal(l, tcDe2, "verEvento"), 2);

        // The same list of fields is read whatever the event type; no branch depends on tpEvento.
        if (!l.rExtrai(3, "detEvento").empty()) {
          TDetEvento& d = e.detEvento;
          d.descEvento = Texto(l, "descEvento");
          d.xCorrecao = Texto(l, "xCorrecao");
          d.SetxCondUso(Texto(l, "xCondUso"));
          d.nProt = Texto(l, "nProt");
          d.xJust = Texto(l, "xJust");
          d.cOrgaoAutor = Inteiro(l, "cOrgaoAutor");
          d.tpAutor = Conv(StrToTipoAutor, Texto(l, "tpAutor"));
          d.verAplic = Texto(l, "verAplic");
          d.dhEmi = DataHora(l, "dhEmi");
          d.tpNF = Conv(StrTotpNF, Texto(l, "tpNF"));
          d.IE = Texto(l, "IE");
          d.dhEntrega = DataHora(l, "dhEntrega");
          d.nDoc = Texto(l, "nDoc");
          d.xNome = Texto(l, "xNome");
          d.latGPS = Decimal(l, tcDe6, "latGPS");
          d.longGPS = Decimal(l, tcDe6, "longGPS");
          d.hashComprovante = Texto(l, "hashComprovante");
          d.dhHashComprovante = DataHora(l, "dhHashComprovante");
          d.nProtEvento = Texto(l, "nProtEvento");
          d.tpAutorizacao = Conv(StrToAutorizacao, Texto(l, "tpAutorizacao"));
          d.dhTentativaEntrega = DataHora(l, "dhTentativaEntrega");
          d.nTentativa = Inteiro(l, "nTentativa");
          d.tpMotivo = Conv(StrToTpMotivo, Texto(l, "tpMotivo"));
          d.xJustMotivo = Texto(l, "xJustMotivo");
          d.hashTentativaEntrega = Texto(l, "hashTentativaEntrega");
          d.dhHashTentativaEntrega = DataHora(l, "dhHashTentativaEntrega");
          d.chNFeRef = Texto(l, "chNFeRef");
          if (!l.rExtrai(4, "dest").empty()) {
            d.dest.UF = Texto(l, "UF");
            d.dest.CNPJCPF = l.rCampoCNPJCPF();
            d.dest.idEstrangeiro = Texto(l, "idEstrangeiro");
            d.dest.IE = Texto(l, "IE");
            // These totals are looked up while dest is the current group, so they must stay inside
            // this block.
            d.vNF = Currency::FromDouble(Decimal(l, tcDe2, "vNF"));
            d.vICMS = Currency::FromDouble(Decimal(l, tcDe2, "vICMS"));
            d.vST = Currency::FromDouble(Decimal(l, tcDe2, "vST"));
          }
          // Cleared first so that reading into the same object again does not pile up entries.
          d.autXML.Clear();
          for (int i = 1; !l.rExtrai(4, "autXML", "", i).empty(); ++i) d.autXML.New().CNPJCPF = l.rCampoCNPJCPF();
        }
      }
      if (!l.rExtrai(2, "Signature").empty()) {
        TSignature& s = *FSignature;
        s.URI = l.rAtributo("URI").AsString();
        s.DigestValue = Texto(l, "DigestValue");
        s.SignatureValue = Texto(l, "SignatureValue");
        s.X509Certificate = Texto(l, "X509Certificate");
        // Works on the raw text of the Signature group, so it must run before another extraction
        // moves the reader.
        s.Digest = DFeUtil::DigestDaAssinatura(l.Grupo);
      }
      // The presence of evento is enough, even when it has no infEvento or signature.
      resultado = true;
    }

    // The answer part: the shared reader, and the NF-e's own fields of each result.
    const int primeiro = retEvento.Count();
    // Gives the entry for result i of this answer, creating it on demand. Earlier entries are
    // kept: with 2 already in retEvento, item(0) adds and returns the third. The callbacks and the
    // copy loop below both go through it, so they fill the same entry.
    auto item = [&](std::size_t i) -> TRetInfEvento& {
      const int n = primeiro + static_cast<int>(i);
      while (retEvento.Count() <= n) retEvento.New();
      return retEvento[n].RetInfEvento;
    };
    dfe::DfeEventAnswerReader resposta(dfe::NFeKind);
    resposta.umItemVazio = false;
    // The callbacks take the fields that the copy loop below does not; they must be set before Ler
    // runs.
    resposta.OnResultado = [&](TLeitor& g, std::size_t i) {
      TRetInfEvento& r = item(i);
      r.CNPJDest = Texto(g, "CNPJDest");
      // The recipient is identified by CNPJ or CPF, and either one ends up in CNPJDest.
      if (r.CNPJDest.empty()) r.CNPJDest = Texto(g, "CPFDest");
      r.emailDest = Texto(g, "emailDest");
      r.cOrgaoAutor = Inteiro(g, "cOrgaoAutor");
    };
    resposta.OnResultadoFim = [&](TLeitor& g, std::size_t i) {
      TRetInfEvento& r = item(i);
      // Occurrences are numbered from 1 and the first missing one ends the list, so three pending
      // keys give three entries.
      for (int j = 1;; ++j) {
        if (g.rExtrai(3, "chNFePend", "", j).empty()) break;
        r.chNFePend.New().ChavePend = Texto(g, "chNFePend");
      }
    };
    dfe::DfeEventAnswer a;
    const bool lido = resposta.Ler(l, a);
    // Without an answer part the outcome depends on the event alone, and the answer fields keep
    // their previous values.
    if (!a.achou) return resultado;
    versao = a.versao;
    idLote = a.idLote;
    tpAmb = Conv(StrToTpAmb, a.tpAmb);
    verAplic = a.verAplic;
    cOrgao = a.cOrgao;
    cStat = a.cStat;
    xMotivo = a.xMotivo;
    for (std::size_t i = 0; i < a.resultados.size(); ++i) {
      const dfe::DfeEventAnswerItem& lida = a.resultados[i];
      TRetInfEvento& r = item(i);
      r.XML = lida.XML;
      r.Id = lida.Id;
      r.tpAmb = Conv(StrToTpAmb, lida.tpAmb);
      r.verAplic = lida.verAplic;
      r.cOrgao = lida.cOrgao;
      r.cStat = lida.cStat;
      r.xMotivo = lida.xMotivo;
      r.chNFe = lida.chave;
      r.tpEvento = Conv(StrToTpEventoNFe, lida.tpEvento);
      r.xEvento = lida.xEvento;
      r.nSeqEvento = lida.nSeqEvento;
      r.dhRegEvento = lida.dhRegEvento;
      r.nProt = lida.nProt;
    }
    // Checked only after copying, so what could be read from a faulty answer is still available
    // although the call returns false.
    if (!lido) return false;
    resultado = true;
  } catch (const std::exception&) {
    // Also overrides the success already noted for the event part; the fields filled until then
    // remain.
    resultado = false;
  }
  return resultado;
}

}  // namespace nfe
