#include "registers/PesquisaDadosCnpjReceita.h"
#include "platform/text/Arquivo.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>

#include <nlohmann/json.hpp>

#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/net/Configuracao.h"
#include "platform/data/Base64.h"
#include "platform/data/Variant.h"
#include "platform/http/HttpClient.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/JsonExterno.h"
#include "platform/text/Texto.h"
#include "platform/text/Inteiro.h"

namespace qv::registers {

namespace cnpj_detail {

std::mutex mutexFontes;
std::shared_ptr<IConsultaCnpjCaptcha> captcha;
std::shared_ptr<IConsultaCadastroContribuinte> contribuinte;

std::string Texto(const nlohmann::json& j, const char* nome) {
  if (!j.contains(nome) || j[nome].is_null()) return {};
  return j[nome].is_string() ? j[nome].get<std::string>() : j[nome].dump();
}

std::vector<TAtividadePrincipal> Atividades(const nlohmann::json& j, const char* nome) {
  std::vector<TAtividadePrincipal> r;
  if (!j.contains(nome) || !j[nome].is_array()) return r;
  for (const auto& a : j[nome])
    if (a.is_object()) r.push_back({Texto(a, "code"), Texto(a, "text")});
  return r;
}

qv::data::Date DataOuHoje(const std::string& texto) {
  auto d = qv::data::Date::Parse(texto);
  return d ? *d : qv::data::Date::Hoje();
}

void GuardaResposta(const std::string& corpo) {
  const std::string nome = "JsonRetorno_DadosReceita" + qv::data::DateTime::Agora().CarimboArquivo() + ".json";
  std::error_code ec;
  std::filesystem::create_directories(qv::os::InstallRoot::Log(), ec);
  // Kept for support: an answer that cannot be logged does not stop the search.
  qv::text::GravaInteiro(qv::os::InstallRoot::Log() / nome, corpo);
}

}  // namespace cnpj_detail

using namespace cnpj_detail;

void TDadosConsultaPessoa::LimpaRecordDadosPessoa() {
  const std::string razao = Razao, cnpj = CNPJ, ie = IE;
  auto chaves = Chaves;
  *this = TDadosConsultaPessoa{};
  Razao = razao;
  CNPJ = cnpj;
  IE = ie;
  Chaves = std::move(chaves);
}

TPesquisaDadosCnpjReceita::TPesquisaDadosCnpjReceita()
    : TPesquisaDadosCnpjReceita(qv::core::ConfiguracaoRedeAtual().cnpjUrl) {}

TPesquisaDadosCnpjReceita::TPesquisaDadosCnpjReceita(std::string enderecoServico, long tempoLimiteMs)
    : base_(std::move(enderecoServico)), tempoLimiteMs_(tempoLimiteMs) {
  while (!base_.empty() && base_.back() == '/') base_.pop_back();
  base_ += "/v1/cnpj/";
}

bool TPesquisaDadosCnpjReceita::PegaDadosReceita(TDadosGeraisCnpj& d, const std::string& pCnpjPesquisa) {
  qv::platform::HttpRequest req;
  // The CNPJ is one path segment: encoded, it can never reach another resource.
  req.url = base_ + qv::platform::urlEncode(pCnpjPesquisa);
  req.headers.emplace("Accept", "application/json, text/plain; q=0.9, text/html;q=0.8,");
  req.headers.emplace("Accept-Charset", "UTF-8, *;q=0.8");
  req.timeoutMs = tempoLimiteMs_;
  req.connectTimeoutMs = std::min(tempoLimiteMs_, 15000L);
  const qv::platform::HttpResponse r = qv::platform::httpPerformFollowing(req);
  if (r.failure != qv::platform::HttpFailure::None)
    qv::core::API::raiseException("Erro ao consultar o CNPJ",
                                  std::string("Serviço de consulta de CNPJ: ") + qv::platform::failureTextPt(r.failure) +
                                      ".");
  GuardaResposta(r.body);
  if (r.status != 200 && r.status != 201) return false;
  return DadosReceitaDaResposta(r.body, d);
}

bool DadosReceitaDaResposta(const std::string& corpo, TDadosGeraisCnpj& d) {
  const auto j = qv::text::JsonExternoOuDescartado<nlohmann::json>(corpo);
  if (!j.is_object()) qv::core::API::raiseException("Erro ao consultar o CNPJ", "Resposta inválida do serviço");
  if (Texto(j, "status") != "OK") return false;
  d.atividade_principal = Atividades(j, "atividade_principal");
  d.atividades_secundarias = Atividades(j, "atividades_secundarias");
  d.qsa.clear();
  if (j.contains("qsa") && j["qsa"].is_array())
    for (const auto& s : j["qsa"])
      if (s.is_object()) d.qsa.push_back({Texto(s, "nome"), Texto(s, "qual")});
  d.data_situacao = DataOuHoje(Texto(j, "data_situacao"));
  d.data_situacao_especial = DataOuHoje(Texto(j, "data_situacao_especial"));
  std::string* textos[] = {&d.complemento, &d.tipo, &d.nome, &d.uf, &d.telefone, &d.email, &d.situacao, &d.bairro,
                           &d.logradouro, &d.numero, &d.cep, &d.municipio, &d.fantasia, &d.porte,
                           &d.natureza_juridica, &d.cnpj, &d.ultima_atualizacao, &d.status, &d.efr,
                           &d.motivo_situacao, &d.situacao_especial, &d.abertura};
  const char* nomes[] = {"complemento", "tipo", "nome", "uf", "telefone", "email", "situacao", "bairro",
                         "logradouro", "numero", "cep", "municipio", "fantasia", "porte", "natureza_juridica", "cnpj",
                         "ultima_atualizacao", "status", "efr", "motivo_situacao", "situacao_especial", "abertura"};
  for (std::size_t i = 0; i < std::size(nomes); ++i) *textos[i] = Texto(j, nomes[i]);
  d.capital_social = j.contains("capital_social") && j["capital_social"].is_number()
                         ? j["capital_social"].get<double>()
                         : qv::data::ParseNumero(Texto(j, "capital_social")).value_or(0);
  return true;
}

namespace cnpj_detail {
// What either source found, as the person window takes it.
void PreencheDados(const TDadosGeraisCnpj& d, TDadosConsultaPessoa& dados);
}  // namespace cnpj_detail

bool ConsultaCnpjWeb(const std::string& cnpj, TDadosConsultaPessoa& dados) {
  TPesquisaDadosCnpjReceita cliente;
  TDadosGeraisCnpj d;
  if (!cliente.PegaDadosReceita(d, cnpj)) return false;
  PreencheDados(d, dados);
  return true;
}

void cnpj_detail::PreencheDados(const TDadosGeraisCnpj& d, TDadosConsultaPessoa& dados) {
  dados.Nome = qv::text::Apara(d.fantasia).empty() ? d.nome : d.fantasia;
  dados.Razao = d.nome;
  dados.Endereco = d.logradouro;
  // "S/N" or "12A" is no number; digits past an int are refused naming the field, never cut to another.
  dados.Numero = qv::text::InteiroOuPalavra<int>(d.numero, "numero").value_or(0);
  dados.Complemento = d.complemento;
  dados.Bairro = d.bairro;
  dados.NomeMunicipio = d.municipio;
  dados.UF = d.uf;
  dados.CEP = qv::core::API::Mascara(qv::core::API::RemoveMascara(d.cep), "99999-999");
  dados.CNPJ = d.cnpj;
  dados.IE.clear();
  dados.Email = d.email;
  dados.Telefone = std::string(qv::text::Apara(d.telefone));
}

std::string MotivoDaFalha(const qv::core::AppError& e) {
  std::string m(qv::text::Apara(e.Detalhe().empty() ? e.Mensagem() : e.Detalhe()));
  while (!m.empty() && m.back() == '.') m.pop_back();
  return m;
}

TConsultaReceitaCaptcha::TConsultaReceitaCaptcha()
    : TConsultaReceitaCaptcha(qv::core::ConfiguracaoRedeAtual().cnpjUrl) {}

TConsultaReceitaCaptcha::TConsultaReceitaCaptcha(std::string enderecoServico, long tempoLimiteMs)
    : base_(std::move(enderecoServico)), tempoLimiteMs_(tempoLimiteMs) {
  while (!base_.empty() && base_.back() == '/') base_.pop_back();
  base_ += "/receita/";
}

namespace {

qv::platform::HttpResponse PedeReceita(qv::platform::HttpRequest req, long tempoLimiteMs, const char* oQue) {
  req.headers.emplace("Accept", "application/json");
  req.timeoutMs = tempoLimiteMs;
  req.connectTimeoutMs = std::min(tempoLimiteMs, 15000L);
  const auto r = qv::platform::httpPerform(req);
  if (r.failure != qv::platform::HttpFailure::None)
    qv::core::API::raiseException(std::string("Erro ao ") + oQue,
                                  std::string("Consulta de CNPJ da Receita Federal: ") +
                                      qv::platform::failureTextPt(r.failure) + ".");
  return r;
}

std::string MensagemDaResposta(const qv::platform::HttpResponse& r) {
  const auto j = qv::text::JsonExternoOuDescartado<nlohmann::json>(r.body);
  const std::string m = j.is_object() ? Texto(j, "mensagem") : std::string();
  return m.empty() ? "A Receita Federal respondeu " + std::to_string(r.status) + "." : m;
}

}  // namespace

CaptchaReceita TConsultaReceitaCaptcha::NovoCaptcha() const {
  qv::platform::HttpRequest req;
  req.url = base_ + "captcha";
  const auto r = PedeReceita(req, tempoLimiteMs_, "obter a imagem de verificação");
  const auto j = qv::text::JsonExternoOuDescartado<nlohmann::json>(r.body);
  CaptchaReceita c;
  if (r.status == 200 && j.is_object()) {
    c.token = Texto(j, "token");
    if (auto bytes = qv::data::base64::Decode(Texto(j, "imagem"))) c.imagem = std::move(*bytes);
  }
  if (c.token.empty() || c.imagem.empty())
    qv::core::API::raiseException("Erro ao obter a imagem de verificação", MensagemDaResposta(r));
  return c;
}

bool TConsultaReceitaCaptcha::Consulta(const std::string& cnpj, const CaptchaReceita& captcha,
                                       const std::string& texto, TDadosConsultaPessoa& dados) const {
  qv::platform::HttpRequest req;
  req.method = "POST";
  req.url = base_ + "consulta";
  req.headers.emplace("Content-Type", "application/json");
  req.body = nlohmann::json{{"cnpj", cnpj}, {"token", captcha.token}, {"captcha", texto}}.dump();
  const auto r = PedeReceita(req, tempoLimiteMs_, "consultar o CNPJ na Receita Federal");
  GuardaResposta(r.body);
  if (r.status == 404) return false;
  if (r.status != 200) qv::core::API::raiseException("Erro ao consultar o CNPJ na Receita Federal", MensagemDaResposta(r));
  TDadosGeraisCnpj d;
  if (!DadosReceitaDaResposta(r.body, d)) return false;
  PreencheDados(d, dados);
  // The look-up key, as the enquiry was asked for it.
  if (!dados.Chaves.empty()) dados.CNPJ = dados.Chaves.front();
  return true;
}

void SetConsultaCnpjCaptcha(std::shared_ptr<IConsultaCnpjCaptcha> fonte) {
  std::lock_guard l(mutexFontes);
  captcha = std::move(fonte);
}
std::shared_ptr<IConsultaCnpjCaptcha> ConsultaCnpjCaptcha() {
  std::lock_guard l(mutexFontes);
  return captcha;
}
void SetConsultaCadastroContribuinte(std::shared_ptr<IConsultaCadastroContribuinte> fonte) {
  std::lock_guard l(mutexFontes);
  contribuinte = std::move(fonte);
}
std::shared_ptr<IConsultaCadastroContribuinte> ConsultaCadastroContribuinte() {
  std::lock_guard l(mutexFontes);
  return contribuinte;
}

}  // namespace qv::registers
