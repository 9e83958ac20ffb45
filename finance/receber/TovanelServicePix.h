#pragma once
// TTovanelServicePix: the Pix provider's client as integrated Pix payments need it. It logs in as
// the company's point of sale for a bearer token (kept while valid, never logged), asks for the QR
// code of an amount, queries the transaction it opened and refunds a transaction.

#include <functional>
#include <string>

#include "finance/receber/DevolucaoPix.h"
#include "platform/data/Currency.h"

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
  };
  explicit TTovanelServicePix(Acesso acesso);
  // The logged company's access: the address from the network settings, the account and Pix key of
  // its Tovanel configuration, its CNPJ and this computer's name. When the running company is the maker itself,
  // the maker's own service account of the network settings ([Tovanel] ContaFabricante, CnpjFabricante).
  static Acesso DaEmpresa();
  // Tells whether the logged company is the maker; the program entry installs the session's rule
  // (none: never).
  static void SetEmpresaFabricante(std::function<bool()> regra);

  // DELETE transacao/{chave}/{id}: true on 200 or 204, else false with the provider's text (or the
  // transport's) in `erro`. A failed login raises "Tovanel: ..." and is logged without the token.
  bool Devolver(const std::string& transacao, std::string& erro) override;

  // The provider's answer to a QR-code request.
  struct QrCode {
    bool sucesso = false;
    std::string idTransacao;      // the provider's transaction, queried and refunded later
    std::string pagamentoQrCode;  // the picture, Base64 of a PNG
    std::string mimeType, mensagem, referencia;
    std::string pagamento;        // the Pix copy-and-paste payload
    qv::data::Currency valorTotal;
  };
  // A transaction as the provider reports it; empty (neither approved nor cancelled) when the
  // provider had none to report.
  struct Transacao {
    std::string status, msg, instituicao, conta, agencia, documentoMascarado, nomePagador, dataHora,
        informacoesGerador;
    qv::data::Currency valorliquido, valorbruto, taxa;
    bool Aprovada() const { return status == "Aprovada"; }
    bool Cancelada() const { return status == "Cancelada"; }
  };
  // POST transacao/gerar-qr-code-pdv with the request `informacao` (a JSON object; its
  // "referenciaExterna" names the error log). 200: the QR code; 400: raises "Tovanel: " and the
  // provider's message; any other status: a QR code without success.
  QrCode GerarQrCode(const std::string& informacao);
  // GET transacao?conta={chave}&transacao={id}; the reply is logged as "Transacao_" + id.
  Transacao ConsultarTransacao(const std::string& transacao);

  // The provider's refusal of a refund in the user's words: "Código: 16 - Não há saldo suficiente
  // para estornar o pix." for code 16, else "Código: " + code + " - " + description + "."; a text
  // that is not such a reply stays as it is; an empty one means the payment was already refunded.
  static std::string TraduzMensagemDevolucao(const std::string& texto);

  // Forgets the cached tokens (a new login on the next call).
  static void EsqueceTokens();

 private:
  std::string Token();
  Acesso acesso_;
};

}  // namespace qv::finance
