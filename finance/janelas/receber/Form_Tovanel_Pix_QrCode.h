#pragma once
// TForm_Tovanel_Pix_QrCode ("Pix QrCode"): an integrated Pix payment on the spot. The provider's QR
// code of the amount is shown and its transaction polled once a second until it is approved (a
// failed query only shows in the status line); Esc or closing asks the provider once more and
// otherwise gives the payment up. Ctrl+C copies the copy-and-paste payload.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QDialog>

#include "finance/receber/TovanelServicePix.h"
#include "finance/receber/TransferenciaBancariaTovanel.h"

class QLabel;
class QTimer;

namespace qv::finance {

class TForm_Tovanel_Pix_QrCode : public QDialog {
  Q_OBJECT
 public:
  // Shows the QR code of the request `informacao` (JSON) and waits; the received transfer, or none
  // when the QR code failed or the user gave up.
  static std::optional<TTransferenciaBancariaTovanel> ExecutaOperacao(TTovanelServicePix& servico,
                                                                      const std::string& informacao,
                                                                      std::int64_t contaRecebimento);
  // Runs with the window once it is up (tests press its keys there).
  static void SetAoMostrar(std::function<void(TForm_Tovanel_Pix_QrCode&)> f);

  QLabel* Status() const { return lblStatus_; }
  QTimer* Timer() const { return tmrStatusPagamento_; }
  const TTovanelServicePix::QrCode& QrCode() const { return qr_; }

 public slots:
  void reject() override;

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  TForm_Tovanel_Pix_QrCode(TTovanelServicePix& servico, TTovanelServicePix::QrCode qr, QWidget* parent);
  void Consulta();
  // True when the provider reports the transaction approved (kept); a failure's text in `erro`.
  bool ConsultaAprovada(std::string& erro);

  TTovanelServicePix& servico_;
  TTovanelServicePix::QrCode qr_;
  std::optional<TTovanelServicePix::Transacao> aprovada_;
  QLabel* imgQrCode_ = nullptr;
  QLabel* lblStatus_ = nullptr;
  QTimer* tmrStatusPagamento_ = nullptr;
};

// INovaOperacaoTovanel.ExecutarToJson: a QR payment of `valor` through the logged company's
// provider account; the JSON of the received transfer, or empty when nothing was paid. Raises
// "Conta de recebimento Pix não encontrada! Configure a conta de recebimento" without a receiving
// account.
std::string NovaOperacaoTovanelToJson(qv::data::Currency valor);
// The generator information sent with a charge from workstation `maquina`: the logged user (code and
// name), the user's employee (code and name), the workstation (id and name) and the program's version.
std::string InformacoesGeradorTovanel(const std::string& maquina);

}  // namespace qv::finance
