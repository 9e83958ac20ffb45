#pragma once
// TTovanelServicePix: the Pix provider's client as integrated Pix payments need it. It logs in as
// the company's point of sale for a bearer token (kept while valid, never logged), asks for the QR
// code of an amount, queries the transaction it opened, refunds a transaction and reads the kinds of
// charge rule it offers. Every failure reaches the caller as "Tovanel: " and its cause, the
// provider's JSON reply kept first under the install root's Log/Pix.

#include <functional>
#include <string>
#include <vector>

#include "finance/receber/DevolucaoPix.h"
#include "finance/receber/TovanelModelos.h"

namespace qv::finance {

class TTovanelServicePix : public IDevolucaoPix {
 public:
  struct Acesso {
    std::string baseUrl;  // the provider's API, ending in "/"
    std::string conta;    // the company's account at the provider
    std::string cnpj;     // the company's number, digits only
    std::string pdv;      // this workstation's name
    // The account the refunds name in their path: the company's Pix key (the maker's own service
    // account id when the running company is the maker), never the login's account.
    std::string chave;
    // The maker's service account, which reads the provider's kind lists.
    std::string cnpjFabricante, contaFabricante, chaveFabricante;
  };
  explicit TTovanelServicePix(Acesso acesso);
  // The logged company's access: the address from the network settings, the account and Pix key of
  // its Tovanel configuration, its CNPJ and this computer's name. When the running company is the maker itself,
  // the maker's own service account of the network settings ([Tovanel] ContaFabricante, CnpjFabricante).
  static Acesso DaEmpresa();
  // Tells whether the logged company is the maker; the program entry installs the session's rule
  // (none: never).
  static void SetEmpresaFabricante(std::function<bool()> regra);
  // The workstation's name the point of sale logs in with; the program entry installs the
  // session's (none, or a blank name: the computer's name).
  static void SetNomeMaquina(std::function<std::string()> nome);

  // DELETE transacao/{chave}/{id}: true on 200 or 204, else false with the provider's text (or the
  // transport's) in `erro`. A failed login raises "Tovanel: ..." and is logged without the token.
  bool Devolver(const std::string& transacao, std::string& erro) override;

  // DELETE as above, the answer as a transaction: "Cancelada" on 200 or 204, else its `msg` holds
  // the provider's text (or the transport's, after "Tovanel: ").
  TTovanelTransacao Devolver(const std::string& transacao);

  using QrCode = TTovanelQrCode;
  using Transacao = TTovanelTransacao;
  // POST transacao/gerar-qr-code-pdv with the request `informacao` (a JSON object; its
  // "referenciaExterna" names the error log). 200: the QR code; 400: raises "Tovanel: " and the
  // provider's message; any other status: a QR code without success.
  QrCode GerarQrCode(const std::string& informacao);
  QrCode GerarQrCode(const TTovanelInformacao& informacao);
  // GET transacao?conta={chave}&transacao={id}; the reply is logged as "Transacao_" + id.
  Transacao ConsultarTransacao(const std::string& transacao);

  // The provider's kind lists, each read with a login of the maker's service account of its own:
  // 200 the items in the reply's order, 400 raises the provider's message, any other an empty list.
  std::vector<TComboTipo> CarregaComboDesconto();
  std::vector<TComboTipo> CarregaComboJuros();
  std::vector<TComboTipo> CarregaComboMulta();
  std::vector<TComboTipo> CarregaComboReducao();

  // POST usuarios/login-pdv: a new token, or "Tovanel:" and the failure ("Resultdado Erro do
  // Tovanel:" and the reply for a refusal).
  static TTovanelToken NovoToken(const std::string& baseUrl, const TUsuarioLoginPdv& usuario);
  // The company's login body (or the maker's service account when the running company is the maker).
  TUsuarioLoginPdv LoginEmpresa() const;
  // The maker's service account's login body.
  TUsuarioLoginPdv LoginFabricante() const;

  // The provider's refusal of a refund in the user's words: "Código: 16 - Não há saldo suficiente
  // para estornar o pix." for code 16, else "Código: " + code + " - " + description + "."; a text
  // that is not such a reply stays as it is; an empty one means the payment was already refunded.
  static std::string TraduzMensagemDevolucao(const std::string& texto);

  // Forgets the cached tokens (a new login on the next call).
  static void EsqueceTokens();

 private:
  std::string Token();
  // A new login of the maker's service account for one request; never kept.
  std::string TokenFabricante();
  std::vector<TComboTipo> CarregaCombo(const std::string& lista);
  Acesso acesso_;
};

}  // namespace qv::finance
