#pragma once
// What travels to and from the Pix provider: the login body of a point of sale, the QR-code request
// with its optional charge group, and the token, QR-code, transaction and kind-list replies. Requests
// are written member by member in their declared order; replies are read matching member names
// without regard to case, a reply without a member keeping the constructor's value.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/data/Currency.h"
#include "platform/data/DateTime.h"

namespace qv::app {
class TConfiguracaoTovanel;
}

namespace qv::finance {

// The four kinds of charge rule the provider knows, each with its table of codes.
enum class TipoTovanel { Desconto, Juros, Multa, Reducao };

// The provider's code of a stored kind text "NN descrição": empty for an empty (or blank) text,
// otherwise the number before the first blank (0 when it is none) indexes the kind's table. The
// reduction is trimmed before it is cut, the other three are not. A number outside the table has
// no code: empty.
std::string CodigoTipoTovanel(TipoTovanel tipo, std::string_view texto);
std::string CodigoTipoDesconto(const qv::app::TConfiguracaoTovanel& cfg);
std::string CodigoTipoJuros(const qv::app::TConfiguracaoTovanel& cfg);
std::string CodigoTipoMulta(const qv::app::TConfiguracaoTovanel& cfg);
std::string CodigoTipoReducao(const qv::app::TConfiguracaoTovanel& cfg);

// One item of a provider's kind list.
struct TComboTipo {
  int Id = 0;
  std::string Descricao;
  double QuantidadeMaximaDesconto = 0;  // kept, not used
};
using TComboTipoDesconto = TComboTipo;
using TComboTipoJuros = TComboTipo;
using TComboTipoMulta = TComboTipo;
using TComboTipoReducao = TComboTipo;
// Raises "A resposta da Tovanel não é uma lista de objetos JSON." unless the text is an array of objects, and
// ENumeroCampo for an id that is no whole number of its type.
std::vector<TComboTipo> ListaTiposDeJson(const std::string& texto);

// The login body of one point of sale of one provider account.
class TUsuarioLoginPdv {
 public:
  TUsuarioLoginPdv(std::string cnpj, std::string conta, std::string pdv, std::string chavePix);
  const std::string& cnpj() const { return cnpj_; }
  const std::string& conta() const { return conta_; }
  const std::string& pdv() const { return pdv_; }
  const std::string& chavePix() const { return chavePix_; }
  // cnpj, conta and pdv; the Pix key never travels in the login.
  nlohmann::ordered_json ToJson() const;
  std::string ToJsonString() const;
  // Raises the first missing value: "Cnpj não encontrado!", "Pdv não encontrado!", "Conta Tovanel
  // não encontrada! Configure os dados Tovanel", "Chave Pix não encontrada! Configure os dados Tovanel".
  void Valida() const;

 private:
  std::string cnpj_, conta_, pdv_, chavePix_;
};

struct TTovanelDesconto {
  TTovanelDesconto(qv::data::DateTime data, qv::data::Currency valor) : data(data), valor(valor) {}
  qv::data::DateTime data;
  qv::data::Currency valor;
};

// Who pays, when, and the charge rules copied from the company's Tovanel settings.
class TTovanelCobranca {
 public:
  explicit TTovanelCobranca(const qv::app::TConfiguracaoTovanel& cfg);
  // Each raises the value record's message and keeps the previous value on a refusal.
  void SetCep(std::string_view texto);        // "CEP " + digits + " inválido!"
  void SetCidade(std::string_view texto);     // "Cidade deve ter no mínimo 1" / "... no máximo 200"
  void SetLogradouro(std::string_view texto);
  void SetNome(std::string_view texto);
  void SetCpfCnpj(std::string_view texto);    // "CPF/CNPJ inválido!"; digits kept
  void SetEmail(std::string_view texto);      // an invalid address is ignored
  void SetUf(std::string texto) { uf_ = std::move(texto); }
  // The due date, with one discount on it of the configured value (replacing any other).
  void SetVencimento(qv::data::DateTime vencimento);

  const std::string& cpfCnpj() const { return cpfCnpj_; }
  const std::vector<TTovanelDesconto>& descontos() const { return descontos_; }
  nlohmann::ordered_json ToJson() const;
  std::string ToJsonString() const;

 private:
  std::string cep_, cidade_, cpfCnpj_, email_, logradouro_, nome_, uf_;
  std::vector<TTovanelDesconto> descontos_;
  double juros_ = 0, multa_ = 0, reducao_ = 0, descontoConfigurado_ = 0;
  std::string tipoDesconto_, tipoJuros_, tipoMulta_, tipoReducao_;
  qv::data::DateTime vencimento_;
};

// The QR-code request. Building it checks the login data (`Valida`) and takes its Pix key and account.
class TTovanelInformacao {
 public:
  TTovanelInformacao(const TUsuarioLoginPdv& login, const qv::app::TConfiguracaoTovanel& cfg);
  int expiracao = 0;  // left out below 1
  std::string informacoesGerador, mensagemPagador, referenciaExterna, urlCallback;
  // Raises "Valor deve ser maior ou igual a R$ 0,90" below 0.90.
  void SetValor(qv::data::Currency valor);
  qv::data::Currency valor() const { return valor_; }
  TTovanelCobranca& Cobranca() { return cobranca_; }
  const std::string& chavePix() const { return chavePix_; }
  const std::string& conta() const { return conta_; }
  // Every member but empty texts; the charge only when it names who pays.
  nlohmann::ordered_json ToJson() const;
  std::string ToJsonString() const;

 private:
  qv::data::Currency valor_;
  TTovanelCobranca cobranca_;
  std::string chavePix_, conta_;
};

// The QR-code reply; `sucesso` is the service's, not the provider's.
struct TTovanelQrCode {
  bool sucesso = false;
  std::string idTransacao;      // the provider's transaction, queried and refunded later
  std::string pagamentoQrCode;  // the picture, Base64 of a PNG
  std::string mimeType, mensagem, referencia;
  std::string pagamento;        // the Pix copy-and-paste payload
  qv::data::Currency valorTotal;
  // Raises "A resposta da Tovanel não é um objeto JSON." for a text that is no JSON object.
  static TTovanelQrCode FromJson(const std::string& texto);
};

// A transaction as the provider reports it; empty (neither approved nor cancelled) when the
// provider had none to report.
struct TTovanelTransacao {
  qv::data::Currency valorliquido;
  std::string instituicao, conta;
  qv::data::Currency valorbruto;
  std::string agencia, documentoMascarado, nomePagador, status;
  std::string dataHora;  // ISO 8601 in UTC, "yyyy-mm-ddThh:nn:ss.zzzZ"
  std::string informacoesGerador;
  bool canceladaInformada = false;  // the reply's own flag: the status decides
  std::string msg;
  qv::data::Currency taxa;
  bool Aprovada() const { return status == "Aprovada"; }
  bool Cancelada() const { return status == "Cancelada"; }
  nlohmann::ordered_json ToJson() const;
  std::string ToJsonString() const;
  static TTovanelTransacao FromJson(const std::string& texto);
};

// The login reply. Its lifetime is kept on the steady clock, so a change of the wall clock neither
// ends nor stretches it.
struct TTovanelToken {
  using Relogio = std::chrono::steady_clock;
  Relogio::time_point creation;
  std::string accessToken, refreshToken, nome;
  long expiracao = 0;  // seconds
  // Valid while now is before creation + (expiracao - 1) s: given up one second early; a lifetime
  // of 0 or 1 is never valid.
  bool IsValid() const;
  static TTovanelToken FromJson(const std::string& texto);
  // The clock the tokens read (tests move it); none: the steady clock.
  static void SetRelogio(std::function<Relogio::time_point()> agora);
  static Relogio::time_point Agora();
};

// ISO 8601 as the provider reads it: the stored value with ".zzzZ", no zone conversion.
std::string DataHoraTovanel(const qv::data::DateTime& d);
// A date-time of a reply in UTC, "yyyy-mm-ddThh:nn:ss.zzzZ"; the text itself when it is no date.
std::string DataHoraUtc(const std::string& texto);

}  // namespace qv::finance
