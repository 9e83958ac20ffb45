#include "standins/EsquemasDosProvedores.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace qvfakes::esquemas {

namespace {

// A provider's request its published schemas do not describe: the root's local name and, where a described
// request shares that root, the path below it (child/grandchild) that tells this one apart.
struct SemEsquema {
  const char* provedor;
  const char* pedido;
  const char* raiz;
  const char* marca = "";
};

// What each provider publishes no schema for, from the schemas it ships: their global elements are the
// batch (or the note) alone, and these requests travel under other roots, or under the batch's root with
// another content.
const std::vector<SemEsquema> kSemEsquema = {
    // Agili's schema declares the RPS, its batch and the note's generation.
    {"Agili", "cancelamento", "CancelarNfseEnvio"},
    {"Agili", "consulta do lote", "ConsultarLoteRpsEnvio"},
    {"Agili", "consulta por RPS", "ConsultarNfseRpsEnvio"},
    {"Agili", "consulta por faixa", "ConsultarNfseFaixaEnvio"},
    // AssessorPublico's describes the batch, NFSE with the competence and its NOTAS; the queries and the
    // cancellation are NFSE too, their IDENTIFICACAO naming the batch (and the note, and the reason).
    {"AssessorPublico", "cancelamento", "NFSE", "IDENTIFICACAO/OBSERVACAO"},
    {"AssessorPublico", "consulta", "NFSE", "IDENTIFICACAO/LOTE"},
    // CTA's describes the RPS.
    {"CTA", "cancelamento", "CancelaNfse"},
    // CTAConsult's describe the batch and the cancellation, not the header that travels beside them.
    {"CTAConsult", "cabeçalho do lote", "cabecalhoNfseLote"},
    {"CTAConsult", "cabeçalho do cancelamento", "cabecalhoCancelamentoNfseLote"},
    // Conam's describes the batch's item (Reg20Item).
    {"Conam", "cancelamento", "ws_nfe.CANCELANOTAELETRONICA"},
    {"Conam", "cancelamento", "Sdt_cancelanfe"},
    {"Conam", "consulta das notas do protocolo", "ws_nfe.CONSULTANOTASPROTOCOLO"},
    {"Conam", "consulta das notas do protocolo", "Sdt_consultanotasprotocoloin"},
    {"Conam", "consulta do protocolo", "ws_nfe.CONSULTAPROTOCOLO"},
    {"Conam", "impressão", "SDT_IMPRESSAO_IN"},
    // EL's describes the RPS and its batch; the session and the other services have none.
    {"EL", "abertura da sessão", "autenticarContribuinte"},
    {"EL", "fechamento da sessão", "finalizarSessao"},
    {"EL", "identificador", "hashIdentificador"},
    {"EL", "cancelamento", "CancelarNfseEnvio"},
    {"EL", "consulta do lote", "ConsultarLoteRpsEnvio"},
    {"EL", "consulta de NFS-e", "ConsultarNfseEnvio"},
    {"EL", "consulta por RPS", "ConsultarNfseRpsEnvio"},
    // Equiplano's describes the batch of RPS.
    {"Equiplano", "cancelamento", "esCancelarNfseEnvio"},
    {"Equiplano", "consulta do lote", "esConsultarLoteRpsEnvio"},
    {"Equiplano", "consulta de NFS-e", "esConsultarNfseEnvio"},
    {"Equiplano", "consulta por RPS", "esConsultarNfsePorRpsEnvio"},
    {"Equiplano", "situação do lote", "esConsultarSituacaoLoteRpsEnvio"},
    // eGoverneISS's describe the note.
    {"eGoverneISS", "cancelamento", "Cancelar"},
    {"eGoverneISS", "consulta do lote", "ConsultarLote"},
    // Giap's describes the note and its batch.
    {"Giap", "consulta", "consulta"},
    {"Giap", "cancelamento", "nfe", "cancelaNota"},
    // Governa's describes the batch of RPS.
    {"Governa", "consulta por RPS", "tcConsultaRPS"},
    {"Governa", "cancelamento", "tcLoteCancelamento"},
    // Infisc's describe the batch and the note.
    {"Infisc", "cancelamento", "cancelarNotaFiscalRequest"},
    {"Infisc", "cancelamento", "CancelarNfseEnvio"},
    {"Infisc", "crítica do lote", "obterCriticaLoteRequest"},
    {"Infisc", "consulta do lote", "obterLoteNotaFiscalRequest"},
    {"Infisc", "consulta de NFS-e", "obterNotaFiscalRequest"},
    // IPM's describes the note, which the batch sends; the query and the cancellation share its root.
    {"IPM", "consulta por RPS", "consulta_rps"},
    {"IPM", "consulta pelo código", "nfse", "pesquisa"},
    {"IPM", "cancelamento", "nfse", "nf/situacao"},
    {"IPM", "cancelamento", "solicitacao_cancelamento"},
    // RLZ's describes the note.
    {"RLZ", "consulta", "notas"},
    // Siappa's describes the note's issue.
    {"Siappa", "token", "ws_gera_token.Execute"},
    {"Siappa", "cancelamento", "ws_cancela_nfse_token.Execute"},
    {"Siappa", "consulta", "ws_consulta_nfse_token.Execute"},
    // SigISS's describe the note's generation.
    {"SigISS", "cancelamento", "CancelarNota"},
    {"SigISS", "consulta de NFS-e", "ConsultarNotaPrestador"},
    {"SigISS", "consulta de NFS-e", "ConsultarNfseServicoPrestado"},
    // Simple's describes the note.
    {"Simple", "cancelamento", "CancelarNota"},
    {"Simple", "consulta de NFS-e", "ConsultaNota"},
    {"Simple", "consulta por RPS", "ConsultaNotaporRPS"},
    {"Simple", "lista de notas", "ListarNotas"},
    // SmarAPD's describes the batch of notes.
    {"SmarAPD", "cancelamento", "nfd"},
    {"SmarAPD", "consulta do recibo", "recibo"},
    {"SmarAPD", "endereço da nota", "urlNfd"},
    // WebFisco's describes the note's issue.
    {"WebFisco", "cancelamento", "CancelaNfe"},
    {"WebFisco", "consulta", "ConsultaNfe"},
};

using Doc = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

Doc Ler(const std::string& texto) {
  return Doc(xmlReadMemory(texto.data(), static_cast<int>(texto.size()), "pedido.xml", nullptr,
                           XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
             xmlFreeDoc);
}

std::string Nome(const xmlNode* n) { return reinterpret_cast<const char*>(n->name); }
std::string Espaco(const xmlNode* n) { return n->ns && n->ns->href ? reinterpret_cast<const char*>(n->ns->href) : ""; }

// A name without the prefix a parser that found no declaration for it left on it.
std::string LocalDe(const std::string& nome) { return nome.substr(nome.find(':') + 1); }

xmlNode* Filho(xmlNode* n, const std::string& nome) {
  for (xmlNode* c = n ? n->children : nullptr; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE && LocalDe(Nome(c)) == nome) return c;
  return nullptr;
}

// Whether the path "a/b" of element names lies below `n`.
bool TemCaminho(xmlNode* n, const std::string& caminho) {
  std::size_t i = 0;
  while (n && i <= caminho.size()) {
    const std::size_t fim = caminho.find('/', i);
    n = Filho(n, caminho.substr(i, fim == std::string::npos ? std::string::npos : fim - i));
    if (fim == std::string::npos) return n != nullptr;
    i = fim + 1;
  }
  return false;
}

struct Esquemas {
  // (namespace, local name) of each global element -> the schema files that declare it.
  std::map<std::pair<std::string, std::string>, std::vector<std::string>> declarados;
};

class Registro {
 public:
  Veredito Confere(const std::string& provedor, const std::string& pasta, const std::string& mensagem,
                    const std::string& envelope) {
    std::lock_guard l(mutex_);
    Veredito v;
    v.provedor = provedor;
    Doc doc = Ler(mensagem);
    xmlNode* raiz = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    // The SOAP envelope, where the message travels as its markup: there its elements have the namespaces
    // the envelope declares, as the service reads them.
    Doc env = envelope.empty() ? Doc(nullptr, xmlFreeDoc) : Ler(envelope);
    xmlNode* operacao = nullptr;
    if (xmlNode* e = env ? xmlDocGetRootElement(env.get()) : nullptr; e && Nome(e) == "Envelope") {
      xmlNode* corpo = Filho(e, "Body");
      for (xmlNode* c = corpo ? corpo->children : nullptr; c && !operacao; c = c->next)
        if (c->type == XML_ELEMENT_NODE) operacao = c;
    }
    if (!raiz && !operacao) {
      v.semEsquema = "pedido sem documento XML";
      return Guarda(v);
    }
    v.raiz = raiz ? Nome(raiz) : Nome(operacao);
    for (const SemEsquema& s : kSemEsquema) {
      if (provedor != s.provedor) continue;
      for (xmlNode* n : {raiz, operacao})
        if (n && LocalDe(Nome(n)) == s.raiz && (!*s.marca || TemCaminho(n, s.marca))) {
          v.semEsquema = s.pedido;
          return Guarda(v);
        }
    }
    const Esquemas& e = DaPasta(pasta);
    // The elements a schema declares: in the envelope's markup, else in the message (one carried escaped
    // or as CDATA, or the body of a request of no envelope).
    std::vector<xmlNode*> achados;
    if (operacao) Procura(e, operacao, achados, true);
    if (achados.empty() && raiz) Procura(e, raiz, achados);
    // Else the message a parameter carries escaped (a batch as the text of a member of the operation).
    std::vector<Doc> internos;
    if (achados.empty())
      for (xmlNode* n : {operacao, raiz})
        if (n) Escapados(n, internos);
    for (const Doc& d : internos)
      if (achados.empty()) Procura(e, xmlDocGetRootElement(d.get()), achados);
    if (achados.empty()) {
      v.erro = "nenhum esquema de " + provedor + " descreve o pedido " + v.raiz;
      return Guarda(v);
    }
    std::map<std::string, int> contagem;
    for (xmlNode* n : achados) {
      ++contagem[Nome(n)];
      const std::string erro = Valida(*Declarado(e, n), n, !e.declarados.count({Espaco(n), Nome(n)}));
      if (!erro.empty() && v.erro.empty()) v.erro = Nome(n) + ": " + erro;
    }
    for (const auto& [nome, n] : contagem)
      v.descrito += (v.descrito.empty() ? "" : " ") + nome + (n > 1 ? " x" + std::to_string(n) : "");
    return Guarda(v);
  }

  void Espera(int n) {
    std::lock_guard l(mutex_);
    esperadas_ += n;
  }

  std::vector<Veredito> Vereditos() {
    std::lock_guard l(mutex_);
    return vereditos_;
  }

  ~Registro() {
    for (auto& [arquivo, s] : schemas_) xmlSchemaFree(s);
  }

 private:
  Veredito Guarda(Veredito v) {
    v.esperado = !v.erro.empty() && esperadas_ > 0;
    vereditos_.push_back(v);
    return v;
  }

  // The schema files that declare `n`: by its namespace and name, or by its name alone in a schema of no
  // namespace (one that describes its elements in whatever namespace the service's operation gives them, as
  // the services of generated SOAP interfaces read their parameters).
  static const std::vector<std::string>* Declarado(const Esquemas& e, xmlNode* n, bool porNome = true) {
    if (const auto i = e.declarados.find({Espaco(n), Nome(n)}); i != e.declarados.end()) return &i->second;
    if (const auto i = e.declarados.find({"", Nome(n)}); porNome && i != e.declarados.end()) return &i->second;
    return nullptr;
  }

  // The outermost elements from `n` down that a schema of the folder declares. An element of that name
  // that holds only text is the parameter that carries the message escaped, not the message; a SOAP
  // operation (`operacao`) is the message only under the namespace its schema gives it.
  static void Procura(const Esquemas& e, xmlNode* n, std::vector<xmlNode*>& achados, bool operacao = false) {
    bool filhos = false;
    for (xmlNode* c = n->children; c && !filhos; c = c->next) filhos = c->type == XML_ELEMENT_NODE;
    if (filhos && Declarado(e, n, !operacao)) {
      achados.push_back(n);
      return;
    }
    for (xmlNode* c = n->children; c; c = c->next)
      if (c->type == XML_ELEMENT_NODE) Procura(e, c, achados);
  }

  // The documents the elements below `n` that hold only text carry as that text.
  static void Escapados(xmlNode* n, std::vector<Doc>& docs) {
    bool filhos = false;
    for (xmlNode* c = n->children; c; c = c->next) {
      if (c->type != XML_ELEMENT_NODE) continue;
      filhos = true;
      Escapados(c, docs);
    }
    if (filhos) return;
    xmlChar* t = xmlNodeGetContent(n);
    std::string texto = t ? reinterpret_cast<const char*>(t) : "";
    xmlFree(t);
    const auto inicio = texto.find_first_not_of(" \t\r\n");
    if (inicio == std::string::npos || texto[inicio] != '<') return;
    if (Doc d = Ler(texto); d && xmlDocGetRootElement(d.get())) docs.push_back(std::move(d));
  }

  const Esquemas& DaPasta(const std::string& pasta) {
    if (const auto i = pastas_.find(pasta); i != pastas_.end()) return i->second;
    Esquemas& e = pastas_[pasta];
    std::error_code ec;
    for (const auto& f : std::filesystem::recursive_directory_iterator(pasta, ec)) {
      if (!f.is_regular_file() || f.path().extension() != ".xsd") continue;
      Doc xsd(xmlReadFile(f.path().c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
              xmlFreeDoc);
      xmlNode* s = xsd ? xmlDocGetRootElement(xsd.get()) : nullptr;
      if (!s) continue;
      xmlChar* alvo = xmlGetProp(s, BAD_CAST "targetNamespace");
      const std::string ns = alvo ? reinterpret_cast<const char*>(alvo) : "";
      xmlFree(alvo);
      for (xmlNode* c = s->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE || Nome(c) != "element") continue;
        xmlChar* nome = xmlGetProp(c, BAD_CAST "name");
        if (nome) e.declarados[{ns, reinterpret_cast<const char*>(nome)}].push_back(f.path().string());
        xmlFree(nome);
      }
    }
    return e;
  }

  xmlSchemaPtr Schema(const std::string& arquivo) {
    if (const auto i = schemas_.find(arquivo); i != schemas_.end()) return i->second;
    xmlSchemaParserCtxtPtr p = xmlSchemaNewParserCtxt(arquivo.c_str());
    xmlSchemaSetParserStructuredErrors(p, [](void*, xmlError*) {}, nullptr);
    xmlSchemaPtr s = xmlSchemaParse(p);
    xmlSchemaFreeParserCtxt(p);
    return schemas_[arquivo] = s;
  }

  // Why the element, as a document of its own, is valid against none of the files; empty when one takes it.
  // The document declares every namespace in scope where the element stood (a QName in an attribute's value,
  // an xsi:type, needs its prefix); `semEspaco`: the element's namespace taken off it and its descendants.
  std::string Valida(const std::vector<std::string>& arquivos, xmlNode* n, bool semEspaco) {
    Doc d(xmlNewDoc(BAD_CAST "1.0"), xmlFreeDoc);
    xmlNode* copia = xmlDocCopyNode(n, d.get(), 1);
    xmlDocSetRootElement(d.get(), copia);
    if (xmlNsPtr* emEscopo = xmlGetNsList(n->doc, n)) {
      for (xmlNsPtr* ns = emEscopo; *ns; ++ns)
        if (!xmlSearchNs(d.get(), copia, (*ns)->prefix)) xmlNewNs(copia, (*ns)->href, (*ns)->prefix);
      xmlFree(emEscopo);
    }
    xmlReconciliateNs(d.get(), copia);
    if (semEspaco && copia->ns) {
      const std::string href = reinterpret_cast<const char*>(copia->ns->href);
      std::vector<xmlNode*> pilha{copia};
      while (!pilha.empty()) {
        xmlNode* x = pilha.back();
        pilha.pop_back();
        if (x->ns && x->ns->href && href == reinterpret_cast<const char*>(x->ns->href)) x->ns = nullptr;
        for (xmlNode* c = x->children; c; c = c->next)
          if (c->type == XML_ELEMENT_NODE) pilha.push_back(c);
      }
    }
    std::string motivos;
    for (const std::string& arquivo : arquivos) {
      xmlSchemaPtr s = Schema(arquivo);
      if (!s) {
        motivos += std::filesystem::path(arquivo).filename().string() + ": esquema ilegivel; ";
        continue;
      }
      xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(s);
      std::string erros;
      xmlSchemaSetValidStructuredErrors(
          v,
          [](void* ctx, xmlError* e) {
            auto& t = *static_cast<std::string*>(ctx);
            if (!e || !e->message || t.size() > 2000) return;
            std::string m = e->message;
            while (!m.empty() && (m.back() == '\n' || m.back() == ' ')) m.pop_back();
            t += (t.empty() ? "" : " | ") + std::string("linha ") + std::to_string(e->line) + ": " + m;
          },
          &erros);
      const int r = xmlSchemaValidateDoc(v, d.get());
      xmlSchemaFreeValidCtxt(v);
      if (r == 0) return {};
      motivos += std::filesystem::path(arquivo).filename().string() + ": " + erros + "; ";
    }
    return motivos;
  }

  std::mutex mutex_;
  std::map<std::string, Esquemas> pastas_;
  std::map<std::string, xmlSchemaPtr> schemas_;
  std::vector<Veredito> vereditos_;
  int esperadas_ = 0;
};

Registro& Unico() {
  static Registro r;
  return r;
}

}  // namespace

Veredito Confere(const std::string& provedor, const std::string& pasta, const std::string& mensagem,
                  const std::string& envelope) {
  return Unico().Confere(provedor, pasta, mensagem, envelope);
}

std::vector<Veredito> Vereditos() { return Unico().Vereditos(); }

RecusaEsperada::RecusaEsperada() { Unico().Espera(1); }
RecusaEsperada::~RecusaEsperada() { Unico().Espera(-1); }

std::vector<std::string> PedidosSemEsquema() {
  std::vector<std::string> r;
  for (const SemEsquema& s : kSemEsquema)
    r.push_back(std::string(s.provedor) + ": " + s.pedido + " (" + s.raiz + (*s.marca ? "/" : "") + s.marca + ")");
  return r;
}

}  // namespace qvfakes::esquemas
