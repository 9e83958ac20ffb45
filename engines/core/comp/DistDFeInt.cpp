/*
 * Writes the query that asks for distributed documents and unpacks the answer. A query takes one
 * of three forms: one NSU, one access key, or what follows the last NSU received. The answer
 * carries compressed documents: LerXml decodes and expands them one at a time, and LerDocumento
 * sorts each by its root element into a summary, an event summary, a full document or a processed
 * event. Failures fall into two groups: some are noted in the entry's Erro and the loop goes on,
 * others leave LerXml as exceptions.
 */
#include "engines/core/comp/DistDFeInt.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeUtil.h"
#include "engines/core/ssl/DFeSSLUtil.h"
#include "platform/http/Descompactar.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

#include <charconv>
#include <stdexcept>

namespace dfe {

using namespace dfeConversao;

namespace detail_distdfe {

std::string Str(TLeitor& l, std::string_view tag) { return l.rCampo(tcStr, tag).AsString(); }
int Int(TLeitor& l, std::string_view tag) { return qv::text::Estreito<int>(l.rCampo(tcInt, tag).AsInt64(), tag); }
dfe::TDateTime DatHor(TLeitor& l, std::string_view tag) { return dfe::ParaDataHora(l.rCampo(tcDatHor, tag)); }

// The value is rounded to four decimal places and its digits are passed on as one scaled integer:
// 12.34 becomes raw 123400. The sign is held apart from the digits and put back at the end. A
// field that yields no decimal gives a default Currency.
qv::data::Currency Moeda(TLeitor& l, std::string_view tag) {
  const auto exato = dfe::ParaDecimal(l.rCampo(tcDe2, tag));
  if (!exato) return {};
  const dfe::Decimal r = exato->Arredonda(4);
  std::int64_t v = 0;
  std::from_chars(r.Digitos().data(), r.Digitos().data() + r.Digitos().size(), v);
  return qv::data::Currency::FromRaw(r.Negativo() ? -v : v);
}

}  // namespace detail_distdfe

using namespace detail_distdfe;

std::string FormatarNSU(const std::string& nsu) {
  const std::string t = std::string(qv::text::Apara(nsu));
  std::int64_t v = 0;
  const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  // The whole text must be a number of at most fifteen digits: "123" gives 000000000000123, while
  // an empty text, "12a", "-5" or sixteen nines give fifteen zeros. The pointer check is what
  // refuses "12a", since from_chars alone would accept the 12.
  if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size() || v < 0 || v > 999999999999999LL) v = 0;
  return dfeAuxiliar::PreencherZeros(v, 15);
}

std::string CompactarGZip(const std::string& dados) {
  try {
    return qv::platform::CompactarGZip(dados);
  } catch (const std::runtime_error&) {
    // The library's message is replaced by one in terms of the batch; exceptions that do not
    // derive from std::runtime_error pass through unchanged.
    throw std::runtime_error("Falha ao compactar o lote");
  }
}

std::string DescompactarGZip(const std::string& dados, std::size_t limite) {
  return qv::platform::DescompactarGZip(dados, limite);
}

// ---- Query --------------------------------------------------------------------------------------

TDistDFeInt::TDistDFeInt(std::string AVersao, std::string ANameSpace, std::string AtagGrupoMsg,
                         std::string AtagconsChDFe, std::string AtagchDFe, bool AGerarcUFAutor)
    : FVersao(std::move(AVersao)),
      FNameSpace(std::move(ANameSpace)),
      FtagGrupoMsg(std::move(AtagGrupoMsg)),
      FtagconsChDFe(std::move(AtagconsChDFe)),
      FtagchDFe(std::move(AtagchDFe)),
      FGerarcUFAutor(AGerarcUFAutor) {}

bool TDistDFeInt::GerarXML() {
  auto& g = Gerador;
  g.ArquivoFormatoXML.clear();
  g.ListaDeAlertas.clear();
  // The outer group is optional; the same test guards its closing tag below, so the two must stay
  // in step.
  if (!FtagGrupoMsg.empty()) g.wGrupo(FtagGrupoMsg);
  g.wGrupo("distDFeInt " + FNameSpace + " versao=\"" + FVersao + "\"");
  g.wCampo(tcStr, "A03", "tpAmb", 1, 1, 1, dfe::Variant(TpAmbToStr(tpAmb)), "Identificação do Ambiente");
  if (FGerarcUFAutor) g.wCampo(tcInt, "A04", "cUFAutor", 2, 2, 0, dfe::Variant(cUFAutor), "Sigla da UF");
  g.wCampoCNPJCPF("A05", "A06", CNPJCPF, true, true);
  // The order is a precedence: a filled NSU wins over Chave, and ultNSU is used only when both are
  // empty.
  if (!NSU.empty()) {
    g.wGrupo("consNSU");
    g.wCampo(tcStr, "A10", "NSU", 1, 15, 1, dfe::Variant(FormatarNSU(NSU)), "NSU específico");
    g.wGrupo("/consNSU");
  } else if (!Chave.empty()) {
    g.wGrupo(FtagconsChDFe);
    g.wCampo(tcStr, "A12", FtagchDFe, 44, 44, 1, dfe::Variant(Chave), "Chave do DFe");
    // A bad key does not stop the writing. The alert makes the method return false, though the
    // complete XML is in Gerador.
    if (!DFeUtil::ValidarChave(Chave)) g.wAlerta("A12", FtagchDFe, "Chave do DFe", "Chave do DFe inválida");
    g.wGrupo("/" + FtagconsChDFe);
  } else {
    g.wGrupo("distNSU");
    // With ultNSU empty, FormatarNSU gives fifteen zeros, so a first query needs no special case.
    g.wCampo(tcStr, "A08", "ultNSU", 1, 15, 1, dfe::Variant(FormatarNSU(ultNSU)), "Último NSU recebido pela Empresa");
    g.wGrupo("/distNSU");
  }
  g.wGrupo("/distDFeInt");
  if (!FtagGrupoMsg.empty()) g.wGrupo("/" + FtagGrupoMsg);
  return g.ListaDeAlertas.empty();
}

std::string TDistDFeInt::ObterNomeArquivo() const {
  return dfe::FormatDateTime("yyyymmddhhnnss", dfe::Agora()) + "-con-dist-dfe.xml";
}

// ---- Answer -------------------------------------------------------------------------------------

bool TRetDistDFeInt::LerXMLFromFile(const std::string& CaminhoArquivo) {
  auto xml = qv::text::LeArquivo(CaminhoArquivo);
  // A missing file raises EArquivo, which keeps it apart from the false that LerXml returns when
  // the expected root element is not found.
  if (!xml) throw dfe::EArquivo("Arquivo não encontrado: " + CaminhoArquivo);
  Leitor.Arquivo = std::move(*xml);
  return LerXml();
}

bool TRetDistDFeInt::LerXml() {
  auto& l = Leitor;
  // The answer is kept as received, before the reader is moved into its groups, so it is available
  // even when the root is not found.
  XML = l.Arquivo;
  l.Grupo = l.Arquivo;
  if (l.rExtrai(1, "retDistDFeInt").empty()) return false;
  versao = l.rAtributo("versao", "retDistDFeInt").AsString();
  bool ok = false;
  tpAmb = StrToTpAmb(ok, Str(l, "tpAmb"));
  verAplic = Str(l, "verAplic");
  cStat = Int(l, "cStat");
  xMotivo = Str(l, "xMotivo");
  dhResp = DatHor(l, "dhResp");
  ultNSU = Str(l, "ultNSU");
  maxNSU = Str(l, "maxNSU");

  // Entries are numbered from 1 and the first empty result ends the loop. An answer without
  // documents still returns true.
  for (int i = 1;; ++i) {
    const std::string grupo = l.rExtrai(2, "docZip", "", i);
    if (grupo.empty()) break;
    auto& item = *docZip.emplace_back(std::make_unique<TdocZipCollectionItem>());
    item.NSU = l.rAtributo("NSU", "docZip").AsString();
    item.NomeSchema = l.rAtributo("schema", "docZip").AsString();
    // The extracted group includes its own tags, so the content lies between the first closing
    // bracket and the end tag. Without an end tag InfZip is left empty.
    const auto abre = grupo.find('>');
    const auto fecha = grupo.find("</docZip");
    item.InfZip = abre == std::string::npos || fecha == std::string::npos
                      ? std::string()
                      : std::string(qv::text::Apara(std::string_view(grupo).substr(abre + 1, fecha - abre - 1)));
    // NSU, NomeSchema and InfZip are already stored, so an entry with an unknown schema can still
    // be identified and its content used later.
    try {
      item.schema = StrToSchemaDFe(item.NomeSchema);
    } catch (const std::exception& e) {
      // A schema added by the authority later is no reason to lose the rest of the slice.
      item.SchemaReconhecido = false;
      item.Erro = e.what();
      continue;
    }
    const std::string compactado = DFeSSLUtil::DecodeBase64(item.InfZip);
    // Unlike an unknown schema, this ends the whole read with an exception. The entries added so
    // far, this one included, remain in docZip.
    if (compactado.empty()) throw std::runtime_error("Conteúdo Base64 inválido no NSU " + item.NSU);
    std::string doc;
    try {
      // The limit bounds the expanded size of each document. Going over it marks only this entry;
      // another decompression error leaves the method.
      doc = DescompactarGZip(compactado, TamanhoMaximoDescompactado);
    } catch (const qv::platform::EDescompactadoGrande& e) {
      item.Erro = e.what();
      continue;
    }
    LerDocumento(item, doc);
  }
  return true;
}

void TRetDistDFeInt::LerDocumento(TdocZipCollectionItem& item, const std::string& doc) {
  // A reader of its own is needed because LerXml is still stepping through the docZip groups with
  // the member Leitor.
  TLeitor l;
  l.Arquivo = doc;
  const std::string tp = FtpDFe;
  bool ok = false;

  l.Grupo = doc;
  std::string g = l.rExtrai(1, "res" + tp);
  if (!g.empty()) {
    item.XML = qv::text::ComDeclaracaoXml(g);
    auto& r = item.resDFe;
    r.chDFe = Str(l, "ch" + tp);
    r.CNPJCPF = l.rCampoCNPJCPF();
    r.xNome = Str(l, "xNome");
    r.IE = Str(l, "IE");
    r.dhEmi = DatHor(l, "dhEmi");
    r.tpNF = StrTotpNF(ok, Str(l, "tpNF"));
    r.vNF = Moeda(l, "vNF");
    r.digVal = Str(l, "digVal");
    r.dhRecbto = DatHor(l, "dhRecbto");
    r.nProt = Str(l, "nProt");
    r.cSitDFe = StrToSituacaoDFe(ok, Str(l, "cSitNFe"));
  }

  // Each probe starts again from the whole document, because the extraction before it moved the
  // reader's group.
  l.Grupo = doc;
  g = l.rExtrai(1, "resEvento");
  if (!g.empty()) {
    item.XML = qv::text::ComDeclaracaoXml(g);
    auto& r = item.resEvento;
    r.cOrgao = Int(l, "cOrgao");
    r.CNPJCPF = l.rCampoCNPJCPF();
    r.chDFe = Str(l, "ch" + tp);
    r.dhEvento = DatHor(l, "dhEvento");
    r.tpEvento = StrToTpEventoDFe(ok, Str(l, "tpEvento"), tp);
    r.nSeqEvento = static_cast<std::int8_t>(Int(l, "nSeqEvento"));
    r.xEvento = Str(l, "xEvento");
    r.dhRecbto = DatHor(l, "dhRecbto");
    r.nProt = Str(l, "nProt");
  }

  l.Grupo = doc;
  // Three root names are tried in turn. With tp "CTe" they are cteProc, cteOSProc and GTVeProc,
  // and the first one found is used.
  g = l.rExtrai(1, qv::text::Minusculas(tp) + "Proc");
  if (g.empty()) {
    l.Grupo = doc;
    g = l.rExtrai(1, qv::text::Minusculas(tp) + "OSProc");
  }
  if (g.empty()) {
    l.Grupo = doc;
    g = l.rExtrai(1, "GTVeProc");
  }
  if (!g.empty()) {
    item.XML = qv::text::ComDeclaracaoXml(g);
    auto& r = item.resDFe;
    // The CTe group is spelled infCte, with a small t, so it cannot be built from tp like the
    // others, such as infMDFe.
    const std::string inf = l.rExtrai(2, tp == "CTe" ? "infCte" : "inf" + tp);
    const std::string marca = "Id=\"" + tp;
    const auto p = inf.find(marca);
    // The access key is the 44 characters after the kind prefix in the Id attribute. If the mark
    // is missing, chDFe is left as it was.
    if (p != std::string::npos) r.chDFe = inf.substr(p + marca.size(), 44);
    // Back to the whole processed document: the groups read next are not inside the one just
    // extracted, so without this step they would not be found.
    l.Grupo = l.Nivel[1];
    if (!l.rExtrai(2, "emit").empty()) {
      r.CNPJCPF = l.rCampoCNPJCPF();
      r.xNome = Str(l, "xNome");
      r.IE = Str(l, "IE");
    }
    l.Grupo = l.Nivel[1];
    if (!l.rExtrai(2, "ide").empty()) {
      r.dhEmi = DatHor(l, "dhEmi");
      // A zero date means that dhEmi gave nothing, so the date-only field dEmi is tried.
      if (r.dhEmi == 0) r.dhEmi = dfe::ParaDataHora(l.rCampo(tcDat, "dEmi"));
      r.tpNF = StrTotpNF(ok, Str(l, "tpNF"));
    }
    l.Grupo = l.Nivel[1];
    if (!l.rExtrai(2, "total").empty()) {
      r.vNF = Moeda(l, "vNF");
      if (r.vNF == 0) {
        l.Grupo = l.Nivel[1];
        if (!l.rExtrai(2, "vPrest").empty()) r.vNF = Moeda(l, "vTPrest");
      }
    }
    l.Grupo = l.Nivel[1];
    if (!l.rExtrai(2, "infProt").empty()) {
      r.digVal = Str(l, "digVal");
      r.dhRecbto = DatHor(l, "dhRecbto");
      r.nProt = Str(l, "nProt");
      // The protocol status sets the situation; a status outside these four leaves cSitDFe
      // unchanged.
      switch (Int(l, "cStat")) {
        case 100: r.cSitDFe = snAutorizado; break;
        case 101: r.cSitDFe = snCancelado; break;
        case 110: r.cSitDFe = snDenegado; break;
        case 132: r.cSitDFe = snEncerrado; break;
        default: break;
      }
    }
  }

  l.Grupo = doc;
  g = l.rExtrai(1, "procEvento" + tp);
  if (!g.empty()) {
    item.XML = qv::text::ComDeclaracaoXml(g);
    auto& r = item.procEvento;
    r.Id = l.rAtributo("Id").AsString();
    r.cOrgao = Int(l, "cOrgao");
    r.tpAmb = StrToTpAmb(ok, Str(l, "tpAmb"));
    r.CNPJ = Str(l, "CNPJ");
    r.chDFe = Str(l, "ch" + tp);
    r.dhEvento = DatHor(l, "dhEvento");
    r.tpEvento = StrToTpEventoDFe(ok, Str(l, "tpEvento"), tp);
    r.nSeqEvento = Int(l, "nSeqEvento");
    r.verEvento = Str(l, "verEvento");
    if (!l.rExtrai(2, "detEvento").empty()) {
      auto& d = r.detEvento;
      d.versao = l.rAtributo("versao", "detEvento").AsString();
      // These are read before a level 3 group is extracted. Afterwards the reader would look
      // inside that group, and nProt, for one, would be the nProt of the CTe.
      d.nProt = Str(l, "nProt");
      d.xJust = Str(l, "xJust");
      d.xCorrecao = Str(l, "xCorrecao");
      d.descEvento = Str(l, "descEvento");
      d.tpAutor = Int(l, "tpAutor");
      d.verAplic = Str(l, "verAplic");
      if (!l.rExtrai(3, "CTe").empty()) {
        d.CTe.chCTe = Str(l, "chCTe");
        d.CTe.modal = StrToTpModal(ok, Str(l, "modal"));
        d.CTe.dhEmi = DatHor(l, "dhEmi");
        d.CTe.nProt = Str(l, "nProt");
        d.CTe.dhRecbto = DatHor(l, "dhRecbto");
      }
      // Returns to detEvento, since emit stands beside the CTe group and not within it.
      l.Grupo = l.Nivel[2];
      if (!l.rExtrai(3, "emit").empty()) {
        d.emit.CNPJ = Str(l, "CNPJ");
        d.emit.IE = Str(l, "IE");
        d.emit.xNome = Str(l, "xNome");
      }
      for (int i = 1;; ++i) {
        // Reset on every round, because the previous extraction left the reader inside a single
        // item.
        l.Grupo = l.Nivel[2];
        if (l.rExtrai(3, "itensAverbados", "", i).empty()) break;
        auto& it = d.itensAverbados.emplace_back();
        it.dhEmbarque = DatHor(l, "dhEmbarque");
        it.dhAverbacao = DatHor(l, "dhAverbacao");
        it.nDue = Str(l, "nDue");
        it.nItem = Int(l, "nItem");
        it.nItemDue = Int(l, "nItemDue");
        it.qItem = Int(l, "qItem");
        it.motAlteracao = Int(l, "motAlteracao");
      }
    }
    l.Grupo = l.Nivel[1];
    // The event's answer is looked for under the plain name first and then with the kind added,
    // such as retEventoCTe. If neither exists, RetinfEvento keeps its defaults.
    std::string ret = l.rExtrai(2, "retEvento");
    if (ret.empty()) {
      l.Grupo = l.Nivel[1];
      ret = l.rExtrai(2, "retEvento" + tp);
    }
    if (!ret.empty()) {
      auto& ri = r.RetinfEvento;
      ri.Id = l.rAtributo("Id").AsString();
      ri.tpAmb = StrToTpAmb(ok, Str(l, "tpAmb"));
      ri.verAplic = Str(l, "verAplic");
      ri.cOrgao = Int(l, "cOrgao");
      ri.cStat = Int(l, "cStat");
      ri.xMotivo = Str(l, "xMotivo");
      ri.chDFe = Str(l, "ch" + tp);
      ri.tpEvento = StrToTpEventoDFe(ok, Str(l, "tpEvento"), tp);
      ri.xEvento = Str(l, "xEvento");
      ri.nSeqEvento = Int(l, "nSeqEvento");
      ri.CNPJDest = Str(l, "CNPJDest");
      ri.dhRegEvento = DatHor(l, "dhRegEvento");
      ri.nProt = Str(l, "nProt");
    }
  }
}

}  // namespace dfe
