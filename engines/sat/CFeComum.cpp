/*
 * Converts text between the forms a CF-e document takes on disk, in the model and in XML. Incoming
 * bytes become UTF-8 without a byte order mark, and file errors surface as EArquivo. Signature and
 * observations are written through a TGerador, whose groups are opened by name and closed by the
 * name after a "/", so calls must stay paired and in document order. The signature reader works
 * the other way round: it narrows the TLeitor to the block and leaves it there.
 */
#include "engines/sat/CFeComum.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeException.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Texto.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace sat::comum {

namespace {

bool Utf8Valido(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    std::size_t n = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 9;
    // The lead byte gives n, the continuation bytes to follow, with 9 for a byte that cannot lead.
    // A sequence cut off at the end is refused: a lone C3 has n = 1 and size 1, so 0 + 1 >= 1. For
    // plain ASCII the limit is one higher, so the last character passes.
    if (n == 9 || i + n >= s.size() + (n == 0)) return false;
    for (std::size_t k = 1; k <= n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n + 1;
  }
  return true;
}

}  // namespace

void W(TGerador& g, const Campo& c, const dfe::Variant& valor, bool parse) {
  g.wCampo(c.tipo, c.id, c.tag, c.min, c.max, c.ocorrencias, valor, c.descricao, parse);
}

std::string Versao2(qv::data::Currency v) {
  char texto[32];
  // Rounding happens in Currency first, so the decimal type settles a half and not the binary
  // double: 0.08 gives "0.08".
  std::snprintf(texto, sizeof texto, "%.2f", v.Arredonda(2).ToDouble());
  return texto;
}

std::string TextoParaLeitura(std::string_view AValue) {
  // Both tests are needed: a text that declares UTF-8 but holds a lone E3 byte is still converted
  // from Windows-1252.
  return qv::text::DeclaraUtf8(AValue) && Utf8Valido(AValue) ? qv::text::SemDeclaracaoXml(AValue)
                                                             : qv::text::Windows1252ParaUtf8(AValue);
}

std::string LerArquivo(const std::string& AFileName) {
  std::ifstream in(AFileName, std::ios::binary);
  if (!in) throw dfe::EArquivo("Arquivo: " + AFileName + " não encontrado.");
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return std::string(qv::text::SemBom(bytes));
}

void GravarArquivo(const std::string& AFileName, const std::string& texto) {
  // Nothing to write leaves an existing file as it is, without an error.
  if (AFileName.empty() || texto.empty()) return;
  try {
    qv::text::GravaArquivo(AFileName, texto);
  } catch (const qv::text::ErroGravacao& e) {
    throw dfe::EArquivo(e.what());
  }
}

std::string IdSemPrefixo(std::string_view Id) {
  std::string id = qv::text::Maiusculas(std::string(Id));
  // The search restarts from the beginning after each removal, so a "CFE" formed by joining the
  // remains goes too: "CFCFEE12" becomes "CFE12", then "12".
  for (auto p = id.find("CFE"); p != std::string::npos; p = id.find("CFE")) id.erase(p, 3);
  return id;
}

std::string IEComBrancos(std::string_view IE) {
  std::string ie = qv::text::SoDigitos(IE);
  // Eight digits get four blanks and an empty registration becomes twelve blanks; more than twelve
  // digits are kept whole.
  if (ie.size() < 12) ie.append(12 - ie.size(), ' ');
  return ie;
}

// A SAT device signs with RSA-SHA256: the block is written with the algorithms the coupon was signed
// with, so a coupon read and written again still verifies.
void GerarAssinatura(TGerador& g, const TSignature& s) {
  constexpr std::string_view c14n = "http://www.w3.org/TR/2001/REC-xml-c14n-20010315";
  auto vazio = [&](std::string_view tag, std::string_view algoritmo) {
    g.wGrupo(std::string(tag) + " Algorithm=\"" + std::string(algoritmo) + "\"");
    g.wGrupo("/" + std::string(tag));
  };
  auto valor = [&](const char* id, const char* tag, const std::string& v) {
    g.wCampo(tcStr, id, tag, 0, 999, 1, dfeAuxiliar::EscaparXML(v), tag, false);
  };
  // SignedInfo is what the signature value covers, so its elements, their order and the algorithm
  // names must stay as they were when signed.
  g.wGrupo("Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"", "XS01");
  g.wGrupo("SignedInfo", "XS02");
  vazio("CanonicalizationMethod", c14n);
  vazio("SignatureMethod", "http://www.w3.org/2001/04/xmldsig-more#rsa-sha256");
  g.wGrupo("Reference URI=\"" + dfeAuxiliar::EscaparXML(s.URI) + "\"", "XS07");
  g.wGrupo("Transforms", "XS10");
  vazio("Transform", "http://www.w3.org/2000/09/xmldsig#enveloped-signature");
  vazio("Transform", c14n);
  g.wGrupo("/Transforms");
  vazio("DigestMethod", "http://www.w3.org/2001/04/xmlenc#sha256");
  valor("XS17", "DigestValue", s.DigestValue);
  g.wGrupo("/Reference");
  g.wGrupo("/SignedInfo");
  valor("XS18", "SignatureValue", s.SignatureValue);
  g.wGrupo("KeyInfo", "XS19");
  g.wGrupo("X509Data", "XS20");
  valor("XS21", "X509Certificate", s.X509Certificate);
  g.wGrupo("/X509Data");
  g.wGrupo("/KeyInfo");
  g.wGrupo("/Signature");
}

void LerAssinatura(TLeitor& l, TSignature& s) {
  // The block follows infCFe: its values are read from it alone, not from the whole coupon.
  std::size_t bloco = qv::text::ProcuraUltima(l.Arquivo, "<Signature ");
  if (bloco == std::string::npos) bloco = qv::text::ProcuraUltima(l.Arquivo, "<Signature>");
  l.Grupo = bloco == std::string::npos ? l.Arquivo : l.Arquivo.substr(bloco);
  const std::string& g = l.Grupo;
  const std::size_t ref = qv::text::Procura(g, "Reference URI=");
  if (ref != std::string::npos && ref + 14 < g.size()) {
    // "Reference URI=" has 14 characters, so g[a] is the opening quote, single or double, and the
    // value runs to the next quote of the same kind.
    const std::size_t a = ref + 14;
    const std::size_t b = g.find(g[a], a + 1);
    if (b != std::string::npos) s.URI = g.substr(a + 1, b - a - 1);
  }
  s.DigestValue = l.rCampo(tcStr, "DigestValue").AsString();
  s.SignatureValue = l.rCampo(tcStr, "SignatureValue").AsString();
  s.X509Certificate = l.rCampo(tcStr, "X509Certificate").AsString();
}

void AlertaMaisDeDezObs(TGerador& g, const IdsObsFisco& ids) {
  g.wAlerta(ids.grupo, "obsFisco", "Observações de interesse do Fisco",
            "Número de ocorrências maior que o máximo permitido - Máximo 10");
}

void GerarUmaObsFisco(TGerador& g, const std::string& xCampo, const std::string& xTexto, const IdsObsFisco& ids) {
  const std::string campo(qv::text::Apara(xCampo));
  g.wGrupo("obsFisco xCampo=\"" + dfeAuxiliar::EscaparXML(campo) + "\"", ids.obs);
  // The attribute is part of the group's text and does not pass through W or wCampo, so its length
  // is checked here. Twenty bytes pass, 21 raise an alert, and a name of blanks counts as empty
  // after trimming.
  if (campo.size() > 20)
    g.wAlerta(ids.campo, "xCampo", "Identificação do Campo", "Tamanho maior que o máximo permitido");
  else if (campo.empty())
    g.wAlerta(ids.campo, "xCampo", "Identificação do Campo", "Nenhum valor informado");
  g.wCampo(tcStr, ids.texto, "xTexto", 1, 60, 1, xTexto, "Conteúdo do Campo");
  g.wGrupo("/obsFisco");
}

}  // namespace sat::comum
