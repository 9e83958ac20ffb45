#include "app/configuracao/SecaoConfiguracao.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "app/configuracao/SegredoConfiguracao.h"
#include "core/base/Erros.h"
#include "platform/data/Utf8.h"
#include "platform/text/JsonExterno.h"
#include "platform/text/Texto.h"

namespace qv::app {

namespace detail_secao {

// Locale-independent: the stored form always uses "." whatever the workstation's settings.
std::int64_t ParaInteiro(std::string_view s) {
  s = qv::text::Apara(s);
  std::int64_t v = 0;
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return (ec == std::errc{} && p == s.data() + s.size() && !s.empty()) ? v : 0;
}

double ParaReal(std::string_view s) {
  s = qv::text::Apara(s);
  double v = 0;
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return (ec == std::errc{} && p == s.data() + s.size() && !s.empty() && std::isfinite(v)) ? v : 0.0;
}

std::string DeReal(double v) {
  char buf[64];
  const auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc{} ? std::string(buf, p) : std::string("0");
}

bool IsTextoCampo(TipoCampoSecao t) {
  return t == TipoCampoSecao::Txt || t == TipoCampoSecao::Seg || t == TipoCampoSecao::Zip;
}

ValorCampo Normaliza(const ValorCampo& v, TipoCampoSecao tipo) {
  switch (tipo) {
    case TipoCampoSecao::Int:
      if (const auto* d = std::get_if<double>(&v)) return static_cast<std::int64_t>(*d);
      if (std::holds_alternative<std::int64_t>(v)) return v;
      return std::int64_t{0};
    case TipoCampoSecao::Real:
      if (const auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
      if (std::holds_alternative<double>(v)) return v;
      return 0.0;
    case TipoCampoSecao::Bool:
      if (const auto* b = std::get_if<bool>(&v)) return *b;
      return false;
    default:
      if (const auto* s = std::get_if<std::string>(&v)) return *s;
      return std::string();
  }
}

}  // namespace detail_secao

int DefinicaoSecao::Indice(std::string_view chave) const {
  for (std::size_t i = 0; i < campos.size(); ++i)
    if (campos[i].chave == chave) return static_cast<int>(i);
  for (std::size_t i = 0; i < campos.size(); ++i)
    if (qv::text::IguaisSemCaixa(campos[i].chave, chave)) return static_cast<int>(i);
  return -1;
}

TSecaoConfiguracao::TSecaoConfiguracao(const DefinicaoSecao& def) : def_(&def) {
  valores_.reserve(def.campos.size());
  for (const auto& c : def.campos) valores_.push_back(detail_secao::Normaliza(c.padrao, c.tipo));
}

std::int64_t TSecaoConfiguracao::LeInt(int i) const { return std::get<std::int64_t>(Valor(i)); }
double TSecaoConfiguracao::LeReal(int i) const { return std::get<double>(Valor(i)); }
bool TSecaoConfiguracao::LeBool(int i) const { return std::get<bool>(Valor(i)); }
const std::string& TSecaoConfiguracao::LeTxt(int i) const { return std::get<std::string>(Valor(i)); }

std::string TSecaoConfiguracao::Texto(int i) const {
  const ValorCampo& v = Valor(i);
  if (const auto* n = std::get_if<std::int64_t>(&v)) return std::to_string(*n);
  if (const auto* d = std::get_if<double>(&v)) return detail_secao::DeReal(*d);
  if (const auto* b = std::get_if<bool>(&v)) return *b ? "True" : "False";
  return std::get<std::string>(v);
}

void TSecaoConfiguracao::SetTexto(int i, std::string_view texto) {
  auto& v = valores_.at(static_cast<std::size_t>(i));
  switch (def_->campos.at(static_cast<std::size_t>(i)).tipo) {
    case TipoCampoSecao::Int: v = detail_secao::ParaInteiro(texto); break;
    case TipoCampoSecao::Real: v = detail_secao::ParaReal(texto); break;
    case TipoCampoSecao::Bool: v = qv::text::IguaisSemCaixa(qv::text::Apara(texto), "True"); break;
    default: v = std::string(texto); break;
  }
}

void TSecaoConfiguracao::Limpa(int i) {
  valores_.at(static_cast<std::size_t>(i)) =
      detail_secao::Normaliza(ValorCampo{}, def_->campos.at(static_cast<std::size_t>(i)).tipo);
}

std::string TSecaoConfiguracao::MontaJson() const {
  nlohmann::ordered_json obj = nlohmann::ordered_json::object();
  for (int i = 0; i < QtdeCampos(); ++i) {
    const CampoSecao& c = def_->campos[static_cast<std::size_t>(i)];
    obj[c.chave] = c.tipo == TipoCampoSecao::Seg ? segredo::Cifra(LeTxt(i)) : Texto(i);
  }
  return obj.dump(-1, ' ', true);
}

bool TSecaoConfiguracao::CarregaJson(std::string_view texto, std::string& erro) {
  const auto j = qv::text::JsonExternoOuDescartado<nlohmann::json>(texto);
  if (j.is_discarded()) {
    erro = "o texto não é JSON";
    return false;
  }
  if (!j.is_object()) {
    erro = "o texto não é um objeto JSON";
    return false;
  }
  // Applied to a copy, so a secret that cannot be read leaves the section as it was.
  std::vector<ValorCampo> novos = valores_;
  bool emClaro = false;
  std::swap(novos, valores_);
  try {
    for (const auto& [chave, valor] : j.items()) {
      const int i = def_->Indice(chave);
      if (i < 0) continue;
      if (valor.is_null()) {
        Limpa(i);
      } else if (valor.is_string()) {
        SetTexto(i, valor.get_ref<const std::string&>());
      } else if (valor.is_boolean()) {
        SetTexto(i, valor.get<bool>() ? "True" : "False");
      } else if (valor.is_number()) {
        SetTexto(i, valor.dump());
      } else {
        continue;  // the stored form is flat; a nested value names no field
      }
      if (def_->campos[static_cast<std::size_t>(i)].tipo == TipoCampoSecao::Seg) {
        const std::string& s = LeTxt(i);
        if (segredo::Cifrado(s)) GravaTxt(i, segredo::Decifra(s));
        else if (!s.empty()) emClaro = true;
      }
    }
  } catch (const qv::core::AppError& e) {
    std::swap(novos, valores_);
    erro = e.Mensagem() + ": " + e.Detalhe();
    return false;
  }
  segredoEmClaro_ = segredoEmClaro_ || emClaro;
  return true;
}

}  // namespace qv::app
