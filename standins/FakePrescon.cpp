/*
 * Answers a municipal invoice service's SOAP calls from memory: it hands out tokens, tells the
 * next number, registers notes, cancels them and renders one as XML by its code. Atende takes the
 * first element inside the SOAP Body as the operation, and everything except getToken needs a
 * token issued earlier. Notes are numbered by how many are stored, so cancelling only sets a flag
 * and the sequence goes on. Refusals travel in the same envelope as successes and are also kept in
 * the event log, under the mutex that guards the rest.
 */
#include "standins/FakePrescon.h"

#include "standins/FakeXmlProprio.h"

#include <nlohmann/json.hpp>

#include <sstream>

namespace qvfakes {

namespace {

namespace x = xmlproprio;

// The members of a note in the order the service reads them.
const char* const kMembros[] = {
    "im", "NumeroNota", "DataEmissao", "NomeTomador", "tipoDocTomador", "documentoTomador",
    "InscricaoEstadualTomador", "logradouroTomador", "numeroTomador", "complementoTomador", "bairroTomador",
    "cidadeTomador", "ufTomador", "PAISTomador", "emailTomador", "logradouroServico", "CEPTomador", "numeroServico",
    "complementoServico", "bairroServico", "cidadeServico", "ufServico", "issRetido", "devidoNoLocal", "observacao",
    "INSS", "IRPJ", "CSLL", "COFINS", "PISPASEP", "CEPServico", "PAISServico", "descricao", "atividade", "valor",
    "aliquota", "deducaoMaterial", "descontoCondicional", "descontoIncondicional", "valorDeducao", "baseCalculo",
    "valorIss", "valorTotalNota", "tipoEnquadramento", "tipoIss", "hashMd5"};

// Success and refusal differ only in the text of retorno, so a caller has to read that text to
// tell them apart.
std::string RespostaPc(const std::string& operacao, const std::string& retorno) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope "
         "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body><ns1:" + operacao +
         "Response xmlns:ns1=\"urn:Servidor\"><retorno>" + x::Escapar(retorno) + "</retorno></ns1:" + operacao +
         "Response></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

}  // namespace

ServicoPrescon::ServicoPrescon(std::string inscricao, std::string senha)
    : inscricao_(std::move(inscricao)), senha_(std::move(senha)) {}

std::vector<std::string> ServicoPrescon::Eventos() {
  std::lock_guard l(mutex_);
  return eventos_;
}

// The last two arguments force a refusal, and they act only on setInvoice.
std::string ServicoPrescon::Atende(const std::string& corpo, bool rejeita, const std::string& mensagem) {
  x::Doc env = x::Ler(corpo);
  xmlNode* raiz = env ? xmlDocGetRootElement(env.get()) : nullptr;
  xmlNode* m = x::Primeiro(x::Filho(raiz, "Body"));
  // The fallback name gives a refusal something to build its reply element from when the Body
  // holds no operation.
  const std::string nome = m ? reinterpret_cast<const char*>(m->name) : "erro";
  std::lock_guard l(mutex_);
  // Writes to eventos_ without locking, so it must run with the mutex already held; locking again
  // here would deadlock, as std::mutex is not recursive.
  const auto recusa = [&](const std::string& texto) {
    eventos_.push_back("recusa " + texto);
    return RespostaPc(nome, texto);
  };
  if (!m) return recusa("S9999-Requisicao invalida");
  // Every parameter is a typed string, as the service's RPC binding reads them.
  for (xmlNode* c = m->children; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE && !xmlHasProp(c, reinterpret_cast<const xmlChar*>("type")))
      return recusa(std::string("S9999-Parametro sem tipo: ") + reinterpret_cast<const char*>(c->name));
  if (nome == "getToken") {
    if (x::Texto(x::Filho(m, "strInscricaoMunicipal")) != inscricao_ || x::Texto(x::Filho(m, "strSenha")) != senha_)
      return recusa("L001-Usuario ou senha invalidos");
    std::string token = "T" + std::to_string(tokens_.size() + 1);
    // Fills up to 32 characters: the first token is "T1" followed by 30 times 'k'. The count in
    // front keeps tokens distinct, and older ones stay valid when a new one is issued.
    token.append(32 - token.size(), 'k');
    tokens_.push_back(token);
    eventos_.push_back("token");
    return RespostaPc(nome, token);
  }
  const std::string token = x::Texto(x::Filho(m, "strToken"));
  bool conhecido = false;
  for (const auto& t : tokens_) conhecido = conhecido || t == token;
  if (!conhecido) return recusa("L001-Token invalido");
  // Only a preview: nothing is reserved, so two getNextInvoice calls with no note between them get
  // the same number.
  const std::string proximo = std::to_string(notas_.size() + 1);
  if (nome == "getNextInvoice") {
    eventos_.push_back("numero " + proximo);
    return RespostaPc(nome, proximo);
  }
  if (nome == "setInvoice") {
    // The parameter carries one JSON array per line, each holding a single note. Notes are stored
    // as their line is read, so a refusal further down leaves the earlier ones registered.
    std::stringstream linhas(x::Texto(x::Filho(m, "strJsonInvoice")));
    std::string resposta;
    int lidas = 0;
    for (std::string linha; std::getline(linhas, linha, '\n');) {
      if (linha.empty()) continue;
      ++lidas;
      // ordered_json keeps the members in the order they were sent, which the check below depends
      // on; the plain json type would sort them by name.
      const auto j = nlohmann::ordered_json::parse(linha, nullptr, false);
      if (!j.is_array() || j.size() != 1 || !j[0].is_object()) return recusa("S000-JSON invalido");
      const auto& o = j[0];
      // Walks the members alongside kMembros. The bound is tested before indexing, so a surplus
      // member is refused there, and a note that stops early is caught by the count afterwards.
      std::size_t k = 0;
      for (auto it = o.begin(); it != o.end(); ++it, ++k)
        if (k >= std::size(kMembros) || it.key() != kMembros[k]) return recusa("S9999-Membro fora de ordem: " + it.key());
      if (k != std::size(kMembros)) return recusa("S9999-Faltam membros");
      // The walk has proved that every name is present, which the const operator[] requires. A
      // number in quotes fails here, while valor may be 250 or 250.00.
      if (!o["PAISServico"].is_number_integer() || !o["valor"].is_number()) return recusa("S9999-Tipo invalido");
      const std::string numero = o["NumeroNota"].get<std::string>();
      // Worked out again for each line because notas_ grows in the loop: with two notes stored, a
      // batch of two must carry 3 and then 4. The comparison is of text, so "03" is refused.
      const std::string esperado = std::to_string(notas_.size() + 1);
      if (numero != esperado) return recusa("NF" + numero + "-Numeracao fora de sequencia");
      // Placed after every check, so the forced refusal reaches only a note that would have been
      // accepted, and nothing is stored for it.
      if (rejeita) return recusa(mensagem);
      // The code holds '/' and '?', which have a meaning in addresses. Nota compares the whole
      // text, so the code must reach it with both intact.
      const std::string codigo = "AB/" + numero + "?X";
      notas_.push_back({numero, codigo, o["NomeTomador"].get<std::string>(), false});
      eventos_.push_back("nota " + numero + " " + notas_.back().tomador);
      resposta += "Sucesso - Nota: " + numero + " cod.Autenticação: " + codigo + " ";
    }
    if (lidas == 0) return recusa("S000-Nenhuma nota");
    return RespostaPc(nome, resposta);
  }
  if (nome == "setCancelNfeOnly") {
    const auto j = nlohmann::ordered_json::parse(x::Texto(x::Filho(m, "strJsonCancelInvoice")), nullptr, false);
    if (!j.is_array() || j.size() != 1 || !j[0].is_object()) return recusa("S000-JSON invalido");
    // Missing members read as empty text, so a request without a number ends as a note not found
    // rather than as a JSON error.
    const std::string numero = j[0].value("numeroNota", ""), motivo = j[0].value("motivoCancelamento", "");
    if (j[0].value("im", "") != inscricao_) return recusa("S001-Inscricao invalida");
    for (auto& n : notas_)
      if (n.numero == numero) {
        // A second cancellation is refused with this bare word, without the code that the other
        // refusals here carry in front.
        if (n.cancelada) return recusa("Erro");
        n.cancelada = true;
        eventos_.push_back("cancela " + numero + " " + motivo);
        return RespostaPc(nome, "Notas canceladas com sucesso");
      }
    return recusa("S002-Nota nao encontrada");
  }
  // Reached only with a known token; without one, an unknown operation is refused for its token
  // first.
  return recusa("S9999-Operacao desconhecida");
}

// Only the number, the code, the cancelled flag and the client's name come from the stored note.
// The rest is fixed whatever was sent to setInvoice, with figures that agree among themselves:
// 2.5% of 250.00 is 6.25.
std::string ServicoPrescon::Nota(const std::string& codigo) {
  std::lock_guard l(mutex_);
  for (const auto& n : notas_)
    if (n.codigo == codigo)
      return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Nfe><NfeCabecario><numeroNota>" + n.numero +
             "</numeroNota><dataEmissao>05/01/2026</dataEmissao><codigoAutenticacao>" + x::Escapar(n.codigo) +
             "</codigoAutenticacao><notacancelada>" + (n.cancelada ? "1" : "0") +
             "</notacancelada></NfeCabecario><DadosPrestador><razaoSocial>Oficina &amp; Cia</razaoSocial>"
             "<im>123</im><municipio>Ubatuba</municipio></DadosPrestador><DadosTomador><razaoSocial>" +
             x::Escapar(n.tomador) +
             "</razaoSocial></DadosTomador><DetalhesServico><codigo>1401</codigo><descricao>Conserto</descricao>"
             "<valorServico>250.00</valorServico><aliquota>2.5%</aliquota><issretido>0</issretido></DetalhesServico>"
             "<Totais><valorIss>6.25</valorIss><valorLiquidoNota>250.00</valorLiquidoNota></Totais></Nfe>";
  // An empty string tells the caller that no note has this code.
  return {};
}

}  // namespace qvfakes
