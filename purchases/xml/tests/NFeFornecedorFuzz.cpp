// Fuzz target of the supplier-file import up to its item rows: reading, the checks for the company, the
// signature check and the entry rules. A mutated note no longer matches a signature, so the harness signs
// what the fuzzer made with a test key before the check, puts the authority's protocol beside it and imports
// it into the company the note names (the first byte picks the company's rules): the digest, the RSA step over
// the signed info with the certificate the note carries, and the entry rules are then reached by every input
// that is a note at all. An input may end, after a NUL, in an element's name and, on the next line, a text:
// that element of the signed note is given that text, so that the signature's own parts (its value, its
// certificate, its digest) are mutated too. Refusals are the reader's right; a crash, a hang or a leak is not.
#include "engines/core/ssl/DFeSSL.h"
#include "engines/core/ssl/tests/TestCertificado.h"
#include "purchases/xml/NFeFornecedor.h"
#include "tests/support/FuzzEscolha.h"
#include "tests/support/FuzzTenta.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {


// The signer, with a key of its own made once: 1024 bits, as the check takes any size and a run should
// cost a read, not a signature of the length issuers use.
dfe::TDFeSSL& Assinante() {
  static dfe::TDFeSSL* ssl = [] {
    ssltest::Opcoes o;
    o.bits = 1024;
    const ssltest::Certificado c = ssltest::Gerar(o);
    auto* s = new dfe::TDFeSSL();
    s->SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    s->SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    s->SetSSLDgst(TSSLDgst::dgstSHA1);
    s->SetDadosPFX(c.pfx);
    s->SetSenha(c.senha);
    return s;
  }();
  return *ssl;
}

// The text of the first `<tag>` after `depois` (or from the start), "" when there is none.
std::string Conteudo(const std::string& xml, const std::string& tag, const std::string& depois = {}) {
  std::size_t de = depois.empty() ? 0 : xml.find(depois);
  if (de == std::string::npos) return {};
  de = xml.find("<" + tag + ">", de);
  if (de == std::string::npos) return {};
  de += tag.size() + 2;
  const std::size_t ate = xml.find('<', de);
  return ate == std::string::npos ? std::string() : xml.substr(de, ate - de);
}

std::string Digitos(const std::string& s) {
  std::string d;
  for (char c : s)
    if (c >= '0' && c <= '9') d += c;
  return d;
}

// `xml` with the first `<tag>`'s text replaced by `texto`.
std::string Troca(const std::string& xml, const std::string& tag, const std::string& texto) {
  std::size_t de = xml.find("<" + tag + ">");
  if (de == std::string::npos) return xml;
  de += tag.size() + 2;
  const std::size_t ate = xml.find('<', de);
  if (ate == std::string::npos) return xml;
  return xml.substr(0, de) + texto + xml.substr(ate);
}

// The signed note in its nfeProc, with an authorisation protocol for the key its Id gives.
std::string Autorizada(const std::string& assinada) {
  const std::size_t id = assinada.find("Id=\"NFe");
  const std::string chave =
      id == std::string::npos ? std::string() : Digitos(assinada.substr(id + 7, assinada.find('"', id + 7) - id - 7));
  return "<nfeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">" + assinada +
         "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP</verAplic><chNFe>" + chave +
         "</chNFe><dhRecbto>2024-05-17T10:31:00-03:00</dhRecbto><nProt>135240000000001</nProt><digVal>" +
         Conteudo(assinada, "DigestValue") +
         "</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>";
}

const qv::compras::EmpresaEntrada kEmpresas[] = {
    {"", 2, 0, "ES"}, {"", 3, 0, "SP"}, {"", 1, 1, "ES"}, {"", 0, 0, "RJ"}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  qvfuzz::Escolha e;
  if (!qvfuzz::Escolhe(dados, tamanho, std::size(kEmpresas), e)) return 0;
  const std::size_t nul = e.texto.find('\0');
  const std::string documento = e.texto.substr(0, nul);
  std::string nota = documento;
  try {
    nota = Autorizada(Assinante().Assinar(documento, "NFe", "infNFe"));
    if (nul != std::string::npos) {
      const std::string troca = e.texto.substr(nul + 1);
      const std::size_t fim = troca.find('\n');
      if (fim != std::string::npos) nota = Troca(nota, troca.substr(0, fim), troca.substr(fim + 1));
    }
  } catch (const std::exception&) {
    // What cannot be signed is no note: it goes to the reader as it is, which refuses it.
  }
  qv::compras::EmpresaEntrada empresa = kEmpresas[e.leitor];
  const std::string destinatario = Conteudo(nota, "CNPJ", "<dest>");
  empresa.documento = destinatario.empty() ? Conteudo(nota, "CPF", "<dest>") : destinatario;
  qvfuzz::SoErroDaCasa([&] {
    auto lida = qv::compras::LeNFeFornecedor(nota, empresa.documento);
    qv::compras::AplicaRegrasEntrada(lida, empresa);
  });
  return 0;
}

#ifdef QV_FUZZ_DRIVER
#include "tests/support/FuzzDriver.h"
#endif
