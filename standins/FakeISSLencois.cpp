/*
 * Answers issuing and cancelling requests over SOAP 1.2 and keeps the issued notes in memory, so
 * that a later cancellation can find them. Atende takes each request through envelope, action,
 * operation, credentials and schema checks before it touches a note, and the first failure ends
 * the call. Accepted and refused requests alike leave an event, and the answers pass through
 * RespostaLc. Notes and events share one mutex, so calls run one at a time once the envelope is
 * parsed.
 */
#include "standins/FakeISSLencois.h"

#include "standins/FakeSefaz.h"
#include "standins/FakeXmlProprio.h"

namespace qvfakes {

namespace {

namespace x = xmlproprio;

const std::string kNsLencois = "http://www.lencoispaulista.sp.gov.br/";

// The reply goes in as escaped text with its own XML declaration, so a client parses twice: first
// the envelope, then the text of the Result element.
std::string RespostaLc(const std::string& operacao, const std::string& documento) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\">"
         "<soap:Body><" + operacao + "Response xmlns=\"" + kNsLencois + "\"><" + operacao + "Result>" +
         x::Escapar("<?xml version=\"1.0\" encoding=\"utf-8\"?>" + documento) + "</" + operacao + "Result></" +
         operacao + "Response></soap:Body></soap:Envelope>";
}

// The text is escaped because it can hold a schema failure or a scripted message with markup in
// it; the code goes in as it comes, so callers must pass plain text.
std::string ErroLc(const std::string& codigo, const std::string& texto) {
  return "<Erros><Erro><Codigo>" + codigo + "</Codigo><Descricao>" + x::Escapar(texto) +
         "</Descricao><AvisoTecnico>Verifique o envio</AvisoTecnico></Erro></Erros>";
}

// Situacao is 1 for a standing note and 0 for a cancelled one. The Cancelamento element is written
// in both cases and stays empty until the note is cancelled. The arguments are inserted without
// escaping.
std::string NotaLc(const std::string& numero, const std::string& rps, const std::string& validacao, bool cancelada) {
  return "<Nota xmlns=\"NotaFiscal-Geracao.xsd\"><Situacao>" + std::string(cancelada ? "0" : "1") +
         "</Situacao><Numero>" + numero + "</Numero><EmissaoData>2026-01-05</EmissaoData><CodigoValidacao>" +
         validacao +
         "</CodigoValidacao><Prestador><Inscricao>11222333000181</Inscricao><InscricaoMunicipal>123</InscricaoMunicipal>"
         "<RazaoSocial>Oficina &amp; Cia</RazaoSocial><SuperSimples>0</SuperSimples><Endereco><CidadeIBGE>3526803"
         "</CidadeIBGE><Estado>SP</Estado></Endereco></Prestador><PAS><Numero>" + rps +
         "</Numero><DataGeracao>2026-01-05</DataGeracao><DataProcessamento>2026-01-05T10:32:00</DataProcessamento>"
         "</PAS><Descricao>Conserto</Descricao><ValorTotal>100.00</ValorTotal><Aliquota>2.000000</Aliquota>"
         "<RetencaoIRRF>1</RetencaoIRRF><Cancelamento>" +
         (cancelada ? "<DataCancelamento>2026-01-06</DataCancelamento><MotivoCodigo>2</MotivoCodigo><PAS><DataGeracao>"
                      "2026-01-06</DataGeracao><DataProcessamento>2026-01-06T09:00:00</DataProcessamento></PAS>"
                    : std::string()) +
         "</Cancelamento></Nota>";
}

}  // namespace

ServicoISSLencois::ServicoISSLencois(std::string inscricao, std::string senha, std::string esquemas)
    : inscricao_(std::move(inscricao)), senha_(std::move(senha)), esquemas_(std::move(esquemas)) {}

std::vector<std::string> ServicoISSLencois::Eventos() {
  std::lock_guard l(mutex_);
  return eventos_;
}

std::string ServicoISSLencois::Atende(const std::string& acao, const std::string& corpo, bool rejeita,
                                      const std::string& mensagem) {
  x::Doc env = x::Ler(corpo);
  xmlNode* raiz = env ? xmlDocGetRootElement(env.get()) : nullptr;
  xmlNode* m = x::Primeiro(x::Filho(raiz, "Body"));
  // A refusal also needs an operation name for its element names, so a body without an operation
  // falls back to this one.
  const std::string nome = m ? reinterpret_cast<const char*>(m->name) : "GerarNotaFiscal";
  // Held to the end of the call: the refusal lambda writes eventos_, and the cancellation keeps a
  // pointer into notas_.
  std::lock_guard l(mutex_);
  const auto recusa = [&](const std::string& codigo, const std::string& motivo) {
    eventos_.push_back("recusa " + motivo);
    return RespostaLc(nome, ErroLc(codigo, motivo));
  };
  if (!raiz || std::string(reinterpret_cast<const char*>(raiz->ns ? raiz->ns->href : BAD_CAST "")) !=
                   "http://www.w3.org/2003/05/soap-envelope")
    return recusa("E1", "Envelope SOAP 1.2 esperado");
  if (!m || acao != kNsLencois + nome) return recusa("E2", "Acao desconhecida: " + acao);
  const bool gera = nome == "GerarNotaFiscal";
  if (!gera && nome != "CancelarNotaFiscal") return recusa("E2", "Operacao desconhecida");
  if (x::Texto(x::Filho(m, gera ? "inscricaoMunicipal" : "inscricao")) != inscricao_ ||
      x::Texto(x::Filho(m, "validacao")) != senha_)
    return recusa("E3", "Inscricao ou senha invalidas");
  const std::string nota = x::Texto(x::Filho(m, "xml"));
  const std::string esquema = gera ? "NotaFiscal-Geracao.xsd" : "NotaFiscal-Cancelamento.xsd";
  if (const std::string falha = FakeSefaz::falhaEsquema(esquemas_, nota, esquema); !falha.empty())
    return recusa("E4", "Nota fora do layout: " + falha);
  // A scripted rejection comes after the checks, so the request must still be well formed, and
  // before any change, so it leaves no note.
  if (rejeita) return recusa("E45", mensagem);
  x::Doc doc = x::Ler(nota);
  xmlNode* n = xmlDocGetRootElement(doc.get());
  if (gera) {
    // Notes are only appended, never removed, so size plus one is unique: with two notes held the
    // next is "3", validated by "VAL3".
    const std::string numero = std::to_string(notas_.size() + 1);
    const std::string rps = x::Texto(x::Filho(x::Filho(n, "PASNF"), "Numero"));
    notas_.push_back({numero, rps, "VAL" + numero, false});
    eventos_.push_back("nota " + numero + " rps " + rps);
    return RespostaLc(nome, "<Retorno><url>https://nfse.example.test/nota?n=" + numero + "&amp;v=VAL" + numero +
                                "</url>" + NotaLc(numero, rps, "VAL" + numero, false) + "</Retorno>");
  }
  const std::string numero = x::Texto(x::Filho(n, "NotaNumero"));
  // The pointer stays valid because nothing is appended to notas_ on this path.
  Nota* achada = nullptr;
  for (auto& k : notas_)
    if (k.numero == numero) achada = &k;
  if (!achada) return recusa("E5", "Nota nao encontrada");
  if (achada->validacao != x::Texto(x::Filho(n, "CodigoValidacao"))) return recusa("E6", "Codigo de validacao invalido");
  if (achada->cancelada) return recusa("E7", "Nota ja cancelada");
  achada->cancelada = true;
  eventos_.push_back("cancela " + numero + " " + x::Texto(x::Filho(n, "DescricaoCancelamento")));
  return RespostaLc(nome, "<Retorno><url>https://nfse.example.test/nota?n=" + numero + "</url>" +
                              NotaLc(numero, achada->rps, achada->validacao, true) + "</Retorno>");
}

}  // namespace qvfakes
