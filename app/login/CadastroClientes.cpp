/*
 * Queries a customer register over SOAP and loads the rows of the reply into a dataset.
 * PesquisaCliente builds the SQL, wraps it in JSON, sends it through executaFuncao and gives the
 * returned text to DespejaResposta. The table kColunas drives both the SELECT list and the dataset
 * fields, because a reply may carry rows as bare arrays that are matched by position. Transport
 * failures, SOAP faults and refused replies are raised through Falha, which pairs one fixed
 * message with a detail.
 */
#include "app/login/CadastroClientes.h"

#include "core/base/API.h"
#include "core/base/DAOUtils.h"
#include "core/data/Filtro.h"
#include "core/net/Configuracao.h"
#include "core/net/Email.h"
#include "platform/data/DataSet.h"
#include "platform/http/HttpClient.h"
#include "platform/text/JsonExterno.h"
#include "platform/text/Texto.h"
#include "platform/text/XmlExterno.h"

#include <libxml/tree.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <memory>

// The administration web service speaks SOAP 1.1 (document/literal). Its contract, kept by the
// fake in standins/ as well:
//   POST <url>, Content-Type "text/xml; charset=utf-8",
//   SOAPAction "urn:quorvane:administracao#executaFuncao"
//   <soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/"><soap:Body>
//     <adm:executaFuncao xmlns:adm="urn:quorvane:administracao">
//       <adm:pTipo>N</adm:pTipo><adm:pRequisicao>[{"SQL":"..."}]</adm:pRequisicao><adm:pLog>{...}</adm:pLog>
//     </adm:executaFuncao></soap:Body></soap:Envelope>
// answered by <adm:executaFuncaoResponse><adm:return>JSON text</adm:return></adm:executaFuncaoResponse>
// in the body, or by a soap:Fault whose faultstring says why.

namespace qv::app {

namespace cadastroclientes_detail {

constexpr const char* kNamespace = "urn:quorvane:administracao";
// The inner quotes belong to the header value: SOAP 1.1 sends the action as a quoted URI.
constexpr const char* kSoapAction = "\"urn:quorvane:administracao#executaFuncao\"";
constexpr const char* kTabela = "cliente";

// One entry of the column table; tamanho is 0 for the integer columns, which have no text length.
struct Coluna {
  const char* nome;
  qv::data::TFieldType tipo;
  int tamanho;
};

// The pre-fill row: the columns asked of the register, in this order.
const Coluna kColunas[] = {
    {"codigo", qv::data::ftInteger, 0},         {"cnpj", qv::data::ftString, 20},
    {"razao", qv::data::ftString, 80},          {"fantasia", qv::data::ftString, 80},
    {"inscricao_estadual", qv::data::ftString, 20}, {"inscricao_municipal", qv::data::ftString, 20},
    {"cep", qv::data::ftString, 10},            {"endereco", qv::data::ftString, 80},
    {"complemento", qv::data::ftString, 60},    {"bairro", qv::data::ftString, 60},
    {"cidade", qv::data::ftString, 60},         {"uf", qv::data::ftString, 2},
    {"telefone1", qv::data::ftString, 20},      {"telefone2", qv::data::ftString, 20},
    {"email", qv::data::ftString, 80},          {"responsavel", qv::data::ftString, 60},
    {"regimeapuracao", qv::data::ftString, 60}, {"numero", qv::data::ftString, 60},
    {"representante", qv::data::ftInteger, 0},  {"inscricao_rural", qv::data::ftString, 30},
    {"cpf", qv::data::ftString, 20},
};

// Being noreturn, it lets functions such as TextoDaResposta end on a call to it without a return
// value, so raiseException must always throw here.
[[noreturn]] void Falha(const std::string& detalhe) { qv::core::API::raiseException(TCadastroClientes::kMsgErro, detalhe); }

// libxml2 keeps a declared prefix apart from the name, so "Fault" matches soap:Fault under
// whatever prefix the service chose.
bool Nome(const xmlNode* n, const char* local) {
  return n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, reinterpret_cast<const xmlChar*>(local)) == 0;
}

// Searches depth first through n, its following siblings and all their descendants, and returns
// the first match in document order. A null n, such as the children of an empty element, gives
// nullptr.
const xmlNode* Procura(const xmlNode* n, const char* local) {
  for (; n; n = n->next) {
    if (Nome(n, local)) return n;
    if (const xmlNode* achado = Procura(n->children, local)) return achado;
  }
  return nullptr;
}

std::string Texto(const xmlNode* n) {
  // libxml2 returns a fresh copy with the entities already resolved, so the JSON comes out
  // unescaped; the copy must be released with xmlFree.
  xmlChar* c = xmlNodeGetContent(n);
  std::string s = c ? reinterpret_cast<const char*>(c) : "";
  xmlFree(c);
  return s;
}

// The reply text carried in the SOAP answer; a fault or an answer without it raises.
std::string TextoDaResposta(const qv::platform::HttpResponse& r) {
  // The house's reader of outside XML: no network, no document type and so no entity, within its bounds. A
  // text it refuses is answered below as any answer without the reply.
  qv::text::DocXml doc;
  try {
    doc = qv::text::LeDocXml(r.body, "A resposta do serviço de clientes");
  } catch (const qv::text::XmlExternoInvalido&) {
  }
  const xmlNode* raiz = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
  if (raiz) {
    // Looked for before the HTTP status is tested, because SOAP 1.1 sends faults with status 500.
    // In the other order the user would read "HTTP 500" and lose the reason.
    if (const xmlNode* falha = Procura(raiz, "Fault")) {
      const xmlNode* texto = Procura(falha->children, "faultstring");
      Falha(texto ? Texto(texto) : Texto(falha));
    }
    if (r.ok()) {
      if (const xmlNode* resposta = Procura(raiz, "executaFuncaoResponse")) {
        // Skips white space between the tags and takes the first child element, whatever its name.
        for (const xmlNode* c = resposta->children; c; c = c->next)
          if (c->type == XML_ELEMENT_NODE) return Texto(c);
      }
    }
  }
  // Also reached when the body was not readable XML, so an error page from a proxy is reported by
  // its status.
  if (!r.ok()) Falha("HTTP " + std::to_string(r.status));
  Falha("Resposta inválida do serviço.");
}

// Tests the shape only: "2024-03-05T10:20:30" passes and "05/03/2024" does not, while a month of
// 99 would. The length is tested first, since the other tests index up to position 9.
bool ComecaComData(const std::string& s) {
  auto digitos = [&](std::size_t de, std::size_t n) {
    for (std::size_t i = de; i < de + n; ++i)
      if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
  };
  return s.size() >= 10 && digitos(0, 4) && s[4] == '-' && digitos(5, 2) && s[7] == '-' && digitos(8, 2);
}

// A JSON string gives its bare text; dump() would add quotes. Other values give their JSON form,
// so 12 becomes "12".
std::string ComoTexto(const nlohmann::json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

// A value of a positional row, by the type of the field it goes to.
qv::data::Variant ValorPosicional(const qv::data::Field& f, const nlohmann::json& v) {
  using namespace qv::data;
  if (v.is_null()) return Variant::Null();
  std::string s = ComoTexto(v);
  // The word null sent as a string counts as a null too, for every field type.
  if (s == "null") return Variant::Null();
  const TFieldType tipo = f.DataType();
  // An empty text means 0 for an integer field, while for a text field it stays an empty text.
  if (IsInteiro(tipo) && s.empty()) return Variant(std::int64_t{0});
  const bool data = tipo == ftDate || tipo == ftDateTime || tipo == ftTimeStamp;
  // Fields with ASTIME in their name keep the text as it came, even when it begins with a date.
  if (data && qv::text::Maiusculas(f.FieldName()).find("ASTIME") == std::string::npos && ComecaComData(s)) {
    // Takes at most the separator and hh:mm:ss: "2024-03-05T10:20:30.000" ends as "05/03/2024
    // 10:20:30". With a bare date of 10 characters, substr gives an empty text and only the date
    // is written.
    std::string hora = s.substr(10, 9);
    // ISO's "T" between date and time: the pt-BR text takes a blank there.
    if (!hora.empty() && hora[0] == 'T') hora[0] = ' ';
    s = s.substr(8, 2) + "/" + s.substr(5, 2) + "/" + s.substr(0, 4) + hora;
  }
  if (tipo == ftMemo || tipo == ftWideMemo || tipo == ftBlob) {
    // Line breaks travel as two-character marks, "@*" for a carriage return and "@!" for a line
    // feed. In a blob they are put back before the text is decoded.
    qv::text::TrocaTodos(s, "@*", "\r");
    qv::text::TrocaTodos(s, "@!", "\n");
  }
  if (tipo == ftBlob) return Variant(Bytes{qv::core::TDAOUtils::DecodificaBlobString(s)});
  return Variant(std::move(s));
}

// A value of a row given by column name.
qv::data::Variant ValorPorNome(const qv::data::Field& f, const nlohmann::json& v) {
  using namespace qv::data;
  // Comes before the null test on purpose: a boolean field never becomes null here, and anything
  // but a JSON true gives false.
  if (f.DataType() == ftBoolean) return Variant(v.is_boolean() && v.get<bool>());
  if (v.is_null()) return Variant::Null();
  if (f.DataType() == ftFloat || f.DataType() == ftCurrency) {
    if (v.is_number()) return Variant(v.get<double>());
    const std::string s = ComoTexto(v);
    // An empty or blank text in a number field is a null and not an error.
    if (s.find_first_not_of(" ") == std::string::npos) return Variant::Null();
    const auto n = ParseNumero(s);
    // DespejaResposta catches this DataError and raises it again through Falha, so the field name
    // reaches the user.
    if (!n) throw DataError("Valor inválido para o campo '" + f.FieldName() + "': " + s);
    return Variant(*n);
  }
  return Variant(ComoTexto(v));
}

}  // namespace cadastroclientes_detail

// The address is copied at construction; a later change of the settings reaches only objects made
// after it.
TCadastroClientes::TCadastroClientes() : url_(qv::core::ConfiguracaoRedeAtual().cadastroClientesUrl) {}

TCadastroClientes::TCadastroClientes(std::string url) : url_(std::move(url)) {}

std::string TCadastroClientes::executaFuncao(const std::string& pTipo, const std::string& pRequisicao,
                                             const std::string& pLog) const {
  using namespace cadastroclientes_detail;
  if (url_.empty()) Falha("Cadastro de clientes não configurado.");
  const std::string ns = kNamespace;
  // The call blocks its thread, for up to 15 s to connect and 60 s by the general limit.
  qv::platform::HttpRequest req{.method = "POST", .url = url_, .timeoutMs = 60000, .connectTimeoutMs = 15000};
  req.headers.emplace("Content-Type", "text/xml; charset=utf-8");
  req.headers.emplace("SOAPAction", kSoapAction);
  // The three arguments become text inside XML elements. They pass through EscapaHtml because a
  // raw < or & in the SQL or the JSON would break the envelope.
  req.body = "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
             "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
             "<adm:executaFuncao xmlns:adm=\"" + ns + "\">"
             "<adm:pTipo>" + qv::core::EscapaHtml(pTipo) + "</adm:pTipo>"
             "<adm:pRequisicao>" + qv::core::EscapaHtml(pRequisicao) + "</adm:pRequisicao>"
             "<adm:pLog>" + qv::core::EscapaHtml(pLog) + "</adm:pLog>"
             "</adm:executaFuncao></soap:Body></soap:Envelope>";
  const auto r = qv::platform::httpPerform(req);
  // Covers only calls that got no HTTP answer; an answer with an error status goes on to
  // TextoDaResposta.
  if (r.failure != qv::platform::HttpFailure::None) {
    // The transport library's text goes to the log; the user reads Portuguese.
    qv::core::API::GravaLog("Cadastro de clientes: " + r.error, qv::core::TSQLServicoErro);
    Falha("Serviço sem resposta.");
  }
  return TextoDaResposta(r);
}

// For a CNPJ of 11.222.333/0001-81 the filter is cnpj = '11.222.333/0001-81' and inscricaoRural is
// ignored. For a CPF both values must match. SqlTexto does the quoting, so the documents must come
// in unquoted.
std::string TCadastroClientes::MontaSQL(bool porCnpj, const std::string& documento, const std::string& inscricaoRural) {
  using namespace cadastroclientes_detail;
  std::string sql = "SELECT ";
  bool primeira = true;
  for (const auto& c : kColunas) {
    sql += primeira ? "" : ", ";
    sql += c.nome;
    primeira = false;
  }
  sql += std::string(" FROM ") + kTabela + " WHERE ";
  if (porCnpj)
    sql += "cnpj = " + qv::core::SqlTexto(documento);
  else
    sql += "cpf = " + qv::core::SqlTexto(documento) + " AND inscricao_rural = " + qv::core::SqlTexto(inscricaoRural);
  // Sorts by the first column of the table, codigo; putting another entry first would change the
  // order of the rows too.
  return sql + " ORDER BY " + kColunas[0].nome;
}

// Discards the fields and rows the dataset had.
void TCadastroClientes::CriaCamposCliente(qv::data::DataSet& ds) {
  ds.Close();
  ds.ClearFieldDefs();
  for (const auto& c : cadastroclientes_detail::kColunas) ds.AddFieldDef(c.nome, c.tipo, c.tamanho);
  ds.CreateDataSet();
}

void TCadastroClientes::PesquisaCliente(bool porCnpj, const std::string& documento, const std::string& inscricaoRural,
                                        qv::data::DataSet& destino) const {
  const nlohmann::json requisicao = nlohmann::json::array({{{"SQL", MontaSQL(porCnpj, documento, inscricaoRural)}}});
  const nlohmann::json log = {{"log_cd_maquina", 1}, {"log_cd_usuario", 1}, {"log_ds_modulo", "TMaquina"}};
  // With the replace handler, bytes that are not valid UTF-8 become the replacement character; by
  // default dump() would throw on them.
  const std::string resposta =
      executaFuncao("N", requisicao.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), log.dump());
  // Comes after the request, so a failed call leaves destino untouched. A dataset that is already
  // active keeps its own fields, and positional values then fill those in their order.
  if (!destino.Active()) CriaCamposCliente(destino);
  DespejaResposta(resposta, destino);
}

// Works in two stages. Until DisableControls it only reads the reply, so a refusal there leaves
// the old rows in place; after that a failure leaves the dataset empty.
void TCadastroClientes::DespejaResposta(const std::string& resposta, qv::data::DataSet& destino) {
  using namespace cadastroclientes_detail;
  using qv::core::API;
  const auto j = qv::text::JsonExternoOuDescartado<nlohmann::json>(resposta);
  if (!j.is_object()) Falha("Resposta inválida do serviço.");
  // A missing member and a null one look the same to the code below.
  auto membro = [&](const char* nome) { return j.contains(nome) ? j[nome] : nlohmann::json(); };
  const nlohmann::json ret = membro("RET"), msg = membro("MSG"), dad = membro("DAD"), obj = membro("OBJ");
  // Accepts both the number 0 and the text "0". A reply without RET gives an empty code and is
  // refused.
  const std::string codigo = ret.is_null() ? std::string() : ComoTexto(ret);
  if (codigo != "0") {
    std::string texto = msg.is_null() ? std::string() : ComoTexto(msg);
    // With no message in MSG, the reason is taken from DAD.
    if (texto.empty() && !dad.is_null()) texto = ComoTexto(dad);
    Falha(API::StrEscapedToString(texto));
  }
  // DAD wins whenever it is not null, even as an empty array. When both are null there are no
  // rows, and the dataset ends up empty without an error.
  const bool posicional = !dad.is_null();
  const nlohmann::json& linhas = posicional ? dad : obj;
  if (!linhas.is_null() && !linhas.is_array()) Falha("Resposta inválida do serviço.");

  destino.DisableControls();
  try {
    // A pending edit or insert is dropped before the rows are replaced.
    if (destino.State() != qv::data::DataSetState::dsBrowse) destino.Cancel();
    destino.EmptyDataSet();
    // The register's rows are loaded as they are stored there: a text longer than its column here
    // comes whole (cut, a name would be another one); whoever uses it decides what fits.
    std::vector<std::vector<qv::data::Variant>> valores;
    if (!linhas.is_null()) {
      const auto campos = static_cast<std::size_t>(destino.FieldCount());
      for (const auto& linha : linhas) {
        if (posicional ? !linha.is_array() : !linha.is_object()) Falha("Resposta inválida do serviço.");
        // Starts with every field null, so columns the reply leaves out stay null.
        std::vector<qv::data::Variant> v(campos, qv::data::Variant::Null());
        if (posicional) {
          // Extra values at the end of a row are dropped, and a short row leaves its last fields
          // null.
          const std::size_t n = std::min<std::size_t>(linha.size(), campos);
          for (std::size_t i = 0; i < n; ++i) {
            const auto& f = destino.Fields(static_cast<int>(i));
            // A field that is not a data field stays null but still uses up its position, so the
            // values after it do not shift.
            if (f.Kind() != qv::data::FieldKind::Data) continue;
            v[i] = ValorPosicional(f, linha[i]);
          }
        } else {
          // Names with no matching field are ignored.
          for (const auto& [chave, valor] : linha.items())
            if (const auto* f = destino.FindField(chave))
              v[static_cast<std::size_t>(f->Index())] = ValorPorNome(*f, valor);
        }
        valores.push_back(std::move(v));
      }
    }
    // Rows are appended together, once all of them have been converted.
    destino.AppendRecords(std::move(valores));
    destino.First();
  } catch (...) {
    // Half an answer is worse than none.
    if (destino.State() != qv::data::DataSetState::dsBrowse) destino.Cancel();
    destino.EmptyDataSet();
    destino.EnableControls();
    try {
      // Thrown again to be sorted by type: a DataError becomes the usual service error, and
      // anything else, including what Falha raised, goes on unchanged.
      throw;
    } catch (const qv::data::DataError& e) {
      Falha(e.what());
    }
  }
  destino.EnableControls();
}

}  // namespace qv::app
