/*
 * Turns the platform's JSON answers into the program's own records and stops at the first needed
 * member that is absent or of the wrong kind. LeJsonTray makes JSON of the text, and the other
 * public readers take that JSON. The order readers take values through small typed getters built
 * on Membro, and what they refuse ends in Ilegivel, so a caller gets a complete record or an
 * AppError and no half-filled one. The two cause readers work the other way: they look into error
 * answers, whose shape varies, and give nullopt instead of throwing.
 */
#include "integrations/ecommerce/TrayRespostas.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdint>
#include <limits>

#include "core/base/Erros.h"
#include "platform/text/JsonExterno.h"
#include "platform/text/Numero.h"
#include "platform/text/Inteiro.h"

namespace qv::ecommerce {

using nlohmann::json;

namespace {

// Being noreturn, it lets a getter such as Real or Texto end on this call without a value to
// return.
[[noreturn]] void Ilegivel(std::string_view membro, std::string_view motivo) {
  throw qv::core::AppError("Resposta do E-commerce ilegível",
                           "O campo \"" + std::string(membro) + "\" " + std::string(motivo) + ".");
}

// The reference points into the parsed answer, so it holds only while that JSON lives. Only
// absence is refused here; a member that is present but null goes back to the getter, which
// decides what null means.
const json& Membro(const json& o, const char* nome) {
  if (!o.is_object()) Ilegivel(nome, "não está em um objeto");
  const auto it = o.find(nome);
  if (it == o.end()) Ilegivel(nome, "não foi informado");
  return *it;
}

const json& Objeto(const json& o, const char* nome) {
  const json& v = Membro(o, nome);
  if (!v.is_object()) Ilegivel(nome, "não é um objeto");
  return v;
}

const json& Lista(const json& o, const char* nome) {
  const json& v = Membro(o, nome);
  if (!v.is_array()) Ilegivel(nome, "não é uma lista");
  return v;
}

std::optional<int> InteiroDeTexto(std::string_view t) {
  // from_chars takes a minus sign but no plus, so one leading plus is dropped first: "+12" gives
  // 12. The whole text must be consumed, so "12.5" and "12 " give nullopt.
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  std::int64_t v = 0;
  const auto [fim, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (t.empty() || ec != std::errc() || fim != t.data() + t.size()) return std::nullopt;
  // The text is parsed in 64 bits so that the range can be tested before narrowing: "3000000000"
  // parses well and is then refused, as it does not fit an int.
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(v);
}

// Failure is a nullopt and not an exception because callers differ: Inteiro refuses the answer,
// while a house number falls back to 0. A JSON number written with a fraction, such as 5.0, is not
// an integer to the library and gives nullopt too.
std::optional<int> InteiroDe(const json& v) {
  if (v.is_null()) return 0;
  if (v.is_number_integer()) return qv::text::InteiroJson<int>(v);
  if (v.is_string()) return InteiroDeTexto(v.get_ref<const std::string&>());
  return std::nullopt;
}

int Inteiro(const json& o, const char* nome) {
  const auto v = InteiroDe(Membro(o, nome));
  if (!v) Ilegivel(nome, "não é um número inteiro");
  return *v;
}

double Real(const json& o, const char* nome) {
  const json& v = Membro(o, nome);
  if (v.is_null()) return 0;
  if (v.is_number()) return v.get<double>();
  if (v.is_string())
    if (const auto n = qv::text::LeNumero(v.get_ref<const std::string&>())) return *n;
  Ilegivel(nome, "não é um número");
}

std::string Texto(const json& o, const char* nome) {
  const json& v = Membro(o, nome);
  if (v.is_null()) return {};
  if (v.is_string()) return v.get<std::string>();
  // A code sent without quotes is still accepted: the number 123 becomes the text "123". Booleans,
  // lists and objects go on to the refusal below.
  if (v.is_number()) return v.dump();
  Ilegivel(nome, "não é um texto");
}

// `semData`: "0000-00-00" and "" mean no date. A time after the day is not part of it.
qv::data::Date Data(const json& o, const char* nome, bool semData) {
  const std::string t = Texto(o, nome);
  if (semData && (t.empty() || t == "0000-00-00")) return {};
  // Null means no date even where semData is false. An empty string is different: without semData
  // it passes this test, fails the length test below and is refused.
  if (t.empty() && Membro(o, nome).is_null()) return {};
  std::string_view dia = t;
  // "2024-05-10 13:45:00" is cut to "2024-05-10"; a longer text with any other character in that
  // place stays whole and fails the next test.
  if (dia.size() > 10 && (dia[10] == ' ' || dia[10] == 'T')) dia = dia.substr(0, 10);
  // The shape is tested before the parse, so "2024-5-1" is refused for its eight characters
  // whatever the parser would accept.
  if (dia.size() == 10 && dia[4] == '-' && dia[7] == '-')
    if (const auto d = qv::data::Date::Parse(dia)) return *d;
  Ilegivel(nome, "não é uma data (AAAA-MM-DD)");
}

qv::data::Time Hora(const json& o, const char* nome) {
  const std::string t = Texto(o, nome);
  if (t.empty()) return {};
  if (const auto h = qv::data::Time::Parse(t)) return *h;
  Ilegivel(nome, "não é uma hora (HH:MM:SS)");
}

TClienteDadosEnderecos LeEndereco(const json& a) {
  TClienteDadosEnderecos e;
  e.typeadress = Inteiro(a, "type");
  e.zip_code = Texto(a, "zip_code");
  e.state = Texto(a, "state");
  e.complement = Texto(a, "complement");
  e.description = Texto(a, "description");
  e.country = Texto(a, "country");
  // Text that is not an integer, such as "12A", reads as 0, yet a missing member is still refused,
  // because Membro throws before InteiroDe is reached.
  e.number = InteiroDe(Membro(a, "number")).value_or(0);
  e.neighborhood = Texto(a, "neighborhood");
  e.city = Texto(a, "city");
  e.address = Texto(a, "address");
  e.active = Inteiro(a, "active");
  e.idtrayendereco = Inteiro(a, "id");
  return e;
}

TClienteDadosImportacao LeCliente(const json& c) {
  TClienteDadosImportacao r;
  r.birthdate = Data(c, "birth_date", true);
  r.rg = Texto(c, "rg");
  r.cnpj = Texto(c, "cnpj");
  r.zip_code = Texto(c, "zip_code");
  r.email = Texto(c, "email");
  r.state = Texto(c, "state");
  r.idclientetray = Inteiro(c, "id");
  r.cpf = Texto(c, "cpf");
  r.nickname = Texto(c, "nickname");
  r.gender = Inteiro(c, "gender");
  r.cellphone = Texto(c, "cellphone");
  r.phone = Texto(c, "phone");
  r.complement = Texto(c, "complement");
  r.country = Texto(c, "country");
  // A house without a number comes as "S/N" and the like: no number, not an unreadable answer.
  r.number = InteiroDe(Membro(c, "number")).value_or(0);
  r.neighborhood = Texto(c, "neighborhood");
  r.city = Texto(c, "city");
  r.address = Texto(c, "address");
  r.state_inscription = Texto(c, "state_inscription");
  r.company_name = Texto(c, "company_name");
  // One address is the customer's own, already above; the list is kept only when there are more.
  if (const auto it = c.find("CustomerAddresses"); it != c.end() && !it->is_null()) {
    if (!it->is_array()) Ilegivel("CustomerAddresses", "não é uma lista");
    if (it->size() > 1)
      for (const auto& el : *it) r.addresslist.push_back(LeEndereco(Objeto(el, "CustomerAddress")));
  }
  r.name = Texto(c, "name");
  return r;
}

TProdutoDadosImportacao LeProdutoVendido(const json& p) {
  TProdutoDadosImportacao r;
  r.name = Texto(p, "name");
  r.price = Real(p, "price");
  r.ncm = Texto(p, "ncm");
  r.original_name = Texto(p, "original_name");
  r.quantity = Real(p, "quantity");
  r.weight = Real(p, "weight");
  r.ean = Texto(p, "ean");
  r.reference = Texto(p, "reference");
  r.idprodutotray = Inteiro(p, "product_id");
  r.cost_price = Real(p, "cost_price");
  return r;
}

// Only the number of elements is taken and their content is not looked at. Unlike the lists read
// through Lista, an absent or null member is accepted and counts 0.
std::size_t Contagem(const json& o, const char* nome) {
  const auto it = o.find(nome);
  if (it == o.end() || it->is_null()) return 0;
  if (!it->is_array()) Ilegivel(nome, "não é uma lista");
  return it->size();
}

}  // namespace

std::optional<json> LeJsonTray(std::string_view corpo) {
  json j = qv::text::JsonExternoOuDescartado<nlohmann::json>(corpo);
  if (j.is_discarded()) return std::nullopt;
  return j;
}

int LeIdTray(const json& resposta) { return Inteiro(resposta, "id"); }

std::optional<std::string> PrimeiraCausaTray(const json& resposta) {
  if (!resposta.is_object()) return std::nullopt;
  const auto it = resposta.find("causes");
  // The tests run from left to right and protect front(), which must not be called on an empty
  // array.
  if (it == resposta.end() || !it->is_array() || it->empty() || !it->front().is_string()) return std::nullopt;
  return it->front().get<std::string>();
}

std::optional<std::string> CausaStatusTray(const json& resposta) {
  if (!resposta.is_object()) return std::nullopt;
  const auto c = resposta.find("causes");
  if (c == resposta.end() || !c->is_object()) return std::nullopt;
  const auto o = c->find("OrderStatus");
  if (o == c->end() || !o->is_object()) return std::nullopt;
  const auto s = o->find("status");
  if (s == o->end() || !s->is_array() || s->empty() || !s->front().is_string()) return std::nullopt;
  return s->front().get<std::string>();
}

std::vector<TPedidoPesquisaDadosTrayRetorno> LeListagemPedidosTray(const json& resposta) {
  std::vector<TPedidoPesquisaDadosTrayRetorno> r;
  for (const auto& el : Lista(resposta, "Orders")) {
    const json& o = Objeto(el, "Order");
    // Tested before the other members are read, so an entry without a date is passed over even if
    // the rest of it could not be read.
    if (Texto(o, "date") == "0000-00-00") continue;
    TPedidoPesquisaDadosTrayRetorno p;
    p.totalprodutos = Real(o, "partial_total");
    p.idtraypedido = Inteiro(o, "id");
    p.dataentrega = Data(o, "estimated_delivery_date", true);
    p.formapagamento = Texto(o, "payment_form");
    p.totalacrescrimo = Real(o, "taxes");
    // The listing writes a status the store no longer has as an empty array.
    const json& st = Membro(o, "OrderStatus");
    if (st.is_array()) p.idstatuspedido = 0;
    else if (st.is_object()) p.idstatuspedido = Inteiro(st, "id");
    else Ilegivel("OrderStatus", "não é um objeto");
    p.totalfrete = Real(o, "shipment_value");
    p.idclientetray = Inteiro(o, "customer_id");
    p.datapagamento = Data(o, "payment_date", true);
    p.totaldesconto = Real(o, "discount");
    p.dataemissao = Data(o, "date", false);
    p.totalpedido = Real(o, "total");
    r.push_back(std::move(p));
  }
  return r;
}

// The record is filled locally and returned only at the end, so a refusal in the customer or in
// one product drops the whole order. The order of the reads decides only which member the error
// names.
TPedidoDadosImportacao LePedidoCompletoTray(const json& resposta) {
  const json& o = Objeto(resposta, "Order");
  TPedidoDadosImportacao p;
  p.idtraypedido = Inteiro(o, "id");
  p.dataemissao = Data(o, "date", false);
  p.horaemissao = Hora(o, "hour");
  p.totalprodutos = Real(o, "partial_total");
  p.formapagamento = Texto(o, "payment_method");
  p.totalacrescrimo = Real(o, "taxes");
  // Here the status must be an object; the empty array that the listing accepts as status 0 makes
  // a complete order unreadable.
  p.idstatuspedido = Inteiro(Objeto(o, "OrderStatus"), "id");
  p.totalfrete = Real(o, "shipment_value");
  p.observacaopedido = Texto(o, "store_note");
  p.datamodificacao = Data(o, "modified", false);
  p.notafiscalefetuada = Inteiro(o, "has_invoice");
  p.pagamentoefetuado = Inteiro(o, "has_payment");
  p.observacaocliente = Texto(o, "customer_note");
  p.envioefetuado = Inteiro(o, "has_shipment");
  p.totaldesconto = Real(o, "discount");
  p.totalpedido = Real(o, "total");
  p.customer = LeCliente(Objeto(o, "Customer"));
  // The name occurs twice in the answer: once for the list and once inside each element, around
  // the product itself.
  for (const auto& el : Lista(o, "ProductsSold")) p.productsold.push_back(LeProdutoVendido(Objeto(el, "ProductsSold")));
  p.dataentrega = Data(o, "estimated_delivery_date", true);
  p.quantidadepagamentos = static_cast<int>(Contagem(o, "Payment"));
  p.quantidadenotas = static_cast<int>(Contagem(o, "OrderInvoice"));
  return p;
}

}  // namespace qv::ecommerce
