/*
 * Checks municipal note requests over SOAP 1.1 and answers them from notes kept in memory. Atende
 * holds a request to its operation's schema and XML signature, then runs the branch for that
 * operation. Sending and cancelling also rebuild a fixed-width text from the request's fields and
 * verify its RSA or other key signature against the configured certificate, through
 * ConfereAssinaturaSha1. Sent RPS become notes that the queries and the cancellation find later.
 * The notes, events, checked texts and batch counter are used under one mutex.
 */
#include "standins/FakeISSSaoPaulo.h"

#include "platform/data/Variant.h"
#include "standins/FakeSefaz.h"
#include "standins/FakeXmlProprio.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace qvfakes {

namespace {

namespace x = xmlproprio;

constexpr const char* kNsSp = "http://www.prefeitura.sp.gov.br/nfe";

// Pads on the left to exactly n characters, so "1234567" at width 8 gives "01234567". A longer
// value keeps its first n characters.
std::string Zeros(std::string s, std::size_t n) { return s.size() >= n ? s.substr(0, n) : std::string(n - s.size(), '0') + s; }
// Pads on the right with spaces to exactly n characters: "NF" at width 5 becomes "NF" and three
// spaces. The signed text has no separators, so each padded field must keep its width.
std::string Brancos(std::string s, std::size_t n) { return s.size() >= n ? s.substr(0, n) : s + std::string(n - s.size(), ' '); }

// Gives the amount in cents as 15 digits without a sign: "100.50" becomes "000000000010050".
// Rounding matters because 1.15 times 100 falls just under 115 in a double, and truncating would
// yield 114. Text that is not a number counts as zero.
std::string Centavos(const std::string& valor) {
  const double v = qv::data::ParseNumero(valor).value_or(0);
  return Zeros(std::to_string(std::llround(std::fabs(v) * 100)), 15);
}

// The document group of a party: the indicator and the 14 digits, empty group reading as "3".
std::string Documento(xmlNode* grupo) {
  // The result has 15 characters in each case. An 11-digit CPF gets three zeros in front after its
  // "1", and a CNPJ wins if both are present.
  const std::string cnpj = x::Texto(x::Filho(grupo, "CNPJ")), cpf = x::Texto(x::Filho(grupo, "CPF"));
  if (!cnpj.empty()) return "2" + Zeros(cnpj, 14);
  if (!cpf.empty()) return "1" + Zeros(cpf, 14);
  return "3" + std::string(14, '0');
}

// Composes the text an RPS signature covers. Field order and widths must match the signer's to the
// character, or the verification fails. With one character each for TributacaoRPS and StatusRPS it
// comes to 86 characters.
std::string TextoDoRps(xmlNode* rps) {
  xmlNode* chave = x::Filho(rps, "ChaveRPS");
  std::string data = x::Texto(x::Filho(rps, "DataEmissao"));
  // The date is signed without its dashes: "2024-06-25" becomes "20240625".
  data.erase(std::remove(data.begin(), data.end(), '-'), data.end());
  std::string t = Zeros(x::Texto(x::Filho(chave, "InscricaoPrestador")), 8) + Brancos(x::Texto(x::Filho(chave, "SerieRPS")), 5) +
                  Zeros(x::Texto(x::Filho(chave, "NumeroRPS")), 12) + data.substr(0, 8) +
                  x::Texto(x::Filho(rps, "TributacaoRPS")) + x::Texto(x::Filho(rps, "StatusRPS")) +
                  (x::Texto(x::Filho(rps, "ISSRetido")) == "true" ? "S" : "N") +
                  Centavos(x::Texto(x::Filho(rps, "ValorServicos"))) + Centavos(x::Texto(x::Filho(rps, "ValorDeducoes"))) +
                  Zeros(x::Texto(x::Filho(rps, "CodigoServico")), 5) + Documento(x::Filho(rps, "CPFCNPJTomador"));
  // An intermediary adds 16 characters, its document and its own withholding flag. Without the
  // element nothing is added, not even filler, so the text keeps its shorter form.
  if (xmlNode* inter = x::Filho(rps, "CPFCNPJIntermediario"))
    t += Documento(inter) + (x::Texto(x::Filho(rps, "ISSRetidoIntermediario")) == "true" ? "S" : "N");
  return t;
}

// Decodes one unbroken base64 string. Input the decoder refuses gives an empty string, which
// ConfereAssinaturaSha1 takes as an invalid signature.
std::string DeBase64(const std::string& b64) {
  std::string r(b64.size(), '\0');
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(r.data()),
                                reinterpret_cast<const unsigned char*>(b64.data()), static_cast<int>(b64.size()));
  if (n < 0) return {};
  r.resize(static_cast<std::size_t>(n));
  // EVP_DecodeBlock counts padding as decoded zero bytes, so one byte is dropped for each trailing
  // "=": "QQ==" decodes to three bytes and keeps one. Leftover bytes would change the signature's
  // length.
  for (std::size_t i = b64.size(); i > 0 && b64[i - 1] == '='; --i) r.pop_back();
  return r;
}

// Wraps a reply document, escaped and with its own XML declaration, in the RetornoXML element. The
// operation name becomes part of element names unescaped, so it must be a valid XML name.
std::string Resposta(const std::string& operacao, const std::string& retorno) {
  return std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                     "<soap:Body><") + operacao + "Response xmlns=\"" + kNsSp + "\"><RetornoXML>" +
         x::Escapar("<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + retorno) + "</RetornoXML></" + operacao +
         "Response></soap:Body></soap:Envelope>";
}

}  // namespace

namespace isssaopaulo {

// Each operation's request: the document element it carries and the schema it is held to.
struct PedidoSp {
  const char* operacao;
  const char* raiz;
  const char* esquema;
};
// Atende looks an operation up here before running its branch, so a new operation needs a row as
// well as a branch, and a reply root if RetornoConsulta does not suit it. The test batch shares
// the document and schema of the real one.
constexpr PedidoSp kPedidosSp[] = {
    {"EnvioRPS", "PedidoEnvioRPS", "PedidoEnvioRPS_v01.xsd"},
    {"EnvioLoteRPS", "PedidoEnvioLoteRPS", "PedidoEnvioLoteRPS_v01.xsd"},
    {"TesteEnvioLoteRPS", "PedidoEnvioLoteRPS", "PedidoEnvioLoteRPS_v01.xsd"},
    {"ConsultaInformacoesLote", "PedidoInformacoesLote", "PedidoInformacoesLote_v01.xsd"},
    {"ConsultaLote", "PedidoConsultaLote", "PedidoConsultaLote_v01.xsd"},
    {"ConsultaNFe", "PedidoConsultaNFe", "PedidoConsultaNFe_v01.xsd"},
    {"ConsultaNFeRecebidas", "PedidoConsultaNFePeriodo", "PedidoConsultaNFePeriodo_v01.xsd"},
    {"CancelamentoNFe", "PedidoCancelamentoNFe", "PedidoCancelamentoNFe_v01.xsd"},
};

}  // namespace isssaopaulo

// Verifies a base64 signature over the text with SHA-1 and the public key of the PEM certificate.
// A certificate that cannot be read, or a signature that cannot be decoded, gives false.
bool ConfereAssinaturaSha1(const std::string& certPem, const std::string& texto, const std::string& b64) {
  const std::string assinatura = DeBase64(b64);
  BIO* bio = BIO_new_mem_buf(certPem.data(), static_cast<int>(certPem.size()));
  X509* c = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
  BIO_free(bio);
  if (!c) return false;
  // X509_get_pubkey hands over a reference of its own, so the key is freed separately from the
  // certificate.
  EVP_PKEY* k = X509_get_pubkey(c);
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  // OpenSSL reports a mismatch as 0 and some errors as negative numbers, so only a result of
  // exactly 1 counts as success.
  const bool ok = !assinatura.empty() && EVP_DigestVerifyInit(ctx, nullptr, EVP_sha1(), nullptr, k) == 1 &&
                  EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char*>(assinatura.data()), assinatura.size(),
                                   reinterpret_cast<const unsigned char*>(texto.data()), texto.size()) == 1;
  EVP_MD_CTX_free(ctx);
  EVP_PKEY_free(k);
  X509_free(c);
  return ok;
}

ServicoISSSaoPaulo::ServicoISSSaoPaulo(std::string certificadoPem, std::string situacao, std::string esquemas)
    : certificadoPem_(std::move(certificadoPem)), situacao_(std::move(situacao)), esquemas_(std::move(esquemas)) {}

std::vector<std::string> ServicoISSSaoPaulo::Eventos() {
  std::lock_guard l(mutex_);
  return eventos_;
}

// Returns a copy made under the lock, so the caller can read it while other requests go on.
std::vector<std::string> ServicoISSSaoPaulo::TextosConferidos() {
  std::lock_guard l(mutex_);
  return textos_;
}

std::string ServicoISSSaoPaulo::Atende(const std::string& corpo, bool rejeita, const std::string& mensagem) {
  x::Doc env = x::Ler(corpo);
  xmlNode* raiz = env ? xmlDocGetRootElement(env.get()) : nullptr;
  xmlNode* op = x::Primeiro(x::Filho(raiz, "Body"));
  std::string nome = op ? reinterpret_cast<const char*>(op->name) : "Erro";
  // The operation element may be named with a "Request" ending; its seven letters are cut, so
  // "EnvioRPSRequest" is handled as "EnvioRPS".
  if (nome.ends_with("Request")) nome.resize(nome.size() - 7);
  // Chosen before any check because a refusal needs the reply's root element too. Queries for
  // notes and unknown operations share RetornoConsulta.
  const std::string retorno = nome == "EnvioRPS"                                    ? "RetornoEnvioRPS"
                              : nome == "EnvioLoteRPS" || nome == "TesteEnvioLoteRPS" ? "RetornoEnvioLoteRPS"
                              : nome == "ConsultaInformacoesLote"                   ? "RetornoInformacoesLote"
                              : nome == "CancelamentoNFe"                           ? "RetornoCancelamentoNFe"
                                                                                    : "RetornoConsulta";
  std::lock_guard l(mutex_);
  // Records the reason and builds the failed reply, with the same error code for each reason. It
  // writes eventos_, so it may run only with the mutex held. The empty xmlns on the children takes
  // them out of the namespace declared on the root.
  const auto recusa = [&](const std::string& motivo) {
    eventos_.push_back("recusa " + motivo);
    return Resposta(nome, "<" + retorno + " xmlns=\"" + kNsSp + "\"><Cabecalho xmlns=\"\" Versao=\"1\"><Sucesso>false"
                          "</Sucesso></Cabecalho><Erro xmlns=\"\"><Codigo>1206</Codigo><Descricao>" + x::Escapar(motivo) +
                          "</Descricao></Erro></" + retorno + ">");
  };
  const std::string versao = x::Texto(x::Filho(op, "VersaoSchema"));
  // The message is kept as text beside its parsed form, since the schema and signature checks take
  // the text.
  const std::string mensagemXml = x::Texto(x::Filho(op, "MensagemXML"));
  x::Doc msg = x::Ler(mensagemXml);
  xmlNode* pedido = msg ? xmlDocGetRootElement(msg.get()) : nullptr;
  if (versao != "1" || !pedido) return recusa("Mensagem XML invalida");
  // Every request is held to its operation's schema before anything else is read from it.
  const auto* tipo = std::find_if(std::begin(isssaopaulo::kPedidosSp), std::end(isssaopaulo::kPedidosSp),
                                  [&](const isssaopaulo::PedidoSp& p) { return nome == p.operacao; });
  if (tipo == std::end(isssaopaulo::kPedidosSp)) return recusa("Operacao desconhecida");
  if (!xmlStrEqual(pedido->name, reinterpret_cast<const xmlChar*>(tipo->raiz)))
    return recusa("Pedido desconhecido para " + nome);
  if (const std::string falha = FakeSefaz::falhaEsquema(esquemas_, mensagemXml, tipo->esquema); !falha.empty())
    return recusa("Pedido fora do esquema: " + falha);
  // The whole request carries its XML signature too, checked with the certificate it holds.
  const auto assinaturas = FakeSefaz::assinaturas(mensagemXml);
  // The test for an empty list is needed: all_of is true on an empty range, so an unsigned request
  // would otherwise pass.
  if (assinaturas.empty() || !std::all_of(assinaturas.begin(), assinaturas.end(), [](const auto& a) { return a.second; }))
    return recusa("Assinatura do pedido invalida");
  // A scripted rejection waits until the request has passed the schema and XML signature checks,
  // but comes before any batch number or note is taken.
  if (rejeita) return recusa(mensagem);
  xmlNode* cab = x::Filho(pedido, "Cabecalho");
  // Leaves the Cabecalho and root elements open, so the text passed in must close both. This lets
  // the batch reply add InformacoesLote inside the header while the queries close it at once and
  // put their notes after it.
  const auto ok = [&](const std::string& resto) {
    return Resposta(nome, "<" + retorno + " xmlns=\"" + kNsSp + "\"><Cabecalho xmlns=\"\" Versao=\"1\"><Sucesso>true</Sucesso>" +
                              resto);
  };
  // The taker's length picks the element: 14 digits are written as CNPJ, any other length as CPF,
  // and an empty taker leaves the group out. The verification code is "SP" and the note number, as
  // in the EnvioRPS reply.
  const auto Nfe = [](const Nota& n) {
    return "<NFe xmlns=\"\"><ChaveNFe><InscricaoPrestador>1234567</InscricaoPrestador><NumeroNFe>" + n.numero +
           "</NumeroNFe><CodigoVerificacao>SP" + n.numero + "</CodigoVerificacao></ChaveNFe><ChaveRPS>"
           "<InscricaoPrestador>1234567</InscricaoPrestador><SerieRPS>" + x::Escapar(n.serie) + "</SerieRPS><NumeroRPS>" +
           n.rps + "</NumeroRPS></ChaveRPS><DataEmissaoNFe>2024-06-25T10:00:00</DataEmissaoNFe><StatusNFe>" +
           (n.cancelada ? "C" : "N") + "</StatusNFe><AliquotaServicos>0.05</AliquotaServicos><ISSRetido>false</ISSRetido>" +
           (n.tomador.empty() ? std::string()
                              : "<CPFCNPJTomador>" + std::string(n.tomador.size() == 14 ? "<CNPJ>" : "<CPF>") + n.tomador +
                                    (n.tomador.size() == 14 ? "</CNPJ>" : "</CPF>") + "</CPFCNPJTomador>") +
           "</NFe>";
  };
  // The taker's document digits of an RPS.
  const auto Tomador = [](xmlNode* rps) {
    // Gives the bare digits, without the indicator and padding of Documento, so that
    // ConsultaNFeRecebidas can compare them directly with the document in its header.
    xmlNode* g = x::Filho(rps, "CPFCNPJTomador");
    const std::string cnpj = x::Texto(x::Filho(g, "CNPJ"));
    return cnpj.empty() ? x::Texto(x::Filho(g, "CPF")) : cnpj;
  };
  // A test batch goes through the same checks, takes a batch number and records the same event,
  // but creates no notes.
  if (nome == "EnvioLoteRPS" || nome == "TesteEnvioLoteRPS") {
    const std::string lote = std::to_string(++lotes_);
    std::string rpsLista;
    int qtd = 0;
    for (xmlNode* r = pedido->children; r; r = r->next) {
      // The request's children also include the header, the signature and possibly whitespace text
      // nodes; only RPS elements count.
      if (r->type != XML_ELEMENT_NODE || std::string(reinterpret_cast<const char*>(r->name)) != "RPS") continue;
      ++qtd;
      const std::string texto = TextoDoRps(r);
      // Recorded before the signature is checked, so the composed text can be compared with the
      // signer's even when verification fails.
      textos_.push_back(texto);
      xmlNode* chave = x::Filho(r, "ChaveRPS");
      const std::string numero = x::Texto(x::Filho(chave, "NumeroRPS"));
      if (!ConfereAssinaturaSha1(certificadoPem_, texto, x::Texto(x::Filho(r, "Assinatura")))) return recusa("Assinatura do RPS " + numero + " invalida");
      if (nome == "EnvioLoteRPS") {
        // Numbers follow the count of notes, across batches and single sends alike: after two
        // notes the next is "3". The batch number stored here is what ConsultaLote searches by.
        notas_.push_back({std::to_string(notas_.size() + 1), numero, x::Texto(x::Filho(chave, "SerieRPS")), lote});
        notas_.back().tomador = Tomador(r);
      }
      rpsLista += (rpsLista.empty() ? "" : ",") + numero;
    }
    // The header's count is compared as text with the number of RPS elements found, so three of
    // them need "3".
    if (std::to_string(qtd) != x::Texto(x::Filho(cab, "QtdRPS"))) return recusa("QtdRPS difere do numero de RPS");
    eventos_.push_back("lote " + lote + " " + rpsLista);
    return ok("<InformacoesLote><NumeroLote>" + lote + "</NumeroLote></InformacoesLote></Cabecalho></" + retorno + ">");
  }
  if (nome == "EnvioRPS") {
    xmlNode* r = x::Filho(pedido, "RPS");
    const std::string texto = TextoDoRps(r);
    textos_.push_back(texto);
    xmlNode* chave = x::Filho(r, "ChaveRPS");
    const std::string numero = x::Texto(x::Filho(chave, "NumeroRPS")), serie = x::Texto(x::Filho(chave, "SerieRPS"));
    if (!ConfereAssinaturaSha1(certificadoPem_, texto, x::Texto(x::Filho(r, "Assinatura"))))
      return recusa("Assinatura do RPS " + numero + " invalida");
    // A single send has no batch, so its note gets an empty batch number and is found by note or
    // RPS number instead.
    notas_.push_back({std::to_string(notas_.size() + 1), numero, serie, ""});
    notas_.back().tomador = Tomador(r);
    eventos_.push_back("rps " + numero);
    return ok("</Cabecalho><ChaveNFeRPS xmlns=\"\"><ChaveNFe><InscricaoPrestador>1234567</InscricaoPrestador><NumeroNFe>" +
              notas_.back().numero + "</NumeroNFe><CodigoVerificacao>SP" + notas_.back().numero +
              "</CodigoVerificacao></ChaveNFe><ChaveRPS><InscricaoPrestador>1234567</InscricaoPrestador><SerieRPS>" +
              x::Escapar(serie) + "</SerieRPS><NumeroRPS>" + x::Escapar(numero) + "</NumeroRPS></ChaveRPS></ChaveNFeRPS></" +
              retorno + ">");
  }
  if (nome == "ConsultaInformacoesLote") {
    const std::string lote = x::Texto(x::Filho(cab, "NumeroLote"));
    eventos_.push_back("situacao " + lote);
    // Built without the success lambda because Sucesso carries the configured situation instead of
    // a fixed "true". The batch number is echoed from the request without a search among the
    // notes.
    return Resposta(nome, "<" + retorno + " xmlns=\"" + kNsSp + "\"><Cabecalho xmlns=\"\" Versao=\"1\"><Sucesso>" +
                              x::Escapar(situacao_) + "</Sucesso><InformacoesLote><NumeroLote>" + x::Escapar(lote) +
                              "</NumeroLote></InformacoesLote></Cabecalho></" + retorno + ">");
  }
  if (nome == "ConsultaLote") {
    const std::string lote = x::Texto(x::Filho(cab, "NumeroLote"));
    eventos_.push_back("consulta " + lote);
    std::string nfes;
    // A batch without notes, such as a test batch, still gets a successful reply, with no NFe in
    // it.
    for (const auto& n : notas_)
      if (n.lote == lote) nfes += Nfe(n);
    return ok("</Cabecalho>" + nfes + "</" + retorno + ">");
  }
  if (nome == "ConsultaNFe") {
    xmlNode* d = x::Filho(pedido, "Detalhe");
    const std::string nfe = x::Texto(x::Filho(x::Filho(d, "ChaveNFe"), "NumeroNFe"));
    const std::string rps = x::Texto(x::Filho(x::Filho(d, "ChaveRPS"), "NumeroRPS"));
    eventos_.push_back("consultaNFe " + nfe + rps);
    std::string nfes;
    // Either key is enough for a match. An absent key is skipped, so it cannot match a note whose
    // field is empty. The RPS series is not compared, so one RPS number can return several notes.
    for (const auto& n : notas_)
      if ((!nfe.empty() && n.numero == nfe) || (!rps.empty() && n.rps == rps)) nfes += Nfe(n);
    return ok("</Cabecalho>" + nfes + "</" + retorno + ">");
  }
  if (nome == "ConsultaNFeRecebidas") {
    xmlNode* doc = x::Filho(cab, "CPFCNPJ");
    const std::string cnpj = x::Texto(x::Filho(doc, "CNPJ")), tomador = cnpj.empty() ? x::Texto(x::Filho(doc, "CPF")) : cnpj;
    const std::string inicio = x::Texto(x::Filho(cab, "dtInicio")), fim = x::Texto(x::Filho(cab, "dtFim"));
    const std::string pagina = x::Texto(x::Filho(cab, "NumeroPagina"));
    // ISO dates compare as text.
    if (tomador.empty() || inicio.size() != 10 || fim.size() != 10 || fim < inicio) return recusa("Periodo ou tomador invalido");
    if (pagina.empty() || pagina == "0") return recusa("NumeroPagina invalido");
    eventos_.push_back("tomados " + tomador + " " + inicio + " " + fim + " " + pagina);
    std::string nfes;
    // Notes are chosen by taker alone; the period and page are checked and recorded in the event
    // but do not narrow the result.
    for (const auto& n : notas_)
      if (n.tomador == tomador) nfes += Nfe(n);
    return ok("</Cabecalho>" + nfes + "</" + retorno + ">");
  }
  if (nome == "CancelamentoNFe") {
    xmlNode* chave = x::Filho(x::Filho(pedido, "Detalhe"), "ChaveNFe");
    const std::string im = x::Texto(x::Filho(chave, "InscricaoPrestador")), nfe = x::Texto(x::Filho(chave, "NumeroNFe"));
    // The cancellation signature covers 20 digits, registration then note number: 1234567 and note
    // 3 give "01234567000000000003".
    const std::string texto = Zeros(im, 8) + Zeros(nfe, 12);
    textos_.push_back(texto);
    if (!ConfereAssinaturaSha1(certificadoPem_, texto, x::Texto(x::Filho(x::Filho(pedido, "Detalhe"), "AssinaturaCancelamento"))))
      return recusa("Assinatura de cancelamento invalida");
    eventos_.push_back("cancela " + nfe);
    // The note stays in the list with its flag set, so later queries return it with status "C" and
    // note numbers keep following the count.
    for (auto& n : notas_)
      if (n.numero == nfe) n.cancelada = true;
    return ok("</Cabecalho></" + retorno + ">");
  }
  // Each operation in the table has a branch above that returns, so this is reached only if a row
  // is added without one.
  return recusa("Operacao desconhecida");
}

}  // namespace qvfakes
