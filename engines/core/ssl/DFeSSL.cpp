/*
 * Gathers the settings for signing and transport in one facade and forwards the work to three
 * replaceable back-ends: cryptography, HTTP and XML signing. The back-ends are built with a
 * reference to the facade, and Clear puts base versions in place so that the pointers are set from
 * construction on. Changing the certificate's source or password unloads the certificate, and the
 * next operation that needs it loads it again. A send runs either on the caller's thread or on a
 * worker that the caller waits for until a deadline; FSendLock lets one of these sends run at a
 * time. Workers use the facade, so it joins them before it is destroyed.
 */
#include "engines/core/ssl/DFeSSL.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeException.h"
#include "engines/core/DFeUtil.h"
#include "engines/core/ssl/DFeHttpCurl.h"
#include "engines/core/ssl/DFeOpenSSL.h"
#include "engines/core/ssl/DFeSSLCryptClass.h"
#include "engines/core/ssl/DFeSSLHttpClass.h"
#include "engines/core/ssl/DFeSSLUtil.h"
#include "engines/core/ssl/DFeSSLXmlSignClass.h"
#include "engines/core/ssl/DFeSSLXmlSignLibXml2.h"
#include "engines/core/ssl/DFeWinCrypt.h"
#include "engines/core/ssl/TextoComoStream.h"
#include "platform/text/Documentos.h"
#include "platform/text/Texto.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace dfe {

// One send made on a worker thread. The caller and the worker share it; the facade keeps it until
// the worker has ended.
struct TDFeSendThreadState {
  // Belongs to this send alone, so an aborted or late worker never touches the facade's own HTTP
  // back-end.
  std::unique_ptr<TDFeSSLHttpClass> http;
  // Written before the thread starts and only read afterwards, hence not covered by the lock.
  std::string body, url, soapAction, mimeType;
  // Guards Response, ExceptMessage and terminou, which the worker writes and other threads read.
  std::mutex lock;
  std::condition_variable fim;
  std::string Response, ExceptMessage;
  bool terminou = false;
  std::thread thread;
};

namespace dfessl_detail {

// The key is the time of day as "hhnnsszzz".
std::string NovaChave() {
  // At 14:05:09.042 local time the key is "140509042": nine digits, which fit the buffer with
  // their terminator.
  const auto agora = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(agora);
  std::tm tm{};
  localtime_r(&t, &tm);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(agora.time_since_epoch()).count() % 1000;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d%02d%02d%03d", tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
  return buf;
}

// Each byte is combined with the key byte at its position; a byte equal to its key byte stays as it
// is, so no zero byte appears. Applying it twice gives the text back.
std::string Embaralhar(const std::string& texto, const std::string& chave) {
  // With no key the text passes unchanged, which is the state after Clear, when key and password
  // are both empty.
  if (chave.empty()) return texto;
  std::string r = texto;
  for (size_t i = 0; i < r.size(); ++i) {
    // The key repeats along the text: with nine characters, byte 9 uses character 0 again. For
    // example 'a' (0x61) under '1' (0x31) becomes 0x50, and 0x50 under '1' is 'a' again.
    const char k = chave[i % chave.size()];
    if (r[i] != k) r[i] = static_cast<char>(r[i] ^ k);
  }
  return r;
}

// Turns the raw digest or signature into the form asked for; the Base64 text is trimmed at both
// ends.
std::string Saida(const std::string& bytes, TSSLHashOutput modo) {
  switch (modo) {
    case TSSLHashOutput::outHexa: return DFeSSLUtil::ToHexUpper(bytes);
    case TSSLHashOutput::outBase64: return std::string(qv::text::Apara(DFeSSLUtil::EncodeBase64(bytes)));
    case TSSLHashOutput::outBinary: return bytes;
  }
  return bytes;
}

// Also rewinds: the flags left by an earlier read are cleared and the position ends at the start,
// so the hash that follows covers the whole stream wherever the caller had left it. A stream that
// cannot tell its position gives -1 and counts as empty.
bool StreamVazio(std::istream& s) {
  s.clear();
  s.seekg(0, std::ios::end);
  const auto fim = s.tellg();
  s.seekg(0, std::ios::beg);
  return fim <= 0;
}

// A string list writes each line followed by a line break (CR LF, as the documents are exchanged).
std::string TextoLista(const std::vector<std::string>& linhas) {
  // The last line gets its break too: "a" and "b" give "a\r\nb\r\n", six bytes. An empty list
  // gives an empty text, which the hash methods refuse.
  std::string r;
  for (const auto& l : linhas) r += l + "\r\n";
  return r;
}

}  // namespace dfessl_detail

TDFeSSL::TDFeSSL() { Clear(); }

// Workers hold a pointer to this object and lock its FSendLock, so they are aborted and joined
// before anything else is torn down. An exception must not leave a destructor, so a failing unload
// is swallowed.
TDFeSSL::~TDFeSSL() {
  ColetarThreadsEncerradas(true);
  try {
    DescarregarCertificado();
  } catch (...) {
  }
}

// Returns every setting to its default and the back-ends to their base versions. The library
// fields are assigned directly, not through their setters, so they must stay in step with the
// three objects created at the end.
void TDFeSSL::Clear() {
  FSSLType = TSSLType::LT_TLSv1_2;
  FSSLDgst = TSSLDgst::dgstSHA1;
  FStoreLocation = TSSLStoreLocation::slCurrentUser;
  FStoreName = "My";
  FArquivoPFX.clear();
  FDadosPFX.clear();
  FURLPFX.clear();
  FNumeroSerie.clear();
  FSenhaCifrada.clear();
  FK.clear();
  FProxyHost.clear();
  FProxyPort.clear();
  FProxyUser.clear();
  FProxyPass.clear();
  FTimeOut = kTimeOutPadraoMs;
  FTimeOutPorThread = false;
  FNameSpaceURI.clear();
  FUseCertificateHTTP = true;
  FSSLCryptLib = TSSLCryptLib::cryNone;
  FSSLHttpLib = TSSLHttpLib::httpNone;
  FSSLXmlSignLib = TSSLXmlSignLib::xsNone;
  // The pointer is still null when the constructor makes the first call.
  if (FSSLCryptClass) FSSLCryptClass->DescarregarCertificado();
  FSSLCryptClass = std::make_unique<TDFeSSLCryptClass>(*this);
  FSSLHttpClass = std::make_unique<TDFeSSLHttpClass>(*this);
  FSSLXmlSignClass = std::make_unique<TDFeSSLXmlSignClass>(*this);
}

// Replacing the back-end drops the loaded certificate, since the new object starts without one.
// Asking for the current library again returns early and keeps it.
void TDFeSSL::SetSSLCryptLib(TSSLCryptLib v) {
  if (v == FSSLCryptLib) return;
  if (v == TSSLCryptLib::cryCapicom)
    throw EDFeException("Suporte a libCapicom foi desativado por compilação {$DEFINE DFE_SEM_CAPICOM}");
  if (FSSLCryptClass) FSSLCryptClass->DescarregarCertificado();
  switch (v) {
    case TSSLCryptLib::cryOpenSSL: FSSLCryptClass = std::make_unique<TDFeOpenSSL>(*this); break;
    case TSSLCryptLib::cryWinCrypt: FSSLCryptClass = std::make_unique<TDFeWinCrypt>(*this); break;
    default: FSSLCryptClass = std::make_unique<TDFeSSLCryptClass>(*this); break;
  }
  // Recorded last: if the library is refused or its constructor raises, the field still names the
  // back-end in place.
  FSSLCryptLib = v;
}

// Builds a new object at each call and leaves the facade's own alone. The setter uses it to
// replace that one, and EnviarPorThread to give each send its own.
std::unique_ptr<TDFeSSLHttpClass> TDFeSSL::CriarHttpClass(TSSLHttpLib lib) {
  switch (lib) {
    case TSSLHttpLib::httpWinINet:
    case TSSLHttpLib::httpWinHttp: return std::make_unique<TDFeHttpWinHttp>(*this);
    case TSSLHttpLib::httpOpenSSL: return std::make_unique<TDFeHttpOpenSSL>(*this);
    case TSSLHttpLib::httpIndy: return std::make_unique<TDFeHttpIndy>(*this);
    default: return std::make_unique<TDFeSSLHttpClass>(*this);
  }
}

void TDFeSSL::SetSSLHttpLib(TSSLHttpLib v) {
  if (v == FSSLHttpLib) return;
  FSSLHttpLib = v;
  FSSLHttpClass = CriarHttpClass(v);
}

// A refused library raises before anything is assigned, so the previous signer stays in use.
void TDFeSSL::SetSSLXmlSignLib(TSSLXmlSignLib v) {
  if (v == FSSLXmlSignLib) return;
  switch (v) {
    case TSSLXmlSignLib::xsXmlSec:
      throw EDFeException(
          "Suporte a \"xsXmlSec\" foi desativado por compilação {$DEFINE DFE_SEM_OPENSSL} ou {$DEFINE DFE_SEM_XMLSEC}");
    case TSSLXmlSignLib::xsMsXmlCapicom:
      throw EDFeException(
          "Suporte a \"xsMsXmlCapicom\" disponível apenas no Windows, sem a diretiva de compilação "
          "DFE_SEM_CAPICOM");
    case TSSLXmlSignLib::xsLibXml2: FSSLXmlSignClass = std::make_unique<TDFeSSLXmlSignLibXml2>(*this); break;
    // MSXML does not exist on this platform: the base back-end answers its operations with errors.
    default: FSSLXmlSignClass = std::make_unique<TDFeSSLXmlSignClass>(*this); break;
  }
  FSSLXmlSignLib = v;
}

// The setters keep the certificate's sources from contradicting each other: PFX content and a
// serial number each exclude the other sources, while a file and a URL may be set together. They
// clear the other fields directly, so a change unloads the certificate once. An empty value clears
// just its own field, but still unloads.
void TDFeSSL::SetArquivoPFX(const std::string& v) {
  if (v == FArquivoPFX) return;
  FArquivoPFX = v;
  if (!v.empty()) {
    FNumeroSerie.clear();
    FDadosPFX.clear();
  }
  DescarregarCertificado();
}

// Content given directly takes the place of the file, the URL and the serial number.
void TDFeSSL::SetDadosPFX(const std::string& v) {
  if (v == FDadosPFX) return;
  FDadosPFX = v;
  if (!v.empty()) {
    FArquivoPFX.clear();
    FURLPFX.clear();
    FNumeroSerie.clear();
  }
  DescarregarCertificado();
}

void TDFeSSL::SetURLPFX(const std::string& v) {
  if (v == FURLPFX) return;
  FURLPFX = v;
  if (!v.empty()) {
    FNumeroSerie.clear();
    FDadosPFX.clear();
  }
  DescarregarCertificado();
}

// The number is normalised before it is compared or stored: " 1a 2b " becomes "1A2B". Setting the
// same number again with other spacing or case therefore does not unload the certificate.
void TDFeSSL::SetNumeroSerie(const std::string& v) {
  std::string n;
  for (char c : v)
    if (c != ' ') n += c;
  n = std::string(qv::text::Apara(qv::text::Maiusculas(n)));
  if (n == FNumeroSerie) return;
  FNumeroSerie = n;
  if (!n.empty()) {
    FArquivoPFX.clear();
    FDadosPFX.clear();
    FURLPFX.clear();
  }
  DescarregarCertificado();
}

// The text is rebuilt from the stored form at each call, so FSenhaCifrada and FK must always
// change together.
std::string TDFeSSL::Senha() const { return dfessl_detail::Embaralhar(FSenhaCifrada, FK); }

void TDFeSSL::SetSenha(const std::string& v) {
  // The new password is put under the current key and compared with the stored form; if they
  // match, the loaded certificate is kept.
  if (!FK.empty() && dfessl_detail::Embaralhar(v, FK) == FSenhaCifrada) return;
  // With no key yet, an empty password changes nothing, so no key is made and nothing is unloaded.
  if (FK.empty() && v.empty() && FSenhaCifrada.empty()) return;
  // Every change of password gets a new key, and the stored form is computed from it straight
  // away.
  FK = dfessl_detail::NovaChave();
  FSenhaCifrada = dfessl_detail::Embaralhar(v, FK);
  DescarregarCertificado();
}

bool TDFeSSL::CertificadoLido() const { return FSSLCryptClass && FSSLCryptClass->CertificadoLido(); }
// The context belongs to the crypto back-end and must not be used after the certificate is
// unloaded or the library changed.
void* TDFeSSL::CertContextWinApi() {
  CarregarCertificadoSeNecessario();
  return FSSLCryptClass->CertContextWinApi();
}
// These accessors forward to the crypto back-end without loading anything here, unlike
// CertContextWinApi above.
std::string TDFeSSL::CertNumeroSerie() { return FSSLCryptClass->CertNumeroSerie(); }
TDFeDateTime TDFeSSL::CertDataVenc() { return FSSLCryptClass->CertDataVenc(); }
std::string TDFeSSL::CertCertificadora() { return FSSLCryptClass->CertCertificadora(); }
std::string TDFeSSL::CertIssuerName() { return FSSLCryptClass->CertIssuerName(); }
std::string TDFeSSL::CertSubjectName() { return FSSLCryptClass->CertSubjectName(); }
std::string TDFeSSL::CertRazaoSocial() { return FSSLCryptClass->CertRazaoSocial(); }
std::string TDFeSSL::CertCNPJ() { return FSSLCryptClass->CertCNPJ(); }
TSSLTipoCertificado TDFeSSL::CertTipo() { return FSSLCryptClass->CertTipo(); }
TDadosCertificado& TDFeSSL::DadosCertificado() { return FSSLCryptClass->DadosCertificado(); }
TListaCertificados& TDFeSSL::ListaCertificados() { return FSSLCryptClass->ListaCertificados(); }
// Both codes come from the facade's own HTTP back-end; a send made by EnviarPorThread runs on a
// different object.
int TDFeSSL::HTTPResultCode() const { return FSSLHttpClass->HTTPResultCode; }
int TDFeSSL::InternalErrorCode() const { return FSSLHttpClass->InternalErrorCode; }

namespace dfessl_detail {

// The declaration of a text that declares UTF-8, as written; empty otherwise.
std::string DeclaracaoUTF8(const std::string& xml) {
  if (!qv::text::DeclaraUtf8(xml)) return {};
  // For <?xml version="1.0" encoding="UTF-8"?> at the start, b is 0 and e is 36, so 38 characters
  // are taken, the closing "?>" included. Without a closing mark the result is empty.
  const size_t b = xml.find("<?");
  const size_t e = b == std::string::npos ? b : xml.find("?>", b);
  return e == std::string::npos ? std::string() : xml.substr(b, e + 2 - b);
}

// The signed text keeps the declaration the caller wrote.
void RestaurarDeclaracao(std::string& assinado, const std::string& declaracao) {
  // An empty declaration means there is nothing to restore, and the signer's output stays as it
  // is. Otherwise a missing declaration is put in front, a different one is replaced, and an equal
  // one is left alone.
  if (declaracao.empty()) return;
  const size_t b = assinado.find("<?");
  const size_t e = b == std::string::npos ? b : assinado.find("?>", b);
  if (e == std::string::npos)
    assinado = declaracao + assinado;
  else if (assinado.compare(b, e + 2 - b, declaracao) != 0)
    assinado.replace(b, e + 2 - b, declaracao);
}

// A schema file missing is the caller's mistake, told apart from a schema that does not compile.
void ExigirSchema(const std::string& ArqSchema) {
  if (ArqSchema.empty()) throw EDFeException("Arquivo de Schema não especificado");
  if (!DFeSSLUtil::IdentidadeArquivo(ArqSchema))
    throw EDFeException("Arquivo \n" + ArqSchema + "\nNão encontrado");
}

}  // namespace dfessl_detail

// Signs through the XML back-end unless the AntesDeAssinar hook has produced the result itself.
std::string TDFeSSL::Assinar(const std::string& ConteudoXML, const std::string& docElement,
                             const std::string& infElement, const std::string& SignatureNode,
                             const std::string& SelectionNamespaces, const std::string& IdSignature,
                             const std::string& IdAttr, const std::string& IdSignatureValue) {
  const std::string declaracao = dfessl_detail::DeclaracaoUTF8(ConteudoXML);
  if (AntesDeAssinar) {
    // The hook works on a copy. If it changes the text, that text is returned as the signed
    // document and the back-end is not called; if it leaves the text alone, signing goes on with
    // the original.
    std::string copia = ConteudoXML;
    AntesDeAssinar(copia, docElement, infElement, SignatureNode, SelectionNamespaces, IdSignature);
    if (copia != ConteudoXML) return copia;
  }
  std::string assinado = FSSLXmlSignClass->Assinar(ConteudoXML, docElement, infElement, SignatureNode,
                                                   SelectionNamespaces, IdSignature, IdAttr, IdSignatureValue);
  dfessl_detail::RestaurarDeclaracao(assinado, declaracao);
  return assinado;
}

// Does the same as Assinar, but returns the document in the back-end's own form, which
// ValidarAssinado, VerificarAssinado and InserirAntesDaAssinatura take.
TDFeXmlAssinado TDFeSSL::AssinarDocumento(const std::string& ConteudoXML, const std::string& docElement,
                                          const std::string& infElement) {
  if (AntesDeAssinar) {
    std::string copia = ConteudoXML;
    AntesDeAssinar(copia, docElement, infElement, "", "", "");
    // Text that the hook has changed is taken as already signed, so it is read into that form
    // instead of being signed.
    if (copia != ConteudoXML) return FSSLXmlSignClass->LerAssinado(copia, infElement, "");
  }
  TDFeXmlAssinado assinado = FSSLXmlSignClass->AssinarDocumento(ConteudoXML, docElement, infElement, "", "", "");
  dfessl_detail::RestaurarDeclaracao(assinado.XML, dfessl_detail::DeclaracaoUTF8(ConteudoXML));
  return assinado;
}

bool TDFeSSL::Validar(const std::string& ConteudoXML, const std::string& ArqSchema, std::string& MsgErro) {
  // Cleared before the schema check, which may raise, so that the caller never sees the message of
  // an earlier validation.
  MsgErro.clear();
  dfessl_detail::ExigirSchema(ArqSchema);
  return FSSLXmlSignClass->Validar(ConteudoXML, ArqSchema, MsgErro);
}

bool TDFeSSL::ValidarAssinado(const TDFeXmlAssinado& Documento, const std::string& elemento,
                              const std::string& ArqSchema, std::string& MsgErro) {
  MsgErro.clear();
  dfessl_detail::ExigirSchema(ArqSchema);
  return FSSLXmlSignClass->ValidarAssinado(Documento, elemento, ArqSchema, MsgErro);
}

bool TDFeSSL::VerificarAssinatura(const std::string& ConteudoXML, std::string& MsgErro,
                                  const std::string& infElement, const std::string& SignatureNode,
                                  const std::string& SelectionNamespaces, const std::string& IdSignature,
                                  const std::string& IdAttr) {
  MsgErro.clear();
  return FSSLXmlSignClass->VerificarAssinatura(ConteudoXML, MsgErro, infElement, SignatureNode,
                                               SelectionNamespaces, IdSignature, IdAttr);
}

bool TDFeSSL::VerificarAssinado(const TDFeXmlAssinado& Documento, std::string& MsgErro,
                                const std::string& infElement) {
  MsgErro.clear();
  return FSSLXmlSignClass->VerificarAssinado(Documento, MsgErro, infElement, "");
}

void TDFeSSL::InserirAntesDaAssinatura(TDFeXmlAssinado& Documento, const std::string& Elemento) {
  FSSLXmlSignClass->InserirAntesDaAssinatura(Documento, Elemento);
}

std::string TDFeSSL::AssinarNoLugar(const std::string& ConteudoXML, const std::string& infElement,
                                    const std::string& IdAttr, const std::string& elementoTrecho,
                                    std::vector<std::string>* Trechos) {
  return FSSLXmlSignClass->AssinarNoLugar(ConteudoXML, infElement, IdAttr, elementoTrecho, Trechos);
}

// The other overloads end here, so the refusal of null and empty input applies to strings, lists
// and files as well.
std::string TDFeSSL::CalcHash(std::istream* AStream, TSSLDgst Digest, TSSLHashOutput ModoSaida, bool Assina) {
  if (!AStream) throw EDFeException("Fluxo de dados inválido");
  // This test is also what rewinds the stream, so it has to come before the hashing.
  if (dfessl_detail::StreamVazio(*AStream)) throw EDFeException("Fluxo de dados vazio");
  return dfessl_detail::Saida(FSSLCryptClass->CalcHash(*AStream, Digest, Assina), ModoSaida);
}

std::string TDFeSSL::CalcHash(const std::string& BinaryString, TSSLDgst Digest, TSSLHashOutput ModoSaida,
                              bool Assina) {
  // The stream reads through this buffer, which must therefore be declared first and outlive it.
  DFeSSLUtil::TTextoComoStream texto(BinaryString);
  std::istream in(&texto);
  return CalcHash(&in, Digest, ModoSaida, Assina);
}

std::string TDFeSSL::CalcHash(const std::vector<std::string>& AStringList, TSSLDgst Digest,
                              TSSLHashOutput ModoSaida, bool Assina) {
  return CalcHash(dfessl_detail::TextoLista(AStringList), Digest, ModoSaida, Assina);
}

std::string TDFeSSL::CalcHashArquivo(const std::string& NomeArquivo, TSSLDgst Digest, TSSLHashOutput ModoSaida,
                                     bool Assina) {
  std::ifstream in(NomeArquivo, std::ios::binary);
  // Any failure to open, not just a missing file, is reported with this message.
  if (!in) throw EDFeException("Arquivo: " + NomeArquivo + " não encontrado");
  return CalcHash(&in, Digest, ModoSaida, Assina);
}

// Hash goes to the back-end as given, with no conversion from hexadecimal or Base64; an empty one
// is refused as a mistake of the caller, not answered with false.
bool TDFeSSL::ValidarHash(std::istream* AStream, TSSLDgst Digest, const std::string& Hash, bool Assinado) {
  if (!AStream) throw EDFeException("Fluxo de dados inválido");
  if (dfessl_detail::StreamVazio(*AStream)) throw EDFeException("Fluxo de dados vazio");
  if (Hash.empty()) throw EDFeException("Hash vazio");
  return FSSLCryptClass->ValidarHash(*AStream, Digest, Hash, Assinado);
}

bool TDFeSSL::ValidarHash(const std::string& SourceString, TSSLDgst Digest, const std::string& Hash,
                          bool Assinado) {
  DFeSSLUtil::TTextoComoStream texto(SourceString);
  std::istream in(&texto);
  return ValidarHash(&in, Digest, Hash, Assinado);
}

bool TDFeSSL::ValidarHash(const std::vector<std::string>& AStringList, TSSLDgst Digest, const std::string& Hash,
                          bool Assinado) {
  // Each line gets its CR LF as in CalcHash, so a hash made from a list checks against the same
  // list.
  return ValidarHash(dfessl_detail::TextoLista(AStringList), Digest, Hash, Assinado);
}

// Computes an HMAC as two nested hashes and returns raw bytes, not text. An empty message is
// accepted, because the padded key block keeps the input of the inner hash from being empty.
std::string TDFeSSL::CalcHMAC(const std::string& BinaryString, const std::string& AKey, TSSLDgst Digest) {
  // The block size belongs to the digest: SHA-512 works on 128 bytes, SHA-1 and SHA-256 on 64.
  const size_t bloco = Digest == TSSLDgst::dgstSHA512 ? 128 : 64;
  std::string chave = AKey;
  // A key longer than the block is replaced by its digest, which also keeps the loop below within
  // the pads. With SHA-1, a key of 70 bytes becomes one of 20.
  if (chave.size() > bloco) chave = CalcHash(chave, Digest, TSSLHashOutput::outBinary);
  std::string ipad(bloco, '\x36'), opad(bloco, '\x5C');
  // Positions past the key keep 0x36 and 0x5C, the same as combining them with a key padded with
  // zeros: with 20 key bytes and a 64-byte block, the last 44 stay as they are.
  for (size_t i = 0; i < chave.size(); ++i) {
    ipad[i] = static_cast<char>(ipad[i] ^ chave[i]);
    opad[i] = static_cast<char>(opad[i] ^ chave[i]);
  }
  // The inner result must stay binary: the outer hash is defined over the digest's bytes, and a
  // hexadecimal form would give another value.
  const std::string interno = CalcHash(ipad + BinaryString, Digest, TSSLHashOutput::outBinary);
  return CalcHash(opad + interno, Digest, TSSLHashOutput::outBinary);
}

void TDFeSSL::CarregarCertificado() { FSSLCryptClass->CarregarCertificado(); }

void TDFeSSL::CarregarCertificadoSeNecessario() {
  if (!CertificadoLido()) CarregarCertificado();
}

void TDFeSSL::DescarregarCertificado() {
  if (FSSLCryptClass) FSSLCryptClass->DescarregarCertificado();
}

void TDFeSSL::LerCertificadosStore() { FSSLCryptClass->LerCertificadosStore(); }

std::string TDFeSSL::SelecionarCertificado() { return FSSLCryptClass->SelecionarCertificado(); }

// Unloads before looking at the argument, so an empty text returns false and also leaves no
// certificate loaded.
bool TDFeSSL::CarregarCertificadoPublico(const std::string& DadosX509Base64) {
  DescarregarCertificado();
  if (DadosX509Base64.empty()) return false;
  return FSSLCryptClass->CarregarCertificadoPublico(DadosX509Base64);
}

// Compares only when both numbers have 14 characters once the mask is removed; a document issued
// under a CPF, which has 11, passes without a check.
void TDFeSSL::ValidarCNPJCertificado(const std::string& CNPJDocumento) {
  const std::string doc = qv::text::SemMascaraDocumento(CNPJDocumento);
  if (doc.size() != 14) return;
  const std::string cert = qv::text::SemMascaraDocumento(CertCNPJ());
  if (cert.size() != 14) return;
  const std::string erro = DFeSSLUtil::MensagemCNPJInvalido(doc);
  if (!erro.empty()) throw EDFeException("Erro CNPJ Documento: " + erro);
  // The first eight characters identify the company and the next four the branch, so 12345678/0001
  // may sign for 12345678/0002.
  if (doc.substr(0, 8) != cert.substr(0, 8))
    throw EDFeException("O CNPJ do Documento é diferente do CNPJ do Certificado Digital");
}

std::string TDFeSSL::Enviar(const std::string& ConteudoXML, const std::string& AURL, const std::string& ASoapAction,
                            const std::string& AMimeType, const std::string& AAuthorizationHeader,
                            bool AValidateReturnCode) {
  // Loaded on the caller's thread, before any worker starts, so a certificate error reaches the
  // caller as itself and not as a send error.
  if (FUseCertificateHTTP) CarregarCertificadoSeNecessario();
  const std::string mime = AMimeType.empty() ? "application/soap+xml; charset=utf-8" : AMimeType;
  if (FTimeOutPorThread) return EnviarPorThread(ConteudoXML, AURL, ASoapAction, mime);
  // Held for the whole exchange, because direct sends share one HTTP object with its request and
  // response fields.
  std::lock_guard<std::mutex> g(FSendLock);
  return FSSLHttpClass->Enviar(ConteudoXML, AURL, ASoapAction, mime, AAuthorizationHeader, AValidateReturnCode);
}

// Takes ended workers off the list and joins them. With aguardarTodas it also aborts those still
// running and waits for them, which may last until their transfer notices the abort.
void TDFeSSL::ColetarThreadsEncerradas(bool aguardarTodas) {
  std::vector<std::shared_ptr<TDFeSendThreadState>> juntar;
  {
    std::lock_guard<std::mutex> g(FThreadsLock);
    for (auto it = FThreads.begin(); it != FThreads.end();) {
      bool terminou;
      {
        // The order is FThreadsLock first, then the lock of one state; code that needs both must
        // keep to it to avoid a deadlock.
        std::lock_guard<std::mutex> gs((*it)->lock);
        terminou = (*it)->terminou;
      }
      if (terminou || aguardarTodas) {
        if (!terminou) (*it)->http->Abortar();
        juntar.push_back(*it);
        it = FThreads.erase(it);
      } else {
        ++it;
      }
    }
  }
  // Joined after FThreadsLock is released, so that waiting for a worker does not hold up other
  // threads that need the list.
  for (auto& t : juntar)
    if (t->thread.joinable()) t->thread.join();
}

std::string TDFeSSL::EnviarPorThread(const std::string& ConteudoXML, const std::string& AURL,
                                     const std::string& ASoapAction, const std::string& AMimeType) {
  // Earlier sends that had run past their deadline may have ended by now; joining them here keeps
  // the list from growing.
  ColetarThreadsEncerradas(false);
  if (ConteudoXML.empty() || AURL.empty()) throw EDFeException("TDFeSendThread, parâmetros inválidos");

  // Shared by this call, the list and the worker, so it stays alive if the caller gives up first.
  auto estado = std::make_shared<TDFeSendThreadState>();
  estado->http = CriarHttpClass(FSSLHttpLib);
  // The worker reads a copy of the settings: the caller may change them once it stops waiting. The
  // caller's deadline is the time-out of this mode; the request's own limit is set past it, so that a
  // late server always ends in the time-out message rather than in whichever of the two limits
  // happened to fire first. The worker is aborted at the deadline anyway.
  auto cfg = estado->http->Config();
  if (cfg.TimeOut > 0) cfg.TimeOut += 2000;
  estado->http->FixarConfig(std::move(cfg));
  estado->body = ConteudoXML;
  estado->url = AURL;
  estado->soapAction = ASoapAction;
  estado->mimeType = AMimeType;

  // With a time-out of 5000, the caller gives up after 5000 ms while the request's own limit is
  // 7000. The steady clock keeps a change of the system time from moving the deadline.
  const auto prazo = std::chrono::steady_clock::now() + std::chrono::milliseconds(FTimeOut > 0 ? FTimeOut : 0);
  {
    std::lock_guard<std::mutex> g(FThreadsLock);
    FThreads.push_back(estado);
  }
  estado->thread = std::thread([this, estado] {
    std::string resposta, erro;
    try {
      // Taken inside the worker, after the deadline was fixed: time spent waiting for another send
      // to finish counts against the caller's time-out.
      std::lock_guard<std::mutex> g(FSendLock);
      resposta = estado->http->Enviar(estado->body, estado->url, estado->soapAction, estado->mimeType, "", true);
    } catch (const std::exception& e) {
      erro = e.what();
      // The caller reads an empty message as "no error", so an exception without text must be
      // given one.
      if (erro.empty()) erro = "erro desconhecido";
    }
    // Results and flag are published under one lock, so whoever sees terminou also sees the final
    // texts.
    std::lock_guard<std::mutex> g(estado->lock);
    estado->Response = std::move(resposta);
    estado->ExceptMessage = std::move(erro);
    estado->terminou = true;
    estado->fim.notify_all();
  });

  std::string resposta, erro;
  {
    std::unique_lock<std::mutex> g(estado->lock);
    // The condition covers a worker that ended before the wait began as well as wake-ups without
    // cause. When the deadline passes first, both texts are still empty.
    estado->fim.wait_until(g, prazo, [&] { return estado->terminou; });
    resposta = estado->Response;
    erro = estado->ExceptMessage;
  }
  // A worker still running is told to abort; it ends by itself and is joined later.
  ColetarThreadsEncerradas(false);
  {
    std::lock_guard<std::mutex> g(estado->lock);
    // The flag is read under the lock, so a worker that ended in the meantime is not aborted. One
    // that is aborted stays in the list until a later send or the destructor joins it.
    if (!estado->terminou) estado->http->Abortar();
  }
  // The error is tested first, because a failed send also leaves the answer empty and would
  // otherwise be reported as a time-out.
  if (!erro.empty()) throw EDFeException("Erro no envio: " + erro);
  if (resposta.empty()) throw EDFeException("Tempo esgotado - Não foi possível obter a resposta do servidor");
  return resposta;
}

// Works with whatever request fields the HTTP back-end currently holds; HTTPGet and HTTPPost clear
// them first.
void TDFeSSL::HTTPMethod(const std::string& AMethod, const std::string& AURL) {
  FSSLHttpClass->HTTPMethod(AMethod, AURL);
}

std::string TDFeSSL::HTTPGet(const std::string& AURL) {
  FSSLHttpClass->Clear();
  FSSLHttpClass->HTTPMethod("GET", AURL);
  return FSSLHttpClass->DataResp;
}

std::string TDFeSSL::HTTPPost(const std::string& ADataToSend, const std::string& AURL) {
  FSSLHttpClass->Clear();
  // Set between Clear and HTTPMethod: the latter takes no body argument, so the data has to be in
  // the back-end by then.
  FSSLHttpClass->DataReq = ADataToSend;
  FSSLHttpClass->HTTPMethod("POST", AURL);
  return FSSLHttpClass->DataResp;
}

}  // namespace dfe
