/*
 * Writes the request that voids a range of CT-e numbers and reads such requests and their answers
 * back into objects. Writing starts from the request fields: they give the ID, then the XML goes
 * into the object's generator, followed by the signature when one is set. Reading fills the
 * request fields first, then hands the same text to an answer object. Both readers rely on a
 * shared cursor: rExtrai narrows Grupo to the element it finds and later field reads look inside
 * it, so Grupo is set back to the whole text before each search from the top.
 */
#include "engines/cte/InutCTe.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeException.h"
#include "engines/core/DFeUtil.h"
#include "engines/core/DFeVariant.h"
#include "engines/core/Gerador.h"
#include "engines/core/Leitor.h"
#include "engines/core/dfe/DfeKind.h"
#include "engines/core/ssl/Signature.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Texto.h"

#include <exception>

namespace cte {

namespace detail_inutcte {

namespace dc = dfeConversao;

std::string Texto(dfe::TLeitor& l, const char* tag) { return l.rCampo(dc::tcStr, tag).AsString(); }
int Inteiro(dfe::TLeitor& l, const char* tag) { return l.rCampo(dc::tcInt, tag).AsInteger(); }
dc::TpcnTipoAmbiente Ambiente(dfe::TLeitor& l) {
  bool ok = false;
  return dc::StrToTpAmb(ok, Texto(l, "tpAmb"));
}

// Accents folded, each line break a ";", blanks collapsed, trimmed; the writer escapes it.
std::string LimparJustificativa(const std::string& texto) {
  const std::string semAcento = qv::text::RetirarAcentos(texto);
  std::string r;
  for (std::size_t i = 0; i < semAcento.size(); ++i) {
    char c = semAcento[i];
    if (c == '\r' || c == '\n') {
      // A CR LF pair counts as one break: "a\r\nb" gives "a;b", while "a\n\nb" gives "a;;b".
      if (c == '\r' && i + 1 < semAcento.size() && semAcento[i + 1] == '\n') ++i;
      c = ';';
    }
    // Compares with the last character written, not the last one read, so a run of spaces of any
    // length leaves one.
    if (c == ' ' && !r.empty() && r.back() == ' ') continue;
    r += c;
  }
  return std::string(qv::text::Apara(r));
}

}  // namespace detail_inutcte

namespace di = detail_inutcte;

TRetInutCTe::TRetInutCTe() : FLeitor(std::make_unique<dfe::TLeitor>()) {}
TRetInutCTe::~TRetInutCTe() = default;

// The caller must put the text in Arquivo first. False means that no usable group was found or
// that a read threw; fields assigned before that point keep their new values.
bool TRetInutCTe::LerXml() {
  dfe::TLeitor& l = *FLeitor;
  try {
    l.Grupo = l.Arquivo;
    if (!l.rExtrai(1, "inutCTe").empty()) Id = l.rAtributo("Id").AsString();
    l.Grupo = l.Arquivo;
    if (!l.rExtrai(1, "retInutCTe").empty()) {
      versao = l.rAtributo("versao").AsString();
    } else {
      // Without a retInutCTe, a bare infInut is enough, so a request that has no answer yet also
      // ends in true, with versao emptied.
      l.Grupo = l.Arquivo;
      if (l.rExtrai(1, "infInut").empty()) return false;
      versao.clear();
    }
    tpAmb = di::Ambiente(l);
    verAplic = di::Texto(l, "verAplic");
    cStat = di::Inteiro(l, "cStat");
    xMotivo = di::Texto(l, "xMotivo");
    cUF = di::Inteiro(l, "cUF");
    // With any other status the range, dhRecbto and nProt are not touched and keep what the object
    // held before.
    if (cStat == 102) {
      ano = di::Inteiro(l, "ano");
      CNPJ = di::Texto(l, "CNPJ");
      Modelo = di::Inteiro(l, "mod");
      Serie = di::Inteiro(l, "serie");
      nCTIni = di::Inteiro(l, "nCTIni");
      nCTFin = di::Inteiro(l, "nCTFin");
      dhRecbto = dfe::ParaDataHora(l.rCampo(dfeConversao::tcDatHor, "dhRecbto"));
      nProt = di::Texto(l, "nProt");
    }
    // In a processed voiding the first infInut is the request's, with the justification.
    l.Grupo = l.Arquivo;
    // Comes last because it moves Grupo off the answer group that the reads above depend on.
    xJust = l.rExtrai(1, "infInut").empty() ? std::string() : di::Texto(l, "xJust");
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// The parsing is done on a temporary object, so a field newly read in LerXml reaches the stored
// answer only if it is also copied here. Each object keeps its own reader.
void TRetInutCTe::CopiarDe(const TRetInutCTe& o) {
  Id = o.Id;
  tpAmb = o.tpAmb;
  verAplic = o.verAplic;
  cStat = o.cStat;
  xMotivo = o.xMotivo;
  cUF = o.cUF;
  xJust = o.xJust;
  ano = o.ano;
  CNPJ = o.CNPJ;
  Modelo = o.Modelo;
  Serie = o.Serie;
  nCTIni = o.nCTIni;
  nCTFin = o.nCTFin;
  dhRecbto = o.dhRecbto;
  nProt = o.nProt;
}

TinutCTe::TinutCTe()
    : FLeitor(std::make_unique<dfe::TLeitor>()),
      FGerador(std::make_unique<dfe::TGerador>()),
      FRetInutCTe(std::make_unique<TRetInutCTe>()),
      FSignature(std::make_unique<dfe::TSignature>()) {}
TinutCTe::~TinutCTe() = default;

std::string TinutCTe::MontarID(int cUF, const std::string& CNPJ, int modelo, int serie, int nCTIni, int nCTFin) {
  // A number wider than its place keeps its leftmost digits.
  auto parte = [](long long v, int largura) {
    // Pads on the left and cuts on the right: with width 3, 7 becomes "007" and 1234 becomes
    // "123".
    std::string s = std::to_string(v);
    if (static_cast<int>(s.size()) < largura) s.insert(0, static_cast<std::size_t>(largura) - s.size(), '0');
    return s.substr(0, static_cast<std::size_t>(largura));
  };
  // With a 14-digit CNPJ the result has 41 characters: 2 + 2 + 14 + 2 + 3 + 9 + 9. The CNPJ is the
  // one part that is not padded, so a shorter one shortens the ID.
  return "ID" + parte(cUF, 2) + qv::text::SoDigitos(CNPJ) + parte(modelo, 2) + parte(serie, 3) + parte(nCTIni, 9) +
         parte(nCTFin, 9);
}

// Problems in the data become alerts and the XML is still written to the end. The alert list is
// not cleared here, so entries left by an earlier call also make the result false. The call
// changes the object too: ID is rebuilt and ano may be reduced.
bool TinutCTe::GerarXML() {
  using namespace dfeConversao;
  dfe::TGerador& g = *FGerador;
  ID = MontarID(cUF, CNPJ, modelo, serie, nCTIni, nCTFin);
  // The generator is kept between calls, so the previous document has to go before a new one is
  // written.
  g.ArquivoFormatoXML.clear();
  g.wGrupo(std::string("inutCTe xmlns=\"") + dfe::kinds::kNamespaceCTe + "\" versao=\"" +
           dfeAuxiliar::EscaparXML(Versao) + "\"");
  g.wGrupo("infInut Id=\"" + dfeAuxiliar::EscaparXML(ID) + "\"");
  if (ID.size() < 39) g.wAlerta("DP04", "ID", "", "ID de inutilização inválido");
  g.wCampo(tcStr, "DP05", "tpAmb", 1, 1, 1, TpAmbToStr(tpAmb), "Identificação do Ambiente");
  g.wCampo(tcStr, "DP06", "xServ", 10, 10, 1, std::string("INUTILIZAR"));
  g.wCampo(tcInt, "DP07", "cUF", 2, 2, 1, cUF, "Código IBGE da UF");
  if (!DFeUtil::ValidarCodigoUF(cUF)) g.wAlerta("DP07", "cUF", "Código IBGE da UF", "Conteúdo inválido");
  // Stored back in the field: 2024 becomes 24, and a second call leaves 24 alone.
  if (ano > 2000) ano -= 2000;
  g.wCampo(tcInt, "DP08", "ano", 2, 2, 1, ano, "Ano");
  const std::string cnpj = qv::text::SoDigitos(CNPJ);
  g.wCampo(tcStr, "DP09", "CNPJ", 14, 14, 1, cnpj, "CNPJ(MF)");
  if (!DFeUtil::ValidarCNPJ(cnpj)) g.wAlerta("DP09", "CNPJ", "CNPJ(MF)", "Conteúdo inválido");
  g.wCampo(tcInt, "DP10", "mod", 2, 2, 1, modelo, "Modelo do Documento Fiscal");
  g.wCampo(tcInt, "DP11", "serie", 1, 3, 1, serie, "Série do Documento Fiscal");
  g.wCampo(tcInt, "DP12", "nCTIni", 1, 9, 1, nCTIni, "Número inicial");
  g.wCampo(tcInt, "DP13", "nCTFin", 1, 9, 1, nCTFin, "Número final");
  if (nCTFin < nCTIni)
    g.wAlerta("DP13", "nCTFin", "Número final", "O número final não pode ser menor que o inicial");
  g.wCampo(tcStr, "CP14", "xJust", 15, 255, 1, di::LimparJustificativa(xJust), "Justificativa");
  g.wGrupo("/infInut");
  // A non-empty URI marks the request as signed, for instance after LerXMLFromString read a signed
  // one. The signature has its own generator, so it takes over the indentation option, and its
  // text goes in after infInut closes and before inutCTe does.
  if (!FSignature->URI.empty()) {
    FSignature->Gerador.Opcoes.IdentarXML = g.Opcoes.IdentarXML;
    FSignature->GerarXML();
    g.wTexto(FSignature->Gerador.ArquivoFormatoXML);
  }
  g.wGrupo("/inutCTe");
  return g.ListaDeAlertas.empty();
}

// An unreadable file raises, whereas text that cannot be parsed only returns false.
bool TinutCTe::LerXML(const std::string& CaminhoArquivo) {
  const auto xml = qv::text::LeArquivo(CaminhoArquivo);
  if (!xml) throw dfe::EArquivo("Arquivo não encontrado: " + CaminhoArquivo);
  return LerXMLFromString(*xml);
}

// The result is that of the answer's reader, not of the request part. If an exception ends the
// reading here, the request fields may be partly replaced while the stored answer stays as it was.
bool TinutCTe::LerXMLFromString(const std::string& AXML) {
  dfe::TLeitor& l = *FLeitor;
  try {
    TRetInutCTe ret;
    l.Arquivo = AXML;
    l.Grupo = AXML;
    if (!l.rExtrai(1, "inutCTe").empty()) Versao = l.rAtributo("versao").AsString();
    l.Grupo = AXML;
    if (!l.rExtrai(1, "infInut").empty()) {
      ID = l.rAtributo("Id").AsString();
      tpAmb = di::Ambiente(l);
      cUF = di::Inteiro(l, "cUF");
      ano = di::Inteiro(l, "ano");
      CNPJ = di::Texto(l, "CNPJ");
      modelo = di::Inteiro(l, "mod");
      serie = di::Inteiro(l, "serie");
      nCTIni = di::Inteiro(l, "nCTIni");
      nCTFin = di::Inteiro(l, "nCTFin");
      xJust = di::Texto(l, "xJust");
    }
    l.Grupo = AXML;
    if (!l.rExtrai(1, "Signature").empty()) {
      FSignature->URI = l.rAtributo("URI").AsString();
      FSignature->DigestValue = di::Texto(l, "DigestValue");
      FSignature->SignatureValue = di::Texto(l, "SignatureValue");
      FSignature->X509Certificate = di::Texto(l, "X509Certificate");
      // Grupo is still the Signature element here, so the digest is looked up in the signature
      // alone.
      FSignature->Digest = DFeUtil::DigestDaAssinatura(l.Grupo);
    }
    ret.Leitor().Arquivo = AXML;
    const bool ok = ret.LerXml();
    // Fallback for when the request part left no ID; an ID already held by the object wins over
    // the answer's.
    if (ID.empty()) {
      ID = ret.Id;
      tpAmb = ret.tpAmb;
    }
    FRetInutCTe->CopiarDe(ret);
    return ok;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace cte
