/*
 * Turns the receipt of a credited return into stored JSON and back, and writes or discards its
 * record. Totaliza has to run before Json, because Json takes the total and its words from the
 * rows and ignores the receipt's own fields. Armazena stores that text in the record, and DeJson
 * rebuilds the rows from it and fills the receipt's fields from the first one. Descarta sets a
 * flag, so the record keeps its text.
 */
#include "stock/movimentos/ReciboDevolucao.h"

#include <nlohmann/json.hpp>

#include "core/base/API.h"
#include "core/data/ClasseBase.h"
#include "core/net/Sessao.h"
#include "finance/receber/Lote.h"
#include "platform/text/JsonExterno.h"
#include "platform/text/Texto.h"
#include "platform/text/Inteiro.h"

namespace qv::estoque::recibos {

using qv::data::Currency;

std::string NomeLimpo(const std::string& nome) {
  return qv::core::API::TrocaCaracterEspecial(qv::core::API::RemoveMascara(nome));
}

std::string Descricao(const std::string& nome) {
  return "DEV. PRODUTO CRÉDITO CLIENTE: " + nome + "\r\nCRÉDITO PESSOAL VIA DEV. PRODUTO";
}

void Totaliza(ReciboDevolucao& r) {
  Currency total;
  for (const auto& l : r.linhas) total += l.VALORPRODUTO;
  r.total = total;
  const std::string extenso = qv::text::Maiusculas(qv::core::API::ValorRealExtenso(total));
  for (auto& l : r.linhas) {
    l.VALORCREDITO = total;
    l.VALOREXTENSO = extenso;
  }
}

namespace {
double Numero(Currency c) { return c.ToDouble(); }
// Accepts the string that Json writes as well as a plain JSON number. A missing key throws from
// at() and ends in the catch of DeJson.
std::int64_t Inteiro(const nlohmann::json& j, const char* chave) {
  const auto& v = j.at(chave);
  if (v.is_string()) return qv::text::InteiroCampo<std::int64_t>(v.get<std::string>(), chave);
  return qv::text::InteiroCampoJson<std::int64_t>(v, chave);
}
}  // namespace

std::string Json(const ReciboDevolucao& r) {
  // ordered_json keeps the keys as inserted; the plain json type would sort them by name.
  nlohmann::ordered_json linhas = nlohmann::ordered_json::array();
  for (const auto& l : r.linhas) {
    nlohmann::ordered_json o;
    // Codes and numbers go out as strings, amounts and quantities as numbers. DeJson depends on
    // the latter, since get<double>() throws on a string.
    o["codigorecibo"] = std::to_string(l.CODIGORICIBO);
    o["valorcredito"] = Numero(l.VALORCREDITO);
    o["nomecliente"] = l.NOMECLIENTE;
    o["numerorecibo"] = std::to_string(l.NUMERORECIBO);
    o["descricaorecibo"] = l.DESCRICAORECIBO;
    o["valorextenso"] = l.VALOREXTENSO;
    o["codigoproduto"] = std::to_string(l.CODIGOPRODUTO);
    o["nomeproduto"] = l.NOMEPRODUTO;
    o["quantidadeproduto"] = l.QUANTIDADEPRODUTO;
    o["valorproduto"] = Numero(l.VALORPRODUTO);
    linhas.push_back(std::move(o));
  }
  nlohmann::ordered_json raiz;
  raiz["dadosrecibo"] = std::move(linhas);
  return raiz.dump();
}

ReciboDevolucao DeJson(const std::string& json) {
  ReciboDevolucao r;
  try {
    const auto raiz = qv::text::LeJsonExterno(json, "O recibo de devolução");
    for (const auto& o : raiz.at("dadosrecibo")) {
      LinhaRecibo l;
      l.CODIGORICIBO = Inteiro(o, "codigorecibo");
      l.VALORCREDITO = qv::data::ValorDoCampo(o.at("valorcredito").get<double>(), "valorcredito");
      l.NOMECLIENTE = o.at("nomecliente").get<std::string>();
      l.NUMERORECIBO = Inteiro(o, "numerorecibo");
      l.DESCRICAORECIBO = o.at("descricaorecibo").get<std::string>();
      l.VALOREXTENSO = o.at("valorextenso").get<std::string>();
      l.CODIGOPRODUTO = Inteiro(o, "codigoproduto");
      l.NOMEPRODUTO = o.at("nomeproduto").get<std::string>();
      l.QUANTIDADEPRODUTO = o.at("quantidadeproduto").get<double>();
      l.VALORPRODUTO = qv::data::ValorDoCampo(o.at("valorproduto").get<double>(), "valorproduto");
      r.linhas.push_back(std::move(l));
    }
  } catch (const std::exception& e) {
    qv::core::API::raiseException("Dados do recibo inválidos.", e.what());
  }
  // The rows repeat these values, so the first is enough; without rows the fields keep their
  // defaults.
  if (!r.linhas.empty()) {
    r.total = r.linhas.front().VALORCREDITO;
    r.numero = r.linhas.front().NUMERORECIBO;
    r.nomeCliente = r.linhas.front().NOMECLIENTE;
  }
  return r;
}

void Armazena(const ReciboDevolucao& r, std::int64_t cliente) {
  qv::core::TClasseBase o("TProdutoDevolucaoRecibo");
  o.SetCampo("CODEMPRESA", qv::core::EmpresaLogada());
  // Taken from the receipt, while DeJson reads the number from the rows, so the caller must set
  // both alike.
  o.SetCampo("NUMERORECIBO", r.numero);
  o.SetCampo("DATARECIBO", qv::data::DateTime::Agora());
  o.SetCampo("DESCRICAO", r.linhas.empty() ? std::string() : r.linhas.front().DESCRICAORECIBO);
  o.SetCampo("DADOSIMPRESSAO", Json(r));
  o.SetCampo("CODCLIENTECREDITO", cliente);
  o.SetCampo("EXCLUIDO", "N");
  o.Insere();
}

// An unknown code returns before a batch is opened. EXCLUIDO "S" drops the receipt from the
// reprint search, which asks for "N".
void Descarta(std::int64_t codigo) {
  qv::core::TClasseBase o("TProdutoDevolucaoRecibo");
  if (!o.Read(std::to_string(codigo))) return;
  qv::finance::receber::EmLoteRepassando("TProdutoDevolucaoRecibo", [&] {
    o.SetCampo("EXCLUIDO", "S");
    o.Atualiza();
  });
}

}  // namespace qv::estoque::recibos
