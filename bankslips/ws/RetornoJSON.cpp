/*
 * Reads the banks' JSON answers without failing on missing or mistyped members, and turns them
 * into rejections, payer data and list answers. Member reads pass through one lookup that treats
 * an absent key, a null and a non-object alike, so the readers built on it fall back to empty, 0
 * or a shared empty node. The rejection and payer helpers use those readers and write straight
 * into the caller's objects. A list query makes its first answer before any item is read, then
 * asks for one answer per item.
 */
#include "bankslips/ws/RetornoJSON.h"

#include "bankslips/MotorBoleto.h"
#include "bankslips/RetornoWS.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qv::boleto::wsjson {

namespace {

// The pointer leads into `o` and holds only while `o` lives unchanged. A null counts as missing,
// so callers have one case to test.
const Json* Membro(const Json& o, std::string_view chave) {
  if (!o.is_object()) return nullptr;
  const auto it = o.find(std::string(chave));
  return it == o.end() || it->is_null() ? nullptr : &*it;
}

}  // namespace

std::string Texto(const Json& o, std::string_view chave) {
  const Json* m = Membro(o, chave);
  if (!m) return {};
  // A string is taken raw, as dump would keep its quotes; the number 12 gives "12" and a flag
  // gives "true".
  return m->is_string() ? m->get<std::string>() : m->dump();
}

std::int64_t Inteiro(const Json& o, std::string_view chave) {
  const Json* m = Membro(o, chave);
  if (!m) return 0;
  // A fraction is cut off as the bank's layouts read it; a number past 64 bits, or no finite one, reads as none.
  if (m->is_number_float()) return qv::text::InteiroExato<std::int64_t>(std::trunc(m->get<double>())).value_or(0);
  // Fractions had to be tested first, since is_number is true for them too: 12.9 became 12 above,
  // and whole numbers arrive here without passing through a double.
  if (m->is_number()) return qv::text::InteiroJson<std::int64_t>(*m).value_or(0);
  return m->is_string() ? ParaInteiro(m->get<std::string>()) : 0;
}

std::int64_t ParaInteiro(std::string_view texto) {
  const std::string_view s = qv::text::Apara(texto);
  std::int64_t v = 0;
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole trimmed text must be consumed: " 42 " gives 42, while "42a", "4.2", an empty text
  // and a number past 64 bits give 0.
  return ec == std::errc() && p == s.data() + s.size() ? v : 0;
}

double Numero(const Json& o, std::string_view chave) {
  const Json* m = Membro(o, chave);
  if (!m) return 0;
  if (m->is_number()) return m->get<double>();
  if (!m->is_string()) return 0;
  std::string s(qv::text::Apara(m->get<std::string>()));
  // from_chars knows only the point, so "12,50" is turned into "12.50" and reads as 12.5.
  for (char& c : s)
    if (c == ',') c = '.';
  double v = 0;
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && p == s.data() + s.size() && std::isfinite(v) ? v : 0;
}

const Json& Objeto(const Json& o, std::string_view chave) {
  // Static, so the reference returned for a missing member stays valid; a found member is a
  // reference into `o`, which must outlive it.
  static const Json vazio = Json::object();
  const Json* m = Membro(o, chave);
  return m && m->is_object() ? *m : vazio;
}

const Json& Lista(const Json& o, std::string_view chave) {
  static const Json vazia = Json::array();
  const Json* m = Membro(o, chave);
  return m && m->is_array() ? *m : vazia;
}

qv::data::Date DataPontos(std::string_view texto) {
  std::string s(qv::text::Apara(texto));
  for (char& c : s)
    if (c == '.') c = '/';
  // "05.03.2024" arrives here as "05/03/2024" and passes; "5.3.2024" has 8 characters and gives no
  // date.
  if (s.size() != 10 || s[2] != '/' || s[5] != '/') return {};
  return qv::data::Date::Parse(s).value_or(qv::data::Date());
}

qv::data::Date DataIso(std::string_view texto) {
  // The cut drops a time part: "2024-03-05T10:00:00" is read as "2024-03-05".
  const std::string_view s = qv::text::Apara(texto).substr(0, 10);
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return {};
  return qv::data::Date::Parse(s).value_or(qv::data::Date());
}

std::string TextoIso(qv::data::Date d) {
  char b[16];
  std::snprintf(b, sizeof b, "%04d-%02d-%02d", d.Ano(), d.Mes(), d.Dia());
  return b;
}

std::string Primeiros(const std::string& s, std::size_t n) {
  std::size_t i = 0, contados = 0;
  while (i < s.size() && contados < n) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte tells the character's length, so no character is split: for "São" and n = 2, i
    // goes 1, then 3, and "Sã" is returned.
    i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    ++contados;
  }
  return s.substr(0, std::min(i, s.size()));
}

std::string Digitos(std::string_view texto) {
  std::string r;
  for (char c : texto)
    if (c >= '0' && c <= '9') r += c;
  return r;
}

std::int64_t NumeroDosDigitos(std::string_view texto) {
  const std::string d = Digitos(texto);
  std::int64_t v = 0;
  const auto [p, ec] = std::from_chars(d.data(), d.data() + d.size(), v);
  // "12.345-6" gives 123456; digits past 64 bits give 0.
  return ec == std::errc() ? v : 0;
}

bool LerRespostaVazia(TBoletoRetornoWS& r, const std::string& corpo, int status,
                      std::span<const TRespostaVazia> textos, bool& resultado) {
  if (!qv::text::Apara(corpo).empty()) return false;
  resultado = true;
  // The table is searched before the status is judged, so even a 2xx status listed there adds its
  // rejection.
  for (const TRespostaVazia& t : textos) {
    if (t.status != status) continue;
    TBoletoRejeicao& j = r.CriarRejeicaoLista();
    j.Codigo = std::to_string(status);
    j.Versao = t.versao;
    j.Mensagem = t.mensagem;
    j.Ocorrencia = t.ocorrencia;
    return true;
  }
  if (status >= 300 || status < 200) {
    r.CriarRejeicaoLista().Mensagem = "HTTP_Code=" + std::to_string(status);
    resultado = false;
  }
  return true;
}

void Rejeitar(TBoletoRetornoWS& r, const Json& o, const char* codigo, const char* versao, const char* mensagem,
              const char* ocorrencia, const char* valor) {
  TBoletoRejeicao& j = r.CriarRejeicaoLista();
  if (codigo) j.Codigo = Texto(o, codigo);
  if (versao) j.Versao = Texto(o, versao);
  if (mensagem) j.Mensagem = Texto(o, mensagem);
  if (ocorrencia) j.Ocorrencia = Texto(o, ocorrencia);
  if (valor) j.Valor = Texto(o, valor);
}

void RejeitarViolacoes(TBoletoRetornoWS& r, const Json& o) {
  for (const Json& v : Lista(o, "violacoes")) {
    TBoletoRejeicao& x = r.CriarRejeicaoLista();
    x.Codigo = Texto(v, "codigo");
    x.Versao = Texto(v, "parametro");
    x.Mensagem = Texto(v, "razao") + " de " + Texto(v, "propriedade") + " Valor :" + Texto(v, "valor");
  }
}

void LerPagador(const Json& p, TBoletoSacadoRet& s, const TChavesPagador& k) {
  const std::pair<const char*, std::string*> campos[] = {
      {k.nome, &s.NomeSacado}, {k.cidade, &s.Cidade}, {k.uf, &s.UF},          {k.bairro, &s.Bairro},
      {k.cep, &s.CEP},         {k.numero, &s.Numero}, {k.logradouro, &s.Logradouro}, {k.documento, &s.CNPJCPF}};
  for (const auto& [chave, campo] : campos)
    if (chave) *campo = Texto(p, chave);
}

TBoletoRetornoWS& NovoRetornoLista(TMotorBoleto& boleto) {
  // The list holds answers by pointer, so a reference returned here survives the list's growth.
  return *boleto.ListaConsultaRetornoWeb.emplace_back(std::make_unique<TBoletoRetornoWS>());
}

TListaRetornos::TListaRetornos(TMotorBoleto& boleto, int status, const std::string& envio)
    : fBoleto(boleto), fPrimeiro(NovoRetornoLista(boleto)) {
  fPrimeiro.HTTPResultCode = status;
  fPrimeiro.JSONEnvio = envio;
}

TBoletoRetornoWS& TListaRetornos::Proximo() {
  // The first call hands out the answer made by the constructor, so three items leave three
  // answers and no items leave one.
  if (!fUsado) {
    fUsado = true;
    return fPrimeiro;
  }
  return NovoRetornoLista(fBoleto);
}

}  // namespace qv::boleto::wsjson
