#pragma once
// Company data by CNPJ from public sources: the JSON web service client TPesquisaDadosCnpjReceita,
// the shared result TDadosConsultaPessoa, and the captcha enquiry and the state taxpayer register
// as replaceable sources (other modules register them; without one that source simply fails).

#include <memory>
#include <string>
#include <vector>

#include "core/base/Erros.h"
#include "platform/data/DateTime.h"

namespace qv::registers {

struct TAtividadePrincipal {
  std::string code, text;
};
using TAtividadeSecundaria = TAtividadePrincipal;
struct TQuadroSocioAdministrativo {
  std::string nome, qual;
};

// The web service's answer.
struct TDadosGeraisCnpj {
  std::string abertura, bairro, cep, cnpj, complemento, efr, email, fantasia, logradouro, motivo_situacao, municipio,
      natureza_juridica, nome, numero, porte, situacao, situacao_especial, status, telefone, tipo, uf,
      ultima_atualizacao;
  qv::data::Date data_situacao, data_situacao_especial;
  double capital_social = 0;
  std::vector<TAtividadePrincipal> atividade_principal;
  std::vector<TAtividadeSecundaria> atividades_secundarias;
  std::vector<TQuadroSocioAdministrativo> qsa;
};

// What a source found, as the person window takes it.
struct TDadosConsultaPessoa {
  std::string Razao, Nome, Endereco, Complemento, Bairro, NomeMunicipio, UF, CEP, Email, Telefone, CNPJ, IE;
  int Numero = 0, CodMunicipio = 0, CodPais = 0;
  // The look-up key: the CNPJ without mask first.
  std::vector<std::string> Chaves;
  // Empties everything but Razao, CNPJ and IE.
  void LimpaRecordDadosPessoa();
};

class TPesquisaDadosCnpjReceita {
 public:
  // The service's address from the program's settings.
  TPesquisaDadosCnpjReceita();
  explicit TPesquisaDadosCnpjReceita(std::string enderecoServico, long tempoLimiteMs = 30000);
  // Looks up one CNPJ (14 characters, no mask). Every answer is kept in the Log folder as
  // "JsonRetorno_DadosReceita_dd_mm_yyyy_hh_nn_ss.json". False for a status other than 200 or 201
  // or a "status" other than "OK"; a failed request or an answer that is not JSON raises.
  bool PegaDadosReceita(TDadosGeraisCnpj& pDadosGeraisCnpj, const std::string& pCnpjPesquisa);

 private:
  std::string base_;
  long tempoLimiteMs_;
};

// The service's answer of status 200 or 201 into the record: false for a "status" other than "OK", an answer
// that is no JSON object raises.
bool DadosReceitaDaResposta(const std::string& corpo, TDadosGeraisCnpj& dados);

// The web source into the result record; false when it found nothing.
bool ConsultaCnpjWeb(const std::string& cnpj, TDadosConsultaPessoa& dados);

// Why an enquiry failed, as a clause to put in a sentence: the error's detail (or its message) with
// no final period.
std::string MotivoDaFalha(const qv::core::AppError& e);

// The Receita Federal's CNPJ enquiry with a captcha the user reads, on the CNPJ service's host: a new
// picture with its token ("/receita/captcha"), then the enquiry with the text read ("/receita/consulta").
// Its failures raise, told in Portuguese.
struct CaptchaReceita {
  std::string token;
  std::string imagem;  // the PNG file's bytes
};
class TConsultaReceitaCaptcha {
 public:
  TConsultaReceitaCaptcha();
  explicit TConsultaReceitaCaptcha(std::string enderecoServico, long tempoLimiteMs = 15000);
  CaptchaReceita NovoCaptcha() const;
  // Fills the record from the company of `cnpj` (14 characters, no mask); false when the Receita has
  // none. A text that does not match the picture raises with the service's reason.
  bool Consulta(const std::string& cnpj, const CaptchaReceita& captcha, const std::string& texto,
                TDadosConsultaPessoa& dados) const;

 private:
  std::string base_;
  long tempoLimiteMs_;
};

// The Receita Federal's enquiry with a captcha the user reads: fills the record, false when the
// user cancels or nothing is found.
class IConsultaCnpjCaptcha {
 public:
  virtual ~IConsultaCnpjCaptcha() = default;
  virtual bool Consulta(TDadosConsultaPessoa& dados) = 0;
};
// The state tax authority's taxpayer register (answer codes 111 and 112 found registrations).
class IConsultaCadastroContribuinte {
 public:
  virtual ~IConsultaCadastroContribuinte() = default;
  virtual bool ConsultaCNPJ(const std::string& cnpj, const std::string& uf, TDadosConsultaPessoa& dados) = 0;
};
void SetConsultaCnpjCaptcha(std::shared_ptr<IConsultaCnpjCaptcha> fonte);
std::shared_ptr<IConsultaCnpjCaptcha> ConsultaCnpjCaptcha();
void SetConsultaCadastroContribuinte(std::shared_ptr<IConsultaCadastroContribuinte> fonte);
std::shared_ptr<IConsultaCadastroContribuinte> ConsultaCadastroContribuinte();

}  // namespace qv::registers
