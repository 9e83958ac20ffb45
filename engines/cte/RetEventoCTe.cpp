/*
 * Parses an event request, its answer, or both from one XML text into InfEvento, the signature and
 * the retEvento list. LerXml looks for the request first, passing its detail group to Detalhe, and
 * then returns to the whole file to look for the answer. All the helpers read from the reader's
 * current Grupo, which a successful rExtrai narrows, so the code saves the enclosing group and
 * puts it back before reading a sibling. Leitor().Arquivo must be set before LerXml is called.
 */
#include "engines/cte/RetEventoCTe.h"

#include "engines/core/DFeVariant.h"
#include "engines/core/Leitor.h"
#include "engines/core/ssl/Signature.h"

#include <exception>

namespace cte {

namespace detail_reteventocte {

namespace dc = dfeConversao;

std::string Texto(dfe::TLeitor& l, const char* tag) { return l.rCampo(dc::tcStr, tag).AsString(); }
int Inteiro(dfe::TLeitor& l, const char* tag) { return l.rCampo(dc::tcInt, tag).AsInteger(); }
dfe::TDateTime DataHora(dfe::TLeitor& l, const char* tag) { return dfe::ParaDataHora(l.rCampo(dc::tcDatHor, tag)); }
double Decimal(dfe::TLeitor& l, const char* tag) { return l.rCampo(dc::tcDe6, tag).AsDouble(); }
Currency Valor(dfe::TLeitor& l, dc::TpcnTipoCampo tipo, const char* tag) {
  return qv::data::ValorDoCampo(l.rCampo(tipo, tag).AsDouble(), tag);
}

// Adapts the converters that take a success flag and a text, so they can be used inside an
// assignment. The flag is dropped: for an unknown text the field takes whatever value the
// converter returns.
template <class F>
auto Conv(F f, const std::string& texto) {
  bool ok = false;
  return f(ok, texto);
}

// Reads one flat set of fields for all event types, without looking at tpEvento, and then the
// repeated groups. The flat fields must come first, while Grupo still covers the whole detail; the
// loops below narrow it. detalhe keeps that text so each loop can go back to it.
void Detalhe(dfe::TLeitor& l, TDetEvento& d) {
  d.descEvento = Texto(l, "descEvento");
  d.nProt = Texto(l, "nProt");
  d.xJust = Texto(l, "xJust");
  d.vICMS = Valor(l, dc::tcDe2, "vICMS");
  d.vICMSST = Valor(l, dc::tcDe2, "vICMSST");
  d.vTPrest = Valor(l, dc::tcDe2, "vTPrest");
  d.vCarga = Valor(l, dc::tcDe2, "vCarga");
  d.toma = Conv(StrToTomador, Texto(l, "toma"));
  d.UF = Texto(l, "UF");
  d.CNPJCPF = l.rCampoCNPJCPF();
  d.IE = Texto(l, "IE");
  d.modal = Conv(dc::StrToTpModal, Texto(l, "modal"));
  d.UFIni = Texto(l, "UFIni");
  d.UFFim = Texto(l, "UFFim");
  d.xOBS = Texto(l, "xOBS");
  d.dhEntrega = DataHora(l, "dhEntrega");
  d.nDoc = Texto(l, "nDoc");
  d.xNome = Texto(l, "xNome");
  d.latitude = Decimal(l, "latitude");
  d.longitude = Decimal(l, "longitude");
  d.hashEntrega = Texto(l, "hashEntrega");
  d.dhHashEntrega = DataHora(l, "dhHashEntrega");
  d.nProtCE = Texto(l, "nProtCE");
  d.dhTentativaEntrega = DataHora(l, "dhTentativaEntrega");
  d.nTentativa = Inteiro(l, "nTentativa");
  d.tpMotivo = Conv(StrToTpMotivo, Texto(l, "tpMotivo"));
  d.xJustMotivo = Texto(l, "xJustMotivo");
  d.hashTentativaEntrega = Texto(l, "hashTentativaEntrega");
  d.dhHashTentativaEntrega = DataHora(l, "dhHashTentativaEntrega");
  d.nProtIE = Texto(l, "nProtIE");
  const std::string detalhe = l.Grupo;

  for (int i = 1; !l.rExtrai(4, "infCorrecao", "", i).empty(); ++i) {
    TInfCorrecaoCollectionItem& c = d.infCorrecao.New();
    c.grupoAlterado = Texto(l, "grupoAlterado");
    c.campoAlterado = Texto(l, "campoAlterado");
    c.valorAlterado = Texto(l, "valorAlterado");
    c.nroItemAlterado = Inteiro(l, "nroItemAlterado");
    // The loop condition searches before the body runs, so the whole detail has to be back in
    // place at the end of each pass.
    l.Grupo = detalhe;
  }
  for (int i = 1;; ++i) {
    l.Grupo = detalhe;
    const std::string guia = l.rExtrai(4, "infGTV", "", i);
    if (guia.empty()) break;
    TInfGTVCollectionItem& v = d.infGTV.New();
    v.nDoc = Texto(l, "nDoc");
    v.id = Texto(l, "id");
    v.serie = Texto(l, "serie");
    v.subserie = Texto(l, "subserie");
    v.dEmi = dfe::ParaDataHora(l.rCampo(dc::tcDat, "dEmi"));
    v.nDV = Inteiro(l, "nDV");
    v.qCarga = Valor(l, dc::tcDe4, "qCarga");
    {
      // The guide's own plate, state and registration follow its recipient: the parties carry a
      // UF of their own.
      const std::size_t fim = guia.find("</dest>");
      // Cutting at the closing tag leaves just what follows the recipient. With UF SP in rem, RJ
      // in dest and MG after them, the remaining text holds MG alone. A guide without dest is
      // searched whole.
      l.Grupo = fim == std::string::npos ? guia : guia.substr(fim);
      v.placa = Texto(l, "placa");
      v.UF = Texto(l, "UF");
      v.RNTRC = Texto(l, "RNTRC");
    }
    for (int k = 1;; ++k) {
      l.Grupo = guia;
      if (l.rExtrai(5, "infEspecie", "", k).empty()) break;
      TInfEspecieCollectionItem& s = v.infEspecie.New();
      s.tpEspecie = Conv(StrToEspecie, Texto(l, "tpEspecie"));
      s.vEspecie = Valor(l, dc::tcDe2, "vEspecie");
    }
    // Starts from the whole guide on each call, since the species loop and the previous party have
    // moved Grupo. A party that is absent keeps the defaults of its new item.
    auto parte = [&](const char* tag, TInfRemDest& p) {
      l.Grupo = guia;
      if (l.rExtrai(5, tag).empty()) return;
      p.CNPJCPF = l.rCampoCNPJCPF();
      p.IE = Texto(l, "IE");
      p.UF = Texto(l, "UF");
      p.xNome = Texto(l, "xNome");
    };
    parte("rem", v.rem);
    parte("dest", v.dest);
  }
  for (int i = 1;; ++i) {
    l.Grupo = detalhe;
    if (l.rExtrai(4, "infEntrega", "", i).empty()) break;
    d.infEntrega.New().chNFe = Texto(l, "chNFe");
  }
}

}  // namespace detail_reteventocte

TRetEventoCTe::TRetEventoCTe()
    : FLeitor(std::make_unique<dfe::TLeitor>()), FSignature(std::make_unique<dfe::TSignature>()) {}
TRetEventoCTe::~TRetEventoCTe() = default;

bool TRetEventoCTe::LerXml() {
  using namespace detail_reteventocte;
  dfe::TLeitor& l = *FLeitor;
  bool resultado = false;
  try {
    l.Grupo = l.Arquivo;
    // The request is accepted under either root name. Finding the root is enough for a true
    // result, even when infEvento or the signature inside it is missing.
    if (!l.rExtrai(1, "eventoCTe").empty() || !l.rExtrai(1, "evento").empty()) {
      const std::string pedido = l.Grupo;
      if (!l.rExtrai(2, "infEvento").empty()) {
        TInfEvento& e = InfEvento;
        e.Id = l.rAtributo("Id").AsString();
        e.SetcOrgao(Inteiro(l, "cOrgao"));
        e.tpAmb = Conv(dc::StrToTpAmb, Texto(l, "tpAmb"));
        {
          // The author only: the detail of some types carries CNPJs and CPFs of its own.
          const std::string grupo = l.Grupo;
          // When there is no detEvento, find gives npos and substr keeps the whole group, so the
          // author is still read.
          l.Grupo = grupo.substr(0, grupo.find("<detEvento"));
          e.CNPJ = l.rCampoCNPJCPF();
          l.Grupo = grupo;
        }
        e.chCTe = Texto(l, "chCTe");
        e.dhEvento = DataHora(l, "dhEvento");
        e.tpEvento = Conv(StrToTpEventoCTe, Texto(l, "tpEvento"));
        e.nSeqEvento = Inteiro(l, "nSeqEvento");
        if (!l.rExtrai(3, "detEvento").empty()) {
          e.versaoEvento = l.rAtributo("versaoEvento").AsString();
          Detalhe(l, e.detEvento);
        }
      }
      // The signature lies beside infEvento, not inside it, so the search goes back to the request
      // root saved in pedido.
      l.Grupo = pedido;
      if (!l.rExtrai(2, "Signature").empty()) {
        dfe::TSignature& s = *FSignature;
        s.URI = l.rAtributo("URI").AsString();
        s.DigestValue = Texto(l, "DigestValue");
        s.SignatureValue = Texto(l, "SignatureValue");
        s.X509Certificate = Texto(l, "X509Certificate");
        s.Digest = DFeUtil::DigestDaAssinatura(l.Grupo);
      }
      resultado = true;
    }

    l.Grupo = l.Arquivo;
    // The answer may come under any of three roots. With none of them the outcome of the request
    // part stands: true for a request alone, false for a text that holds neither.
    if (l.rExtrai(1, "retEnvEvento").empty() && l.rExtrai(1, "retEventoCTe").empty() &&
        l.rExtrai(1, "retEvento").empty())
      return resultado;
    versao = l.rAtributo("versao").AsString();
    const std::string resposta = l.Grupo;
    for (int i = 1;; ++i) {
      l.Grupo = resposta;
      const std::string grupo = l.rExtrai(2, "infEvento", "", i);
      if (grupo.empty()) {
        // An answer without any infEvento still adds one blank item, so a caller can read the
        // first result of an accepted answer without finding the list empty.
        if (i == 1) retEvento.New();
        break;
      }
      TRetInfEvento& r = retEvento.New().RetInfEvento;
      r.XML = grupo;
      r.Id = l.rAtributo("Id").AsString();
      r.tpAmb = Conv(dc::StrToTpAmb, Texto(l, "tpAmb"));
      r.verAplic = Texto(l, "verAplic");
      r.cOrgao = Inteiro(l, "cOrgao");
      r.cStat = Inteiro(l, "cStat");
      r.xMotivo = Texto(l, "xMotivo");
      r.chCTe = Texto(l, "chCTe");
      r.tpEvento = Conv(StrToTpEventoCTe, Texto(l, "tpEvento"));
      r.xEvento = Texto(l, "xEvento");
      r.nSeqEvento = Inteiro(l, "nSeqEvento");
      r.dhRegEvento = DataHora(l, "dhRegEvento");
      r.nProt = Texto(l, "nProt");
      // Copied on each pass, so results with cStat 135 and then 136 leave 136 at the top level.
      // The top-level verAplic and cOrgao are not filled from the results.
      tpAmb = r.tpAmb;
      cStat = r.cStat;
      xMotivo = r.xMotivo;
    }
    resultado = true;
  } catch (const std::exception&) {
    return false;
  }
  return resultado;
}

}  // namespace cte
